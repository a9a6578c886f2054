"""Writes symbols/story.json: the story player's layout (LogTalkScene), its chapter frame, talk
window, small picture, ending background, black picture and the new-game popup.

Run from anywhere: python3 assets/generators/story_symbols.py (after story_pictures.py and
room_pictures.py, whose pictures these symbols place). The title card, the choice box and the two
fades are the room's symbols. The child names, frames, labels and cues are the ones the story
player's code relies on; tests/game/story/story_assets_test.cpp checks them against the library.
"""
from kit import (GIRL, INK, NIGHT, WHITE, button_body, ellipse, inst, layer, plate, read_lines,
                 rect, symbol, talk_box_keys, text, write_symbols)

NAMES = read_lines("charaNameText")[:4]
CLEAR = "#00FFFFFF"
BLEED = (-640, -960, 1920, 2880)  # a full-stage shape that also covers a taller screen

S = []


def add(*symbols):
    S.extend(symbols)


# ---- buttons ---------------------------------------------------------------------------------

add(button_body("StoryBackButton", 104, 56, "#5E9993", "返回", size=24),
    symbol("StoryTweetButton", comment="Share the line on screen.",
           layers=[layer("plate", inst("face", shape=[plate(-32, -25, 64, 50, "#5E9993",
                                                            radius=17)]),
                         inst("icon", picture="ShareIcon", x=-20, y=-20))]),
    button_body("StoryCloseButton", 280, 76, GIRL[1], "回到标题"))

# ---- the chapter frame -----------------------------------------------------------------------

add(symbol("StoryTitleBackground", comment="The chapter's title plate; `titleText` holds the "
                                           "chapter's number and, on a second line, its title.",
           layers=[layer("plate", inst("", picture="StoryTitlePlate", x=-220, y=-50)),
                   layer("text", inst("titleText", x=-170, y=-38,
                                      text=text("", 340, 80, 25, INK, "center", bold=True,
                                                multiline=True, leading=2)))]),
    symbol("StoryTalkBandBody", comment="The dark band behind the talk window, reaching below "
                                        "the stage on a taller screen.",
           layers=[layer("band", inst("", picture="StoryTalkBand"),
                         inst("", shape=[rect(0, 378, 640, 600, "#1A1918")]))]),
    symbol("StoryEndTalkBandBody", comment="The ending background's softer band.",
           layers=[layer("band", inst("", picture="StoryEndTalkBand"),
                         inst("", shape=[rect(0, 378, 640, 600, "#D91A1918")]))]))

twinkles = [inst("", picture="SparkleStar", x=x, y=y, scale=0.1, alpha=0, keyframes=[
    {"frame": 20 + d, "tween": True},
    {"frame": 28 + d, "scale": s, "alpha": 1, "rotation": 45, "tween": True},
    {"frame": 38 + d, "scale": 0.1, "alpha": 0, "rotation": 90}])
    for x, y, s, d in [(120, 40, 0.7, 0), (500, 96, 0.6, 2), (150, 112, 0.45, 4),
                       (488, 30, 0.5, 1)]]
add(symbol("StoryChapterFrame", frames=43,
           scripts={1: ["stop"], 43: ["stop", {"cue": "finishBackgroundAnime"}]},
           comment="The chapter frame: the stage, the title plate and the band behind the talk "
                   "window. Played from frame 2 the cover lifts and the plate drops in; frame 43 "
                   "stops and cues finishBackgroundAnime.",
           layers=[layer("stage", inst("", shape=[rect(*BLEED, NIGHT)]),
                         inst("", picture="StoryStageBG")),
                   layer("band", inst("talkBackground", symbol="StoryTalkBandBody", y=580)),
                   layer("title", inst("titleBackground", symbol="StoryTitleBackground", x=320,
                                       y=-70, keyframes=[
                                           {"frame": 8, "tween": True},
                                           {"frame": 22, "y": 80, "tween": True},
                                           {"frame": 27, "y": 70}])),
                   layer("twinkles", *twinkles),
                   layer("cover", inst("", shape=[rect(*BLEED, NIGHT)], keyframes=[
                       {"frame": 2, "tween": True}, {"frame": 24, "alpha": 0}]))]),
    symbol("StoryFigureHolder", comment="The figure holder: a figure row's figure stands with "
                                        "its feet on the origin, over a soft shadow.",
           layers=[layer("shadow", inst("", shape=[ellipse(-100, -14, 200, 28, "#55000000")])),
                   layer("figure", inst("chara", symbol="RoomHolder"))]))

# ---- the small picture -----------------------------------------------------------------------

add(symbol("StorySmallImageView", comment="The small picture in its frame: `image` holds the "
                                          "picture, centred in the 520 x 390 window.",
           layers=[layer("mat", inst("", picture="StoryPhotoMat", x=-280, y=-215)),
                   layer("image", inst("image", symbol="RoomHolder")),
                   layer("edge", inst("", picture="StoryPhotoEdge", x=-280, y=-215))]),
    symbol("StorySmallImage", frames=19,
           scripts={1: ["stop"], 6: ["stop", {"cue": "finishSmallImageAnime"}],
                    19: ["stop", {"cue": "finishSmallImageAnime"}]},
           comment="The small picture: from frame 2 it pops in and rests at 6; from 7 it drops "
                   "away, gone at 19. Both ends cue finishSmallImageAnime.",
           layers=[layer("view", inst("smallImageView", symbol="StorySmallImageView", scale=0.3,
                                      alpha=0, rotation=-6, keyframes=[
                                          {"frame": 2, "tween": True},
                                          {"frame": 5, "scale": 1.04, "alpha": 1,
                                           "rotation": 0.5, "tween": True},
                                          {"frame": 6, "scale": 1, "rotation": 0},
                                          {"frame": 7, "tween": True},
                                          {"frame": 19, "y": 60, "scale": 0.86, "alpha": 0,
                                           "rotation": 3}]))]))

# ---- the ending background -------------------------------------------------------------------

add(symbol("StoryEndBackground", frames=45,
           scripts={1: ["stop"], 43: ["stop", {"cue": "finishEndingBackgroundAnime"}],
                    44: ["stop"], 45: ["stop"]},
           comment="The ending background: `beforeImage` holds the pictures shown so far, `image` "
                   "the newest. From frame 2 (the first time) the white cover clears while the "
                   "picture fades in; from 17 (later pictures) the new picture fades in over the "
                   "last. Frame 43 stops and cues finishEndingBackgroundAnime; 44 is a resting "
                   "frame.",
           layers=[layer("before", inst("beforeImage", symbol="RoomHolder")),
                   layer("image", inst("image", symbol="RoomHolder", alpha=0, keyframes=[
                       {"frame": 17, "tween": True}, {"frame": 43, "alpha": 1}])),
                   layer("band", inst("talkBackground", symbol="StoryEndTalkBandBody", y=580)),
                   layer("white", inst("white", shape=[rect(*BLEED, WHITE)], keyframes=[
                       {"frame": 17, "tween": True}, {"frame": 43, "alpha": 0}]))]),
    symbol("BlackBack", comment="A black picture behind the talk, centred on its origin.",
           layers=[layer("black", inst("", shape=[rect(-960, -1440, 1920, 2880, "#000000")]))]),
    symbol("StoryBlack", comment="The scene's black backing (kept hidden).",
           layers=[layer("black", inst("", shape=[rect(*BLEED, "#000000")]))]))

# ---- the talk window -------------------------------------------------------------------------

add(symbol("StoryNextMark", frames=24, comment="The 'go on' mark, bobbing.",
           layers=[layer("mark", inst("", picture="TalkNextMark3", keyframes=[
               {"frame": 1, "tween": True}, {"frame": 12, "y": 6, "tween": True},
               {"frame": 24, "y": 0}]))]),
    symbol("StoryTalkAria", comment="The talk window's inside: box, name tab, the name "
                                     "(`talkName`, a template: '@' the prefix, 'name' the name; "
                                     "its tab `talkNameBack` hides for the narration) "
                                     "and the line (`meganeTalkText`).",
           layers=[layer("box", inst("", picture="TalkBox3", x=-300, y=-105),
                         inst("talkNameBack", picture="StoryNameTab", x=-292, y=-124)),
                   layer("texts",
                         inst("talkName", x=-280, y=-117,
                              text=text("@name", 208, 36, 24, WHITE, "left", bold=True)),
                         inst("meganeTalkText", x=-272, y=-52,
                              text=text("", 544, 134, 24, WHITE, "left", multiline=True,
                                        leading=8))),
                   layer("mark", inst("", symbol="StoryNextMark", x=262, y=72))]),
    symbol("StoryTalkPop", frames=20, labels={"quake": 9},
           scripts={1: ["mouseOff"], 2: ["mouseOff"], 8: ["stop", "mouseOn"],
                    20: [{"gotoAndStop": 8}]},
           comment="The talk window: opens 2..8 and rests touchable at 8; `quake` shakes it. "
                   "`talkTouchAria` covers the stage, so a tap anywhere goes on.",
           layers=[layer("touch", inst("talkTouchAria", shape=[rect(-320, -760, 640, 1500,
                                                                    CLEAR)])),
                   layer("aria", inst("talkAria", symbol="StoryTalkAria", y=60, alpha=0,
                                      keyframes=talk_box_keys())),
                   layer("tweet", inst("tweetButton", symbol="StoryTweetButton", x=252, y=-140,
                                       alpha=0, keyframes=[
                                           {"frame": 4, "tween": True},
                                           {"frame": 8, "alpha": 1}]))]))

# ---- the new-game popup ----------------------------------------------------------------------

faces = []
for n in range(1, 5):
    faces += [inst("", from_=n, to=n, picture="NewgameLight", x=-200, y=-200),
              inst("", from_=n, to=n, symbol="KitH%dFront" % n, y=-160, scale=1.1),
              inst("", from_=n, to=n, shape=[plate(-150, 136, 300, 50, GIRL[n], radius=18)]),
              inst("", from_=n, to=n, x=-150, y=142,
                   text=text("%s的故事 · 完" % NAMES[n - 1], 300, 40, 26,
                             WHITE if n in (1, 3) else INK, "center", bold=True))]
add(symbol("NewgameCharaChange", frames=4, scripts={n: ["stop"] for n in range(1, 5)},
           comment="The girl whose story has ended; frame = girl.",
           layers=[layer("girl", *faces)]),
    symbol("NewgameView", comment="The new-game popup's panel: the girl, a word on what comes "
                                  "next and the button back to the title.",
           layers=[layer("panel", inst("", picture="PopupPanel520x800", x=-260, y=-400)),
                   layer("title", inst("", x=-260, y=-360,
                                       text=text("恭喜通关！", 520, 56, 38, "#E0445A", "center",
                                                 bold=True))),
                   layer("girl", inst("charaChange", symbol="NewgameCharaChange", y=-70)),
                   layer("words", inst("", x=-220, y=150,
                                       text=text("这段故事迎来了结局。\n回到标题画面，\n就能重新选择想要陪伴的她。",
                                                 440, 130, 24, INK, "center", multiline=True,
                                                 leading=8))),
                   layer("button", inst("closeButton", symbol="StoryCloseButton", y=320))]),
    symbol("NewgamePop", frames=13,
           scripts={1: ["stop", "mouseOff"], 2: ["mouseOff"], 13: ["stop", "mouseOn"]},
           comment="The new-game popup, made after a route's last chapter; opens from frame 2.",
           layers=[layer("view", inst("newgameView", symbol="NewgameView", scale=0.3, alpha=0,
                                      keyframes=[{"frame": 2, "tween": True},
                                                 {"frame": 10, "scale": 1.08, "alpha": 1,
                                                  "tween": True},
                                                 {"frame": 13, "scale": 1}]))]))

# ---- the scene -------------------------------------------------------------------------------

add(symbol("LogTalkScene", cls="LogTalkScene", comment="The story player.", layers=[
    layer("frame", inst("background", symbol="StoryChapterFrame")),
    layer("figure", inst("charaAnime", symbol="StoryFigureHolder", x=320, y=560)),
    layer("picture", inst("smallImageAnime", symbol="StorySmallImage", x=320, y=330)),
    layer("ending", inst("endBackground", symbol="StoryEndBackground")),
    layer("talk", inst("talkPop", symbol="StoryTalkPop", x=320, y=770),
          inst("selectPop", symbol="RoomSelectPop", x=320, y=400)),
    layer("back", inst("backButton", symbol="StoryBackButton", x=66, y=72)),
    layer("fades", inst("whiteFadeInOutView", symbol="RoomWhiteFade"),
          inst("fadeInOutView", symbol="RoomBlackFade")),
    layer("card", inst("nextStoryView", symbol="NextStoryView")),
    layer("rest", inst("blackBackground", symbol="StoryBlack"),
          inst("noTouchView", symbol="RoomNoTouch"),
          inst("dummy", symbol="RoomHolder"))]))

print(write_symbols("story.json", S))
