"""Outdoor pieces of the places: skies, clouds, sun, moon and stars, hills, trees in their
seasons, grass, water, petals and leaves. Flat colour with soft gradients and no outlines."""

import math

from canvas import darker, lighter, rng
from svgkit import smooth

# Skies by time of day: top, horizon.
SKIES = {
    "day": ("#7CC4E4", "#D4FCFD"),
    "morning": ("#A8D8EE", "#FFF3DC"),
    "noon": ("#6DBCE2", "#CFF3F6"),
    "dusk": ("#6E6AA8", "#FFB27A"),
    "sunset": ("#F08A5D", "#FFE0A3"),
    "evening": ("#44507A", "#F4A07A"),
    "night": ("#0B2D3D", "#2B5C70"),
    "deepnight": ("#06141F", "#173A4D"),
    "dawn": ("#B86A9A", "#FFD1C2"),
    "rain": ("#7A8C96", "#B9C6CC"),
    "rainnight": ("#141E26", "#34444E"),
    "winter": ("#B8CCD8", "#EEF4F6"),
    "sepia": ("#C9A878", "#F2DFBC"),
}


def sky(p, tod, y1=560, y0=0, x0=0, x1=None):
    top, bottom = SKIES[tod]
    p.vgrad(y0, y1, [(0, "!" + top), (1, "!" + bottom)], x0, x1)


def cloud(p, x, y, s=1.0, colour="#FFFFFF", a=0.85):
    """A soft cumulus about 160 s wide, its flat base at y."""
    pts = [(-80, 0), (-70, -22), (-44, -30), (-28, -50), (4, -56), (28, -40), (52, -42),
           (74, -24), (82, 0)]
    p.blob([(x + u * s, y + v * s) for u, v in pts], colour, extra=p.opacity(a), tension=0.8)


def sun(p, x, y, r, colour="#FFF6C8", glow="#FFF3DC"):
    p.soft(x, y, r * 3.2, r * 3.2, glow, 0.55)
    p.circle(x, y, r, colour)


def moon(p, x, y, r, full=True):
    p.soft(x, y, r * 4, r * 4, "!#D4FCFD", 0.35)
    p.circle(x, y, r, "!#FFF8DC")
    if full:
        for dx, dy, rr in ((-0.3, -0.2, 0.22), (0.25, 0.15, 0.16), (-0.05, 0.38, 0.12)):
            p.circle(x + dx * r, y + dy * r, rr * r, "!#EDE3BE")
    else:
        p.circle(x + r * 0.45, y - r * 0.2, r * 0.9, "!#0B2D3D")


def stars(p, seed, n, x0, y0, x1, y1, colour="!#FFFFFF", big=0.15):
    r = rng(seed)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        if r.random() < big:
            s = r.uniform(3, 5)
            pts = []
            for i in range(8):
                rr = s if i % 2 == 0 else s * 0.3
                a = math.pi / 4 * i
                pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
            p.poly(pts, colour, extra=p.opacity(r.uniform(0.7, 1)))
        else:
            p.circle(x, y, r.uniform(0.8, 1.8), colour, extra=p.opacity(r.uniform(0.4, 0.95)))


def hills(p, y, colour, amp=30, seed=1, bumps=4, bottom=960, x0=-20, x1=660):
    r = rng(seed)
    pts = [(x0, bottom), (x0, y)]
    n = bumps * 2
    for i in range(1, n):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y - amp * (0.5 + 0.5 * r.random()) * (1 if i % 2 else 0.3)))
    pts += [(x1, y), (x1, bottom)]
    p.path(smooth(pts[1:-1], closed=False) + f" L{x1} {bottom} L{x0} {bottom} Z", fill=colour,
           stroke=None)


def ground(p, y, top, bottom, y1=960):
    p.vgrad(y, y1, [(0, top), (1, bottom)])


def grass_tufts(p, seed, n, x0, y0, x1, y1, colour, size=10):
    r = rng(seed)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        s = size * (0.6 + 0.8 * (y - y0) / max(1, y1 - y0))
        p.poly([(x - s, y), (x - s * 0.5, y - s * 1.3), (x, y - s * 0.3),
                (x + s * 0.4, y - s * 1.6), (x + s * 0.6, y - s * 0.2), (x + s, y - s),
                (x + s * 1.1, y)], colour)


def flowers(p, seed, n, x0, y0, x1, y1, colours, size=5):
    r = rng(seed)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        c = r.choice(colours)
        s = size * (0.6 + 0.8 * (y - y0) / max(1, y1 - y0))
        for k in range(5):
            a = 2 * math.pi * k / 5
            p.circle(x + s * math.cos(a), y + s * math.sin(a), s * 0.7, c)
        p.circle(x, y, s * 0.5, "#FFF3A0")


FOLIAGE = {
    "summer": ("#7DBE6A", "#5E9E55", "#9ED67E"),
    "spring": ("#FFC4D6", "#F59AB8", "#FFE1EA"),
    "autumn": ("#E0743C", "#B8522E", "#F2A05A"),
    "leafy": ("#6FAF5E", "#4E8C48", "#94CE76"),
    "plum": ("#F7A8C4", "#D9709A", "#FFD6E4"),
    "night": ("#1F4A4E", "#163638", "#2C5E60"),
    "dusk": ("#6F7D5A", "#4E5C46", "#8A9A6C"),
    "sepia": ("#B89A6A", "#9C7E52", "#D2B88A"),
}
TRUNK = "#8A5A38"


def canopy(p, x, y, rx, ry, season, seed=3, blobs=7, a=1.0):
    base, dark, light = FOLIAGE[season]
    r = rng(seed)
    ex = p.opacity(a) if a != 1 else ""
    p.ellipse(x, y + ry * 0.15, rx, ry * 0.85, fill=dark, stroke=None, extra=ex)
    for i in range(blobs):
        ang = 2 * math.pi * i / blobs + r.uniform(-0.3, 0.3)
        bx, by = x + rx * 0.55 * math.cos(ang), y + ry * 0.45 * math.sin(ang) - ry * 0.1
        br = min(rx, ry) * r.uniform(0.45, 0.62)
        p.ellipse(bx, by, br * 1.1, br, fill=base, stroke=None, extra=ex)
    for i in range(blobs // 2):
        bx = x + r.uniform(-rx * 0.5, rx * 0.3)
        by = y - ry * r.uniform(0.2, 0.55)
        p.ellipse(bx, by, rx * 0.22, ry * 0.16, fill=light, stroke=None,
                  extra=p.opacity(0.8 * a))


def round_tree(p, x, y, s, season="summer", seed=3, trunk=TRUNK):
    """A park tree standing at (x, y), about 200 s tall."""
    p.poly([(x - 9 * s, y), (x - 6 * s, y - 90 * s), (x + 6 * s, y - 90 * s), (x + 9 * s, y)],
           trunk)
    p.ellipse(x, y, 34 * s, 7 * s, fill="#000000", stroke=None, extra=p.opacity(0.12))
    canopy(p, x, y - 130 * s, 80 * s, 72 * s, season, seed)


def bare_tree(p, x, y, s, colour="#7A5A44", seed=5, blossoms=None):
    """Branches without leaves; `blossoms` sprinkles flowers (plum, first blossoms) over them."""
    r = rng(seed)
    tips = []

    def branch(x0, y0, ang, length, width, depth):
        x1 = x0 + length * math.cos(ang)
        y1 = y0 + length * math.sin(ang)
        p.line([(x0, y0), ((x0 + x1) / 2 + r.uniform(-4, 4) * s, (y0 + y1) / 2), (x1, y1)],
               colour, width=width, curved=True)
        if depth == 0:
            tips.append((x1, y1))
            return
        for d in (-0.45, 0.4):
            branch(x1, y1, ang + d + r.uniform(-0.15, 0.15), length * 0.7, width * 0.65, depth - 1)

    p.poly([(x - 10 * s, y), (x - 6 * s, y - 80 * s), (x + 6 * s, y - 80 * s), (x + 10 * s, y)],
           colour)
    branch(x, y - 78 * s, -math.pi / 2, 60 * s, 10 * s, 4)
    branch(x, y - 60 * s, -math.pi / 2 - 0.8, 50 * s, 7 * s, 3)
    branch(x, y - 66 * s, -math.pi / 2 + 0.8, 50 * s, 7 * s, 3)
    if blossoms:
        for tx, ty in tips:
            for _ in range(3):
                p.circle(tx + r.uniform(-8, 8) * s, ty + r.uniform(-8, 8) * s,
                         r.uniform(2.5, 4.5) * s, r.choice(blossoms))


def cherry_tree(p, x, y, s, season="spring", seed=11):
    """The park's old cherry tree: a thick, leaning trunk and a wide crown."""
    trunk = "#6E4A36"
    p.ellipse(x, y, 70 * s, 12 * s, fill="#000000", stroke=None, extra=p.opacity(0.12))
    p.path(smooth([(x - 26 * s, y), (x - 18 * s, y - 70 * s), (x - 30 * s, y - 150 * s),
                   (x - 60 * s, y - 200 * s), (x - 40 * s, y - 206 * s), (x - 6 * s, y - 160 * s),
                   (x + 20 * s, y - 200 * s), (x + 40 * s, y - 196 * s), (x + 14 * s, y - 140 * s),
                   (x + 20 * s, y - 70 * s), (x + 30 * s, y)], closed=False) + " Z",
           fill=trunk, stroke=None)
    p.line([(x - 4 * s, y - 20 * s), (x - 8 * s, y - 90 * s), (x - 2 * s, y - 140 * s)],
           darker(trunk, 0.25), width=4 * s, curved=True)
    if season == "winter":
        bare_tree(p, x, y - 120 * s, s * 1.4, trunk, seed)
        return
    if season == "plum":
        bare_tree(p, x, y - 120 * s, s * 1.4, trunk, seed,
                  blossoms=["#F7A8C4", "#FFFFFF", "#E37FA6"])
        return
    for cx, cy, rx, ry, sd in ((-70, -230, 110, 80, 1), (60, -240, 110, 84, 2),
                               (-4, -290, 130, 90, 3), (-130, -190, 70, 50, 4),
                               (120, -200, 70, 52, 5)):
        canopy(p, x + cx * s, y + cy * s, rx * s, ry * s, season, seed + sd, blobs=8)


def petals(p, seed, n, x0, y0, x1, y1, colours=("#FFC4D6", "#FFE1EA", "#F59AB8"), size=6, a=0.95):
    r = rng(seed)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        s = size * r.uniform(0.6, 1.2)
        ang = r.uniform(0, 180)
        pts = [(0, -s), (s * 0.6, -s * 0.2), (s * 0.4, s * 0.7), (0, s * 0.4), (-s * 0.4, s * 0.7),
               (-s * 0.6, -s * 0.2)]
        c, sn = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        p.blob([(x + u * c - v * sn, y + u * sn + v * c) for u, v in pts], r.choice(colours),
               extra=p.opacity(a))


def leaves(p, seed, n, x0, y0, x1, y1, colours=("#E0743C", "#C9542E", "#F2A05A"), size=7):
    r = rng(seed)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        s = size * r.uniform(0.7, 1.3)
        ang = math.radians(r.uniform(0, 360))
        c, sn = math.cos(ang), math.sin(ang)
        pts = [(-s, 0), (0, -s * 0.5), (s, 0), (0, s * 0.5)]
        p.blob([(x + u * c - v * sn, y + u * sn + v * c) for u, v in pts], r.choice(colours))


def water(p, y0, y1, top, bottom, seed=2, glints=14, x0=0, x1=640, glint="#FFFFFF"):
    p.rect(x0, y0, x1 - x0, y1 - y0, p.linear([(0, top), (1, bottom)]))
    r = rng(seed)
    for _ in range(glints):
        x = r.uniform(x0 + 10, x1 - 60)
        y = r.uniform(y0 + 6, y1 - 6)
        w = r.uniform(16, 50) * (0.5 + (y - y0) / max(1, y1 - y0))
        p.line([(x, y), (x + w, y)], glint, width=2.5, extra=p.opacity(0.55))


def pond(p, cx, cy, rx, ry, seed=4):
    p.ellipse(cx, cy + 4, rx + 10, ry + 8, fill="#8FB87A", stroke=None)
    g = p.linear([(0, "#7FC6D8"), (1, "#4F9DB8")])
    p.ellipse(cx, cy, rx, ry, fill=g, stroke=None)
    r = rng(seed)
    for _ in range(6):
        x = cx + r.uniform(-rx * 0.6, rx * 0.5)
        y = cy + r.uniform(-ry * 0.5, ry * 0.6)
        p.line([(x, y), (x + r.uniform(14, 34), y)], "#FFFFFF", width=2.5, extra=p.opacity(0.6))


def waves(p, y, colour="#FFFFFF", seed=6, n=5, x0=0, x1=640, a=0.8):
    r = rng(seed)
    for i in range(n):
        yy = y + i * 14
        xs = r.uniform(-30, 0)
        pts = []
        x = x0 + xs
        while x < x1 + 40:
            pts.append((x, yy))
            pts.append((x + 20, yy - 5))
            x += 40
        p.line(pts, colour, width=3, extra=p.opacity(a - i * 0.12), curved=True)


def bush(p, x, y, w, h, season="summer", seed=8):
    base, dark, light = FOLIAGE[season]
    r = rng(seed)
    n = max(3, int(w / 40))
    for i in range(n):
        bx = x - w / 2 + w * (i + 0.5) / n
        p.ellipse(bx, y - h * 0.45, w / n * 0.75, h * r.uniform(0.45, 0.6), fill=dark, stroke=None)
    for i in range(n):
        bx = x - w / 2 + w * (i + 0.5) / n + r.uniform(-6, 6)
        p.ellipse(bx, y - h * 0.6, w / n * 0.6, h * 0.42, fill=base, stroke=None)
        p.ellipse(bx - 6, y - h * 0.78, w / n * 0.25, h * 0.14, fill=light, stroke=None,
                  extra=p.opacity(0.8))


def path_band(p, pts_left, pts_right, colour, edge=None):
    """A path between two edges given far to near."""
    p.poly(pts_left + pts_right[::-1], colour)
    if edge:
        p.line(pts_left, edge, width=3, extra=p.opacity(0.5))
        p.line(pts_right, edge, width=3, extra=p.opacity(0.5))


def snowflakes(p, seed, n, x0, y0, x1, y1, size=4, a=0.9):
    r = rng(seed)
    for _ in range(n):
        p.circle(r.uniform(x0, x1), r.uniform(y0, y1), size * r.uniform(0.5, 1.3), "#FFFFFF",
                 extra=p.opacity(a * r.uniform(0.6, 1)))


def firework(p, x, y, r, colour, seed=1, rays=22, core="!#FFFFFF", a=1.0):
    rr = rng(seed)
    tip = "!" + lighter(colour, 0.5)
    colour = "!" + colour
    p.soft(x, y, r * 1.3, r * 1.3, colour, 0.35 * a)
    for i in range(rays):
        ang = 2 * math.pi * i / rays + rr.uniform(-0.05, 0.05)
        l0, l1 = r * 0.25, r * rr.uniform(0.85, 1.0)
        x0, y0 = x + l0 * math.cos(ang), y + l0 * math.sin(ang)
        x1, y1 = x + l1 * math.cos(ang), y + l1 * math.sin(ang) + r * 0.06
        p.line([(x0, y0), (x1, y1)], colour, width=3, extra=p.opacity(0.9 * a))
        p.circle(x1, y1, 3.2, tip, extra=p.opacity(a))
    p.circle(x, y, r * 0.08, core, extra=p.opacity(a))


def lantern(p, x, y, s=1.0, colour="#E8463A", glow=True):
    """A round paper lantern hanging from y (its top)."""
    k = "!" if glow else ""
    if glow:
        p.soft(x, y + 22 * s, 46 * s, 46 * s, "!#FFD27A", 0.5)
    p.rect(x - 8 * s, y, 16 * s, 5 * s, "#3A2A22")
    p.ellipse(x, y + 22 * s, 17 * s, 18 * s, fill=k + colour, stroke=None)
    for dx in (-9, 0, 9):
        p.line([(x + dx * s, y + 6 * s), (x + dx * 1.3 * s, y + 22 * s), (x + dx * s, y + 38 * s)],
               k + darker(colour, 0.25), width=1.5 * s, curved=True, extra=p.opacity(0.6))
    p.ellipse(x - 5 * s, y + 16 * s, 5 * s, 7 * s, fill=k + lighter(colour, 0.5), stroke=None,
              extra=p.opacity(0.6))
    p.rect(x - 7 * s, y + 38 * s, 14 * s, 4 * s, "#3A2A22")


def lantern_string(p, x0, y0, x1, y1, sag, n, s=0.8, colours=("#E8463A", "#F2A03A")):
    pts = [(x0 + (x1 - x0) * i / 20, y0 + (y1 - y0) * i / 20 + sag * math.sin(math.pi * i / 20))
           for i in range(21)]
    p.line(pts, "#3A2A22", width=2, curved=True)
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * math.sin(math.pi * t)
        lantern(p, x, y, s, colours[i % len(colours)])
