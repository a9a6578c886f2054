"""A small SVG writer for kit parts: shapes with known bounds, cropped files, shared style."""

import math
import re

OUTLINE = "#412A13"
LINE = 3  # the kit's outline weight on figures and props


def num(v):
    """A coordinate as short, stable text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{num(p[0])} {num(p[1])}"


class Box:
    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x0, y0, x1, y1):
        self.x0, self.y0 = min(self.x0, x0), min(self.y0, y0)
        self.x1, self.y1 = max(self.x1, x1), max(self.y1, y1)

    def empty(self):
        return self.x0 > self.x1


def path_bounds(d):
    """Bounds of an absolute path from its coordinate pairs (control points included)."""
    values = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    xs, ys = values[0::2], values[1::2]
    return min(xs), min(ys), max(xs), max(ys)


def smooth(points, closed=True, tension=1.0):
    """A Catmull-Rom curve through the points as cubic Bezier path data."""
    n = len(points)
    if n < 3:
        return "M" + " L".join(pt(p) for p in points)
    d = [f"M{pt(points[0])}"]
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    if closed:
        d.append("Z")
    return " ".join(d)


def poly(points, closed=True):
    return "M" + " L".join(pt(p) for p in points) + (" Z" if closed else "")


def ellipse_points(cx, cy, rx, ry, n=48, start=0.0, end=2 * math.pi):
    return [(cx + rx * math.cos(start + (end - start) * i / n),
             cy + ry * math.sin(start + (end - start) * i / n)) for i in range(n + 1)]


def transform_points(points, dx=0.0, dy=0.0, sx=1.0, sy=1.0, deg=0.0, about=(0.0, 0.0)):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    out = []
    for x, y in points:
        x, y = (x - about[0]) * sx, (y - about[1]) * sy
        out.append((about[0] + x * c - y * s + dx, about[1] + x * s + y * c + dy))
    return out


def mirror(points):
    return [(-x, y) for x, y in points]


class Part:
    """One picture of the kit: shapes in figure coordinates, written cropped to what they cover.
    `origin` is where the file's (0, 0) lands in the figure's coordinates after cropping."""

    def __init__(self, name):
        self.name = name
        self.items = []
        self.defs = []
        self.box = Box()
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def _style(self, fill, stroke, width, extra):
        s = f' fill="{fill}"' if fill else ' fill="none"'
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{num(width)}"'
            s += ' stroke-linejoin="round" stroke-linecap="round"'
        return s + extra

    def path(self, d, fill=None, stroke=OUTLINE, width=LINE, extra=""):
        x0, y0, x1, y1 = path_bounds(d)
        m = width / 2 + 1 if stroke else 1
        self.box.add(x0 - m, y0 - m, x1 + m, y1 + m)
        self.items.append(f'<path d="{d}"{self._style(fill, stroke, width, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUTLINE, width=LINE, extra=""):
        m = width / 2 + 1 if stroke else 1
        self.box.add(cx - rx - m, cy - ry - m, cx + rx + m, cy + ry + m)
        self.items.append(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" '
                          f'ry="{num(ry)}"{self._style(fill, stroke, width, extra)}/>')

    def raw(self, xml, bounds):
        self.box.add(*bounds)
        self.items.append(xml)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        st = "".join(f'<stop offset="{num(o)}" stop-color="{c}"'
                     + (f' stop-opacity="{num(a)}"' if a != 1 else "") + "/>"
                     for o, c, a in [(s + (1,))[:3] for s in stops])
        self.defs.append(f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" '
                         f'x2="{num(x2)}" y2="{num(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        st = "".join(f'<stop offset="{num(o)}" stop-color="{c}"'
                     + (f' stop-opacity="{num(a)}"' if a != 1 else "") + "/>"
                     for o, c, a in [(s + (1,))[:3] for s in stops])
        self.defs.append(f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" '
                         f'r="{num(r)}">{st}</radialGradient>')
        return f"url(#{gid})"

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return f' clip-path="url(#{cid})"'

    def group(self, inner_items, extra):
        """Wraps the items added since `inner_items` (an index) in a <g> with attributes."""
        body = self.items[inner_items:]
        del self.items[inner_items:]
        self.items.append(f"<g{extra}>" + "".join(body) + "</g>")

    def svg(self):
        """The file's text and where its (0, 0) lies in figure coordinates."""
        b = self.box
        x0, y0 = math.floor(b.x0), math.floor(b.y0)
        w, h = math.ceil(b.x1) - x0, math.ceil(b.y1) - y0
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="{x0} {y0} {w} {h}">\n{defs}\n' + "\n".join(self.items) + "\n</svg>\n")
        return text, (x0, y0)
