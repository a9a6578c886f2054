"""Places in town: the old glasses shop in the lane behind the station (outside and in), the
station square with its clock, a quiet street by night, the river festival and its
embankment, the old tea shop, the hospital's gate and the lane of cherry trees."""

import math

import interior as it
import nature as na
import town as tw
from canvas import darker, rng

SHOP_WOOD = "#7A4E33"
SHOP_WALL = "#EAD8C0"


def shop_outside(p, shutter=0.0, lit=None, rain=False, blossom=False, notice=False,
                 display=None):
    """The glasses shop from the lane: a wooden front, an old glass door with a bell, a window
    of frames, a sign with a pair of glasses on it (no lettering)."""
    lit = p.dark if lit is None else lit
    na.sky(p, "rainnight" if rain and p.dark else ("rain" if rain else
                                                    ("night" if p.dark else p.tod)), 300)
    if p.dark and not rain:
        na.stars(p, 8, 30, 0, 0, 640, 200)
    # neighbours, then the shop
    tw.house(p, -60, 600, 170, 300, "#E9DCCB", "#8A6A58", lit=lit)
    tw.house(p, 540, 600, 160, 320, "#F3EBDD", "#6E5A4A", lit=lit)
    p.rect(90, 160, 460, 440, SHOP_WALL)
    p.poly([(70, 170), (320, 96), (570, 170)], "#6E4A36")
    p.rect(70, 166, 500, 14, "#5A3A28")
    # upper window with a small balcony rail
    p.rect(230, 200, 180, 90, "!#FFDD99" if lit else "#B8DDE4", rx=4)
    p.rect(316, 200, 8, 90, SHOP_WOOD)
    p.rect(220, 286, 200, 10, SHOP_WOOD)
    # the sign: a board with a pair of glasses
    p.rect(180, 310, 280, 64, SHOP_WOOD, rx=8)
    p.rect(190, 320, 260, 44, "#F3E6D2", rx=4)
    it.glasses_icon(p, 320, 342, 34, "#412A13", lens="#D4FCFD")
    # the front: the display window at the left, the door at the right
    p.rect(100, 390, 440, 210, SHOP_WOOD)
    glass = p.linear([(0, "!#FFE9A8"), (1, "!#FFC66B")]) if lit else \
        p.linear([(0, "#D8F2F4"), (1, "#A9DCD8")])
    p.rect(116, 406, 230, 170, glass)
    if display is None:
        for i, c in enumerate(("#FF3300", "#FFFF66", "#CC6699", "#CCCCCC", "#2A2A2A")):
            x = 150 + i * 42
            p.rect(x - 2, 520, 4, 40, "#C9A27A")
            p.rect(x - 14, 556, 28, 6, "#C9A27A", rx=2)
            it.glasses_icon(p, x, 510, 18, c)
    else:
        display(p)
    if notice:
        p.rect(290, 420, 44, 56, "#FFFBF0")
        for k in range(4):
            p.rect(296, 430 + k * 10, 32 - (k % 2) * 10, 3, "#C9BBA6")
        p.rect(304, 416, 14, 8, "#F2E6A0", extra=p.opacity(0.8))
    p.poly([(130, 410), (180, 410), (130, 470)], "#FFFFFF", extra=p.opacity(0.35))
    # door: wooden frame, glass panes, brass bell above
    p.rect(368, 400, 156, 200, darker(SHOP_WOOD, 0.15))
    p.rect(380, 412, 132, 188, "#8A5A38")
    for row in range(3):
        for col in range(2):
            p.rect(390 + col * 60, 422 + row * 52, 52, 44, glass, rx=2)
    p.circle(500, 520, 6, "#F2C14E")
    p.path("M430 392 Q446 372 462 392 Z", fill="#E8B84A", stroke=None)
    p.circle(446, 396, 4, "#C98A2A")
    p.rect(444, 372, 4, 8, "#5A3A28")
    if lit:
        p.soft(320, 600, 300, 70, "!#FFD27A", 0.45)
    if shutter:
        h = 200 * shutter
        p.rect(100, 390, 440, h, "#A9ADB0")
        for k in range(int(h / 12)):
            p.rect(100, 392 + k * 12, 440, 3, "#8C9094")
        if lit:
            p.rect(100, 390 + h, 440, 6, "!#FFD27A")
            p.poly([(100, 396 + h), (540, 396 + h), (640, 700), (0, 700)], "!#FFD27A",
                   extra=p.opacity(0.28))
    # the lane: old paving stones, a potted plant, a streetlight
    p.rect(0, 600, 640, 360, p.linear([(0, "#BDB2A2"), (1, "#978A78")]))
    r = rng(2)
    for row, y in enumerate(range(610, 960, 34)):
        for k in range(-1, 10):
            x = k * 76 + (row % 2) * 38 + r.uniform(-6, 6)
            p.rect(x, y, 70, 30, "#C9BFAF", rx=8, extra=p.opacity(0.5))
    p.rect(60, 540, 40, 60, "#B0774A", rx=4)
    na.bush(p, 80, 548, 70, 60, "leafy", seed=3)
    tw.streetlight(p, 600, 760, 360, lit=p.dark)
    if rain:
        tw.puddles(p, 4, 7, 40, 640, 620, 940, tint="#6A8A96",
                   lights=["#FFD27A"] if lit else None)
    if blossom:
        na.cherry_tree(p, -10, 640, 0.9, "spring", seed=21)
        na.petals(p, 22, 70, 0, 100, 640, 900)


def empty_display(p):
    """The shop window cleared: only a cloth on the sill."""
    p.rect(126, 556, 210, 14, "#9C3A3A", rx=4)


def shop_inside(p, manager_lamp=True, layer="all"):
    """Inside the glasses shop: frames on the walls, a mirror, the counter in front, a lamp
    over it and the curtain to the back room. Its `fore` layer is the counter alone, laid
    over whoever stands behind it."""
    if layer == "fore":
        it.counter(p, 40, 640, 560, 180, top="#B07A50", front="#7A4E33")
        p.soft(320, 640, 380, 120, "!#FFF3DC", 0.25)
        return
    it.wall(p, 600, "#F3E6D2", "#EAD9BF")
    it.frame_shelf(p, 30, 120, 250, rows=4, seed=7)
    it.frame_shelf(p, 400, 120, 210, rows=4, seed=8)
    # the back room's curtain between the shelves
    p.rect(296, 140, 90, 300, "#6E4A36")
    p.path("M296 140 Q320 300 304 440 L296 440 Z M386 140 Q362 300 378 440 L386 440 Z",
           fill="#9C3A3A", stroke=None)
    p.rect(296, 140, 90, 40, "#9C3A3A")
    # a standing mirror and a clock
    p.rect(316, 460, 50, 120, "#C9A27A", rx=20)
    p.rect(322, 466, 38, 108, "#D4FCFD", rx=16)
    tw.clock_face(p, 340, 80, 26, 3, 10)
    it.planks(p, 600, "#8A6048", "#6E4A36")
    it.counter(p, 40, 640, 560, 180, top="#B07A50", front="#7A4E33")
    if manager_lamp:
        it.hanging_lamp(p, 320, 300, 1.2, lit=True, cord=300)
    p.soft(320, 500, 380, 260, "!#FFF3DC", 0.25)


def station(p, crowd=True, rain=False):
    """The station square: the station building with its big clock, the square before it."""
    tod = p.tod
    na.sky(p, "rainnight" if rain and p.dark else ("rain" if rain else
                                                    ("night" if p.dark else tod)), 520)
    if not p.dark and not rain:
        na.cloud(p, 120, 90, 0.9)
        na.cloud(p, 520, 150, 0.7, a=0.7)
    tw.skyline(p, 380, "#C9D0D6" if not p.dark else "#2B4452", seed=9, lit=p.dark, h0=60, h1=150)
    # the station building
    p.rect(60, 200, 520, 360, "#EFE2CC")
    p.rect(40, 190, 560, 24, "#8A6A58")
    p.poly([(220, 190), (320, 120), (420, 190)], "#8A6A58")
    tw.clock_face(p, 320, 250, 44, 12 if tod == "noon" else (6 if p.dark else 5), 0)
    for i in range(5):
        x = 90 + i * 100
        p.rect(x, 320, 70, 100, "!#FFDD99" if p.dark else "#B8DDE4", rx=6)
    p.rect(200, 440, 240, 120, "#4E5C6A")
    for i in range(4):
        p.rect(210 + i * 58, 450, 50, 110, "!#FFE9A8" if p.dark else "#CDEFF2", rx=3)
    p.rect(60, 430, 520, 14, "#8A6A58")
    tw.pavement(p, 560, colour="#D6CEC2")
    for x in (60, 580):
        tw.streetlight(p, x, 700, 250, lit=p.dark, s=0.8)
    p.rect(250, 620, 140, 16, "#B0A494", rx=6)
    if crowd:
        tw.crowd(p, 3, 16, 20, 620, 600, 110,
                 ["#7A8AA8", "#A87A6A", "#6A8A7A", "#8A7AA8", "#C9A27A", "#5A6470"], 30,
                 umbrella=["#3A4854", "#7FB3E0", "#FF7F57"] if rain else None)
    if rain:
        tw.puddles(p, 6, 8, 20, 620, 620, 940, tint="#6A8A96",
                   lights=["#FFE3A0"] if p.dark else None)


def night_street(p, rain=False, puddles=None, river=False, lanterns=False, snow=False):
    """A quiet street by night (or at dusk): low houses, streetlights, the road wet after rain
    or a river along one side with a few festival lanterns left."""
    puddles = rain if puddles is None else puddles
    night = p.tod in ("night", "deepnight", "rainnight")
    na.sky(p, "rainnight" if rain else ("night" if night else p.tod), 480)
    if not rain and night:
        na.stars(p, 4, 50, 0, 0, 640, 360)
    for i, x in enumerate(range(-40, 660, 150)):
        tw.house(p, x, 500, 130, 150 + (i % 2) * 30, "#C9BBA6", "#6E5A4A", lit=i % 2 == 0)
    if river:
        na.water(p, 500, 600, "#123A4E", "#0E2A3A", seed=5, glints=18, glint="#FFD27A")
        p.rect(0, 596, 640, 12, "#5A6470")
        tw.railing(p, 620, "#4A5560", h=40, posts=50, glass=False)
        road_top = 620
    else:
        road_top = 500
    p.rect(0, road_top, 640, 960 - road_top, p.linear([(0, "#3A444E"), (1, "#222A32")]))
    p.rect(0, road_top + 40, 640, 6, "#4E5A66")
    for k in range(6):
        p.rect(300 - k * 8, 700 + k * 44, 40 + k * 16, 10, "#C9C2B0", extra=p.opacity(0.5))
    for x, y, h in ((80, 760, 300), (560, 720, 260), (330, 600, 180)):
        tw.streetlight(p, x, y, h, lit=night or p.tod in ("dusk", "evening"), s=h / 300)
    if lanterns:
        na.lantern_string(p, -20, 300, 400, 330, 40, 5, 0.7)
    if puddles:
        tw.puddles(p, 9, 10, 20, road_top + 60, 620, 940, tint="#5A7A8A",
                   lights=["#FFE3A0", "#FFF6D8"])
    if snow:
        na.snowflakes(p, 10, 90, 0, 0, 640, 960, 3.5)
        p.rect(0, road_top, 640, 18, "#EEF4F6", extra=p.opacity(0.7))


def festival(p):
    """The river festival at dusk (or by night): strings of lanterns over food stalls, the
    embankment."""
    tod = p.tod
    na.sky(p, "night" if tod in ("night", "deepnight") else tod, 520)
    if tod == "night":
        na.stars(p, 2, 40, 0, 0, 640, 300)
    na.hills(p, 480, "#4E5C46" if tod != "night" else "#1F3040", 20, seed=4, bumps=5)
    p.rect(0, 480, 640, 40, "#2E5A70" if tod != "night" else "#123A4E")
    r = rng(4)
    for i, x in enumerate(range(-20, 660, 120)):
        stall(p, x, 640, 120, ["#E8463A", "#FFFFFF", "#2E6AA8", "#F2A03A"][i % 4], i)
    p.rect(0, 640, 640, 320, p.linear([(0, "#8A7A6A"), (1, "#5A4E44")]))
    na.lantern_string(p, -20, 300, 660, 300, 60, 9, 0.85)
    na.lantern_string(p, -20, 420, 660, 400, 30, 7, 0.7, colours=("#F2A03A", "#E8463A"))
    tw.crowd(p, 7, 12, 0, 640, 720, 140, ["#3A4854", "#6E4A5A", "#4E5C46", "#5A4A6E"], 30)
    del r


def stall(p, x, y, w, colour, seed=0):
    p.rect(x + 4, y - 140, w - 8, 140, "#EADBC6")
    p.rect(x, y - 150, w, 34, "!" + colour if colour != "#FFFFFF" else "#FFFFFF")
    for k in range(0, 6, 2):
        p.rect(x + k * w / 6, y - 150, w / 6, 34, "!#FFFFFF", extra=p.opacity(0.55))
    p.rect(x + 10, y - 60, w - 20, 60, "#8A5A38")
    p.soft(x + w / 2, y - 90, w * 0.6, 60, "!#FFD27A", 0.5)
    r = rng(seed)
    if seed % 3 == 0:  # a goldfish pool
        p.rect(x + 14, y - 70, w - 28, 20, "!#7FC6D8")
        for _ in range(4):
            p.ellipse(x + r.uniform(24, w - 24), y - 60, 5, 3, fill="!#FF7F57", stroke=None)
    else:
        for k in range(4):
            p.circle(x + 24 + k * (w - 48) / 3, y - 70, 8,
                     "!#E8463A" if seed % 3 == 1 else "!#FFD35C")


def riverbank(p, fireworks=(), festival_lights=False, moon=False):
    """The grassy embankment across the river by night (or at dawn), the sky open above;
    each firework is (x, y, radius, colour, seed[, opacity])."""
    dawn = p.tod == "dawn"
    na.sky(p, "dawn" if dawn else "deepnight", 560)
    na.stars(p, 12, 40 if dawn else 140, 0, 0, 640, 300 if dawn else 480)
    if moon:
        na.moon(p, 500, 140, 34)
    for f in fireworks:
        x, y, r_, col, sd = f[:5]
        na.firework(p, x, y, r_, col, seed=sd, a=f[5] if len(f) > 5 else 1.0)
    tw.skyline(p, 520, "#10283A" if not dawn else "#6A4A6E", seed=11, lit=not dawn, h0=20,
               h1=70, density=0.25)
    na.water(p, 520, 620, "#14384C" if not dawn else "#B87A9A",
             "#0E2A3A" if not dawn else "#7A4E6E", seed=7, glints=20,
             glint="#FFD27A" if festival_lights or fireworks else "#9ED6D0")
    for f in fireworks:
        x, y, r_, col = f[:4]
        p.ellipse(x, 520 + (560 - y) * 0.1 + 40, r_ * 0.6, 14, fill="!" + col, stroke=None,
                  extra=p.opacity(0.35 * (f[5] if len(f) > 5 else 1)))
    if festival_lights:
        for i in range(26):
            x = 10 + i * 24
            p.circle(x, 512 + math.sin(i) * 3, 4, "!#FFD27A")
            p.soft(x, 512, 16, 10, "!#FFB26A", 0.6)
    p.path("M0 640 Q320 600 640 630 L640 960 L0 960 Z",
           fill=p.linear([(0, "#2E5A44" if not dawn else "#7A6A5A"),
                          (1, "#18362A" if not dawn else "#4E4038")]), stroke=None)
    na.grass_tufts(p, 5, 70, 0, 640, 640, 950, "#3E6A52" if not dawn else "#8A7A62", 10)


def hilltop(p):
    """A hilltop at night: the grass under a sky full of stars, the city's lights far below."""
    na.sky(p, "deepnight", 620)
    na.stars(p, 44, 220, 0, 0, 640, 560)
    p.rect(0, 520, 640, 140, p.linear([(0, "#102838"), (1, "#0B2230")]))
    tw.city_lights(p, 9, 500, 0, 530, 640, 660)
    p.soft(320, 560, 420, 60, "!#FFC66B", 0.16)
    p.path("M0 700 Q200 630 420 660 T640 640 L640 960 L0 960 Z",
           fill=p.linear([(0, "#1E3A2E"), (1, "#10241C")]), stroke=None)
    na.grass_tufts(p, 6, 60, 0, 680, 640, 950, "#2C4E3E", 11)


def tea_shop(p, rain=False):
    """The old tea shop on the shopping street: its shutter down, a faded door curtain."""
    na.sky(p, "rain" if rain else p.tod, 300)
    tw.house(p, -40, 600, 160, 300, "#E9DCCB", "#7A6A5A")
    tw.house(p, 520, 600, 180, 330, "#F3EBDD", "#6E5A4A")
    p.rect(110, 200, 420, 400, "#D9C7A8")
    p.rect(90, 190, 460, 20, "#5A3A28")
    p.poly([(90, 200), (320, 140), (550, 200)], "#5A4A3A")
    p.rect(100, 300, 440, 300, "#6E4A36")
    # the shutter, half down
    p.rect(116, 320, 408, 150, "#A9ADB0")
    for k in range(12):
        p.rect(116, 324 + k * 12, 408, 3, "#8C9094")
    # the faded door curtain (noren), split in three
    for k in range(3):
        x = 140 + k * 124
        p.rect(x, 470, 118, 80, "#6E8AA0", extra=p.opacity(0.9))
        p.circle(x + 59, 505, 16, "#D9E3EA", extra=p.opacity(0.7))
    p.rect(130, 550, 380, 50, "#3A2A22")
    p.rect(0, 600, 640, 360, p.linear([(0, "#C9BBA6"), (1, "#A8987E")]))
    if rain:
        tw.puddles(p, 3, 8, 20, 640, 620, 940, tint="#7A8C96")


def hospital_gate(p, rain=True, snow=False):
    """Outside the city hospital: the white building, a bus-stop shelter at the kerb."""
    na.sky(p, "rain" if rain else ("night" if p.dark else p.tod), 420)
    if snow:
        na.snowflakes(p, 21, 60, 0, 0, 640, 420, 3)
    p.rect(40, 120, 560, 400, "#F3F4F2")
    for row in range(4):
        for col in range(6):
            p.rect(70 + col * 88, 150 + row * 80, 60, 50, "#B8DDE4", rx=4)
    p.rect(270, 400, 100, 120, "#9ED6D0")
    p.rect(300, 130, 40, 14, "#E8463A")
    p.rect(313, 117, 14, 40, "#E8463A")
    p.rect(0, 520, 640, 80, "#C9D0D6")
    p.rect(0, 600, 640, 360, p.linear([(0, "#5A646E"), (1, "#3A444E")]))
    # the shelter
    p.rect(330, 470, 300, 16, "#5A6470")
    p.rect(340, 486, 8, 230, "#5A6470")
    p.rect(612, 486, 8, 230, "#5A6470")
    p.rect(360, 500, 240, 150, "#D4FCFD", extra=p.opacity(0.35))
    p.rect(380, 640, 200, 14, "#8A6A58", rx=4)
    p.rect(380, 654, 10, 60, "#5A6470")
    p.rect(570, 654, 10, 60, "#5A6470")
    if rain:
        tw.puddles(p, 2, 8, 20, 640, 620, 940, tint="#7A8C96")
    if snow:
        p.rect(0, 596, 640, 14, "#EEF4F6")
        for x in (200, 460):
            tw.streetlight(p, x, 700, 240, lit=True, s=0.8)


def park_shelter(p):
    """A wooden shelter in the park in the rain: a roof on four posts over a bench."""
    na.sky(p, "rain", 560)
    na.hills(p, 520, "#8AA890", 30, seed=3, bumps=3)
    for i, x in enumerate(range(-20, 680, 80)):
        na.canopy(p, x, 520, 56, 42, "dusk", seed=60 + i, blobs=5)
    na.ground(p, 540, "#8CAF7A", "#6E9460")
    p.poly([(60, 250), (320, 170), (580, 250), (560, 280), (80, 280)], "#6E4A36")
    p.rect(80, 276, 480, 14, "#5A3A28")
    for x in (100, 520):
        p.rect(x, 290, 22, 420, "#8A5A38")
    p.rect(110, 560, 420, 24, "#B0774A", rx=4)
    p.rect(110, 500, 420, 16, "#B0774A", rx=4)
    for x in (140, 480):
        p.rect(x, 584, 14, 90, "#6E4A36")
    p.rect(0, 700, 640, 260, p.linear([(0, "#C9BBA6"), (1, "#A8987E")]))
    tw.puddles(p, 8, 6, 20, 730, 620, 940, tint="#8A9CA6")


def park_gate(p):
    """The park's gate in pouring rain: stone posts, a closed kiosk with wide eaves."""
    na.sky(p, "rain", 540)
    for i, x in enumerate(range(-20, 680, 90)):
        na.canopy(p, x, 480, 60, 46, "dusk", seed=70 + i, blobs=5)
    na.ground(p, 520, "#8CAF7A", "#6E9460")
    p.rect(0, 560, 640, 400, p.linear([(0, "#8A8680"), (1, "#6A665E")]))
    for x in (40, 300):
        p.rect(x, 340, 50, 230, "#B5AFA4")
        p.rect(x - 6, 330, 62, 18, "#9A948A")
    # the kiosk, shuttered, its eaves wide
    p.rect(380, 330, 220, 240, "#E6DCCB")
    p.poly([(350, 336), (490, 280), (630, 336), (640, 360), (340, 360)], "#8A6A58")
    p.rect(396, 380, 188, 150, "#A9ADB0")
    for k in range(12):
        p.rect(396, 384 + k * 12, 188, 3, "#8C9094")
    tw.puddles(p, 3, 9, 20, 620, 620, 940, tint="#8A9CA6")
def cherry_lane(p, season="spring"):
    """The lane behind the station: trees leaning over the garden walls, cherries in spring
    with petals falling, plum blossom on bare branches in late winter."""
    na.sky(p, p.tod, 420)
    tw.skyline(p, 420, "#C9D0D6", seed=5, h0=80, h1=200)
    for i, x in enumerate(range(-40, 680, 170)):
        tw.house(p, x, 560, 150, 180, "#F3EBDD", "#8A6A58")
    if season == "plum":
        for x in (60, 420):
            na.bare_tree(p, x, 560, 1.1, "#6E4A36", seed=x,
                         blossoms=["#F7A8C4", "#FFFFFF", "#E37FA6"])
    p.rect(0, 500, 640, 70, "#E6DCCB")
    for x in range(0, 640, 40):
        p.rect(x, 500, 38, 14, "#D9CEBC")
    if season == "spring":
        for x in (40, 330, 600):
            na.cherry_tree(p, x, 620, 0.9, "spring", seed=x)
    p.rect(0, 600, 640, 360, p.linear([(0, "#D6CEC2"), (1, "#BDB2A2")]))
    if season == "spring":
        na.petals(p, 4, 90, 0, 200, 640, 940)
        na.petals(p, 5, 40, 0, 640, 640, 950, size=5, a=0.8)
