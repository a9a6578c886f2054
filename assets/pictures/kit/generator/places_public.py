"""Places further out: the hospital's ward, corridor and playroom, a train carriage with the
country passing its windows, the university (lecture room, hall, gate, roof, entrance and a
campus path), the little house by the sea, a clothes shop, the tea shop's counter and the
white space of dreams."""

import interior as it
import nature as na
import town as tw
from canvas import lighter, rng

CRAYONS = ["#FF7F57", "#FFD35C", "#9ED6D0", "#CC6699", "#7FB3E0", "#8CC084"]


def ward(p, sky=None, layer="all"):
    """A bright ward: a bed by a big window, a cabinet with flowers, curtains on a rail. Its
    `fore` layer is the quilt and the bed's foot, laid over someone sitting up in bed."""
    if layer == "fore":
        p.rect(270, 540, 330, 90, "#EEF4F2", rx=10)
        p.path("M270 560 Q430 540 600 556", fill=None, stroke="#D5E0DC", width=4)
        p.rect(270, 620, 330, 24, "#C9D0D6")
        for x in (290, 580):
            p.rect(x, 640, 10, 80, "#AAB4BA")
        return
    it.wall(p, 600, "#F4F7F6")
    it.window(p, 300, 110, 300, 330, frame="#C9D0D6", curtain="#D4E8E4", sky=sky or p.tod)
    p.rect(20, 60, 260, 8, "#C9D0D6")
    p.path("M30 68 Q60 300 40 560 L20 560 L20 68 Z", fill="#E3F0EE", stroke=None)
    it.tiles(p, 600, "#E6ECEA", "#D0D9D6")
    # the bed with its white quilt, head at the window
    p.rect(250, 420, 24, 200, "#C9D0D6", rx=6)
    p.rect(270, 500, 330, 110, "#FFFFFF", rx=14)
    p.rect(270, 540, 330, 90, "#EEF4F2", rx=10)
    p.rect(280, 478, 110, 44, "#FFFFFF", rx=18)
    p.rect(270, 620, 330, 24, "#C9D0D6")
    for x in (290, 580):
        p.rect(x, 640, 10, 80, "#AAB4BA")
    # cabinet with flowers
    p.rect(100, 520, 110, 180, "#E8DCC8", rx=6)
    p.rect(140, 470, 30, 52, "#D4FCFD", rx=8, extra=p.opacity(0.8))
    for k, c in enumerate(("#FF9A8A", "#FFD35C", "#FFFFFF")):
        p.circle(142 + k * 14, 462 - (k % 2) * 10, 10, c)
    p.soft(450, 280, 380, 360, "!#FFFBEA", 0.35)


def corridor(p, drawings=True):
    """The children's ward corridor: white walls covered with crayon drawings, a far door."""
    p.fill("#EEF2F0")
    # the far end and the two walls in perspective
    p.poly([(0, 0), (230, 330), (230, 600), (0, 960)], "#E6ECEA")
    p.poly([(640, 0), (410, 330), (410, 600), (640, 960)], "#E0E8E6")
    p.rect(230, 330, 180, 270, "#F4F7F6")
    p.rect(280, 400, 80, 200, "#B8DDE4")
    p.poly([(0, 960), (230, 600), (410, 600), (640, 960)], "#D5DDD9")
    for k in range(1, 8):
        y = 600 + k * k * 6
        p.line([(230 - (y - 600) * 0.64, y), (410 + (y - 600) * 0.64, y)], "#C5CFCB", width=2)
    p.poly([(0, 560), (230, 520), (230, 530), (0, 580)], "#9ED6D0")
    p.poly([(640, 560), (410, 520), (410, 530), (640, 580)], "#9ED6D0")
    if drawings:
        r = rng(6)
        for side in (-1, 1):
            for k in range(5):
                t = k / 5
                x = 320 + side * (300 - 240 * t)
                y = 250 + 180 * t
                w = 70 * (1 - t * 0.7)
                h = 56 * (1 - t * 0.7)
                p.rect(x - w / 2, y - h / 2, w, h, "#FFFFFF")
                c = r.choice(CRAYONS)
                p.circle(x - w * 0.15, y - h * 0.1, h * 0.18, c)
                p.line([(x - w * 0.35, y + h * 0.3), (x + w * 0.35, y + h * 0.3)],
                       r.choice(CRAYONS), width=3)
                p.line([(x + w * 0.1, y - h * 0.25), (x + w * 0.3, y + h * 0.15)],
                       r.choice(CRAYONS), width=3)
    for x in (250, 390):
        p.rect(x - 20, 40, 40, 10, "!#FFFFFF")


def playroom(p, snow=False):
    """The ward's playroom: a soft mat, toys, crayon drawings, a window."""
    it.wall(p, 560, "#FFF6EA", "#FBEBD6")
    it.window(p, 380, 110, 220, 230, frame="#C9D0D6", curtain="#FFD1C2",
              sky="winter" if snow else p.tod, snow=snow)
    r = rng(3)
    for k in range(5):
        x, y = 40 + k * 64, 140 + (k % 2) * 70
        p.rect(x, y, 54, 44, "#FFFFFF")
        p.circle(x + 20, y + 20, 10, r.choice(CRAYONS))
        p.line([(x + 8, y + 36), (x + 46, y + 36)], r.choice(CRAYONS), width=3)
    it.tiles(p, 560, "#EADFD0", "#D9CBB6")
    p.rect(60, 640, 520, 220, "#9ED6D0", rx=20)
    for k in range(4):
        p.rect(60 + k * 130, 640, 130, 220, "#FFD35C" if k % 2 else "#9ED6D0", rx=6,
               extra=p.opacity(0.6))
    for x, y, c in ((120, 620, "#FF7F57"), (520, 610, "#7FB3E0"), (460, 640, "#CC6699")):
        p.rect(x - 22, y - 22, 44, 44, c, rx=6)
    p.circle(200, 630, 22, "#FFD35C")
    p.rect(20, 420, 130, 140, "#E8C49A", rx=6)
    p.rect(30, 440, 110, 50, "#F8E8D0")


# ---- the train ------------------------------------------------------------------------------

SCENERIES = ("fields", "rapeseed", "sea", "sunset", "winterrain", "riverdusk")


def scenery(p, x, y, w, h, kind):
    """What passes the train's windows."""
    sky = {"fields": "day", "rapeseed": "day", "sea": "morning", "sunset": "sunset",
           "winterrain": "rain", "riverdusk": "sunset"}[kind]
    na.sky(p, sky, y + h * 0.6, y, x, x + w)
    if kind in ("sunset", "riverdusk"):
        na.sun(p, x + w * 0.7, y + h * 0.5, 30, "!#FFD08A", "!#FFB27A")
    if kind == "sea":
        na.water(p, y + h * 0.55, y + h, "#5FB7D4", "#2E8CB8", seed=3, glints=30, x0=x, x1=x + w)
        return
    ground = {"fields": "#8CC084", "rapeseed": "#9CC06A", "sunset": "#A88A5A",
              "winterrain": "#7A8A7A", "riverdusk": "#8A7A5A"}[kind]
    na.hills(p, y + h * 0.6, lighter(ground, 0.25), 24, seed=2, bumps=5, bottom=y + h, x0=x,
             x1=x + w)
    p.rect(x, y + h * 0.62, w, h * 0.38, ground)
    if kind == "rapeseed":
        r = rng(4)
        for _ in range(260):
            p.circle(r.uniform(x, x + w), r.uniform(y + h * 0.64, y + h), r.uniform(3, 7),
                     r.choice(["#FFE14D", "#FFD35C", "#FFF08A"]))
    elif kind == "fields":
        for k in range(6):
            p.line([(x, y + h * (0.66 + k * 0.06)), (x + w, y + h * (0.64 + k * 0.07))],
                   "#6FA85E", width=4, extra=p.opacity(0.6))
    elif kind == "riverdusk":
        na.water(p, y + h * 0.72, y + h * 0.86, "#F0A070", "#C9785A", seed=5, glints=10, x0=x,
                 x1=x + w)


def train(p, view="fields", lights=None):
    """A train carriage: a long window onto the country, seats along the wall. The window's
    scenery is its own (`view`)."""
    lights = p.dark or view in ("winterrain",) if lights is None else lights
    wall_c = "#E6DCCB" if view not in ("sunset", "riverdusk") else "#F2C49A"
    p.fill(wall_c)
    for k in range(2):
        x = 30 + k * 310
        start = p.begin()
        scenery(p, x, 160, 270, 250, view)
        if view == "winterrain":
            for j in range(40):
                r = rng(j)
                dx, dy = x + r.uniform(0, 270), 160 + r.uniform(0, 250)
                p.line([(dx, dy), (dx - 6, dy + 30)], "#D4FCFD", width=2, extra=p.opacity(0.6))
        p.end(start, p.clip(f"M{x} 160 L{x + 270} 160 L{x + 270} 410 L{x} 410 Z"))
        p.rect(x - 10, 150, 290, 12, "#AAB4BA", rx=4)
        p.rect(x - 10, 408, 290, 16, "#AAB4BA", rx=4)
        p.rect(x - 10, 150, 12, 270, "#AAB4BA")
        p.rect(x + 268, 150, 12, 270, "#AAB4BA")
    p.rect(0, 40, 640, 24, "#C9D0D6")
    for x in (60, 300, 540):
        p.rect(x, 70, 8, 60, "#AAB4BA")
        p.circle(x + 4, 136, 12, "none", stroke="#8A96A8", width=4)
    p.rect(0, 440, 640, 120, "#6E8AA0")
    p.rect(0, 430, 640, 24, "#8AA4B8", rx=8)
    p.rect(0, 560, 640, 400, p.linear([(0, "#8A8478"), (1, "#6A645A")]))
    if lights:
        for x in (160, 480):
            p.rect(x - 60, 20, 120, 14, "!#FFF6D8", rx=6)
        p.soft(320, 200, 400, 200, "!#FFF3DC", 0.2)
    if view in ("sunset", "riverdusk"):
        for k in range(2):
            x = 30 + k * 310
            p.poly([(x, 420), (x + 270, 420), (x + 330, 960), (x - 40, 960)], "!#FFB27A",
                   extra=p.opacity(0.18))


# ---- the university -------------------------------------------------------------------------

def lecture_room(p, sunset=False):
    """A lecture room: rows of desks, a blackboard, windows along one wall."""
    it.wall(p, 520, "#EFE6D8")
    it.window(p, 420, 90, 180, 300, frame="#C9D0D6", sky="sunset" if sunset else p.tod)
    p.rect(40, 120, 320, 180, "#2F4A3E")
    p.rect(40, 300, 320, 12, "#8A6A58")
    p.line([(70, 170), (200, 160)], "!#FFFFFF", width=3, extra=p.opacity(0.5))
    p.line([(80, 220), (260, 210)], "!#FFFFFF", width=3, extra=p.opacity(0.4))
    p.rect(0, 520, 640, 440, p.linear([(0, "#B89A7A"), (1, "#967A5C")]))
    for row in range(3):
        y = 560 + row * 130
        w = 500 + row * 70
        x = 320 - w / 2
        p.rect(x, y, w, 26, "#C98A5A", rx=4)
        p.rect(x, y + 26, w, 60, "#8A5A38")
    if sunset:
        p.poly([(420, 390), (600, 390), (500, 960), (200, 960)], "!#FFB27A",
               extra=p.opacity(0.22))


def lecture_hall(p):
    """A big lecture hall seen from the back row: tiers of desks down to the board."""
    it.wall(p, 500, "#E8E0D2")
    p.rect(140, 100, 360, 190, "#2F4A3E")
    p.rect(130, 290, 380, 14, "#8A6A58")
    p.rect(260, 320, 120, 60, "#8A5A38")
    for k in range(6):
        y = 380 + k * 90
        w = 420 + k * 60
        x = 320 - w / 2
        p.rect(x - 40, y, w + 80, 90, "#B89A7A")
        p.rect(x, y + 10, w, 22, "#C98A5A", rx=4)
        p.rect(x, y + 32, w, 40, "#8A5A38")
    for x in (40, 600):
        p.rect(x - 20, 120, 40, 300, "#B8DDE4")


def campus_gate(p):
    """The university gate in the morning: brick pillars, plane trees along the avenue."""
    na.sky(p, p.tod, 460)
    p.rect(120, 200, 400, 260, "#E6D6C0")
    for i in range(5):
        p.rect(150 + i * 76, 240, 50, 70, "#B8DDE4", rx=4)
        p.rect(150 + i * 76, 340, 50, 70, "#B8DDE4", rx=4)
    p.rect(0, 460, 640, 500, p.linear([(0, "#D6CEC2"), (1, "#B5AA98")]))
    for side in (-1, 1):
        for k in range(4):
            x = 320 + side * (140 + k * 60)
            y = 470 + k * 60
            s = 0.5 + k * 0.25
            na.round_tree(p, x, y, s, "leafy", seed=k * 7 + side)
    for x in (150, 490):
        p.rect(x - 30, 420, 60, 200, "#A8573A")
        p.rect(x - 36, 410, 72, 18, "#8A4A32")
    p.rect(178, 560, 284, 10, "#4A4E58")


def rooftop(p):
    """The flat roof of the teaching building: a wire fence, the sky, the town below."""
    na.sky(p, p.tod, 600)
    na.cloud(p, 160, 180, 1.2)
    na.cloud(p, 500, 120, 0.8, a=0.7)
    tw.skyline(p, 560, "#B8C4CC", seed=3, h0=40, h1=120)
    p.rect(0, 560, 640, 400, p.linear([(0, "#C9C2B8"), (1, "#A8A094")]))
    for x in range(0, 660, 30):
        p.line([(x, 420), (x + 30, 560)], "#8A96A8", width=2, extra=p.opacity(0.6))
        p.line([(x + 30, 420), (x, 560)], "#8A96A8", width=2, extra=p.opacity(0.6))
    p.rect(0, 414, 640, 8, "#6A7480")
    for x in range(0, 640, 120):
        p.rect(x, 414, 8, 150, "#6A7480")
    p.rect(440, 620, 200, 180, "#D9D2C6")
    p.rect(470, 660, 80, 140, "#8A96A8")


def campus_entrance(p, rain=True):
    """The teaching building's entrance: glass doors under a wide concrete eave."""
    na.sky(p, "rain" if rain else p.tod, 300)
    p.rect(0, 100, 640, 500, "#D9D4CA")
    for row in range(2):
        for col in range(5):
            p.rect(30 + col * 124, 130 + row * 90, 100, 60, "#A9C6CC", rx=3)
    p.rect(-20, 330, 680, 40, "#B5AFA4")
    p.rect(120, 370, 400, 230, "#7A8A94")
    for k in range(4):
        p.rect(132 + k * 98, 380, 88, 220, "#B8DDE4", extra=p.opacity(0.8))
    p.rect(0, 600, 640, 360, p.linear([(0, "#8A8680"), (1, "#6A665E")]))
    p.rect(0, 600, 640, 30, "#B5AFA4")
    if rain:
        tw.puddles(p, 5, 8, 20, 660, 620, 940, tint="#9AAAB4")


def campus_path(p):
    """A path across the campus in the evening, lamps just coming on, trees either side."""
    na.sky(p, "evening", 520)
    tw.skyline(p, 480, "#5A6070", seed=12, lit=True, h0=60, h1=140, density=0.2)
    p.rect(0, 480, 640, 480, "#6F7D5A")
    na.path_band(p, [(300, 480), (200, 700), (60, 960)], [(340, 480), (440, 700), (580, 960)],
                 "#B5AA98")
    for side in (-1, 1):
        for k in range(3):
            x = 320 + side * (120 + k * 90)
            na.round_tree(p, x, 520 + k * 80, 0.55 + k * 0.25, "dusk", seed=k + side * 5)
    for k, (x, y, h) in enumerate(((200, 640, 160), (460, 700, 200), (110, 860, 260))):
        tw.streetlight(p, x, y, h, lit=True, s=h / 260)


# ---- by the sea, shops -----------------------------------------------------------------------

def seaside_house(p):
    """A small white house at the end of a path by the sea, a veranda facing the water."""
    na.sky(p, p.tod, 470)
    na.cloud(p, 120, 150, 1.0)
    na.water(p, 470, 620, "#5FB7D4", "#9ED6D0", seed=8, glints=20)
    p.path("M0 600 Q200 560 420 600 T640 590 L640 960 L0 960 Z", fill="#9CC06A", stroke=None)
    na.path_band(p, [(160, 960), (300, 700), (380, 620)], [(360, 960), (380, 700), (410, 620)],
                 "#E8D8B4")
    # the house
    p.rect(380, 420, 240, 200, "#FBFBF6")
    p.poly([(360, 424), (500, 330), (640, 424)], "#5F86A8")
    p.rect(410, 470, 60, 60, "#B8DDE4", rx=4)
    p.rect(540, 480, 50, 140, "#8A6A58")
    p.rect(370, 580, 260, 16, "#C9A27A")
    for x in range(376, 630, 24):
        p.rect(x, 540, 6, 40, "#E8D8C0")
    p.rect(370, 536, 260, 8, "#E8D8C0")
    for x in (80, 220):
        na.bush(p, x, 640, 120, 50, "leafy", seed=x)
    na.flowers(p, 4, 20, 0, 640, 640, 900, ["#FFFFFF", "#FFD35C", "#FF9A8A"], 5)


def boutique(p):
    """A clothes shop: racks of dresses, the fitting room's curtain, a long mirror."""
    it.wall(p, 560, "#FFF0F4", "#F7DCE6")
    p.rect(370, 100, 240, 460, "#C9A27A")
    p.path("M380 110 Q420 330 392 560 L600 560 Q570 330 600 110 Z", fill="#E8A0C0", stroke=None)
    p.rect(380, 110, 100, 450, "#F7DCE6")
    p.rect(360, 90, 260, 16, "#8A6A58", rx=6)
    p.rect(20, 220, 300, 8, "#8A96A8")
    r = rng(2)
    for k in range(7):
        x = 40 + k * 40
        c = r.choice(["#FF9A8A", "#9ED6D0", "#FFD35C", "#CC6699", "#7FB3E0", "#FFFFFF"])
        p.line([(x, 222), (x, 236)], "#8A96A8", width=2)
        p.path(f"M{x - 18} 240 L{x + 18} 240 L{x + 26} 380 L{x - 26} 380 Z", fill=c,
               stroke=None)
    it.tiles(p, 560, "#F3E9E2", "#E2D2CC")
    p.rect(40, 420, 80, 140, "#C9A27A", rx=8)
    p.rect(48, 428, 64, 124, "#D4FCFD", rx=6)


def tea_counter(p, layer="all"):
    """The old tea shop inside after closing: a counter under a warm hanging lamp, shelves of
    tea caddies. Its `fore` layer is the counter alone."""
    if layer == "fore":
        it.counter(p, 60, 600, 520, 200, top="#A8714A", front="#6E4A36")
        p.soft(320, 620, 420, 160, "!#FFD27A", 0.3)
        return
    it.wall(p, 560, "#D9C7A8", "#CDB894")
    r = rng(5)
    for y in (150, 250, 350):
        p.rect(40, y, 560, 12, "#6E4A36")
        x = 50
        while x < 580:
            p.rect(x, y - 56, 40, 56, r.choice(["#7A8A5A", "#A8573A", "#3A5A6A", "#C9A27A",
                                                "#5A4A3A"]), rx=6)
            p.rect(x, y - 56, 40, 10, "#3A2A22", rx=4)
            x += 52
    it.planks(p, 560, "#6E4A36", "#4E3426")
    it.counter(p, 60, 600, 520, 200, top="#A8714A", front="#6E4A36")
    it.hanging_lamp(p, 320, 420, 1.3, lit=True, cord=400)
    p.soft(320, 620, 420, 260, "!#FFD27A", 0.3)


def dream(p, flakes=False, tint="#FFFFFF"):
    """The white space of dreams: soft light, faint glimmering particles."""
    p.fill("#FBFCFA")
    p.soft(320, 460, 520, 620, "!#FFFFFF", 1)
    p.soft(320, 460, 300, 360, "!" + tint, 0.25)
    r = rng(9)
    for _ in range(70):
        x, y = r.uniform(0, 640), r.uniform(0, 960)
        s = r.uniform(1.5, 5)
        p.soft(x, y, s * 4, s * 4, "!#FFF3C8", 0.6)
        p.circle(x, y, s * 0.6, "!#FFFFFF")
    if flakes:
        na.snowflakes(p, 12, 60, 0, 0, 640, 960, 5, a=0.8)
