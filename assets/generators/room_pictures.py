"""Writes pictures/room/*.svg: the room's backgrounds, furniture, plates, icons and effects.

Run from anywhere: python3 assets/generators/room_pictures.py. Flat colour with soft gradients,
a 3 px #412A13 outline on props and figures, none on backgrounds; plates are rounded with a 2 px
darker rim; no text in any picture (the text fields draw it).
"""
from kit import (GIRL, INK, LINE, MINT, WOOD, darker, heart_path, lighter, popup_panel, svg,
                 write_svg)

OUT = "room"


def save(name, w, h, body, defs=""):
    write_svg(OUT, name, svg(w, h, body, defs))


def wood_gradient(gid):
    """The room's dark wood from top to bottom (the header bar, the footer shelf)."""
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            'stop-color="#3A3430"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
            % (gid, WOOD))


# ---- rooms -----------------------------------------------------------------------------------

def wall_and_floor(wall, stripe, floor_y, floor_top, floor_bottom, accent):
    stripes = "".join('<rect x="%d" y="0" width="18" height="%d" fill="%s" opacity="0.55"/>'
                      % (x, floor_y, stripe) for x in range(14, 640, 52))
    planks = "".join('<line x1="0" y1="%d" x2="640" y2="%d" stroke="#1A1918" stroke-width="2" '
                     'opacity="0.3"/>' % (y, y) for y in range(floor_y + 40, 960, 58))
    seams = "".join('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#1A1918" stroke-width="2" '
                    'opacity="0.35"/>' % (x, floor_y + 40 + (i % 2) * 58, x,
                                          floor_y + 98 + (i % 2) * 58)
                    for i, x in enumerate(range(60, 640, 130)))
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<radialGradient id="lamp" cx="0.5" cy="0.35" r="0.6">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>\n'
            % (wall, darker(wall, 0.93), floor_top, floor_bottom))
    body = ('<rect width="640" height="%d" fill="url(#wall)"/>%s'
            '<rect y="%d" width="640" height="%d" fill="url(#floor)"/>%s%s'
            '<rect y="%d" width="640" height="26" fill="%s"/>'
            '<rect y="%d" width="640" height="6" fill="%s"/>'
            % (floor_y, stripes, floor_y, 960 - floor_y, planks, seams, floor_y - 26,
               darker(accent, 0.55), floor_y - 26, lighter(accent, 0.35)))
    return defs, body


def window(x, y, w, h, curtain, night=False):
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
           'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
           % (("#0B2D3D", "#2B5C70") if night else ("#9ED6D0", "#D4FCFD")))
    cw = w * 0.32
    body = ('<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="url(#sky)"/>'
            '<ellipse cx="{c1}" cy="{c2}" rx="46" ry="16" fill="#FFFFFF" opacity="0.8"/>'
            '<ellipse cx="{c3}" cy="{c4}" rx="30" ry="11" fill="#FFFFFF" opacity="0.7"/>'
            '<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="none" stroke="#8C6A48" '
            'stroke-width="10"/>'
            '<line x1="{mx}" y1="{y}" x2="{mx}" y2="{yb}" stroke="#8C6A48" stroke-width="8"/>'
            '<line x1="{x}" y1="{my}" x2="{xr}" y2="{my}" stroke="#8C6A48" stroke-width="8"/>'
            '<path d="M{l0} {ct} Q{l1} {cm} {l2} {cb} L{l0} {cb} Z" fill="{cu}"/>'
            '<path d="M{r0} {ct} Q{r1} {cm} {r2} {cb} L{r0} {cb} Z" fill="{cu}"/>'
            '<rect x="{rx0}" y="{rt}" width="{rw}" height="14" rx="7" fill="{rod}"/>'
            .format(x=x, y=y, w=w, h=h, xr=x + w, yb=y + h, mx=x + w / 2, my=y + h * 0.55,
                    c1=x + w * 0.3, c2=y + h * 0.28, c3=x + w * 0.72, c4=y + h * 0.42,
                    l0=x - 16, l1=x + cw * 0.9, l2=x + cw * 0.35, r0=x + w + 16,
                    r1=x + w - cw * 0.9, r2=x + w - cw * 0.35, ct=y - 14, cm=y + h * 0.5,
                    cb=y + h + 30, cu=curtain, rx0=x - 30, rt=y - 24, rw=w + 60,
                    rod=darker(curtain, 0.6)))
    return sky, body


def glasses_room():
    d1, b1 = wall_and_floor("#FFF3DC", "#F3E1C0", 600, "#9A7050", "#6E4E36", "#C98A5A")
    d2, b2 = window(60, 120, 200, 230, "#E8C9A0")
    table = ('<ellipse cx="320" cy="640" rx="250" ry="26" fill="#000000" opacity="0.25"/>'
             '<path d="M96 548 L544 548 L560 584 L80 584 Z" fill="#B5784A"/>'
             '<rect x="80" y="584" width="480" height="20" rx="6" fill="#6E4529"/>'
             '<rect x="110" y="604" width="26" height="120" fill="#4E3020"/>'
             '<rect x="504" y="604" width="26" height="120" fill="#4E3020"/>'
             '<path d="M110 560 L530 560" stroke="#C48A5E" stroke-width="4" opacity="0.7"/>')
    frame = ('<rect x="404" y="150" width="150" height="118" rx="8" fill="#C98A5A"/>'
             '<rect x="416" y="162" width="126" height="94" rx="4" fill="#D4FCFD"/>'
             '<path d="M420 250 L462 204 L492 232 L512 214 L540 250 Z" fill="#9ED6D0"/>'
             '<circle cx="508" cy="186" r="12" fill="#FFF3DC"/>')
    light = '<ellipse cx="320" cy="360" rx="300" ry="260" fill="url(#lamp)"/>'
    save("TrainBG", 640, 960, b1 + b2 + frame + light + table, d1 + d2)


HUMAN_ROOMS = {
    1: dict(wall="#FFF1E6", stripe="#FBE0CF", curtain="#FF8A66", rug="#FF6A42"),
    2: dict(wall="#FFFBE6", stripe="#F6EFC4", curtain="#F2E15C", rug="#E8D24A"),
    3: dict(wall="#FFF0F4", stripe="#F7DCE6", curtain="#E094B8", rug="#CC6699"),
    4: dict(wall="#F3F4F6", stripe="#E2E5EA", curtain="#B8BCC4", rug="#9FA4AE"),
}


def human_room(n):
    c = HUMAN_ROOMS[n]
    d1, b1 = wall_and_floor(c["wall"], c["stripe"], 560, "#9A7050", "#6E4E36", c["curtain"])
    d2, b2 = window(380, 110, 200, 220, c["curtain"])
    bed = ('<rect x="20" y="430" width="230" height="120" rx="18" fill="#FFFFFF"/>'
           '<rect x="20" y="470" width="230" height="90" rx="16" fill="%s"/>'
           '<rect x="10" y="380" width="26" height="190" rx="8" fill="#8A5A38"/>'
           '<ellipse cx="80" cy="452" rx="44" ry="18" fill="#FFFFFF" stroke="%s" '
           'stroke-width="2"/>' % (lighter(c["rug"], 0.2), lighter(c["rug"], 0.5)))
    rug = ('<ellipse cx="320" cy="680" rx="230" ry="64" fill="%s" opacity="0.9"/>'
           '<ellipse cx="320" cy="680" rx="180" ry="44" fill="none" stroke="%s" '
           'stroke-width="6" opacity="0.8"/>' % (c["rug"], lighter(c["rug"], 0.45)))
    shelf = ('<rect x="470" y="410" width="140" height="150" rx="6" fill="#A8714A"/>'
             '<rect x="480" y="420" width="120" height="60" fill="#8A5A38"/>'
             '<rect x="480" y="490" width="120" height="60" fill="#8A5A38"/>'
             '<rect x="488" y="430" width="14" height="50" fill="%s"/>'
             '<rect x="505" y="436" width="12" height="44" fill="#9ED6D0"/>'
             '<rect x="520" y="428" width="16" height="52" fill="#FFF3DC"/>'
             '<circle cx="570" cy="530" r="20" fill="%s"/>' % (c["curtain"], c["rug"]))
    poster = ('<rect x="70" y="150" width="150" height="180" rx="10" fill="#FFFFFF"/>'
              '<rect x="82" y="162" width="126" height="156" rx="6" fill="%s"/>'
              '<path d="%s" fill="#FFFFFF" opacity="0.85"/>'
              % (lighter(c["curtain"], 0.35), heart_path(145, 240, 70)))
    light = '<ellipse cx="320" cy="330" rx="300" ry="240" fill="url(#lamp)"/>'
    save("Background2ForTran%d" % n, 640, 960, b1 + b2 + poster + light + bed + shelf + rug,
         d1 + d2)


def white_bg():
    save("WhiteBG", 640, 960,
         '<rect width="640" height="960" fill="#FFFFFF"/>'
         '<ellipse cx="320" cy="420" rx="360" ry="420" fill="url(#glow)"/>',
         '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" '
         'stop-color="#FFF3DC"/><stop offset="1" stop-color="#FFFFFF"/></radialGradient>\n')


# ---- furniture of the glasses form ---------------------------------------------------------

def furniture(n):
    colour = GIRL[n]
    if n == 1:  # a shelf of books and a plant: quiet Koharu
        books = "".join('<rect x="%d" y="%d" width="%d" height="%d" rx="3" fill="%s" %s/>'
                        % (x, 470 - h, w, h, f, LINE) for x, w, h, f in
                        [(36, 22, 70, colour), (60, 18, 62, "#9ED6D0"), (80, 24, 76, "#FFF3DC"),
                         (106, 20, 58, lighter(colour, 0.4))])
        body = ('<rect x="24" y="470" width="130" height="80" rx="6" fill="#A8714A" %s/>' % LINE +
                books +
                '<path d="M490 548 L504 480 L560 480 L574 548 Z" fill="%s" %s/>' % (colour, LINE) +
                '<path d="M532 480 C500 430 470 440 478 400 C510 410 520 440 532 480 Z" '
                'fill="#7CC48A" %s/>' % LINE +
                '<path d="M532 480 C548 420 590 420 590 392 C556 396 536 430 532 480 Z" '
                'fill="#5EAE6E" %s/>' % LINE)
    elif n == 2:  # a tea set: graceful Reika
        body = ('<ellipse cx="120" cy="546" rx="64" ry="12" fill="#FFFFFF" %s/>' % LINE +
                '<path d="M78 500 Q78 546 120 546 Q162 546 162 500 Z" fill="#FFFFFF" %s/>' % LINE +
                '<path d="M162 508 Q190 510 176 530 Q170 536 158 534" fill="none" %s/>' % LINE +
                '<rect x="78" y="496" width="84" height="10" rx="5" fill="%s" %s/>'
                % (colour, LINE) +
                '<ellipse cx="520" cy="548" rx="44" ry="9" fill="#FFFFFF" %s/>' % LINE +
                '<path d="M492 512 Q492 546 520 546 Q548 546 548 512 Z" fill="#FFFFFF" %s/>' % LINE +
                '<path d="M500 518 Q520 526 540 518" fill="none" stroke="#C98A5A" '
                'stroke-width="3"/>' +
                '<path d="M506 496 Q500 486 508 478 M520 494 Q514 482 522 474" fill="none" '
                'stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>' +
                '<circle cx="552" cy="520" r="0" fill="%s"/>' % colour)
    elif n == 3:  # a plush bear and a heart cushion: cheerful Nanako
        body = ('<circle cx="100" cy="476" r="22" fill="#E0A877" %s/>' % LINE +
                '<circle cx="138" cy="476" r="22" fill="#E0A877" %s/>' % LINE +
                '<ellipse cx="120" cy="516" rx="50" ry="40" fill="#E8B888" %s/>' % LINE +
                '<circle cx="120" cy="480" r="34" fill="#E8B888" %s/>' % LINE +
                '<circle cx="108" cy="476" r="4" fill="%s"/><circle cx="132" cy="476" r="4" '
                'fill="%s"/>' % (INK, INK) +
                '<ellipse cx="120" cy="490" rx="9" ry="6" fill="#F6D8B8"/>' +
                '<path d="M100 500 Q120 520 140 500" fill="%s" %s/>' % (colour, LINE) +
                '<path d="%s" fill="%s" %s/>' % (heart_path(524, 508, 96), colour, LINE) +
                '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.7"/>'
                % heart_path(524, 508, 60))
    else:  # a desk lamp and a calendar: watchful Mayu
        body = ('<rect x="70" y="534" width="90" height="16" rx="6" fill="#8C8F96" %s/>' % LINE +
                '<path d="M114 534 L96 440 L150 396" fill="none" stroke="%s" stroke-width="10" '
                'stroke-linecap="round"/>' % INK +
                '<path d="M114 534 L96 440 L150 396" fill="none" stroke="%s" stroke-width="5" '
                'stroke-linecap="round"/>' % colour +
                '<path d="M132 380 L188 404 L168 436 Z" fill="%s" %s/>' % (colour, LINE) +
                '<ellipse cx="178" cy="440" rx="28" ry="10" fill="#FFF3DC" opacity="0.7"/>' +
                '<rect x="474" y="460" width="104" height="88" rx="8" fill="#FFFFFF" %s/>' % LINE +
                '<rect x="474" y="460" width="104" height="26" rx="8" fill="%s" %s/>'
                % (darker(colour, 0.8), LINE) +
                "".join('<rect x="%d" y="%d" width="14" height="12" rx="2" fill="%s"/>'
                        % (486 + (i % 5) * 18, 494 + (i // 5) * 18, "#E0445A" if i == 7 else
                           "#D8DBE0") for i in range(15)))
    save("FurnitureArt%d" % n, 640, 600, body)


# ---- plates, icons, effects -----------------------------------------------------------------

def plate_svg(name, w, h, fill, rx=None, rim=None, extra=""):
    rx = rx if rx is not None else h * 0.3
    save(name, w, h, '<rect x="1" y="1" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" '
                     'stroke-width="2"/>%s' % (w - 2, h - 2, rx, fill, rim or darker(fill), extra))


def ui():
    save("HeaderBar", 640, 76,
         '<rect width="640" height="76" fill="url(#bar)"/>'
         '<rect y="70" width="640" height="6" fill="#1A1918"/>'
         '<rect x="12" y="12" width="260" height="52" rx="18" fill="#FFF3DC" stroke="#C9B48E" '
         'stroke-width="2"/>', wood_gradient("bar"))
    save("CoinIcon", 44, 44, '<circle cx="22" cy="22" r="19" fill="#FFCC33" %s/>'
                             '<circle cx="22" cy="22" r="11" fill="none" stroke="#C98A00" '
                             'stroke-width="3"/>' % LINE)
    save("ShareIcon", 40, 40, '<circle cx="10" cy="20" r="6" fill="%s"/>'
                              '<circle cx="30" cy="9" r="6" fill="%s"/>'
                              '<circle cx="30" cy="31" r="6" fill="%s"/>'
                              '<path d="M10 20 L30 9 M10 20 L30 31" stroke="%s" stroke-width="4"/>'
                              % (INK, INK, INK, INK))
    teeth = "".join('<rect x="17" y="1" width="6" height="10" rx="2" fill="%s" '
                    'transform="rotate(%d 20 20)"/>' % (INK, a) for a in range(0, 360, 45))
    save("GearIcon", 40, 40, teeth + '<circle cx="20" cy="20" r="12" fill="%s"/>'
                                     '<circle cx="20" cy="20" r="5" fill="#FFF3DC"/>' % INK)
    save("AppsIcon", 40, 40, "".join('<rect x="%d" y="%d" width="15" height="15" rx="4" '
                                     'fill="%s"/>' % (3 + 19 * (i % 2), 3 + 19 * (i // 2),
                                                      [GIRL[1], "#E8D24A", GIRL[3], "#9FA4AE"][i])
                                     for i in range(4)))
    save("MeterPlate", 620, 112,
         '<rect x="1" y="1" width="618" height="110" rx="26" fill="#FAFDD4" stroke="#B9A57E" '
         'stroke-width="2"/><rect x="190" y="40" width="300" height="64" rx="20" '
         'fill="#FFF3DC" stroke="#E3D2AE" stroke-width="2"/>')
    heart = heart_path(30, 28, 54)
    save("MeterHeartEmpty", 60, 56, '<path d="%s" fill="#FBE3E8" %s/>' % (heart, LINE))
    save("MeterHeartLocked", 60, 56,
         '<path d="%s" fill="#D9D6CF" %s/>'
         '<rect x="22" y="26" width="16" height="13" rx="3" fill="#8C8780"/>'
         '<path d="M25 26 V21 a5 5 0 0 1 10 0 V26" fill="none" stroke="#8C8780" '
         'stroke-width="3"/>' % (heart, LINE))
    save("MeterHeartFill", 60, 56, '<path d="%s" fill="url(#fill)" %s/>'
                                   '<ellipse cx="20" cy="18" rx="7" ry="5" fill="#FFFFFF" '
                                   'opacity="0.7"/>' % (heart, LINE),
         '<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
         'stop-color="#FF7A93"/><stop offset="1" stop-color="#E0445A"/></linearGradient>\n')
    save("MeterHeartGlow", 80, 76, '<path d="%s" fill="none" stroke="#FF9933" stroke-width="9" '
                                   'opacity="0.85"/><path d="%s" fill="none" stroke="#FFF3B0" '
                                   'stroke-width="3"/>' % (heart_path(40, 38, 70),
                                                           heart_path(40, 38, 70)))
    save("MeterDivider", 12, 62, '<rect x="2" y="1" width="8" height="60" rx="4" fill="#C98A5A" '
                                 'stroke="%s" stroke-width="2"/>' % INK)
    save("MeterDividerGlow", 28, 80, '<rect x="4" y="2" width="20" height="76" rx="10" '
                                     'fill="#FF9933" opacity="0.85"/><rect x="10" y="8" '
                                     'width="8" height="64" rx="4" fill="#FFF3B0"/>')
    save("TalkDotOn", 18, 18, '<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="2"/>'
                              % (heart_path(9, 9, 16), INK))
    save("TalkDotOff", 18, 18, '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="2" '
                               'opacity="0.7"/>' % heart_path(9, 9, 16))
    save("TalkIcon", 44, 44, '<path d="M6 8 H38 a4 4 0 0 1 4 4 V28 a4 4 0 0 1 -4 4 H18 L8 40 V32 '
                             'H6 a4 4 0 0 1 -4 -4 V12 a4 4 0 0 1 4 -4 Z" fill="#FFFFFF" %s/>'
                             '<circle cx="14" cy="20" r="3" fill="%s"/><circle cx="22" cy="20" '
                             'r="3" fill="%s"/><circle cx="30" cy="20" r="3" fill="%s"/>'
                             % (LINE, INK, INK, INK))
    save("AlbumIcon", 44, 44, '<rect x="6" y="4" width="32" height="36" rx="4" fill="#FFFFFF" %s/>'
                              '<rect x="6" y="4" width="8" height="36" fill="%s"/>'
                              '<path d="%s" fill="#E0445A"/>' % (LINE, INK,
                                                                 heart_path(26, 21, 14)))
    save("JobIcon", 44, 44, '<rect x="4" y="14" width="36" height="26" rx="5" fill="#FFFFFF" %s/>'
                            '<path d="M15 14 V9 a3 3 0 0 1 3 -3 H26 a3 3 0 0 1 3 3 V14" '
                            'fill="none" %s/><rect x="4" y="23" width="36" height="4" '
                            'fill="%s"/>' % (LINE, LINE, INK))
    save("FooterShelf", 640, 130,
         '<rect y="10" width="640" height="120" fill="url(#shelf)"/>'
         '<rect y="4" width="640" height="12" rx="4" fill="#5A4A3E"/>'
         '<rect y="0" width="640" height="6" fill="#8C7B68"/>', wood_gradient("shelf"))
    save("CountdownPlate", 168, 44,
         '<rect x="1" y="1" width="166" height="42" rx="21" fill="#252423" stroke="#8C7B68" '
         'stroke-width="2"/><circle cx="22" cy="22" r="13" fill="#FFF3DC"/>'
         '<path d="M22 14 V22 L28 26" fill="none" stroke="%s" stroke-width="3" '
         'stroke-linecap="round"/>' % INK)
    for k, (fill, rim) in enumerate([("#2F2A28", GIRL[1]), ("#23343B", MINT),
                                     ("#252423", "#8C7B68"), ("#24352A", "#66CC66")], start=1):
        name_plate = ('<rect x="24" y="2" width="216" height="44" rx="16" fill="#FFF3DC" '
                      'stroke="%s" stroke-width="2"/>' % darker(rim, 0.75)) if k != 3 else ""
        save("TalkBox%d" % k, 600, 210,
             '<rect x="4" y="34" width="592" height="172" rx="28" fill="%s" opacity="0.94" '
             'stroke="%s" stroke-width="4"/><rect x="16" y="46" width="568" height="148" '
             'rx="20" fill="none" stroke="%s" stroke-width="2" opacity="0.35"/>%s'
             % (fill, rim, "#FFFFFF", name_plate))
        save("TalkNextMark%d" % k, 24, 20, '<path d="M2 2 L22 2 L12 18 Z" fill="%s" '
                                           'stroke="#FFFFFF" stroke-width="2"/>' % rim)
    plate_svg("SelectPlate", 500, 80, "#FAFDD4", rim="#B9A57E", rx=26)
    plate_svg("SelectPlateLit", 500, 80, "#FFE27A", rim="#C98A00", rx=26)
    save("BalloonPlate", 240, 108,
         '<path d="M24 2 H216 a22 22 0 0 1 22 22 V62 a22 22 0 0 1 -22 22 H70 L40 104 L46 84 H24 '
         'a22 22 0 0 1 -22 -22 V24 a22 22 0 0 1 22 -22 Z" fill="#FFFFFF" %s/>' % LINE)
    save("WishBalloon", 100, 100,
         '<circle cx="50" cy="46" r="40" fill="#FFFFFF" %s/><path d="M38 82 L30 98 L52 86" '
         'fill="#FFFFFF" %s/><path d="%s" fill="#E0445A"/>' % (LINE, LINE,
                                                                heart_path(50, 46, 40)))
    save("AdFrame", 166, 106, '<rect x="1" y="1" width="164" height="104" rx="12" fill="#8A5A38" '
                              'stroke="#5A3A22" stroke-width="2"/><rect x="8" y="8" width="150" '
                              'height="90" rx="6" fill="#FFF3DC"/><path d="%s" fill="#F7D6DD"/>'
                              % heart_path(83, 53, 34))
    save("AdRectangleBack", 466, 391, '<rect x="1" y="1" width="464" height="389" rx="14" '
                                      'fill="#FFF3DC" stroke="#E3D2AE" stroke-width="2"/>')
    for w, h in [(520, 800), (480, 420)]:
        save("PopupPanel%dx%d" % (w, h), w, h, popup_panel(w, h))
    # Behind the result's ad area: the popup's own picture while no ad shows there.
    hearts = "".join('<path d="%s" fill="%s" opacity="%s"/>' % (heart_path(x, y, w), c, o)
                     for x, y, w, c, o in [(233, 170, 170, "#F7D6DD", 1), (120, 110, 60, "#FFE27A",
                                                                          0.8),
                                           (350, 100, 70, "#9ED6D0", 0.8),
                                           (100, 270, 44, "#F29BB4", 0.7),
                                           (370, 280, 50, "#FFE27A", 0.7)])
    save("ResultDecoration", 466, 391, hearts +
         '<path d="M208 186 Q233 206 258 186" fill="none" stroke="%s" stroke-width="4" '
         'stroke-linecap="round"/><circle cx="206" cy="160" r="7" fill="%s"/><circle cx="260" '
         'cy="160" r="7" fill="%s"/>' % (INK, INK, INK))
    save("ChapterRibbon", 380, 84,
         '<path d="M2 14 H378 L350 42 L378 70 H2 L30 42 Z" fill="#FFF3DC" stroke="%s" '
         'stroke-width="3" stroke-linejoin="round"/><path d="M40 22 H340 V62 H40 Z" '
         'fill="#FF9966" stroke="%s" stroke-width="2"/>' % (darker("#FF9966"),
                                                            darker("#FF9966")))
    save("StoryBand", 640, 190,
         '<rect width="640" height="190" fill="url(#band)"/>',
         '<linearGradient id="band" x1="0" y1="0" x2="1" y2="0"><stop offset="0" '
         'stop-color="#0B2D3D" stop-opacity="0"/><stop offset="0.5" stop-color="#2B5C70"/>'
         '<stop offset="1" stop-color="#0B2D3D" stop-opacity="0"/></linearGradient>\n')
    for grade, fill in enumerate([MINT, "#F29BB4", "#FFB347"], start=1):
        points = "".join("%s%.1f %.1f " % ("M" if i == 0 else "L",
                                          90 + (86 if i % 2 == 0 else 74) * cos(i * pi / 12),
                                          90 + (86 if i % 2 == 0 else 74) * sin(i * pi / 12))
                         for i in range(24))
        save("StatusRosette%d" % grade, 180, 180,
             '<path d="%sZ" fill="%s" %s/><circle cx="90" cy="90" r="66" fill="#FFFFFF" '
             'stroke="%s" stroke-width="3"/>' % (points, fill, LINE, darker(fill)))


def effects():
    save("SparkleStar", 48, 48, '<path d="M24 0 L30 18 L48 24 L30 30 L24 48 L18 30 L0 24 L18 18 Z" '
                                'fill="#FFE27A" stroke="#FFFFFF" stroke-width="3" '
                                'stroke-linejoin="round"/><circle cx="24" cy="24" r="5" '
                                'fill="#FFFFFF"/>')
    save("Heart1", 48, 44, '<path d="%s" fill="url(#h)" %s/><ellipse cx="16" cy="14" rx="6" '
                           'ry="4" fill="#FFFFFF" opacity="0.8"/>' % (heart_path(24, 22, 42), LINE),
         '<linearGradient id="h" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
         'stop-color="#FF8AA0"/><stop offset="1" stop-color="#E0445A"/></linearGradient>\n')
    save("HeartUpArt", 80, 72, '<path d="%s" fill="#FF7A93" %s/>'
                               '<path d="M62 8 L66 18 L76 22 L66 26 L62 36 L58 26 L48 22 L58 18 Z" '
                               'fill="#FFF7B0"/>' % (heart_path(36, 38, 60), LINE))
    save("CleanerCloth", 140, 120,
         '<path d="M14 20 Q70 2 126 18 Q136 62 122 102 Q70 118 16 104 Q4 62 14 20 Z" '
         'fill="#BFE7F0" %s/><path d="M26 32 Q70 18 114 30 Q122 62 112 92 Q70 104 28 94 '
         'Q18 62 26 32 Z" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="8 6"/>'
         % LINE)
    save("CleanerHand", 100, 140,
         '<path d="M30 130 L30 60 Q30 48 40 48 Q50 48 50 60 L50 40 Q50 28 60 28 Q70 28 70 40 '
         'L70 46 Q70 36 80 36 Q90 36 90 48 L90 96 Q90 130 60 136 Z" fill="#FFE3CF" %s/>'
         '<path d="M30 70 Q14 60 10 74 Q14 90 30 100" fill="#FFE3CF" %s/>' % (LINE, LINE))


from math import cos, pi, sin  # noqa: E402 (used by ui())

glasses_room()
for girl in range(1, 5):
    human_room(girl)
    furniture(girl)
white_bg()
ui()
effects()
print("pictures written to pictures/%s" % OUT)
