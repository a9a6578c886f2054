"""Writes symbols/room_menus.json: the room's settings popup, review prompt, album, a girl's album,
story card and notice of a new story, the girls' album pictures and a picture for every story.

Run from anywhere: python3 assets/generators/menu_symbols.py (after menu_pictures.py). The
album's pictures come from the kits: the girls from the figure kit, each story's picture a
framed view of its chapter's key story picture (symbols/kit_stills.json). The child names,
frames and cues are the ones the room's views rely on; the room's tests check them.
"""
import json
import os
import re

from kit import (ad_area, GIRL, INK, MINT, ROOT, WHITE, button_body, inst, layer, pop_in, popup_scripts,
                 read_lines, rect, symbol, text, write_symbols)

S = []
add = S.extend
CLEAR = "#00FFFFFF"
MASK = "#FFFF0000"
CHAPTERS = ["第１章", "第２章", "第３章", "第４章", "第５章", "第６章", "结局"]
STILL_PREFIX = {1: "Kohal", 2: "Reika", 3: "Nanako", 4: "Mayu"}
NAMES = read_lines("charaNameText")[:4]


def toggle(name, on, off):
    return symbol(name, frames=2, scripts={1: ["stop"], 2: ["stop"]},
                  comment="A switch: frame 1 on, frame 2 off.",
                  layers=[layer("face", inst("", picture=on, x=-62, y=-28, to=1),
                                inst("", picture=off, x=-62, y=-28, from_=2))])


def framed(name, pictures, comment, x, y):
    """A clip showing picture k on frame k, each stopped."""
    n = len(pictures)
    return symbol(name, frames=n, scripts={k: ["stop"] for k in range(1, n + 1)},
                  comment=comment, layers=[layer("pictures", *[
                      inst("", picture=p, x=x, y=y, from_=k, to=k) if p else
                      inst("", shape=[rect(0, 0, 1, 1, CLEAR)], from_=k, to=k)
                      for k, p in enumerate(pictures, start=1)])])


# ---- settings and the review prompt -----------------------------------------------------------

add([toggle("SettingSwitch", "ToggleOn", "ToggleOff"),
     framed("SettingSoundIcon", ["SpeakerOn", "SpeakerOff"],
            "The sound's icon: frame 1 on, frame 2 off.", -28, -28),
     framed("SettingRowWaku", ["SettingRow", None],
            "A row's plate: frame 1 with the row, frame 2 without.", -210, -44),
     symbol("SettingReviewRowWaku", frames=2, scripts={1: ["stop"], 2: ["stop"]},
            comment="The review row's plate and star: frame 1 with the row, frame 2 without.",
            layers=[layer("pictures",
                          inst("", picture="SettingRow", x=-210, y=-44, from_=1, to=1),
                          inst("", picture="StarIcon", x=-188, y=-28, from_=1, to=1),
                          inst("", shape=[rect(0, 0, 1, 1, CLEAR)], from_=2, to=2))]),
     button_body("SettingReviewButton", 260, 64, "#FF9966", "去商店评价", size=24),
     symbol("SettingPanel", comment="The settings popup's panel.", layers=[
         layer("plate", inst("", picture="SettingPanel", x=-240, y=-300),
               inst("", x=-240, y=-270, text=text("设置", 480, 48, 32, INK, "center", bold=True))),
         layer("rows", inst("", picture="SettingRow", x=-210, y=-200),
               inst("pushWaku", symbol="SettingRowWaku", y=-56),
               inst("reviewWaku", symbol="SettingReviewRowWaku", y=50)),
         layer("sound", inst("soundIcon", symbol="SettingSoundIcon", x=-160, y=-156),
               inst("", x=-120, y=-174, text=text("声音", 180, 40, 26, INK, "left", bold=True)),
               inst("soundButton", symbol="SettingSwitch", x=120, y=-156)),
         layer("push", inst("pushIcon", picture="BellIcon", x=-188, y=-84),
               inst("pushTitleText", x=-120, y=-74,
                    text=text("中午的提醒", 180, 40, 26, INK, "left", bold=True)),
               inst("pushButton", symbol="SettingSwitch", x=120, y=-56)),
         layer("review", inst("reviewButton", symbol="SettingReviewButton", x=40, y=50)),
         layer("close", inst("closeButton", symbol="RoomCloseButton", y=220))]),
     symbol("RoomSettingPop", cls="SettingView", frames=19, scripts=popup_scripts(),
            comment="The settings popup (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "SettingPanel"))]),
     button_body("ReviewYesButton", 180, 72, GIRL[1], "好呀"),
     button_body("ReviewNoButton", 180, 72, "#CC6699", "下次吧"),
     symbol("ReviewPanel", comment="The review prompt's panel.", layers=[layer("panel", *[
         inst("background", picture="ReviewPanel", x=-240, y=-230),
         inst("", picture="StarIcon", x=-28, y=-200),
         inst("", x=-210, y=-130, text=text("喜欢和她在一起的时光吗？\n愿意给我们写一条评价吗？", 420,
                                             110, 26, INK, "center", bold=True,
                                             multiline=True)),
         inst("yesButton", symbol="ReviewYesButton", x=-100, y=120),
         inst("noButton", symbol="ReviewNoButton", x=100, y=120)])]),
     symbol("ReviewPop", cls="ReviewView", frames=19,
            scripts=popup_scripts(None, "finishReviewPopAnimetion"),
            comment="The review prompt, created by the room (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "ReviewPanel"))])])

# ---- the girls' album pictures ------------------------------------------------------------------


def locked(name, figure, y, scale):
    """Her shape in grey with a lock: a plate masked by her figure."""
    return [inst(name, shape=[rect(-100, -120, 200, 240, "#8C8780")], mask=name + "Shape"),
            inst(name + "Shape", symbol=figure, y=y, scale=scale),
            inst("", picture="LockIcon", x=-32, y=30)]


for n in range(1, 5):
    glasses, human = "KitG%dNormal" % n, "KitH%dFront" % n
    frames = [
        (1, [inst("", picture="AlbumCard%d" % n, x=-100, y=-120),
             inst("", symbol=glasses, y=-70, scale=0.62)]),
        (2, [inst("", picture="AlbumCardRose%d" % n, x=-100, y=-120),
             inst("", symbol=human, y=-110, scale=0.86)]),
    ]
    layers = [layer("f%d" % k, *[dict(i, **{"from": k, "to": k}) for i in items])
              for k, items in frames]
    for k, figure, y, scale in [(3, glasses, -70, 0.62), (4, human, -110, 0.86)]:
        items = [inst("", picture="AlbumCardLocked", x=-100, y=-120)] + locked(
            "shade%d" % k, figure, y, scale)
        for i in items:
            i["from"], i["to"] = k, k
        layers.append(layer("f%d" % k, *items))
    layers.append(layer("mark", inst("nowGirl", symbol="AlbumNowGirl", x=-55, y=-134)))
    add([symbol("AlbumCharaPicture%d" % n, frames=4, scripts={k: ["stop"] for k in range(1, 5)},
                comment="Girl %d's album picture: 1 glasses form, 2 human form, 3 and 4 their "
                        "locked looks; `nowGirl` marks the girl now chosen." % n,
                layers=layers),
         symbol("AlbumCharaImage%d" % n, comment="Holds girl %d's album picture as `image`." % n,
                layers=[layer("image", inst("image", symbol="AlbumCharaPicture%d" % n))])])
add([symbol("AlbumNowGirl", comment="The mark of the girl now chosen.",
            layers=[layer("mark", inst("", picture="NowGirlRibbon"),
                          inst("", x=0, y=6, text=text("现在", 110, 30, 20, WHITE, "center",
                                                        bold=True)))])])

# ---- a picture for every story ------------------------------------------------------------------

stills = {}
with open(os.path.join(ROOT, "symbols", "kit_stills.json"), encoding="utf-8") as f:
    for s in json.load(f)["symbols"]:
        m = re.match(r"(\w+?)SImage(\d)-(\d)-(\d+)$", s["name"])
        if m:
            stills.setdefault((m.group(1), int(m.group(2)), int(m.group(3))), []).append(
                int(m.group(4)))


def key_still(n, story):
    """The chapter's key story picture: the middle one of its chapter."""
    track, chapter = (1, story) if story <= 7 else (2, story - 7)
    shots = sorted(stills.get((STILL_PREFIX[n], track, chapter), []))
    if not shots:
        return None
    return "%sSImage%d-%d-%d" % (STILL_PREFIX[n], track, chapter, shots[(len(shots) - 1) // 2])


for n in range(1, 5):
    for story in list(range(1, 7)) + list(range(8, 14)):
        still = key_still(n, story)
        human = story > 7
        frame = "AlbumPhotoFrameRose" if human else "AlbumPhotoFrame"
        view = (inst("", symbol=still, scale=0.8) if still else
                inst("", picture="AlbumNoPicture", x=-220, y=-165))
        add([symbol("albumBack%d-%d" % (n, story),
                    comment="Girl %d, story %d: %s in a frame; centred." % (
                        n, story, still or "her colour"),
                    layers=[layer("frame", inst("", picture=frame, x=-230, y=-180)),
                            layer("picture", view)])])

# ---- the album -------------------------------------------------------------------------------


def pop_scripts(open_frame, last, open_cue=None):
    s = {1: ["stop", "mouseOff"], 2: ["mouseOff"], open_frame: ["stop", "mouseOn"],
         open_frame + 1: ["mouseOff"], last: ["stop", {"cue": "finishPopAnimation"}]}
    if open_cue:
        s[open_frame].append({"cue": open_cue})
    return s


def tab(name, label, plate):
    return symbol(name, comment="A tab: %s." % label, layers=[layer("plate", *[
        inst("", picture=plate, x=-85, y=-30),
        inst("", x=-85, y=-18, text=text(label, 170, 36, 24, INK, "center", bold=True))])])


buttons = []
for n in range(1, 5):
    x, y = (-126 if n % 2 else 126), (-170 if n <= 2 else 95)
    add([symbol("AlbumCharaButton%d" % n, comment="Girl %d in the album." % n, layers=[
        layer("picture", inst("image", symbol="AlbumCharaPicture%d" % n)),
        layer("name", inst("", x=-100, y=126,
                           text=text(NAMES[n - 1], 200, 40, 26, INK, "center", bold=True)))])])
    buttons += [inst("button%d" % n, symbol="AlbumCharaButton%d" % n, x=x, y=y, scale=0.85),
                inst("charaHito%d" % n, picture="HumanBadge", x=x + 48, y=y - 122)]
add([tab("AlbumTabGlasses", "眼镜篇", "TabPlate"), tab("AlbumTabHuman", "人类篇", "TabPlateRose"),
     button_body("AlbumOpButton", 220, 64, MINT, "观看片头", size=24, color=INK),
     symbol("AlbumPanel", comment="The album's panel.", layers=[
         layer("plate", inst("", picture="AlbumPanel", x=-280, y=-430),
               inst("", x=-280, y=-410, text=text("相册", 560, 48, 32, INK, "center", bold=True))),
         layer("tabs", inst("tabButton1", symbol="AlbumTabGlasses", x=-90, y=-330),
               inst("tabButton2", symbol="AlbumTabHuman", x=90, y=-330)),
         layer("girls", *buttons),
         layer("ad", inst("adBack", picture="AlbumAdPlate", x=-242, y=250),
               ad_area("ad", -240, 252, 480, 100)),
         layer("buttons", inst("opButton", symbol="AlbumOpButton", x=-124, y=392),
               inst("closeButton", symbol="RoomCloseButton", x=124, y=392))]),
     symbol("AlbumPop", cls="AlbumView", frames=13,
            scripts=pop_scripts(7, 13, "finishShowAnimation"),
            comment="The album: opens 2..7 and stops touchable at 7, closes 8..13.",
            layers=[layer("panel", pop_in("panel", "AlbumPanel", open_frame=7, close_to=13))])])

# ---- a girl's album ------------------------------------------------------------------------------

story_buttons = []
for i in range(1, 8):
    body = [layer("f%d" % t, inst("", picture=plate, x=-75, y=-32, from_=t, to=t))
            for t, plate in [(1, "StoryButtonPlate"), (2, "StoryButtonPlateRose")]]
    body.append(layer("label", inst("", x=-40, y=-18, text=text(CHAPTERS[i - 1], 110, 36, 22, INK,
                                                                "center", bold=True))))
    add([symbol("AlbumStoryButton%d" % i, frames=2, scripts={1: ["stop"], 2: ["stop"]},
                comment="The button of story %d (frame = tab)." % i, layers=body)])
    x, y = -160 + ((i - 1) % 3) * 160, -20 + ((i - 1) // 3) * 80
    story_buttons.append(inst("storyButton%d" % i, symbol="AlbumStoryButton%d" % i, x=x, y=y))
add([framed("AlbumListBackClip", ["AlbumListBack", "AlbumListBackRose"],
            "The list's plate (frame = tab).", -250, -165),
     framed("AlbumProfileBackClip", ["AlbumProfileBack", "AlbumProfileBackRose"],
            "The profile's plate (frame = tab).", -135, -125),
     framed("AlbumBackgroundClip", ["AlbumPanel", "AlbumPanelRose"],
            "A girl's album's panel (frame = tab).", -280, -430),
     symbol("AlbumMiniStand", frames=4, scripts={k: ["stop"] for k in range(1, 5)},
            comment="The girl's small figure on the human tab (frame = girl).",
            layers=[layer("girls", *[inst("", symbol="KitH%dNormal" % n, scale=0.42, from_=n,
                                          to=n) for n in range(1, 5)])]),
     button_body("AlbumBackButton", 220, 64, "#CC6699", "返回", size=24),
     symbol("AlbumCharaPanel", comment="A girl's album's panel.", layers=[
         layer("plate", inst("background", symbol="AlbumBackgroundClip")),
         layer("girl", inst("chara", symbol="RoomHolder", x=-140, y=-250),
               inst("miniCharaStand", symbol="AlbumMiniStand", x=-60, y=-236)),
         layer("profile", inst("profTextBack", symbol="AlbumProfileBackClip", x=120, y=-250),
               inst("detailText", x=-5, y=-362,
                    text=text("", 250, 230, 19, INK, "left", multiline=True, wordWrap=True,
                              leading=4))),
         layer("list", inst("listBack", symbol="AlbumListBackClip", x=0, y=70), *story_buttons),
         layer("tabs", inst("tabButton1", symbol="AlbumTabGlasses", x=-90, y=-124),
               inst("tabButton2", symbol="AlbumTabHuman", x=90, y=-124)),
         layer("ad", inst("", picture="AlbumAdPlate", x=-242, y=246),
               ad_area("ad", -240, 248, 480, 100)),
         layer("back", inst("backButton", symbol="AlbumBackButton", y=392))]),
     symbol("AlbumPopForChara", cls="AlbumViewForChara", frames=17, scripts=pop_scripts(9, 17),
            comment="A girl's album: opens 2..9 and stops touchable at 9, closes 10..17.",
            layers=[layer("panel", pop_in("panel", "AlbumCharaPanel", open_frame=9,
                                          close_to=17))])])

# ---- the story card and the notice of a new story ------------------------------------------------

add([button_body("StoryPlayButton", 240, 72, GIRL[1], "重温故事"),
     symbol("StoryPanel", comment="The story card's panel.", layers=[
         layer("plate", inst("", picture="StoryPanel", x=-260, y=-410)),
         layer("picture", inst("image", symbol="RoomHolder", y=-200)),
         layer("texts", inst("titleText", x=-230, y=0,
                             text=text("", 460, 48, 30, INK, "center", bold=True)),
               inst("summaryText", x=-220, y=60,
                    text=text("", 440, 180, 22, INK, "left", multiline=True, wordWrap=True,
                              leading=6))),
         layer("buttons", inst("playButton", symbol="StoryPlayButton", x=-126, y=330),
               inst("closeButton", symbol="RoomCloseButton", x=126, y=330))]),
     symbol("StoryPop", cls="StoryView", frames=19, scripts=popup_scripts(),
            comment="The story card (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "StoryPanel"))]),
     symbol("BackStoryTitle", frames=2, scripts={1: ["stop"], 2: ["stop"]},
            comment="The notice's heading: frame 2 after her first chapter, 1 after the others.",
            layers=[layer("t", inst("", x=-230, y=-24, to=1,
                                    text=text("新的故事收进了相册！", 460, 48, 30, INK, "center",
                                              bold=True)),
                          inst("", x=-230, y=-24, from_=2,
                               text=text("第一个故事收进了相册！", 460, 48, 30, INK, "center",
                                         bold=True)))]),
     symbol("BackStoryPanel", comment="The notice of a new story.", layers=[
         layer("plate", inst("", picture="BackStoryPanel", x=-260, y=-400),
               inst("", picture="AlbumBook", x=-70, y=-340)),
         layer("texts", inst("title", symbol="BackStoryTitle", y=-180),
               inst("", x=-230, y=-140, text=text("可以在“相册”里重温。", 460, 36, 22, INK,
                                                  "center"))),
         layer("ad", inst("adBack", picture="BackStoryAdBack", x=-218, y=-88),
               ad_area("ad", -210, -80, 420, 350)),
         layer("close", inst("closeButton", symbol="RoomCloseButton", y=330))]),
     symbol("BackStoryPop", cls="BackStoryView", frames=19,
            scripts=popup_scripts("showBackStoryView", "finishCloseAnimationForPlugView"),
            comment="The notice of a new story (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "BackStoryPanel"))])])

print(write_symbols("room_menus.json", S))
