"""The human form: a chibi girl (the head a third of her height) in her colour key, wearing her
glasses, drawn facing left. Pose coordinates: origin at the top centre of her hair, feet at
y 258. Every part is a picture in those coordinates; `k` draws the head larger for close-ups
(outlines keep their weight)."""

import math

import glasses as gl
from faces import draw_face
from svgkit import OUTLINE, Part, num, poly, smooth

FEET = 258
SHOULDER_FAR, SHOULDER_NEAR = (-21, 112), (25, 112)
HIP_FAR, HIP_NEAR = (-9, 188), (11, 188)
NECK = (2, 100)
SOCK = "#FFFFFF"
SHOES = {1: "#8A4B2A", 2: "#B08A3A", 3: "#CC6699", 4: "#2E2A3A"}


class Pen:
    """Maps drawing coordinates into the part: scale k about `about`, then shift."""

    def __init__(self, part, k=1.0, about=(0, 0), shift=(0, 0)):
        self.p, self.k, self.about, self.shift = part, k, about, shift

    def t(self, pts):
        ax, ay = self.about
        return [((x - ax) * self.k + ax + self.shift[0], (y - ay) * self.k + ay + self.shift[1])
                for x, y in pts]

    def shape(self, pts, fill, stroke=OUTLINE, width=3, closed=True, extra=""):
        self.p.path(smooth(self.t(pts), closed=closed), fill=fill if closed else None,
                    stroke=stroke, width=width, extra=extra)

    def lines(self, pts, stroke=OUTLINE, width=3, closed=False, fill=None):
        self.p.path(poly(self.t(pts), closed=closed), fill=fill, stroke=stroke, width=width)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, width=3, extra=""):
        (x, y), = self.t([(cx, cy)])
        self.p.ellipse(x, y, rx * self.k, ry * self.k, fill=fill, stroke=stroke, width=width,
                       extra=extra)


# ---- hair ----------------------------------------------------------------------------------

def hair_back(girl, pen, view="three"):
    h, hd = girl.hair, girl.hair_dark
    n = girl.n
    if n == 1:  # a soft bob to the chin
        pts = [(-50, 52), (-46, 18), (-20, 2), (14, 2), (42, 18), (52, 50), (50, 88), (40, 106),
               (26, 104), (6, 96), (-22, 96), (-40, 104), (-52, 92)]
    elif n == 2:  # long and straight to the waist
        pts = [(-50, 50), (-46, 16), (-20, 1), (14, 1), (42, 16), (52, 50), (54, 110), (52, 160),
               (40, 168), (20, 150), (-20, 150), (-42, 168), (-54, 160), (-54, 110)]
    elif n == 3:  # shoulder length under the twin tails
        pts = [(-48, 52), (-44, 18), (-20, 2), (14, 2), (40, 18), (50, 50), (46, 90), (30, 100),
               (-30, 100), (-48, 90)]
    else:  # long, soft silver waves to the hips
        pts = [(-50, 50), (-46, 16), (-20, 1), (14, 1), (42, 16), (52, 50), (56, 100), (50, 150),
               (56, 178), (36, 186), (24, 160), (-24, 160), (-38, 186), (-58, 178), (-52, 150),
               (-56, 100)]
    pen.shape(pts, h)
    if n == 3:  # twin tails with rose bobbles
        for side in (-1, 1):
            x = 50 * side
            tail = [(x - 6 * side, 30), (x + 16 * side, 40), (x + 24 * side, 80), (x + 18 * side, 124),
                    (x + 8 * side, 146), (x + 2 * side, 120), (x - 2 * side, 80)]
            pen.shape(tail, h)
            pen.shape([(x + 6 * side, 60), (x + 12 * side, 100), (x + 8 * side, 130)], None,
                      stroke=hd, width=2.5, closed=False)


def bangs(girl, pen):
    h, hd, n = girl.hair, girl.hair_dark, girl.n
    if n == 1:  # soft, side-swept
        pts = [(-46, 54), (-44, 20), (-18, 4), (16, 4), (42, 20), (46, 50), (38, 40), (26, 44),
               (14, 34), (-2, 42), (-18, 34), (-32, 44), (-40, 40)]
    elif n == 2:  # blunt bangs and straight side locks
        pts = [(-46, 70), (-46, 20), (-18, 3), (16, 3), (44, 20), (46, 70), (40, 96), (34, 70),
               (34, 40), (-38, 40), (-38, 70), (-40, 100)]
    elif n == 3:  # choppy, bright
        pts = [(-46, 52), (-42, 18), (-16, 3), (18, 3), (42, 18), (46, 48), (36, 38), (26, 46),
               (14, 36), (2, 45), (-10, 36), (-22, 45), (-34, 38), (-40, 46)]
    else:  # one side longer, falling past the cheek
        pts = [(-48, 86), (-46, 20), (-18, 2), (16, 2), (42, 18), (46, 46), (34, 34), (20, 44),
               (8, 30), (-4, 44), (-16, 32), (-26, 46), (-34, 66), (-40, 96)]
    pen.shape(pts, h)
    # a shine on the hair
    pen.shape([(-26, 14), (-6, 8), (16, 10)], None, stroke="#FFFFFF", width=3, closed=False,
              extra=' opacity="0.45"')
    accessory(girl, pen)


def accessory(girl, pen):
    key, n = girl.key, girl.n
    if n == 1:  # a red-orange hair clip
        pen.shape([(22, 14), (40, 20), (38, 28), (20, 22)], key)
        pen.ellipse(31, 21, 3, 2.5, "#FFFFFF", stroke=None)
    elif n == 2:  # a lemon ribbon on one side
        pen.shape([(30, 10), (46, 2), (50, 16), (38, 18)], key)
        pen.shape([(30, 10), (40, 26), (28, 30), (24, 18)], key)
        pen.ellipse(30, 14, 4.5, 4.5, girl.key_dark)
    elif n == 3:  # rose bobbles at the tails' roots
        for side in (-1, 1):
            pen.ellipse(48 * side, 32, 8, 8, key)
            pen.ellipse(48 * side - 2, 29, 2.5, 2.5, "#FFFFFF", stroke=None)
    else:  # a silver hairpin
        pen.lines([(20, 20), (40, 12)], stroke=OUTLINE, width=7)
        pen.lines([(20, 20), (40, 12)], stroke=key, width=3.5)
        pen.ellipse(42, 11, 4, 4, "#FFFFFF")


# ---- head ----------------------------------------------------------------------------------

HEAD = [(-44, 50), (-40, 26), (-18, 14), (10, 14), (34, 24), (44, 48), (40, 74), (24, 92),
        (-10, 101), (-30, 94), (-42, 76)]


HEAD_FRONT = [(-44, 50), (-40, 24), (-16, 13), (16, 13), (40, 24), (44, 50), (40, 76), (22, 94),
              (0, 101), (-22, 94), (-40, 76)]


def head(girl, pen, view="three"):
    if view == "front":
        for side in (-1, 1):
            pen.ellipse(44 * side, 64, 6, 9, girl.skin)
        pen.shape([(-8, 88), (8, 88), (8, 106), (-8, 106)], girl.skin)
        pen.shape(HEAD_FRONT, girl.skin)
        return
    pen.ellipse(39, 64, 6, 9, girl.skin)  # the near ear
    pen.shape([(-6, 88), (10, 88), (10, 106), (-6, 106)], girl.skin)  # the neck
    pen.shape(HEAD, girl.skin)


def face_layout(k=1.0, shift=(0, 0), view="three"):
    def t(x, y):
        return (x * k + shift[0], y * k + shift[1])
    if view == "front":
        return [t(-17, 64), t(17, 64)], t(0, 86), [t(-28, 78), t(28, 78)]
    return [t(-20, 64), t(13, 64)], t(-5, 86), [t(-31, 78), t(24, 79)]


def face(girl, part, expr, blink=False, k=1.0, shift=(0, 0), view="three"):
    eyes, mouth, cheeks = face_layout(k, shift, view)
    draw_face(part, girl, expr, eyes, mouth, cheeks, s=0.76 * k, blink=blink,
              brow_colour=girl.hair_dark, mouth_scale=0.75 * k)


def mini_glasses(girl, pen, view="three"):
    """Her glasses on her face: the same frame shape, small, the far lens a little narrower."""
    rx, ry = {"round": (15.5, 15), "wellington": (17, 13), "cateye": (17, 13),
              "octagon": (15, 13)}[girl.frame]
    shape = gl._lens_shape(girl, rx, ry)
    (ex0, ey), (ex1, _) = [(-17, 65), (17, 65)] if view == "front" else [(-20, 65), (13, 65)]
    w = (3 if girl.frame != "octagon" else 2) * pen.k
    line = w + (3 if pen.k == 1 else 6)
    far = 1.0 if view == "front" else 0.86
    for cx, sx, side in ((ex0, far, -1), (ex1, 1.0, 1)):
        pts = [(cx + side * x * sx, ey + y) for x, y in shape]
        if side < 0:
            pts = pts[::-1]
        pen.shape(pts, "#FFFFFF", stroke=OUTLINE, width=line, extra=' fill-opacity="0.18"')
        pen.shape(pts, None, stroke=girl.key, width=w)
    bridge = [(ex0 + rx * far, ey - 4), ((ex0 + ex1) / 2, ey - 7), (ex1 - rx, ey - 4)]
    pen.shape(bridge, None, stroke=OUTLINE, width=line, closed=False)
    pen.shape(bridge, None, stroke=girl.key, width=w, closed=False)
    temples = [[(ex1 + rx, ey - 3), (33, ey - 2), (39, ey)]]
    if view == "front":
        temples = [[(side * (17 + rx), ey - 3), (side * 40, ey - 1), (side * 44, ey)]
                   for side in (-1, 1)]
    for temple in temples:
        pen.shape(temple, None, stroke=OUTLINE, width=line, closed=False)
        pen.shape(temple, None, stroke=girl.key, width=w, closed=False)


# ---- body ----------------------------------------------------------------------------------

DRESS = [(-14, 102), (18, 102), (30, 114), (30, 140), (46, 190), (40, 198), (-38, 198), (-44, 190),
         (-26, 140), (-25, 114)]


def body(girl, pen):
    n = girl.n
    shade = pen.p.linear([(0, girl.dress), (0.75, girl.dress), (1, girl.dress_dark)])
    pen.shape(DRESS, shade)
    if n == 1:  # a round cream collar and two buttons
        pen.shape([(-16, 103), (2, 116), (20, 103), (12, 100), (2, 106), (-8, 100)], girl.trim)
        for y in (130, 146):
            pen.ellipse(1, y, 3, 3, girl.trim, width=2)
    elif n == 2:  # a lemon bow and sash
        pen.shape([(-26, 140), (30, 140), (31, 150), (-28, 150)], girl.key)
        pen.shape([(2, 112), (-12, 104), (-12, 122)], girl.key)
        pen.shape([(2, 112), (16, 104), (16, 122)], girl.key)
        pen.ellipse(2, 112, 4, 4, girl.key_dark)
    elif n == 3:  # white frills at the hem and a heart
        frill = [(-44, 188), (-30, 196), (-16, 188), (-2, 196), (12, 188), (26, 196), (42, 188),
                 (46, 200), (-46, 200)]
        pen.shape(frill, "#FFFFFF")
        pen.shape([(2, 132), (-6, 122), (-2, 116), (2, 120), (6, 116), (10, 122)], girl.key_light)
    else:  # a white collar with a silver ribbon tie
        pen.shape([(-16, 103), (2, 118), (20, 103), (12, 100), (2, 108), (-8, 100)], "#FFFFFF")
        pen.shape([(2, 116), (-8, 134), (2, 128), (12, 134)], girl.key)


def arm(girl, pen, shoulder, length=56):
    """An arm hanging from `shoulder`: a puff sleeve, the forearm and a small hand."""
    x, y = shoulder
    pen.shape([(x - 6, y + 8), (x - 5, y + length - 12), (x + 5, y + length - 12), (x + 6, y + 8)],
              girl.skin)
    pen.ellipse(x, y + length - 8, 7.5, 8, girl.skin)
    pen.shape([(x - 12, y + 6), (x - 4, y - 6), (x + 10, y - 4), (x + 12, y + 10), (x + 8, y + 24),
               (x - 8, y + 24)], girl.dress)
    pen.lines([(x - 8, y + 22), (x + 8, y + 22)], stroke=girl.trim, width=3)


def leg(girl, pen, hip, length=58):
    x, y = hip
    pen.shape([(x - 7, y), (x + 7, y), (x + 6, y + length - 18), (x - 6, y + length - 18)], girl.skin)
    pen.shape([(x - 7, y + length - 30), (x + 7, y + length - 30), (x + 7, y + length - 10),
               (x - 7, y + length - 10)], SOCK)
    shoe = [(x - 14, y + length - 4), (x - 10, y + length - 14), (x + 6, y + length - 14),
            (x + 9, y + length - 4), (x + 4, y + length + 1), (x - 10, y + length + 1)]
    pen.shape(shoe, SHOES[girl.n])


# ---- whole pictures ------------------------------------------------------------------------

def parts(girl):
    """Every part of the standing girl, in pose coordinates: name -> Part."""
    n = girl.n
    out = {}

    def part(tag, fn, *a):
        p = Part(f"KitH{n}{tag}")
        fn(girl, Pen(p), *a)
        out[tag] = p

    part("HairBack", hair_back)
    part("ArmFar", arm, SHOULDER_FAR)
    part("LegFar", leg, HIP_FAR)
    part("LegNear", leg, HIP_NEAR)
    part("Body", body)
    part("ArmNear", arm, SHOULDER_NEAR)
    part("Head", head)
    part("Glasses", mini_glasses)
    part("Bangs", bangs)
    shine = Part(f"KitH{n}GlassesShine")
    for cx in (-20, 13):
        shine.ellipse(cx, 65, 17, 15, fill="#FFFFFF", stroke=None, extra=' opacity="0.85"')
    out["GlassesShine"] = shine
    return out


def back_view(girl):
    """Seen from behind: hair, dress, arms and legs, the temples of her glasses at the ears."""
    p = Part(f"KitH{girl.n}BackView")
    pen = Pen(p)
    arm(girl, pen, SHOULDER_FAR)
    arm(girl, pen, SHOULDER_NEAR)
    leg(girl, pen, HIP_FAR)
    leg(girl, pen, HIP_NEAR)
    body(girl, Pen(Part("x")))  # the back of the dress is plain
    shade = p.linear([(0, girl.dress), (0.75, girl.dress), (1, girl.dress_dark)])
    pen.shape(DRESS, shade)
    if girl.n == 2:
        pen.shape([(-26, 140), (30, 140), (31, 150), (-28, 150)], girl.key)
    pen.ellipse(-44, 64, 6, 9, girl.skin)
    pen.ellipse(46, 64, 6, 9, girl.skin)
    for side in (-1, 1):
        pen.lines([(side * 40, 60), (side * 48, 62)], stroke=OUTLINE, width=7)
        pen.lines([(side * 40, 60), (side * 48, 62)], stroke=girl.key, width=3.5)
    hair_back(girl, pen)
    pen.shape([(-26, 14), (-6, 8), (16, 10)], None, stroke="#FFFFFF", width=3, closed=False,
              extra=' opacity="0.45"')
    accessory(girl, pen)
    return p


def face_part(girl, expr, blink=False):
    p = Part(f"KitH{girl.n}Face{expr.capitalize()}{'Blink' if blink else ''}")
    face(girl, p, expr, blink)
    return p
