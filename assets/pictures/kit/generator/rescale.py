"""The figure kit at other sizes with the same outline weight: its pictures redrawn larger or
smaller (coordinates scaled, strokes kept), and its symbols held still at their first frame
and flattened into one symbol of those pictures."""

import math
import os
import re

from canvas import num, scaled

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURE_PICTURES = os.path.normpath(os.path.join(HERE, "..", "figures"))

_ATTR = re.compile(r'\b(cx|cy|rx|ry|r)="(-?\d+(?:\.\d+)?)"')
_D = re.compile(r'\bd="([^"]*)"')
_VIEW = re.compile(r'width="([\d.]+)" height="([\d.]+)" viewBox="([^"]*)"')


def _figure_files():
    out = {}
    for root, _, files in os.walk(FIGURE_PICTURES):
        for f in files:
            if f.endswith(".svg"):
                out[f[:-4]] = os.path.join(root, f)
    return out


FILES = _figure_files()


class SizedPicture:
    """A figure-kit picture redrawn at k; `origin` is where its (0, 0) lies in the scaled
    figure coordinates."""

    def __init__(self, ref, k, name):
        self.name = name
        text = open(FILES[ref], encoding="utf-8").read()
        m = _VIEW.search(text)
        x0, y0, w, h = (float(v) for v in m.group(3).split())
        X0, Y0 = math.floor(x0 * k), math.floor(y0 * k)
        W, H = math.ceil((x0 + w) * k) - X0, math.ceil((y0 + h) * k) - Y0
        head = f'width="{W}" height="{H}" viewBox="{X0} {Y0} {W} {H}"'
        body = text[m.end():]
        body = _D.sub(lambda d: f'd="{scaled(d.group(1), k)}"', body)
        body = _ATTR.sub(lambda a: f'{a.group(1)}="{num(float(a.group(2)) * k)}"', body)
        self.text = text[:m.start()] + head + body
        self.origin = (X0, Y0)

    def svg(self):
        return self.text, self.origin


def _matrix(x=0, y=0, rotation=0, sx=1, sy=1):
    a = math.radians(rotation)
    c, s = math.cos(a), math.sin(a)
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def _mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + c * f, b * e + d * f, a * g + c * h, b * g + d * h, a * ux + c * uy + tx,
            b * ux + d * uy + ty)


def _placement(m):
    a, b, c, d, tx, ty = m
    sx = math.hypot(a, b)
    rot = math.degrees(math.atan2(b, a))
    det = a * d - b * c
    sy = det / sx if sx else 0
    out = {"x": _r(tx), "y": _r(ty)}
    if abs(rot) > 1e-3:
        out["rotation"] = _r(rot)
    if abs(sx - 1) > 1e-3 or abs(sy - 1) > 1e-3:
        if abs(sx - sy) < 1e-3:
            out["scale"] = _r(sx)
        else:
            out["scaleX"], out["scaleY"] = _r(sx), _r(sy)
    return out


def _r(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


class Sizer:
    """Makes sized copies of figure-kit symbols. `kit` maps symbol names to their data."""

    def __init__(self, kit):
        self.kit = kit
        self.pictures = {}   # name -> SizedPicture
        self.symbols = {}    # name -> symbol data

    def picture(self, ref, k):
        name = f"{ref}At{round(k * 100)}"
        if name not in self.pictures:
            self.pictures[name] = SizedPicture(ref, k, name)
        return name

    def flat(self, symbol, k, swap=None, drop=(), name=None):
        """`symbol` at its first frame, drawn at k, as one symbol of sized pictures; `swap`
        replaces children's symbols by name ({"face": "KitG1FaceSmile"}), `drop` leaves
        children out by name."""
        name = name or f"{symbol}At{round(k * 100)}"
        if name in self.symbols:
            return name
        insts = []
        self._walk(symbol, _matrix(), k, swap or {}, set(drop), insts, top=True)
        self.symbols[name] = {"name": name, "comment": f"{symbol} held still at frame 1, drawn "
                                                       f"at {round(k * 100)} %",
                              "layers": [{"name": "art", "instances": insts}]}
        return name

    def _walk(self, symbol, m, k, swap, drop, out, top=False):
        s = self.kit[symbol]
        for layer in s.get("layers", []):
            for i in layer["instances"]:
                if i.get("from", 1) > 1:
                    continue
                if top and i.get("name") in drop:
                    continue
                im = _matrix(i.get("x", 0) * k, i.get("y", 0) * k, i.get("rotation", 0),
                             i.get("scaleX", i.get("scale", 1)), i.get("scaleY", i.get("scale", 1)))
                mm = _mul(m, im)
                ref = swap.get(i.get("name")) if top else None
                if ref and ref not in self.kit:
                    i = {**i, "picture": ref}
                    i.pop("symbol", None)
                if "picture" in i:
                    pic = self.picture(i["picture"], k)
                    d = {"name": "", "picture": pic}
                    d.update(_placement(mm))
                    if "alpha" in i:
                        d["alpha"] = i["alpha"]
                    if i.get("visible") is False:
                        continue
                    out.append(d)
                elif "symbol" in i:
                    self._walk(ref or i["symbol"], mm, k, {}, set(), out)
