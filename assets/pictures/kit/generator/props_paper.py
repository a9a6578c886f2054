"""Paper props: letters and envelopes, a notebook page, the handmade picture books and their
crayon pages, a coupon. Writing is drawn as wavy lines, never as letters."""

import math

from canvas import OUTLINE as O
from canvas import rng
from props import prop

CRAYON = {"red": "#FF3300", "pink": "#FF8FC0", "blue": "#3F7FD9", "green": "#6FB34E",
          "yellow": "#FFC21A", "brown": "#8A5A38", "sky": "#7FC8F0"}


def scribble(p, x0, y, x1, colour="#6E5A4A", seed=1, width=2.5, shaky=1.0):
    """A line of handwriting: a wavy stroke with small loops, not legible."""
    r = rng(seed)
    pts, x = [], x0
    while x < x1:
        pts.append((x, y + r.uniform(-3, 3) * shaky))
        x += r.uniform(5, 9)
    p.line(pts, colour, width=width, curved=True)


def crayon_line(p, pts, colour, width=6):
    p.line(pts, colour, width=width, curved=True, extra=' stroke-opacity="0.9"')


def crayon_girl(p, x, y, s, glasses=CRAYON["red"], dress=CRAYON["pink"], crown=False):
    """A child's crayon drawing of a girl in glasses, standing at (x, y) (her feet)."""
    crayon_line(p, [(x - 14 * s, y), (x - 20 * s, y - 40 * s), (x, y - 70 * s),
                    (x + 20 * s, y - 40 * s), (x + 14 * s, y), (x - 14 * s, y)], dress, 5 * s)
    p.circle(x, y - 88 * s, 18 * s, "none", stroke=CRAYON["brown"], width=4 * s)
    for side in (-1, 1):
        p.circle(x + side * 8 * s, y - 88 * s, 6 * s, "none", stroke=glasses, width=3.5 * s)
    crayon_line(p, [(x - 6 * s, y - 78 * s), (x, y - 75 * s), (x + 6 * s, y - 78 * s)],
                CRAYON["red"], 3 * s)
    if crown:
        crown_pts = [(-12, -104), (-12, -118), (-4, -108), (4, -120), (10, -108), (14, -118),
                     (14, -104)]
        crayon_line(p, [(x + u * s, y + v * s) for u, v in crown_pts], CRAYON["yellow"], 4 * s)


@prop
def envelope_old(p):
    """A yellowed envelope addressed in graceful handwriting (not legible)."""
    p.rect(-110, -64, 220, 128, "#F2E2B8", rx=4, stroke=O)
    p.rect(70, -54, 30, 36, "#E8C9A0", stroke=O, width=2)
    p.circle(85, -36, 10, "none", stroke="#C9785A", width=2)
    for k, (x0, x1) in enumerate(((-60, 40), (-50, 60), (-40, 20))):
        scribble(p, x0, -6 + k * 22, x1, "#5A4A6E", seed=k + 3, width=2.5)


@prop
def envelope_open(p):
    p.rect(-110, -40, 220, 110, "#F2E2B8", rx=4, stroke=O)
    p.poly([(-110, -40), (0, -100), (110, -40)], "#E8D4A4", stroke=O)
    p.poly([(-110, -40), (0, 20), (110, -40)], "#F6EAC8", stroke=O)


@prop
def letter(p):
    """A handwritten letter: lines of graceful writing, not legible."""
    p.rect(-120, -160, 240, 320, "#FFFBEA", rx=4, stroke=O)
    for k in range(11):
        x1 = 90 - (k % 3) * 20 if k != 10 else 10
        scribble(p, -96, -130 + k * 26, x1, "#5A4A6E", seed=20 + k, width=2.2)


@prop
def letter_writing(p):
    """A letter being written: a few careful lines, the rest of the page empty."""
    p.rect(-120, -160, 240, 320, "#FFFBEA", rx=4, stroke=O)
    for k in range(4):
        scribble(p, -96, -130 + k * 26, 90 - k * 14, "#2F3859", seed=40 + k, width=2.4)
    for k in range(4, 11):
        p.line([(-96, -130 + k * 26), (96, -130 + k * 26)], "#E6DCC8", width=1.5)


@prop
def notebook_page(p):
    """A small notebook open at a page of a few shaky handwritten lines."""
    p.rect(-150, -100, 300, 200, "#FFFFFF", rx=6, stroke=O)
    p.line([(0, -100), (0, 100)], "#C9BBA6", width=3)
    for k in range(7):
        for side in (-1, 1):
            x0, x1 = (-140, -10) if side < 0 else (10, 140)
            p.line([(x0, -70 + k * 24), (x1, -70 + k * 24)], "#D4E8F0", width=1.5)
    for k in range(4):
        scribble(p, 18, -74 + k * 24, 120 - k * 22, "#3A4854", seed=60 + k, width=2.2, shaky=2.2)


@prop
def picture_book_page(p):
    """A page of a child's crayon picture book: a tiny princess in red glasses at a tower's
    window. No writing on the page."""
    p.rect(-160, -120, 320, 240, "#FFFBF0", rx=4, stroke=O)
    crayon_line(p, [(-150, 90), (150, 86)], CRAYON["green"], 8)
    # the tower
    crayon_line(p, [(-20, 90), (-20, -50), (60, -50), (60, 90)], CRAYON["brown"], 5)
    crayon_line(p, [(-30, -50), (20, -104), (70, -50), (-30, -50)], CRAYON["red"], 5)
    p.rect(2, -30, 36, 40, "#FFF3A0", stroke=CRAYON["brown"], width=4)
    p.circle(20, -16, 8, "none", stroke=CRAYON["brown"], width=3)
    for side in (-1, 1):
        p.circle(20 + side * 4, -16, 3, "none", stroke=CRAYON["red"], width=2.5)
    crayon_line(p, [(12, -26), (20, -34), (28, -26)], CRAYON["yellow"], 3)
    # the sun, a tree, a bird
    p.circle(-110, -80, 20, "none", stroke=CRAYON["yellow"], width=6)
    for k in range(8):
        a = math.pi * 2 * k / 8
        crayon_line(p, [(-110 + 28 * math.cos(a), -80 + 28 * math.sin(a)),
                        (-110 + 38 * math.cos(a), -80 + 38 * math.sin(a))], CRAYON["yellow"], 4)
    crayon_line(p, [(-100, 90), (-100, 40)], CRAYON["brown"], 6)
    p.circle(-100, 26, 24, "none", stroke=CRAYON["green"], width=7)
    crayon_line(p, [(100, -70), (110, -78), (120, -70), (130, -78)], CRAYON["blue"], 3)


@prop
def picture_book_blank(p):
    """The old picture book open at its blank last page."""
    p.path("M-170 -110 Q-90 -126 0 -106 Q90 -126 170 -110 L170 110 Q90 94 0 114 Q-90 94 -170 110 Z",
           fill="#FFFBF0", stroke=O)
    p.line([(0, -106), (0, 114)], "#C9BBA6", width=3)
    crayon_girl(p, -84, 70, 0.9)
    crayon_line(p, [(-150, 74), (-20, 72)], CRAYON["green"], 6)


@prop
def booklet_sequel(p):
    """The handmade sequel held open: a girl in red glasses beside a boy under cherry
    blossoms, in crayon (no writing)."""
    p.path("M-170 -110 Q-90 -126 0 -106 Q90 -126 170 -110 L170 110 Q90 94 0 114 Q-90 94 -170 110 Z",
           fill="#FFFBF0", stroke=O)
    p.line([(0, -106), (0, 114)], "#C9BBA6", width=3)
    crayon_line(p, [(-160, 84), (160, 84)], CRAYON["green"], 6)
    crayon_line(p, [(-130, 84), (-130, -20)], CRAYON["brown"], 7)
    r = rng(4)
    for _ in range(22):
        p.circle(-130 + r.uniform(-50, 70), -40 + r.uniform(-40, 30), r.uniform(6, 10), "none",
                 stroke=CRAYON["pink"], width=4)
    crayon_girl(p, 30, 84, 0.9)
    # the boy: short hair, black glasses
    x, y, s = 100, 84, 0.95
    crayon_line(p, [(x - 12, y), (x - 14, y - 60), (x + 14, y - 60), (x + 12, y), (x - 12, y)],
                CRAYON["blue"], 5)
    p.circle(x, y - 80, 18 * s, "none", stroke=CRAYON["brown"], width=4)
    crayon_line(p, [(x - 18, y - 90), (x - 6, y - 100), (x + 10, y - 98), (x + 18, y - 88)],
                "#2A2A2A", 5)
    for side in (-1, 1):
        p.rect(x + side * 8 - 5, y - 84, 10, 8, "none", stroke="#2A2A2A", width=2.5)
    crayon_line(p, [(48, 40), (86, 36)], CRAYON["pink"], 4)


@prop
def booklet_closed(p):
    """A small handmade booklet: folded paper stitched with yarn, a crayon cover."""
    p.rect(-70, -90, 140, 180, "#FFF3DC", rx=4, stroke=O)
    p.line([(-60, -90), (-60, 90)], "#E8C9A0", width=4)
    for y in (-50, 0, 50):
        p.line([(-66, y), (-54, y)], "#FF3300", width=3)
    crayon_girl(p, 10, 60, 0.8, crown=True)
    p.circle(46, -62, 12, "none", stroke=CRAYON["yellow"], width=4)


@prop
def drawing_princess(p):
    """Drawing paper with a princess half drawn, a crayon lying on it."""
    p.rect(-150, -110, 300, 220, "#FFFFFF", rx=2, stroke=O, extra=' transform="rotate(-4)"')
    crayon_girl(p, -20, 70, 1.0, crown=True)
    crayon_line(p, [(-140, 76), (20, 74)], CRAYON["green"], 5)
    p.rect(40, 40, 70, 14, "#FF3300", rx=4, stroke=O, extra=' transform="rotate(-30)"')


@prop
def coupon(p):
    """A small hand-made coupon of pink paper: big wobbly writing and a pink smiley face."""
    p.rect(-120, -60, 240, 120, "#FFD6E4", rx=10, stroke=O)
    p.rect(-108, -48, 216, 96, "none", rx=6, stroke="#FF8FC0", width=3,
           extra=' stroke-dasharray="8 6"')
    for k in range(2):
        scribble(p, -90, -14 + k * 30, 30 - k * 30, "#CC6699", seed=80 + k, width=4, shaky=2.5)
    p.circle(72, -8, 22, "#FF8FC0", stroke=O, width=2.5)
    p.circle(64, -14, 3, O, stroke=None)
    p.circle(80, -14, 3, O, stroke=None)
    p.path("M62 -2 Q72 8 82 -2", stroke=O, width=2.5, fill=None)


@prop
def wall_drawing(p):
    """A faded crayon drawing taped to a wall: a girl in pink glasses laughing, mouth wide
    open, two little names scrawled in a corner (not legible)."""
    p.rect(-120, -100, 240, 200, "#FFFBEA", rx=2, stroke=O)
    for x in (-110, 96):
        p.rect(x, -108, 18, 14, "#E6E2D2", stroke=None, extra=p.opacity(0.8))
    crayon_girl(p, -10, 74, 1.1, glasses=CRAYON["pink"], dress="#FFB0D0")
    p.path("M-22 -18 Q-10 -2 2 -18 Z", fill="#FF6A6A", stroke=None)
    crayon_line(p, [(-110, 80), (110, 80)], CRAYON["green"], 5)
    scribble(p, 50, 50, 96, "#CC6699", seed=91, width=2.5, shaky=2)
    scribble(p, 56, 66, 92, "#7FB3E0", seed=92, width=2.5, shaky=2)
