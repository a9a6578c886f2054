"""Writes symbols/room_gifts.json: the presents as the room, the offers and the hand-over show
them, the wish balloon, the two offer popups, the place banner of a date and the hand-over clip.

Run from anywhere: python3 assets/generators/gift_symbols.py (after gift_pictures.py). The child
names, frames, labels and cues are the ones the room's code relies on; the room's tests check
them against the library.
"""
from kit import (ad_area, GIRL, INK, WHITE, button_body, inst, layer, pop_in, popup_scripts, rect, symbol,
                 text, write_symbols)

CLEAR = "#00FFFFFF"
RED = "#CC0000"
S = []
add = S.extend


def tween_keys(*frames):
    """Keyframes that tween from each to the next: (frame, {placement}) pairs."""
    keys = []
    for i, (frame, place) in enumerate(frames):
        k = {"frame": frame}
        k.update(place)
        if i < len(frames) - 1:
            k["tween"] = True
        keys.append(k)
    return keys


# ---- the presents ------------------------------------------------------------------------------

for k in range(1, 10):
    add([symbol("PresentItem%d" % k, comment="Present %d as its offer shows it, centred." % k,
                layers=[layer("art", inst("", picture="PresentArt%d" % k, x=-75, y=-75,
                                          scale=1.25))]),
         symbol("PresentDetailItem%d" % k,
                comment="Present %d handed over, centred in a glow." % k,
                layers=[layer("glow", inst("", picture="HandOverGlow", x=-150, y=-150)),
                        layer("art", inst("", picture="PresentArt%d" % k, x=-96, y=-96,
                                          scale=1.6))]),
         symbol("RoomPresentIcon%d" % k,
                comment="Present %d standing in the room; origin at its foot." % k,
                layers=[layer("art", inst("", picture="PresentArt%d" % k, x=-36, y=-72,
                                          scale=0.6))])])

add([symbol("RoomPresentThumbnail", frames=9, scripts={k: ["stop"] for k in range(1, 10)},
            comment="The tile behind a present in its offer; frame = present.",
            layers=[layer("tile", *[inst("", picture="PresentTile%d" % k, x=-110, y=-110,
                                         from_=k, to=k) for k in range(1, 10)])])])

# Where the presents stand, per girl (frame): foot points on the floor before the table, the
# back row a little higher, the wide ad's corner on the right kept free.
SLOTS = [(56, 738), (148, 742), (240, 740), (332, 742), (424, 738), (102, 688), (194, 690),
         (286, 688), (378, 690)]
ORDER = {1: [0, 1, 2, 3, 4, 5, 6, 7, 8], 2: [4, 2, 0, 8, 1, 6, 3, 7, 5],
         3: [1, 5, 3, 0, 7, 2, 8, 4, 6], 4: [6, 0, 7, 2, 5, 8, 1, 3, 4]}
icons = []
for k in range(1, 10):
    keys = []
    for girl in range(1, 5):
        x, y = SLOTS[ORDER[girl][k - 1]]
        keys.append({"frame": girl, "x": x, "y": y})
    x, y = keys[0]["x"], keys[0]["y"]
    icons.append(inst("presentIcon%d" % k, symbol="RoomPresentIcon%d" % k, x=x, y=y,
                      keyframes=keys[1:]))
# The back row behind the front row.
icons.sort(key=lambda i: i["y"])
add([symbol("RoomPresentAria", frames=4, scripts={k: ["stop"] for k in range(1, 5)},
            comment="The presents standing in the room; frame = girl.",
            layers=[layer("icons", *icons)])])

# ---- the wish balloon --------------------------------------------------------------------------

add([symbol("RoomWishBody", comment="The wish balloon's face: a heart and the wish.",
            layers=[layer("plate", inst("", picture="BalloonPlate", x=-120, y=-52)),
                    layer("heart", inst("", picture="Heart1", x=-104, y=-38, scale=0.7)),
                    layer("text", inst("placeText", x=-70, y=-34,
                                       text=text("", 176, 36, 21, INK, "center", bold=True)))]),
     symbol("RoomWishBalloon", cls="DateEventIcon", frames=24, labels={"DateEventClose": 17},
            scripts={1: ["stop", "mouseOff"], 2: ["mouseOff"], 12: ["mouseOn"],
                     16: [{"gotoAndPlay": 12}], 17: ["mouseOff"],
                     24: ["stop", "hide"]},
            comment="The wish balloon: opens from frame 2 and bobs while it stands (12..16), "
                    "closes and hides itself from DateEventClose.",
            layers=[layer("pop", inst("textMC", symbol="RoomWishBody", scale=0.3, alpha=0,
                                      keyframes=[{"frame": 2, "tween": True},
                                                 {"frame": 9, "scale": 1.1, "alpha": 1,
                                                  "tween": True},
                                                 {"frame": 12, "scale": 1, "y": 0,
                                                  "tween": True},
                                                 {"frame": 14, "y": -4, "tween": True},
                                                 {"frame": 16, "y": 0},
                                                 {"frame": 17, "tween": True},
                                                 {"frame": 24, "scale": 0.3, "alpha": 0}]))])])

# ---- the offers ------------------------------------------------------------------------------


def offer_button(name, label, fill):
    return button_body(name, 220, 72, fill, label)


def price_row(y, title_name, title, value_name, value_text="", title_colour=INK):
    """A row on a plate: a title on the left and its value on the right."""
    return [inst("", picture="OfferRow", x=-220, y=y),
            inst(title_name, x=-200, y=y + 10,
                 text=text(title, 180, 34, 24, title_colour, "left", bold=True)),
            inst(value_name, x=-20, y=y + 8,
                 text=text(value_text, 220, 36, 26, INK, "right", bold=True))]


add([offer_button("OfferGoButton", "去约会", GIRL[1]),
     offer_button("OfferBuyButton", "送给她", GIRL[1]),
     symbol("DatePanel", comment="The date offer's panel.", layers=[layer("panel", *[
         inst("", picture="DatePanel", x=-260, y=-380),
         inst("titleText", x=-230, y=-352,
              text=text("要和name一起去place吗？", 460, 84, 28, INK, "center", bold=True,
                        multiline=True, wordWrap=True)),
         inst("", picture="DateTicket", x=-220, y=-256),
         *price_row(-36, "", "费用　", "priceText"),
         *price_row(28, "", "好感度　", "upExText"),
         inst("adBackSinsa", picture="OfferAdPlate480", x=-242, y=110),
         ad_area("ad", -240, 112, 480, 100),
         inst("goDateButton", symbol="OfferGoButton", x=-124, y=290),
         inst("closeButton", symbol="RoomCloseButton", x=124, y=290)])]),
     symbol("DatePop", cls="DateView", frames=19, scripts=popup_scripts("finishStartAnimation"),
            comment="The date offer (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "DatePanel"))]),
     symbol("RoomPresentBackground", frames=2, scripts={1: ["stop"], 2: ["stop"]},
            comment="The present offer's panel: frame 1 cream, frame 2 rose.",
            layers=[layer("panel", inst("", picture="PresentPanel", x=-260, y=-410, to=1),
                          inst("", picture="PresentPanelRose", x=-260, y=-410, from_=2))]),
     symbol("PresentDetailPanel", comment="The present offer's panel.", layers=[
         layer("back", inst("background", symbol="RoomPresentBackground")),
         layer("present", inst("presentThumbnail", symbol="RoomPresentThumbnail", y=-222),
               inst("detailIcon", symbol="RoomHolder", y=-222)),
         layer("texts", inst("titleText", x=-230, y=-380,
                             text=text("", 460, 48, 32, INK, "center", bold=True)),
               inst("detailText", x=-220, y=-96,
                    text=text("", 440, 96, 22, INK, "left", multiline=True, wordWrap=True,
                              leading=6)),
               *price_row(12, "priceTitleText", "费用　", "priceText"),
               inst("", picture="OfferRow", x=-220, y=76),
               inst("upValueText", x=-200, y=86,
                    text=text("好感度　＋value", 400, 34, 24, INK, "left", bold=True))),
         layer("ad", inst("adBackSinsa", picture="OfferAdPlate420", x=-212, y=148),
               ad_area("ad", -210, 150, 420, 100)),
         layer("buttons", inst("buyButton", symbol="OfferBuyButton", x=-124, y=320),
               inst("closeButton", symbol="RoomCloseButton", x=124, y=320))]),
     symbol("PresentDetailPop", cls="PresentDetailView", frames=19,
            scripts=popup_scripts("finishShowAnimation"),
            comment="The present offer (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "PresentDetailPanel"))])])

# ---- the place banner and the hand-over ----------------------------------------------------------

add([symbol("RoomDateNamePlate", comment="The place of a date on a banner.",
            layers=[layer("plate", inst("", picture="PlaceBanner", x=-210, y=-48)),
                    layer("text", inst("dateNameText", x=-120, y=-20,
                                       text=text("", 290, 40, 28, WHITE, "center", bold=True)))]),
     symbol("RoomDateName", frames=40, scripts={1: ["stop"], 40: [{"gotoAndPlay": 14}]},
            comment="The place banner: drops in from frame 2 and sways gently from 14 on.",
            layers=[layer("banner", inst("dateName", symbol="RoomDateNamePlate", y=-160,
                                         alpha=0, keyframes=tween_keys(
                                             (2, {}), (10, {"y": 8, "alpha": 1}),
                                             (14, {"y": 0, "rotation": 0}),
                                             (27, {"rotation": 1.5}),
                                             (40, {"rotation": 0}))))]),
     symbol("RoomPresentAnime", frames=60, scripts={1: ["stop"], 48: [
         "stop", {"cue": "finishPresentAnimation"}]},
            comment="The hand-over: the player's hands raise a wrapped box, it opens and the "
                    "present (`presentImage`, filled by the room) comes out in a glow; frame 48 "
                    "stops and cues finishPresentAnimation.",
            layers=[
                layer("glow", inst("", picture="HandOverGlow", x=-150, y=-150, scale=0.2,
                                   alpha=0, keyframes=tween_keys(
                                       (20, {}), (30, {"scale": 1.15, "alpha": 1}),
                                       (40, {"scale": 1}), (48, {"scale": 1})))),
                layer("present", inst("presentImage", symbol="RoomHolder", y=20, scale=0.2,
                                      alpha=0, keyframes=tween_keys(
                                          (22, {}), (32, {"scale": 1.1, "alpha": 1, "y": -30}),
                                          (40, {"scale": 0.95, "y": -10}),
                                          (48, {"scale": 1, "y": -20})))),
                layer("box", inst("", picture="GiftRibbonBox", x=-60, y=320, keyframes=tween_keys(
                    (1, {}), (16, {"y": -40}), (20, {"y": -60, "scaleX": 1.1, "scaleY": 0.9}),
                    (24, {"y": -60, "alpha": 0, "scaleX": 1.4, "scaleY": 1.4, "x": -84})))),
                layer("hands", inst("", symbol="KitPlayerHandGlasses", x=-40, y=440,
                                    keyframes=tween_keys((1, {}), (16, {"y": 80}),
                                                         (24, {"y": 90}),
                                                         (34, {"y": 420, "alpha": 0}))),
                      inst("", symbol="KitPlayerHandGlasses", x=40, y=440, scaleX=-1,
                           keyframes=tween_keys((1, {}), (16, {"y": 80}), (24, {"y": 90}),
                                                (34, {"y": 420, "alpha": 0})))),
                layer("sparkles", *[inst("", symbol="KitSparkle", x=x, y=y, scale=0.2, alpha=0,
                                         keyframes=tween_keys(
                                             (24 + d, {}), (30 + d, {"scale": s, "alpha": 1}),
                                             (44 + d, {"scale": 0.3, "alpha": 0})))
                                    for x, y, s, d in [(-110, -90, 1.2, 0), (100, -110, 1, 2),
                                                       (120, 40, 0.8, 4), (-120, 50, 0.9, 3),
                                                       (0, -150, 0.7, 5)]])])])

print(write_symbols("room_gifts.json", S))
