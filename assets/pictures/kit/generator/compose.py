"""Story pictures as compositions: a place cropped and framed, people and the girls in their
poses, props and light laid over it. A story picture is the symbol the script names: the
composition (its own symbol, `{name}Scene`) masked to the picture's window, 520 x 390
centred on the origin (the story player's small picture holder). Ending backgrounds are
compositions on the 640 x 960 stage, from the top-left corner."""

import json
import os

import overlays
import people as pe
from manifest import WHAT
from canvas import Pic, place
from girls import GIRLS  # noqa: E402

SW, SH = 520, 390
HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", ".."))

ORIGINS = {}       # picture name -> where its (0, 0) lies in its own coordinates
FIGURES = {}       # person pictures made for compositions: name -> (Part, feet y)
STILL_ART = []     # pictures drawn for one composition only
SIZED_PROPS = {}   # props drawn at another size: name -> Part
SIZER = None       # the figure kit at other sizes (rescale.Sizer), set by the catalogue


def _figure_kit():
    """The figure kit's symbols, from its generated files (read only)."""
    out = {}
    for f in ("kit_figures.json", "chara_sheets.json"):
        path = os.path.join(ASSETS, "symbols", f)
        if os.path.exists(path):
            for s in json.load(open(path, encoding="utf-8"))["symbols"]:
                out[s["name"]] = s
    return out


KIT = _figure_kit()


def figure(who, pose_name, pose, costume=None, k=1.0, **changes):
    """The picture of a person (a key of people.PEOPLE, or 1..4 for a girl) in a pose, drawn
    at k (outlines keep their weight). The same name always means the same drawing."""
    if isinstance(who, int):
        w = pe.as_person(GIRLS[who - 1], costume, **changes)
        name = f"KitPose{who}{pose_name}"
    else:
        w = pe.variant(who, **changes) if changes else pe.PEOPLE[who]
        name = f"KitPerson{w.key}{pose_name}"
    if k != 1:
        name += f"At{round(k * 100)}"
    if name in FIGURES:
        assert FIGURES[name][2] == (w, pose), "two drawings named " + name
    else:
        fig = pe.Figure(w, pose, name, k)
        part = fig.draw()
        hands = {h: (x * k, y * k) for h, (x, y) in fig.hands.items()}
        FIGURES[name] = (part, fig.foot_y * k, (w, pose), hands)
        ORIGINS[name] = part.svg()[1]
    return name, FIGURES[name][1]


def still(name, stage=False):
    """The composition of the picture `name`, described as the content manifest says."""
    return Composition(name, WHAT[name], stage)


class Composition:
    """Layers of a story picture, in window coordinates (origin at the centre) or, for a
    full stage, in stage coordinates."""

    def __init__(self, name, what, stage=False):
        self.name, self.what, self.stage = name, what, stage
        self.insts = []
        self.frames = 1
        self._n = 0

    def _name(self, stem):
        self._n += 1
        return f"{stem}{self._n}"

    # What is placed is given in the symbol's own coordinates (the window's: origin at the
    # centre; the stage's: the top-left corner); the window's centre lies at `centre`.
    @property
    def centre(self):
        return (320, 480) if self.stage else (0, 0)

    def place(self, place_name, cx=320, cy=480, zoom=1.0, flip=False):
        """The place, cropped so that its point (cx, cy) is the window's centre, at zoom; the
        crop is kept inside the place, so that no edge of it shows."""
        w, h = (640, 960) if self.stage else (SW, SH)
        zoom = max(zoom, w / 640, h / 960)
        cx = min(max(cx, w / 2 / zoom), 640 - w / 2 / zoom)
        cy = min(max(cy, h / 2 / zoom), 960 - h / 2 / zoom)
        self.crop = (cx, cy, zoom)
        ox, oy = self.centre
        x = ox - cx * zoom if not flip else ox + cx * zoom
        self.insts.append(place("place", place_name, (0, 0), x, oy - cy * zoom, zoom,
                                flip=flip))
        return self

    def over(self, name, alpha=1.0, fit="cover", zoom=1.0):
        """An overlay: `cover` lays its middle on the window at zoom; `stretch` fits the whole
        overlay to the window."""
        ox, oy = self.centre
        if name in overlays.FALLING and fit == "cover":
            self.insts.append(place(self._name("light"), name.replace("KitOverlay", "KitFall"),
                                    (0, 0), ox - 320 * zoom, oy - 480 * zoom, zoom, alpha=alpha,
                                    kind="symbol"))
            return self
        if fit == "stretch" and not self.stage:
            sx, sy = SW / 640, SH / 960
            self.insts.append(place(self._name("light"), name, (0, 0), ox - SW / 2, oy - SH / 2,
                                    sx=sx, sy=sy, alpha=alpha))
        else:
            self.insts.append(place(self._name("light"), name, (0, 0), ox - 320 * zoom,
                                    oy - 480 * zoom, zoom, alpha=alpha))
        return self

    def fore(self, place_name):
        """The foreground layer of the place last laid, on the same crop (a counter, a desk)."""
        first = self.insts[0]
        d = dict(first, name="fore", picture=place_name)
        self.insts.append(d)
        return self

    def big(self, name, k, x, y, rot=0.0, flip=False, alpha=None):
        """A prop drawn k times its size, its outline keeping its weight."""
        import props
        sized = f"{name}At{round(k * 100)}"
        if sized not in SIZED_PROPS:
            part = Pic(sized, k=k)
            props.PROPS[name](part)
            part.box.add(part.box.x0 - 8, part.box.y0 - 8, part.box.x1 + 8, part.box.y1 + 8)
            SIZED_PROPS[sized] = part
            ORIGINS[sized] = part.svg()[1]
        return self.pic(sized, x, y, 1.0, rot, flip, alpha)

    def sized(self, symbol, x, y, k, swap=None, drop=(), rot=0.0, flip=False, alpha=None,
              name=None):
        """A figure-kit symbol held still and drawn at k (outlines keep their weight), its
        origin at (x, y)."""
        ref = SIZER.flat(symbol, k, swap, drop, name)
        return self.kit(ref, x, y, 1.0, rot, flip, alpha)

    def glasses(self, n, x, y, k=0.6, face="Normal", rot=0.0, flip=False, stand=False):
        """Girl n's glasses (the figure kit's), standing on their stand or lying without it,
        her face in the lenses ('None' for none), their top centre at (x, y)."""
        swap = {"face": f"KitG{n}Face{face}"} if face != "None" else {}
        drop = () if stand else ("stand",)
        if face == "None":
            drop = drop + ("face",)
        name = f"KitGlasses{n}{face}{'Stand' if stand else ''}At{round(k * 100)}"
        return self.sized(f"KitG{n}Normal", x, y, k, swap, drop, rot, flip, name=name)

    def pic(self, name, x, y, scale=1.0, rot=0.0, flip=False, alpha=None):
        """A prop (or any cropped kit picture) with its centre at (x, y); a prop shown at
        another size is redrawn at it, so that its outline keeps its weight."""
        import props
        if scale != 1 and name in props.PROPS:
            return self.big(name, scale, x, y, rot, flip, alpha)
        o = ORIGINS[name]
        self.insts.append(place(self._name("prop"), name, o, x,
                                y, scale, rot, flip, alpha))
        return self

    def who(self, who, pose_name, pose, x, feet, k=1.0, flip=False, costume=None, rot=0.0,
            alpha=None, **changes):
        """A person drawn at k with the soles at (x, feet) (a sitting pose: where they would
        be standing), facing left unless flipped."""
        name, foot_y = figure(who, pose_name, pose, costume, k, **changes)
        o = ORIGINS[name]
        top = feet - foot_y
        self.insts.append(place(self._name("figure"), name, o, x,
                                top, 1.0, rot, flip, alpha))
        # where the hands are, for what they hold
        self.hands = {h: (x + (-hx if flip else hx), top + hy)
                      for h, (hx, hy) in FIGURES[name][3].items()}
        return self

    def kit(self, symbol, x, y, scale=1.0, rot=0.0, flip=False, alpha=None):
        """A symbol of the figure kit (or of this kit) placed by its origin."""
        self.insts.append(place(self._name("kit"), symbol, (0, 0), x,
                                y, scale, rot, flip, alpha, kind="symbol"))
        return self

    def art(self, draw, suffix="Art"):
        """A picture drawn for this composition only, in its coordinates (window: origin at
        the centre; stage: the top-left corner)."""
        name = "KitStill" + self.name.replace("-", "_") + suffix
        p = Pic(name)
        draw(p)
        STILL_ART.append(p)
        ORIGINS[name] = p.svg()[1]
        self.insts.append(place(self._name("art"), name, ORIGINS[name], 0, 0))
        return self

    def symbols(self):
        window = [0, 0, 640, 960] if self.stage else [-SW / 2, -SH / 2, SW, SH]
        size = ("640 x 960 from the top-left corner" if self.stage
                else "520 x 390, centred on the origin")
        scene = {"name": self.name + "Scene", "comment": "the composition of " + self.name,
                 "layers": [{"name": "picture", "instances": self.insts}]}
        still = {"name": self.name, "comment": f"{self.what} ({size})",
                 "layers": [
                     {"name": "picture", "instances": [
                         {"name": "scene", "symbol": self.name + "Scene", "mask": "window"}]},
                     {"name": "window", "instances": [{"name": "window", "shape": [
                         {"rect": window, "fill": "#FFFFFF"}]}]}]}
        return [scene, still]
