"""The glasses form's symbols: blinking faces, jointed temples and the nine motions, each a
flat clip whose parts move together (a hop, a squash, a waddle) while the temples flap."""

import glasses as gl
from faces import BLINKING, EXPRESSIONS
from symbols import Track, clip, faded, group_track, one_picture, picture, rigged, symbol

# The nine poses in frame order, with their motion clips' names.
POSES = ["Normal", "Flap", "Shine", "Back", "Close", "Open", "Jump", "OneFlap", "Walk"]
# Poses that end by themselves and report it (the fourth girl's flap too).
REACTIONS = {"Shine", "Close", "Jump", "OneFlap"}

# What each girl shows in each pose (her character: shy, proper, cheerful, devoted).
POSE_FACES = {
    1: {"Normal": "normal", "Flap": "shy", "Shine": "smile", "Close": "closed",
        "Open": "surprised", "Jump": "surprised", "OneFlap": "shy", "Walk": "smile"},
    2: {"Normal": "normal", "Flap": "smile", "Shine": "happy", "Close": "closed",
        "Open": "surprised", "Jump": "surprised", "OneFlap": "smile", "Walk": "smile"},
    3: {"Normal": "normal", "Flap": "happy", "Shine": "happy", "Close": "closed",
        "Open": "surprised", "Jump": "happy", "OneFlap": "happy", "Walk": "happy"},
    4: {"Normal": "normal", "Flap": "happy", "Shine": "smile", "Close": "closed",
        "Open": "surprised", "Jump": "surprised", "OneFlap": "smile", "Walk": "smile"},
}


def face_symbol(n, expr):
    return f"KitG{n}Face{expr.capitalize()}"


class GlassesKit:
    def __init__(self, girl):
        self.girl = girl
        self.g = gl.geometry(girl)
        # Where the glasses' own origin (the bottom of the lenses) sits in the pose's
        # coordinates: the pose's origin is the figure's top centre.
        tips = [y for side in (-1, 1) for _, y in gl.temple_centreline(girl, self.g, side)]
        self.gy = round(-min(tips) + 8)
        self.parts = []       # Part objects
        self.origins = {}     # picture name -> its file origin in glasses coordinates
        self.symbols = []

    def _add(self, part, pose_coords=False):
        self.parts.append(part)
        text, origin = part.svg()
        self.origins[part.name] = origin
        return part.name

    def build(self):
        girl, g, n = self.girl, self.g, self.girl.n
        self._add(gl.lens_part(girl, g))
        self._add(gl.glare_part(girl, g))
        self._add(gl.frame_part(girl, g))
        self._add(gl.temple_part(girl, g, -1))
        self._add(gl.temple_part(girl, g, 1))
        self._add(gl.shine_part(girl, g))
        self._add(gl.back_part(girl, g))
        self._add(gl.stand_part(girl, g, self.gy))
        for expr in EXPRESSIONS:
            self._add(gl.face_part(girl, g, expr))
            if expr in BLINKING:
                self._add(gl.face_part(girl, g, expr, blink=True))
        self._face_symbols()
        self._temple_symbols()
        return self

    def _face_symbols(self):
        n = self.girl.n
        for expr in EXPRESSIONS:
            name = face_symbol(n, expr)
            art = f"KitG{n}Face{expr.capitalize()}"
            ox, oy = self.origins[art]
            if expr not in BLINKING:
                self.symbols.append(one_picture(name, art, (ox, oy),
                                                comment=f"glasses face '{expr}', origin at "
                                                        "the glasses' bottom centre"))
                continue
            period = 70 + 6 * n  # the girls blink at their own pace
            bx, by = self.origins[art + "Blink"]
            self.symbols.append(symbol(name, [("eyes", [
                picture("open", art, ox, oy, to=period - 5),
                picture("shut", art + "Blink", bx, by, **{"from": period - 4, "to": period - 2}),
                picture("again", art, ox, oy, **{"from": period - 1}),
            ])], frames=period, comment=f"glasses face '{expr}' with a blink every "
                                        f"{period} frames; origin at the glasses' bottom centre"))

    def _temple_symbols(self):
        n, (hx, hy) = self.girl.n, self.g.hinge
        for side, tag in ((-1, "L"), (1, "R")):
            ox, oy = self.origins[f"KitG{n}Temple{tag}"]
            self.symbols.append(symbol(f"KitG{n}Temple{tag}Arm", [("art", [
                picture("", f"KitG{n}Temple{tag}", ox - side * hx, oy - hy)])],
                comment="a temple turning about its hinge (the origin)"))

    # ---- motions ---------------------------------------------------------------------------

    def motion(self, pose, frames, group, temples=None, faces=None, overlays=(), end=None,
               back=False):
        """A pose clip: the stand, then the glasses as one group (`group` keys), the temples
        turning by `temples` keys, `faces` as (from, to, expression) spans."""
        n, g, gy = self.girl.n, self.g, self.gy
        gt = group_track(group, 0, gy)
        joint = Track(temples or {}, 0)
        layers = [("stand", [picture("stand", f"KitG{n}Stand", *self.origins[f"KitG{n}Stand"])])]
        if back:
            layers.append(("glasses", [rigged("back", "picture", f"KitG{n}Back",
                                              self.origins[f"KitG{n}Back"], gt, frames)]))
        else:
            (hx, hy) = g.hinge
            parts = [
                rigged("templeL", "symbol", f"KitG{n}TempleLArm", (-hx, hy), gt, frames,
                       joint=joint, side=-1),
                rigged("templeR", "symbol", f"KitG{n}TempleRArm", (hx, hy), gt, frames,
                       joint=joint, side=1),
                rigged("lens", "picture", f"KitG{n}Lens", self.origins[f"KitG{n}Lens"], gt, frames),
            ]
            for i, (a, b, expr) in enumerate(faces or [(1, frames, "normal")]):
                parts.append(rigged("face" if i == 0 else f"face{i + 1}", "symbol",
                                    face_symbol(n, expr), (0, 0), gt, frames,
                                    span=None if (a, b) == (1, frames) else (a, b)))
            parts.append(rigged("glare", "picture", f"KitG{n}Glare",
                                self.origins[f"KitG{n}Glare"], gt, frames))
            parts.append(rigged("frame", "picture", f"KitG{n}Frame",
                                self.origins[f"KitG{n}Frame"], gt, frames))
            layers.append(("glasses", parts))
        if overlays:
            layers.append(("effects", list(overlays)))
        scripts = {}
        if end:
            scripts[frames] = end
        return symbol(f"KitG{n}{pose}", layers, frames=frames, scripts=scripts or None,
                      comment=f"glasses pose '{pose}' of girl {n}")

    def motions(self, reaction_end):
        """The nine pose clips; `reaction_end` is the script of a reaction's last frame."""
        n, g, gy = self.girl.n, self.g, self.gy
        face = POSE_FACES[n]
        stop = ["stop"]
        out = {}
        out["Normal"] = self.motion("Normal", 96, {1: {"y": 0}, 49: {"y": -3}, 97: {"y": 0}},
                                    temples={1: 0, 49: -5, 97: 0},
                                    faces=[(1, 96, face["Normal"])])
        if n == 4:  # her flap is a burst that ends by itself
            out["Flap"] = self.motion("Flap", 24, _wiggle(24, 8), temples=_flaps(24, 8, 38),
                                      faces=[(1, 24, face["Flap"])], end=reaction_end)
        else:
            out["Flap"] = self.motion("Flap", 8, _wiggle(8, 8), temples=_flaps(8, 8, 38),
                                      faces=[(1, 8, face["Flap"])])
        lx, ly = g.cx, gy + g.cy
        out["Shine"] = self.motion(
            "Shine", 36, {1: {"y": 0}, 8: {"y": -5}, 28: {"y": -5}, 36: {"y": 0}},
            temples={1: 0, 8: -10, 28: -10, 36: 0}, faces=[(1, 36, face["Shine"])],
            overlays=[
                faded("shine", "picture", f"KitG{n}Shine", *_at(self.origins[f"KitG{n}Shine"], gy - 5),
                      {1: 0, 8: 0.9, 24: 0.9, 34: 0}, span=(1, 36)),
                faded("sparkle1", "symbol", "KitSparkle", lx + g.rx * 0.55, ly - g.ry * 0.7,
                      {3: 0, 6: 1, 18: 1, 24: 0}, {3: 0.2, 8: 1.15, 14: 0.8, 24: 0.2}),
                faded("sparkle2", "symbol", "KitSparkle", -lx - g.rx * 0.2, ly - g.ry * 0.9,
                      {9: 0, 12: 1, 24: 1, 30: 0}, {9: 0.2, 14: 0.9, 20: 0.6, 30: 0.2}),
                faded("sparkle3", "symbol", "KitSparkleSmall", lx + g.rx * 1.05, ly + g.ry * 0.2,
                      {14: 0, 17: 1, 26: 1, 32: 0}, {14: 0.2, 19: 1, 32: 0.3}),
            ], end=reaction_end)
        out["Back"] = self.motion("Back", 96, {1: {"r": 0}, 25: {"r": -2}, 73: {"r": 2},
                                              97: {"r": 0}}, back=True)
        out["Close"] = self.motion("Close", 60, {1: {"y": 0}, 10: {"y": 3}, 60: {"y": 3}},
                                   temples={1: 0, 10: 12, 60: 12},
                                   faces=[(1, 60, face["Close"])], end=reaction_end)
        out["Open"] = self.motion("Open", 12, {1: {"y": 0}, 3: {"y": -10}, 6: {"y": 0, "sy": 0.96,
                                                                          "sx": 1.03},
                                               8: {"sy": 1, "sx": 1}},
                                  temples={1: 0, 3: -22, 8: -14},
                                  faces=[(1, 12, face["Open"])], end=stop)
        out["Jump"] = self.motion(
            "Jump", 24,
            {1: {"y": 0}, 3: {"y": 0, "sx": 1.07, "sy": 0.9}, 5: {"y": -16, "sx": 0.95, "sy": 1.07},
             9: {"y": -58, "sx": 1, "sy": 1}, 13: {"y": -16}, 14: {"y": 0, "sx": 1.08, "sy": 0.88},
             17: {"sx": 0.98, "sy": 1.03}, 20: {"sx": 1, "sy": 1}},
            temples={1: 0, 3: 0, 5: -26, 9: -30, 12: 24, 14: 0, 17: 10, 20: 0},
            faces=[(1, 4, face["Normal"]), (5, 16, face["Jump"]), (17, 24, face["Normal"])],
            end=reaction_end)
        out["OneFlap"] = self.motion("OneFlap", 16, {1: {"y": 0}, 5: {"y": -4}, 10: {"y": 0}},
                                     temples={1: 0, 5: 42, 10: -10, 14: 0},
                                     faces=[(1, 16, face["OneFlap"])], end=reaction_end)
        out["Walk"] = self.motion(
            "Walk", 16,
            {1: {"r": -6, "y": 0}, 5: {"r": 0, "y": -10}, 9: {"r": 6, "y": 0}, 13: {"r": 0, "y": -10},
             17: {"r": -6, "y": 0}},
            temples={1: 14, 9: -14, 17: 14}, faces=[(1, 16, face["Walk"])])
        return [out[p] for p in POSES]


def _at(origin, dy):
    return origin[0], origin[1] + dy


def _flaps(frames, period, amp):
    keys = {}
    for start in range(1, frames + 1, period):
        keys[start] = 0
        keys[start + period // 2 - 1] = amp
        keys[start + period - 1] = 4
    keys[frames + 1] = 0
    return keys


def _wiggle(frames, period):
    keys = {}
    for start in range(1, frames + 1, period):
        keys[start] = {"y": 0, "r": 0}
        keys[start + period // 2 - 1] = {"y": -5, "r": -2}
    keys[frames + 1] = {"y": 0, "r": 0}
    return keys


def sparkle_symbols(origins):
    return [one_picture("KitSparkle", "KitSparkle", origins["KitSparkle"],
                        comment="a four-pointed sparkle centred on the origin"),
            one_picture("KitSparkleSmall", "KitSparkleSmall", origins["KitSparkleSmall"],
                        comment="a small sparkle centred on the origin")]
