"""Writes symbols/room.json: the room's layout (TraningScene), its views and their clips.

Run from anywhere: python3 assets/generators/room_symbols.py (after room_pictures.py, whose
pictures these symbols place). The child names, frames, labels and cues are the ones the room's
code relies on; tests/game/room/room_assets_test.cpp checks them against the library.
"""
from kit import (ad_area, GIRL, INK, MINT, NIGHT, PAPER2, WHITE, WOOD, button_body, ellipse, inst, layer,
                 plate, pop_in, popup_scripts, read_lines, rect, symbol, talk_box_keys, text,
                 write_symbols)

NAMES = read_lines("charaNameText")[:4]
CHAPTERS = ["无", "第１章", "第２章", "第３章", "第４章", "第５章", "第６章", "结局"]
CLEAR = "#00FFFFFF"
MASK = "#FFFF0000"

S = []


def add(*symbols):
    S.extend(symbols)


def holder(name="RoomHolder"):
    return symbol(name, comment="An empty holder that code fills.")


def slide(name, sym, x, y, dy=200, frames=25):
    """The footer's timeline on an inner body: 2..13 slides in from below, 14..25 out again."""
    return inst(name, symbol=sym, x=x, y=y + dy, alpha=0, keyframes=[
        {"frame": 2, "tween": True},
        {"frame": 11, "y": y - 8, "alpha": 1, "tween": True},
        {"frame": 13, "y": y},
        {"frame": 14, "tween": True},
        {"frame": frames, "y": y + dy, "alpha": 0},
    ])


FOOTER_SCRIPTS = {1: ["mouseOff"], 2: ["mouseOff"], 13: ["stop", "mouseOn"], 14: ["mouseOff"],
                  25: ["stop"]}


# ---- holders, markers, the room's own backgrounds -------------------------------------------

add(holder(),
    symbol("RoomGoal", [layer("mark", inst(shape=[rect(-10, -10, 20, 20, "#66FF00FF")]))],
           scripts={1: ["hide"]}, comment="A walking target of the human form; hides itself."),
    symbol("RoomCharaPlaceholder", [layer("mark", inst(shape=[rect(-60, 0, 120, 200, "#33FF00FF")]))],
           comment="Where the girl stands; the room puts her figure in its place."),
    symbol("RoomBackgroundHolder", [layer("bg", inst("", picture="TrainBG"))],
           comment="The background holder: the room's own background until a talk changes it."),
    symbol("RoomFurnitureHolder", [layer("image", inst("image", symbol="RoomHolder"))],
           comment="The furniture holder: the room puts Furniture<n> into `image`."))
for n in range(1, 5):
    add(symbol("Train2BG%d" % n, [layer("bg", inst("", picture="Background2ForTran%d" % n))],
               comment="The human form's room of girl %d as a talk background." % n),
        symbol("Furniture%d" % n, [layer("set", inst("", picture="FurnitureArt%d" % n))],
               comment="The furniture of girl %d's room in the glasses form." % n))

# ---- the character container and its reactions ---------------------------------------------

add(symbol("RoomSparkle", frames=28, scripts={1: ["stop"], 28: ["stop", "hide"]},
           comment="Sparkles on the lenses while they are rubbed.",
           layers=[layer("stars", *[
               inst("", picture="SparkleStar", x=x, y=y, scale=0.2, alpha=0, keyframes=[
                   {"frame": 2 + d, "tween": True},
                   {"frame": 10 + d, "scale": s, "alpha": 1, "rotation": 40, "tween": True},
                   {"frame": 27, "scale": 0.3, "alpha": 0, "rotation": 90}])
               for x, y, s, d in [(-110, 40, 1.0, 0), (90, 70, 0.8, 3), (-20, 20, 0.6, 6),
                                  (40, 130, 0.7, 2), (-70, 150, 0.5, 5)]])]),
    symbol("RoomHeartPop", frames=20, scripts={20: [{"gotoAndStop": 2}]},
           comment="A heart rising from the girl when a point is earned; rests at frame 2.",
           layers=[layer("heart", inst("", picture="Heart1", x=-24, y=40, alpha=0, scale=0.5,
                                       keyframes=[{"frame": 2, "tween": True},
                                                  {"frame": 8, "alpha": 1, "scale": 1.2, "y": 0,
                                                   "tween": True},
                                                  {"frame": 19, "alpha": 0, "y": -50,
                                                   "scale": 1}]))]),
    symbol("RoomBalloonBody", comment="A speech balloon; `fukidashiText` holds its words.",
           layers=[layer("balloon", inst("", picture="BalloonPlate", x=-120, y=-52),
                         inst("fukidashiText", x=-106, y=-36,
                              text=text("", 212, 40, 22, INK, "center", bold=True)))]))


def balloon_clip(name, open_frame, close_label=None, total=19, comment=""):
    keys = [{"frame": 2, "tween": True},
            {"frame": open_frame - 3, "scale": 1.1, "alpha": 1, "tween": True},
            {"frame": open_frame, "scale": 1}]
    close_from = open_frame + 1
    keys += [{"frame": close_from, "tween": True}, {"frame": total, "scale": 0.3, "alpha": 0}]
    scripts = {1: ["stop"], open_frame: ["stop"], total: ["stop", "hide"]}
    labels = {close_label: close_from} if close_label else None
    return symbol(name, frames=total, labels=labels, scripts=scripts, comment=comment,
                  layers=[layer("pop", inst("imagePop", symbol="RoomBalloonBody", scale=0.3,
                                            alpha=0, keyframes=keys))])


add(balloon_clip("RoomWipeBalloon", 12, "wipeAlertClose",
                 comment="The balloon asking to be wiped: opens from frame 2, closes from its "
                         "label wipeAlertClose."),
    balloon_clip("RoomThanksBalloon", 15,
                 comment="The thanks balloon: opens from frame 2 to 15, played on it closes at 19."),
    symbol("RoomCharaAnime", comment="The character container: the girl (`chara`, put in by the "
                                     "room), her sparkle, heart and two balloons.",
           layers=[layer("girl", inst("chara", symbol="RoomCharaPlaceholder")),
                   layer("effects", inst("kirakira", symbol="RoomSparkle"),
                         inst("heart", symbol="RoomHeartPop", x=0, y=-20)),
                   layer("balloons", inst("thunksPop", symbol="RoomThanksBalloon", x=150, y=-40),
                         inst("wipeAlert", symbol="RoomWipeBalloon", x=150, y=-40))]),
    symbol("HeartUp", frames=24, scripts={1: ["stop"], 24: ["stop"]},
           comment="The human form's sparkle: a heart that pops up when she is touched; rests "
                   "at frame 2 (empty).",
           layers=[layer("heart", inst("", picture="HeartUpArt", x=-40, y=-36, alpha=0,
                                       scale=0.4, keyframes=[
                                           {"frame": 3, "tween": True},
                                           {"frame": 9, "alpha": 1, "scale": 1.15,
                                            "tween": True},
                                           {"frame": 12, "scale": 1, "tween": True},
                                           {"frame": 23, "alpha": 0, "y": -80}]))]),
    symbol("HeartAnime", frames=48, comment="A flying heart: `image` holds Heart1; it pulses.",
           layers=[layer("image", inst("image", symbol="RoomHolder", keyframes=[
               {"frame": 1, "tween": True}, {"frame": 24, "scale": 1.25, "tween": True},
               {"frame": 48, "scale": 1}]))]),
    symbol("RoomCleaner", frames=2, scripts={1: ["stop"], 2: ["stop"]},
           comment="The cloth under the finger (frame 1), the hand of the human form (frame 2).",
           layers=[layer("cloth", inst("", picture="CleanerCloth", x=-70, y=-60, to=1),
                         inst("", picture="CleanerHand", x=-50, y=-70, from_=2, to=2))]))

# ---- header, meter, footer -----------------------------------------------------------------

add(symbol("HeaderForRoom", cls="HeaderForRoom",
           comment="The header: money, and the own-apps, settings and share buttons.",
           layers=[layer("bar", inst("", picture="HeaderBar")),
                   layer("money", inst("", picture="CoinIcon", x=22, y=16),
                         inst("haveMoneyText", x=70, y=20,
                              text=text("0元", 200, 40, 26, INK, "left", bold=True))),
                   layer("buttons",
                         inst("tweetButton", symbol="HeaderShareButton", x=442, y=38),
                         inst("settingButton", symbol="HeaderSettingButton", x=514, y=38),
                         inst("myAppButton", symbol="HeaderAppsButton", x=586, y=38))]),
    symbol("RoomHeaderAnimation", frames=25, labels={"panHeader": 14},
           scripts={1: ["stop"], 13: ["stop"], 25: ["stop"]},
           comment="The header group: enters from frame 2, leaves from panHeader.",
           layers=[layer("header", inst("headerForRoom", symbol="HeaderForRoom", y=-90, keyframes=[
               {"frame": 2, "tween": True}, {"frame": 11, "y": 4, "tween": True},
               {"frame": 13, "y": 0}, {"frame": 14, "tween": True}, {"frame": 22, "y": -90}]))]))
for icon, name in [("ShareIcon", "HeaderShareButton"), ("GearIcon", "HeaderSettingButton"),
                   ("AppsIcon", "HeaderAppsButton")]:
    add(symbol(name, [layer("plate", inst("face", shape=[plate(-30, -27, 60, 54, PAPER2,
                                                               radius=16)]),
                            inst("icon", picture=icon, x=-20, y=-20))]))

name_frames = []
for n in range(1, 5):
    fill = GIRL[n]
    color = WHITE if n in (1, 3) else INK
    name_frames.append(inst("plate%d" % n, from_=n, to=n, shape=[plate(0, 0, 150, 44, fill,
                                                                       radius=14)]))
    name_frames.append(inst("name%d" % n, from_=n, to=n, x=0, y=5,
                            text=text(NAMES[n - 1], 150, 36, 24, color, "center", bold=True)))
add(symbol("RoomCharaNameList", frames=4, scripts={n: ["stop"] for n in range(1, 5)},
           comment="The girl's name plate in her colour; frame = girl.",
           layers=[layer("plates", *name_frames)]),
    symbol("RoomStoryNumber", frames=7, scripts={n: ["stop"] for n in range(1, 8)},
           comment="Stories seen on this route; frame = level - 1.",
           layers=[layer("text", *[inst("count%d" % k, from_=k, to=k,
                                        text=text("故事 %d/7" % k, 150, 32, 20, INK, "center"))
                                   for k in range(1, 8)])]),
    symbol("RoomKugiri", frames=24, comment="The half-way divider; played, it glows.",
           layers=[layer("bar", inst("", picture="MeterDivider", x=-6, y=-4),
                         inst("glow", picture="MeterDividerGlow", x=-14, y=-10, alpha=0,
                              keyframes=[{"frame": 1, "tween": True},
                                         {"frame": 12, "alpha": 1, "tween": True},
                                         {"frame": 24, "alpha": 0}]))]),
    symbol("RoomHeartBack", frames=2, scripts={1: ["stop"], 2: ["stop"]},
           comment="A gauge heart's back: frame 1 empty, frame 2 not reachable before the "
                   "half mark.",
           layers=[layer("back", inst("", picture="MeterHeartEmpty", to=1),
                         inst("", picture="MeterHeartLocked", from_=2, to=2))]),
    symbol("RoomHeartGlow", frames=24, scripts={24: [{"gotoAndPlay": 2}]},
           comment="A gauge heart's glow, looping from frame 2.",
           layers=[layer("glow", inst("", picture="MeterHeartGlow", x=-10, y=-10, alpha=0.2,
                                      keyframes=[{"frame": 2, "tween": True},
                                                 {"frame": 12, "alpha": 1, "tween": True},
                                                 {"frame": 24, "alpha": 0.2}]))]))
heart_fill = inst("fill", picture="MeterHeartFill", mask="materMask")
glow_inst = inst("lightHeart", symbol="RoomHeartGlow", mask="upMask")
add(symbol("RoomMeterHeart", comment="One gauge heart: back, the fill under `materMask`, and the "
                                     "glow under `upMask`.",
           layers=[layer("back", inst("heartBack", symbol="RoomHeartBack")),
                   layer("fill", heart_fill),
                   layer("masks", inst("materMask", shape=[rect(0, 0, 60, 56, MASK)]),
                         inst("upMask", shape=[ellipse(-10, -10, 80, 76, MASK)])),
                   layer("glow", glow_inst)]),
    symbol("MeganePtMaters", cls="MeganePtMaters", comment="The gauge of four hearts.",
           layers=[layer("hearts", *[inst("meganeMater%d" % i, symbol="RoomMeterHeart",
                                          x=(i - 1) * 70) for i in range(1, 5)])]),
    symbol("LevelMater", cls="LevelMater", comment="The level meter.",
           layers=[layer("plate", inst("", picture="MeterPlate", x=10, y=0)),
                   layer("girl", inst("charaNameList", symbol="RoomCharaNameList", x=28, y=14),
                         inst("storyNumber", symbol="RoomStoryNumber", x=28, y=66)),
                   layer("texts", inst("nextStroyText", x=204, y=12,
                                       text=text("", 220, 32, 20, INK, "left")),
                         inst("exValueText", x=420, y=10,
                              text=text("", 190, 34, 24, INK, "right", bold=True))),
                   layer("gauge", inst("mater", symbol="MeganePtMaters", x=222, y=46),
                         inst("kugiri", symbol="RoomKugiri", x=357, y=44))]),
    symbol("RoomLevelMaterAnime", frames=13, scripts={13: ["stop"]},
           comment="The meter group: slides in once when the room is built. Its origin lies "
                   "100 left of and 25 above the gauge's middle, where the flying hearts land.",
           layers=[layer("meter", inst("levelMater", symbol="LevelMater", x=-902, y=-49,
                                       keyframes=[{"frame": 1, "tween": True},
                                                  {"frame": 10, "x": -250, "tween": True},
                                                  {"frame": 13, "x": -262}]))]))

dots = []
for k in range(1, 5):
    for d in range(3):
        dots.append(inst("", from_=k, to=k, picture="TalkDotOn" if d < k - 1 else "TalkDotOff",
                         x=-30 + d * 22, y=0))
add(symbol("RoomTalkCount", frames=4, scripts={k: ["stop"] for k in range(1, 5)},
           comment="Talks of this level seen: frame = count + 1.", layers=[layer("dots", *dots)]),
    button_body("RoomTalkButtonBody", 184, 92, GIRL[1], "聊天", icon="TalkIcon",
                extra=[inst("talkCount", symbol="RoomTalkCount", x=20, y=26)]),
    button_body("RoomAlbumButtonBody", 184, 92, "#CC6699", "相册", icon="AlbumIcon"),
    button_body("RoomJobButtonBody", 184, 92, "#5E9993", "打工", icon="JobIcon"))
for name, body, x in [("RoomTalkButton", "RoomTalkButtonBody", 112),
                      ("RoomAlbumButton", "RoomAlbumButtonBody", 320),
                      ("RoomJobButton", "RoomJobButtonBody", 528)]:
    add(symbol(name, frames=25, scripts=FOOTER_SCRIPTS,
               comment="A footer button: enters from frame 2, shown at 13, leaves from 13.",
               layers=[layer("body", slide("body", body, 0, 0))]))
add(symbol("RoomFooterBackBody", [layer("shelf", inst("", picture="FooterShelf", x=-320, y=-60))]),
    symbol("RoomFooterBack", frames=25, scripts={13: ["stop"], 25: ["stop"]},
           comment="The footer's shelf, on the footer's timeline.",
           layers=[layer("body", slide("body", "RoomFooterBackBody", 0, 0))]),
    symbol("RoomCountdownBody", [layer("plate", inst("", picture="CountdownPlate", x=-84, y=-22),
                                       inst("timeText", x=-46, y=-16,
                                            text=text("00:00:00", 124, 34, 22, WHITE, "center",
                                                      bold=True)))]),
    symbol("RoomTalkCountdown", frames=25, scripts={13: ["stop"], 25: ["stop"]},
           comment="Time until the next talk; `body.timeText`.",
           layers=[layer("body", slide("body", "RoomCountdownBody", 0, 0))]))

# ---- talk box and choice box -----------------------------------------------------------------

talk_frames = [inst("box%d" % k, from_=k, to=k, picture="TalkBox%d" % k, x=-300, y=-96)
               for k in range(1, 5)]
add(symbol("RoomTalkBackground", frames=4, scripts={k: ["stop"] for k in range(1, 5)},
           comment="The talk box: frame = speaker (1 the girl, 2 the player, 3 narration, "
                   "4 others).", layers=[layer("box", *talk_frames)]),
    symbol("RoomTalkFooter", frames=4, scripts={k: ["stop"] for k in range(1, 5)},
           comment="The box's 'go on' mark, by speaker.",
           layers=[layer("mark", *[inst("", from_=k, to=k, picture="TalkNextMark%d" % k)
                                   for k in range(1, 5)])]),
    symbol("RoomTalkFooterAnime", frames=24, comment="The 'go on' mark bobbing.",
           layers=[layer("mark", inst("talkFooter", symbol="RoomTalkFooter", keyframes=[
               {"frame": 1, "tween": True}, {"frame": 12, "y": 6, "tween": True},
               {"frame": 24, "y": 0}]))]),
    symbol("RoomTalkAria", comment="The talk box's inside: background, name, body text, foot.",
           layers=[layer("box", inst("talkBackground", symbol="RoomTalkBackground")),
                   layer("texts",
                         inst("talkName", x=-276, y=-90,
                              text=text("", 216, 36, 24, INK, "center", bold=True)),
                         inst("meganeTalkText", x=-270, y=-44,
                              text=text("", 540, 132, 24, WHITE, "left", multiline=True,
                                        leading=8))),
                   layer("foot", inst("talkFooterAnime", symbol="RoomTalkFooterAnime",
                                      x=262, y=66))]),
    symbol("RoomTalkPop", frames=20, labels={"quake": 9},
           scripts={1: ["mouseOff"], 2: ["mouseOff"], 3: ["mouseOff"],
                    8: ["stop", "mouseOn", {"cue": "talkPopOpened"}], 20: [{"gotoAndStop": 8}]},
           comment="The talk box: opens 2..8 and rests touchable at 8; `quake` shakes it.",
           layers=[layer("aria", inst("talkAria", symbol="RoomTalkAria", y=60, alpha=0,
                                      keyframes=talk_box_keys()))]),
    symbol("RoomTweetButton", comment="Share the line on screen.",
           layers=[layer("plate", inst("face", shape=[plate(-34, -26, 68, 52, MINT, radius=16)]),
                         inst("icon", picture="ShareIcon", x=-20, y=-20))]),
    symbol("RoomSelectFace", frames=36,
           scripts={1: ["stop"], 36: ["stop", {"cue": "finishSelectButtonAnimation"}]},
           comment="An answer's face: played from frame 2 it flashes, then cues.",
           layers=[layer("face", inst("", picture="SelectPlate", x=-250, y=-40)),
                   layer("flash", inst("", picture="SelectPlateLit", x=-250, y=-40, alpha=0,
                                       keyframes=[{"frame": 2, "tween": True},
                                                  {"frame": 8, "alpha": 1, "tween": True},
                                                  {"frame": 14, "alpha": 0.3, "tween": True},
                                                  {"frame": 20, "alpha": 1, "tween": True},
                                                  {"frame": 36, "alpha": 0.8}])),
                   layer("caption", inst("selectText", x=-220, y=-18,
                                         text=text("", 440, 40, 26, INK, "center",
                                                   bold=True)))]),
    symbol("RoomSelectButton", frames=22, scripts={1: ["stop"], 12: ["stop"], 22: ["stop"]},
           comment="An answer: enters 2..12 and rests; played on it fades out.",
           layers=[layer("button", inst("select", symbol="RoomSelectFace", x=-40, alpha=0,
                                        keyframes=[{"frame": 2, "tween": True},
                                                   {"frame": 10, "x": 6, "alpha": 1,
                                                    "tween": True},
                                                   {"frame": 12, "x": 0},
                                                   {"frame": 13, "tween": True},
                                                   {"frame": 22, "alpha": 0, "x": 30}]))]),
    symbol("RoomSelectPop", frames=8, scripts={8: ["stop"]},
           comment="The choice box with its three answers.",
           layers=[layer("dim", inst("", shape=[rect(-320, -400, 640, 610, "#66252423")],
                                     alpha=0, keyframes=[{"frame": 1, "tween": True},
                                                         {"frame": 8, "alpha": 1}])),
                   layer("answers", *[inst("selectAnime%d" % i, symbol="RoomSelectButton",
                                           y=(i - 2) * 112) for i in range(1, 4)])]))

# ---- fades, blocker, side masks, the ad area -------------------------------------------------

add(symbol("RoomBlackFade", frames=60,
           scripts={1: ["stop", "hide"], 24: [{"cue": "middleFade"}],
                    60: ["stop", "hide", {"cue": "finishFadeOutAnimation"}]},
           comment="The black fade: dark from 13 to 36, middleFade at 24, finishFadeOutAnimation "
                   "at 60.",
           layers=[layer("black", inst("", shape=[rect(-640, -960, 1920, 2880, "#000000")],
                                       alpha=0, keyframes=[{"frame": 2, "tween": True},
                                                           {"frame": 13, "alpha": 1},
                                                           {"frame": 36, "tween": True},
                                                           {"frame": 60, "alpha": 0}]))]),
    symbol("RoomWhiteFade", frames=220, labels={"NormalFade": 77, "FinalFade": 139},
           scripts={1: ["stop", "hide"], 33: [{"cue": "whiteMiddleFade"}],
                    75: [{"cue": "finishWhiteFade"}], 76: ["stop", "hide"],
                    94: [{"cue": "whiteMiddleFade"}], 137: [{"cue": "finishWhiteFade"}],
                    138: ["stop"], 201: ["stop", {"cue": "finishFinalFadeAnime"}],
                    220: ["stop"]},
           comment="The white fade, shared with the story player. From 2: whiteMiddleFade at 33, "
                   "finishWhiteFade at 75. From NormalFade: 94 and 137. FinalFade (139..201) "
                   "whitens the stage for good and cues finishFinalFadeAnime.",
           layers=[layer("white", inst("", shape=[rect(-640, -960, 1920, 2880, "#FFFFFF")],
                                       alpha=0, keyframes=[
                                           {"frame": 2, "tween": True}, {"frame": 20, "alpha": 1},
                                           {"frame": 45, "tween": True}, {"frame": 75, "alpha": 0},
                                           {"frame": 77, "tween": True}, {"frame": 92, "alpha": 1},
                                           {"frame": 105, "tween": True},
                                           {"frame": 137, "alpha": 0},
                                           {"frame": 139, "tween": True},
                                           {"frame": 200, "alpha": 1}]))]),
    symbol("RoomNoTouch", comment="Takes every touch while an animation must not be disturbed.",
           layers=[layer("area", inst("", shape=[rect(-640, -960, 1920, 2880, CLEAR)]))]),
    symbol("RoomSide", comment="Dark wood beyond the stage on a wider screen.",
           layers=[layer("wood", inst("", shape=[rect(0, -960, 640, 2880, WOOD)]))]),
    symbol("RoomAdBack", comment="The frame behind the wide ad.",
           layers=[layer("frame", inst("", picture="AdFrame", x=-8, y=-8))]))

# ---- result, finish-chapter and the resting popups ------------------------------------------

add(symbol("RoomResultTitle", frames=13, scripts={1: ["stop"], 13: ["stop"]},
           layers=[layer("t", inst("", y=0, alpha=0, x=-30, keyframes=[
               {"frame": 2, "tween": True}, {"frame": 13, "alpha": 1, "x": 0}],
               text=text("获得了经验值", 360, 44, 30, INK, "center", bold=True)))]),
    symbol("RoomStatusStamp", frames=35,
           scripts={1: ["stop"], 35: ["stop", {"cue": "finishShowAnimationForStatusImage"}]},
           comment="The grade stamp: `image` holds TRStatusImage<grade>; stamped from frame 2.",
           layers=[layer("stamp", inst("image", symbol="RoomHolder", scale=2.4, alpha=0,
                                       keyframes=[{"frame": 2, "tween": True},
                                                  {"frame": 9, "scale": 0.9, "alpha": 1,
                                                   "tween": True},
                                                  {"frame": 13, "scale": 1}]))]),
    symbol("RoomProcessValue", frames=13,
           scripts={1: ["stop"], 13: ["stop", {"cue": "finishProcessValueAnime"}]},
           comment="The award counted in; `processValueText`.",
           layers=[layer("value", inst("processValueText", x=-200, y=-36, alpha=0, keyframes=[
               {"frame": 2, "tween": True}, {"frame": 10, "alpha": 1, "y": -44, "tween": True},
               {"frame": 13, "y": -36}], text=text("", 400, 72, 56, "#E0445A", "center",
                                                   bold=True)))]))
for grade, (word, fill) in enumerate([("还好", MINT), ("不错哦", "#F29BB4"),
                                      ("太棒了！", "#FFB347")], start=1):
    add(symbol("TRStatusImage%d" % grade, comment="The stamp of grade %d." % grade,
               layers=[layer("stamp", inst("", picture="StatusRosette%d" % grade, x=-90, y=-90),
                             inst("", x=-70, y=-20,
                                  text=text(word, 140, 40, 26, INK if grade != 3 else "#7A2E00",
                                            "center", bold=True)))]))


def panel(name, w, h, title=None, extra=(), comment=None):
    items = [inst("", picture="PopupPanel%dx%d" % (w, h), x=-w / 2, y=-h / 2)]
    if title:
        items.append(inst("title", x=-w / 2, y=-h / 2 + 26,
                          text=text(title, w, 44, 30, INK, "center", bold=True)))
    items.extend(extra)
    return symbol(name, [layer("panel", *items)], comment=comment)


def close_button(name="closeButton", y=0, label="关闭"):
    return inst(name, symbol="RoomCloseButton" if label == "关闭" else "RoomNextButton", y=y)


add(button_body("RoomCloseButton", 220, 72, "#CC6699", "关闭"),
    button_body("RoomNextButton", 260, 76, GIRL[1], "去看故事"),
    panel("TalkResultPanel", 520, 800, comment="The result popup's panel.", extra=[
        inst("mpTitle", symbol="RoomResultTitle", x=-180, y=-368),
        inst("statusImage", symbol="RoomStatusStamp", x=-150, y=-220),
        inst("processValueAnime", symbol="RoomProcessValue", x=60, y=-222),
        inst("", picture="ResultDecoration", x=-233, y=-120),
        inst("adBack", picture="AdRectangleBack", x=-233, y=-120),
        ad_area("ad", -225, -112, 450, 375),
        close_button(y=330)]),
    symbol("TalkResultPop", cls="TalkResultView", frames=19,
           scripts=popup_scripts("finishShowAnimation", "finishResultPopAnimation"),
           comment="The result popup (the room's popup timeline).",
           layers=[layer("panel", pop_in("panel", "TalkResultPanel"))]),
    symbol("RoomChapterNumber", frames=7, scripts={k: ["stop"] for k in range(1, 8)},
           comment="The chapter just unlocked; frame = level.",
           layers=[layer("t", *[inst("", from_=k, to=k, x=-200, y=-34,
                                     text=text(CHAPTERS[k], 400, 70, 44, "#FFFFFF", "center",
                                               bold=True)) for k in range(1, 8)])]),
    panel("FinishChapterPanel", 520, 800, "新的故事解锁了！", comment="The finish-chapter popup.",
          extra=[inst("", picture="ChapterRibbon", x=-190, y=-296),
                 inst("chapterNumber", symbol="RoomChapterNumber", y=-264),
                 inst("adBack", picture="AdRectangleBack", x=-233, y=-120),
                 ad_area("ad", -225, -112, 450, 375),
                 close_button("nextButton", y=330, label="next")]),
    symbol("FinishChapterPop", frames=19, scripts=popup_scripts("showFinishChapterPop"),
           comment="The finish-chapter popup.",
           layers=[layer("panel", pop_in("panel", "FinishChapterPanel"))]))

# ---- the chapter title card ------------------------------------------------------------------

add(symbol("NextStoryView", cls="NextStoryView", frames=257,
           scripts={1: ["stop", "mouseOff", {"cue": "hideStoryTitle"}], 2: ["mouseOff"],
                    49: [{"cue": "showStoryTitle"}], 165: ["stop", "mouseOn"],
                    166: ["mouseOff"], 192: [{"cue": "startStoryBackground"}],
                    257: ["stop", {"cue": "finishNextStoryView"}]},
           comment="The chapter title card: number and title on a night band.",
           layers=[layer("cover", inst("", shape=[rect(-640, -960, 1920, 2880, NIGHT)], alpha=0,
                                       keyframes=[{"frame": 2, "tween": True},
                                                  {"frame": 40, "alpha": 1},
                                                  {"frame": 192, "tween": True},
                                                  {"frame": 257, "alpha": 0}])),
                   layer("band", inst("", picture="StoryBand", y=360, alpha=0, keyframes=[
                       {"frame": 30, "tween": True}, {"frame": 48, "alpha": 1},
                       {"frame": 166, "tween": True}, {"frame": 190, "alpha": 0}])),
                   layer("texts",
                         inst("chapterText", y=388, text=text("", 640, 60, 44, "#FFF3DC",
                                                              "center", bold=True),
                              keyframes=[{"frame": 166, "tween": True},
                                         {"frame": 190, "alpha": 0}]),
                         inst("titleText", y=466, text=text("", 640, 50, 30, "#D4FCFD",
                                                            "center"),
                              keyframes=[{"frame": 166, "tween": True},
                                         {"frame": 190, "alpha": 0}])),
                   layer("masks",
                         inst("chapterMask", shape=[rect(0, 380, 640, 80, MASK)],
                              x=-640, keyframes=[{"frame": 49, "tween": True},
                                                 {"frame": 80, "x": 0}]),
                         inst("titleMask", shape=[rect(0, 456, 640, 70, MASK)],
                              x=-640, keyframes=[{"frame": 60, "tween": True},
                                                 {"frame": 95, "x": 0}]))]))

# ---- the room ------------------------------------------------------------------------------

goals = [(170, 380), (400, 360), (300, 420), (140, 470), (470, 470), (320, 300)]
add(symbol("TraningScene", cls="TraningScene", comment="The girl's room.", layers=[
        layer("background", inst("background", symbol="RoomBackgroundHolder")),
        layer("furniture", inst("bag", symbol="RoomFurnitureHolder")),
        layer("goals", *[inst("goal%d" % (i + 1), symbol="RoomGoal", x=x, y=y)
                         for i, (x, y) in enumerate(goals)]),
        layer("girl", inst("charaAnime", symbol="RoomCharaAnime", x=320, y=330)),
        layer("ad", inst("adBack", symbol="RoomAdBack", x=476, y=612),
              ad_area("ad", 476, 612, 150, 90)),
        layer("cleaning", inst("cleanerAria", shape=[rect(0, 0, 640, 960, CLEAR)])),
        layer("presents", inst("presentAria", symbol="RoomPresentAria")),
        layer("wish", inst("dateEventIcon", symbol="RoomWishBalloon", x=484, y=330)),
        layer("cloth", inst("meganeCleaner", symbol="RoomCleaner", x=320, y=500)),
        layer("footer", inst("footerBackAnime", symbol="RoomFooterBack", x=320, y=800),
              inst("talkButton", symbol="RoomTalkButton", x=112, y=800),
              inst("presentButton", symbol="RoomAlbumButton", x=320, y=800),
              inst("jobButton", symbol="RoomJobButton", x=528, y=800),
              inst("talkIntervalTimeAnime", symbol="RoomTalkCountdown", x=112, y=730)),
        layer("meter", inst("levelMaterAnime", symbol="RoomLevelMaterAnime", x=262, y=133)),
        layer("header", inst("headerAnimation", symbol="RoomHeaderAnimation")),
        layer("talk", inst("talkPop", symbol="RoomTalkPop", x=320, y=736),
              inst("tweetButton2", symbol="RoomTweetButton", x=578, y=612),
              inst("selectPop", symbol="RoomSelectPop", x=320, y=400)),
        layer("overlays", inst("dateNameAnime", symbol="RoomDateName", x=320, y=140),
              inst("presentAnime", symbol="RoomPresentAnime", x=320, y=570),
              inst("moyaFadeAnime", symbol="RoomMoyaFade"),
              inst("fadeInOutView", symbol="RoomBlackFade"),
              inst("whiteFadeInOutView", symbol="RoomWhiteFade")),
        layer("popups",
              inst("talkResultPop", symbol="TalkResultPop", x=320, y=480),
              inst("finishChapterPop", symbol="FinishChapterPop", x=320, y=480),
              inst("settingPop", symbol="RoomSettingPop", x=320, y=480),
              inst("datePop", symbol="DatePop", x=320, y=480),
              inst("presentDetailPop", symbol="PresentDetailPop", x=320, y=480),
              inst("eventPop", symbol="EventPop", x=320, y=480),
              inst("albumPop", symbol="AlbumPop", x=320, y=480),
              inst("albumPopForChara", symbol="AlbumPopForChara", x=320, y=480),
              inst("storyPop", symbol="StoryPop", x=320, y=480),
              inst("backStroyPop", symbol="BackStoryPop", x=320, y=480),
              inst("nextStoryView", symbol="NextStoryView")),
        layer("blocker", inst("noTouchView", symbol="RoomNoTouch")),
        layer("stack", inst("popupView", symbol="PopupView")),
        layer("sides", inst("sideL", symbol="RoomSide", x=-640),
              inst("sideR", symbol="RoomSide", x=640))]))

print(write_symbols("room.json", S))
