"""The four ending backgrounds, each a composition on the whole 640 x 960 stage drawn from the
top-left corner (the story player's ending holder); the talk window covers the lower part,
so what matters stands above y 600."""

import poses as po
from canvas import OUTLINE as O
from compose import still
from details import PLAYER_SKIN, SKIN


def ending(n):
    return still(f"EndingBG{n}", stage=True)


def joined_hands(p, x, y, k=1.0):
    """Two hands joined, seen close: his from the left, hers from the right, fingers laced."""
    def t(u, v):
        return (x + u * k, y + v * k)
    p.blob([t(-330, 40), t(-150, 0), t(-140, 90), t(-330, 130)], "#3A4A6B", stroke=O, tension=0.3)
    p.blob([t(330, 40), t(160, 10), t(150, 90), t(330, 110)], "#FFFFF0", stroke=O, tension=0.3)
    p.blob([t(-160, 6), t(-40, -30), t(40, -20), t(60, 40), t(-20, 90), t(-150, 86)], PLAYER_SKIN,
           stroke=O, tension=0.6)
    p.blob([t(170, 20), t(60, -10), t(-10, 10), t(0, 60), t(60, 90), t(160, 84)], SKIN, stroke=O,
           tension=0.6)
    for u in (-10, 14, 38):
        p.blob([t(u - 8, -24), t(u + 8, -30), t(u + 14, 30), t(u - 4, 34)], PLAYER_SKIN,
               stroke=O, tension=0.6)


def e1():
    c = ending(1)
    c.place("KitPlaceParkSpring", 420, 430, 1.35)
    c.over("KitOverlayWarm", 0.9)
    c.sized("KitH1HandHolding", 400, 110, 2.4)
    c.over("KitOverlayPetals", zoom=1.0)
    return c


def e2():
    c = ending(2)
    c.place("KitPlaceRiverGold", 320, 480, 1.0)
    c.over("KitOverlaySnow", 0.9)
    c.art(lambda p: joined_hands(p, 320, 470, 1.0), "Hands")
    c.big("KitPropGlassesGirl2", 1.8, 330, 330, rot=-4)
    c.over("KitOverlayWarm", 0.8)
    return c


def e3():
    c = ending(3)
    c.place("KitPlaceRiverDawn", 320, 480, 1.0)
    c.who("player", "DawnHand", po.back(arm_far=(30, 0)), 400, 660, k=1.5)
    c.who(3, "DawnHand", po.back(arm_far=(30, 0)), 250, 660, k=1.45)
    c.art(lambda p: p.ellipse(326, 452, 12, 10, fill=SKIN, stroke=O), "Hands")
    return c


def e4():
    c = ending(4)
    c.place("KitPlaceHilltopNight", 320, 480, 1.0)

    def shooting(p):
        p.line([(80, 120), (250, 200)], "!#FFFFFF", width=3, extra=p.opacity(0.8))
        p.soft(250, 200, 20, 20, "!#FFFFFF", 0.9)
    c.art(shooting, "Star")
    c.sized("KitH4HandHolding", 410, 100, 2.3)
    c.kit("KitSparkle", 390, 236, 1.1)

    def silver_line(p):
        p.line([(338, 268), (386, 240)], "#FFFFFF", width=6, extra=p.opacity(0.6))
        p.line([(338, 268), (386, 240)], "#B8BCC4", width=2)
    c.art(silver_line, "Line")
    return c


def compositions():
    return [e1(), e2(), e3(), e4()]
