"""The opening's animation `op` (OpAnimation), about twelve seconds at 24 frames a second:

  1-55    the glasses shop (the place kit's) in the lane behind the station, in the evening; its
          door swings open (from 2) and the view moves in through it;
  50-132  inside: the clerk greets the player, goes through the curtain to the back room
          (63-71), comes back with a case (87-94), sets it on the counter and opens it (104);
          the view sinks into it;
  133-189 the case close up: the four glasses rise one by one onto their cushions, open their
          eyes (166) and wait to be chosen (173-189, where the animation stops);
  190-233 the chosen one shines; back at the counter she rises into the light and speaks
          (from 217), then leaps at the player (221);
  234-296 the last scene: her portrait among hearts, held at 281, waiting at 296.

The scene acts on the frame numbers of its table (op_frames.h). A talk section waits, frame by
frame, for one touch per row: the animation stops by itself on the section's first frame and on
one more frame for each further row of it in the text master, so the stops follow the talk lists.
"""
from kit import PAPER2, inst, layer, read_lines, rect, symbol
import opening_shop
from opening_motion import Camera, Track, eased_camera, placed, still

WHITE = "#FFFFFF"
FULL = [rect(-640, -960, 1920, 2880, WHITE)]
WARM = [rect(-640, -960, 1920, 2880, PAPER2)]
BLACK = [rect(-640, -960, 1920, 2880, "#000000")]

# The frames the scene acts on (op_frames.h holds the same table).
SECTIONS = [(1, 2), (56, 69), (95, 103), (118, 120), (217, 220)]
CHOOSING, LANDING, AFTER, HOLD, LAST = 173, 189, 190, 281, 296
# Where the four glasses lie in the case: the bottom centre of their lenses.
SLOTS = [(168, 404), (472, 404), (168, 644), (472, 644)]
GLASSES_SCALE = 0.78


def talk_rows(name):
    """The rows of a talk list of the text master as the game reads them: each line's fields up
    to the first empty one, lines up to the first empty one."""
    rows = []
    for line in read_lines(name):
        line = line.strip()
        if not line:
            break
        fields = []
        for f in line.split(","):
            if not f:
                break
            fields.append(f)
        rows.append(fields)
    return rows


def sections():
    """The rows of each talk section, in the order the animation opens them: a section starts
    at the list's first row and at every row of kind 1."""
    out = []
    for name in ("openingText", "openingText2"):
        current = None
        for row in talk_rows(name):
            if current is None or row[0] == "1":
                current = []
                out.append(current)
            current.append(row)
    if len(out) != len(SECTIONS):
        raise SystemExit("the talk lists hold %d sections; the animation has %d"
                         % (len(out), len(SECTIONS)))
    return out


def stops(rows_by_section):
    """The frames where the animation waits for a touch."""
    frames = []
    limits = [1, 11, 6, 2, 3]  # rows each section's staging makes room for
    for (open_, close), rows, limit in zip(SECTIONS, rows_by_section, limits):
        if len(rows) > limit or open_ + len(rows) > close:
            raise SystemExit("the talk section at frame %d has %d rows; it holds %d"
                             % (open_, len(rows), limit))
        frames += range(open_, open_ + len(rows))
    return frames + [LANDING, LAST]


def speaker(row):
    return row[2] if len(row) > 2 else "3"


def clerk_pose(row, first):
    """The clerk's pose while a row is read: she bows at her greeting, wonders at a question,
    smiles while the player speaks or at a laugh."""
    text = row[1] if len(row) > 1 else ""
    if speaker(row) != "4":
        return "Smile", 0
    if first:
        return "Happy", 12
    if "？" in text:
        return "Curious", 0
    if "呵呵" in text or "……" in text:
        return "Smile", 0
    return "Talk", 0


# ---- the street -----------------------------------------------------------------------------

DOOR_AT = opening_shop.DOOR[:2]
DOOR_CENTRE = (DOOR_AT[0] + opening_shop.DOOR[2] / 2, DOOR_AT[1] + opening_shop.DOOR[3] / 2)


def street():
    px, py = DOOR_CENTRE
    cam = Camera(eased_camera([(1, 1, px, py), (14, 1, px, py), (52, 3.4, px, py)], "in"))
    # The player's hand comes up to the door and pushes it open.
    hand = Track(2, x=560, y=1000, scale=1.5, rotation=-12)
    hand.to(6, "out", x=505, y=560, rotation=-4)
    hand.to(10, x=470, y=548, rotation=0).to(15, "in", x=520, y=1010, rotation=-14)
    return [layer("street",
                  still("shopFront", 1, 55, camera=cam, picture="KitPlaceShopOutsideNight"),
                  still("autoDoor", 1, 55, DOOR_AT[0], DOOR_AT[1], cam, symbol="OpAutoDoor"),
                  placed("", hand, 2, 15, cam, symbol="KitPlayerHandGlasses"))]


# ---- inside the shop ------------------------------------------------------------------------

HOME = dict(x=470, y=302, scale=1.5)   # behind the counter, her waist under its top
CURTAIN = dict(x=341, y=282, scale=1.3)  # where she slips into the back room


def overlays(first, last, cam=None):
    """The lamp and the counter of the kit's shop, in front of whoever stands behind them."""
    at = opening_shop.pictures()[1]
    return [still("", first, last, *at["OpShopLamp"], cam, picture="OpShopLamp"),
            still("", first, last, *at["OpShopCounter"], cam, picture="OpShopCounter")]


def walk(first, last, start, end, fade_in=False, fade_out=False):
    """Her steps between two places behind the counter, bobbing, fading at the curtain."""
    t = Track(first, **start, alpha=0.3 if fade_in else 1)
    n = last - first
    for i in range(1, n + 1):
        k = i / n
        pose = {p: start[p] + (end[p] - start[p]) * k for p in ("x", "y", "scale")}
        pose["y"] -= 6 if i % 2 else 0
        alpha = 1
        if fade_out and i >= n - 1:
            alpha = 0.4 if i == n - 1 else 0
        t.to(first + i, **pose, alpha=alpha)
    return t


def inside(rows2, rows3, rows4):
    del rows4
    cx, cy = HOME["x"], 600
    settle = [(50, 1.1, 320, 520), (57, 1, 320, 520)]
    # While she is in the back room the view wanders along the shelves.
    wander = [(71, 1, 320, 520), (80, 1.06, 160, 260), (94, 1, 320, 520)]
    sink = [(120, 1, cx, cy), (132, 4.4, cx, cy)]
    cam = Camera(eased_camera(settle, "out") + eased_camera(wander) + eased_camera(sink, "in"))
    items = [still("inside", 50, 132, camera=cam, picture="KitPlaceShopInside"),
             still("shelfStars", 50, 132, camera=cam, symbol="OpShelfTwinkles")]
    # Her poses while the first section is read, then her walk to the back room.
    talk_end = 56 + len(rows2)
    poses = [(50, 55, "Talk", 0)]
    for i, row in enumerate(rows2):
        pose, dip = clerk_pose(row, i == 0)
        poses.append((56 + i, 56 + i, pose, dip))
    for first, last, pose, dip in poses:
        items.append(placed("", Track(first, x=HOME["x"], y=HOME["y"] + dip, scale=1.5), first,
                            last, cam, symbol="OpClerk" + pose))
    items.append(placed("", walk(talk_end, 70, HOME, CURTAIN, fade_out=True), talk_end, 70, cam,
                        symbol="OpClerkBack"))
    # Back with the case.
    items.append(placed("", walk(87, 94, CURTAIN, HOME, fade_in=True), 87, 94, cam,
                        symbol="OpClerkCarry"))
    carry_end = 95 + len(rows3)
    items.append(placed("", Track(95, **HOME), 95, carry_end - 1, cam, symbol="OpClerkCarry"))
    items.append(placed("", Track(carry_end, **HOME), carry_end, 103, cam, symbol="OpClerkTalk"))
    items.append(placed("", Track(104, **HOME), 104, 117, cam, symbol="OpClerkHappy"))
    items.append(placed("", Track(118, **HOME), 118, 132, cam, symbol="OpClerkPresent"))
    items += overlays(50, 132, cam)
    # The case: from her hands to the counter, then open, with its light.
    case = Track(carry_end, x=cx - 90, y=532).to(carry_end + 3, "out", x=cx - 90, y=572)
    items.append(placed("caseShut", case, carry_end, 103, cam, picture="OpCaseClosed"))
    items.append(still("caseOpen", 104, 132, cx - 90, 542, cam, picture="OpCaseOpen"))
    rays = Track(104, x=cx, y=cy, scale=0.1, alpha=0).to(110, "out", scale=0.9, alpha=0.95)
    rays.to(132, scale=1.3, alpha=0.8)
    items.append(placed("caseLight", rays, 104, 132, cam, symbol="OpRaysSpin"))
    flash = Track(124, alpha=0).to(131, "in", alpha=1).to(136, "out", alpha=0)
    return [layer("inside", *items)], placed("", flash, 124, 136, shape=WARM)


# ---- the case, close up: the four glasses ---------------------------------------------------

def presentation():
    cam = Camera(eased_camera([(128, 1.25, 320, 540), (140, 1, 320, 540)], "out"))
    items = [still("tray", 128, 204, camera=cam, picture="OpCaseCloseUp"),
             placed("", Track(133, alpha=0.5).to(165, alpha=0.1), 133, 204, shape=BLACK)]
    front = []
    for n, (x, y) in enumerate(SLOTS, start=1):
        t0 = 136 + 7 * (n - 1)
        pool = Track(t0, x=x - 120, y=y - 160, alpha=0).to(t0 + 5, alpha=1)
        items.append(placed("", pool, t0, 204, picture="OpSpotPool%d" % n))
        rise = Track(t0, x=x, y=y - 90, scale=0.3, alpha=0)
        rise.to(t0 + 5, "out", y=y + 8, scale=GLASSES_SCALE * 1.08, alpha=1)
        rise.to(t0 + 7, y=y, scale=GLASSES_SCALE)
        front.append(placed("", rise, t0, 165, symbol="OpGlasses%dClosed" % n))
        hop = Track(166, x=x, y=y, scale=GLASSES_SCALE).to(168, "out", y=y - 14)
        hop.to(171, "in", y=y)
        front.append(placed("", hop, 166, 172, symbol="OpGlasses%dNormal" % n))
        star = Track(t0 + 1, x=x, y=y - 50, scale=0.2, alpha=0, rotation=0)
        star.to(t0 + 5, scale=1.6, alpha=1, rotation=45).to(t0 + 11, scale=0.3, alpha=0,
                                                            rotation=90)
        front.append(placed("", star, t0 + 1, t0 + 11, symbol="KitSparkle"))
        choose = Track(CHOOSING, x=x, y=y, scale=GLASSES_SCALE).hold(180)
        choose.to(184, "out", y=y - 16).to(LANDING, "in", y=y)
        front.append(placed("megane%d" % n, choose, CHOOSING, LANDING,
                            symbol="OpMeganeButton%d" % n))
    bloom = Track(AFTER, x=320, y=480, scale=0.3, alpha=0).to(197, "in", scale=3.2, alpha=1)
    white = Track(194, alpha=0).to(198, alpha=1).hold(204).to(214, "out", alpha=0)
    flashes = [placed("", bloom, AFTER, 204, symbol="OpBloomBody"),
               placed("", white, 194, 214, shape=FULL)]
    return [layer("tray", *items), layer("glasses", *front)], flashes


# ---- meeting her, and the last scene --------------------------------------------------------

def meeting(rows5):
    items = [still("", 200, 233, picture="KitPlaceShopInside")]
    poses = [(200, 216, "Smile")]
    for i, row in enumerate(rows5):
        pose = "Happy" if speaker(row) == "4" else "Smile"
        poses.append((217 + i, 217 + i, pose))
    poses.append((217 + len(rows5), 233, "Curious"))
    for first, last, pose in poses:
        items.append(placed("", Track(first, x=500, y=HOME["y"], scale=1.5), first, last,
                            symbol="OpClerk" + pose))
    items += overlays(200, 233)
    items.append(still("", 200, 233, 410, 542, picture="OpCaseOpen"))
    return [layer("meeting", *items)]


def finale():
    items = [still("", 228, LAST, picture="OpFinaleBackdrop"),
             still("", 228, LAST, 320, 430, symbol="OpRaysSpin")]
    hearts = []
    for i, (x, t0, drift) in enumerate([(90, 234, 30), (520, 240, -24), (200, 250, 20),
                                        (430, 258, -30), (70, 266, 18), (570, 272, -16),
                                        (300, 280, 24)]):
        t1 = min(t0 + 44, LAST)
        h = Track(t0, x=x, y=960, scale=0.8 + 0.1 * (i % 3), alpha=0.9, rotation=-8)
        h.to(t1, x=x + drift, y=960 - 22 * (t1 - t0), rotation=8, alpha=0.2)
        hearts.append(placed("", h, t0, t1, picture="Heart1"))
    # The hold replays 279-280: the sparkles there flare between the two.
    for x, y in [(120, 260), (520, 300), (150, 640), (500, 620)]:
        s = Track(276, x=x, y=y, scale=0.3, alpha=0).to(279, scale=0.7, alpha=1)
        s.hold(280, scale=1.1).hold(281, scale=0.9).to(290, scale=0.3, alpha=0)
        hearts.append(placed("", s, 276, 290, symbol="KitSparkle"))
    hint = Track(282, x=566, y=890, alpha=0).to(288, alpha=1)
    hearts.append(placed("", hint, 282, LAST, symbol="OpTalkFooterAnime"))
    return [layer("finale", *items)], hearts


def animation():
    rows = sections()
    layers = street()
    inside_layers, warm = inside(rows[1], rows[2], rows[3])
    layers += inside_layers
    tray_layers, flashes = presentation()
    layers += tray_layers
    layers += meeting(rows[4])
    finale_layers, hearts = finale()
    layers += finale_layers
    chosen = Track(200, x=230, y=400, scale=0.62).hold(221)
    chosen.to(224, "out", x=260, y=360, scale=0.75).to(230, "in", x=320, y=520, scale=1.9)
    chosen.hold(234, x=320, y=440, scale=1.0).to(HOLD, y=430, scale=1.04)
    chosen.to(LAST, y=428, scale=1.05)
    layers.append(layer("chosen", placed("selectMegane", chosen, 200, LAST,
                                         symbol="OpSelectMegane")))
    layers.append(layer("hearts", *hearts))
    enter = Track(42, alpha=0).to(50, "in", alpha=1).hold(51).to(55, "out", alpha=0)
    leap = Track(226, alpha=0).to(231, "in", alpha=1).hold(234).to(242, "out", alpha=0)
    layers.append(layer("light", placed("", enter, 42, 55, shape=WARM), warm, *flashes,
                        placed("", leap, 226, 242, shape=FULL)))
    layers.append(layer("talk", inst("talkPop", symbol="OpTalkPop", x=320, y=808)))
    scripts = {f: ["stop"] for f in stops(rows)}
    return symbol("OpAnimation", frames=LAST, layers=layers, scripts=scripts,
                  comment="the opening's animation `op`; see assets/generators/"
                          "opening_timeline.py for what happens when")
