"""Indoor pieces of the places: walls and floors, windows onto the sky of a time of day,
curtains, desks, lamps, beds, shelves, counters and the frames of the glasses shop."""

from canvas import darker, lighter, rng
from nature import SKIES, cloud, moon, stars

WOOD = "#A8714A"
WOOD_DARK = "#6E4529"


def wall(p, y1, colour, stripe=None, y0=0, x0=0, x1=640, step=52):
    c = colour
    p.rect(x0, y0, x1 - x0, y1 - y0, p.linear([(0, c), (1, darker(c, 0.07))]))
    if stripe:
        s = stripe
        for x in range(x0 + 14, x1, step):
            p.rect(x, y0, 18, y1 - y0, s, extra=p.opacity(0.55))


def skirting(p, y, colour="#C98A5A", x0=0, x1=640):
    c = colour
    p.rect(x0, y - 26, x1 - x0, 26, darker(c, 0.45))
    p.rect(x0, y - 26, x1 - x0, 6, lighter(c, 0.35))


def planks(p, y0, top="#3A3430", bottom="#252423", y1=960, seams=True):
    t, b = top, bottom
    p.rect(0, y0, 640, y1 - y0, p.linear([(0, t), (1, b)]))
    line = darker(b, 0.3)
    y, step = y0 + 30, 36
    rows = []
    while y < y1:
        p.line([(0, y), (640, y)], line, width=2, extra=p.opacity(0.5))
        rows.append(y)
        step *= 1.18
        y += step
    if seams:
        prev = y0
        for i, yy in enumerate(rows):
            for x in range(60 + (i % 2) * 65, 640, 130):
                p.line([(x, prev), (x, yy)], line, width=2, extra=p.opacity(0.35))
            prev = yy


def tiles(p, y0, colour="#EEF1F2", line="#C9D2D6", y1=960):
    c = colour
    p.rect(0, y0, 640, y1 - y0, p.linear([(0, c), (1, darker(c, 0.08))]))
    ln = line
    y, step = y0 + 20, 26
    while y < y1:
        p.line([(0, y), (640, y)], ln, width=2, extra=p.opacity(0.7))
        step *= 1.22
        y += step
    for k in range(-10, 11):
        p.line([(320 + k * 36, y0), (320 + k * 120, y1)], ln, width=2, extra=p.opacity(0.5))


def window(p, x, y, w, h, frame="#8C6A48", curtain=None, seed=1, moon_at=None,
           rain=False, snow=False, view=None, mullion=True, sky=None):
    """A window onto the sky of `sky` (default: the picture's time of day); `view` draws more
    behind the glass: view(p, x, y, w, h)."""
    sky = sky or p.tod
    top, bottom = SKIES[sky]
    start = p.begin()
    p.rect(x, y, w, h, p.linear([(0, "!" + top), (1, "!" + bottom)]))
    if sky in ("night", "deepnight", "rainnight"):
        stars(p, seed, int(w * h / 2500), x, y, x + w, y + h * 0.7)
    elif sky not in ("rain", "sepia"):
        cloud(p, x + w * 0.3, y + h * 0.35, w / 420, a=0.8)
        cloud(p, x + w * 0.78, y + h * 0.55, w / 600, a=0.7)
    if moon_at:
        moon(p, x + w * moon_at[0], y + h * moon_at[1], min(w, h) * 0.09)
    if view:
        view(p, x, y, w, h)
    if rain:
        r = rng(seed + 7)
        for _ in range(int(w * h / 900)):
            rx, ry = r.uniform(x, x + w), r.uniform(y, y + h)
            l = r.uniform(10, 26)
            p.line([(rx, ry), (rx - 2, ry + l)], "!#D4FCFD", width=1.6, extra=p.opacity(0.45))
        for _ in range(int(w * h / 4000)):
            dx, dy = r.uniform(x + 6, x + w - 6), r.uniform(y + 6, y + h - 10)
            p.ellipse(dx, dy, 3, 4, fill="!#D4FCFD", stroke=None, extra=p.opacity(0.5))
            p.line([(dx, dy), (dx + r.uniform(-2, 2), dy + r.uniform(14, 40))], "!#D4FCFD",
                   width=2, extra=p.opacity(0.45))
    if snow:
        r = rng(seed + 9)
        for _ in range(int(w * h / 1200)):
            p.circle(r.uniform(x, x + w), r.uniform(y, y + h), r.uniform(1.5, 3.5), "!#FFFFFF",
                     extra=p.opacity(0.9))
    clip = p.clip(f"M{x} {y} L{x + w} {y} L{x + w} {y + h} L{x} {y + h} Z")
    p.end(start, clip)
    fc = frame
    p.rect(x - 8, y - 8, w + 16, 10, fc)
    p.rect(x - 8, y + h - 2, w + 16, 12, fc)
    p.rect(x - 8, y - 8, 10, h + 18, fc)
    p.rect(x + w - 2, y - 8, 10, h + 18, fc)
    if mullion:
        p.rect(x + w / 2 - 4, y, 8, h, fc)
        p.rect(x, y + h * 0.55 - 4, w, 8, fc)
    p.rect(x - 18, y + h + 6, w + 36, 12, lighter(fc, 0.2), rx=3)
    if curtain:
        cc = curtain
        for side in (-1, 1):
            cx = x - 16 if side < 0 else x + w + 16
            inner = cx + side * -w * 0.3
            p.path(f"M{cx} {y - 18} Q{inner} {y + h * 0.45} {cx - side * w * 0.1} {y + h + 30} "
                   f"L{cx} {y + h + 30} Z", fill=cc, stroke=None)
            p.line([(cx - side * w * 0.12, y), (cx - side * w * 0.16, y + h * 0.7)],
                   darker(cc, 0.15), width=3, curved=False, extra=p.opacity(0.5))
        p.rect(x - 34, y - 28, w + 68, 12, darker(cc, 0.45), rx=6)


def lamp_glow(p, x, y, r, colour="!#FFE3A0", a=0.6):
    p.soft(x, y, r, r * 0.9, colour, a)


def desk(p, x, y, w, top="#B07A50", depth=60, legs=True, drawer=True):
    """A desk whose front edge is at y; the top recedes `depth` above it."""
    t = top
    p.poly([(x + 18, y - depth), (x + w - 18, y - depth), (x + w, y), (x, y)], t)
    p.rect(x, y, w, 22, darker(t, 0.25), rx=4)
    if drawer:
        p.rect(x + w * 0.62, y + 22, w * 0.34, 70, darker(t, 0.18))
        p.rect(x + w * 0.72, y + 50, w * 0.14, 8, darker(t, 0.4), rx=4)
    if legs:
        p.rect(x + 12, y + 22, 18, 200, darker(t, 0.35))
        p.rect(x + w - 30, y + 22, 18, 200, darker(t, 0.35))


def desk_lamp(p, x, y, s=1.0, colour="#4E6A7A", lit=True):
    """A desk lamp standing at (x, y), the shade to the right."""
    if lit:
        p.soft(x + 60 * s, y - 60 * s, 200 * s, 170 * s, "!#FFE3A0", 0.55)
    p.ellipse(x, y - 4 * s, 30 * s, 8 * s, fill=colour, stroke=None)
    p.line([(x, y - 6 * s), (x - 14 * s, y - 90 * s), (x + 40 * s, y - 140 * s)], colour,
           width=7 * s)
    p.poly([(x + 20 * s, y - 150 * s), (x + 76 * s, y - 150 * s), (x + 96 * s, y - 104 * s),
            (x + 4 * s, y - 104 * s)], colour)
    if lit:
        p.ellipse(x + 50 * s, y - 104 * s, 44 * s, 7 * s, fill="!#FFF6D8", stroke=None)


def bed(p, x, y, w, quilt="#9ED6D0", frame="#8A5A38", pillow=True, h=110):
    """A bed seen from the side-front, its front edge at y."""
    f = frame
    q = quilt
    p.rect(x - 10, y - h - 90, 22, h + 130, f, rx=6)
    p.rect(x, y - h, w, h * 0.55, "#FFFFFF", rx=12)
    p.rect(x + w * 0.25, y - h - 4, w * 0.75, h * 0.7, q, rx=16)
    p.rect(x + w * 0.25, y - h * 0.45, w * 0.75, h * 0.2, darker(q, 0.12), rx=6)
    if pillow:
        p.rect(x + 10, y - h - 16, w * 0.22, 36, "#FFFBF0", rx=16)
    p.rect(x, y - h * 0.3, w, h * 0.3 + 20, f, rx=6)


def bookshelf(p, x, y, w, h, seed=3, wood="#8A5A38", dusty=False):
    c = wood
    p.rect(x, y - h, w, h, c)
    r = rng(seed)
    rows = 4
    for k in range(rows):
        sy = y - h + 10 + k * (h - 20) / rows
        sh = (h - 20) / rows - 10
        p.rect(x + 8, sy, w - 16, sh, darker(c, 0.35))
        bx = x + 10
        while bx < x + w - 24:
            bw = r.uniform(8, 16)
            bh = sh * r.uniform(0.6, 0.95)
            col = r.choice(["#FF7F57", "#9ED6D0", "#FFD35C", "#7FB3E0", "#CC6699", "#FFF3DC",
                            "#8CC084"])
            p.rect(bx, sy + sh - bh, bw, bh, col)
            bx += bw + r.uniform(1, 4)
        if dusty:
            p.rect(x + 8, sy + sh - 3, w - 16, 3, "#D9D2C4", extra=p.opacity(0.8))


def chair(p, x, y, colour="#8A5A38", s=1.0, back=True):
    c = colour
    p.rect(x - 40 * s, y - 70 * s, 80 * s, 14 * s, c, rx=4)
    for dx in (-36, 28):
        p.rect(x + dx * s, y - 56 * s, 8 * s, 56 * s, darker(c, 0.2))
    if back:
        p.rect(x + 26 * s, y - 170 * s, 12 * s, 110 * s, darker(c, 0.1), rx=4)
        p.rect(x - 30 * s, y - 166 * s, 66 * s, 14 * s, c, rx=4)
        p.rect(x - 30 * s, y - 136 * s, 66 * s, 10 * s, c, rx=4)


def counter(p, x, y, w, h, top="#B07A50", front="#8A5A38"):
    """A shop counter, its top edge at y."""
    t, f = top, front
    p.rect(x, y + 10, w, h, p.linear([(0, f), (1, darker(f, 0.25))]))
    for k in range(1, int(w / 90)):
        p.rect(x + k * w / int(w / 90) - 2, y + 20, 4, h - 20, darker(f, 0.2))
    p.rect(x - 8, y, w + 16, 16, t, rx=4)
    p.rect(x - 8, y, w + 16, 4, lighter(t, 0.3), rx=2)


FRAME_COLOURS = ["#FF3300", "#FFFF66", "#CC6699", "#CCCCCC", "#412A13", "#7FB3E0", "#2A2A2A",
                 "#D9A35B", "#8CC084", "#9ED6D0"]


def frame_shelf(p, x, y, w, rows=4, seed=5, wood="#C9A27A", gap=70, glow=False):
    """Shelves of glasses on display, the top shelf at y."""
    r = rng(seed)
    c = wood
    p.rect(x, y - 20, w, rows * gap + 10, "#F3E6D2")
    for k in range(rows):
        sy = y + k * gap
        p.rect(x - 4, sy + gap - 28, w + 8, 10, c)
        gx = x + 16
        while gx < x + w - 50:
            col = r.choice(FRAME_COLOURS)
            glasses_icon(p, gx + 22, sy + gap - 44, 20, col)
            gx += r.uniform(54, 66)
    if glow:
        p.soft(x + w / 2, y + rows * gap / 2, w * 0.7, rows * gap * 0.6, "#FFF3DC", 0.4)


def glasses_icon(p, cx, cy, s, colour, shape="round", lens="#D4FCFD"):
    """A small pair of glasses on display (no outline: part of a place)."""
    for side in (-1, 1):
        lx = cx + side * s * 0.62
        if shape == "round":
            p.ellipse(lx, cy, s * 0.5, s * 0.46, fill=lens, stroke=colour, width=max(2, s * 0.14),
                      extra=' fill-opacity="0.7"')
        else:
            p.rect(lx - s * 0.52, cy - s * 0.38, s * 1.04, s * 0.76, lens, rx=s * 0.2,
                   stroke=colour, width=max(2, s * 0.14), extra=' fill-opacity="0.7"')
    p.line([(cx - s * 0.14, cy - s * 0.08), (cx + s * 0.14, cy - s * 0.08)], colour,
           width=max(2, s * 0.12))


def hanging_lamp(p, x, y, s=1.0, colour="#C98A5A", lit=True, cord=120):
    p.line([(x, y - cord), (x, y)], "#3A2A22", width=2)
    if lit:
        p.soft(x, y + 30 * s, 150 * s, 130 * s, "!#FFE3A0", 0.55)
    p.path(f"M{x - 34 * s} {y + 28 * s} Q{x} {y - 16 * s} {x + 34 * s} {y + 28 * s} Z", fill=colour,
           stroke=None)
    if lit:
        p.ellipse(x, y + 28 * s, 30 * s, 6 * s, fill="!#FFF6D8", stroke=None)


def picture_frame(p, x, y, w, h, inner="#9ED6D0", frame="#C98A5A"):
    p.rect(x, y, w, h, frame, rx=6)
    p.rect(x + 8, y + 8, w - 16, h - 16, inner, rx=3)
    p.poly([(x + 10, y + h - 10), (x + w * 0.4, y + h * 0.45), (x + w * 0.6, y + h * 0.65),
            (x + w * 0.75, y + h * 0.5), (x + w - 10, y + h - 10)], darker(inner, 0.2))


def door(p, x, y, w, h, colour="#8A5A38", open_=0.0, light=None, knob="#F2C14E"):
    """A door standing on the floor at y; `open_` swings it open onto `light` behind."""
    c = colour
    p.rect(x - 10, y - h - 10, w + 20, h + 10, darker(c, 0.3))
    if open_:
        p.rect(x, y - h, w, h, light or "#FFF3DC")
        edge = x + w * (1 - open_) * 0.9
        p.poly([(x, y - h), (edge, y - h + 14), (edge, y - 10), (x, y)], c)
    else:
        p.rect(x, y - h, w, h, c)
        p.rect(x + 14, y - h + 16, w - 28, h * 0.35, darker(c, 0.12), rx=4)
        p.rect(x + 14, y - h * 0.5, w - 28, h * 0.4, darker(c, 0.12), rx=4)
        p.circle(x + w - 18, y - h * 0.5, 6, knob)


def rug(p, cx, cy, rx, ry, colour):
    c = colour
    p.ellipse(cx, cy, rx, ry, fill=c, stroke=None)
    p.ellipse(cx, cy, rx * 0.8, ry * 0.75, fill="none", stroke=lighter(c, 0.4), width=4)
