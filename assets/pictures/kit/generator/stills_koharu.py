"""Koharu's story pictures: the glasses track (chapters 1-1 .. 1-7) and the human track
(2-1 .. 2-7). Window coordinates: the origin at the centre, x -260..260, y -195..195."""

import poses as po
from compose import still
from details import arm_pillow, open_hand, picnic, small_hands

BOOK = "KitPropPictureBook"
SKIN = "#FFE3CF"
PLAYER_SKIN = "#F5D2B8"
RED = "#FF3300"


def k1_1_1():
    c = still("KohalSImage1-1-1")
    c.place("KitPlaceDeskNight", 330, 650, 1.0)
    c.pic("KitPropGlassesBlack", 190, 120, rot=18)
    c.pic("KitPropShopBag", -120, 10, scale=1.1)
    c.glasses(1, 60, -60, 0.62, "Closed")
    return c


def k1_1_2():
    c = still("KohalSImage1-1-2")
    c.place("KitPlaceRoomDusk", 330, 470, 0.84)
    c.over("KitOverlayWarm", 0.8).over("KitOverlayDusk", 0.5)
    c.over("KitOverlayLens1")
    return c


def k1_2_1():
    c = still("KohalSImage1-2-1")
    c.place("KitPlaceParkSpring", 400, 520, 0.95)
    c.over("KitOverlayPetals", zoom=0.9)
    c.over("KitOverlayLens1")
    return c


def k1_2_2():
    c = still("KohalSImage1-2-2")
    c.place("KitPlaceParkSpring", 470, 380, 2.2)
    c.over("KitOverlayMemory", 0.7)

    def lens(p):
        from canvas import OUTLINE as O
        # one lens seen very close: its rim sweeping across, the glass catching the sky
        rim = "M-300 240 Q-330 -120 20 -190 Q330 -230 330 60"
        p.path(rim + " L330 260 L-300 260 Z", fill="#FFFFFF", stroke=None,
               extra=' fill-opacity="0.18"')
        p.path(rim, fill=None, stroke=O, width=44)
        p.path(rim, fill=None, stroke=RED, width=36)
        p.path("M-250 200 Q-270 -90 20 -150", fill=None, stroke="#FFFFFF", width=6,
               extra=p.opacity(0.5))
        p.path("M-120 -60 Q-40 -110 60 -100", fill=None, stroke="#FFFFFF", width=14,
               extra=p.opacity(0.35))
    c.art(lens)
    c.big("KitPropPetal", 2.2, 30, 40, rot=24)
    return c


def k1_3_1():
    c = still("KohalSImage1-3-1")
    c.place("KitPlaceDeskNight", 300, 690, 1.15)
    c.big("KitPropPhoneLit", 1.3, 110, 50, rot=-12)
    c.glasses(1, -120, -80, 0.6, "Surprised")
    return c


def k1_3_2():
    c = still("KohalSImage1-3-2")
    c.place("KitPlaceWindowChild", 320, 470, 1.05)
    c.pic("KitPropNightLight", -170, 100)
    c.pic("KitPropCrayonBox", 160, 110)
    c.big("KitPropGlassesGirl1", 1.5, -10, 40)
    c.art(lambda p: small_hands(p, [(-120, 52, -1), (100, 52, 1)]))
    c.over("KitOverlayMemory")
    return c


def k1_4_1():
    c = still("KohalSImage1-4-1")
    c.place("KitPlaceWindowRain", 320, 390, 1.2)
    c.over("KitOverlayLightning", 0.85)
    return c


def k1_4_2():
    c = still("KohalSImage1-4-2")
    c.place("KitPlaceFloorNight", 320, 700, 1.0)
    c.big("KitPropGlassesGirl1Cracked", 1.8, 0, 10, rot=-8)
    c.over("KitOverlayNight", 0.4)
    return c


def k1_4_3():
    c = still("KohalSImage1-4-3")
    c.place("KitPlaceShopInside", 320, 520, 0.95)
    c.who("young_manager", "HandOver", po.reach("smile", 70), 90, 150, k=0.9)
    c.fore("KitPlaceShopInsideFore")
    c.pic("KitPropGlassesGirl1", c.hands["near"][0] - 26, c.hands["near"][1] - 4, scale=0.5)
    c.who("little_koharu", "Peek", po.stand("shy", head=-8), -120, 190, k=0.95, flip=True)
    c.who("mother", "Stand", po.stand("smile"), -150, 190, k=0.9, flip=True)
    c.over("KitOverlaySepia")
    return c


def k1_4_4():
    c = still("KohalSImage1-4-4")
    c.place("KitPlaceNightStreetRain", 300, 620, 1.0)
    c.who("player", "RunUmbrella", po.run("sad", arm_far=(40, 120), arm_near=(60, 100)), 0, 170,
          k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpen", hx - 10, hy - 140, rot=-24)
    c.over("KitOverlayRainHeavy")
    return c


def k1_4_5():
    c = still("KohalSImage1-4-5")
    c.place("KitPlaceShopOutsideRain", 320, 470, 0.9)
    c.over("KitOverlayRain")
    return c


def k1_4_6():
    c = still("KohalSImage1-4-6")
    c.place("KitPlaceNightStreetWet", 320, 740, 1.0)

    def shadow(p):
        p.blob([(-160, 200), (-100, 200), (-70, 40), (-84, -60), (-104, -76), (-118, -40),
                (-130, 60)], "#050C10", extra=p.opacity(0.7))
    c.art(shadow)
    c.over("KitOverlayLens1")
    return c


def k1_5_1():
    c = still("KohalSImage1-5-1")
    c.place("KitPlaceDeskDay", 320, 700, 1.3)
    c.big("KitPropGlassesCaseOld", 1.5, 0, 20)
    return c


def k1_5_2():
    c = still("KohalSImage1-5-2")
    c.place("KitPlaceDeskDay", 320, 760, 1.6)
    c.big("KitPropPictureBookPage", 1.45, 0, 0, rot=-2)
    return c


def k1_5_3():
    c = still("KohalSImage1-5-3")
    c.place("KitPlaceShopInside", 320, 520, 1.0)
    c.who("manager", "HoldUp", po.hold("smile", arm_far=(40, 60), arm_near=(40, 60)), 0, 200,
          k=1.0)
    c.fore("KitPlaceShopInsideFore")
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropGlassesCaseOld", (hx + fx) / 2, hy + 14, scale=0.45)
    return c


def k1_6_1():
    c = still("KohalSImage1-6-1")
    c.place("KitPlaceFestival", 40, 470, 1.3)
    return c


def k1_6_2():
    c = still("KohalSImage1-6-2")
    c.place("KitPlaceRiverFireworks", 330, 330, 0.95)

    def reflections(p):
        for x, col in ((-150, "#FF7F57"), (150, "#FFD35C")):
            p.soft(x, 150, 70, 40, "!" + col, 0.5)
    c.glasses(1, 0, 40, 1.0, "Happy")
    c.art(reflections, "Glints")
    return c


def k1_6_3():
    c = still("KohalSImage1-6-3")
    c.place("KitPlaceDream", 320, 480, 1.0)
    c.over("KitOverlayGlimmer").over("KitOverlayGlimmer", zoom=1.3)
    for x, y, s in ((-150, -60, 0.8), (90, -110, 0.6), (170, 70, 0.9), (-40, 120, 0.5)):
        c.kit("KitSparkle", x, y, s, alpha=0.7)
    return c


def k1_6_4():
    c = still("KohalSImage1-6-4")
    c.place("KitPlaceRiverStreet", 360, 600, 1.0)
    c.who("player", "WalkRed", po.walk("normal"), 40, 180, k=0.85, flip=True, glasses=RED,
          frame="round")
    return c


def k1_7_1():
    c = still("KohalSImage1-7-1")
    c.place("KitPlaceDeskMorning", 360, 650, 1.1)
    c.big("KitPropBookletClosed", 1.2, -110, 30, rot=-8)
    c.big("KitPropGlassesGirl1Folded", 1.4, 110, 80, rot=6)
    c.over("KitOverlayMorning")
    return c


def k1_7_2():
    c = still("KohalSImage1-7-2")
    c.place("KitPlaceShopInside", 320, 540, 1.0)
    c.who("manager", "Lean", po.stand("closed", lean=14, arm_near=(60, 40), arm_far=(50, 40)),
          40, 200, k=1.0)
    c.fore("KitPlaceShopInsideFore")
    c.pic("KitPropVelvetTray", 0, 118, scale=0.6)
    c.pic("KitPropGlassesGirl1", 0, 110, scale=0.6)
    c.who("player", "BackListen", po.back(head=-4), -200, 330, k=1.1)
    c.over("KitOverlayGolden", 0.7)
    return c


def k1_7_3():
    c = still("KohalSImage1-7-3")
    c.place("KitPlacePark", 480, 500, 0.95)
    c.over("KitOverlayGolden")
    return c


# ---- the human track ----------------------------------------------------------------------

def k2_1_1():
    c = still("KohalSImage2-1-1")
    c.place("KitPlaceBedside", 300, 560, 1.0)
    c.pic("KitPropGlassesGirl1Folded", -60, -10, rot=-6)
    c.art(lambda p: open_hand(p, 100, 40, 1.2, turn=-20))
    c.over("KitOverlayMorning")
    return c


def k2_1_2():
    c = still("KohalSImage2-1-2")
    c.place("KitPlaceRoomDay", 160, 360, 1.6)
    c.sized("KitH1CloseUpShy", 0, -215, 1.0)
    c.big("KitPropGlassesBlack", 1.3, -20, 120, rot=-4)
    c.pic("KitPropCloth", 60, 130, rot=-10)
    c.art(lambda p: small_hands(p, [(-120, 124, -1), (66, 118, 1)]))
    c.over("KitOverlayMorning", 0.8)
    return c


def k2_2_1():
    c = still("KohalSImage2-2-1")
    c.place("KitPlaceShoppingStreet", 320, 430, 0.85)

    def towering(p):
        import town as tw
        tw.crowd(p, 11, 5, -300, 300, 260, 360, ["#7A8AA8", "#A87A6A", "#6A8A7A", "#8A7AA8"], 20)
    c.art(towering, "Crowd")
    return c


def k2_2_2():
    c = still("KohalSImage2-2-2")
    c.place("KitPlaceStation", 320, 360, 1.2)
    c.who(1, "BagAlone", po.hold("sad"), 0, 190, k=0.95)
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropShoppingBag", (hx + fx) / 2, hy + 52, scale=0.7)
    return c


def k2_2_3():
    c = still("KohalSImage2-2-3")
    c.place("KitPlaceStation", 300, 560, 1.0)
    c.who("player", "ReachBack", po.stand("surprised", head=-14, arm_far=(-60, -10)), 30, 180,
          k=1.0, flip=True)

    def shoppers(p):
        import town as tw
        tw.crowd(p, 21, 4, -280, 280, 200, 330, ["#7A8AA8", "#A87A6A", "#6A8A7A"], 15)
    c.art(shoppers, "Crowd")
    return c


def k2_2_4():
    c = still("KohalSImage2-2-4")
    c.place("KitPlaceStreetDusk", 320, 600, 1.0)
    c.who("player", "WalkAhead", po.walk("normal", head=-4), -40, 175, k=1.0)
    c.who(1, "HemHold", po.walk("shy", 1, arm_near=(70, 10), arm_far=(10, 20)), 120, 180, k=0.95)
    fx, fy = c.hands["far"]
    c.pic("KitPropShoppingBag", fx + 4, fy + 36, scale=0.7)
    c.over("KitOverlayDusk", 0.5)
    return c


def k2_3_1():
    c = still("KohalSImage2-3-1")
    c.place("KitPlaceShopOutsideNotice", 330, 470, 1.25)
    return c


def k2_3_2():
    c = still("KohalSImage2-3-2")
    c.place("KitPlaceShopInside", 320, 600, 1.0)
    c.who(1, "CrouchShow", po.crouch("smile", reach=95), 90, 190, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropGlassesChildBlue", hx - 46, hy - 24)
    c.who("boy", "Look", po.stand("surprised"), -110, 190, k=1.0, flip=True)
    return c


def k2_3_3():
    c = still("KohalSImage2-3-3")
    c.place("KitPlaceShopOutsideEvening", 380, 560, 1.0)
    c.who(1, "ApronWave", po.wave("shy"), 60, 120, k=0.95, costume="apron")
    c.who("player", "WaitBack", po.back(), 220, 200, k=1.0)
    return c


def children(c, x, y, k=0.75):
    c.who("child_a", "SitListen", po.sit_front("happy"), x, y, k=k)
    c.who("child_b", "SitListen", po.sit_front("smile"), x + 70, y + 6, k=k)
    c.who("child_c", "SitListen", po.sit_front("normal"), x + 140, y, k=k)


def k2_4_1():
    c = still("KohalSImage2-4-1")
    c.place("KitPlaceParkAutumn", 450, 560, 1.0)
    c.art(lambda p: picnic(p, -20, 70, 300, 70), "Sheet")
    children(c, -150, 150)
    return c


def k2_4_2():
    c = still("KohalSImage2-4-2")
    c.place("KitPlaceParkAutumn", 380, 470, 1.2)
    c.art(lambda p: picnic(p, 0, 110, 420, 80), "Sheet")
    c.who("storyteller", "Read", po.sit("smile", arms=(30, 110)), 110, 230, k=0.95)
    hx, hy = c.hands["near"]
    c.pic("KitPropBookletClosed", hx - 20, hy + 20, scale=0.42)
    c.who("child_a", "SitFront", po.sit_front("happy"), -190, 190, k=0.8)
    c.who("child_b", "SitFront", po.sit_front("smile"), -110, 194, k=0.8)
    c.who("child_c", "SitFront", po.sit_front("normal"), -30, 192, k=0.8)
    return c


def k2_4_3():
    c = still("KohalSImage2-4-3")
    c.place("KitPlaceParkAutumnDusk", 300, 700, 1.0)
    c.who("player", "WalkPark", po.walk("normal"), -20, 170, k=1.0)
    c.who(1, "WalkDown", po.walk("sad", 1, head=18), 110, 176, k=0.95)
    return c


def k2_5_1():
    c = still("KohalSImage2-5-1")
    c.place("KitPlaceDeskNight", 360, 600, 1.05)
    c.who(1, "DrawDesk", po.stand("normal", view="front", head=10), 40, 110, k=1.0)
    c.fore("KitPlaceDeskNightFore")
    c.pic("KitPropDrawingPrincess", 30, 120, scale=0.9)
    c.pic("KitPropCrayonBox", -170, 140, rot=8)
    c.pic("KitPropCrumpledPaper", 200, 110)
    c.pic("KitPropCrumpledPaper", 230, 160, rot=60)
    c.art(lambda p: small_hands(p, [(60, 110, 1)]), "Hand")
    return c


def k2_5_2():
    c = still("KohalSImage2-5-2")
    c.place("KitPlaceDeskSnow", 380, 560, 1.0)
    c.art(lambda p: arm_pillow(p, 90, 30), "Arm")
    c.sized("KitH1CloseUpSleeping", 70, -50, 0.62, rot=-70)
    c.pic("KitPropPictureBookBlank", -130, 120, scale=0.75)
    c.over("KitOverlaySnow", 0.5)
    return c


def k2_5_3():
    c = still("KohalSImage2-5-3")
    c.place("KitPlaceDreamFlakes", 320, 480, 1.0)
    c.glasses(1, 0, -90, 0.75, "Sleeping", rot=-6)
    c.over("KitOverlayGlimmer")
    return c


def k2_6_1():
    c = still("KohalSImage2-6-1")
    c.place("KitPlaceParkPlum", 200, 600, 1.0)
    c.art(lambda p: picnic(p, 60, 110, 280, 60), "Sheet")
    c.who("child_a", "Gather", po.stand("happy"), 0, 160, k=0.7)
    c.who("child_b", "Gather", po.stand("smile"), 60, 150, k=0.7, flip=True)
    c.who("storyteller", "Wave", po.wave("smile"), 150, 150, k=0.85)
    c.who(1, "Clutch", po.hug_chest("shy"), -170, 200, k=1.0, flip=True)
    hx, hy = c.hands["near"]
    c.pic("KitPropBookletClosed", hx, hy - 4, scale=0.42, rot=8)
    return c


def k2_6_2():
    c = still("KohalSImage2-6-2")
    c.place("KitPlaceParkPlum", 120, 560, 2.0)
    c.over("KitOverlayMemory", 0.5)
    c.big("KitPropBookletSequel", 1.35, 0, -10)
    c.art(lambda p: small_hands(p, [(-228, 60, -1), (228, 60, 1)]), "Hands")
    return c


def k2_6_3():
    c = still("KohalSImage2-6-3")
    c.place("KitPlaceLanePlum", 300, 560, 1.0)
    c.who(1, "HugBook", po.hug_chest("smile", view="three"), -40, 180, k=0.95)
    hx, hy = c.hands["near"]
    c.pic("KitPropBookletClosed", hx + 6, hy - 6, scale=0.42)
    c.who("player", "WalkBeside", po.walk("smile"), 100, 176, k=1.0)
    return c


def k2_7_1():
    c = still("KohalSImage2-7-1")
    c.place("KitPlaceParkSpring", 330, 600, 0.82)
    c.over("KitOverlayPetals").over("KitOverlayWarm", 0.8)
    return c


def k2_7_2():
    c = still("KohalSImage2-7-2")
    c.place("KitPlaceParkSpring", 460, 300, 1.6)
    c.sized("KitH1CloseUpNormal", 0, -150, 1.05, rot=-4)

    c.kit("KitSparkle", -78, -30, 0.9)
    c.kit("KitSparkleSmall", 70, -40, 1.0)
    c.over("KitOverlayPetals", zoom=1.2)
    c.over("KitOverlayWarm", 0.6)
    return c


def compositions():
    return [f() for f in (k1_1_1, k1_1_2, k1_2_1, k1_2_2, k1_3_1, k1_3_2, k1_4_1, k1_4_2, k1_4_3,
                          k1_4_4, k1_4_5, k1_4_6, k1_5_1, k1_5_2, k1_5_3, k1_6_1, k1_6_2, k1_6_3,
                          k1_6_4, k1_7_1, k1_7_2, k1_7_3, k2_1_1, k2_1_2, k2_2_1, k2_2_2, k2_2_3,
                          k2_2_4, k2_3_1, k2_3_2, k2_3_3, k2_4_1, k2_4_2, k2_4_3, k2_5_1, k2_5_2,
                          k2_5_3, k2_6_1, k2_6_2, k2_6_3, k2_7_1, k2_7_2)]
