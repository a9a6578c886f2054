"""Faces: eyes, brows, mouths, cheeks and tears for every expression, in each girl's own style.
The same drawings serve the glasses (a face in the lenses) and the human girl (at a smaller scale)."""

import math

from svgkit import OUTLINE, ellipse_points, num, poly, smooth

MOUTH_RED = "#A8453A"
TONGUE = "#FF8F8F"
TEAR = "#D4FCFD"
TEAR_LINE = "#5FA8B8"

EXPRESSIONS = ["normal", "smile", "shy", "surprised", "sad", "happy", "closed", "crying",
               "sleeping"]
# Expressions whose open eyes blink (a second picture with the eyes closed).
BLINKING = ["normal", "smile", "shy", "sad"]

# Eye size (rx, ry) by style at scale 1.
EYE_SIZE = {"round": (11.5, 14.5), "almond": (11, 12.5), "sparkle": (13, 16), "lidded": (11, 13.5)}


def _eye_open(part, girl, cx, cy, s, side, look=(0, 0), squint=0.0, lid=None):
    """An open eye; `side` is -1 for the eye on the left of the picture, +1 on the right;
    `squint` lifts the lower lid (0..1); `lid` covers the top share of the eye (0..1)."""
    rx, ry = EYE_SIZE[girl.eyes]
    rx, ry = rx * s, ry * s
    lid = girl.eyes == "lidded" and 0.38 if lid is None else lid
    clip_pts = []
    top = cy - ry + 2 * ry * lid
    bottom_mid = cy + ry - 2 * ry * squint * 0.85
    # The visible part of the eye: below the lid, above the lower lid.
    for i in range(33):
        t = i / 32
        x = cx - rx * 1.3 + 2.6 * rx * t
        clip_pts.append((x, top - (ry * 0.15 if not lid else -ry * 0.05) * math.sin(math.pi * t)))
    for i in range(33):
        t = i / 32
        x = cx + rx * 1.3 - 2.6 * rx * t
        y = cy + ry * 1.3 if squint == 0 else bottom_mid - ry * 0.25 * math.sin(math.pi * t) + ry * 0.9 * abs(t - 0.5) ** 2
        clip_pts.append((x, y))
    clip = part.clip(poly(clip_pts))
    start = len(part.items)
    lx, ly = look[0] * s, look[1] * s
    iris = part.linear([(0, girl.iris), (1, girl.iris_light)])
    part.ellipse(cx, cy, rx, ry, fill=OUTLINE, stroke=None)
    part.ellipse(cx + lx, cy + ry * 0.22 + ly, rx * 0.72, ry * 0.62, fill=iris, stroke=None)
    part.ellipse(cx + lx, cy + ry * 0.1 + ly, rx * 0.36, ry * 0.36, fill=OUTLINE, stroke=None)
    hx = cx + lx + rx * 0.32 * (1 if side < 0 else 0.6)
    if girl.eyes == "sparkle":
        star = []
        for i in range(8):
            r = (5.2 if i % 2 == 0 else 2.0) * s
            a = math.pi / 4 * i - math.pi / 2
            star.append((hx + r * math.cos(a), cy - ry * 0.42 + ly + r * math.sin(a)))
        part.path(poly(star), fill="#FFFFFF", stroke=None)
    else:
        part.ellipse(hx, cy - ry * 0.42 + ly, rx * 0.34, ry * 0.27, fill="#FFFFFF", stroke=None)
    part.ellipse(cx + lx - rx * 0.38, cy + ry * 0.5 + ly, rx * 0.16, ry * 0.13, fill="#FFFFFF",
                 stroke=None)
    part.group(start, clip)
    # Lash line over the top (or the lid's edge), with a flick at the outer corner.
    out = side  # the outer corner lies away from the nose
    lash_y = top if lid else cy - ry * 0.92
    lw = {"round": 2.6, "almond": 3.6, "sparkle": 3.4, "lidded": 3.8}[girl.eyes] * s
    pts = [(cx - out * rx * 1.0, lash_y + ry * 0.28), (cx, lash_y - ry * (0.02 if lid else 0.12)),
           (cx + out * rx * 1.08, lash_y + ry * 0.12)]
    if girl.eyes != "round":
        pts.append((cx + out * rx * 1.42, lash_y - ry * 0.12))
    part.path(smooth(pts, closed=False), stroke=OUTLINE, width=lw)
    if squint:
        part.path(smooth([(cx - rx * 0.9, bottom_mid + ry * 0.2), (cx, bottom_mid - ry * 0.08),
                          (cx + rx * 0.9, bottom_mid + ry * 0.2)], closed=False),
                  stroke=OUTLINE, width=2 * s)


def _eye_wide(part, girl, cx, cy, s, side):
    rx, ry = EYE_SIZE[girl.eyes]
    rx, ry = rx * s * 1.12, ry * s * 1.12
    part.ellipse(cx, cy, rx, ry, fill="#FFFFFF", stroke=OUTLINE, width=2.6 * s)
    part.ellipse(cx, cy + ry * 0.05, rx * 0.38, ry * 0.36, fill=OUTLINE, stroke=None)
    part.ellipse(cx + rx * 0.12, cy - ry * 0.08, rx * 0.12, ry * 0.11, fill="#FFFFFF",
                 stroke=None)


def _eye_line(part, girl, cx, cy, s, side, shape):
    """Closed eyes: 'closed' sags like a resting lid, 'happy' arches (^^), 'tight' squeezes (> <)."""
    rx, ry = EYE_SIZE[girl.eyes]
    rx, ry = rx * s, ry * s
    w = 3.2 * s
    if shape == "happy":
        pts = [(cx - rx, cy + ry * 0.25), (cx, cy - ry * 0.45), (cx + rx, cy + ry * 0.25)]
        part.path(smooth(pts, closed=False), stroke=OUTLINE, width=w * 1.15)
    elif shape == "tight":
        a = -side
        pts = [(cx - a * rx, cy - ry * 0.45), (cx + a * rx * 0.7, cy), (cx - a * rx, cy + ry * 0.45)]
        part.path(poly(pts, closed=False), stroke=OUTLINE, width=w * 1.1)
    else:
        pts = [(cx - rx, cy), (cx, cy + ry * 0.42), (cx + rx, cy)]
        part.path(smooth(pts, closed=False), stroke=OUTLINE, width=w)
        if girl.eyes != "round":
            o = side
            for k in (0.2, 0.65):
                bx, by = cx + o * rx * k, cy + ry * (0.36 if k < 0.5 else 0.22)
                part.path(f"M{num(bx)} {num(by)} L{num(bx + o * 2.5 * s)} {num(by + 4.5 * s)}",
                          stroke=OUTLINE, width=1.8 * s)


def _brow(part, girl, cx, cy, s, side, mood, colour):
    rx, ry = EYE_SIZE[girl.eyes]
    by = cy - ry * s - 9 * s
    inner = -side  # towards the nose
    if mood == "normal":  # each girl's resting brow: shy, calm, bright, soft
        mood = {1: "shy", 2: "normal", 3: "happy", 4: "closed"}[girl.n] if girl.n != 2 else "normal"
    lift = {"normal": (0, 0), "smile": (0, -1), "shy": (-5, 1), "surprised": (-6, -6),
            "sad": (-6, 2), "happy": (-1, -2), "closed": (0, 1), "crying": (-7, 2),
            "sleeping": (0, 2)}[mood]
    x_in, x_out = cx + inner * rx * 0.75 * s, cx - inner * rx * 0.8 * s
    y_in, y_out = by + lift[0] * s + lift[1] * s, by + lift[1] * s + (2 * s if mood in ("sad", "shy", "crying") else 0)
    mid = ((x_in + x_out) / 2, min(y_in, y_out) - 2.5 * s)
    part.path(smooth([(x_in, y_in), mid, (x_out, y_out)], closed=False), stroke=colour,
              width=3.4 * s)


def _mouth(part, mood, mx, my, s):
    def arc(w, depth, width=2.8):
        part.path(f"M{num(mx - w * s)} {num(my)} Q{num(mx)} {num(my + depth * s)} "
                  f"{num(mx + w * s)} {num(my)}", stroke=OUTLINE, width=width * s)

    if mood == "smile":
        arc(8, 7)
    elif mood == "small":
        arc(5, 3.5)
    elif mood == "shy":
        part.path(f"M{num(mx - 7 * s)} {num(my)} Q{num(mx - 3.5 * s)} {num(my - 3.5 * s)} "
                  f"{num(mx)} {num(my)} Q{num(mx + 3.5 * s)} {num(my + 3.5 * s)} "
                  f"{num(mx + 7 * s)} {num(my)}", stroke=OUTLINE, width=2.6 * s)
    elif mood == "frown":
        part.path(f"M{num(mx - 7 * s)} {num(my + 3 * s)} Q{num(mx)} {num(my - 4 * s)} "
                  f"{num(mx + 7 * s)} {num(my + 3 * s)}", stroke=OUTLINE, width=2.8 * s)
    elif mood in ("grin", "open"):
        w, h = (10, 12) if mood == "grin" else (6, 9)
        d = (f"M{num(mx - w * s)} {num(my - 2 * s)} Q{num(mx)} {num(my)} {num(mx + w * s)} "
             f"{num(my - 2 * s)} Q{num(mx + w * 0.8 * s)} {num(my + h * s)} {num(mx)} "
             f"{num(my + h * s)} Q{num(mx - w * 0.8 * s)} {num(my + h * s)} "
             f"{num(mx - w * s)} {num(my - 2 * s)} Z")
        if mood == "open":
            d = (f"M{num(mx)} {num(my - 4 * s)} C{num(mx + 7 * s)} {num(my - 4 * s)} "
                 f"{num(mx + 7 * s)} {num(my + 8 * s)} {num(mx)} {num(my + 8 * s)} "
                 f"C{num(mx - 7 * s)} {num(my + 8 * s)} {num(mx - 7 * s)} {num(my - 4 * s)} "
                 f"{num(mx)} {num(my - 4 * s)} Z")
        clip = part.clip(d)
        start = len(part.items)
        part.path(d, fill=MOUTH_RED, stroke=None)
        part.ellipse(mx, my + (h - 1) * s, w * 0.6 * s, 4.5 * s, fill=TONGUE, stroke=None)
        part.group(start, clip)
        part.path(d, stroke=OUTLINE, width=2.6 * s)
    elif mood == "wobble":
        pts = [(mx - 8 * s, my + 2 * s), (mx - 4 * s, my - 2 * s), (mx, my + 2 * s),
               (mx + 4 * s, my - 2 * s), (mx + 8 * s, my + 2 * s)]
        part.path(smooth(pts, closed=False), stroke=OUTLINE, width=2.6 * s)
    elif mood == "sleep":
        part.ellipse(mx, my + 1 * s, 3 * s, 3.4 * s, fill=MOUTH_RED, stroke=OUTLINE, width=2 * s)


def _tear(part, x, y, s, length=1.0):
    d = (f"M{num(x)} {num(y)} C{num(x + 5 * s)} {num(y + 7 * s * length)} {num(x + 5 * s)} "
         f"{num(y + 12 * s * length)} {num(x)} {num(y + 12 * s * length)} C{num(x - 5 * s)} "
         f"{num(y + 12 * s * length)} {num(x - 5 * s)} {num(y + 7 * s * length)} {num(x)} {num(y)} Z")
    part.path(d, fill=TEAR, stroke=TEAR_LINE, width=1.8 * s)


def blush(part, girl, points, s, strong=False):
    for (x, y) in points:
        part.ellipse(x, y, 11 * s, 5.5 * s, fill=girl.cheek, stroke=None,
                     extra=f' opacity="{0.75 if strong else 0.5}"')
        if strong:
            for k in (-1, 0, 1):
                part.path(f"M{num(x + k * 5 * s - 1.5 * s)} {num(y + 2.5 * s)} "
                          f"L{num(x + k * 5 * s + 1.5 * s)} {num(y - 2.5 * s)}",
                          stroke="#E0655A", width=1.6 * s)


def draw_face(part, girl, expr, eyes, mouth, cheeks, s=1.0, blink=False, brow_colour=OUTLINE,
              look=None, mouth_scale=None):
    """A whole face for `expr`: eye centres `eyes` (left, right), the mouth's centre and the
    cheeks' centres, at scale `s`. `blink` draws the same face with its eyes shut."""
    default_look = {"shy": (-3, 1.5), "sad": (0, 2.5)}.get(expr, (0, 0))
    look = look or default_look
    for (cx, cy), side in zip(eyes, (-1, 1)):
        _brow(part, girl, cx, cy, s, side, expr, brow_colour)
        if blink or expr in ("closed", "sleeping"):
            _eye_line(part, girl, cx, cy, s, side, "closed")
        elif expr == "happy":
            _eye_line(part, girl, cx, cy, s, side, "happy")
        elif expr == "crying":
            _eye_line(part, girl, cx, cy, s, side, "tight")
        elif expr == "surprised":
            _eye_wide(part, girl, cx, cy, s, side)
        else:
            _eye_open(part, girl, cx, cy, s, side, look=look, squint=0)
    strong = expr in ("shy", "happy", "crying")
    blush(part, girl, cheeks, s, strong=expr == "shy")
    if strong and expr != "shy":
        pass
    mood = {"normal": girl.default_mouth, "smile": "smile", "shy": "shy", "surprised": "open",
            "sad": "frown", "happy": "grin", "closed": "small", "crying": "wobble",
            "sleeping": "sleep"}[expr]
    _mouth(part, mood, mouth[0], mouth[1], mouth_scale or s)
    if expr == "sad":
        (cx, cy) = eyes[0]
        _tear(part, cx - 9 * s, cy + 12 * s, s, 0.8)
    if expr == "crying":
        for (cx, cy), side in zip(eyes, (-1, 1)):
            _tear(part, cx + side * 4 * s, cy + 8 * s, s, 1.4)
            _tear(part, cx - side * 6 * s, cy + 20 * s, s * 0.8, 1.0)
