"""The places of the dates, each 640 x 960 with its horizon about y 560: the park, the shopping
street, the zoo, the amusement park, the beach and the observation deck (the café and the
aquarium are indoors). Each takes the time of day and, where it has them, seasons."""

import math

import nature as na
import town as tw
from canvas import darker, rng


def park(p, season="summer", rain=False):
    """A park with a pond and the old cherry tree beside a wooden bench, paths in the grass."""
    tod = p.tod
    na.sky(p, "rain" if rain else ("night" if p.dark else tod), 600)
    if tod in ("day", "morning", "noon", "winter"):
        na.cloud(p, 130, 170, 1.1)
        na.cloud(p, 470, 120, 0.8, a=0.7)
        na.cloud(p, 560, 260, 0.6, a=0.6)
    elif tod in ("dusk", "sunset", "evening"):
        na.sun(p, 470, 470, 34, "!#FFD08A", "!#FFB27A")
    if p.dark and not rain:
        na.stars(p, 3, 60, 0, 0, 640, 420)
        na.moon(p, 500, 150, 26)
    far = {"spring": "summer", "plum": "winter", "winter": "winter"}.get(season, season)
    na.hills(p, 520, "#9CC7A4" if far != "winter" else "#B9C8C0", 40, seed=2, bumps=3)
    for i, x in enumerate(range(-20, 680, 70)):
        na.canopy(p, x, 520 - (i % 3) * 8, 52, 40, "leafy" if far == "summer" else
                  ("autumn" if far == "autumn" else "dusk"), seed=20 + i, blobs=5)
    na.ground(p, 540, "#A8D08D" if season != "winter" else "#C9D6C4",
              "#7FB26A" if season != "winter" else "#A9BCA4")
    # paths: one winding from the front to the bench, one around the pond
    na.path_band(p, [(300, 540), (250, 620), (170, 760), (80, 960)],
                 [(330, 540), (300, 620), (280, 760), (300, 960)], "#E8D8B4")
    na.path_band(p, [(300, 640), (420, 660), (640, 650)], [(290, 690), (440, 700), (640, 690)],
                 "#E8D8B4")
    na.pond(p, 150, 640, 120, 40)
    # ducks on the pond (five, the date counts them)
    for i, (x, y) in enumerate([(100, 632), (130, 650), (168, 628), (196, 646), (220, 634)]):
        p.ellipse(x, y, 10, 6, fill="#FFFFFF", stroke=None)
        p.circle(x - 8, y - 7, 4.5, "#3F8A5E" if i % 2 else "#FFFFFF")
        p.poly([(x - 13, y - 7), (x - 18, y - 6), (x - 13, y - 5)], "#F2A03A")
    na.bush(p, 40, 560, 120, 40, "leafy" if season != "winter" else "dusk", seed=4)
    na.bush(p, 600, 570, 110, 40, "leafy" if season != "winter" else "dusk", seed=5)
    cherry = {"summer": "summer", "spring": "spring", "autumn": "autumn", "winter": "winter",
              "plum": "winter"}[season]
    na.cherry_tree(p, 470, 640, 1.0, cherry, seed=11)
    tw.bench(p, 520, 700, 0.9)
    if season == "plum":
        na.bare_tree(p, 60, 700, 0.8, "#6E4A36", seed=6, blossoms=["#F7A8C4", "#FFFFFF", "#E37FA6"])
    if season == "spring":
        na.petals(p, 7, 60, 300, 300, 640, 760)
        na.petals(p, 8, 40, 380, 690, 640, 760, size=5)
    elif season == "autumn":
        na.leaves(p, 9, 50, 320, 640, 640, 800)
    if season not in ("winter",):
        na.flowers(p, 12, 30, 0, 720, 640, 940, ["#FFFFFF", "#FFD35C", "#FF9A8A"], 4)
    na.grass_tufts(p, 13, 60, 0, 600, 640, 950, "#6FA85E", 9)
    tw.streetlight(p, 370, 560, 150, lit=p.dark, s=0.6)


def shopping_street(p, lit=None, rain=False, seed=21):
    """A busy shopping street: rows of little shops with coloured awnings and shop windows."""
    lit = p.dark if lit is None else lit
    na.sky(p, "rain" if rain and not p.dark else ("night" if p.dark else p.tod), 520)
    if not p.dark and not rain:
        na.cloud(p, 320, 90, 0.9)
        na.cloud(p, 560, 150, 0.6, a=0.6)
    r = rng(seed)
    # far row, then the two sides in perspective
    x = 150
    while x < 500:
        w = r.uniform(64, 84)
        tw.shop_front(p, x, 550, w, r.uniform(150, 190), r.choice(tw.WALLS), r.choice(tw.AWNINGS),
                      lit=lit, seed=r.randint(0, 99), roof=True)
        x += w + 4
    tw.pavement(p, 548, colour="#D9CBB6")
    # the two sides of the street, receding to the far row
    tw.side_street(p, [(-40, 170), (190, 380), (190, 548), (-40, 820)], 4, lit=lit, seed=3)
    tw.side_street(p, [(680, 170), (450, 380), (450, 548), (680, 820)], 4, lit=lit, seed=4)
    # bunting across the street
    for k, y in enumerate((170, 250)):
        pts = [(0, y), (320, y + 40), (640, y)]
        p.line(pts, "#6E5A4A", width=2, curved=True)
        for i in range(16):
            t = (i + 0.5) / 16
            bx = 640 * t
            by = y + 40 * math.sin(math.pi * t) + 2
            c = tw.AWNINGS[(i + k) % len(tw.AWNINGS)]
            p.poly([(bx - 12, by), (bx + 12, by), (bx, by + 22)], ("!" + c) if lit else c)
    tw.streetlight(p, 120, 880, 330, lit=lit)
    tw.streetlight(p, 530, 880, 330, lit=lit)
    if rain:
        tw.puddles(p, 5, 8, 60, 600, 600, 920, lights=["#FFE3A0"] if lit else None)


def zoo(p):
    """A zoo path: enclosures with an elephant and a giraffe in the distance, trees, signposts."""
    na.sky(p, "night" if p.dark else p.tod, 560)
    na.cloud(p, 140, 140, 1.0)
    na.cloud(p, 500, 200, 0.7, a=0.7)
    na.hills(p, 500, "#A9CFA0", 50, seed=5, bumps=3)
    for i, x in enumerate(range(-30, 700, 90)):
        na.canopy(p, x, 470 - (i % 2) * 14, 60, 46, "leafy", seed=40 + i, blobs=5)
    na.ground(p, 500, "#E6D29C", "#D2BC84")
    # enclosure: grass yard behind a fence, with the animals
    p.poly([(0, 520), (640, 500), (640, 600), (0, 610)], "#B9D98E")
    elephant(p, 170, 560, 0.9)
    giraffe(p, 470, 560, 1.0)
    na.round_tree(p, 590, 590, 0.8, "leafy", seed=6)
    tw.fence(p, 0, 640, 612, 46, "#C9A27A", 20)
    na.path_band(p, [(0, 640), (640, 630)], [(0, 960), (640, 960)], "#EAD9B4")
    for x in (90, 560):
        na.bush(p, x, 700, 150, 60, "leafy", seed=x)
    tw.signpost(p, 330, 700, 0.9)
    na.flowers(p, 14, 20, 0, 720, 640, 900, ["#FFFFFF", "#FFD35C"], 4)


def elephant(p, x, y, s):
    c, d = "#A9AEB8", "#8E94A0"
    p.ellipse(x, y - 60 * s, 70 * s, 46 * s, fill=c, stroke=None)
    for dx in (-46, -18, 22, 46):
        p.rect(x + dx * s - 10 * s, y - 40 * s, 20 * s, 40 * s, d if dx in (-18, 46) else c)
    p.circle(x - 70 * s, y - 84 * s, 34 * s, c)
    p.ellipse(x - 52 * s, y - 84 * s, 22 * s, 30 * s, fill=d, stroke=None)
    p.line([(x - 98 * s, y - 80 * s), (x - 110 * s, y - 40 * s), (x - 100 * s, y - 20 * s)], c,
           width=14 * s, curved=True)
    p.circle(x - 82 * s, y - 92 * s, 3.5 * s, "#412A13")


def giraffe(p, x, y, s):
    c, spot = "#F2C46B", "#C98A3A"
    p.ellipse(x, y - 90 * s, 50 * s, 28 * s, fill=c, stroke=None)
    for dx in (-34, -14, 18, 38):
        p.rect(x + dx * s - 5 * s, y - 70 * s, 10 * s, 70 * s, c)
    p.poly([(x + 26 * s, y - 100 * s), (x + 46 * s, y - 220 * s), (x + 62 * s, y - 218 * s),
            (x + 50 * s, y - 96 * s)], c)
    p.ellipse(x + 62 * s, y - 226 * s, 22 * s, 12 * s, fill=c, stroke=None)
    for dx, dy in ((-20, -94), (6, -84), (24, -98), (38, -150), (46, -190), (-6, -104)):
        p.circle(x + dx * s, y + dy * s, 6 * s, spot)
    p.circle(x + 66 * s, y - 230 * s, 3 * s, "#412A13")
    for dx in (48, 56):
        p.line([(x + dx * s, y - 234 * s), (x + dx * s, y - 248 * s)], spot, width=4 * s)


def amusement_park(p):
    """An amusement park by day: a Ferris wheel, roller-coaster track, a carousel, flags."""
    na.sky(p, "night" if p.dark else p.tod, 580)
    na.cloud(p, 120, 110, 0.9)
    na.cloud(p, 540, 190, 0.7, a=0.7)
    # roller coaster track behind
    pts = [(-20, 470), (60, 300), (130, 250), (200, 380), (260, 460), (320, 330), (380, 420),
           (430, 480)]
    for i in range(len(pts) - 1):
        x0, y0 = pts[i]
        x1, _ = pts[i + 1]
        for xx in range(int(x0), int(x1), 30):
            t = (xx - x0) / (x1 - x0)
            yy = y0 + (pts[i + 1][1] - y0) * t
            p.rect(xx - 2, yy, 4, 580 - yy, "#C9D0D6")
    p.line(pts, "#E8463A", width=8, curved=True)
    p.line([(x, y + 10) for x, y in pts], "#C9D0D6", width=3, curved=True)
    # Ferris wheel
    cx, cy, rr = 440, 300, 170
    p.poly([(cx - 70, 590), (cx, cy), (cx + 70, 590)], "#8A96A8")
    p.circle(cx, cy, rr, "none", stroke="#F2F2F2", width=8)
    p.circle(cx, cy, rr * 0.6, "none", stroke="#F2F2F2", width=4)
    for k in range(12):
        a = 2 * math.pi * k / 12
        ex, ey = cx + rr * math.cos(a), cy + rr * math.sin(a)
        p.line([(cx, cy), (ex, ey)], "#F2F2F2", width=3)
        c = ["#FF7F57", "#FFD35C", "#9ED6D0", "#CC6699"][k % 4]
        p.rect(ex - 14, ey - 4, 28, 26, c, rx=7)
        p.rect(ex - 10, ey + 2, 20, 10, "#D4FCFD", rx=3)
    p.circle(cx, cy, 16, "#FFD35C")
    na.ground(p, 580, "#EAD9B4", "#D9C49C")
    # carousel
    x0 = 150
    p.rect(x0 - 110, 530, 220, 90, "#FFF3DC")
    p.poly([(x0 - 130, 530), (x0, 440), (x0 + 130, 530)], "#E8463A")
    for k in range(6):
        p.poly([(x0 - 130 + k * 43.3, 530), (x0, 440), (x0 - 130 + (k + 0.5) * 43.3, 530)],
               "#FFFFFF", extra=p.opacity(0.8))
    p.circle(x0, 434, 10, "#FFD35C")
    for k in range(5):
        hx = x0 - 90 + k * 45
        p.rect(hx - 2, 540, 4, 70, "#F2C14E")
        p.ellipse(hx, 580 + (k % 2) * 10, 18, 10, fill=["#FFFFFF", "#FFC4D6", "#9ED6D0"][k % 3],
                  stroke=None)
    p.rect(x0 - 120, 616, 240, 14, "#CC6699", rx=6)
    # flags on poles along the front
    for x in (20, 300, 620):
        p.rect(x - 3, 470, 6, 170, "#8A96A8")
        p.poly([(x + 3, 472), (x + 50, 486), (x + 3, 500)], "#FFD35C" if x != 300 else "#9ED6D0")
    r = rng(5)
    for i in range(5):  # balloons drifting up from a stall
        x, y = 560 + r.uniform(-40, 40), 520 + r.uniform(-60, 30)
        c = r.choice(["#FF7F57", "#FFD35C", "#9ED6D0", "#CC6699", "#7FB3E0"])
        p.line([(x, y + 16), (590, 640)], "#FFFFFF", width=1.5)
        p.ellipse(x, y, 14, 17, fill=c, stroke=None)
        p.ellipse(x - 5, y - 6, 4, 6, fill="#FFFFFF", stroke=None, extra=p.opacity(0.6))
    tw.crowd(p, 8, 7, 260, 640, 650, 80, ["#7FB3E0", "#FF7F57", "#8CC084", "#CC6699"], 20)


def beach(p):
    """A sandy beach under a clear sky, gentle waves at the edge, a few shells in the sand."""
    na.sky(p, "night" if p.dark else p.tod, 470)
    na.cloud(p, 140, 160, 1.1)
    na.cloud(p, 480, 110, 0.7, a=0.7)
    if p.tod in ("sunset", "dusk"):
        na.sun(p, 330, 440, 40, "!#FFD08A", "!#FFB27A")
    na.water(p, 470, 640, "#5FB7D4", "#9ED6D0", seed=3, glints=24)
    p.rect(0, 466, 640, 6, "#8CCFE0")
    # sand, the wet edge and foam
    p.path("M0 640 Q160 610 320 632 T640 620 L640 960 L0 960 Z", fill=p.linear(
        [(0, "#F6E2B4"), (1, "#EACB8E")]), stroke=None)
    p.path("M0 640 Q160 610 320 632 T640 620 L640 652 Q480 664 320 660 T0 672 Z", fill="#DDBF86",
           stroke=None, extra=p.opacity(0.6))
    p.path("M0 642 Q160 612 320 634 T640 622", stroke="#FFFFFF", width=6, extra=p.opacity(0.85))
    na.waves(p, 560, "#FFFFFF", seed=7, n=4, a=0.6)
    r = rng(9)
    for _ in range(9):
        x, y = r.uniform(30, 610), r.uniform(700, 930)
        s = r.uniform(0.7, 1.3)
        shell(p, x, y, s, r.choice(["#FFD1C2", "#FFF3DC", "#F7C6A0"]))
    # a parasol at the side
    p.rect(548, 560, 6, 200, "#FFFFFF")
    p.path("M470 580 Q551 500 632 580 Z", fill="#FF7F57", stroke=None)
    for k in range(4):
        p.path(f"M{490 + k * 40} 578 Q551 510 {510 + k * 40} 578 Z", fill="#FFFFFF", stroke=None,
               extra=p.opacity(0.7))


def shell(p, x, y, s, colour):
    p.path(f"M{x - 12 * s} {y} Q{x} {y - 22 * s} {x + 12 * s} {y} Z", fill=colour, stroke=None)
    for k in (-6, 0, 6):
        p.line([(x, y - 2 * s), (x + k * s, y - 14 * s)], darker(colour, 0.15), width=1.5)


def observation_deck(p, moon=False):
    """An observation deck at night: a railing before a city spread out in countless lights."""
    na.sky(p, "deepnight", 600)
    na.stars(p, 31, 120, 0, 0, 640, 430)
    if moon:
        na.moon(p, 470, 160, 34)
    # the city below, layered into the distance
    tw.skyline(p, 470, "#17384A", seed=3, lit=True, h0=20, h1=90, density=0.4)
    p.rect(0, 470, 640, 230, p.linear([(0, "#123040"), (1, "#0B2230")]))
    tw.city_lights(p, 7, 700, 0, 470, 640, 700)
    p.soft(320, 470, 420, 60, "!#FFC66B", 0.18)
    # the deck: its floor and a bench
    p.rect(0, 700, 640, 260, p.linear([(0, "#2E3A44"), (1, "#1E262E")]))
    for x in range(-300, 940, 60):
        p.line([(320 + (x - 320) * 0.45, 700), (x, 960)], "#3A4854", width=2, extra=p.opacity(0.6))
    tw.railing(p, 700, "#6A7A86", h=96, posts=64)
    tw.bench(p, 470, 880, 0.9, wood="#6E5A4A", metal="#3A4854")
    p.soft(320, 720, 300, 60, "!#9ED6D0", 0.08)
