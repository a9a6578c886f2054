"""The props the stories use, each a picture centred on its own origin at the size it is seen
in a story picture, with the kit's 3 px outline: cases, bags and boxes, phones, umbrellas,
cups and a teapot, other people's glasses, cloths and trays."""

import math

from canvas import OUTLINE as O
from canvas import Pic, darker, lighter, mix, registrar, rng

PROPS = {}
prop = registrar(PROPS, "KitProp")


def pictures():
    out = []
    for name, fn in PROPS.items():
        p = Pic(name)
        fn(p)
        # room for the few parts drawn slightly turned about their centre
        p.box.add(p.box.x0 - 8, p.box.y0 - 8, p.box.x1 + 8, p.box.y1 + 8)
        out.append(p)
    return out


# ---- glasses that are not the girls ---------------------------------------------------------

def _glasses(p, colour, w=120, shape="rect", lens="#D4FCFD", rim=6, temples=True, tint=0.35):
    """A pair of glasses seen from the front, about w wide, centred on the bridge."""
    lw, lh = w * 0.4, w * (0.3 if shape == "rect" else 0.34)
    for side in (-1, 1):
        cx = side * w * 0.26
        if shape == "round":
            p.ellipse(cx, 0, lw / 2, lh / 2, fill=lens, stroke=O, width=rim + 3,
                      extra=f' fill-opacity="{tint}"')
            p.ellipse(cx, 0, lw / 2, lh / 2, fill="none", stroke=colour, width=rim)
        else:
            p.rect(cx - lw / 2, -lh / 2, lw, lh, lens, rx=lh * 0.3, stroke=O, width=rim + 3,
                   extra=f' fill-opacity="{tint}"')
            p.rect(cx - lw / 2, -lh / 2, lw, lh, "none", rx=lh * 0.3, stroke=colour, width=rim)
        p.line([(cx - lw * 0.25, -lh * 0.2), (cx - lw * 0.05, -lh * 0.35)], "#FFFFFF", width=3,
               extra=p.opacity(0.8))
    bridge = [(-w * 0.26 + lw / 2, -lh * 0.18), (0, -lh * 0.3), (w * 0.26 - lw / 2, -lh * 0.18)]
    p.line(bridge, O, width=rim + 3, curved=True)
    p.line(bridge, colour, width=rim, curved=True)
    if temples:
        for side in (-1, 1):
            x0 = side * (w * 0.26 + lw / 2)
            pts = [(x0, -lh * 0.25), (x0 + side * w * 0.1, -lh * 0.3)]
            p.line(pts, O, width=rim + 3)
            p.line(pts, colour, width=rim)


@prop
def glasses_black(p):  # the player's old black-framed glasses
    _glasses(p, "#2A2A2A", 130, "rect")


@prop
def glasses_black_dusty(p):
    _glasses(p, "#2A2A2A", 130, "rect", lens="#C9C2B0", tint=0.75)
    r = rng(3)
    for _ in range(14):
        p.circle(r.uniform(-60, 60), r.uniform(-14, 14), r.uniform(1, 2.5), "#A89C88",
                 stroke=None)


@prop
def glasses_child_blue(p):  # small blue children's glasses
    _glasses(p, "#3F7FD9", 80, "round", rim=5)


@prop
def glasses_light_blue(p):  # the classmate's new frames
    _glasses(p, "#7FC8F0", 120, "rect", rim=5)


@prop
def glasses_toy_pink(p):
    _glasses(p, "#FF8FC0", 90, "round", rim=7, lens="#FFE1EA", tint=0.6)


@prop
def glasses_gold(p):  # the old manager's pale-gold reading glasses
    _glasses(p, "#E6C878", 110, "round", rim=3)


@prop
def glasses_silver_plain(p):
    _glasses(p, "#B8BCC4", 120, "rect", rim=4)


# ---- cases, bags, boxes -------------------------------------------------------------------

@prop
def glasses_case_old(p):
    """An old faded red-orange glasses case, open, a small handmade booklet tucked inside."""
    faded = mix("#FF3300", "#E8D2B8", 0.45)
    p.rect(-110, -10, 220, 70, faded, rx=30, stroke=O)
    p.rect(-100, -4, 200, 50, "#F3E2C8", rx=24, stroke=None)
    p.path("M-110 10 Q-110 -70 0 -74 Q110 -70 110 10 Z", fill=faded, stroke=O)
    p.path("M-96 6 Q-96 -54 0 -58 Q96 -54 96 6 Z", fill="#E9D2B0", stroke=None)
    for x, y in ((-80, 40), (60, 34), (20, -60), (-40, -50)):
        p.circle(x, y, 6, lighter(faded, 0.3), stroke=None, extra=p.opacity(0.6))
    # the booklet, its cover a crayon drawing
    p.rect(-54, -40, 100, 70, "#FFFBF0", rx=4, stroke=O, extra=' transform="rotate(-8)"')
    p.path("M-20 -22 L0 -34 L20 -22 L20 6 L-20 6 Z", fill="#FFC4D6", stroke="#CC6699", width=2,
           extra=' transform="rotate(-8)"')
    p.circle(-2, -14, 6, "#FF3300", stroke=None, extra=' transform="rotate(-8)"')
    p.line([(-40, 16), (30, 10)], "#7FB3E0", width=3, extra=' transform="rotate(-8)"')


@prop
def glasses_case_silver(p):
    """The silver glasses case, open, its lining dark blue."""
    p.rect(-120, -6, 240, 64, "#C9CCD6", rx=28, stroke=O)
    p.rect(-108, 0, 216, 44, "#2F3859", rx=20, stroke=None)
    p.path("M-120 8 Q-120 -60 0 -64 Q120 -60 120 8 Z", fill="#C9CCD6", stroke=O)
    p.path("M-106 4 Q-106 -46 0 -50 Q106 -46 106 4 Z", fill="#44507A", stroke=None)
    p.line([(-90, -40), (-40, -56)], "#FFFFFF", width=3, extra=p.opacity(0.7))


@prop
def shop_bag(p):
    """The glasses shop's small paper bag, folded at the top, a pair of glasses printed on it."""
    p.poly([(-50, -70), (50, -70), (56, 70), (-56, 70)], "#E8D2B0", stroke=O)
    p.poly([(-50, -70), (50, -70), (46, -48), (-46, -48)], "#D9BE96", stroke=O)
    p.circle(-14, 4, 10, "none", stroke="#8A5A38", width=3)
    p.circle(14, 4, 10, "none", stroke="#8A5A38", width=3)
    p.line([(-4, 2), (4, 2)], "#8A5A38", width=3)


@prop
def gift_box_open(p):
    """The shop's gift box, opened: the lid leaning beside it, tissue inside."""
    p.poly([(60, -20), (150, -40), (160, 40), (70, 60)], "#FFF3DC", stroke=O)
    p.line([(105, -30), (115, 50)], "#FFFF66", width=8)
    p.rect(-120, -30, 170, 90, "#FFF3DC", rx=6, stroke=O)
    p.poly([(-120, -30), (50, -30), (30, -56), (-100, -56)], "#FFFBEA", stroke=O)
    p.path("M-100 -40 Q-60 -70 -30 -40 Q0 -70 30 -40", stroke="#FFFFFF", width=5, fill=None)
    p.line([(-40, -30), (-40, 60)], "#FFFF66", width=10)


@prop
def shopping_bag(p):
    """A small shopping bag with a red toothbrush peeking out."""
    p.rect(-8, -92, 10, 60, "#FF3300", rx=4, stroke=O, extra=' transform="rotate(12)"')
    p.rect(-14, -100, 20, 16, "#FFFFFF", rx=4, stroke=O, extra=' transform="rotate(12)"')
    p.poly([(-44, -40), (44, -40), (50, 50), (-50, 50)], "#9ED6D0", stroke=O)
    p.path("M-24 -40 Q-24 -74 0 -74 Q24 -74 24 -40", stroke=O, width=5, fill=None)
    p.path("M-24 -40 Q-24 -74 0 -74 Q24 -74 24 -40", stroke="#FFFFFF", width=2, fill=None)


@prop
def honey_lemon_bag(p):
    p.poly([(-50, -60), (50, -60), (56, 64), (-56, 64)], "#F3E2C8", stroke=O)
    for x in (-26, 4, 30):
        p.rect(x - 10, -84, 20, 40, "#FFE14D", rx=6, stroke=O)
        p.rect(x - 10, -84, 20, 10, "#8CC084", rx=4, stroke=O)
    p.circle(0, 12, 16, "#FFE14D", stroke=O)
    p.line([(-10, 12), (10, 12)], "#F2A03A", width=3)


@prop
def box_labelled(p):
    """An old cardboard box with a yellowed postal label stuck on it."""
    p.poly([(-110, -40), (110, -40), (110, 70), (-110, 70)], "#C9A27A", stroke=O)
    p.poly([(-110, -40), (-80, -70), (140, -70), (110, -40)], "#D9B88A", stroke=O)
    p.poly([(110, -40), (140, -70), (140, 40), (110, 70)], "#A8845C", stroke=O)
    p.rect(-70, -20, 90, 56, "#F2E6C0", rx=3, stroke=O)
    for k in range(4):
        p.line([(-60, -8 + k * 12), (4 - (k % 2) * 16, -8 + k * 12)], "#A89C88", width=3)
    p.rect(40, -16, 34, 40, "#E8C9A0", stroke=O, width=2)


@prop
def small_note(p):
    p.rect(-40, -30, 80, 60, "#FFFBF0", rx=2, stroke=O, extra=' transform="rotate(6)"')
    for k in range(3):
        p.line([(-28, -14 + k * 14), (24 - k * 8, -12 + k * 14)], "#8A7A6A", width=2.5,
               extra=' transform="rotate(6)"')


@prop
def gift_box_chain(p):
    """A small box held open: a silver glasses chain on dark velvet."""
    p.rect(-60, -10, 120, 60, "#2F3859", rx=6, stroke=O)
    p.poly([(-60, -10), (60, -10), (50, -66), (-50, -66)], "#44507A", stroke=O)
    p.rect(-50, -2, 100, 42, "#1E2440", rx=4)
    pts = [(-40 + k * 8, 12 + 10 * math.sin(k * 0.5)) for k in range(11)]
    for x, y in pts:
        p.circle(x, y, 3, "#E6E8F0", stroke="#8C8C96", width=1.2)
    p.circle(44, 18, 5, "#FFFFFF", stroke="#8C8C96", width=1.5)


@prop
def display_stand(p):
    """A tiny empty display stand for one pair of glasses."""
    p.ellipse(0, 30, 40, 8, fill="#C9A27A", stroke=O)
    p.rect(-4, -30, 8, 60, "#D9B88A", stroke=O)
    p.path("M-30 -30 Q0 -44 30 -30", stroke=O, width=7, fill=None)
    p.path("M-30 -30 Q0 -44 30 -30", stroke="#D9B88A", width=3, fill=None)


@prop
def velvet_tray(p):
    p.rect(-170, -40, 340, 80, "#7A1F2E", rx=12, stroke=O)
    p.rect(-156, -28, 312, 56, "#9C2A3C", rx=8, stroke=None)
    p.line([(-140, -16), (-40, -22)], "#C9505E", width=3, extra=p.opacity(0.7))


@prop
def toy_glasses_bag(p):
    """A big bag full of pink toy glasses."""
    p.path("M-80 -40 Q-90 70 0 80 Q90 70 80 -40 Z", fill="#FFE1EA", stroke=O)
    for k, (x, y) in enumerate(((-40, -48), (0, -58), (38, -46), (-16, -36), (22, -32))):
        _glasses_small(p, x, y, 36, ["#FF8FC0", "#CC6699", "#FFB0D0"][k % 3])
    p.path("M-80 -40 Q0 -20 80 -40", stroke=O, width=3, fill=None)
    p.path("M-60 -36 Q-60 -90 0 -90 Q60 -90 60 -36", stroke=O, width=6, fill=None)


def _glasses_small(p, x, y, w, colour):
    for side in (-1, 1):
        p.ellipse(x + side * w * 0.26, y, w * 0.2, w * 0.18, fill="#FFE1EA", stroke=O, width=5)
        p.ellipse(x + side * w * 0.26, y, w * 0.2, w * 0.18, fill="none", stroke=colour,
                  width=2.5)
    p.line([(x - w * 0.06, y - 2), (x + w * 0.06, y - 2)], colour, width=3)


# ---- small things of the room ---------------------------------------------------------------

@prop
def phone(p):
    p.rect(-36, -70, 72, 140, "#2A2E36", rx=12, stroke=O)
    p.rect(-29, -58, 58, 112, "#3A4854", rx=4, stroke=None)


@prop
def phone_lit(p):
    p.soft(0, 0, 90, 110, "#D4FCFD", 0.5)
    p.rect(-36, -70, 72, 140, "#2A2E36", rx=12, stroke=O)
    p.rect(-29, -58, 58, 112, p.linear([(0, "#D4FCFD"), (1, "#9ED6D0")]), rx=4, stroke=None)
    p.rect(-20, -40, 40, 16, "#FFFFFF", rx=6, stroke=None)
    p.circle(0, 20, 12, "#8CC084", stroke=None)
    for side in (-1, 1):  # it buzzes
        for k in (0, 1):
            x = side * (50 + k * 12)
            p.path(f"M{x} -20 Q{x + side * 8} 0 {x} 20", stroke=O, width=3, fill=None)


@prop
def cloth(p):
    p.path("M-46 -30 Q0 -44 40 -38 Q52 0 48 26 Q0 38 -40 34 Q-52 0 -46 -30 Z", fill="#9ED6D0",
           stroke=O)
    p.path("M-30 -8 Q0 -16 34 -12 M-28 14 Q4 6 36 10", stroke="#FFFFFF", width=3, fill=None,
           extra=p.opacity(0.7))


@prop
def mug_bear(p):
    """A mug with a cartoon bear on it."""
    p.path("M40 -24 Q72 -24 70 4 Q68 30 40 28", stroke=O, width=11, fill=None)
    p.path("M40 -24 Q72 -24 70 4 Q68 30 40 28", stroke="#FFFBF0", width=5, fill=None)
    p.rect(-44, -50, 88, 100, "#FFFBF0", rx=10, stroke=O)
    p.ellipse(0, -50, 44, 9, fill="#8A5A38", stroke=O)
    for side in (-1, 1):
        p.circle(side * 17, -12, 9, "#C98A5A", stroke=O, width=2.5)
    p.circle(0, 4, 22, "#C98A5A", stroke=O, width=2.5)
    p.ellipse(0, 12, 10, 7, fill="#F3D2B0", stroke=None)
    p.circle(-8, 0, 2.5, O, stroke=None)
    p.circle(8, 0, 2.5, O, stroke=None)
    p.circle(0, 9, 3, O, stroke=None)


@prop
def teapot(p):
    p.path("M60 -10 Q96 -40 104 -50", stroke=O, width=12, fill=None)
    p.path("M60 -10 Q96 -40 104 -50", stroke="#FFFFFF", width=6, fill=None)
    p.path("M-60 -20 Q-100 -20 -96 10 Q-92 36 -60 30", stroke=O, width=11, fill=None)
    p.path("M-60 -20 Q-100 -20 -96 10 Q-92 36 -60 30", stroke="#FFFFFF", width=5, fill=None)
    p.ellipse(0, 6, 70, 54, fill="#FFFFFF", stroke=O)
    p.ellipse(0, -46, 34, 10, fill="#F3F0E8", stroke=O)
    p.circle(0, -58, 8, "#FFFF66", stroke=O)
    p.path("M-50 10 Q0 30 50 10", stroke="#FFFF66", width=6, fill=None)
    p.line([(-30, -10), (-10, -24)], "#FFFFFF", width=4)


@prop
def teacup(p):
    p.ellipse(0, 26, 60, 12, fill="#FFFFFF", stroke=O)
    p.path("M-44 -20 L44 -20 Q40 24 0 26 Q-40 24 -44 -20 Z", fill="#FFFFFF", stroke=O)
    p.ellipse(0, -20, 44, 10, fill="#A8573A", stroke=O)
    p.path("M44 -12 Q62 -10 56 6 Q52 14 40 10", stroke=O, width=4, fill=None)
    p.path("M-30 -2 Q0 6 30 -2", stroke="#FFFF66", width=4, fill=None)


@prop
def teacup_new(p):
    p.ellipse(0, 26, 60, 12, fill="#FFFBEA", stroke=O)
    p.path("M-44 -20 L44 -20 Q40 24 0 26 Q-40 24 -44 -20 Z", fill="#FFFBEA", stroke=O)
    p.ellipse(0, -20, 44, 10, fill="#C98A5A", stroke=O)
    p.path("M44 -12 Q62 -10 56 6 Q52 14 40 10", stroke=O, width=4, fill=None)
    for x in (-24, 0, 24):
        p.circle(x, 2, 5, "#9ED6D0", stroke=None)


@prop
def steam(p):
    for k in (-14, 0, 14):
        p.path(f"M{k} 40 Q{k - 12} 20 {k} 0 Q{k + 12} -20 {k} -40", stroke="#FFFFFF", width=5,
               fill=None, extra=p.opacity(0.75))


@prop
def umbrella_open(p):
    _umbrella(p, "#3A4854")


@prop
def umbrella_open_yellow(p):
    _umbrella(p, "#FFE14D")


@prop
def umbrella_open_blue(p):
    _umbrella(p, "#7FB3E0")


def _umbrella(p, colour):
    """An open umbrella seen from the side, the handle's hook at (0, 150)."""
    p.line([(0, -60), (0, 140)], O, width=7)
    p.line([(0, -60), (0, 140)], "#8A8E96", width=3)
    p.path("M0 140 Q0 156 -12 156 Q-22 156 -22 146", stroke=O, width=8, fill=None)
    p.path("M0 140 Q0 156 -12 156 Q-22 156 -22 146", stroke="#8A5A38", width=4, fill=None)
    d = "M-150 6"
    for k in range(6):
        x0 = -150 + 50 * k
        d += f" Q{x0 + 25} -6 {x0 + 50} 6"
    d += " Q140 -70 0 -80 Q-140 -70 -150 6 Z"
    p.path(d, fill=colour, stroke=O)
    for x in (-100, -50, 0, 50, 100):
        p.path(f"M0 -80 Q{x * 0.8} -40 {x} 4", stroke=darker(colour, 0.2), width=2.5, fill=None)
    p.path("M-110 -30 Q-60 -66 -10 -72", stroke="#FFFFFF", width=4, fill=None,
           extra=p.opacity(0.5))
    p.rect(-5, -94, 10, 16, O, rx=4, stroke=None)


@prop
def umbrella_folded(p):
    _folded(p, "#3A4854")


@prop
def umbrella_folded_yellow(p):
    _folded(p, "#FFE14D")


@prop
def umbrella_folded_candy(p):
    """A folded umbrella with a fruit candy tied to its handle."""
    _folded(p, "#7FB3E0")
    p.line([(-8, 100), (-24, 118)], "#FF9A8A", width=3)
    p.ellipse(-30, 126, 12, 9, fill="#FF7F57", stroke=O, width=2.5)
    p.poly([(-42, 126), (-52, 118), (-52, 134)], "#FFD35C", stroke=O, width=2)
    p.poly([(-18, 126), (-8, 118), (-8, 134)], "#FFD35C", stroke=O, width=2)


def _folded(p, colour):
    p.path("M-14 -90 Q-18 20 -4 90 L6 90 Q18 20 14 -90 Z", fill=colour, stroke=O)
    p.line([(0, -110), (0, -90)], O, width=4)
    p.path("M0 90 L0 110 Q0 124 -12 124 Q-22 124 -22 114", stroke=O, width=8, fill=None)
    p.path("M0 90 L0 110 Q0 124 -12 124 Q-22 124 -22 114", stroke="#8A5A38", width=4,
           fill=None)
    p.line([(-8, 0), (8, 10)], darker(colour, 0.2), width=3)


@prop
def towel(p):
    p.path("M-80 -30 Q0 -50 80 -30 L86 50 Q0 40 -86 50 Z", fill="#FFFFFF", stroke=O)
    for y in (-10, 20):
        p.path(f"M-80 {y} Q0 {y - 14} 82 {y}", stroke="#9ED6D0", width=4, fill=None)


@prop
def pencil_case(p):
    p.rect(-80, -24, 160, 48, "#7FB3E0", rx=22, stroke=O)
    p.line([(-70, -8), (70, -8)], "#412A13", width=2)
    p.rect(50, -14, 10, 12, "#C9CCD6", rx=2, stroke=O, width=2)


@prop
def eraser(p):
    p.rect(-22, -12, 44, 24, "#FFFFFF", rx=4, stroke=O)
    p.rect(-8, -12, 30, 24, "#7FB3E0", rx=2, stroke=O)


@prop
def lunch_box_spilled(p):
    """A lunch box tipped over: half the food spilled beside it."""
    p.rect(-70, -30, 140, 60, "#FF9A8A", rx=12, stroke=O)
    p.rect(-60, -22, 120, 44, "#FFFBF0", rx=8, stroke=None)
    p.circle(-30, -4, 14, "#FFFFFF", stroke=O, width=2)
    p.rect(0, -12, 40, 20, "#FFD35C", rx=6, stroke=O, width=2)
    for x, y, c in ((90, 20, "#FFFFFF"), (110, 34, "#8CC084"), (76, 38, "#FFD35C")):
        p.circle(x, y, 10, c, stroke=O, width=2)


@prop
def goldfish_bag(p):
    p.path("M-10 -70 L10 -70 L12 -50 Q50 -20 40 30 Q30 60 0 62 Q-30 60 -40 30 Q-50 -20 -12 -50 Z",
           fill="#D4FCFD", stroke=O, extra=' fill-opacity="0.8"')
    p.path("M-38 0 Q0 -10 38 0 Q40 40 0 58 Q-40 40 -38 0 Z", fill="#9ED6D0", stroke=None,
           extra=p.opacity(0.7))
    p.ellipse(-4, 26, 14, 9, fill="#FF7F57", stroke=O, width=2)
    p.poly([(8, 26), (20, 18), (20, 34)], "#FF7F57", stroke=O, width=2)
    p.line([(-12, -70), (12, -70)], "#E8463A", width=5)


@prop
def candy_apple(p):
    p.line([(0, -10), (0, -80)], "#E8D2B0", width=5)
    p.circle(0, 10, 30, "#E8463A", stroke=O)
    p.ellipse(-10, -2, 8, 12, fill="#FFFFFF", stroke=None, extra=p.opacity(0.6))


@prop
def clock_eleven(p):
    p.circle(0, 0, 52, "#C98A5A", stroke=O)
    p.circle(0, 0, 42, "#FFFBF0", stroke=None)
    for k in range(12):
        a = math.pi * 2 * k / 12
        p.line([(34 * math.sin(a), -34 * math.cos(a)), (40 * math.sin(a), -40 * math.cos(a))], O,
               width=3)
    p.line([(0, 0), (-20 * math.sin(math.pi / 6), -20 * math.cos(math.pi / 6))], O, width=5)
    p.line([(0, 0), (0, -32)], O, width=3)
    p.circle(0, 0, 4, O, stroke=None)


@prop
def night_light(p):
    p.soft(0, -10, 90, 90, "#FFE3A0", 0.6)
    p.path("M-30 30 Q-34 -40 0 -44 Q34 -40 30 30 Z", fill="#FFF3C8", stroke=O)
    p.rect(-36, 28, 72, 18, "#C98A5A", rx=6, stroke=O)
    p.path("M-8 -20 Q4 -30 10 -16 Q0 -14 -8 -20 Z", fill="#FFD35C", stroke=None)


@prop
def crayon_box(p):
    p.rect(-70, -10, 140, 50, "#FFD35C", rx=4, stroke=O)
    for k, c in enumerate(("#FF3300", "#FFB000", "#8CC084", "#3F7FD9", "#CC6699", "#8A5A38")):
        x = -56 + k * 22
        p.rect(x, -44, 14, 40, c, rx=3, stroke=O, width=2)
        p.poly([(x, -44), (x + 7, -58), (x + 14, -44)], c, stroke=O, width=2)
    p.rect(-70, 4, 140, 12, "#FF7F57", stroke=O, width=2)


@prop
def crumpled_paper(p):
    p.blob([(-24, -10), (-14, -26), (6, -24), (22, -14), (26, 6), (14, 24), (-8, 26), (-24, 14)],
           "#FFFBF0", stroke=O)
    p.path("M-12 -12 L4 -2 L-6 10 M8 -14 L14 4", stroke="#C9BBA6", width=2, fill=None)


def turned(pts, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(x * c - y * s, x * s + y * c) for x, y in pts]


@prop
def fountain_pen(p):
    p.blob(turned([(-80, -8), (50, -8), (50, 8), (-80, 8), (-86, 0)], -20), "#2F3859", stroke=O,
           tension=0.3)
    p.poly(turned([(50, -8), (86, 0), (50, 8)], -20), "#E6C878", stroke=O)
    p.poly(turned([(-40, -8), (-32, -8), (-32, 8), (-40, 8)], -20), "#E6C878")


@prop
def pen(p):
    p.blob(turned([(-70, -6), (50, -6), (50, 6), (-70, 6), (-75, 0)], -28), "#7FB3E0", stroke=O,
           tension=0.3)
    p.poly(turned([(50, -6), (72, 0), (50, 6)], -28), "#FFFBF0", stroke=O)


@prop
def petal(p):
    """One pink cherry petal, large, for close-ups."""
    p.path("M0 -34 Q26 -30 30 0 Q32 26 4 40 L0 30 L-4 40 Q-32 26 -30 0 Q-26 -30 0 -34 Z",
           fill="#FFC4D6", stroke=O)
    p.path("M0 -20 Q4 4 0 26", stroke="#F59AB8", width=3, fill=None)


# ---- the girls' glasses as things (no face: lying still, or seen small) ---------------------

def _girl_glasses(p, n, folded=False, crack=False, bent=False, healed=False):
    """Girl n's glasses at prop size (about 150 wide), her own frame shape and colour."""
    import glasses as gl
    from girls import GIRLS
    girl = GIRLS[n - 1]
    rx, ry = 30, 27
    shape = gl._lens_shape(girl, rx, ry)
    gap = 36
    rim = max(4, girl.rim * 0.55)
    for side in (-1, 1):
        pts = [(side * gap + side * x, y) for x, y in shape]
        p.poly(pts, "#FFFFFF", stroke=O, width=rim + 6, extra=' fill-opacity="0.35"')
        p.poly(pts, "none", stroke=girl.key, width=rim)
        p.line([(side * gap - 14, -12), (side * gap - 4, -20)], "#FFFFFF", width=3,
               extra=p.opacity(0.85))
    bridge = [(-gap + rx * 0.8, -ry * 0.4), (0, -ry * 0.62), (gap - rx * 0.8, -ry * 0.4)]
    p.line(bridge, O, width=rim + 6, curved=True)
    p.line(bridge, girl.key, width=rim, curved=True)
    for side in (-1, 1):
        x0 = side * (gap + rx)
        if folded:
            pts = [(x0, -ry * 0.4), (x0 - side * 26, -ry * 0.1), (x0 - side * 58, -ry * 0.05)]
        elif bent and side > 0:
            pts = [(x0, -ry * 0.4), (x0 + 24, -ry * 0.9), (x0 + 44, -ry * 1.8)]
        else:
            pts = [(x0, -ry * 0.4), (x0 + side * 34, -ry * 0.5), (x0 + side * 46, -ry * 0.2)]
        p.line(pts, O, width=rim + 5)
        p.line(pts, girl.key, width=rim - 1)
    if crack:  # a thin crack at the edge of the left lens
        pts = [(-gap - rx + 4, -6), (-gap - rx + 14, -2), (-gap - rx + 10, 6), (-gap - rx + 20, 12)]
        p.line(pts, O, width=2)
        p.line([(-gap - rx + 14, -2), (-gap - rx + 22, -10)], O, width=1.5)
    if healed:  # the crack become a thin shining silver line like a shooting star
        pts = [(-gap - rx + 8, 10), (-gap - 2, -4), (-gap + 14, -16)]
        p.soft(-gap + 14, -16, 16, 16, "#FFFFFF", 0.9)
        p.line(pts, "#FFFFFF", width=4)
        p.line(pts, "#B8BCC4", width=1.5)


for _n in (1, 2, 3, 4):
    PROPS[f"KitPropGlassesGirl{_n}"] = (lambda n: lambda p: _girl_glasses(p, n))(_n)
    PROPS[f"KitPropGlassesGirl{_n}Folded"] = (lambda n: lambda p: _girl_glasses(p, n, True))(_n)
PROPS["KitPropGlassesGirl1Cracked"] = lambda p: _girl_glasses(p, 1, crack=True, bent=True)
PROPS["KitPropGlassesGirl4Cracked"] = lambda p: _girl_glasses(p, 4, crack=True)
PROPS["KitPropGlassesGirl4Healed"] = lambda p: _girl_glasses(p, 4, healed=True)


@prop
def parfait(p):
    """A tall strawberry parfait in a footed glass."""
    p.ellipse(0, 150, 44, 10, fill="#D4FCFD", stroke=O)
    p.rect(-6, 96, 12, 54, "#D4FCFD", stroke=O)
    p.path("M-46 -40 L46 -40 L30 96 L-30 96 Z", fill="#D4FCFD", stroke=O,
           extra=' fill-opacity="0.7"')
    for y0, y1, c in ((60, 92, "#FF9A8A"), (30, 60, "#FFFBF0"), (0, 30, "#FF7F57"),
                      (-36, 0, "#FFFBF0")):
        w0, w1 = 30 + (96 - y0) * 0.12, 30 + (96 - y1) * 0.12
        p.poly([(-w1, y1), (w1, y1), (w0, y0), (-w0, y0)], c)
    p.blob([(-50, -40), (-40, -80), (0, -96), (40, -80), (50, -40)], "#FFFFFF", stroke=O)
    for x, y in ((-24, -84), (20, -90), (0, -110)):
        p.blob([(x, y - 16), (x + 14, y - 4), (x, y + 14), (x - 14, y - 4)], "#E8463A", stroke=O,
               width=2.5)
    p.rect(30, -140, 6, 80, "#FFD35C", rx=3, stroke=O, width=2)


@prop
def shoulder_bag(p):
    p.path("M-30 -80 Q0 -110 30 -80", stroke=O, width=6, fill=None)
    p.path("M-30 -80 Q0 -110 30 -80", stroke="#CC6699", width=2.5, fill=None)
    p.rect(-40, -60, 80, 60, "#F6CFE2", rx=14, stroke=O)
    p.rect(-40, -60, 80, 22, "#CC6699", rx=10, stroke=O)
    p.circle(0, -38, 5, "#FFFFFF", stroke=O, width=2)


@prop
def signboard(p):
    """A shop's standing A-frame signboard, big enough to hide behind (no lettering)."""
    p.poly([(-70, 110), (-50, -110), (50, -110), (70, 110)], "#8A5A38", stroke=O)
    p.rect(-46, -92, 92, 150, "#2F3A36", rx=4, stroke=O)
    for k, c in enumerate(("#FFF3DC", "#FFD35C", "#9ED6D0", "#FF9A8A")):
        p.rect(-34, -76 + k * 30, 60 - (k % 2) * 18, 7, c, rx=3)


@prop
def newspaper(p):
    p.rect(-80, -56, 160, 112, "#F3F0E8", rx=2, stroke=O)
    p.line([(0, -56), (0, 56)], "#C9C2B0", width=2)
    for k in range(6):
        for x0, x1 in ((-70, -10), (10, 70)):
            p.line([(x0, -40 + k * 16), (x1, -40 + k * 16)], "#A89C88", width=3)
    p.rect(-70, -48, 50, 20, "#C9C2B0")


@prop
def papers_pens(p):
    """Sheets of paper and coloured pens spread on a counter."""
    p.poly([(-120, -10), (20, -24), (40, 40), (-110, 50)], "#FFFFFF", stroke=O)
    p.poly([(-10, -20), (120, -10), (110, 50), (-20, 40)], "#FFD6E4", stroke=O)
    for k, c in enumerate(("#FF3300", "#3F7FD9", "#6FB34E", "#CC6699")):
        x = -60 + k * 40
        p.blob([(x, 50), (x + 50, 36), (x + 52, 42), (x + 2, 58)], c, stroke=O, width=2,
               tension=0.3)
