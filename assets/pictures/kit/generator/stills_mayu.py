"""Mayu's story pictures: the glasses track (1-1 .. 1-7) and the human track (2-1 .. 2-7).
Window coordinates: the origin at the centre, x -260..260, y -195..195."""

import poses as po
from canvas import OUTLINE as O
from compose import still
from details import OLD_SKIN, open_hand, palm_up

SILVER = "#CCCCCC"
CROWD = ["#7A8AA8", "#A87A6A", "#6A8A7A", "#8A7AA8", "#C9A27A"]


def silver_player(**kw):
    return dict(glasses=SILVER, frame="octagon", **kw)


def lens_close(p, crack=False, healed=False):
    """Her left lens seen very close: the thin silver rim sweeping across, the glass dark with
    night, a crack at its edge or the crack healed into a shining line."""
    rim = "M-300 250 Q-320 -110 10 -180 Q320 -220 330 70"
    p.path(rim + " L330 260 L-300 260 Z", fill="#EEF4FA", stroke=None,
           extra=' fill-opacity="0.14"')
    p.path(rim, fill=None, stroke=O, width=30)
    p.path(rim, fill=None, stroke=SILVER, width=22)
    p.path("M-260 210 Q-280 -80 10 -140", fill=None, stroke="#FFFFFF", width=5,
           extra=p.opacity(0.5))
    if crack:
        pts = [(-250, -10), (-190, 10), (-150, -20), (-90, 14), (-40, -6)]
        p.line(pts, "#FFFFFF", width=4, extra=p.opacity(0.7))
        p.line(pts, O, width=2)
        p.line([(-150, -20), (-130, -60)], O, width=1.5)
        p.line([(-90, 14), (-70, 44)], O, width=1.5)
    if healed:
        pts = [(-250, 40), (-120, -10), (20, -70), (110, -110)]
        p.soft(110, -110, 70, 70, "#FFFFFF", 0.9)
        p.line(pts, "#FFFFFF", width=10, extra=p.opacity(0.5))
        p.line(pts, "#FFFFFF", width=5)
        p.line(pts, "#B8BCC4", width=2)


def thumbs_up(p, x, y, skin="#FFE3CF"):
    p.blob([(x - 16, y), (x + 16, y), (x + 18, y + 26), (x - 14, y + 28)], skin, stroke=O)
    p.blob([(x - 4, y), (x - 6, y - 26), (x + 4, y - 30), (x + 8, y - 4)], skin, stroke=O)


def drawer(p, x, y, w, h, inside):
    """A wooden drawer pulled out of a counter: its front and the dark inside."""
    p.rect(x - w / 2, y - h, w, h, "#2A1E18", stroke=O)
    inside(p)
    p.rect(x - w / 2 - 10, y, w + 20, 44, "#8A5A38", rx=4, stroke=O)
    p.rect(x - 24, y + 16, 48, 10, "#F2C14E", rx=5, stroke=O, width=2)


def m1_1_1():
    c = still("MayuSImage1-1-1")
    c.place("KitPlaceDeskNight", 300, 680, 1.1)
    c.big("KitPropGlassesCaseSilver", 1.3, 20, 40)
    c.big("KitPropGlassesGirl4Folded", 1.1, 20, 10)
    c.kit("KitSparkle", -40, -10, 0.8)
    c.kit("KitSparkleSmall", 90, 0, 0.9)
    return c


def m1_1_2():
    c = still("MayuSImage1-1-2")
    c.place("KitPlaceDeskNight", 400, 700, 1.2)
    c.big("KitPropPhoneLit", 1.2, -40, 90, rot=80)
    c.glasses(4, -20, -150, 0.6, "Normal", rot=24)
    return c


def m1_1_3():
    c = still("MayuSImage1-1-3")
    c.place("KitPlaceBedsideNight", 280, 560, 1.0)
    c.who("player", "AsleepPillow", po.stand("sleeping", view="front"), -190, 253, k=1.0,
          rot=-84)
    c.art(lambda p: p.path("M-90 -16 Q80 -40 280 -10 L280 200 L-120 200 Z",
                           fill="#7FB3E0", stroke=O), "Quilt")
    c.glasses(4, -20, -140, 0.4, "Closed")
    c.over("KitOverlayNight", 0.35)
    return c


def m1_2_1():
    c = still("MayuSImage1-2-1")
    c.place("KitPlaceLectureRoom", 320, 620, 1.1)
    c.who("classmate", "TurnRound", po.sit("happy", head=-12, arms=(20, 60)), 40, 210, k=1.1,
          flip=True)
    c.over("KitOverlayLens4")
    return c


def m1_2_2():
    c = still("MayuSImage1-2-2")
    c.place("KitPlaceRooftop", 320, 520, 1.1)
    c.who("player", "TakeOff", po.stand("closed", view="front", arm_near=(140, 40)), 0, 230,
          k=1.15, glasses=None)
    hx, hy = c.hands["near"]
    c.pic("KitPropGlassesGirl4", hx - 10, hy - 20)

    def fog(p):
        for dx in (-36, 36):
            p.ellipse(hx - 10 + dx, hy - 20, 26, 24, fill="#FFFFFF", stroke=None,
                      extra=p.opacity(0.9))
    c.art(fog, "Fog")
    return c


def m1_2_3():
    c = still("MayuSImage1-2-3")
    c.place("KitPlaceShoppingStreetEvening", 120, 600, 1.5)
    c.who("player", "Reflection", po.stand("normal", view="front"), 0, 250, k=1.2, alpha=0.5,
          **silver_player())

    def sheen(p):
        p.poly([(-200, -195), (-120, -195), (-260, 60), (-260, -60)], "#FFFFFF",
               extra=p.opacity(0.25))
        p.poly([(140, -195), (180, -195), (40, 195), (0, 195)], "#FFFFFF", extra=p.opacity(0.18))
    c.art(sheen, "Sheen")
    return c


def m1_2_4():
    c = still("MayuSImage1-2-4")
    c.place("KitPlaceCampusGate", 320, 560, 1.0)

    def students(p):
        import town as tw
        tw.crowd(p, 51, 9, -230, 230, 140, 150, CROWD, 30)
    c.art(students, "Students")
    c.over("KitOverlayMorning", 0.5)
    c.over("KitOverlayLens4")
    return c


def m1_3_1():
    c = still("MayuSImage1-3-1")
    c.place("KitPlaceShopInside", 320, 520, 0.9)
    c.who("clerk", "Counter", po.stand("smile", view="front"), 60, 170, k=0.85)
    c.fore("KitPlaceShopInsideFore")
    return c


def m1_3_2():
    c = still("MayuSImage1-3-2")
    c.place("KitPlaceShopInside", 320, 800, 2.0)

    def inside(p):
        p.rect(-90, -10, 180, 30, "#C9CCD6", rx=12, stroke=O)
        p.line([(-70, -2), (-20, -6)], "#FFFFFF", width=3)
    c.art(lambda p: drawer(p, 0, 40, 320, 70, inside), "Drawer")
    c.art(lambda p: open_hand(p, 90, 40, 2.0, skin=OLD_SKIN, turn=10), "Hand")
    return c


def m1_4_1():
    c = still("MayuSImage1-4-1")
    c.place("KitPlaceCampusEntrance", 320, 560, 1.0)
    c.who("classmate", "NoUmbrella", po.stand("sad", view="front", arm_far=(10, 60),
                                              arm_near=(10, 60)), 0, 170, k=0.95)
    c.over("KitOverlayRainHeavy")
    return c


def m1_4_2():
    c = still("MayuSImage1-4-2")
    c.place("KitPlaceCampusEntrance", 250, 500, 1.3)
    c.who("classmate", "HandBack", po.reach("happy", 80), -40, 260, k=1.2)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaFoldedCandy", hx - 10, hy, rot=-70)
    return c


def m1_4_3():
    c = still("MayuSImage1-4-3")
    c.place("KitPlaceRoomNight", 220, 520, 1.1)
    c.sized("KitG4Back", 20, -40, 0.4, drop=("stand",))
    c.who("player", "TowelHead", po.stand("sad", arm_near=(150, 20), arm_far=(150, 20)), 150,
          230, k=1.1)

    def towel(p):
        p.blob([(70, -130), (150, -176), (230, -140), (250, -40), (210, -60), (150, -90),
                (90, -60), (60, -30)], "#FFFFFF", stroke=O, tension=0.6)
        for x in (90, 130, 200):
            p.blob([(x, -20), (x + 4, -4), (x, 6), (x - 4, -4)], "!#D4FCFD", stroke=O, width=1.5)
    c.art(towel, "Towel")
    c.over("KitOverlayLamp", 0.4)
    return c


def m1_5_1():
    c = still("MayuSImage1-5-1")
    c.place("KitPlaceFestival", 300, 470, 1.2)
    c.pic("KitPropCandyApple", -130, 90)
    c.pic("KitPropCandyApple", -90, 110, rot=10)
    c.pic("KitPropGoldfishBag", 120, 100, scale=0.8)
    c.over("KitOverlayLens4")
    return c


def m1_5_2():
    c = still("MayuSImage1-5-2")
    c.place("KitPlaceWindowMoon", 430, 300, 2.0)
    c.over("KitOverlayNight", 0.3)
    c.art(lambda p: lens_close(p, crack=True), "Lens")
    return c


def m1_6_1():
    c = still("MayuSImage1-6-1")
    c.place("KitPlaceDeskNight", 250, 660, 1.2)
    c.big("KitPropGlassesGirl4Cracked", 1.6, 0, 30)
    c.sized("KitPlayerHandCloth", -70, 30, 1.3)
    c.sized("KitPlayerHandGlasses", 150, 10, 1.2)
    return c


def m1_6_2():
    c = still("MayuSImage1-6-2")
    c.place("KitPlaceLectureRoomSunset", 480, 420, 1.2)
    c.who("classmate", "WindowLetter", po.hold("sad", view="three", head=-6), -10, 210, k=1.1)
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropEnvelopeOld", (hx + fx) / 2, hy, scale=0.35, rot=-8)
    c.over("KitOverlayDusk", 0.4)
    return c


def m1_6_3():
    c = still("MayuSImage1-6-3")
    c.place("KitPlaceWindowMoon", 300, 300, 2.0)
    c.over("KitOverlayNight", 0.3)
    c.art(lambda p: lens_close(p, healed=True), "Lens")
    c.kit("KitSparkle", 110, -110, 1.2)
    c.kit("KitSparkleSmall", 30, -40, 1.0)
    return c


def m1_6_4():
    c = still("MayuSImage1-6-4")
    c.place("KitPlaceNightStreet", 300, 640, 1.0)
    c.who("player", "WalkSilver", po.walk("smile"), 20, 176, k=0.95, **silver_player())

    def breath(p):
        for k, (x, y) in enumerate(((-58, -96), (-76, -110), (-92, -120))):
            p.circle(x, y, 10 - k * 2, "!#FFFFFF", extra=p.opacity(0.7 - k * 0.15))
    c.art(breath, "Breath")
    c.kit("KitSparkleSmall", -12, -104, 0.7)
    return c


def m1_7_1():
    c = still("MayuSImage1-7-1")
    c.place("KitPlaceObservationDeck", 320, 600, 1.2)
    c.glasses(4, 0, -60, 0.55, "Smile", stand=True)
    c.kit("KitSparkle", -70, -40, 0.9)
    c.kit("KitSparkleSmall", 80, -50, 0.9)
    return c


def m1_7_2():
    c = still("MayuSImage1-7-2")
    c.place("KitPlaceHilltopNight", 320, 560, 1.0)

    def bench(p):
        p.rect(-120, 110, 240, 16, "#6E5A4A", rx=4, stroke=O)
        p.rect(-120, 60, 240, 14, "#6E5A4A", rx=4, stroke=O)
        for x in (-104, 96):
            p.rect(x, 126, 8, 60, "#3A4854", stroke=O, width=2)
    c.art(bench, "Bench")
    c.who("player", "BenchPalm", po.sit("smile", view="front", arm_near=(30, 80), head=10), 30,
          180, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropGlassesGirl4Folded", hx - 30, hy - 10, scale=0.6)
    c.kit("KitSparkleSmall", hx - 40, hy - 30, 0.6)
    return c


# ---- the human track ----------------------------------------------------------------------

def m2_1_1():
    c = still("MayuSImage2-1-1")
    c.place("KitPlaceBedside", 300, 560, 1.0)
    c.who("player", "Waking", po.stand("surprised", view="front"), -230, 253, k=1.0, rot=-84)
    c.art(lambda p: p.path("M-130 -16 Q0 -40 120 -20 L120 200 L-160 200 Z", fill="#7FB3E0",
                           stroke=O), "Quilt")
    c.sized("KitH4CloseUpNormal", 140, -190, 1.0, rot=-10)
    c.over("KitOverlayMorning", 0.6)
    return c


def m2_1_2():
    c = still("MayuSImage2-1-2")
    c.place("KitPlaceShopOutside", 250, 500, 1.3)
    c.who("player", "ArmInArm", po.stand("closed", view="front", arm_far=(20, 40)), 60, 230,
          k=1.05)
    c.who(4, "ArmInArm", po.stand("closed", view="front", arm_near=(30, 60)), -60, 234, k=1.0)
    return c


def m2_1_3():
    c = still("MayuSImage2-1-3")
    c.place("KitPlaceStreetDusk", 320, 600, 1.0)
    c.who("player", "WalkPlainSilver", po.walk("smile"), 60, 176, k=1.0, glasses="#B8BCC4",
          frame="wellington")
    c.who(4, "WalkBeside", po.walk("smile", 1, head=-6), -60, 180, k=0.95)
    c.over("KitOverlayDusk", 0.4)
    return c


def rows_of_heads(p, y0, n, seed):
    from canvas import rng
    r = rng(seed)
    for row in range(n):
        y = y0 + row * 50
        for k in range(8):
            x = -240 + k * 66 + (row % 2) * 30 + r.uniform(-8, 8)
            col = r.choice(["#3A2E2A", "#6E4A36", "#2E2622", "#8A5A2A"])
            p.circle(x, y, 22 - row * 3, col)


def m2_2_1():
    c = still("MayuSImage2-2-1")
    c.place("KitPlaceLectureHall", 320, 520, 1.0)
    c.art(lambda p: rows_of_heads(p, -40, 3, 4), "Rows")
    c.who("player", "BackRow", po.sit("normal", view="back"), -80, 300, k=1.1)
    c.who(4, "Glare", po.sit("normal", head=-4), 90, 230, k=1.05, costume="hoodie")
    return c


def m2_2_2():
    c = still("MayuSImage2-2-2")
    c.place("KitPlaceLectureRoom", 320, 640, 1.2)
    c.who("classmate", "Borrow", po.reach("smile", 70, lean=20), -150, 200, k=1.0, flip=True)
    c.who(4, "Guard", po.stand("normal", view="front", arm_far=(20, 40), arm_near=(20, 40)), 80,
          200, k=1.0)
    c.pic("KitPropPencilCase", 80, 120, scale=1.0)
    c.art(lambda p: [open_hand(p, x, 116, 1.0, turn=t) for x, t in ((50, -10), (110, 10))],
          "Hands")
    return c


def m2_2_3():
    c = still("MayuSImage2-2-3")
    c.place("KitPlaceCampusPath", 320, 700, 1.0)
    c.who(4, "ArmsFolded", po.walk("normal", arm_near=(30, 110), arm_far=(30, 110), head=-6),
          -70, 176, k=0.95)
    c.who("player", "TwoBags", po.walk("sad", 1), 90, 170, k=1.0)
    for h in ("near", "far"):
        hx, hy = c.hands[h]
        c.pic("KitPropShoppingBag" if h == "near" else "KitPropHoneyLemonBag", hx, hy + 30,
              scale=0.55)
    return c


def m2_3_1():
    c = still("MayuSImage2-3-1")
    c.place("KitPlaceRoomDay", 170, 690, 1.4)

    def bottom_drawer(p):
        p.rect(-60, 70, 220, 70, "#2A1E18", stroke=O)
        p.rect(-70, 140, 240, 40, "#8A5A38", rx=4, stroke=O)
    c.art(bottom_drawer, "Drawer")
    c.who(4, "KneelDrawer", po.kneel("normal", arms=(40, 20), head=-6, arm_near=(150, 10)), -120,
          140, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropGlassesBlack", hx - 10, hy - 16, scale=0.7, rot=-10)
    return c


def m2_3_2():
    c = still("MayuSImage2-3-2")
    c.place("KitPlaceShopInsideNight", 320, 520, 1.0)
    c.who("manager", "PullDrawer", po.stand("smile", lean=10, arm_near=(60, 30),
                                            arm_far=(50, 30)), 130, 190, k=0.95)
    c.who(4, "LookIn", po.stand("smile", lean=16, head=10), -110, 196, k=1.0, flip=True)
    c.fore("KitPlaceShopInsideFore")

    def inside(p):
        from interior import glasses_icon
        for k, col in enumerate(("#2A2A2A", "#D9A35B", "#7FB3E0", "#CC6699", "#8CC084",
                                 "#412A13", "#FF7F57")):
            glasses_icon(p, -110 + k * 36, 96 + (k % 2) * 10, 16, "!" + col)
        p.soft(0, 100, 180, 50, "!#FFE3A0", 0.5)
    c.art(lambda p: drawer(p, 0, 130, 300, 60, inside), "Drawer")
    return c


def m2_3_3():
    c = still("MayuSImage2-3-3")
    c.place("KitPlaceShopOutsideNightEmpty", 230, 500, 1.9)
    c.pic("KitPropDisplayStand", 0, 40, scale=1.2)
    c.pic("KitPropGlassesBlack", 0, -4, scale=0.8)
    c.who("player", "Reflect", po.stand("smile", view="front"), 140, 300, k=1.2, alpha=0.3)
    c.who(4, "Reflect", po.stand("smile", view="front"), -150, 300, k=1.15, alpha=0.3)
    return c


def m2_4_1():
    c = still("MayuSImage2-4-1")
    c.place("KitPlaceShopOutsideRainOpen", 380, 500, 1.2)
    c.who("classmate", "WetCoat", po.stand("sad", view="front"), 80, 190, k=1.0,
          top="#8A96A8", top_style="coat")
    c.over("KitOverlayRain")
    return c


def m2_4_2():
    c = still("MayuSImage2-4-2")
    c.place("KitPlaceShopInside", 320, 560, 1.1)
    c.who("classmate_glasses", "Fitted", po.stand("surprised", view="front"), -70, 210, k=1.0)
    c.who(4, "Fitting", po.stand("smile", arm_near=(110, 20), arm_far=(100, 30)), 90, 206, k=1.0)
    c.fore("KitPlaceShopInsideFore")
    return c


def m2_4_3():
    c = still("MayuSImage2-4-3")
    c.place("KitPlaceNightStreetRain", 320, 640, 1.0)
    c.who(4, "Hooked", po.walk("smile", arm_near=(30, 60)), -30, 180, k=0.95)
    fx, fy = c.hands["far"]
    c.pic("KitPropUmbrellaFolded", fx - 4, fy + 10, scale=0.7, rot=-10)
    c.who("player", "Umbrella", po.walk("smile", 1, arm_near=(60, 100)), 60, 176, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpen", hx, hy - 140, rot=-4)
    c.over("KitOverlayRain")
    return c


def m2_5_1():
    c = still("MayuSImage2-5-1")
    c.place("KitPlaceRoomDay", 300, 600, 1.1)
    c.who("player", "Phone", po.sit("normal", arms=(40, 90), head=14), 110, 180, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropPhone", hx - 6, hy + 16, scale=0.5)
    c.who(4, "FirmSmile", po.stand("happy", view="front"), -110, 200, k=1.05)
    return c


def m2_5_2():
    c = still("MayuSImage2-5-2")
    c.place("KitPlaceStationNight", 320, 560, 1.1)
    c.who(4, "WaitUmbrella", po.umbrella("sad", view="front"), 0, 190, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropUmbrellaOpenBlue", hx, hy - 140)

    def shiver(p):
        for side in (-1, 1):
            x = side * 60
            p.path(f"M{x} 40 l{side * 8} -8 l{-side * 8} -8 l{side * 8} -8", fill=None,
                   stroke="!#FFFFFF", width=3)
    c.art(shiver, "Shiver")
    c.over("KitOverlayRain")
    c.over("KitOverlayCold", 0.5)
    return c


def m2_5_3():
    c = still("MayuSImage2-5-3")
    c.place("KitPlaceDeskDay", 320, 760, 1.6)
    c.big("KitPropNotebookPage", 1.4, 0, 0, rot=-2)
    c.pic("KitPropPen", 40, 40, rot=10)
    return c


def m2_5_4():
    c = still("MayuSImage2-5-4")
    c.place("KitPlaceTrainWinterRain", 320, 440, 1.0)
    c.who("player", "FrownPhone", po.sit("sad", arms=(40, 90), head=12), 120, 200, k=1.0)
    hx, hy = c.hands["near"]
    c.pic("KitPropPhoneLit", hx - 6, hy + 16, scale=0.5)
    c.over("KitOverlayCold", 0.4)
    return c


def m2_5_5():
    c = still("MayuSImage2-5-5")
    c.place("KitPlaceRoomNight", 500, 640, 1.2)
    c.sized("KitH4CloseUpSleeping", -60, -120, 0.6, rot=-80)
    c.art(lambda p: p.path("M-260 10 Q-100 -30 60 0 L60 200 L-260 200 Z", fill="#7FB3E0",
                           stroke=O), "Quilt")
    c.pic("KitPropTowel", -22, -112, scale=0.4, rot=-80)
    c.who("player", "DozeChair", po.sit("sleeping", head=20), 170, 200, k=1.0)
    c.over("KitOverlayLamp", 0.5)
    return c


def m2_6_1():
    c = still("MayuSImage2-6-1")
    c.place("KitPlaceKitchen", 300, 470, 1.2)
    c.who("player", "Cutting", po.back(arm_near=(60, 40), arm_far=(60, 40)), 60, 240, k=1.1)
    c.who(4, "BlanketThumbs", po.stand("happy", view="front"), -170, 220, k=0.95,
          costume="blanket")
    c.art(lambda p: thumbs_up(p, -90, 30), "Thumb")
    return c


def m2_6_2():
    c = still("MayuSImage2-6-2")
    c.place("KitPlaceFrontDoorOpen", 300, 480, 1.1)
    c.who("classmate_glasses", "HoneyLemon", po.hold("smile"), -120, 190, k=1.0, flip=True)
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropHoneyLemonBag", (hx + fx) / 2, hy + 40, scale=0.55)
    c.who(4, "Peek", po.stand("normal", head=-14), 150, 196, k=0.95, costume="blanket")
    c.who("player", "AtDoor", po.stand("surprised", view="front"), 90, 200, k=1.05)
    return c


def m2_6_3():
    c = still("MayuSImage2-6-3")
    c.place("KitPlaceNightStreet", 260, 560, 1.3)
    c.sized("KitH4CloseUpShy", -100, -190, 0.95)
    c.art(lambda p: p.blob([(-214, -26), (14, -26), (30, 40), (-230, 40)], "#9ED6D0", stroke=O,
                           tension=0.5), "Scarf")
    c.art(lambda p: palm_up(p, 150, 40, 1.3, turn=-30), "Palm")
    c.art(lambda p: open_hand(p, 110, 20, 1.0, turn=140), "Finger")
    return c


def m2_7_1():
    c = still("MayuSImage2-7-1")
    c.place("KitPlaceShopOutsideSpringEmpty", 230, 490, 1.8)
    c.pic("KitPropDisplayStand", -20, 50, scale=0.9)
    c.pic("KitPropGlassesGold", 110, 70, scale=0.8)
    c.over("KitOverlayPetals", zoom=1.0)
    return c


def m2_7_2():
    c = still("MayuSImage2-7-2")
    c.place("KitPlaceCherryLane", 320, 560, 1.0)
    c.who(4, "HoldOutBox", po.hold("shy", arm_far=(50, 60), arm_near=(50, 60)), 0, 190, k=1.05)
    hx, hy = c.hands["near"]
    fx, _ = c.hands["far"]
    c.pic("KitPropGiftBoxChain", (hx + fx) / 2, hy - 10, scale=0.7)
    c.over("KitOverlayPetals", zoom=1.0)
    return c


def compositions():
    return [f() for f in (m1_1_1, m1_1_2, m1_1_3, m1_2_1, m1_2_2, m1_2_3, m1_2_4, m1_3_1, m1_3_2,
                          m1_4_1, m1_4_2, m1_4_3, m1_5_1, m1_5_2, m1_6_1, m1_6_2, m1_6_3, m1_6_4,
                          m1_7_1, m1_7_2, m2_1_1, m2_1_2, m2_1_3, m2_2_1, m2_2_2, m2_2_3, m2_3_1,
                          m2_3_2, m2_3_3, m2_4_1, m2_4_2, m2_4_3, m2_5_1, m2_5_2, m2_5_3, m2_5_4,
                          m2_5_5, m2_6_1, m2_6_2, m2_6_3, m2_7_1, m2_7_2)]
