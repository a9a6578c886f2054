"""The opening's symbols other than its animation: the clerk's poses, the four glasses as the
opening shows them, the door, lamps and light, the talk balloon, the buttons, the profile popup,
the portraits OpChara1..4, the clip of the chosen one and the scene's layout OPScene."""
import json
import os

import opening_clerk
import opening_timeline
from kit import (GIRL, INK, PAPER2, ROOT, inst, layer, plate, pop_in, read_lines, rect, symbol,
                 text)

NAMES = read_lines("charaNameText")[:4]
WHITE = "#FFFFFF"
CLEAR = "#00FFFFFF"
# The figure kit's parts and its pose clips (the latter ship with the character sheets).
KIT = [os.path.join(ROOT, "symbols", name) for name in ("kit_figures.json", "chara_sheets.json")]

S = []


def add(*symbols):
    S.extend(symbols)


def kit_symbols():
    out = {}
    for path in KIT:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                out.update({s["name"]: s for s in json.load(f)["symbols"]})
    return out


# ---- the clerk -----------------------------------------------------------------------------

def clerk():
    art = opening_clerk.placed()

    def pic(name, inst_name=""):
        _, (ox, oy) = art[name]
        return inst(inst_name, picture=name, x=ox, y=oy)

    for expr in opening_clerk.FACES:
        name = "OpClerkFace" + expr.capitalize()
        if expr in opening_clerk.BLINKING:
            _, (ox, oy) = art[name]
            add(symbol(name, frames=84, comment="the clerk's face '%s', blinking" % expr,
                       layers=[layer("eyes", inst("open", picture=name, x=ox, y=oy, to=78),
                                     inst("shut", picture=name + "Blink", x=ox, y=oy, from_=79,
                                          to=82),
                                     inst("again", picture=name, x=ox, y=oy, from_=83))]))
        else:
            add(symbol(name, [layer("eyes", pic(name))], comment="the clerk's face '%s'" % expr))
    breath = [{"frame": 1, "tween": True}, {"frame": 30, "y": 2, "tween": True},
              {"frame": 60, "y": 0}]
    poses = {"Talk": ("normal", "OpClerkArms", None), "Smile": ("smile", "OpClerkArms", None),
             "Happy": ("happy", "OpClerkArms", None),
             "Curious": ("surprised", "OpClerkArms", None),
             "Carry": ("smile", "OpClerkArmsCarry", "OpCaseClosed"),
             "Present": ("smile", "OpClerkArmsPresent", None)}
    for pose, (expr, arms, held) in poses.items():
        head = [pic("OpClerkHead"), inst("face", symbol="OpClerkFace" + expr.capitalize()),
                pic("OpClerkGlasses"), pic("OpClerkBangs")]
        for h in head:
            h["keyframes"] = [dict(k) for k in breath]
            h["keyframes"][0].update({"x": h.get("x", 0), "y": h.get("y", 0)})
            for k in h["keyframes"][1:]:
                k["x"] = h.get("x", 0)
                k["y"] = h.get("y", 0) + k["y"]
        layers = [layer("back", pic("OpClerkHairBack")), layer("body", pic("OpClerkTorso"),
                                                             pic(arms), pic("OpClerkTail")),
                  layer("head", *head)]
        if held:
            layers.insert(2, layer("held", inst("", picture=held, x=-90, y=184)))
        add(symbol("OpClerk" + pose, frames=60, layers=layers,
                   comment="the clerk from the waist up, '%s'; origin at the top centre of her "
                           "hair" % pose.lower()))
    add(symbol("OpClerkBack", [layer("back", pic("OpClerkBack"))],
               comment="the clerk from behind, walking away"))


# ---- the four glasses ----------------------------------------------------------------------

GLASSES_FACES = ["Closed", "Normal", "Happy"]


def glasses(kit):
    """Each girl's glasses without their stand, origin at the bottom centre of the lenses, as
    her normal pose places the kit's parts."""
    for n in range(1, 5):
        normal = kit["KitG%dNormal" % n]
        parts = [i for lay in normal["layers"] if lay["name"] == "glasses"
                 for i in lay["instances"]]
        face = next(i for i in parts if i["name"] == "face")
        fx, fy = face["x"], face["y"]
        for expr in GLASSES_FACES:
            items = []
            for p in parts:
                d = {k: p[k] for k in ("name", "symbol", "picture") if k in p}
                if p["name"] == "face":
                    d["symbol"] = "KitG%dFace%s" % (n, expr)
                d["x"], d["y"] = round(p["x"] - fx, 2), round(p["y"] - fy, 2)
                items.append(d)
            add(symbol("OpGlasses%d%s" % (n, expr), [layer("glasses", *items)],
                       comment="girl %d's glasses, face '%s', without the stand; origin at the "
                               "bottom centre of the lenses" % (n, expr.lower())))


def megane_buttons():
    for n in range(1, 5):
        light = INK if n in (2, 4) else WHITE
        add(symbol("OpMeganeButton%d" % n, frames=48, comment="glasses %d to be chosen: her "
                   "glasses breathing over her light, her name below" % n, layers=[
                       layer("touch", inst("", shape=[rect(-150, -150, 300, 230, CLEAR)])),
                       layer("light", inst("", picture="OpSpotPool%d" % n, x=-120, y=-150,
                                           alpha=0.7, keyframes=[
                                               {"frame": 1, "tween": True},
                                               {"frame": 24, "alpha": 1, "tween": True},
                                               {"frame": 48, "alpha": 0.7}])),
                       layer("glasses", inst("", symbol="OpGlasses%dNormal" % n, keyframes=[
                           {"frame": 1, "tween": True}, {"frame": 24, "y": -6, "tween": True},
                           {"frame": 48, "y": 0}])),
                       layer("name", inst("", shape=[plate(-72, 22, 144, 44, GIRL[n],
                                                           radius=16)]),
                             inst("", x=-72, y=27, text=text(NAMES[n - 1], 144, 36, 24, light,
                                                             "center", bold=True)))]))


# ---- door, lamps, light --------------------------------------------------------------------

def scenery():
    add(symbol("OpAutoDoor", frames=16, scripts={1: ["stop"], 16: ["stop"]},
               comment="the shop's door: shut at frame 1, swings open from 2 onto the lit shop; "
                       "origin at the door leaf's top-left corner",
               layers=[layer("doorway", inst("", picture="OpShopDoorway")),
                       layer("leaf", inst("leaf", picture="OpShopDoor", keyframes=[
                           {"frame": 2, "tween": True}, {"frame": 6, "scaleX": 0.86,
                                                         "tween": True},
                           {"frame": 11, "scaleX": 0.42, "tween": True},
                           {"frame": 15, "scaleX": 0.16}]))]),
        symbol("OpRaysSpin", frames=120, comment="rays of light turning slowly about the origin",
               layers=[layer("rays", inst("", symbol="OpRaysBody", keyframes=[
                   {"frame": 1, "tween": True}, {"frame": 120, "rotation": 22.5}]))],
               scripts={120: [{"gotoAndPlay": 1}]}),
        symbol("OpRaysBody", [layer("art", inst("", picture="OpRays", x=-300, y=-300))]),
        symbol("OpBloomBody", [layer("art", inst("", picture="OpBloom", x=-200, y=-200))]),
        symbol("OpTwinkle", frames=36, comment="one sparkle flaring now and then",
               layers=[layer("star", inst("", symbol="KitSparkle", scale=0.2, alpha=0,
                                         keyframes=[{"frame": 1, "tween": True},
                                                    {"frame": 8, "scale": 1, "alpha": 1,
                                                     "rotation": 30, "tween": True},
                                                    {"frame": 16, "scale": 0.2, "alpha": 0,
                                                     "rotation": 60}]))]),
        symbol("OpShelfTwinkles", frames=96, comment="the frames on the shop's shelves catching "
               "the light in turn", layers=[layer("stars", *[
                   inst("", symbol="OpTwinkle", x=x, y=y, scale=0.7, from_=1 + 11 * i)
                   for i, (x, y) in enumerate([(60, 146), (450, 146), (200, 216), (560, 286),
                                               (120, 356), (480, 356), (240, 146),
                                               (520, 216)])])]),
        symbol("OpHolder", comment="an empty holder that code fills"))


# ---- the talk balloon ----------------------------------------------------------------------

def balloon():
    frames4 = {k: ["stop"] for k in range(1, 5)}
    add(symbol("OpTalkBackground", frames=4, scripts=frames4,
               comment="the balloon by speaker: 1 the girl, 2 the player, 3 narration, 4 the "
                       "clerk", layers=[layer("box", *[inst("", picture="OpBalloon%d" % k,
                                                            x=-300, y=-138, from_=k, to=k)
                                                       for k in range(1, 5)])]),
        symbol("OpTalkFooter", frames=4, scripts=frames4, comment="the 'go on' mark by speaker",
               layers=[layer("mark", *[inst("", picture="OpBalloonMark%d" % k, x=-13, y=-11,
                                            from_=k, to=k) for k in range(1, 5)])]),
        symbol("OpTalkFooterAnime", frames=24, comment="the 'go on' mark bobbing",
               layers=[layer("mark", inst("talkFooter", symbol="OpTalkFooter", keyframes=[
                   {"frame": 1, "tween": True}, {"frame": 12, "y": 6, "tween": True},
                   {"frame": 24, "y": 0}]))]),
        symbol("OpTalkAria", comment="the balloon's inside: box, speaker's name, text, mark",
               layers=[layer("box", inst("talkBackground", symbol="OpTalkBackground")),
                       layer("texts",
                             inst("talkName", x=-276, y=-130,
                                  text=text("", 220, 40, 24, INK, "center", bold=True)),
                             inst("meganeTalkText", x=-262, y=-64,
                                  text=text("", 524, 130, 24, WHITE, "left", multiline=True,
                                            leading=8))),
                       layer("foot", inst("talkFooterAnime", symbol="OpTalkFooterAnime", x=262,
                                          y=70))]),
        symbol("OpTalkPop", frames=8,
               scripts={1: ["stop", "mouseOff"], 2: ["mouseOff"],
                        8: ["stop", "mouseOn", {"cue": "finishTalkPopAnime"}]},
               comment="the talk balloon: pops open from frame 2 and rests at 8, touchable",
               layers=[layer("aria", inst("talkAria", symbol="OpTalkAria", y=24, scale=0.86,
                                          alpha=0, keyframes=[
                                              {"frame": 2, "tween": True},
                                              {"frame": 6, "y": -4, "scale": 1.03, "alpha": 1,
                                               "tween": True},
                                              {"frame": 8, "y": 0, "scale": 1}]))]))


# ---- buttons, profile popup ----------------------------------------------------------------

def button(name, w, h, fill, label, color=WHITE, size=26, extra=()):
    add(symbol(name, [layer("plate", inst("face", shape=[plate(-w / 2, -h / 2, w, h, fill,
                                                              radius=h * 0.32)]),
                            inst("label", x=-w / 2, y=-size * 0.72,
                                 text=text(label, w, size * 1.5, size, color, "center",
                                           bold=True)), *extra)]))


def buttons():
    button("OpSkipButton", 132, 54, PAPER2, "跳过   ", INK, 24,
           extra=[inst("", picture="OpSkipMark", x=22, y=-13)])
    add(symbol("OpTweetButton", comment="share the line in the balloon",
               layers=[layer("plate", inst("face", shape=[plate(-34, -26, 68, 52, "#9ED6D0",
                                                                radius=16)]),
                             inst("icon", picture="ShareIcon", x=-20, y=-20))]))
    button("OpDecideButton", 200, 72, "#E0445A", "就选她了")
    button("OpLookAgainButton", 200, 72, "#5E9993", "再看看")


def profile(kit):
    del kit
    frames4 = {k: ["stop"] for k in range(1, 5)}
    names, images, secrets, girls = [], [], [], []
    for n in range(1, 5):
        colour = INK if n in (2, 4) else WHITE
        names += [inst("", from_=n, to=n, shape=[plate(-120, -28, 240, 56, GIRL[n], radius=18)]),
                  inst("", from_=n, to=n, x=-120, y=-21,
                       text=text(NAMES[n - 1], 240, 44, 30, colour, "center", bold=True))]
        images.append(inst("", symbol="KitG%dNormal" % n, from_=n, to=n, scale=0.8))
        secrets.append(inst("", picture="OpSecret%d" % n, x=-65, y=-85, from_=n, to=n))
        girls.append(inst("", symbol="KitH%dFront" % n, from_=n, to=n, scale=0.95))
    add(symbol("OpProfileName", frames=4, scripts=frames4, layers=[layer("plate", *names)],
               comment="her name plate; frame = girl"),
        symbol("OpProfileGlasses", frames=4, scripts=frames4, layers=[layer("art", *images)],
               comment="her glasses on their stand; frame = girl; origin at the top centre"),
        symbol("OpProfileSecret", frames=4, scripts=frames4, layers=[layer("art", *secrets)],
               comment="her secret: what she looks like as a girl; frame = girl"),
        symbol("OpProfileGirl", frames=4, scripts=frames4, layers=[layer("art", *girls)],
               comment="her human form; frame = girl; origin at the top centre"),
        symbol("MeganeProfileView", cls="MeganeProfileView",
               comment="the profile of one pair of glasses", layers=[
                   layer("panel", inst("", picture="OpProfilePanel", x=-260, y=-400)),
                   layer("pictures",
                         inst("charaImage", symbol="OpProfileGlasses", x=-52, y=-296),
                         inst("charaSecret", symbol="OpProfileSecret", x=148, y=-182),
                         inst("girlImage", symbol="OpProfileGirl", x=0, y=-304)),
                   layer("texts", inst("charaName", symbol="OpProfileName", y=-352),
                         inst("detailText", x=-206, y=-30,
                              text=text("", 412, 252, 22, INK, "left", multiline=True,
                                        wordWrap=True, leading=6))),
                   layer("buttons", inst("closeButton", symbol="OpLookAgainButton", x=-112,
                                         y=318),
                         inst("desideButton", symbol="OpDecideButton", x=112, y=318))]),
        symbol("OpProfilePop", frames=21,
               scripts={1: ["stop", "mouseOff"], 2: ["mouseOff"], 10: ["stop", "mouseOn"],
                        11: ["mouseOff"],
                        21: ["stop", {"cue": "removeLastView"},
                             {"cue": "finishMeganeProfileCloseAnime"}]},
               comment="the profile popup: opens 2..10 and rests at 10; closes 11..21",
               layers=[layer("view", pop_in("meganeProfileView", "MeganeProfileView",
                                            open_frame=10, close_to=21))]))


# ---- the chosen one ------------------------------------------------------------------------

def portraits():
    twinkles = [(-200, -190, 0.9, 1), (210, -120, 0.7, 10), (-190, 150, 0.6, 18),
                (200, 190, 0.8, 26)]
    add(symbol("OpCharaTwinkles", frames=36, comment="sparkles flaring about a portrait",
               layers=[layer("stars", *[inst("", symbol="OpTwinkle", x=x, y=y, scale=s,
                                             from_=1) for x, y, s, _ in twinkles])]))
    for n in range(1, 5):
        add(symbol("OpChara%d" % n, comment="the opening's portrait of girl %d: her glasses "
                   "in her light, and, faint behind them, the girl who lives in them" % n,
                   layers=[layer("light", inst("", picture="OpHalo%d" % n, x=-280, y=-280)),
                           layer("girl", inst("", symbol="KitH%dFront" % n, y=-310,
                                              scale=1.9, alpha=0.3)),
                           layer("glasses", inst("", symbol="OpGlasses%dHappy" % n, y=70,
                                                 scale=1.15)),
                           layer("stars", inst("", symbol="OpCharaTwinkles")),
                           layer("name", inst("", shape=[plate(-84, 218, 168, 50, GIRL[n],
                                                               radius=18)]),
                                 inst("", x=-84, y=224, text=text(
                                     NAMES[n - 1], 168, 40, 28, INK if n in (2, 4) else WHITE,
                                     "center", bold=True)))]))
    add(symbol("OpSelectMegane", frames=72, scripts={1: ["stop"], 72: [{"gotoAndPlay": 25}]},
               comment="the chosen one: `image` holds her portrait (OpChara<n>); rises from "
                       "frame 2, then floats",
               layers=[layer("rays", inst("", symbol="OpRaysSpin", alpha=0, scale=0.4,
                                          keyframes=[{"frame": 2, "tween": True},
                                                     {"frame": 14, "alpha": 0.9, "scale": 1.1}])),
                       layer("image", inst("image", symbol="OpHolder", scale=0.2, alpha=0,
                                           y=40, keyframes=[
                                               {"frame": 2, "tween": True},
                                               {"frame": 12, "scale": 1.08, "alpha": 1, "y": -8,
                                                "tween": True},
                                               {"frame": 18, "scale": 1, "y": 0},
                                               {"frame": 25, "tween": True},
                                               {"frame": 48, "y": -10, "tween": True},
                                               {"frame": 72, "y": 0}]))]))


def layout():
    add(symbol("OPScene", cls="OPScene", comment="the opening", layers=[
        layer("backdrop", inst("", shape=[rect(-640, -960, 1920, 2880, "#252423")])),
        layer("animation", inst("op", symbol="OpAnimation")),
        layer("white", inst("whiteBack", shape=[rect(-640, -960, 1920, 2880, WHITE)])),
        layer("buttons", inst("skipButton", symbol="OpSkipButton", x=556, y=52),
              inst("tweetButton", symbol="OpTweetButton", x=574, y=690)),
        layer("popups", inst("meganeProfilePop", symbol="OpProfilePop", x=320, y=480)),
        layer("card", inst("nextStoryView", symbol="NextStoryView")),
        layer("stack", inst("popupView", symbol="PopupView"))]))


def symbols():
    S.clear()
    kit = kit_symbols()
    clerk()
    glasses(kit)
    megane_buttons()
    scenery()
    balloon()
    buttons()
    profile(kit)
    portraits()
    add(opening_timeline.animation())
    layout()
    return list(S)
