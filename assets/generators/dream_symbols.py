"""Writes symbols/room_dream.json: the dream figures MoyaChara<n>-<m>, the white backdrop WhiteMC,
the dream clip Moya with its fog layers, the smoke before a dream and the notice popup.

Run from anywhere: python3 assets/generators/dream_symbols.py (after dream_pictures.py). The
figures are the figure kit's girls from the front (symbols/kit_figures.json): each dream of a
level shows her a little clearer, from a shape in the fog (m 1) through a silhouette (2, 3)
and a ghost of herself (4, 5) to her smiling face (6).
"""
import json
import os

from kit import (ad_area, GIRL, INK, ROOT, button_body, inst, layer, pop_in, popup_scripts, rect, symbol,
                 text, write_symbols)

S = []
add = S.extend
CLEAR = "#00FFFFFF"
FIGURE_SCALE = 1.5
FIGURE_TOP = -200  # her hair's top; her feet stand at FIGURE_TOP + 258 * FIGURE_SCALE


def kit_symbol(name):
    with open(os.path.join(ROOT, "symbols", "kit_figures.json"), encoding="utf-8") as f:
        for s in json.load(f)["symbols"]:
            if s["name"] == name:
                return s
    raise KeyError(name)


def front_parts(n, face):
    """The parts of girl n seen from the front, her face swapped for `face`."""
    parts = []
    for i in kit_symbol("KitH%dFront" % n)["layers"][0]["instances"]:
        i = dict(i)
        if i["name"] == "face":
            i["symbol"] = "KitH%dFrontFace%s" % (n, face)
        parts.append(i)
    return parts


def figure(name, n, face, **place):
    """An instance of girl n from the front at the dream's size."""
    return inst(name, symbol="MoyaFigure%d%s" % (n, face), y=FIGURE_TOP, scale=FIGURE_SCALE,
                **place)


def silhouette(name, colour, alpha, n, dx=0, dy=0, scale=1.0):
    """Her shape in one flat colour: a plate masked by her figure."""
    return [inst(name, shape=[rect(-200, -260, 400, 560, colour)], alpha=alpha,
                 mask=name + "Shape"),
            inst(name + "Shape", symbol="MoyaFigure%dNormal" % n, x=dx,
                 y=FIGURE_TOP + dy, scale=FIGURE_SCALE * scale)]


def fog(density):
    """Puffs of fog about her: `density` 0..1, thick enough at 1 to leave only her shape."""
    puffs = [(-150, -120, 1.3), (120, -160, 1.1), (-10, -40, 1.5), (150, 60, 1.2),
             (-160, 120, 1.3), (10, 180, 1.6), (-90, 300, 1.4), (110, 330, 1.3)]
    return [inst("", picture="MoyaVeil", x=x - 110 * s, y=y - 75 * s, scale=s,
                 alpha=round(min(1.0, density * (0.55 + 0.45 * ((i * 37) % 10) / 10)), 2))
            for i, (x, y, s) in enumerate(puffs)]


# The faces each dream needs, as figure symbols of their own.
FACES = {1: "Normal", 2: "Normal", 3: "Normal", 4: "Closed", 5: "Sleeping", 6: "Smile"}
for n in range(1, 5):
    for face in sorted(set(FACES.values())):
        add([symbol("MoyaFigure%d%s" % (n, face),
                    comment="Girl %d from the front, face '%s' (the figure kit's parts)." % (n, face),
                    layers=[layer("girl", *front_parts(n, face))])])


def dream_figure(n, m):
    colour = GIRL[n]
    face_y = FIGURE_TOP + 80 * FIGURE_SCALE
    layers = []
    if m == 1:
        layers = [layer("shape", *silhouette("shade", "#9DB4C6", 0.55, n)),
                  layer("fog", *fog(0.75))]
    elif m == 2:
        layers = [layer("shape", *silhouette("shade", "#7F97AC", 0.85, n)),
                  layer("fog", *fog(0.55))]
    elif m == 3:
        layers = [layer("rim", *silhouette("rim", colour, 0.55, n, scale=1.04, dy=-6)),
                  layer("shape", *silhouette("shade", "#5E7388", 0.9, n)),
                  layer("glint", inst("", symbol="KitSparkle", x=18, y=face_y + 8, scale=1.4)),
                  layer("fog", *fog(0.4))]
    elif m == 4:
        layers = [layer("shape", *silhouette("shade", "#7F97AC", 0.5, n)),
                  layer("girl", figure("girl", n, FACES[m], alpha=0.5)),
                  layer("veil", inst("", picture="MoyaVeil", x=-110, y=face_y - 80, scale=1.1)),
                  layer("fog", *fog(0.3))]
    elif m == 5:
        layers = [layer("girl", figure("girl", n, FACES[m], alpha=0.85)),
                  layer("veil", inst("", picture="MoyaVeil", x=-99, y=face_y - 60, scale=0.9,
                                     alpha=0.6)),
                  layer("fog", *fog(0.2))]
    else:
        layers = [layer("halo", inst("", picture="MoyaHalo", x=-210, y=-300)),
                  layer("girl", figure("girl", n, FACES[m])),
                  layer("sparkles", *[inst("", symbol="KitSparkle", x=x, y=y, scale=s)
                                      for x, y, s in [(-150, -140, 1), (140, -60, 0.8),
                                                      (-120, 120, 0.7), (150, 170, 0.9)]]),
                  layer("fog", *fog(0.1))]
    return symbol("MoyaChara%d-%d" % (n, m), layers=layers,
                  comment="The dream of girl %d at level %d: %s; centred." % (
                      n, m + 1, ["a shape in the fog", "a silhouette", "her silhouette in her "
                                 "colour with a glint of glasses", "a ghost of her, eyes closed",
                                 "almost clear, asleep", "her face, smiling"][m - 1]))


for n in range(1, 5):
    for m in range(1, 7):
        add([dream_figure(n, m)])

# ---- the white backdrop, the dream clip, the smoke -----------------------------------------------

add([symbol("WhiteMC", comment="The white backdrop of the first dream text; centred.",
            layers=[layer("white", inst("", picture="KitPlaceDream", x=-320, y=-480))])])


def drift(name, x0, x1, y, scale, alpha):
    return inst(name, picture="KitOverlayDreamFog", x=x0 - 320 * scale, y=y - 480 * scale,
                scale=scale, alpha=alpha, keyframes=[
                    {"frame": 1, "tween": True},
                    {"frame": 376, "x": x1 - 320 * scale}])


add([symbol("Moya", cls="Moya", frames=376,
            scripts={376: ["stop", {"cue": "finishMoyaAnime"}]},
            comment="The dream: the figure in `charaImage` slowly clearing behind drifting fog "
                    "(`kiri1` .. `kiri5`); frame 376 stops and cues finishMoyaAnime.",
            layers=[
                layer("sky", inst("", picture="MoyaSky", x=-320, y=-480)),
                layer("far", drift("kiri2", -120, 140, -220, 1.2, 0.55),
                      drift("kiri4", 160, -160, 260, 1.1, 0.45)),
                layer("girl", inst("charaImage", symbol="RoomHolder", alpha=0, scale=0.94,
                                   keyframes=[{"frame": 1, "tween": True},
                                              {"frame": 72, "alpha": 1, "scale": 0.97,
                                               "tween": True},
                                              {"frame": 376, "scale": 1.04}])),
                layer("near", drift("kiri1", 60, -200, 40, 1.3, 0.95),
                      drift("kiri3", -180, 120, 160, 1.2, 0.9),
                      drift("kiri5", 0, 80, 420, 1.0, 0.45)),
                layer("glimmer", inst("", picture="KitOverlayGlimmer", x=-320, y=-480, alpha=0.3,
                                      keyframes=[{"frame": 1, "tween": True},
                                                 {"frame": 188, "alpha": 0.9, "tween": True},
                                                 {"frame": 376, "alpha": 0.4}]))])])

puffs = []
for i, (x, y, s, d) in enumerate([(320, 450, 2.4, 0), (150, 300, 2.0, 4), (500, 320, 2.0, 6),
                                  (200, 700, 2.2, 8), (470, 680, 2.2, 10), (320, 180, 2.0, 12),
                                  (320, 860, 2.4, 14), (80, 500, 1.8, 16), (570, 520, 1.8, 18)]):
    puffs.append(inst("", picture="MoyaSmokePuff", x=x - 150 * 0.2, y=y - 110 * 0.2, scale=0.2,
                      alpha=0, keyframes=[
                          {"frame": 2 + d, "tween": True},
                          {"frame": 24 + d, "x": x - 150 * s, "y": y - 110 * s, "scale": s,
                           "alpha": 1}]))
add([symbol("RoomMoyaFade", frames=44, scripts={1: ["stop"], 44: [
    "stop", {"cue": "finishMoyaAnime"}]},
            comment="The smoke before a dream: puffs swell from the girl until they fill the "
                    "room; frame 44 stops and cues finishMoyaAnime.",
            layers=[layer("smoke", *puffs)])])

# ---- the notice before a dream -------------------------------------------------------------------

add([button_body("DreamNextButton", 260, 76, "#2B5C70", "继续"),
     symbol("EventPanel", comment="The notice before a dream.", layers=[layer("panel", *[
         inst("", picture="DreamPanel", x=-260, y=-400),
         inst("title", x=-240, y=-360,
              text=text("眼皮……好像越来越沉了……", 480, 44, 28, INK, "center", bold=True)),
         inst("", picture="DreamDecoration", x=-233, y=-270),
         ad_area("ad", -225, -262, 450, 375),
         inst("nextButton", symbol="DreamNextButton", y=260)])]),
     symbol("EventPop", frames=19, scripts=popup_scripts("showEventPop"),
            comment="The notice before a dream (the room's popup timeline).",
            layers=[layer("panel", pop_in("panel", "EventPanel"))])])

print(write_symbols("room_dream.json", S))
