"""Writes pictures/story/*.svg: the story player's stage, title plate, talk bands, name tab,
the small picture's mat and the new-game popup's light.

Run from anywhere: python3 assets/generators/story_pictures.py. Flat colour with soft gradients,
a 3 px #412A13 outline on props, none on backgrounds; plates are rounded with a 2 px darker rim;
no text in any picture (the text fields draw it).
"""
import math

from kit import (INK, LINE, NIGHT, PAPER, PAPER2, WOOD, darker, radial_gradient, svg,
                 vertical_gradient, write_svg)

OUT = "story"


def save(name, w, h, body, defs=""):
    write_svg(OUT, name, svg(w, h, body, defs))


# ---- the chapter frame ----------------------------------------------------------------------

def stage():
    """The chapter frame's backdrop: an evening stage with soft lights and a pool of light on
    the floor where the figures stand (their feet at y 560)."""
    defs = (vertical_gradient("sky", (0, NIGHT), (0.55, "#1F4A5A"), (1, "#2B5C70")) +
            radial_gradient("pool", [(0, PAPER2, 0.55), (0.6, PAPER2, 0.18), (1, PAPER2, 0)]) +
            radial_gradient("bokeh", [(0, "#FFF3DC", 0.5), (1, "#FFF3DC", 0)]))
    bokeh = ""
    spots = [(70, 180, 46), (560, 140, 60), (480, 300, 30), (140, 380, 34), (600, 420, 24),
             (250, 120, 22), (380, 230, 18), (40, 520, 28), (520, 520, 40), (300, 330, 14)]
    for x, y, rr in spots:
        bokeh += '<circle cx="%d" cy="%d" r="%d" fill="url(#bokeh)"/>' % (x, y, rr)
    stars = "".join('<circle cx="%d" cy="%d" r="%s" fill="%s" opacity="0.7"/>'
                    % (x, y, r, PAPER) for x, y, r in
                    [(110, 90, 1.6), (200, 250, 1.2), (330, 170, 1.8), (420, 80, 1.3),
                     (530, 230, 1.5), (610, 300, 1.1), (30, 300, 1.4), (270, 410, 1.0)])
    floor = ('<path d="M0 560 Q320 520 640 560 L640 960 L0 960 Z" fill="#123847" opacity="0.8"/>'
             '<ellipse cx="320" cy="566" rx="250" ry="70" fill="url(#pool)"/>')
    border = ('<rect x="12" y="12" width="616" height="936" rx="26" fill="none" stroke="%s" '
              'stroke-width="2" opacity="0.35"/>' % PAPER2)
    save("StoryStageBG", 640, 960, '<rect width="640" height="960" fill="url(#sky)"/>' + bokeh +
         stars + floor + border, defs)


def title_plate():
    """The chapter's title plate: a cream plate with ribbon tails."""
    tail = ('<path d="M{a} 30 L{b} 22 L{c} 50 L{b} 78 L{a} 70 Z" fill="#C98A5A" {line}/>'
            '<path d="M{a} 30 L{d} 38 L{d} 62 L{a} 70 Z" fill="#8A5A38" opacity="0.6"/>')
    body = (tail.format(a=60, b=4, c=26, d=76, line=LINE) +
            tail.format(a=380, b=436, c=414, d=364, line=LINE) +
            '<rect x="40" y="6" width="360" height="88" rx="22" fill="%s" stroke="%s" '
            'stroke-width="2"/>'
            '<rect x="50" y="16" width="340" height="68" rx="16" fill="none" stroke="#E3D2AE" '
            'stroke-width="2"/>' % (PAPER2, darker(PAPER2, 0.75)))
    save("StoryTitlePlate", 440, 100, body)


def talk_bands():
    """The dark bands behind the talk window: the chapter frame's, solid below its soft top
    edge, and the ending background's, lighter so the picture shows through."""
    save("StoryTalkBand", 640, 380, '<rect width="640" height="380" fill="url(#band)"/>'
         '<line x1="24" y1="66" x2="616" y2="66" stroke="%s" stroke-width="2" opacity="0.25"/>'
         % PAPER2,
         vertical_gradient("band", (0, WOOD, 0), (0.16, WOOD, 0.92), (1, "#1A1918", 0.98)))
    save("StoryEndTalkBand", 640, 380, '<rect width="640" height="380" fill="url(#band)"/>',
         vertical_gradient("band", (0, WOOD, 0), (0.3, WOOD, 0.55), (1, "#1A1918", 0.85)))


def name_tab():
    save("StoryNameTab", 232, 50, '<rect x="2" y="2" width="228" height="46" rx="16" '
         'fill="#1A1918" stroke="#8C7B68" stroke-width="2"/>'
         '<rect x="10" y="40" width="212" height="2" rx="1" fill="#8C7B68" opacity="0.6"/>')


def photo_mat():
    """The small picture's frame: a cream mat behind the picture, and its edge and tapes above
    it (the picture window is 520 x 390 at (20, 20))."""
    save("StoryPhotoMat", 560, 430,
         '<rect x="4" y="8" width="556" height="422" rx="10" fill="#000000" opacity="0.25"/>'
         '<rect x="2" y="2" width="552" height="420" rx="10" fill="%s" %s/>'
         '<rect x="20" y="20" width="520" height="390" fill="#2B5C70"/>' % (PAPER, LINE))
    tape = ('<g transform="translate({x} {y}) rotate({r})"><rect x="-46" y="-14" width="92" '
            'height="28" rx="3" fill="#F7D6DD" opacity="0.85"/><path d="M-46 -14 L-40 -8 '
            'L-46 -2 L-40 4 L-46 10 M46 -14 L40 -8 L46 -2 L40 4 L46 10" fill="none" '
            'stroke="#E8B9C3" stroke-width="2"/></g>')
    save("StoryPhotoEdge", 560, 430,
         '<rect x="20" y="20" width="520" height="390" fill="none" stroke="%s" '
         'stroke-width="3"/>' % INK + tape.format(x=44, y=20, r=-28) +
         tape.format(x=516, y=20, r=26))


def newgame_light():
    """Rays of light behind the girl on the new-game popup."""
    rays = ""
    for k in range(16):
        a0 = math.radians(k * 22.5 - 4)
        a1 = math.radians(k * 22.5 + 4)
        rays += ('<path d="M200 200 L%.1f %.1f L%.1f %.1f Z" fill="#FFE27A" opacity="%s"/>'
                 % (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0),
                    200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1),
                    "0.55" if k % 2 else "0.3"))
    save("NewgameLight", 400, 400, rays + '<circle cx="200" cy="200" r="120" fill="url(#glow)"/>',
         radial_gradient("glow", [(0, "#FFFFFF", 0.9), (0.6, "#FFF3DC", 0.6), (1, "#FFF3DC", 0)]))


if __name__ == "__main__":
    stage()
    title_plate()
    talk_bands()
    name_tab()
    photo_mat()
    newgame_light()
    print("pictures/%s written" % OUT)
