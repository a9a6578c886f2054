"""Reika's story pictures: the glasses track (1-1 .. 1-7) and the human track (2-1 .. 2-7).
Window coordinates: the origin at the centre, x -260..260, y -195..195."""

import poses as po
from compose import still
from details import breast_pocket, old_hands, palm_up

LEMON = "#FFFF66"


def pocket_glasses(c, x, y, k=0.42, face="Smile"):
    """The lemon glasses peeking out of the player's breast pocket at (x, y)."""
    c.glasses(2, x, y - 70 * k / 0.42, k, face, rot=-6)
    c.art(lambda p: breast_pocket(p, x, y), "Pocket")


def r1_1_1():
    c = still("ReikaSImage1-1-1")
    c.place("KitPlaceDeskNight", 300, 660, 1.05)
    c.pic("KitPropGiftBoxOpen", -100, 40)
    c.glasses(2, 130, -70, 0.55, "Closed")
    return c


def r1_2_1():
    c = still("ReikaSImage1-2-1")
    c.place("KitPlaceDeskMorning", 420, 640, 1.2)
    c.pic("KitPropTeapot", -150, 30)
    c.pic("KitPropMugBear", -20, 60)
    c.glasses(2, 140, -40, 0.5, "Smile", stand=True)
    c.over("KitOverlayMorning")
    return c


def r1_3_1():
    c = still("ReikaSImage1-3-1")
    c.place("KitPlaceTeaShopGrey", 260, 470, 0.9)
    c.who("player", "JacketChest", po.stand("normal", head=-4), 150, 250, k=1.6, flip=True,
          top_style="jacket")
    pocket_glasses(c, 170, 60, 0.34)
    return c


def r1_3_2():
    c = still("ReikaSImage1-3-2")
    c.place("KitPlaceTeaShopRain", 320, 520, 1.1)
    c.who("player", "JacketShelter", po.stand("sad", view="front"), 40, 190, k=1.0,
          top_style="jacket")
    c.glasses(2, 56, 6, 0.16, "Surprised")
    c.over("KitOverlayRainHeavy")
    return c


def r1_4_1():
    c = still("ReikaSImage1-4-1")
    c.place("KitPlaceShopInside", 320, 660, 1.7)
    c.big("KitPropEnvelopeOld", 1.2, -80, 40, rot=-6)
    c.glasses(2, 150, -60, 0.5, "Normal")
    return c


def r1_4_2():
    c = still("ReikaSImage1-4-2")
    c.place("KitPlaceDeskDay", 300, 640, 1.15)
    c.pic("KitPropEnvelopeOpen", -170, 60, scale=0.8, rot=10)
    c.big("KitPropLetter", 1.0, 20, 60, rot=-4)
    c.glasses(2, 160, -120, 0.5, "Sad")
    return c


def r1_5_1():
    c = still("ReikaSImage1-5-1")
    c.place("KitPlaceTrainRapeseed", 180, 380, 1.3)
    c.glasses(2, 40, 0, 0.6, "Happy", stand=True)
    return c


def r1_5_2():
    c = still("ReikaSImage1-5-2")
    c.place("KitPlaceWard", 430, 300, 1.6)
    c.art(lambda p: old_hands(p, 0, 80, 1.0), "Hands")
    c.big("KitPropGlassesGirl2", 1.3, 0, 50)
    c.over("KitOverlayMorning", 0.9)
    return c


def r1_5_3():
    c = still("ReikaSImage1-5-3")
    c.place("KitPlaceWard", 360, 480, 0.9)
    c.who("old_lady", "SitUpGaze", po.sit("normal", head=-10, arms=(20, 40)), 130, 150, k=0.9,
          flip=True)
    c.fore("KitPlaceWardFore")
    c.who("player", "DoorBack", po.back(arm_near=(30, 40)), -190, 300, k=1.15)
    return c


def r1_5_4():
    c = still("ReikaSImage1-5-4")
    c.place("KitPlaceTrainSunset", 200, 420, 1.25)
    c.art(lambda p: palm_up(p, 30, 60, 1.4, turn=-8), "Palm")
    c.big("KitPropGlassesGirl2Folded", 1.2, 30, 30, rot=-10)
    c.over("KitOverlayWarm")
    return c


def r1_6_1():
    c = still("ReikaSImage1-6-1")
    c.place("KitPlaceDeskRain", 330, 520, 1.0)
    c.glasses(2, 60, -10, 0.55, "Sad")
    c.over("KitOverlayLightning", 0.8)
    return c


def r1_7_1():
    c = still("ReikaSImage1-7-1")
    c.place("KitPlaceFestival", 330, 330, 1.25)

    def glow(p):
        for x in (-132, 132):
            for dx, dy, col in ((-40, -20, "!#FF7F57"), (20, 10, "!#FFD27A"),
                                (50, -36, "!#E8463A")):
                p.soft(x + dx, dy, 26, 26, col, 0.7)
    c.art(glow, "Glow")
    c.over("KitOverlayLens2")
    return c


def r1_7_2():
    c = still("ReikaSImage1-7-2")
    c.place("KitPlaceRiverbank", 320, 300, 1.0)
    c.who(2, "OwnHands", po.stand("surprised", view="front", head=12, arm_far=(30, 90),
                                  arm_near=(30, 90)), 0, 260, k=1.25)
    c.over("KitOverlayMemory", 0.6)
    c.over("KitOverlayGlimmer", 0.8)
    return c


def r1_7_3():
    c = still("ReikaSImage1-7-3")
    c.place("KitPlaceRiverbank", 320, 560, 1.0)
    c.who("player", "SitSlopeLemon", po.sit("smile", view="back", arms=(10, 20)), 90, 200,
          k=0.95, glasses=LEMON)
    return c


# ---- the human track ----------------------------------------------------------------------

def r2_1_1():
    c = still("ReikaSImage2-1-1")
    c.place("KitPlaceRoomMorning", 300, 560, 1.0)
    c.who(2, "BlanketSquint", po.sit("closed", view="three", head=-8), -30, 200, k=1.0,
          costume="blanket", flip=True)
    c.over("KitOverlayMorning")
    return c


def r2_1_2():
    c = still("ReikaSImage2-1-2")
    c.place("KitPlaceBathroom", 320, 300, 1.2)
    c.sized("KitH2CloseUpSurprised", 0, -170, 0.9)
    c.art(lambda p: __import__("details").open_hand(p, -62, 110, 1.2, turn=30), "Hand")
    return c


def r2_2_1():
    c = still("ReikaSImage2-2-1")
    c.place("KitPlaceRoomDay", 330, 700, 1.3)
    c.who(2, "KneelPour", po.kneel("smile", arms=(60, 30)), 90, 170, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropTeapot", hx - 50, hy + 10, scale=0.75, rot=-24)
    c.pic("KitPropTeacup", -120, 150, scale=0.8)
    c.pic("KitPropTeacup", -20, 160, scale=0.8)
    c.pic("KitPropSteam", -120, 96, scale=0.8)
    c.pic("KitPropSteam", -20, 106, scale=0.8)
    return c


def r2_3_1():
    c = still("ReikaSImage2-3-1")
    c.place("KitPlaceShoppingStreet", 320, 560, 1.0)
    c.who("player", "WalkSleeve", po.walk("smile", head=6), 20, 190, k=1.0)
    c.who(2, "CoatSleeve", po.walk("shy", 1, arm_near=(64, 10)), 110, 190, k=0.95, costume="coat")

    def shoppers(p):
        import town as tw
        tw.crowd(p, 31, 5, -280, 280, 150, 220, ["#7A8AA8", "#A87A6A", "#6A8A7A", "#8A7AA8"], 20,
                 a=0.9)
    c.art(shoppers, "Crowd")
    return c


def r2_3_2():
    c = still("ReikaSImage2-3-2")
    c.place("KitPlaceShoppingStreetRain", 320, 560, 1.0)
    c.who("player", "UnderUmbrella", po.stand("surprised"), -40, 190, k=1.05)
    c.who(2, "Tiptoe", po.stand("smile", arm_near=(168, 10), leg_near=(-6, 0), leg_far=(6, 0)),
          80, 178, k=0.95)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpenYellow", hx - 60, hy - 110, rot=-34)
    c.over("KitOverlayRain")
    return c


def r2_4_1():
    c = still("ReikaSImage2-4-1")
    c.place("KitPlaceDeskNight", 330, 600, 1.05)
    c.who(2, "WriteDesk", po.stand("normal", view="front", head=14), 10, 110, k=1.0)
    c.fore("KitPlaceDeskNightFore")
    c.big("KitPropLetterWriting", 0.75, -10, 110, rot=-3)
    c.pic("KitPropFountainPen", 60, 90)
    c.pic("KitPropCrumpledPaper", -190, 120)
    c.pic("KitPropCrumpledPaper", 200, 140, rot=40)
    c.pic("KitPropCrumpledPaper", 160, 90, rot=90)
    return c


def r2_4_2():
    c = still("ReikaSImage2-4-2")
    c.place("KitPlaceFrontDoorMail", 380, 480, 1.0)
    c.who(2, "HoldLetter", po.hold("shy"), -30, 185, k=1.05)
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropEnvelopeOld", (hx + fx) / 2, hy + 6, scale=0.55)
    c.over("KitOverlayMorning", 0.7)
    return c


def r2_5_1():
    c = still("ReikaSImage2-5-1")
    c.place("KitPlaceTrainSea", 200, 420, 1.15)
    c.who(2, "TrainSeat", po.sit("shy", arms=(30, 40), head=6), 30, 175, k=1.0)
    return c


def r2_5_2():
    c = still("ReikaSImage2-5-2")
    c.place("KitPlaceSeasideHouse", 470, 540, 1.5)
    c.who("old_lady", "Hug", po.stand("closed", arm_near=(80, 30), arm_far=(70, 40)), 50, 180,
          k=1.0)
    c.who(2, "RunIntoArms", po.stand("crying", arm_near=(80, 20), arm_far=(70, 30), lean=8), -20,
          186, k=0.95, flip=True)
    return c


def r2_5_3():
    c = still("ReikaSImage2-5-3")
    c.place("KitPlaceSeasideHouse", 380, 520, 0.9)

    def chair(p):
        from canvas import OUTLINE as O
        p.blob([(70, 70), (120, 70), (128, 120), (62, 120)], "#D9B88A", stroke=O, tension=0.3)
        p.blob([(104, 20), (128, 24), (130, 90), (110, 86)], "#D9B88A", stroke=O, tension=0.3)
    c.art(chair, "Chair")
    c.who("old_lady", "RattanGaze", po.sit("closed", head=-6), 96, 118, k=0.5, flip=False)
    return c


def r2_6_1():
    c = still("ReikaSImage2-6-1")
    c.place("KitPlaceRoomNight", 330, 690, 1.3)

    def table(p):
        from canvas import OUTLINE as O
        p.blob([(-230, 40), (230, 40), (250, 80), (-250, 80)], "#B07A50", stroke=O, tension=0.2)
        p.rect(-200, 80, 24, 100, "#8A5A38", stroke=O)
        p.rect(176, 80, 24, 100, "#8A5A38", stroke=O)
    c.art(table, "Table")
    c.sized("KitH2CloseUpSleeping", -20, -90, 0.55, rot=-76)
    c.pic("KitPropTeacup", 120, 20, scale=0.7)
    c.pic("KitPropTeacup", 190, 26, scale=0.7)
    c.pic("KitPropClockEleven", -190, -130, scale=0.8)
    c.over("KitOverlayLamp", 0.6)
    return c


def r2_7_1():
    c = still("ReikaSImage2-7-1")
    c.place("KitPlaceTeaCounter", 320, 560, 1.1)
    c.who(2, "ApronCounter", po.stand("smile", view="front"), 60, 150, k=1.0, costume="apron")
    c.fore("KitPlaceTeaCounterFore")
    c.pic("KitPropTeacupNew", -110, 70, scale=0.8)
    c.pic("KitPropMugBear", -20, 60, scale=0.7)
    return c


def r2_7_2():
    c = still("ReikaSImage2-7-2")
    c.place("KitPlaceNightStreetSnow", 320, 620, 1.0)
    c.who("player", "PocketHand", po.stand("smile", arm_far=(40, 20)), 70, 190, k=1.05,
          scarf="#9ED6D0")
    c.who(2, "CatchSnow", po.stand("happy", arm_near=(70, 60), arm_far=(30, -10), head=-10),
          -40, 186, k=1.0, costume="coat")
    hx, hy = c.hands["near"]
    c.kit("KitSparkleSmall", hx - 4, hy - 18, 0.8)
    c.over("KitOverlaySnow")
    return c


def compositions():
    return [f() for f in (r1_1_1, r1_2_1, r1_3_1, r1_3_2, r1_4_1, r1_4_2, r1_5_1, r1_5_2, r1_5_3,
                          r1_5_4, r1_6_1, r1_7_1, r1_7_2, r1_7_3, r2_1_1, r2_1_2, r2_2_1, r2_3_1,
                          r2_3_2, r2_4_1, r2_4_2, r2_5_1, r2_5_2, r2_5_3, r2_6_1, r2_7_1, r2_7_2)]
