"""Writes pictures/room_gifts/*.svg: the nine presents, and the plates of the offers, the place
banner and the hand-over.

Run from anywhere: python3 assets/generators/gift_pictures.py (before gift_symbols.py). The
presents are props of the kit: flat colour with soft gradients and the 3 px #412A13 outline,
drawn on a 120 x 120 box with their foot on its bottom edge; no text in any picture.
"""
from kit import INK, LINE, PAPER2, darker, heart_path, lighter, popup_panel, svg, \
    vertical_gradient, write_svg

OUT = "room_gifts"


def save(name, w, h, body, defs=""):
    write_svg(OUT, name, svg(w, h, body, defs))


def sparkle(cx, cy, s, fill="#FFE27A"):
    return ('<path d="M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" fill="%s" '
            'stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round"/>'
            % (cx, cy - s, cx + s * 0.25, cy - s * 0.25, cx + s, cy, cx + s * 0.25, cy + s * 0.25,
               cx, cy + s, cx - s * 0.25, cy + s * 0.25, cx - s, cy, cx - s * 0.25, cy - s * 0.25,
               fill))


def shadow(cx=60, cy=114, rx=40):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="6" fill="#000000" opacity="0.18"/>' % (cx, cy, rx)


# ---- the nine presents -----------------------------------------------------------------------

def cookies():
    chips = "".join('<circle cx="%s" cy="%s" r="3" fill="#6B3A1E"/>' % p
                    for p in [(34, 70), (44, 80), (28, 84), (84, 66), (92, 78), (60, 52),
                              (66, 60)])
    return (shadow() +
            '<ellipse cx="60" cy="96" rx="52" ry="16" fill="#FFFFFF" %s/>'
            '<ellipse cx="60" cy="94" rx="38" ry="9" fill="none" stroke="#E3D2AE" '
            'stroke-width="2"/>'
            '<circle cx="36" cy="78" r="20" fill="url(#dough)" %s/>'
            '<circle cx="86" cy="74" r="19" fill="url(#dough)" %s/>'
            '<path d="%s" fill="url(#dough)" %s/>' % (LINE, LINE, LINE, heart_path(62, 60, 40),
                                                       LINE) + chips +
            '<path d="M52 44 Q62 36 72 44" fill="none" stroke="#FFFFFF" stroke-width="3" '
            'opacity="0.6" stroke-linecap="round"/>',
            vertical_gradient("dough", "#F2C27A", "#D9944A"))


def bouquet():
    def flower(cx, cy, petal, core):
        petals = "".join('<ellipse cx="%s" cy="%s" rx="9" ry="12" fill="%s" stroke="%s" '
                         'stroke-width="2" transform="rotate(%d %s %s)"/>'
                         % (cx, cy - 10, petal, darker(petal, 0.75), a, cx, cy)
                         for a in range(0, 360, 72))
        return petals + '<circle cx="%s" cy="%s" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (
            cx, cy, core, INK)
    leaves = ('<path d="M30 56 Q14 44 20 30 Q36 38 40 54 Z" fill="#7CC47A" %s/>'
              '<path d="M90 56 Q108 46 102 30 Q86 38 82 54 Z" fill="#7CC47A" %s/>' % (LINE, LINE))
    return (shadow(rx=26) + leaves +
            flower(42, 40, "#F29BB4", "#FFE27A") + flower(80, 38, "#FFE27A", "#FF9966") +
            flower(60, 26, "#FFFFFF", "#F29BB4") +
            '<path d="M30 52 L90 52 L66 112 L54 112 Z" fill="url(#wrap)" %s/>'
            '<path d="M40 52 L58 110 M80 52 L62 110" stroke="#FFFFFF" stroke-width="2" '
            'opacity="0.5"/>'
            '<path d="M46 78 Q60 70 74 78 L70 86 Q60 80 50 86 Z" fill="#E0445A" %s/>'
            '<path d="M56 84 L48 100 M64 84 L72 100" stroke="#E0445A" stroke-width="4" '
            'stroke-linecap="round"/>' % (LINE, LINE),
            vertical_gradient("wrap", "#FBE3E8", "#F2B8C8"))


def teddy():
    fur = "url(#fur)"
    return (shadow(rx=38) +
            '<circle cx="34" cy="22" r="12" fill="%s" %s/><circle cx="86" cy="22" r="12" '
            'fill="%s" %s/><circle cx="34" cy="22" r="6" fill="#E8B98E"/>'
            '<circle cx="86" cy="22" r="6" fill="#E8B98E"/>'
            '<ellipse cx="60" cy="86" rx="34" ry="28" fill="%s" %s/>'
            '<ellipse cx="28" cy="106" rx="14" ry="9" fill="%s" %s/>'
            '<ellipse cx="92" cy="106" rx="14" ry="9" fill="%s" %s/>'
            '<ellipse cx="60" cy="92" rx="18" ry="14" fill="#E8B98E"/>'
            '<circle cx="60" cy="44" r="28" fill="%s" %s/>'
            '<ellipse cx="60" cy="54" rx="12" ry="9" fill="#E8B98E" %s/>'
            '<ellipse cx="60" cy="50" rx="4" ry="3" fill="%s"/>'
            '<circle cx="48" cy="40" r="3.5" fill="%s"/><circle cx="72" cy="40" r="3.5" '
            'fill="%s"/><path d="M56 58 Q60 62 64 58" fill="none" stroke="%s" stroke-width="2" '
            'stroke-linecap="round"/>'
            '<path d="M48 72 L60 78 L72 72 L72 84 L60 78 L48 84 Z" fill="#E0445A" %s/>'
            % (fur, LINE, fur, LINE, fur, LINE, fur, LINE, fur, LINE, fur, LINE, LINE, INK, INK,
               INK, INK, LINE),
            vertical_gradient("fur", "#C9925E", "#A8733F"))


def candle():
    return (shadow(rx=30) +
            '<path d="M60 8 Q70 22 62 32 Q52 26 60 8 Z" fill="#FFB347" stroke="#E07A1F" '
            'stroke-width="2"/><path d="M60 18 Q64 24 61 29 Q57 25 60 18 Z" fill="#FFF3B0"/>'
            '<line x1="60" y1="32" x2="60" y2="42" stroke="%s" stroke-width="3"/>'
            '<rect x="30" y="40" width="60" height="72" rx="12" fill="url(#glass)" %s/>'
            '<rect x="36" y="56" width="48" height="50" rx="8" fill="url(#wax)"/>'
            '<rect x="30" y="70" width="60" height="18" fill="#FFF3DC" stroke="%s" '
            'stroke-width="2"/><path d="%s" fill="#CC6699"/>'
            '<path d="M38 46 L38 100" stroke="#FFFFFF" stroke-width="4" opacity="0.6" '
            'stroke-linecap="round"/>'
            '<path d="M82 14 Q90 8 86 0 M40 20 Q32 12 38 4" fill="none" stroke="#B9A7D9" '
            'stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
            % (INK, LINE, INK, heart_path(60, 79, 14)),
            vertical_gradient("glass", "#F4F0FF", "#D9D0F2") + vertical_gradient("wax", "#C9B6F0", "#9C84D4"))


def music_box():
    notes = ('<path d="M90 18 L90 4 L100 2 L100 14" fill="none" stroke="%s" stroke-width="3"/>'
             '<ellipse cx="87" cy="19" rx="5" ry="4" fill="%s"/><ellipse cx="97" cy="15" rx="5" '
             'ry="4" fill="%s"/><path d="M22 22 L22 8" stroke="%s" stroke-width="3"/>'
             '<ellipse cx="19" cy="23" rx="5" ry="4" fill="%s"/>' % (INK, INK, INK, INK, INK))
    return (shadow(rx=48) + notes +
            '<path d="M14 56 L30 20 L106 20 L106 56 Z" fill="url(#lid)" %s/>'
            '<path d="M24 50 L36 26 L98 26 L98 50 Z" fill="#F7D6DD" opacity="0.8"/>'
            '<circle cx="66" cy="40" r="8" fill="#FFE27A" stroke="%s" stroke-width="2"/>'
            '<rect x="12" y="56" width="96" height="54" rx="8" fill="url(#box)" %s/>'
            '<rect x="22" y="66" width="76" height="34" rx="6" fill="none" stroke="#FFE27A" '
            'stroke-width="3"/><path d="%s" fill="#FFE27A"/>'
            '<path d="M108 80 L118 80 L118 70" fill="none" stroke="%s" stroke-width="4" '
            'stroke-linecap="round"/>' % (LINE, INK, LINE, heart_path(60, 82, 18), INK),
            vertical_gradient("lid", "#B5784A", "#8A5532") + vertical_gradient("box", "#C98A5A", "#8A5532"))


def ribbon():
    silk = "url(#silk)"
    return (shadow(rx=40) +
            '<path d="M56 58 Q30 30 12 44 Q4 60 20 72 Q40 78 56 62 Z" fill="%s" %s/>'
            '<path d="M64 58 Q90 30 108 44 Q116 60 100 72 Q80 78 64 62 Z" fill="%s" %s/>'
            '<path d="M54 64 Q40 90 30 112 L44 108 L50 116 Q58 92 60 68 Z" fill="%s" %s/>'
            '<path d="M66 64 Q80 90 90 112 L76 108 L70 116 Q62 92 60 68 Z" fill="%s" %s/>'
            '<rect x="50" y="50" width="20" height="20" rx="6" fill="%s" %s/>'
            '<path d="M24 50 Q34 46 46 56 M96 50 Q86 46 74 56" fill="none" stroke="#FFFFFF" '
            'stroke-width="3" opacity="0.6" stroke-linecap="round"/>'
            % (silk, LINE, silk, LINE, silk, LINE, silk, LINE, silk, LINE),
            vertical_gradient("silk", "#E8A0C4", "#B0487E"))


def star_lamp():
    holes = "".join(sparkle(x, y, 5, "#FFF3B0") for x, y in [(44, 50), (62, 36), (78, 56),
                                                              (56, 66), (86, 40)])
    stars = "".join(sparkle(x, y, s) for x, y, s in [(12, 20, 8), (104, 14, 7), (110, 62, 5),
                                                      (16, 70, 5)])
    return (shadow(rx=40) + stars +
            '<path d="M22 86 Q22 22 60 20 Q98 22 98 86 Z" fill="url(#dome)" %s/>' % LINE + holes +
            '<path d="M34 38 Q44 28 56 26" fill="none" stroke="#FFFFFF" stroke-width="4" '
            'opacity="0.4" stroke-linecap="round"/>'
            '<rect x="16" y="86" width="88" height="26" rx="10" fill="url(#base)" %s/>'
            '<circle cx="88" cy="99" r="5" fill="#9ED6D0" stroke="%s" stroke-width="2"/>'
            % (LINE, INK),
            vertical_gradient("dome", "#2B5C70", "#0B2D3D") + vertical_gradient("base", "#D4FCFD", "#9ED6D0"))


def glasses_chain():
    links = "".join('<ellipse cx="%.1f" cy="%.1f" rx="5" ry="3.5" fill="none" stroke="url(#silver)" '
                    'stroke-width="3" transform="rotate(%d %.1f %.1f)"/>'
                    % (x, y, a, x, y) for x, y, a in
                    [(20, 40, 70), (22, 52, 80), (26, 64, 60), (33, 74, 40), (42, 81, 25),
                     (52, 85, 10), (62, 86, 0), (72, 85, -10), (82, 81, -25), (90, 74, -40),
                     (96, 64, -60), (99, 52, -80), (100, 40, -70)])
    beads = "".join('<circle cx="%s" cy="%s" r="4.5" fill="#D4FCFD" stroke="%s" stroke-width="2"/>'
                    % (x, y, INK) for x, y in [(29, 70), (62, 87), (94, 70)])
    ends = ('<circle cx="20" cy="30" r="7" fill="none" stroke="%s" stroke-width="3"/>'
            '<circle cx="100" cy="30" r="7" fill="none" stroke="%s" stroke-width="3"/>' % (INK, INK))
    return (shadow(rx=46) +
            '<ellipse cx="60" cy="100" rx="52" ry="14" fill="url(#velvet)" %s/>' % LINE + links +
            beads + ends + sparkle(76, 24, 8),
            vertical_gradient("silver", "#F2F4F7", "#9FA4AE") + vertical_gradient("velvet", "#5E3A6E", "#3E2450"))


def crystal_case():
    return (shadow(rx=48) +
            '<path d="M12 62 L24 36 L96 36 L108 62 L96 104 L24 104 Z" fill="url(#crystal)" %s/>'
            '<path d="M12 62 L108 62 M24 36 L40 62 L24 104 M96 36 L80 62 L96 104 M40 62 L60 36 '
            'L80 62 M40 62 L60 104 L80 62" fill="none" stroke="#FFFFFF" stroke-width="2" '
            'opacity="0.7"/>'
            '<path d="M28 44 L40 44 L32 56 Z" fill="#FFFFFF" opacity="0.7"/>' % LINE +
            sparkle(96, 28, 9) + sparkle(20, 92, 6, "#FFFFFF"),
            vertical_gradient("crystal", "#E8FBFF", "#9ED6E8"))


PRESENTS = [cookies, bouquet, teddy, candle, music_box, ribbon, star_lamp, glasses_chain,
            crystal_case]
# The tile behind each present in its offer.
TILES = ["#FFE9C7", "#FCE1EA", "#F3E1CC", "#EDE6FA", "#F6E4D2", "#F9DDEC", "#D9EEF2", "#ECEEF2",
         "#E1F6FA"]


def presents():
    for k, draw in enumerate(PRESENTS, start=1):
        body, defs = draw()
        save("PresentArt%d" % k, 120, 120, body, defs)
        tile = TILES[k - 1]
        save("PresentTile%d" % k, 220, 220,
             '<rect x="2" y="2" width="216" height="216" rx="40" fill="url(#t)" stroke="%s" '
             'stroke-width="3"/><circle cx="110" cy="106" r="84" fill="#FFFFFF" opacity="0.55"/>'
             '%s%s' % (darker(tile, 0.8), sparkle(40, 44, 10, "#FFFFFF"),
                       sparkle(184, 178, 8, "#FFFFFF")),
             vertical_gradient("t", lighter(tile, 0.4), tile))


# ---- plates of the offers, the banner and the hand-over ----------------------------------------

def plates():
    save("DatePanel", 520, 760, popup_panel(520, 760, hearts=False))
    save("PresentPanel", 520, 820, popup_panel(520, 820, hearts=False))
    save("PresentPanelRose", 520, 820, popup_panel(520, 820, fill="#FCE8EE", hearts=False))
    # The date offer's picture: a ticket for two with a pin on a little map.
    roads = ('<path d="M20 120 Q120 60 220 110 T420 80" fill="none" stroke="#FFFFFF" '
             'stroke-width="14" stroke-linecap="round"/><path d="M120 10 Q150 90 110 190" '
             'fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>')
    trees = "".join('<circle cx="%s" cy="%s" r="%s" fill="#7CC47A" stroke="%s" stroke-width="2"/>'
                    % (x, y, s, darker("#7CC47A")) for x, y, s in [(60, 60, 16), (80, 170, 12),
                                                                   (330, 160, 18), (380, 40, 12)])
    save("DateTicket", 440, 200,
         '<rect x="2" y="2" width="436" height="196" rx="22" fill="url(#map)" stroke="%s" '
         'stroke-width="3"/>' % darker("#BFE3C8") + roads + trees +
         '<circle cx="250" cy="150" r="20" fill="#9ED6D0" opacity="0.8"/>'
         '<path d="M220 30 C196 30 184 48 184 64 C184 92 220 120 220 120 C220 120 256 92 256 64 '
         'C256 48 244 30 220 30 Z" fill="#E0445A" %s/><path d="%s" fill="#FFFFFF"/>'
         % (LINE, heart_path(220, 62, 26)) +
         '<path d="M300 30 Q340 10 380 30" fill="none" stroke="#F29BB4" stroke-width="4" '
         'stroke-dasharray="2 10" stroke-linecap="round"/>',
         vertical_gradient("map", "#E6F6E4", "#BFE3C8"))
    save("OfferRow", 440, 52, '<rect x="1" y="1" width="438" height="50" rx="18" fill="%s" '
                              'stroke="#E3D2AE" stroke-width="2"/>' % PAPER2)
    for w in (480, 420):
        save("OfferAdPlate%d" % w, w + 4, 104,
             '<rect x="1" y="1" width="%d" height="102" rx="16" fill="#FFF3DC" stroke="#E3D2AE" '
             'stroke-width="2"/>' % (w + 2) +
             "".join('<path d="%s" fill="%s" opacity="0.8"/>' % (heart_path(x, 52, 30), c)
                     for x, c in zip(range(w // 8, w, w // 4),
                                     ["#F7D6DD", "#FFE27A", "#9ED6D0", "#F7D6DD"])))
    save("PlaceBanner", 420, 96,
         '<path d="M4 22 L36 22 L20 48 L36 74 L4 74 Z" fill="#C94A5E" %s/>'
         '<path d="M416 22 L384 22 L400 48 L384 74 L416 74 Z" fill="#C94A5E" %s/>'
         '<rect x="24" y="8" width="372" height="72" rx="20" fill="url(#band)" %s/>'
         '<rect x="36" y="18" width="348" height="52" rx="14" fill="none" stroke="#FFFFFF" '
         'stroke-width="2" opacity="0.6"/>'
         '<path d="M62 26 C50 26 44 34 44 42 C44 56 62 68 62 68 C62 68 80 56 80 42 C80 34 74 26 '
         '62 26 Z" fill="#FFFFFF" stroke="%s" stroke-width="2"/><circle cx="62" cy="41" r="6" '
         'fill="#E0445A"/>' % (LINE, LINE, LINE, INK),
         vertical_gradient("band", "#FF8AA0", "#E0445A"))
    save("HandOverGlow", 300, 300,
         '<circle cx="150" cy="150" r="146" fill="url(#glow)"/>',
         '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" '
         'stop-color="#FFFFFF" stop-opacity="0.95"/><stop offset="0.6" stop-color="#FFF3B0" '
         'stop-opacity="0.5"/><stop offset="1" stop-color="#FFF3B0" stop-opacity="0"/>'
         '</radialGradient>\n')
    save("GiftRibbonBox", 120, 120,
         '<rect x="10" y="40" width="100" height="74" rx="10" fill="url(#box)" %s/>'
         '<rect x="4" y="28" width="112" height="24" rx="8" fill="url(#lid)" %s/>'
         '<rect x="52" y="28" width="16" height="86" fill="#FFE27A" stroke="%s" '
         'stroke-width="2"/><path d="M60 28 Q36 0 28 18 Q26 30 60 28 Q84 0 92 18 Q94 30 60 28 Z" '
         'fill="#FFE27A" %s/>' % (LINE, LINE, INK, LINE),
         vertical_gradient("box", "#FF8AA0", "#E0445A") + vertical_gradient("lid", "#FFA3B5", "#F26A80"))


presents()
plates()
print("pictures written to pictures/%s" % OUT)
