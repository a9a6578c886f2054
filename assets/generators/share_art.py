"""Writes the picture that goes with every share: pictures/share/TweetImageBack.svg and the
symbol TweetImage in symbols/share.json (the game's logo and the chosen girl).

Run from anywhere: python3 assets/generators/share_art.py. TweetImage is 600 x 315 (a share
card) with its origin at the top left; frame 1 shows all four girls (no girl chosen yet), frames
2..5 girl 1..4 in her glasses, frames 6..9 girl 1..4 in human form.
"""
from kit import (GIRL, INK, MINT, PAPER, PAPER2, heart_path, inst, layer, lighter, plate,
                 read_lines, svg, symbol, text, write_svg, write_symbols)

W, H = 600, 315
NAMES = read_lines("charaNameText")[:4]


def back():
    sparkles = "".join(
        '<path d="M{x} {y0} L{x1} {y} L{x} {y2} L{x2} {y} Z" fill="#FFFFFF" opacity="0.9"/>'.format(
            x=x, y=y, y0=y - s, y2=y + s, x1=x + s * 0.35, x2=x - s * 0.35)
        for x, y, s in [(40, 60, 12), (560, 40, 9), (300, 292, 8), (250, 36, 7), (585, 270, 10)])
    hearts = "".join('<path d="%s" fill="%s" opacity="0.55"/>' % (heart_path(x, y, s), c)
                     for x, y, s, c in [(70, 250, 30, GIRL[1]), (520, 90, 22, GIRL[3]),
                                        (200, 280, 18, GIRL[3]), (575, 200, 16, GIRL[1])])
    defs = ('<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>'
            '<radialGradient id="glow" cx="0.72" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>\n'
            % (PAPER, PAPER2))
    body = ('<rect width="%d" height="%d" fill="url(#paper)"/>'
            '<path d="M0 250 Q150 220 300 248 T600 240 L600 315 L0 315 Z" fill="%s" opacity="0.7"/>'
            '<path d="M0 280 Q160 262 320 282 T600 276 L600 315 L0 315 Z" fill="%s"/>'
            '<rect width="%d" height="%d" fill="url(#glow)"/>%s%s'
            % (W, H, MINT, lighter(MINT, 0.45), W, H, hearts, sparkles))
    write_svg("share", "TweetImageBack", svg(W, H, body, defs))


def name_plate(n, x, y):
    fill = GIRL[n]
    colour = "#FFFFFF" if n in (1, 3) else INK
    return [inst("plate", x=x, y=y, shape=[plate(0, 0, 170, 46, fill, radius=16)]),
            inst("name", x=x, y=y + 6, text=text(NAMES[n - 1], 170, 36, 24, colour, "center",
                                                 bold=True))]


def frames():
    items = []
    # Frame 1: the logo above all four girls.
    items.append(inst("", picture="TitleLogo", x=300 - 520 * 0.62 / 2, y=14, scale=0.62,
                      from_=1, to=1))
    for i, n in enumerate(range(1, 5)):
        items.append(inst("", symbol="KitG%dNormal" % n, x=84 + i * 144, y=140, scale=0.44,
                          from_=1, to=1))
    # Frames 2..9: the logo on the left, the girl on the right with her name.
    for form, first in (("G", 2), ("H", 6)):
        for n in range(1, 5):
            f = first + n - 1
            items.append(inst("", picture="TitleLogo", x=10, y=70, scale=0.56, from_=f, to=f))
            items.append(inst("", x=424 - 120, y=150 - 120, from_=f, to=f,
                              shape=[{"ellipse": [0, 0, 240, 240], "fill": lighter(GIRL[n], 0.6)
                                      if n != 2 else lighter(GIRL[n], 0.45)}]))
            if form == "G":
                items.append(inst("", symbol="KitG%dNormal" % n, x=424, y=66, scale=0.72,
                                  from_=f, to=f))
            else:
                items.append(inst("", symbol="KitH%dNormal" % n, x=424, y=18, scale=0.98,
                                  from_=f, to=f))
            for it in name_plate(n, 60, 204):
                it["from"], it["to"] = f, f
                it["name"] = ""
                items.append(it)
    return symbol("TweetImage", cls="TweetImage", frames=9,
                  scripts={k: ["stop"] for k in range(1, 10)},
                  comment="The picture shared with every text: the logo and the chosen girl; "
                          "frame 1 all four, 2..5 glasses form, 6..9 human form; 600 x 315.",
                  layers=[layer("back", inst("", picture="TweetImageBack")),
                          layer("girl", *items)])


back()
print(write_symbols("share.json", [frames()]))
