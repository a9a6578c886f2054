"""Drawing surfaces of the place kit: fixed-size plates (places, overlays) and cropped parts
(props, people), colour helpers, and the placement of parts in symbols."""

import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURES = os.path.normpath(os.path.join(HERE, "..", "figures", "generator"))
if FIGURES not in sys.path:
    sys.path.insert(0, FIGURES)

from svgkit import LINE, OUTLINE, Part, num, poly, pt, smooth  # noqa: E402

__all__ = ["LINE", "OUTLINE", "Pic", "Plate", "num", "poly", "pt", "smooth", "mix", "lighter",
           "darker", "alpha_hex", "rng", "place", "W", "H", "HORIZON"]

W, H = 640, 960
HORIZON = 560


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    """The colour a share t of the way from a to b."""
    ca, cb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def lighter(c, t=0.4):
    return mix(c, "#FFFFFF", t)


def darker(c, t=0.3):
    return mix(c, "#000000", t)


def alpha_hex(c, a):
    """#AARRGGBB for shapes in symbol data."""
    return "#%02X%s" % (round(a * 255), c.lstrip("#").upper())


def rng(seed):
    return random.Random(seed)


TINTS = {"day": None, "noon": None, "morning": ("#FFF3DC", 0.1), "dusk": ("#8A5A7A", 0.3),
         "sunset": ("#F08A5D", 0.25), "evening": ("#44507A", 0.35), "night": ("#0B2D3D", 0.6),
         "deepnight": ("#06141F", 0.7), "rain": ("#7A8C96", 0.35), "rainnight": ("#141E26", 0.62),
         "winter": ("#DDE6EC", 0.2), "dawn": ("#B86A9A", 0.25), "sepia": ("#C9A878", 0.5)}


def tinted(c, tod):
    """A colour seen in the light of a time of day; "!" before a colour keeps it (lights)."""
    if not c or not c.startswith(("#", "!")):
        return c
    if c.startswith("!"):
        return c[1:]
    t = TINTS[tod]
    return mix(c, t[0], t[1]) if t else c


NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def scaled(d, k):
    """Path data with every coordinate multiplied by k."""
    return d if k == 1 else NUMBER.sub(lambda m: num(float(m.group()) * k), d)


class Pic(Part):
    """A kit part with a few more shapes; written cropped to what it covers (see Part). Every
    colour passes through the light of `tod` (see tinted). `k` draws the part larger or
    smaller while its outlines keep their weight."""

    def __init__(self, name, tod="day", k=1.0):
        super().__init__(name)
        self.tod, self.k = tod, k

    @property
    def dark(self):
        return self.tod in ("night", "deepnight", "rainnight", "evening")

    def path(self, d, fill=None, stroke=OUTLINE, width=LINE, extra=""):
        super().path(scaled(d, self.k), tinted(fill, self.tod), tinted(stroke, self.tod), width,
                     extra)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUTLINE, width=LINE, extra=""):
        k = self.k
        super().ellipse(cx * k, cy * k, rx * k, ry * k, tinted(fill, self.tod),
                        tinted(stroke, self.tod), width, extra)

    def clip(self, d):
        return super().clip(scaled(d, self.k))

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        return super().linear([(s[0], tinted(s[1], self.tod)) + tuple(s[2:]) for s in stops],
                              x1, y1, x2, y2)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        return super().radial([(s[0], tinted(s[1], self.tod)) + tuple(s[2:]) for s in stops],
                              cx, cy, r)

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, width=LINE, extra=""):
        if rx:
            rx = min(rx, w / 2, h / 2)
            x1, y1 = x + w, y + h
            d = (f"M{num(x + rx)} {num(y)} L{num(x1 - rx)} {num(y)} "
                 f"Q{num(x1)} {num(y)} {num(x1)} {num(y + rx)} L{num(x1)} {num(y1 - rx)} "
                 f"Q{num(x1)} {num(y1)} {num(x1 - rx)} {num(y1)} L{num(x + rx)} {num(y1)} "
                 f"Q{num(x)} {num(y1)} {num(x)} {num(y1 - rx)} L{num(x)} {num(y + rx)} "
                 f"Q{num(x)} {num(y)} {num(x + rx)} {num(y)} Z")
        else:
            d = poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
        self.path(d, fill=fill, stroke=stroke, width=width, extra=extra)

    def poly(self, pts, fill, stroke=None, width=LINE, extra="", closed=True):
        self.path(poly(pts, closed), fill=fill if closed else None, stroke=stroke, width=width,
                  extra=extra)

    def blob(self, pts, fill, stroke=None, width=LINE, extra="", closed=True, tension=1.0):
        self.path(smooth(pts, closed=closed, tension=tension), fill=fill if closed else None,
                  stroke=stroke, width=width, extra=extra)

    def line(self, pts, colour, width=LINE, extra="", curved=False):
        d = smooth(pts, closed=False) if curved and len(pts) > 2 else poly(pts, closed=False)
        self.path(d, fill=None, stroke=colour, width=width, extra=extra)

    def circle(self, cx, cy, r, fill, stroke=None, width=LINE, extra=""):
        self.ellipse(cx, cy, r, r, fill=fill, stroke=stroke, width=width, extra=extra)

    def opacity(self, a):
        return f' opacity="{num(a)}"'

    def begin(self):
        """Marks the start of a group (see end)."""
        return len(self.items)

    def end(self, start, extra):
        self.group(start, extra)

    def soft(self, cx, cy, rx, ry, colour, a=1.0, inner=0.0):
        """A soft glow: a radial gradient from `colour` at opacity a to nothing."""
        g = self.radial([(0, colour, a), (inner, colour, a), (1, colour, 0)])
        self.ellipse(cx, cy, rx, ry, fill=g, stroke=None)


class Plate(Pic):
    """A picture of a fixed size, drawn from its top-left corner (places and overlays)."""

    def __init__(self, name, w=W, h=H, tod="day"):
        super().__init__(name, tod)
        self.w, self.h = w, h

    def fill(self, colour):
        self.rect(0, 0, self.w, self.h, colour)

    def vgrad(self, y0, y1, stops, x0=0, x1=None):
        """A band from y0 to y1 filled with a top-to-bottom gradient."""
        x1 = self.w if x1 is None else x1
        self.rect(x0, y0, x1 - x0, y1 - y0, self.linear(stops))

    def svg(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{defs}\n' + "\n".join(self.items)
                + "\n</svg>\n")
        return text, (0, 0)


def place(name, ref, origin, x=0.0, y=0.0, scale=1.0, rotation=0.0, flip=False, alpha=None,
          kind="picture", sx=None, sy=None):
    """An instance of a picture (or symbol) whose own origin lands at (x, y), scaled and turned
    about it. `origin` is where the picture's (0, 0) lies in its own coordinates (Part.svg)."""
    sx = (scale if sx is None else sx) * (-1 if flip else 1)
    sy = scale if sy is None else sy
    ox, oy = origin
    a = math.radians(rotation)
    px, py = ox * sx, oy * sy
    ix = x + px * math.cos(a) - py * math.sin(a)
    iy = y + px * math.sin(a) + py * math.cos(a)
    d = {"name": name, kind: ref, "x": _r(ix), "y": _r(iy)}
    if abs(sx - sy) < 1e-9:
        if abs(sx - 1) > 1e-9:
            d["scale"] = _r(sx)
    else:
        d["scaleX"], d["scaleY"] = _r(sx), _r(sy)
    if rotation:
        d["rotation"] = _r(rotation)
    if alpha is not None and alpha != 1:
        d["alpha"] = _r(alpha)
    return d


def registrar(table, prefix):
    """A decorator that keeps a drawing in `table` as prefix + its name in CamelCase."""
    def register(fn):
        table[prefix + "".join(w.capitalize() for w in fn.__name__.split("_"))] = fn
        return fn
    return register


def _r(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v
