"""The glasses shop as kit places (pictures/kit/places/): its front in a back alley at dusk, the
inside with its shelves of frames, the counter before them, and the open case on the counter seen
close up. Stories set in the shop use the same pictures. Backgrounds have no outline; the props
standing in them (the counter, the signs, the pots) have the kit's 3 px one."""
import math

from kit import INK, PAPER, PAPER2, darker, svg

LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % INK
THIN = 'stroke="%s" stroke-width="2" stroke-linejoin="round" stroke-linecap="round"' % INK
WOOD_DARK = "#5A3A22"
WOOD = "#8A5A38"
WOOD_LIGHT = "#C98A5A"
BRASS = "#D9B45A"
# The frames on the shelves: the shop's stock in many colours (the four girls' among them).
STOCK = ["#8C6A48", "#3E6E8C", "#C94C4C", "#2F2A28", "#CC9A3C", "#6E9A5A", "#FF3300",
         "#9E6AA8", "#FFFF66", "#CC6699", "#CCCCCC", "#5E9993"]


def grad(gid, stops, x2=0, y2=1, kind="linear", cx=0.5, cy=0.5, r=0.5):
    st = "".join('<stop offset="%s" stop-color="%s"%s/>'
                 % (o, c, ' stop-opacity="%s"' % a if a != 1 else "")
                 for o, c, a in [(s + (1,))[:3] for s in stops])
    if kind == "radial":
        return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>\n' % (
            gid, cx, cy, r, st)
    return '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">%s</linearGradient>\n' % (
        gid, x2, y2, st)


def little_glasses(cx, cy, r, colour, width=2.5):
    """A small pair of frames standing on a shelf (two rims and a bridge)."""
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" fill-opacity="0.35" '
            'stroke="%s" stroke-width="%s"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" fill-opacity="0.35" '
            'stroke="%s" stroke-width="%s"/>'
            '<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%s"/>'
            % (cx - r * 1.15, cy, r, colour, width, cx + r * 1.15, cy, r, colour, width,
               cx - r * 0.2, cy - r * 0.3, cx, cy - r * 0.7, cx + r * 0.2, cy - r * 0.3, colour,
               width))


def glasses_icon(cx, cy, r, colour=INK, width=6):
    """The shop's sign: a round pair of glasses."""
    return ('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.6" stroke="%s" '
            'stroke-width="%s"/><circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.6" '
            'stroke="%s" stroke-width="%s"/><path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" '
            'stroke-width="%s" stroke-linecap="round"/>'
            % (cx - r * 1.2, cy, r, colour, width, cx + r * 1.2, cy, r, colour, width,
               cx - r * 0.2, cy - r * 0.2, cx, cy - r * 0.6, cx + r * 0.2, cy - r * 0.2, colour,
               width))


def star(cx, cy, r, fill="#FFF7B0", extra=""):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.38
        a = math.pi / 4 * i - math.pi / 2
        pts.append("%.1f %.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="M%s Z" fill="%s"%s/>' % (" L".join(pts), fill, extra)


def flowers(x0, x1, y):
    out = ['<rect x="%s" y="%s" width="%s" height="34" rx="6" fill="%s" %s/>'
           % (x0, y, x1 - x0, "#A8714A", LINE)]
    for i, x in enumerate(range(x0 + 14, x1 - 6, 22)):
        out.append('<path d="M%s %s q-6 -14 0 -26 q6 12 0 26 Z" fill="#6E9A5A"/>' % (x, y + 2))
        colour = ["#FF9AB0", "#FFF3DC", "#FFCC66"][i % 3]
        out.append('<circle cx="%s" cy="%s" r="7" fill="%s" %s/>' % (x + 2, y - 22, colour, THIN))
    return "".join(out)


def shop_front():
    """The shop's front in the back alley behind the station, at dusk; its glass door is the
    opening's `autoDoor` (two panels, drawn apart), so the doorway shows the lit shop inside."""
    defs = (grad("sky", [(0, "#2E4A72"), (0.55, "#B9788E"), (1, "#F6C38A")]) +
            grad("wall", [(0, "#EFDDBF"), (1, "#D9C29E")]) +
            grad("inside", [(0, "#FFF1C8"), (1, "#FFC978")]) +
            grad("lit", [(0, "#FFE9B8"), (1, "#F2B066")]) +
            grad("ground", [(0, "#6E6462"), (1, "#4A4240")]) +
            grad("spill", [(0, "#FFD98A", 0.55), (1, "#FFD98A", 0)], kind="radial", cy=0.1, r=0.7) +
            grad("dusk", [(0, "#FFB36B", 0.35), (1, "#FFB36B", 0)], kind="radial", cy=0.3))
    b = ['<rect width="640" height="960" fill="url(#sky)"/>',
         '<ellipse cx="320" cy="380" rx="420" ry="200" fill="url(#dusk)"/>']
    for x, y, r in [(60, 60, 2), (150, 110, 1.6), (520, 70, 2.2), (600, 140, 1.5), (420, 40, 1.4),
                    (250, 30, 1.8)]:
        b.append('<circle cx="%s" cy="%s" r="%s" fill="#FFF7D6" opacity="0.8"/>' % (x, y, r))
    # Neighbouring walls, dark against the sky, with a lit window each and the wires between.
    b.append('<path d="M0 120 L96 150 L96 960 L0 960 Z" fill="#5E4E5E"/>'
             '<path d="M640 100 L548 140 L548 960 L640 960 Z" fill="#5A4A58"/>'
             '<rect x="20" y="230" width="44" height="60" rx="4" fill="#FFD98A"/>'
             '<rect x="20" y="258" width="44" height="4" fill="#5E4E5E"/>'
             '<rect x="576" y="250" width="44" height="60" rx="4" fill="#FFC978"/>'
             '<path d="M0 200 Q160 260 320 214 T640 190" fill="none" stroke="#2A2230" '
             'stroke-width="2"/><path d="M0 170 Q200 236 640 160" fill="none" stroke="#2A2230" '
             'stroke-width="1.5"/>'
             '<rect x="78" y="300" width="10" height="660" fill="#4A3E4A"/>')
    # The shop: a small tiled roof, a plaster front with beams.
    b.append('<path d="M62 232 L320 168 L578 232 L578 250 L62 250 Z" fill="#4A3A3A" %s/>'
             '<path d="M90 226 L550 226" stroke="#6E5656" stroke-width="4"/>'
             '<rect x="84" y="250" width="472" height="520" fill="url(#wall)"/>'
             '<rect x="84" y="250" width="16" height="520" fill="%s"/>'
             '<rect x="540" y="250" width="16" height="520" fill="%s"/>'
             '<rect x="84" y="398" width="472" height="14" fill="%s"/>' % (
                 LINE, WOOD, WOOD, WOOD))
    # The sign: a wooden board with a pair of glasses (no lettering).
    b.append('<rect x="176" y="262" width="288" height="66" rx="14" fill="%s" %s/>'
             '<rect x="188" y="272" width="264" height="46" rx="10" fill="%s"/>'
             % (WOOD, LINE, PAPER2))
    b.append(glasses_icon(320, 296, 15, INK, 5))
    b.append(star(214, 290, 9) + star(426, 300, 8))
    # The awning: rose and cream stripes with a scalloped edge.
    stripes = []
    for i, x in enumerate(range(96, 544, 32)):
        colour = "#E0776A" if i % 2 == 0 else PAPER2
        stripes.append('<path d="M%d 340 L%d 340 L%d 380 Q%d 396 %d 380 Z" fill="%s"/>'
                       % (x, x + 32, x + 32, x + 16, x, colour))
    b.append("".join(stripes))
    b.append('<path d="M96 340 L544 340" stroke="%s" stroke-width="3"/>' % INK)
    # The doorway: the lit shop inside, shelves faintly seen.
    b.append('<rect x="222" y="414" width="196" height="354" rx="4" fill="%s" %s/>'
             '<rect x="230" y="422" width="180" height="340" fill="url(#inside)"/>' % (
                 WOOD_DARK, LINE))
    for y in (470, 540, 610):
        b.append('<rect x="250" y="%d" width="140" height="6" rx="3" fill="#D9A86A" '
                 'opacity="0.8"/>' % y)
        for k, x in enumerate(range(266, 386, 30)):
            b.append(little_glasses(x, y - 10, 6, STOCK[(y // 70 + k) % len(STOCK)], 1.6))
    b.append('<rect x="250" y="650" width="140" height="112" fill="#E8B878" opacity="0.7"/>')
    # Two shop windows, lit, with the four coloured pairs on little stands.
    for x0, colours in ((100, ("#FF3300", "#FFFF66")), (426, ("#CC6699", "#CCCCCC"))):
        b.append('<rect x="%d" y="432" width="114" height="252" rx="6" fill="%s" %s/>'
                 '<rect x="%d" y="442" width="94" height="232" rx="3" fill="url(#lit)"/>'
                 '<rect x="%d" y="560" width="94" height="8" fill="%s"/>'
                 % (x0, WOOD, LINE, x0 + 10, x0 + 10, WOOD_LIGHT))
        for k, colour in enumerate(colours):
            cx, cy = x0 + 57, 508 + k * 110
            b.append('<rect x="%d" y="%d" width="6" height="34" fill="%s"/>'
                     '<ellipse cx="%d" cy="%d" rx="22" ry="5" fill="%s"/>'
                     % (cx - 3, cy + 8, WOOD, cx, cy + 42, WOOD_DARK))
            b.append(little_glasses(cx, cy, 12, colour, 4))
        b.append('<path d="M%d 452 L%d 520" stroke="#FFFFFF" stroke-width="6" opacity="0.45" '
                 'stroke-linecap="round"/>' % (x0 + 24, x0 + 60))
        b.append(flowers(x0 - 4, x0 + 118, 700))
    # The lantern by the door.
    b.append('<circle cx="200" cy="452" r="46" fill="url(#spill)"/>'
             '<rect x="188" y="430" width="24" height="34" rx="6" fill="#FFE9A8" %s/>'
             '<path d="M186 430 L214 430 L200 420 Z" fill="%s" %s/>' % (LINE, WOOD_DARK, LINE))
    # The lane: paving, the doorstep, light spilling out of the door.
    b.append('<rect y="768" width="640" height="192" fill="url(#ground)"/>')
    for y in (812, 868, 930):
        b.append('<path d="M0 %d L640 %d" stroke="#3E3634" stroke-width="2" opacity="0.7"/>'
                 % (y, y))
    for i, x in enumerate(range(-40, 680, 86)):
        off = 43 if (i % 2) else 0
        b.append('<path d="M%d 768 L%d 812 M%d 812 L%d 868 M%d 868 L%d 930" stroke="#3E3634" '
                 'stroke-width="2" opacity="0.6"/>' % (x, x - 4, x + off, x + off - 6, x, x - 8))
    b.append('<ellipse cx="320" cy="800" rx="240" ry="70" fill="url(#spill)"/>'
             '<path d="M206 768 L434 768 L446 790 L194 790 Z" fill="#8C8280" %s/>' % LINE)
    # A standing board with the sign's glasses, and a pot by the door.
    b.append('<path d="M34 760 L96 760 L110 880 L20 880 Z" fill="%s" %s/>'
             '<rect x="38" y="772" width="54" height="64" rx="6" fill="%s" %s/>' % (
                 WOOD, LINE, PAPER2, THIN))
    b.append(glasses_icon(65, 802, 9, INK, 3))
    b.append('<path d="M566 838 L622 838 L612 896 L576 896 Z" fill="#C9704A" %s/>'
             '<path d="M594 838 q-30 -40 -18 -84 q16 30 18 84 Z M594 838 q26 -44 12 -90 '
             'q-18 36 -12 90 Z" fill="#6E9A5A" %s/>' % (LINE, LINE))
    return svg(640, 960, "".join(b), defs)


def shelves(x0, x1, tops):
    out = ['<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="#E3C9A0" stroke="%s" '
           'stroke-width="2"/>' % (x0, tops[0] - 80, x1 - x0, tops[-1] - tops[0] + 96, WOOD)]
    for row, y in enumerate(tops):
        out.append('<rect x="%d" y="%d" width="%d" height="14" rx="3" fill="%s"/>'
                   '<rect x="%d" y="%d" width="%d" height="4" fill="%s"/>'
                   % (x0 - 6, y, x1 - x0 + 12, WOOD, x0 - 6, y, x1 - x0 + 12, WOOD_LIGHT))
        for k, x in enumerate(range(x0 + 28, x1 - 16, 46)):
            colour = STOCK[(row * 5 + k * 7) % len(STOCK)]
            out.append('<rect x="%d" y="%d" width="4" height="20" fill="%s"/>' % (x - 2, y - 20,
                                                                                  WOOD))
            out.append(little_glasses(x, y - 30, 9, colour, 2.6))
    return "".join(out)


def shop_inside():
    """Inside the shop: the back wall's shelves of frames, the door to the back room (the
    opening's back door stands in it), a clock and warm light. The counter is its own picture."""
    defs = (grad("wall", [(0, "#FFF3DC"), (1, "#F0DDBA")]) +
            grad("floor", [(0, "#8A5A38"), (1, "#5A3A22")]) +
            grad("warm", [(0, "#FFFFFF", 0.5), (1, "#FFE9B8", 0)], kind="radial", cy=0.4) +
            grad("back", [(0, "#4A3022"), (1, "#2E1E16")]))
    b = ['<rect width="640" height="960" fill="url(#wall)"/>']
    for x in range(0, 640, 40):
        b.append('<rect x="%d" y="0" width="14" height="540" fill="#F3E1C0" opacity="0.6"/>' % x)
    b.append('<rect y="520" width="640" height="110" fill="%s"/>'
             '<rect y="520" width="640" height="8" fill="%s"/>'
             '<rect y="630" width="640" height="330" fill="url(#floor)"/>' % (WOOD, WOOD_LIGHT))
    b.append(shelves(30, 300, [190, 290, 390, 490]))
    b.append(shelves(322, 482, [240, 340, 440]))
    # A mirror above the small shelf.
    b.append('<ellipse cx="402" cy="104" rx="46" ry="58" fill="%s" %s/>'
             '<ellipse cx="402" cy="104" rx="36" ry="48" fill="#D4FCFD"/>'
             '<path d="M382 80 L410 60 M378 104 L420 74" stroke="#FFFFFF" stroke-width="5" '
             'opacity="0.7" stroke-linecap="round"/>' % (BRASS, LINE))
    # The doorway of the back room, dark, with a clock above it.
    b.append('<rect x="496" y="186" width="120" height="424" rx="6" fill="%s" %s/>'
             '<rect x="506" y="196" width="100" height="414" fill="url(#back)"/>'
             '<rect x="506" y="560" width="100" height="50" fill="#5A3A22" opacity="0.6"/>'
             % (WOOD, LINE))
    b.append('<circle cx="556" cy="112" r="40" fill="%s" %s/><circle cx="556" cy="112" r="31" '
             'fill="%s"/><path d="M556 112 L556 90 M556 112 L572 120" stroke="%s" '
             'stroke-width="4" stroke-linecap="round"/>' % (WOOD, LINE, PAPER, INK))
    for k in range(12):
        a = math.pi / 6 * k
        b.append('<circle cx="%.1f" cy="%.1f" r="2.4" fill="%s"/>' % (
            556 + 25 * math.cos(a), 112 + 25 * math.sin(a), INK))
    b.append('<ellipse cx="320" cy="300" rx="340" ry="300" fill="url(#warm)"/>')
    return svg(640, 960, "".join(b), defs)


def counter():
    """The shop counter, seen from the customer's side: a wooden top and a glass case of frames
    on velvet. Drawn to stand at y 620 over the inside's bottom."""
    defs = (grad("top", [(0, "#D9A06A"), (1, "#B87A4E")]) +
            grad("glass", [(0, "#E8FCFD", 0.75), (1, "#9ED6D0", 0.55)]) +
            grad("velvet", [(0, "#8A2A48"), (1, "#5A1430")]) +
            grad("front", [(0, WOOD), (1, WOOD_DARK)]))
    b = ['<rect x="-4" y="40" width="648" height="310" fill="url(#front)" %s/>' % LINE,
         '<rect x="36" y="70" width="568" height="180" rx="10" fill="url(#velvet)" %s/>' % LINE]
    for k, x in enumerate(range(90, 600, 92)):
        b.append('<ellipse cx="%d" cy="196" rx="30" ry="7" fill="#3E0E22" opacity="0.6"/>' % x)
        b.append(little_glasses(x, 172, 14, STOCK[(k * 5 + 2) % len(STOCK)], 4))
    b.append('<rect x="36" y="70" width="568" height="180" rx="10" fill="url(#glass)" '
             'opacity="0.55"/>'
             '<path d="M70 86 L150 240 M120 86 L180 200 M420 86 L500 240" stroke="#FFFFFF" '
             'stroke-width="6" opacity="0.35" stroke-linecap="round"/>'
             '<rect x="36" y="70" width="568" height="180" rx="10" fill="none" %s/>' % LINE)
    for x in (20, 620):
        b.append('<rect x="%d" y="262" width="10" height="86" fill="%s"/>' % (x - 5, WOOD_DARK))
    b.append('<rect x="-4" y="0" width="648" height="44" rx="8" fill="url(#top)" %s/>'
             '<path d="M10 14 L630 14" stroke="#F2C898" stroke-width="4" opacity="0.8"/>' % LINE)
    # On the counter: a service bell and a little mirror on a stand.
    b.append('<path d="M70 4 Q70 -24 96 -24 Q122 -24 122 4 Z" fill="%s" %s/>'
             '<rect x="62" y="2" width="68" height="8" rx="4" fill="%s" %s/>'
             '<circle cx="96" cy="-30" r="5" fill="%s" %s/>' % (BRASS, LINE, BRASS, LINE, BRASS,
                                                              THIN))
    b.append('<rect x="556" y="-44" width="8" height="46" fill="%s"/>'
             '<ellipse cx="560" cy="-62" rx="26" ry="32" fill="%s" %s/>'
             '<ellipse cx="560" cy="-62" rx="19" ry="25" fill="#D4FCFD"/>'
             '<ellipse cx="560" cy="2" rx="26" ry="6" fill="%s" %s/>' % (WOOD, BRASS, LINE, WOOD,
                                                                       LINE))
    # The picture's top lies 100 above the counter top, for what stands on it.
    return svg(640, 450, '<g transform="translate(0 100)">%s</g>' % "".join(b), defs)


def tray():
    """The case open on the counter, close up: a velvet bed with four cushions under a spot of
    light, the satin lid raised behind. The four glasses of the opening lie on the cushions at
    (168, 410), (472, 410), (168, 650) and (472, 650)."""
    defs = (grad("counter", [(0, "#B87A4E"), (1, "#7A4A2C")]) +
            grad("satin", [(0, "#FFF9EA"), (1, "#E8D2AE")]) +
            grad("velvet", [(0, "#9A3256"), (0.7, "#6E1A3A"), (1, "#4A0E26")], kind="radial",
                 cy=0.4, r=0.7) +
            grad("spot", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)], kind="radial", cy=0.35) +
            grad("dark", [(0, "#000000", 0), (1, "#1A0E08", 0.75)], kind="radial", r=0.75))
    b = ['<rect width="640" height="960" fill="url(#counter)"/>']
    for y in range(40, 960, 64):
        b.append('<path d="M0 %d Q320 %d 640 %d" fill="none" stroke="#6E4429" stroke-width="3" '
                 'opacity="0.4"/>' % (y, y + 18, y - 6))
    # The lid, raised, its satin lining towards us.
    b.append('<path d="M20 40 L620 40 L600 232 L40 232 Z" fill="%s" %s/>'
             '<path d="M44 60 L596 60 L580 220 L60 220 Z" fill="url(#satin)"/>'
             '<path d="M90 90 Q320 130 550 90" fill="none" stroke="#FFFFFF" stroke-width="6" '
             'opacity="0.7"/>' % ("#4A2A1A", LINE))
    # The box and its velvet bed.
    b.append('<rect x="24" y="226" width="592" height="546" rx="22" fill="#4A2A1A" %s/>'
             '<rect x="36" y="236" width="568" height="526" rx="16" fill="none" stroke="%s" '
             'stroke-width="4"/>'
             '<rect x="52" y="252" width="536" height="494" rx="12" fill="url(#velvet)"/>'
             % (LINE, BRASS))
    for cx, cy in [(168, 420), (472, 420), (168, 660), (472, 660)]:
        b.append('<ellipse cx="%d" cy="%d" rx="118" ry="30" fill="#3E0A20" opacity="0.55"/>'
                 '<ellipse cx="%d" cy="%d" rx="106" ry="22" fill="#A8406A" opacity="0.55"/>'
                 % (cx, cy, cx, cy - 6))
    b.append('<rect x="300" y="768" width="40" height="26" rx="6" fill="%s" %s/>' % (BRASS,
                                                                                     LINE))
    b.append('<ellipse cx="320" cy="460" rx="330" ry="340" fill="url(#spot)"/>'
             '<rect width="640" height="960" fill="url(#dark)"/>')
    return svg(640, 960, "".join(b), defs)


def places():
    """Picture name -> SVG text, all in pictures/kit/places/."""
    return {"GlassesShopFront": shop_front(), "GlassesShopInside": shop_inside(),
            "GlassesShopCounter": counter(), "GlassesShopTray": tray()}
