"""Writes pictures/room_dream/*.svg: the dream's sky, smoke and glow, and the plates of its notice.

Run from anywhere: python3 assets/generators/dream_pictures.py (before dream_symbols.py). The
dream uses the cool blue set of the palette; smoke, fog and glow are light, not props, and carry
no outline. The fog layers and the white backdrop come from the place kit (KitOverlayDreamFog,
KitPlaceDream); the figures from the figure kit.
"""
from kit import ICE, INK, MINT, NIGHT, heart_path, popup_panel, svg, write_svg

OUT = "room_dream"


def save(name, w, h, body, defs=""):
    write_svg(OUT, name, svg(w, h, body, defs))


def radial(gid, stops):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % st for st in stops)
    return '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">%s</radialGradient>\n' % (gid, s)


def pictures():
    # The dream's own sky: pale mint to ice, a soft light where she stands.
    save("MoyaSky", 640, 960,
         '<rect width="640" height="960" fill="url(#sky)"/>'
         '<ellipse cx="320" cy="470" rx="330" ry="420" fill="url(#light)"/>',
         '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
         'stop-color="#EAF7F5"/><stop offset="0.55" stop-color="%s"/><stop offset="1" '
         'stop-color="#BFE3E0"/></linearGradient>\n' % ICE +
         radial("light", [(0, "#FFFFFF", 0.95), (0.6, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)]))
    # A puff of the smoke that carries the player off to sleep.
    save("MoyaSmokePuff", 300, 220,
         '<ellipse cx="150" cy="120" rx="146" ry="96" fill="url(#p)"/>'
         '<ellipse cx="100" cy="96" rx="80" ry="64" fill="url(#q)"/>'
         '<ellipse cx="204" cy="92" rx="70" ry="58" fill="url(#q)"/>',
         radial("p", [(0, "#F4F0FF", 0.95), (0.7, "#E2DCF4", 0.7), (1, "#E2DCF4", 0)]) +
         radial("q", [(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)]))
    # The glow behind a figure that has become clear.
    save("MoyaHalo", 420, 560,
         '<ellipse cx="210" cy="280" rx="206" ry="276" fill="url(#h)"/>',
         radial("h", [(0, "#FFFFFF", 0.9), (0.55, "#FFF3B0", 0.45), (1, "#FFF3B0", 0)]))
    # A small cloud of fog that hides a face.
    save("MoyaVeil", 220, 150,
         '<ellipse cx="110" cy="75" rx="108" ry="72" fill="url(#v)"/>',
         radial("v", [(0, "#FFFFFF", 1), (0.65, "#F4FBFB", 0.85), (1, "#F4FBFB", 0)]))
    # The notice before a dream: a crescent moon and stars behind its ad.
    stars = "".join('<path d="M%s %s l4 10 10 4 -10 4 -4 10 -4 -10 -10 -4 10 -4 Z" fill="#FFE27A" '
                    'opacity="0.9"/>' % (x, y) for x, y in [(80, 70), (380, 60), (330, 300),
                                                            (60, 290), (410, 200)])
    save("DreamDecoration", 466, 391,
         '<rect x="1" y="1" width="464" height="389" rx="14" fill="url(#n)" stroke="#2B5C70" '
         'stroke-width="2"/>' + stars +
         '<path d="M262 110 a86 86 0 1 0 54 152 a70 70 0 1 1 -54 -152 Z" fill="#FFF3B0" '
         'stroke="%s" stroke-width="3"/>' % INK +
         '<path d="%s" fill="%s" opacity="0.6"/>' % (heart_path(150, 200, 46), MINT),
         '<linearGradient id="n" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
         '<stop offset="1" stop-color="#2B5C70"/></linearGradient>\n' % NIGHT)
    save("DreamPanel", 520, 800, popup_panel(520, 800, fill="#EEF8F7"))


pictures()
print("pictures written to pictures/%s" % OUT)
