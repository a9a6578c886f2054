"""Town pieces of the places: shop fronts with awnings, houses, streetlights, benches, fences,
railings, a skyline of lights and the silhouettes of passers-by. No outlines, no lettering."""

import math

from canvas import darker, lighter, rng

AWNINGS = ["#FF7F57", "#9ED6D0", "#FFD35C", "#CC6699", "#7FB3E0", "#8CC084"]
WALLS = ["#FFF3DC", "#F6E2C4", "#FBE9D8", "#EAD8C0", "#F3EBDD", "#E9DCCB"]
GLASS_DAY = ("#CDEFF2", "#9ED6D0")
GLASS_LIT = ("!#FFE9A8", "!#FFC66B")


def shop_front(p, x, y, w, h, wall, awning, lit=False, seed=1, shutter=0.0,
               goods=True, roof=True):
    """A shop standing on the pavement at y (its base), x its left edge. `shutter` pulls a
    shutter down over the front (0 open .. 1 closed)."""
    r = rng(seed)
    wall_c = wall
    p.rect(x, y - h, w, h, wall_c)
    if roof:
        p.rect(x - 6, y - h - 14, w + 12, 16, darker(wall, 0.35))
    # upper window
    uw = w * 0.5
    p.rect(x + (w - uw) / 2, y - h + 20, uw, h * 0.22,
           "#B8DDE4" if not lit else "!#FFDD99", rx=4)
    p.rect(x + (w - uw) / 2, y - h + 20 + h * 0.22 - 6, uw, 6, darker(wall, 0.2))
    # the front: a window and a door under the awning
    fy = y - h * 0.52
    fh = h * 0.52
    glass = GLASS_LIT if lit else GLASS_DAY
    g = p.linear([(0, glass[0]), (1, glass[1])])
    p.rect(x + 8, fy + 10, w * 0.58, fh - 10, g)
    dx = x + 16 + w * 0.58
    p.rect(dx, fy + 4, w - (dx - x) - 8, fh - 4, "#8A5A38")
    p.rect(dx + 6, fy + 12, w - (dx - x) - 20, fh * 0.45, g)
    p.circle(dx + (w - (dx - x) - 8) * 0.8, fy + fh * 0.62, 3, "#F2C14E")
    if goods:
        for i in range(3):
            gx = x + 18 + i * w * 0.17
            c = r.choice(AWNINGS)
            p.rect(gx, y - 30 - r.uniform(0, 30), w * 0.12, 26 + r.uniform(0, 30),
                   c if not lit else "!" + c, rx=3)
    if shutter:
        sh = fh * shutter
        p.rect(x + 4, fy, w - 8, sh, "#A9ADB0")
        for k in range(int(sh / 10)):
            p.line([(x + 4, fy + 10 * k + 8), (x + w - 4, fy + 10 * k + 8)],
                   "#8C9094", width=2)
    # awning, striped
    ay = fy - 4
    aw_c = awning
    p.poly([(x - 6, ay - 26), (x + w + 6, ay - 26), (x + w + 14, ay + 8), (x - 14, ay + 8)], aw_c)
    n = max(3, int(w / 26))
    for k in range(0, n, 2):
        x0 = x - 6 + (w + 12) * k / n
        x1 = x - 6 + (w + 12) * (k + 1) / n
        b0 = x - 14 + (w + 28) * k / n
        b1 = x - 14 + (w + 28) * (k + 1) / n
        p.poly([(x0, ay - 26), (x1, ay - 26), (b1, ay + 8), (b0, ay + 8)], "#FFFFFF",
               extra=p.opacity(0.55))
    for k in range(n):
        b0 = x - 14 + (w + 28) * k / n
        b1 = x - 14 + (w + 28) * (k + 1) / n
        p.ellipse((b0 + b1) / 2, ay + 8, (b1 - b0) / 2, 6, fill=aw_c, stroke=None)
    if lit:
        p.soft(x + w * 0.35, y - 8, w * 0.6, 40, "!#FFD27A", 0.45)


def house(p, x, y, w, h, wall, roof, lit=False, seed=2):
    wall_c, roof_c = wall, roof
    p.rect(x, y - h, w, h, wall_c)
    p.poly([(x - 12, y - h), (x + w / 2, y - h - h * 0.45), (x + w + 12, y - h)], roof_c)
    win = "!#FFDD99" if lit else "#B8DDE4"
    for i in range(2):
        p.rect(x + w * (0.15 + 0.45 * i), y - h * 0.75, w * 0.28, h * 0.3, win, rx=3)
        if lit:
            p.soft(x + w * (0.29 + 0.45 * i), y - h * 0.6, w * 0.3, h * 0.3, "!#FFD27A", 0.4)


def streetlight(p, x, y, h=260, lit=False, colour="#4A4E58", s=1.0):
    p.rect(x - 4 * s, y - h, 8 * s, h, colour)
    p.rect(x - 9 * s, y - 12 * s, 18 * s, 12 * s, colour, rx=3)
    p.poly([(x - 20 * s, y - h + 4), (x + 20 * s, y - h + 4), (x + 12 * s, y - h - 14 * s),
            (x - 12 * s, y - h - 14 * s)], colour)
    if lit:
        p.soft(x, y - h + 14, 120 * s, 110 * s, "!#FFE3A0", 0.55)
        p.poly([(x - 18 * s, y - h + 4), (x + 18 * s, y - h + 4), (x + 90 * s, y),
                (x - 90 * s, y)], "!#FFE9B8", extra=p.opacity(0.16))
        p.ellipse(x, y + 4, 90 * s, 14 * s, fill="!#FFE9B8", stroke=None, extra=p.opacity(0.35))
        p.ellipse(x, y - h + 6, 16 * s, 6 * s, fill="!#FFF6D8", stroke=None)
    else:
        p.ellipse(x, y - h + 6, 16 * s, 6 * s, fill="#F3EBDD", stroke=None)


def bench(p, x, y, s=1.0, wood="#B0774A", metal="#4A4E58"):
    """A park bench seen from the front, its feet at y."""
    wood, metal = wood, metal
    for dx in (-70, 66):
        p.rect(x + dx * s, y - 46 * s, 6 * s, 46 * s, metal)
    p.rect(x - 82 * s, y - 52 * s, 164 * s, 12 * s, wood, rx=3)
    p.rect(x - 82 * s, y - 96 * s, 164 * s, 12 * s, wood, rx=3)
    p.rect(x - 82 * s, y - 78 * s, 164 * s, 12 * s, wood, rx=3)
    p.rect(x - 78 * s, y - 104 * s, 6 * s, 60 * s, metal)
    p.rect(x + 72 * s, y - 104 * s, 6 * s, 60 * s, metal)
    p.ellipse(x, y + 2, 90 * s, 8 * s, fill="#000000", stroke=None, extra=p.opacity(0.12))


def fence(p, x0, x1, y, h=40, colour="#F3EBDD", gap=22):
    c = colour
    p.rect(x0, y - h * 0.75, x1 - x0, 6, c)
    p.rect(x0, y - h * 0.35, x1 - x0, 6, c)
    x = x0
    while x < x1:
        p.poly([(x, y), (x, y - h), (x + 5, y - h - 6), (x + 10, y - h), (x + 10, y)], c)
        x += gap


def railing(p, y, colour="#5A6470", x0=0, x1=640, h=70, posts=80, glass=True):
    if glass:
        p.rect(x0, y - h, x1 - x0, h, "#D4FCFD", extra=p.opacity(0.12))
    p.rect(x0, y - h - 8, x1 - x0, 10, colour, rx=4)
    p.rect(x0, y - h * 0.45, x1 - x0, 4, colour)
    x = x0 + 10
    while x < x1:
        p.rect(x, y - h, 5, h, colour)
        x += posts


def skyline(p, y, colour, seed=4, lit=False, lights=("#FFE3A0", "#FFF6D8", "#FFC66B"),
            h0=60, h1=220, x0=-10, x1=650, density=0.35):
    r = rng(seed)
    x = x0
    while x < x1:
        w = r.uniform(30, 70)
        h = r.uniform(h0, h1)
        p.rect(x, y - h, w, h + 2, colour)
        if r.random() < 0.25:
            p.rect(x + w * 0.4, y - h - 18, 4, 18, colour)
        if lit:
            for wy in range(int(y - h + 10), int(y - 6), 14):
                for wx in range(int(x + 6), int(x + w - 8), 12):
                    if r.random() < density:
                        p.rect(wx, wy, 6, 7, "!" + r.choice(lights),
                               extra=p.opacity(r.uniform(0.6, 1)))
        x += w + r.uniform(-4, 6)


def city_lights(p, seed, n, x0, y0, x1, y1, colours=("#FFE3A0", "#FFF6D8", "#FFC66B", "#9ED6D0",
                                                       "#FF9A8A")):
    """Far lights of a city at night, denser and larger towards the viewer."""
    r = rng(seed)
    for _ in range(n):
        x = r.uniform(x0, x1)
        t = r.random() ** 0.7
        y = y0 + (y1 - y0) * t
        s = 0.8 + 2.4 * t
        c = "!" + r.choice(colours)
        if r.random() < 0.12:
            p.soft(x, y, s * 6, s * 6, c, 0.35)
        p.circle(x, y, s * r.uniform(0.5, 1.0), c, extra=p.opacity(r.uniform(0.6, 1)))


def passer(p, x, y, h, colour, seed=1, umbrella=None, a=1.0):
    """A passer-by as a soft silhouette (no face): head, body and legs, feet at y."""
    r = rng(seed)
    ex = p.opacity(a) if a != 1 else ""
    head = h * 0.2
    w = h * r.uniform(0.26, 0.34)
    p.poly([(x - w * 0.16, y), (x - w * 0.2, y - h * 0.42), (x + w * 0.2, y - h * 0.42),
            (x + w * 0.16, y)], darker(colour, 0.25), extra=ex)
    p.blob([(x - w / 2, y - h * 0.38), (x - w * 0.45, y - h * 0.7), (x, y - h * 0.8),
            (x + w * 0.45, y - h * 0.7), (x + w / 2, y - h * 0.38)], colour, extra=ex)
    p.circle(x, y - h * 0.8 - head * 0.45, head * 0.5, lighter(colour, 0.15), extra=ex)
    if umbrella:
        uy = y - h * 1.02
        p.poly([(x - h * 0.4, uy + h * 0.08), (x, uy - h * 0.14), (x + h * 0.4, uy + h * 0.08)],
               umbrella, extra=ex)
        p.line([(x, uy), (x, y - h * 0.55)], darker(colour, 0.3), width=2)


def crowd(p, seed, n, x0, x1, y, h, colours, spread=30, umbrella=None, a=1.0):
    r = rng(seed)
    order = sorted(((r.uniform(x0, x1), y + r.uniform(-spread, spread)) for _ in range(n)),
                   key=lambda q: q[1])
    for i, (x, yy) in enumerate(order):
        hh = h * (0.85 + 0.3 * (yy - (y - spread)) / max(1, 2 * spread)) * r.uniform(0.9, 1.1)
        passer(p, x, yy, hh, r.choice(colours), seed + i, umbrella=umbrella and r.choice(umbrella),
               a=a)


def pavement(p, y, colour="#D9CBB6", tiles=True, y1=960):
    c = colour
    p.rect(0, y, 640, y1 - y, p.linear([(0, c), (1, darker(c, 0.12))]))
    if tiles:
        line = darker(colour, 0.12)
        yy, step = y + 14, 16
        while yy < y1:
            p.line([(0, yy), (640, yy)], line, width=2, extra=p.opacity(0.6))
            step *= 1.25
            yy += step
        for k in range(-8, 9):
            p.line([(320 + k * 30, y), (320 + k * 150, y1)], line, width=2, extra=p.opacity(0.45))


def puddles(p, seed, n, x0, y0, x1, y1, tint="#9ED6D0", lights=None):
    r = rng(seed)
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        w = r.uniform(40, 110) * (0.6 + (y - y0) / max(1, y1 - y0))
        p.ellipse(x, y, w, w * 0.16, fill=tint, stroke=None, extra=p.opacity(0.45))
        if lights:
            p.ellipse(x + r.uniform(-w * 0.3, w * 0.3), y, w * 0.2, w * 0.05,
                      fill="!" + r.choice(lights),
                      stroke=None, extra=p.opacity(0.8))


def signpost(p, x, y, s=1.0, colour="#B0774A", arrows=2):
    c = colour
    p.rect(x - 4 * s, y - 120 * s, 8 * s, 120 * s, darker(c, 0.2))
    for i in range(arrows):
        ay = y - 112 * s + i * 30 * s
        d = 1 if i % 2 == 0 else -1
        p.poly([(x, ay), (x + d * 56 * s, ay), (x + d * 68 * s, ay + 10 * s),
                (x + d * 56 * s, ay + 20 * s), (x, ay + 20 * s)], c)


def clock_face(p, x, y, r, hour=12, minute=0, rim="#5A4A3A", face="#FFF8E8"):
    p.circle(x, y, r + 6, rim)
    p.circle(x, y, r, face)
    for k in range(12):
        a = math.pi * 2 * k / 12
        p.line([(x + r * 0.8 * math.sin(a), y - r * 0.8 * math.cos(a)),
                (x + r * 0.92 * math.sin(a), y - r * 0.92 * math.cos(a))], rim,
               width=3)
    ha = math.pi * 2 * ((hour % 12) + minute / 60) / 12
    ma = math.pi * 2 * minute / 60
    p.line([(x, y), (x + r * 0.5 * math.sin(ha), y - r * 0.5 * math.cos(ha))], rim,
           width=5)
    p.line([(x, y), (x + r * 0.75 * math.sin(ma), y - r * 0.75 * math.cos(ma))],
           rim, width=3)
    p.circle(x, y, 4, rim)


def _quad(q, u, v):
    """The point (u, v) of a quad given as near-top, far-top, far-bottom, near-bottom."""
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = q
    tx, ty = ax + (bx - ax) * u, ay + (by - ay) * u
    bx2, by2 = dx + (cx - dx) * u, dy + (cy - dy) * u
    return (tx + (bx2 - tx) * v, ty + (by2 - ty) * v)


def _sub(q, u0, u1, v0, v1):
    return [_quad(q, u0, v0), _quad(q, u1, v0), _quad(q, u1, v1), _quad(q, u0, v1)]


def side_street(p, q, shops, lit=False, seed=7):
    """A row of shop fronts seen at an angle along one side of a street. `q` is the row's
    outline (near top, far top, far bottom, near bottom); `shops` how many fill it. Each shop
    gets an awning, a window and a door, foreshortened towards the far end."""
    r = rng(seed)
    # shares of the row, nearer shops wider
    weights = [1.0 / (1 + 0.55 * i) for i in range(shops)]
    total = sum(weights)
    u = 0.0
    for i, wgt in enumerate(weights):
        u1 = u + wgt / total
        wall = r.choice(WALLS)
        awn = r.choice(AWNINGS)
        p.poly(_sub(q, u, u1, -0.06 - r.uniform(0, 0.06), 1), wall)
        p.poly(_sub(q, u, u1, -0.06, -0.02), darker(wall, 0.35))
        p.poly(_sub(q, u + (u1 - u) * 0.2, u1 - (u1 - u) * 0.2, 0.08, 0.3), "!#FFDD99" if lit
               else "#B8DDE4")
        glass = "!#FFE9A8" if lit else "#CDEFF2"
        p.poly(_sub(q, u + (u1 - u) * 0.08, u + (u1 - u) * 0.6, 0.55, 0.97), glass)
        p.poly(_sub(q, u + (u1 - u) * 0.68, u1 - (u1 - u) * 0.08, 0.5, 1.0), "#8A5A38")
        for k in range(3):
            a, b = u + (u1 - u) * (0.12 + 0.16 * k), u + (u1 - u) * (0.22 + 0.16 * k)
            p.poly(_sub(q, a, b, 0.8 - 0.05 * k, 0.97), r.choice(AWNINGS) if not lit
                   else "!" + r.choice(AWNINGS))
        # the awning juts out from the wall: its lower edge swings towards the street
        side = 1 if q[1][0] > q[0][0] else -1
        n = 6
        for k in range(n):
            a, b = u + (u1 - u) * k / n, u + (u1 - u) * (k + 1) / n
            t0, t1 = _quad(q, a, 0.38), _quad(q, b, 0.38)
            b0, b1 = _quad(q, a, 0.5), _quad(q, b, 0.5)
            p.poly([t0, t1, (b1[0] + side * 18 * (1 - b), b1[1]),
                    (b0[0] + side * 18 * (1 - a), b0[1])], awn if k % 2 == 0 else "#FFFFFF")
        if lit:
            mid = _quad(q, (u + u1) / 2, 1)
            p.soft(mid[0], mid[1], 80 * (1 - u) + 20, 24, "!#FFD27A", 0.4)
        u = u1
