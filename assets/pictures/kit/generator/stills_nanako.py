"""Nanako's story pictures: the glasses track (1-1 .. 1-7) and the human track (2-1 .. 2-7).
Window coordinates: the origin at the centre, x -260..260, y -195..195."""

import poses as po
from canvas import OUTLINE as O
from compose import still
from details import PLAYER_SKIN, hugged_knees, open_hand, small_hands

ROSE = "#CC6699"
CROWD = ["#7A8AA8", "#A87A6A", "#6A8A7A", "#8A7AA8", "#C9A27A"]


def rose_player(**kw):
    return dict(glasses=ROSE, frame="cateye", **kw)


def crowd(c, seed, n, y, h, a=1.0):
    def draw(p):
        import town as tw
        tw.crowd(p, seed, n, -290, 290, y, h, CROWD, 20, a=a)
    c.art(draw, "Crowd")


def wink(p, x, y, k, gap):
    """A playful wink drawn in her lenses: one eye shut in an arc, the other open, a grin."""
    lx, rx = x - gap, x + gap
    p.path(f"M{lx - 22 * k} {y} Q{lx} {y - 20 * k} {lx + 22 * k} {y}", fill=None, stroke=O,
           width=5)
    p.ellipse(rx, y - 4 * k, 14 * k, 18 * k, fill=O, stroke=None)
    p.ellipse(rx + 5 * k, y - 10 * k, 5 * k, 6 * k, fill="#FFFFFF", stroke=None)
    for cx in (lx, rx):
        p.ellipse(cx, y + 26 * k, 14 * k, 7 * k, fill="#FF9A8A", stroke=None, extra=p.opacity(0.6))
    p.path(f"M{x - 14 * k} {y + 36 * k} Q{x} {y + 52 * k} {x + 14 * k} {y + 36 * k}", fill=None,
           stroke=O, width=4)


def n1_1_1():
    c = still("NanakoSImage1-1-1")
    c.place("KitPlaceDeskMorning", 300, 610, 1.15)
    c.glasses(3, 0, -110, 0.7, "None", stand=True)
    c.art(lambda p: wink(p, 0, -62, 0.9, 52), "Wink")
    c.over("KitOverlayMorning")
    return c


def n1_1_2():
    c = still("NanakoSImage1-1-2")
    c.place("KitPlaceRoomMessy", 350, 450, 0.86)
    c.over("KitOverlayMorning", 0.6)
    c.over("KitOverlayLens3")
    return c


def n1_2_1():
    c = still("NanakoSImage1-2-1")
    c.place("KitPlaceShoppingStreet", 320, 500, 1.0)
    crowd(c, 41, 6, 150, 220, 0.9)
    c.who("player", "RoseFront", po.stand("surprised", view="front"), 0, 220, k=1.2,
          **rose_player())

    def flaps(p):
        for side in (-1, 1):
            x = side * 70
            for k in range(3):
                p.path(f"M{x + side * k * 12} {-70 - k * 10} q{side * 10} 10 0 22", fill=None,
                       stroke=O, width=3)
    c.art(flaps, "Flap")
    return c


def n1_2_2():
    c = still("NanakoSImage1-2-2")
    c.place("KitPlaceStationEvening", 300, 560, 1.0)
    crowd(c, 43, 6, 120, 200, 0.9)
    c.who("player", "Shield", po.stand("sad", view="front", arm_near=(150, 40)), 20, 230, k=1.15,
          **rose_player())

    def pushing(p):
        import town as tw
        for x, col in ((-230, "#7A8AA8"), (240, "#A87A6A")):
            tw.passer(p, x, 320, 360, col, seed=x)
    c.art(pushing, "Push")
    return c


def n1_2_3():
    c = still("NanakoSImage1-2-3")
    c.place("KitPlaceParkDusk", 520, 640, 1.2)
    c.who("player", "BenchPocket", po.sit("normal", view="front", arm_near=(40, 70)), 0, 110,
          k=1.0, top_style="jacket")
    hx, hy = c.hands["near"]
    c.pic("KitPropGlassesGirl3", hx, hy - 16, scale=0.7)

    def fog(p):
        for dx in (-25, 25):
            p.ellipse(hx + dx * 0.7, hy - 16, 14, 13, fill="#FFFFFF", stroke=None,
                      extra=p.opacity(0.85))
    c.art(fog, "Fog")
    c.over("KitOverlayDusk", 0.4)
    return c


def n1_3_1():
    c = still("NanakoSImage1-3-1")
    c.place("KitPlaceShopOutside", 450, 480, 1.8)

    def sign(p):
        p.line([(-30, -80), (0, -110), (30, -80)], O, width=2)
        p.rect(-40, -80, 80, 44, "#C98A5A", rx=6, stroke=O)
        for side in (-1, 1):
            p.circle(side * 12, -58, 8, "none", stroke=O, width=3)
    c.art(sign, "Sign")
    return c


def n1_4_1():
    c = still("NanakoSImage1-4-1")
    c.place("KitPlaceFestivalNight", 320, 460, 1.0)
    return c


def n1_4_2():
    c = still("NanakoSImage1-4-2")
    c.place("KitPlaceRiverPink", 320, 380, 1.0)
    return c


def n1_4_3():
    c = still("NanakoSImage1-4-3")
    c.place("KitPlaceWindowFireworks", 320, 420, 1.1)
    c.who("little_nanako", "PressWindow", po.stand("happy", arm_near=(60, 40), arm_far=(60, 40),
                                                  head=-6), 40, 230, k=1.1)
    c.over("KitOverlayMemory")
    return c


def n1_5_1():
    c = still("NanakoSImage1-5-1")
    c.place("KitPlaceShopInside", 200, 680, 1.6)
    c.pic("KitPropBoxLabelled", -40, 0)
    c.pic("KitPropSmallNote", 170, 80)
    return c


def n1_5_2():
    c = still("NanakoSImage1-5-2")
    c.place("KitPlaceCorridor", 60, 260, 2.2)
    c.big("KitPropWallDrawing", 1.3, 0, 0, rot=-2)
    c.over("KitOverlayMemory", 0.35)
    return c


def n1_5_3():
    c = still("NanakoSImage1-5-3")
    c.place("KitPlaceTrain", 320, 400, 1.0)

    def rush(p):
        for k in range(7):
            y = -60 + k * 14
            p.line([(-250 + k * 20, y), (-120 + k * 30, y)], "!#FFFFFF", width=3,
                   extra=p.opacity(0.6))
    c.art(rush, "Rush")
    c.who("player", "TrainRose", po.sit("smile", head=-6), 120, 180, k=1.0, **rose_player())
    return c


def n1_5_4():
    c = still("NanakoSImage1-5-4")
    c.place("KitPlaceCorridor", 320, 620, 1.0)
    c.who("player", "SlowWalk", po.walk("sad", head=10), 60, 170, k=0.8, flip=True,
          **rose_player())
    return c


def n1_5_5():
    c = still("NanakoSImage1-5-5")
    c.place("KitPlaceHospitalGate", 480, 560, 1.2)
    c.who("player", "ShelterRose", po.stand("sad", view="front"), 30, 220, k=1.1,
          **rose_player())

    def drops(p):
        for x, y in ((8, -120), (44, -116), (30, -104)):
            p.blob([(x, y - 8), (x + 4, y + 2), (x, y + 6), (x - 4, y + 2)], "!#D4FCFD",
                   stroke=O, width=1.5)
    c.art(drops, "Drops")
    c.over("KitOverlayRainHeavy")
    return c


def n1_6_1():
    c = still("NanakoSImage1-6-1")
    c.place("KitPlaceShopOutsideWet", 340, 520, 1.1)
    c.who("clerk", "WaitCase", po.hold("normal"), -60, 180, k=1.0)
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropGlassesCaseOld", (hx + fx) / 2, hy + 16, scale=0.36)
    return c


def n1_7_1():
    c = still("NanakoSImage1-7-1")
    c.place("KitPlaceWindowMoon", 330, 420, 1.15)
    c.glasses(3, -40, 0, 0.5, "Normal", rot=-10, stand=True)
    return c


def n1_7_2():
    c = still("NanakoSImage1-7-2")
    c.place("KitPlaceObservationDeckMoon", 400, 560, 1.0)
    c.who("player", "RailingRose", po.back(head=-6), 20, 300, k=1.05, **rose_player())
    return c


# ---- the human track ----------------------------------------------------------------------

def n2_1_1():
    c = still("NanakoSImage2-1-1")
    c.place("KitPlaceRoomMorning", 520, 600, 1.3)
    c.who(3, "OwnHands", po.sit_front("surprised", arms=(40, 100), head=10), 0, 200, k=1.1)
    c.over("KitOverlayMorning")
    return c


def n2_1_2():
    c = still("NanakoSImage2-1-2")
    c.place("KitPlaceWindowMorning", 320, 460, 1.05)
    c.who(3, "SillSun", po.stand("closed", arm_near=(70, 10), arm_far=(70, 10), head=-10), 40,
          215, k=1.1)

    def breeze(p):
        for k in range(3):
            y = -120 + k * 40
            p.path(f"M{-240} {y} q40 -16 80 0 t80 0", fill=None, stroke="!#FFFFFF", width=3,
                   extra=p.opacity(0.7))
    c.art(breeze, "Breeze")
    c.over("KitOverlayMorning")
    return c


def n2_2_1():
    c = still("NanakoSImage2-2-1")
    c.place("KitPlaceShoppingStreet", 320, 560, 1.0)
    c.who(3, "ShirtWind", po.arms_wide("happy"), 0, 190, k=1.05, costume="tshirt")
    return c


def n2_2_2():
    c = still("NanakoSImage2-2-2")
    c.place("KitPlaceBoutique", 420, 520, 1.1)
    c.who(3, "Twirl", po.arms_wide("happy", arm_far=(80, 30), arm_near=(100, -20)), -20, 190,
          k=1.05, rot=-6)

    def swirl(p):
        for r_ in (110, 130):
            p.path(f"M{-20 - r_} 120 Q-20 {150 + r_ * 0.1} {-20 + r_} 120", fill=None,
                   stroke="!#FFFFFF", width=3, extra=p.opacity(0.8))
    c.art(swirl, "Swirl")
    return c


def n2_2_3():
    c = still("NanakoSImage2-2-3")
    c.place("KitPlaceCafe", 320, 640, 1.2)
    c.who("friend", "Grin", po.sit("happy"), -170, 220, k=0.95, flip=True)
    c.who(3, "Parfait", po.sit("happy"), 30, 226, k=0.95)
    c.who("player", "FacePalm", po.sit("closed", arm_near=(150, 40)), 190, 226, k=1.0)
    c.pic("KitPropParfait", -40, 60, scale=0.55)
    c.art(lambda p: open_hand(p, 192, 44, 1.1, skin=PLAYER_SKIN, turn=180), "Palm")
    return c


def n2_3_1():
    c = still("NanakoSImage2-3-1")
    c.place("KitPlaceFrontDoorOpen", 300, 480, 1.0)
    c.who(3, "DoorBye", po.wave("happy"), 0, 185, k=1.05)
    fx, fy = c.hands["far"]
    c.pic("KitPropShoulderBag", fx + 8, fy - 30, scale=0.8)
    return c


def n2_3_2():
    c = still("NanakoSImage2-3-2")
    c.place("KitPlaceShoppingStreet", 320, 600, 1.05)
    c.who(3, "Skip", po.walk("happy", 1, leg_far=(50, -60)), -80, 170, k=1.0, flip=True)
    c.who("player", "Peek", po.stand("surprised", head=-10), 190, 200, k=0.95)
    c.pic("KitPropSignboard", 140, 110)

    def notes(p):
        for x, y in ((-30, -120), (0, -150), (-60, -160)):
            p.circle(x, y, 6, O, stroke=None)
            p.line([(x + 5, y), (x + 5, y - 22), (x + 14, y - 16)], O, width=3)
    c.art(notes, "Notes")
    return c


def n2_3_3():
    c = still("NanakoSImage2-3-3")
    c.place("KitPlaceShopInside", 320, 540, 1.0)
    c.who("manager", "Newspaper", po.hold("normal", view="front", arm_far=(40, 60),
                                          arm_near=(40, 60)), 180, 140, k=0.8)
    hx, hy = c.hands["near"]
    c.pic("KitPropNewspaper", 180, hy - 6, scale=0.8)
    c.who(3, "BendPaper", po.stand("happy", lean=24, arm_near=(50, 40)), -100, 210, k=1.0)
    c.who("clerk", "BendPaper", po.stand("smile", lean=24, arm_near=(50, 40)), 90, 210, k=1.0)
    c.fore("KitPlaceShopInsideFore")
    c.pic("KitPropPapersPens", 20, 110)

    def door(p):
        p.rect(-262, -197, 524, 394, "none", stroke="#8A5A38", width=28)
        p.rect(-14, -197, 28, 394, "#8A5A38")
        p.rect(-262, -150, 524, 20, "#8A5A38")
        p.poly([(-240, -180), (-180, -180), (-240, -100)], "!#FFFFFF", extra=p.opacity(0.3))
    c.art(door, "Door")
    return c


def n2_3_4():
    c = still("NanakoSImage2-3-4")
    c.place("KitPlaceRoomDay", 300, 420, 2.0)
    c.over("KitOverlayMemory", 0.5)
    c.big("KitPropCoupon", 1.5, 0, 0, rot=-3)
    c.art(lambda p: small_hands(p, [(-186, 30, -1), (186, 30, 1)]), "Hands")
    return c


def n2_4_1():
    c = still("NanakoSImage2-4-1")
    c.place("KitPlaceTrainRiverDusk", 320, 470, 1.0)
    c.who("stern_man", "Seat", po.sit("normal", view="front", arms=(10, 40)), -170, 250, k=0.95)
    c.who(3, "Bow", po.stand("happy", lean=32, arm_near=(20, 10), arm_far=(20, 10)), 20, 190,
          k=1.0)
    c.who("player", "SeatBeside", po.sit("surprised", view="front"), 180, 250, k=1.0)
    return c


def n2_4_2():
    c = still("NanakoSImage2-4-2")
    c.place("KitPlaceRoomNight", 360, 720, 1.3)
    c.who(3, "HugKnees", po.Pose(view="front", expr="smile", head=-8, leg_far=(150, -160),
                                 leg_near=(150, -160), drop=72, arm_far=(20, 70),
                                 arm_near=(20, 70), extra={"legs_front": True}), 0, 110, k=1.1)
    c.art(lambda p: hugged_knees(p, 0, 62, dress="#F29CC6", k=1.1), "Knees")

    def tremble(p):
        for side in (-1, 1):
            x = side * 56
            p.path(f"M{x} 90 l{side * 6} -6 l{-side * 6} -6 l{side * 6} -6", fill=None, stroke=O,
                   width=2.5)
    c.art(tremble, "Tremble")
    c.over("KitOverlayLamp", 0.5)
    return c


def n2_5_1():
    c = still("NanakoSImage2-5-1")
    c.place("KitPlaceStationRain", 320, 560, 1.0)
    c.who("player", "Watch", po.stand("sad", arm_far=(90, 60), arm_near=(60, 100)), 0, 200,
          k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpen", hx - 6, hy - 140, rot=-6)
    c.over("KitOverlayRainHeavy")
    return c


def n2_5_2():
    c = still("NanakoSImage2-5-2")
    c.place("KitPlaceShopOutsideRainDay", 420, 530, 1.1)
    c.who("clerk", "UmbrellaLook", po.umbrella("sad", head=-10), 20, 190, k=1.0, flip=True)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpenBlue", hx, hy - 140, rot=8)
    c.over("KitOverlayRain")
    return c


def n2_5_3():
    c = still("NanakoSImage2-5-3")
    c.place("KitPlaceParkShelter", 320, 560, 1.1)
    c.who(3, "BenchLunch", po.sit_front("happy", arms=(20, 60)), 0, 190, k=1.0)
    c.pic("KitPropLunchBoxSpilled", 10, 150, scale=0.7)
    c.over("KitOverlayRain")
    return c


def n2_5_4():
    c = still("NanakoSImage2-5-4")
    c.place("KitPlaceParkGate", 300, 600, 1.0)
    c.who(3, "CrouchSoaked", po.crouch("sad", reach=20), -100, 180, k=0.95, flip=True)
    c.who("player", "RunToHer", po.run("surprised", arm_near=(60, 100)), 130, 170, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpen", hx - 20, hy - 130, rot=-20)
    c.over("KitOverlayRainHeavy")
    return c


def n2_6_1():
    c = still("NanakoSImage2-6-1")
    c.place("KitPlacePlayroom", 320, 600, 1.0)
    c.pic("KitPropToyGlassesBag", -170, 120, scale=0.8)
    c.who(3, "HandToy", po.kneel("happy", arms=(70, 10)), -60, 190, k=1.0, flip=True)
    hx, hy = c.hands["near"]
    c.pic("KitPropGlassesToyPink", hx + 16, hy - 8, scale=0.8)
    c.who("child_b", "Reach", po.stand("happy", view="front", arm_far=(60, 20)), 90, 196, k=0.8)
    c.who("child_c", "Wear", po.stand("happy", view="front"), 180, 190, k=0.8,
          glasses="#FF8FC0", frame="round")
    return c


def n2_6_2():
    c = still("NanakoSImage2-6-2")
    c.place("KitPlacePlayroomSnow", 420, 520, 1.1)
    c.who("girl_knees", "Corner", po.Pose(view="front", expr="sad", head=8, leg_far=(150, -160),
                                          leg_near=(150, -160), drop=60, arm_far=(20, 70),
                                          arm_near=(20, 70), extra={"legs_front": True}),
          80, 110, k=0.9)
    c.art(lambda p: hugged_knees(p, 80, 80, dress="#FFFFFF", socks="#D4E8F0", k=0.9), "Knees")
    c.who(3, "SitBeside", po.sit_front("smile", head=8), -80, 180, k=1.0)
    c.over("KitOverlaySnow", 0.4)
    return c


def n2_6_3():
    c = still("NanakoSImage2-6-3")
    c.place("KitPlaceHospitalSnow", 320, 620, 1.0)
    c.who(3, "ArmsWideSnow", po.arms_wide("happy", view="back"), -40, 180, k=0.9)
    fx, fy = c.hands["far"]
    c.pic("KitPropToyGlassesBag", fx, fy + 40, scale=0.5, rot=12)
    c.over("KitOverlaySnow")
    return c


def n2_7_1():
    c = still("NanakoSImage2-7-1")
    c.place("KitPlaceFestivalNight", 330, 420, 1.2)
    c.who(3, "YukataLook", po.stand("smile", head=-14, arm_near=(10, 60)), 30, 240, k=1.2,
          costume="yukata")
    return c


def n2_7_2():
    c = still("NanakoSImage2-7-2")
    c.place("KitPlaceRiverPink", 320, 430, 1.0)
    c.who("player", "SitBank", po.sit("smile", view="back"), 80, 230, k=1.0)
    c.who(3, "SitBank", po.sit("happy", view="back"), -80, 236, k=0.95)
    c.pic("KitPropGoldfishBag", 0, 130, scale=0.7)
    return c


def compositions():
    return [f() for f in (n1_1_1, n1_1_2, n1_2_1, n1_2_2, n1_2_3, n1_3_1, n1_4_1, n1_4_2, n1_4_3,
                          n1_5_1, n1_5_2, n1_5_3, n1_5_4, n1_5_5, n1_6_1, n1_7_1, n1_7_2, n2_1_1,
                          n2_1_2, n2_2_1, n2_2_2, n2_2_3, n2_3_1, n2_3_2, n2_3_3, n2_3_4, n2_4_1,
                          n2_4_2, n2_5_1, n2_5_2, n2_5_3, n2_5_4, n2_6_1, n2_6_2, n2_6_3, n2_7_1,
                          n2_7_2)]
