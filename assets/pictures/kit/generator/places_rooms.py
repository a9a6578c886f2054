"""Indoor places: the café and the aquarium of the dates, the player's room, his desk seen
close, the bedside, the bathroom, the kitchen corner and his front door."""

import interior as it
import nature as na
import town as tw
from canvas import lighter, rng


def cafe(p):
    """A cosy café: a wooden counter, a menu board without lettering, two cups on a table."""
    it.wall(p, 560, "#F3DDBF", "#EACFAA")
    it.window(p, 40, 150, 170, 250, frame="#7A4E33", curtain="#E8C9A0",
              sky="night" if p.dark else p.tod)
    # menu board: coloured chalk lines, no writing
    p.rect(300, 120, 230, 150, "#7A4E33", rx=8)
    p.rect(310, 130, 210, 130, "#2F3A36", rx=4)
    for i, (c, w) in enumerate((("#FFF3DC", 120), ("#FFD35C", 90), ("#9ED6D0", 140),
                                ("#FFF3DC", 100), ("#FF9A8A", 80))):
        p.rect(330, 146 + i * 22, w, 6, c, rx=3, extra=p.opacity(0.85))
        p.circle(490, 149 + i * 22, 5, c, extra=p.opacity(0.85))
    # shelves of jars and cups behind the counter
    for y in (330, 390):
        p.rect(270, y, 330, 10, "#8A5A38")
        r = rng(y)
        x = 280
        while x < 580:
            c = r.choice(["#FFF3DC", "#9ED6D0", "#FF9A8A", "#FFD35C", "#C98A5A"])
            h = r.uniform(22, 40)
            p.rect(x, y - h, 22, h, c, rx=4)
            x += 30
    it.hanging_lamp(p, 150, 80, lit=True, cord=80)
    it.hanging_lamp(p, 420, 60, lit=True, cord=60)
    # the counter with a coffee machine
    it.counter(p, 240, 440, 420, 140, top="#C48A5E", front="#8A5A38")
    p.rect(300, 380, 90, 62, "#C9D0D6", rx=8)
    p.rect(316, 396, 58, 20, "#3A4854", rx=4)
    p.rect(336, 418, 18, 18, "#5A6470")
    p.rect(430, 404, 60, 38, "#F3E6D2", rx=10)
    for x in (520, 560):
        p.ellipse(x, 430, 18, 12, fill="#FFF3DC", stroke=None)
    it.planks(p, 560, "#8A6048", "#6E4A36")
    it.skirting(p, 560, "#C98A5A")
    # a small round table with two cups, two chairs
    it.chair(p, 150, 760, "#A8714A")
    it.chair(p, 500, 760, "#A8714A", back=True)
    p.ellipse(320, 696, 150, 30, fill="#C48A5E", stroke=None)
    p.ellipse(320, 690, 150, 30, fill="#D9A270", stroke=None)
    p.rect(310, 716, 20, 150, "#6E4529")
    p.ellipse(320, 868, 70, 12, fill="#6E4529", stroke=None)
    for x in (270, 370):
        p.ellipse(x, 690, 30, 8, fill="#FFFFFF", stroke=None)
        p.path(f"M{x - 18} 664 L{x + 18} 664 L{x + 14} 688 L{x - 14} 688 Z", fill="#FFFBF0",
               stroke=None)
        p.ellipse(x, 664, 18, 5, fill="#A8714A", stroke=None)
        p.path(f"M{x + 17} 670 Q{x + 30} 674 {x + 16} 684", stroke="#FFFBF0", width=4)
        for k in (-6, 4):
            p.path(f"M{x + k} 654 Q{x + k - 6} 640 {x + k} 628 Q{x + k + 6} 616 {x + k} 604",
                   stroke="!#FFFFFF", width=3, extra=p.opacity(0.5))
    p.soft(320, 420, 400, 300, "!#FFE3A0", 0.18)


def aquarium(p):
    """An aquarium hall: a huge blue tank, shoals of small fish and a ray gliding overhead."""
    p.fill("#0E2A3A")
    x0, y0, x1, y1 = 20, 40, 620, 700
    start = p.begin()
    p.rect(x0, y0, x1 - x0, y1 - y0, p.linear([(0, "#5FC3DF"), (0.6, "#2E8CB8"), (1, "#1B5E86")]))
    for k in range(6):  # light from above
        x = 80 + k * 100
        p.poly([(x, y0), (x + 40, y0), (x + 120, y1), (x + 20, y1)], "#D4FCFD",
               extra=p.opacity(0.08))
    # rocks and weed at the bottom
    p.path(f"M{x0} {y1} L{x0} 600 Q120 560 200 610 Q280 580 340 620 Q430 570 520 610 "
           f"Q580 590 {x1} 620 L{x1} {y1} Z", fill="#1D4A5C", stroke=None)
    r = rng(3)
    for _ in range(14):
        x = r.uniform(x0 + 10, x1 - 10)
        h = r.uniform(60, 150)
        p.path(f"M{x} {y1} Q{x - 16} {y1 - h * 0.5} {x + 6} {y1 - h}", stroke="#3FA07A",
               width=7, extra=p.opacity(0.9))
    ray(p, 330, 190, 1.2)
    for sx, sy, n, c in ((160, 360, 26, "#FFD35C"), (460, 420, 22, "#D4FCFD"),
                         (300, 520, 18, "#FF9A8A")):
        shoal(p, sx, sy, n, c, seed=sx)
    big_fish(p, 510, 300, 1.0, "#9ED6D0")
    r = rng(5)
    for _ in range(20):
        p.circle(r.uniform(x0, x1), r.uniform(y0, y1), r.uniform(2, 5), "none", stroke="#D4FCFD",
                 width=1.5, extra=p.opacity(0.6))
    p.end(start, p.clip(f"M{x0} {y0} L{x1} {y0} L{x1} {y1} L{x0} {y1} Z"))
    # the tank's frame and the dark hall
    p.rect(x0 - 14, y0 - 14, x1 - x0 + 28, 16, "#0A1F2B")
    p.rect(x0 - 14, y1, x1 - x0 + 28, 20, "#0A1F2B")
    p.rect(0, y1 + 20, 640, 960 - y1 - 20, p.linear([(0, "#12384A"), (1, "#081A24")]))
    p.ellipse(320, y1 + 60, 320, 40, fill="!#5FC3DF", stroke=None, extra=p.opacity(0.15))
    tw.crowd(p, 4, 3, 60, 580, 760, 120, ["#0A1F2B", "#10293A"], 10)


def ray(p, x, y, s):
    c = "#4F8AA8"
    p.path(f"M{x - 120 * s} {y + 10 * s} Q{x - 40 * s} {y - 40 * s} {x} {y - 30 * s} "
           f"Q{x + 40 * s} {y - 40 * s} {x + 120 * s} {y + 10 * s} Q{x + 40 * s} {y + 10 * s} "
           f"{x} {y + 40 * s} Q{x - 40 * s} {y + 10 * s} {x - 120 * s} {y + 10 * s} Z", fill=c,
           stroke=None)
    p.path(f"M{x} {y + 36 * s} Q{x + 10 * s} {y + 90 * s} {x + 40 * s} {y + 130 * s}",
           stroke=c, width=4 * s)
    p.ellipse(x, y - 4 * s, 30 * s, 18 * s, fill=lighter(c, 0.25), stroke=None,
              extra=p.opacity(0.6))


def shoal(p, x, y, n, colour, seed=1):
    r = rng(seed)
    for _ in range(n):
        fx = x + r.gauss(0, 50)
        fy = y + r.gauss(0, 22)
        s = r.uniform(0.6, 1.0)
        p.ellipse(fx, fy, 9 * s, 4 * s, fill=colour, stroke=None)
        p.poly([(fx + 8 * s, fy), (fx + 15 * s, fy - 4 * s), (fx + 15 * s, fy + 4 * s)], colour)


def big_fish(p, x, y, s, colour):
    p.ellipse(x, y, 46 * s, 24 * s, fill=colour, stroke=None)
    p.poly([(x + 40 * s, y), (x + 70 * s, y - 22 * s), (x + 66 * s, y + 22 * s)], colour)
    p.circle(x - 26 * s, y - 6 * s, 4 * s, "#0E2A3A")
    p.path(f"M{x - 6 * s} {y - 22 * s} Q{x + 10 * s} {y - 40 * s} {x + 20 * s} {y - 20 * s}",
           fill=colour, stroke=None)


# ---- the player's room ---------------------------------------------------------------------

def player_room(p, mess=False, moon=False, rain=False, snow=False, lamp=None):
    """The player's room: the desk under the window, the bed to the right, a bookshelf. By
    night the desk lamp is lit."""
    lamp = p.dark if lamp is None else lamp
    it.wall(p, 560, "#F6EBD8", "#EEDFC6")
    it.window(p, 70, 140, 230, 220, frame="#8C6A48", curtain="#B9CBD6", moon_at=(0.72, 0.3)
              if moon else None, rain=rain, snow=snow, seed=3)
    it.picture_frame(p, 410, 150, 120, 92)
    it.bookshelf(p, 540, 560, 100, 300, dusty=mess)
    it.planks(p, 560, "#7A5A44", "#4E3A2E")
    it.skirting(p, 560, "#C98A5A")
    it.rug(p, 330, 760, 220, 60, "#9ED6D0")
    it.desk(p, 40, 500, 300, top="#B07A50")
    it.chair(p, 190, 700, "#8A5A38")
    it.desk_lamp(p, 70, 440, 0.9, lit=lamp)
    for i, c in enumerate(("#FF7F57", "#7FB3E0", "#FFD35C")):
        p.rect(250 + i * 16, 396, 14, 44, c)
    it.bed(p, 400, 700, 240, quilt="#7FB3E0")
    if mess:
        p.path("M120 640 Q150 610 190 626 L200 660 Q160 676 126 664 Z", fill="#FF9A8A",
               stroke=None)
        p.path("M150 560 Q190 540 240 556 L236 600 Q196 610 160 596 Z", fill="#7FB3E0",
               stroke=None)
        for x, y in ((380, 830), (460, 880)):
            p.ellipse(x, y, 26, 10, fill="#C9D0D6", stroke=None)
    if lamp:
        p.soft(140, 420, 330, 260, "!#FFE3A0", 0.35)


def desk_close(p, lamp=None, window=True, moon=False, rain=False, snow=False, layer="all"):
    """The desk seen close: the wall and window behind, the desktop from y 560 down, a lamp
    at the left. Props are set on it at about y 600..800. Its `fore` layer is the desktop
    alone, laid over someone sitting at the desk."""
    lamp = p.dark if lamp is None else lamp
    if layer != "fore":
        it.wall(p, 560, "#F6EBD8", "#EEDFC6")
        if window:
            it.window(p, 250, 120, 300, 330, frame="#8C6A48", curtain="#B9CBD6", rain=rain,
                      snow=snow, moon_at=(0.7, 0.28) if moon else None, seed=5)
    if layer != "back":
        top = p.linear([(0, "#C48A5E"), (1, "#9A6440")])
        p.rect(0, 560, 640, 400, top)
        for y in (620, 700, 800, 920):
            p.line([(0, y), (640, y + 6)], "#8A5A38", width=2, extra=p.opacity(0.3))
        p.rect(0, 552, 640, 10, "#7A4E33")
    if layer != "fore":
        it.desk_lamp(p, 70, 600, 1.6, lit=lamp)
    if lamp:
        p.soft(250, 620, 420, 300, "!#FFE3A0", 0.45)


def window_close(p, child=False, rain=False, moon=False, snow=False, town=True, fireworks=False,
                 wall="room"):
    """A window seen close from inside, its sill at y 600: the night sky (the town's lights
    far off, or tiny fireworks), rain streaming down the glass, the moon or snow. `wall` is
    room, child or ward."""
    child = child or wall == "child"
    colours = {"room": ("#F6EBD8", "#EEDFC6"), "child": ("#FFF0F4", "#F7DCE6"),
               "ward": ("#F4F7F6", None)}["child" if child else wall]
    it.wall(p, 960, colours[0], colours[1])
    sky = "rainnight" if rain else p.tod

    def view(q, x, y, w, h):
        if fireworks:
            for fx, fy, r_, col in ((x + w * 0.3, y + h * 0.5, 24, "#FF8FC0"),
                                    (x + w * 0.62, y + h * 0.42, 30, "#FFD35C"),
                                    (x + w * 0.8, y + h * 0.58, 18, "#9ED6D0")):
                na.firework(q, fx, fy, r_, col, seed=int(fx), rays=14)
        if town:
            tw.skyline(q, y + h, "#10283A" if q.dark or rain else "#B8C4CC", seed=13,
                       lit=q.dark or rain, h0=20, h1=90, x0=x, x1=x + w)

    it.window(p, 90, 110, 460, 470, frame="#C9A27A" if child else "#8C6A48",
              curtain="#FFD1C2" if child else "#B9CBD6", rain=rain, snow=snow, sky=sky,
              moon_at=(0.68, 0.3) if moon else None, seed=11, view=view)
    p.rect(60, 590, 520, 24, "#C9A27A" if child else "#A8714A", rx=6)
    p.rect(70, 614, 500, 10, "#8A6A48", extra=p.opacity(0.5))


def floor_close(p):
    """The floorboards seen close, a strip of the skirting at the top."""
    it.wall(p, 200, "#F6EBD8", "#EEDFC6")
    it.planks(p, 200, "#8A6A54", "#5A4436")
    it.skirting(p, 200, "#C98A5A")


def bedside(p, light="morning"):
    """A pillow and the quilt's edge seen close, morning light slanting through curtains."""
    it.wall(p, 420, "#F6EBD8", "#EEDFC6")
    it.window(p, 330, 40, 260, 300, frame="#8C6A48", curtain="#B9CBD6", seed=7)
    p.rect(0, 420, 640, 540, "#FFFBF0")
    p.rect(0, 420, 640, 30, "#E9E2D4")
    p.rect(60, 470, 400, 190, "#FFFFFF", rx=70)
    p.path("M80 560 Q260 520 440 560", stroke="#E6DED0", width=4)
    p.path("M0 700 Q200 660 400 690 T640 680 L640 960 L0 960 Z", fill="#7FB3E0", stroke=None)
    p.path("M0 700 Q200 660 400 690 T640 680", stroke="#9CC8EC", width=10)
    if light == "moon":
        for k in range(2):
            x = 360 + k * 110
            p.poly([(x, 40), (x + 50, 40), (x - 120, 960), (x - 200, 960)], "!#D4FCFD",
                   extra=p.opacity(0.16))
    if light == "morning":
        for k in range(3):
            x = 300 + k * 90
            p.poly([(x, 40), (x + 50, 40), (x - 120, 960), (x - 220, 960)], "!#FFF3C8",
                   extra=p.opacity(0.22))


def bathroom(p):
    """A small bathroom: a round mirror over the basin, tiles."""
    p.fill("#EEF4F6")
    for y in range(0, 600, 40):
        p.line([(0, y), (640, y)], "#D5E0E6", width=2)
    for x in range(0, 640, 40):
        p.line([(x, 0), (x, 600)], "#D5E0E6", width=2)
    p.rect(150, 90, 340, 380, "#C9D0D6", rx=170)
    p.rect(164, 104, 312, 352, p.linear([(0, "#E6F6F8"), (1, "#BFE2E8")]), rx=156)
    p.poly([(200, 180), (260, 130), (290, 150), (220, 210)], "#FFFFFF", extra=p.opacity(0.6))
    p.rect(100, 560, 440, 40, "#FFFFFF", rx=16)
    p.rect(130, 600, 380, 360, "#F3F6F7")
    p.rect(300, 530, 40, 34, "#C9D0D6", rx=6)
    p.rect(430, 520, 30, 44, "#FF9A8A", rx=8)
    p.rect(470, 530, 24, 34, "#9ED6D0", rx=6)


def kitchen(p):
    """The kitchen corner: a stove with a pot, a window over the sink, a cutting board."""
    it.wall(p, 520, "#F3EBDD")
    for y in range(300, 520, 30):
        p.line([(0, y), (640, y)], "#E2D6C2", width=2)
    it.window(p, 380, 90, 200, 170, frame="#8C6A48", sky="day")
    p.rect(0, 520, 640, 440, "#D9CBB6")
    p.rect(0, 470, 640, 60, "#B07A50")
    p.rect(0, 530, 640, 240, "#EFE6D8")
    for x in (0, 213, 426):
        p.rect(x + 10, 548, 193, 200, "#F8F2E8", rx=6)
        p.rect(x + 95, 640, 24, 8, "#C9A27A", rx=4)
    p.rect(60, 440, 200, 34, "#5A6470", rx=6)
    p.ellipse(160, 432, 70, 12, fill="#3A4854", stroke=None)
    p.rect(100, 380, 120, 56, "#C9D0D6", rx=10)
    p.rect(92, 376, 136, 12, "#AAB4BA", rx=6)
    for k in (-20, 10):
        p.path(f"M{160 + k} 360 Q{150 + k} 330 {160 + k} 300", stroke="!#FFFFFF", width=4,
               extra=p.opacity(0.6))
    p.rect(330, 440, 150, 26, "#E8C49A", rx=4)
    for x, c in ((360, "#FF7F57"), (400, "#8CC084"), (440, "#FFD35C")):
        p.circle(x, 438, 12, c)


def front_door(p, open_=0.0, mail_open=False):
    """The player's front door from the landing: the door, a mailbox on the wall, a lamp."""
    tod = p.tod
    na.sky(p, "night" if p.dark else tod, 300)
    p.rect(0, 200, 640, 400, "#E6DCCB")
    it.door(p, 200, 640, 200, 380, colour="#7A5A44", open_=open_, light="#FFF3DC")
    p.rect(430, 380, 90, 70, "#C9D0D6", rx=6)
    if mail_open:
        p.rect(436, 388, 78, 54, "#3A4450", rx=3)
        p.poly([(430, 380), (520, 380), (530, 352), (440, 352)], "#DDE2E6")
    else:
        p.rect(440, 396, 70, 8, "#5A6470")
    p.rect(0, 640, 640, 320, p.linear([(0, "#C9BBA6"), (1, "#A8987E")]))
    tw.streetlight(p, 560, 640, 200, lit=p.dark, s=0.7)
    p.rect(0, 180, 640, 24, "#8A96A8")
