"""Writes symbols/glasses_change.json: the glasses change scene's layout (MeganeChangeScene), its
cards for each girl in either form, the name plates and the marks.

Run from anywhere: python3 assets/generators/glasses_change_symbols.py (after
glasses_change_pictures.py, whose pictures these symbols place). The back button is the story
player's, the profile popup the opening's. The child names and frames are the ones the scene's
code relies on; tests/game/glasses_change/megane_change_scene_test.cpp plays them.
"""
from glasses_change_pictures import ROWS
from kit import INK, inst, layer, symbol, text, write_symbols

WHITE = "#FFFFFF"
COLUMNS = (132, 508)  # the glasses form's cards, the human form's

S = []


def add(*symbols):
    S.extend(symbols)


def caption(words, color=INK, y=52):
    return inst("", x=-100, y=y, text=text(words, 200, 30, 20, color, "center", bold=True))


for n in range(1, 5):
    add(symbol("ChangeGlassesCard%d" % n, comment="Girl %d in glasses form." % n,
               layers=[layer("card", inst("", picture="ChangeCard%d" % n, x=-118, y=-85)),
                       layer("girl", inst("", symbol="KitG%dNormal" % n, y=-58, scale=0.46)),
                       layer("caption", caption("眼镜"))]),
        symbol("ChangeHumanCard%d" % n, frames=2, scripts={1: ["stop"], 2: ["stop"]},
               comment="Girl %d in human form: frame 1 locked until her glasses route is "
                       "cleared, frame 2 open." % n,
               layers=[layer("card",
                             inst("", picture="ChangeCardLocked", x=-118, y=-85, to=1),
                             inst("", picture="ChangeCard%d" % n, x=-118, y=-85, from_=2)),
                       layer("girl",
                             inst("", symbol="KitH%dFront" % n, y=-76, scale=0.5, alpha=0.3,
                                  to=1),
                             inst("", symbol="KitH%dFront" % n, y=-76, scale=0.5, from_=2)),
                       layer("lock", inst("", picture="ChangeLock", x=-28, y=-42, to=1)),
                       layer("caption", inst("", x=-100, y=52, to=1,
                                             text=text("通关后解锁", 200, 30, 20, "#5E5851",
                                                       "center", bold=True)),
                             inst("", x=-100, y=52, from_=2,
                                  text=text("人类", 200, 30, 20, INK, "center", bold=True)))]))

add(symbol("ChangeClearMark", comment="A cleared route's ribbon.",
           layers=[layer("ribbon", inst("", picture="ChangeClearRibbon", x=-48, y=-20),
                         inst("", x=-48, y=-15,
                              text=text("通关", 96, 30, 20, WHITE, "center", bold=True)))]),
    symbol("ChangeNewMark", comment="A girl's new-mark (kept hidden).",
           layers=[layer("mark", inst("", picture="ChangeClearRibbon", x=-48, y=-20),
                         inst("", x=-48, y=-15,
                              text=text("新", 96, 30, 20, WHITE, "center", bold=True)))]),
    symbol("ChangeName", comment="A girl's name plate; `nameText` holds her name.",
           layers=[layer("plate", inst("", picture="ChangeNamePlate", x=-62, y=-28)),
                   layer("name", inst("nameText", x=-58, y=-18,
                                      text=text("", 116, 36, 24, "#FFF3DC", "center",
                                                bold=True)))]),
    symbol("ChangeHeader", comment="The screen's title.",
           layers=[layer("plate", inst("", picture="ChangeHeaderPlate", x=-190, y=-38)),
                   layer("title", inst("", x=-190, y=-22,
                                       text=text("选择想要陪伴的她", 380, 44, 30, INK, "center",
                                                 bold=True)))]))

rows = []
for n, y in enumerate(ROWS, start=1):
    gx, hx = COLUMNS
    rows += [inst("chara1_%d" % n, symbol="ChangeGlassesCard%d" % n, x=gx, y=y),
             inst("chara2_%d" % n, symbol="ChangeHumanCard%d" % n, x=hx, y=y),
             inst("name%d" % n, symbol="ChangeName", x=320, y=y)]
marks = []
for n, y in enumerate(ROWS, start=1):
    gx, hx = COLUMNS
    marks += [inst("clearIcon%d" % n, symbol="ChangeClearMark", x=gx + 84, y=y - 74),
              inst("clearIcon%d" % (n + 4), symbol="ChangeClearMark", x=hx + 84, y=y - 74),
              inst("newIcon%d" % n, symbol="ChangeNewMark", x=gx - 84, y=y - 74)]
add(symbol("MeganeChangeScene", cls="MeganeChangeScene",
           comment="The glasses change: a card per girl and form, her name, the marks of the "
                   "routes she has cleared, and her profile.",
           layers=[layer("backdrop", inst("", picture="ChangeBG")),
                   layer("header", inst("", symbol="ChangeHeader", x=370, y=70),
                         inst("backButton", symbol="StoryBackButton", x=66, y=70)),
                   layer("cards", *rows),
                   layer("marks", *marks),
                   layer("profile", inst("meganeProfilePop", symbol="OpProfilePop", x=320,
                                         y=480)),
                   layer("stack", inst("popupView", symbol="PopupView"))]))

print(write_symbols("glasses_change.json", S))
