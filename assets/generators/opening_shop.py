"""The opening's parts of the glasses shop. The shop itself is the place kit's (KitPlaceShopOutside
and KitPlaceShopInside, with their night variants), the one the stories are set in; these parts
stand in front of it where the opening needs them to move or to hide something, drawn with the
place kit's own pens and colours so they are the same wood and light:

- the shop's door, which opens (its doorway lit behind it), in the evening light of the outside;
- the counter and the lamp over it, which the clerk stands behind;
- the open case on the counter seen close up, where the four glasses lie.
"""
import os
import sys

PLACE_KIT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                          "pictures", "kit", "generator"))
if PLACE_KIT not in sys.path:
    sys.path.insert(0, PLACE_KIT)

import canvas  # noqa: E402  (the place kit's generator)
import interior  # noqa: E402
from canvas import darker, lighter  # noqa: E402

# Where the kit's shop has them (places_town.shop_outside and shop_inside).
DOOR = (380, 412, 132, 188)     # the door leaf inside its frame, outside
COUNTER = (40, 640, 560, 180)   # the counter, its top edge at y 640, inside
LAMP = (320, 300, 1.2, 300)     # the lamp over the counter: x, y, size, cord
SHOP_WOOD = "#7A4E33"
LIT_GLASS = [(0, "!#FFE9A8"), (1, "!#FFC66B")]


def door_leaf():
    """The door as the outside shows it by night: a wooden leaf with six lit panes and a brass
    knob. Its picture's (0, 0) is the leaf's top-left corner."""
    p = canvas.Plate("OpShopDoor", DOOR[2], DOOR[3], tod="night")
    glass = p.linear(LIT_GLASS)
    p.rect(0, 0, DOOR[2], DOOR[3], "#8A5A38")
    for row in range(3):
        for col in range(2):
            p.rect(10 + col * 60, 10 + row * 52, 52, 44, glass, rx=2)
    p.circle(120, 108, 6, "#F2C14E")
    return p.svg()[0]


def doorway():
    """What the open door shows: the lit shop inside, shelves of frames far off."""
    p = canvas.Plate("OpShopDoorway", DOOR[2], DOOR[3], tod="day")
    p.rect(0, 0, DOOR[2], DOOR[3], p.linear([(0, "!#FFF1C8"), (1, "!#FFC978")]))
    for k, y in enumerate((40, 86, 132)):
        p.rect(12, y, 108, 5, "#D9A86A")
        for i in range(4):
            interior.glasses_icon(p, 26 + i * 27, y - 8, 9,
                                  interior.FRAME_COLOURS[(k * 3 + i) % 10])
    p.soft(66, 80, 70, 60, "!#FFFFFF", 0.5)
    return p.svg()[0]


def counter():
    """The shop's counter by itself, to stand in front of the clerk."""
    p = canvas.Pic("OpShopCounter")
    interior.counter(p, *COUNTER, top="#B07A50", front=SHOP_WOOD)
    return p.svg()


def lamp():
    """The lamp over the counter by itself, which hangs in front of the clerk."""
    p = canvas.Pic("OpShopLamp")
    x, y, s, cord = LAMP
    interior.hanging_lamp(p, x, y, s, lit=True, cord=cord)
    return p.svg()


def case_close_up():
    """The case open on the counter, close up: a velvet bed with four cushions under a spot of
    light, the satin lid raised behind. The four glasses lie on the cushions at (168, 410),
    (472, 410), (168, 650) and (472, 650)."""
    p = canvas.Plate("OpCaseCloseUp")
    p.fill(p.linear([(0, "#B07A50"), (1, darker("#B07A50", 0.35))]))
    for y in range(40, 960, 64):
        p.path("M0 %d Q320 %d 640 %d" % (y, y + 18, y - 6), fill=None,
               stroke=darker("#B07A50", 0.25), width=3, extra=p.opacity(0.4))
    box = "#4A2A1A"
    brass = "#D9B45A"
    p.poly([(20, 40), (620, 40), (600, 232), (40, 232)], box, stroke=canvas.OUTLINE)
    p.poly([(44, 60), (596, 60), (580, 220), (60, 220)],
           p.linear([(0, "#FFF9EA"), (1, "#E8D2AE")]))
    p.path("M90 90 Q320 130 550 90", fill=None, stroke="#FFFFFF", width=6,
           extra=p.opacity(0.7))
    p.rect(24, 226, 592, 546, box, rx=22, stroke=canvas.OUTLINE)
    p.rect(36, 236, 568, 526, None, rx=16, stroke=brass, width=4)
    p.rect(52, 252, 536, 494, p.radial([(0, "#9A3256"), (0.7, "#6E1A3A"), (1, "#4A0E26")],
                                       cy=0.4, r=0.7), rx=12)
    for cx, cy in [(168, 420), (472, 420), (168, 660), (472, 660)]:
        p.ellipse(cx, cy, 118, 30, fill="#3E0A20", stroke=None, extra=p.opacity(0.55))
        p.ellipse(cx, cy - 6, 106, 22, fill=lighter("#8A2A50", 0.15), stroke=None,
                  extra=p.opacity(0.55))
    p.rect(300, 768, 40, 26, brass, rx=6, stroke=canvas.OUTLINE)
    p.soft(320, 460, 330, 340, "!#FFFFFF", 0.45)
    p.ellipse(320, 480, 460, 560, fill=p.radial([(0, "#000000", 0), (0.75, "#000000", 0),
                                                 (1, "#1A0E08", 0.7)]), stroke=None)
    return p.svg()[0]


def pictures():
    """Picture name -> SVG text, and for the cropped parts where their (0, 0) lies."""
    counter_svg, counter_at = counter()
    lamp_svg, lamp_at = lamp()
    return ({"OpShopDoor": door_leaf(), "OpShopDoorway": doorway(), "OpShopCounter": counter_svg,
             "OpShopLamp": lamp_svg, "OpCaseCloseUp": case_close_up()},
            {"OpShopCounter": counter_at, "OpShopLamp": lamp_at})
