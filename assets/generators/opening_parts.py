"""The opening's own pictures (pictures/opening/): the glasses case, light and glow, the last scene's backdrop, the talk balloon, the profile popup's
panel and secret badges, and the skip mark. Props have the kit's 3 px outline, light has none,
and no picture holds text (the text fields draw it)."""
import math

from kit import GIRL, INK, MINT, PAPER, PAPER2, darker, heart_path, lighter, svg

LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % INK
THIN = 'stroke="%s" stroke-width="2" stroke-linejoin="round" stroke-linecap="round"' % INK
BRASS = "#D9B45A"

def grad(gid, stops, x2=0, y2=1, kind="linear", cx=0.5, cy=0.5, r=0.5):
    st = "".join('<stop offset="%s" stop-color="%s"%s/>'
                 % (o, c, ' stop-opacity="%s"' % a if a != 1 else "")
                 for o, c, a in [(s + (1,))[:3] for s in stops])
    if kind == "radial":
        return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>\n' % (
            gid, cx, cy, r, st)
    return '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">%s</linearGradient>\n' % (
        gid, x2, y2, st)


def star(cx, cy, r, fill="#FFF7B0", extra=""):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.38
        a = math.pi / 4 * i - math.pi / 2
        pts.append("%.1f %.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="M%s Z" fill="%s"%s/>' % (" L".join(pts), fill, extra)


ROSE = "#FF8FB1"
GOLD = "#E8B86A"





def glow(colour, size=300, strength=0.9, name="g"):
    defs = grad(name, [(0, colour, strength), (0.45, colour, strength * 0.45), (1, colour, 0)],
                kind="radial")
    return svg(size, size, '<circle cx="%d" cy="%d" r="%d" fill="url(#%s)"/>' % (
        size / 2, size / 2, size / 2, name), defs)


def rays():
    """Soft rays of light from the centre, for the case opening and the last scene."""
    defs = grad("ray", [(0, "#FFF7D6", 0.9), (1, "#FFF7D6", 0)], kind="radial")
    paths = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        w = 0.07 if k % 2 else 0.11
        p = [(300, 300)]
        for s in (-w, w):
            p.append((300 + 300 * math.cos(a + s), 300 + 300 * math.sin(a + s)))
        paths.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="url(#ray)"/>'
                     % (p[0] + p[1] + p[2]))
    return svg(600, 600, "".join(paths), defs)


def case_closed():
    """The glasses case as the clerk brings it: dark wood with a brass clasp."""
    body = ('<rect x="4" y="14" width="172" height="62" rx="12" fill="#4A2A1A" %s/>'
            '<rect x="4" y="14" width="172" height="24" rx="10" fill="#6E3E26" %s/>'
            '<path d="M14 44 L166 44" stroke="%s" stroke-width="3"/>'
            '<rect x="78" y="32" width="24" height="20" rx="4" fill="%s" %s/>'
            % (LINE, LINE, BRASS, BRASS, THIN))
    return svg(180, 80, body)


def case_open():
    """The case open on the counter: the satin lid up, the velvet bed glowing."""
    defs = (grad("satin", [(0, "#FFF9EA"), (1, "#E8D2AE")]) +
            grad("velvet", [(0, "#B84A72"), (1, "#6E1A3A")]))
    body = ('<path d="M10 8 L170 8 L162 62 L18 62 Z" fill="#4A2A1A" %s/>'
            '<path d="M20 16 L160 16 L154 56 L26 56 Z" fill="url(#satin)"/>'
            '<rect x="4" y="60" width="172" height="46" rx="10" fill="#4A2A1A" %s/>'
            '<rect x="14" y="66" width="152" height="22" rx="6" fill="url(#velvet)"/>'
            % (LINE, LINE))
    for x in (40, 72, 108, 140):
        body += '<ellipse cx="%d" cy="76" rx="12" ry="5" fill="#FFD6E4" opacity="0.8"/>' % x
    return svg(180, 110, body, defs)


def finale_backdrop():
    """The last scene: a warm, soft backdrop with light and floating bokeh."""
    defs = (grad("bg", [(0, "#FFF7E8"), (0.55, "#FFE3E8"), (1, "#F6B8C8")], kind="radial",
                 cy=0.42, r=0.75))
    b = ['<rect width="640" height="960" fill="url(#bg)"/>']
    for x, y, r, a in [(90, 140, 34, 0.5), (540, 210, 46, 0.4), (120, 760, 52, 0.35),
                       (520, 820, 30, 0.5), (580, 520, 22, 0.5), (60, 470, 20, 0.45),
                       (330, 90, 18, 0.5), (250, 880, 26, 0.4)]:
        b.append('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="%s"/>' % (x, y, r, a))
    for x, y, s in [(150, 300, 30), (500, 660, 36), (470, 110, 24), (90, 620, 22)]:
        b.append('<path d="%s" fill="#FF9AB0" opacity="0.35"/>' % heart_path(x, y, s))
    return svg(640, 960, "".join(b), defs)


# The balloon by speaker: 1 the girl, 2 the player, 3 narration, 4 the clerk.
BALLOONS = {1: ("#3A2430", ROSE), 2: ("#23343B", MINT), 3: ("#252423", "#8C7B68"),
            4: ("#2F2A28", GOLD)}


def balloon(k):
    """The talk balloon of a speaker: a dark box with a rim in the speaker's colour, a tail
    towards who speaks, and a cream name plate (narration has none)."""
    fill, rim = BALLOONS[k]
    # The girl floats up left of the balloon, the clerk stands up right, the player is here.
    tail = {1: "M120 40 L92 4 L170 40", 2: "M96 236 L86 262 L128 236",
            4: "M430 40 L470 6 L486 40", 3: ""}[k]
    b = []
    if tail:
        b.append('<path d="%s Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                 % (tail, fill, rim))
    b.append('<rect x="4" y="38" width="592" height="200" rx="30" fill="%s" opacity="0.95" '
             'stroke="%s" stroke-width="4"/><rect x="16" y="50" width="568" height="176" rx="22" '
             'fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.3"/>' % (fill, rim))
    if tail:
        b.append('<path d="%s Z" fill="%s"/>' % (tail, fill))
    if k != 3:
        b.append('<rect x="24" y="4" width="220" height="46" rx="16" fill="%s" stroke="%s" '
                 'stroke-width="3"/>' % (PAPER2, darker(rim, 0.75)))
    return svg(600, 266, "".join(b))


def balloon_mark(k):
    _, rim = BALLOONS[k]
    return svg(26, 22, '<path d="M2 2 L24 2 L13 20 Z" fill="%s" stroke="#FFFFFF" '
                       'stroke-width="2" stroke-linejoin="round"/>' % rim)


def profile_panel():
    """The profile popup's panel: cream paper, a lace border and a frame for the picture."""
    hearts = "".join('<path d="%s" fill="#F7D6DD" opacity="0.8"/>' % heart_path(x, 748, 24)
                     for x in range(70, 470, 66))
    body = ('<rect x="2" y="2" width="516" height="796" rx="36" fill="%s" stroke="#B9A57E" '
            'stroke-width="3"/><rect x="18" y="18" width="484" height="764" rx="28" fill="none" '
            'stroke="#E3D2AE" stroke-width="2" stroke-dasharray="10 6"/>'
            '<rect x="36" y="92" width="448" height="250" rx="24" fill="%s" stroke="#E3D2AE" '
            'stroke-width="2"/><rect x="36" y="358" width="448" height="272" rx="18" '
            'fill="#FFFFFF" opacity="0.7"/>%s' % (PAPER, PAPER2, hearts))
    return svg(520, 800, body)


# Each girl's hair, as a silhouette: the same shapes as her figure (bob, long and straight,
# twin tails, long waves).
SILHOUETTES = {
    1: "M30 64 Q30 26 65 24 Q100 26 100 64 Q102 92 88 100 L42 100 Q28 92 30 64 Z",
    2: "M28 62 Q28 22 65 22 Q102 22 102 62 L104 150 L26 150 Z",
    3: "M32 62 Q32 26 65 24 Q98 26 98 62 Q98 90 86 96 L44 96 Q32 90 32 62 Z "
       "M30 40 Q6 60 14 112 Q22 84 34 66 Z M100 40 Q124 60 116 112 Q108 84 96 66 Z",
    4: "M28 62 Q28 22 65 22 Q102 22 102 62 Q108 110 100 160 Q90 150 84 160 L46 160 "
       "Q40 150 30 160 Q22 110 28 62 Z",
}


def secret_badge(n):
    """Her secret: in glasses form nobody knows what she looks like as a girl, so the badge
    shows her silhouette in mist, with a little heart lock."""
    key = GIRL[n]
    defs = grad("mist", [(0, lighter(key, 0.7)), (1, lighter(key, 0.35))])
    body = ('<rect x="3" y="3" width="124" height="164" rx="18" fill="url(#mist)" stroke="%s" '
            'stroke-width="3"/>' % darker(key, 0.7))
    body += '<path d="%s" fill="%s" opacity="0.55"/>' % (SILHOUETTES[n], darker(key, 0.55))
    body += ('<circle cx="65" cy="60" r="25" fill="%s" opacity="0.55"/>'
             '<path d="M34 168 Q34 112 65 108 Q96 112 96 168 Z" fill="%s" opacity="0.55"/>'
             % (darker(key, 0.55), darker(key, 0.55)))
    for x, y, r in [(24, 30, 10), (104, 48, 13), (30, 124, 9), (98, 136, 11)]:
        body += '<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.55"/>' % (x, y, r)
    body += ('<path d="%s" fill="#FFFFFF" stroke="%s" stroke-width="3"/>'
             '<path d="M58 126 V118 a7 7 0 0 1 14 0 V126" fill="none" stroke="%s" '
             'stroke-width="3"/>' % (heart_path(65, 134, 34), INK, INK))
    body += star(108, 20, 9)
    return svg(130, 170, body, defs)


def skip_mark():
    return svg(34, 26, '<path d="M3 3 L16 13 L3 23 Z M17 3 L30 13 L17 23 Z" fill="%s" '
                       'stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (PAPER2, INK))


def pictures():
    """Picture name -> SVG text."""
    out = {"OpBloom": glow("#FFFBEA", 400, 1.0, "bloom"), "OpRays": rays(),
           "OpCaseClosed": case_closed(), "OpCaseOpen": case_open(),
           "OpFinaleBackdrop": finale_backdrop(), "OpProfilePanel": profile_panel(),
           "OpSkipMark": skip_mark()}
    for k in BALLOONS:
        out["OpBalloon%d" % k] = balloon(k)
        out["OpBalloonMark%d" % k] = balloon_mark(k)
    for n in range(1, 5):
        out["OpHalo%d" % n] = glow(GIRL[n], 560, 0.75, "halo")
        out["OpSpotPool%d" % n] = glow(GIRL[n], 240, 0.6, "pool")
        out["OpSecret%d" % n] = secret_badge(n)
    return out
