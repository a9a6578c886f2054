"""The glasses form: each girl's frame (her own lens shape, rim, bridge and hinges), temples,
lens glass, glare, shine, the back view, the faces in the lenses and the little stand.

Glasses coordinates: x from the bridge's centre, y up to 0 at the lenses' lowest outer edge
(so the glasses sit on y 0 and squash from there)."""

import math
from dataclasses import dataclass

from faces import draw_face
from svgkit import OUTLINE, Part, ellipse_points, mirror, num, poly, smooth

WOOD = "#C98A5A"
WOOD_DARK = "#9C6238"
WOOD_LIGHT = "#E0AA78"


@dataclass
class Geometry:
    cx: float      # lens centre x (right lens; the left one mirrors it)
    cy: float      # lens centre y
    rx: float
    ry: float
    hinge: tuple   # right hinge (the temple's pivot)
    lens: list     # right lens outline (inner edge of the rim)
    rim: list      # right rim outline (outer edge)

    @property
    def outer_x(self):
        return max(x for x, _ in self.rim)

    @property
    def top(self):
        return min(y for _, y in self.rim)


def _chaikin(points, rounds=2):
    for _ in range(rounds):
        out = []
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            out += [(0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1),
                    (0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1)]
        points = out
    return points


def _lens_shape(girl, rx, ry):
    """The lens outline around (0, 0) for the right lens (outer side +x), clockwise on screen."""
    pts = []
    if girl.frame == "octagon":
        corners = []
        for k in range(8):
            a = math.pi / 8 + k * math.pi / 4
            corners.append((rx * 1.08 * math.cos(a), ry * 1.08 * math.sin(a)))
        return _chaikin(corners, 2)
    e = {"round": 2.1, "wellington": 3.6, "cateye": 2.6}[girl.frame]
    for i in range(64):
        t = 2 * math.pi * i / 64
        c, s = math.cos(t), math.sin(t)
        x = rx * math.copysign(abs(c) ** (2 / e), c)
        y = ry * math.copysign(abs(s) ** (2 / e), s)
        if girl.frame == "cateye":
            up = max(0.0, -y / ry)
            out = max(0.0, (x / rx - 0.1) / 0.9)
            y -= 24 * out ** 2.2 * up ** 0.7
            x += 9 * out ** 2 * up
            if y > 0:  # a softer, narrower bottom
                x *= 1 - 0.08 * (y / ry)
        if girl.frame == "wellington" and y < 0:
            y *= 1.04
        pts.append((x, y))
    return pts


def _offset(points, amount):
    """Each point pushed outwards along its normal by amount(point) (a convex outline)."""
    n = len(points)
    out = []
    for i in range(n):
        (x0, y0), (x2, y2) = points[i - 1], points[(i + 1) % n]
        tx, ty = x2 - x0, y2 - y0
        length = math.hypot(tx, ty) or 1
        nx, ny = ty / length, -tx / length
        x, y = points[i]
        if nx * x + ny * y < 0:
            nx, ny = -nx, -ny
        a = amount(points[i])
        out.append((x + nx * a, y + ny * a))
    return out


def geometry(girl):
    rx, ry = {"round": (49, 47), "wellington": (53, 38), "cateye": (53, 40),
              "octagon": (45, 38)}[girl.frame]
    shape = _lens_shape(girl, rx, ry)
    rim_w = girl.rim

    def thickness(p):
        x, y = p
        up = max(0.0, -y / ry)
        if girl.frame == "wellington":  # a brow bar: thick along the top
            t = min(1.0, max(0.0, (up - 0.35) / 0.4))
            return rim_w * 0.8 + 9 * t * t * (3 - 2 * t)
        if girl.frame == "cateye":  # swept up and thick at the outer corner
            out = max(0.0, x / rx)
            return rim_w * (0.8 + 1.1 * up * out)
        return rim_w

    rim = _offset(shape, thickness)
    gap = 11 if girl.frame != "octagon" else 12
    inner_x = -min(x for x, _ in rim)
    cx = gap + inner_x
    cy = -max(y for _, y in rim)
    lens = [(x + cx, y + cy) for x, y in shape]
    rim = [(x + cx, y + cy) for x, y in rim]
    # The hinge sits on the rim's outer edge at about a third of the way down.
    hinge_y = cy - ry * 0.45
    hx = max(x for x, y in rim if abs(y - hinge_y) < ry * 0.25)
    return Geometry(cx, cy, rx, ry, (hx + 2, hinge_y), lens, rim)


def _both(points):
    return [points, mirror(points)[::-1]]


def lens_part(girl, g):
    p = Part(f"KitG{girl.n}Lens")
    fill = p.radial([(0, "#FFFFFF"), (0.55, "#FFFFFF", 0.96), (1, girl.glass, 0.94)], cx=0.42,
                    cy=0.38, r=0.62)
    for pts in _both(g.lens):
        p.path(smooth(pts), fill=fill, stroke=None)
    return p


def glare_part(girl, g):
    p = Part(f"KitG{girl.n}Glare")
    for side in (-1, 1):
        lens = g.lens if side > 0 else mirror(g.lens)[::-1]
        clip = p.clip(smooth(lens))
        start = len(p.items)
        x0, y0 = side * g.cx - g.rx * 0.62, g.cy - g.ry * 0.95
        for dx, w in ((0, 13), (20, 6)):
            a = (x0 + dx, y0 + 8)
            p.path(poly([(a[0], a[1]), (a[0] + w, a[1] - 8), (a[0] - 26 + w, a[1] + 52),
                         (a[0] - 26, a[1] + 60)]), fill="#FFFFFF", stroke=None,
                   extra=' opacity="0.7"')
        p.group(start, clip)
    return p


def _hinge_piece(p, girl, g, side):
    hx, hy = g.hinge
    hx *= side
    w, h = (12, 16) if girl.frame != "octagon" else (9, 11)
    x = hx - w / 2 - side * 3
    d = (f"M{num(x)} {num(hy - h / 2 + 4)} Q{num(x)} {num(hy - h / 2)} {num(x + 4)} {num(hy - h / 2)} "
         f"L{num(x + w - 4)} {num(hy - h / 2)} Q{num(x + w)} {num(hy - h / 2)} {num(x + w)} "
         f"{num(hy - h / 2 + 4)} L{num(x + w)} {num(hy + h / 2 - 4)} Q{num(x + w)} {num(hy + h / 2)} "
         f"{num(x + w - 4)} {num(hy + h / 2)} L{num(x + 4)} {num(hy + h / 2)} Q{num(x)} "
         f"{num(hy + h / 2)} {num(x)} {num(hy + h / 2 - 4)} Z")
    p.path(d, fill=girl.key, stroke=OUTLINE)
    # A rivet: hearts for Nanako, dots for the others.
    rx = hx - side * 1
    if girl.frame == "cateye":
        s = 3.2
        p.path(f"M{num(rx)} {num(hy + s * 1.2)} C{num(rx - s * 2)} {num(hy)} {num(rx - s)} "
               f"{num(hy - s * 1.3)} {num(rx)} {num(hy - s * 0.4)} C{num(rx + s)} {num(hy - s * 1.3)} "
               f"{num(rx + s * 2)} {num(hy)} {num(rx)} {num(hy + s * 1.2)} Z", fill="#FFFFFF",
               stroke=None)
    else:
        p.ellipse(rx, hy, 2.4, 2.4, fill="#FFFFFF", stroke=None)


def _bridge(p, girl, g):
    inner = min(x for x, _ in g.rim)  # the rim's edge nearest the nose
    top = g.cy - g.ry * 0.55
    key = girl.key
    if girl.frame == "round":  # a soft keyhole arch
        d = smooth([(-inner - 6, top + 10), (0, top - 4), (inner + 6, top + 10)], closed=False)
        p.path(d, stroke=OUTLINE, width=12 + 3 * 2, fill=None)
        p.path(d, stroke=key, width=12, fill=None)
    elif girl.frame == "wellington":  # a low bridge under the brow bar
        y = g.top + 16
        p.path(poly([(-inner - 8, y - 5), (inner + 8, y - 5), (inner + 8, y + 5),
                     (-inner - 8, y + 5)]), fill=key, stroke=OUTLINE)
    elif girl.frame == "cateye":  # an arch with a little heart on it
        d = smooth([(-inner - 6, top + 8), (0, top - 2), (inner + 6, top + 8)], closed=False)
        p.path(d, stroke=OUTLINE, width=10 + 6, fill=None)
        p.path(d, stroke=key, width=10, fill=None)
        s, hy = 5.5, top - 2
        p.path(f"M0 {num(hy + s * 1.3)} C{num(-s * 2.2)} {num(hy)} {num(-s * 1.1)} "
               f"{num(hy - s * 1.5)} 0 {num(hy - s * 0.5)} C{num(s * 1.1)} {num(hy - s * 1.5)} "
               f"{num(s * 2.2)} {num(hy)} 0 {num(hy + s * 1.3)} Z", fill=girl.key_light,
               stroke=OUTLINE, width=2.4)
    else:  # thin metal: a double bridge and nose pads
        for dy, w in ((top - 4, 5), (top + 8, 4)):
            d = smooth([(-inner - 4, dy + 4), (0, dy - 3), (inner + 4, dy + 4)], closed=False)
            p.path(d, stroke=OUTLINE, width=w + 5, fill=None)
            p.path(d, stroke=key, width=w, fill=None)


def frame_part(girl, g, name=None):
    p = Part(name or f"KitG{girl.n}Frame")
    _bridge(p, girl, g)
    for side in (-1, 1):
        _hinge_piece(p, girl, g, side)
    shade = p.linear([(0, girl.key), (0.7, girl.key), (1, girl.key_dark)])
    for side in (-1, 1):
        rim = g.rim if side > 0 else mirror(g.rim)[::-1]
        lens = g.lens if side > 0 else mirror(g.lens)[::-1]
        d = smooth(rim) + " " + smooth(lens[::-1])
        p.path(d, fill=shade, stroke=OUTLINE, extra=' fill-rule="evenodd"')
        # A soft highlight along the upper-left of the rim.
        hl = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(rim, lens)]
        n = len(hl)
        arc = [hl[int(n * t) % n] for t in (0.55, 0.6, 0.65, 0.7, 0.75)]
        p.path(smooth(arc, closed=False), stroke="#FFFFFF", width=max(2, girl.rim * 0.28),
               extra=' opacity="0.6"')
    return p


def temple_centreline(girl, g, side):
    """The temple at rest, from the hinge outwards and up to the ear tip."""
    hx, hy = g.hinge
    pts = [(0, 0), (8, -6), (13, -19), (15, -34), (13, -46), (8, -52)]
    return [(side * (hx + x), hy + y) for x, y in pts]


def temple_part(girl, g, side):
    p = Part(f"KitG{girl.n}Temple{'L' if side < 0 else 'R'}")
    line = temple_centreline(girl, g, side)
    w = 9 if girl.frame != "octagon" else 5
    d = smooth(line, closed=False)
    p.path(d, stroke=OUTLINE, width=w + 6, fill=None)
    p.path(d, stroke=girl.key, width=w, fill=None)
    if girl.frame == "octagon":  # the plastic ear tip of a metal frame
        tip = smooth(line[3:], closed=False)
        p.path(tip, stroke=OUTLINE, width=9 + 6, fill=None)
        p.path(tip, stroke="#8C8C96", width=9, fill=None)
    return p


def shine_part(girl, g):
    p = Part(f"KitG{girl.n}Shine")
    for lens in _both(g.lens):
        fill = p.radial([(0, "#FFFFFF", 0.05), (0.55, "#FFFFFF", 0.25), (0.85, "#FFFFFF", 0.8),
                         (1, "#FFFFFF", 0.95)], cx=0.5, cy=0.5, r=0.5)
        p.path(smooth(lens), fill=fill, stroke=None)
    return p


def sparkle_part(name, colour="#FFF6A8", r=16):
    p = Part(name)
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.3
        a = -math.pi / 2 + i * math.pi / 4
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    p.path(smooth(pts, tension=0.35), fill=colour, stroke=OUTLINE, width=2)
    p.ellipse(0, 0, r * 0.18, r * 0.18, fill="#FFFFFF", stroke=None)
    return p


def back_part(girl, g):
    """Seen from behind: plain glass, the frame, and the temples folded towards the viewer."""
    p = Part(f"KitG{girl.n}Back")
    fill = p.radial([(0, "#F4FBFF"), (1, girl.glass)], cx=0.6, cy=0.4, r=0.7)
    for pts in _both(g.lens):
        p.path(smooth(pts), fill=fill, stroke=None, extra=' opacity="0.95"')
    frame = frame_part(girl, g, "tmp")
    p.defs += frame.defs
    p.items += frame.items
    p.box.add(frame.box.x0, frame.box.y0, frame.box.x1, frame.box.y1)
    w = 9 if girl.frame != "octagon" else 5
    hx, hy = g.hinge
    for side in (-1, 1):
        y = g.cy + g.ry * 0.15
        line = [(side * hx, hy), (side * (hx - 8), y), (side * (hx - 70), y + 3),
                (side * (hx - 84), y + 12)]
        d = smooth(line, closed=False)
        p.path(d, stroke=OUTLINE, width=w + 6, fill=None)
        p.path(d, stroke=girl.key, width=w, fill=None)
    # Nose pads on the inner side.
    inner = min(x for x, _ in g.rim)
    for side in (-1, 1):
        p.ellipse(side * (inner + 6), g.cy + g.ry * 0.25, 5, 8, fill="#F4F4F8", stroke=OUTLINE,
                  width=2)
    return p


def face_layout(girl, g):
    eyes = [(-g.cx + 3, g.cy + 6), (g.cx - 3, g.cy + 6)]
    mouth = (0, g.cy + g.ry * 0.62)
    cheeks = [(-g.cx - g.rx * 0.42, g.cy + g.ry * 0.48), (g.cx + g.rx * 0.42, g.cy + g.ry * 0.48)]
    return eyes, mouth, cheeks


def face_part(girl, g, expr, blink=False):
    p = Part(f"KitG{girl.n}Face{expr.capitalize()}{'Blink' if blink else ''}")
    eyes, mouth, cheeks = face_layout(girl, g)
    draw_face(p, girl, expr, eyes, mouth, cheeks, s=1.45, blink=blink, mouth_scale=1.25)
    return p


def stand_part(girl, g, glasses_y):
    """The little display stand: a cushion in her colour on a wooden neck and foot; pose
    coordinates, with the glasses' bottom at `glasses_y`."""
    p = Part(f"KitG{girl.n}Stand")
    half = g.outer_x * 0.62
    y = glasses_y
    foot = p.linear([(0, WOOD_LIGHT), (1, WOOD)])
    p.path(f"M{num(-half * 0.78)} {num(y + 62)} Q{num(-half * 0.78)} {num(y + 80)} 0 {num(y + 80)} "
           f"Q{num(half * 0.78)} {num(y + 80)} {num(half * 0.78)} {num(y + 62)} Z", fill=WOOD_DARK)
    p.ellipse(0, y + 62, half * 0.78, 12, fill=foot)
    p.path(poly([(-15, y + 10), (15, y + 10), (20, y + 62), (-20, y + 62)]), fill=WOOD)
    cushion = p.linear([(0, "#FFFFFF"), (0.35, girl.key_light), (1, girl.key)])
    p.path(f"M{num(-half)} {num(y - 6)} Q{num(-half)} {num(y + 16)} {num(-half + 18)} {num(y + 16)} "
           f"L{num(half - 18)} {num(y + 16)} Q{num(half)} {num(y + 16)} {num(half)} {num(y - 6)} "
           f"Q{num(half * 0.5)} {num(y + 2)} 0 {num(y + 2)} Q{num(-half * 0.5)} {num(y + 2)} "
           f"{num(-half)} {num(y - 6)} Z", fill=cushion)
    return p
