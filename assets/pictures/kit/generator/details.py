"""Small drawings the story pictures share: hands seen close (a child's, an adult's open palm,
an old lady's), an arm lying on a desk, a picnic sheet, a breast pocket."""

import math

from canvas import OUTLINE as O

SKIN = "#FFE3CF"
PLAYER_SKIN = "#F5D2B8"
OLD_SKIN = "#F4DCC8"


def arm_pillow(p, x, y, sleeve="#FF7F57", skin=SKIN):
    """Her arm lying along the desk, a pillow for her cheek."""
    p.blob([(x - 110, y - 6), (x + 40, y - 22), (x + 70, y - 8), (x + 60, y + 14),
            (x - 100, y + 22)], skin, stroke=O, tension=0.5)
    p.blob([(x + 30, y - 30), (x + 90, y - 28), (x + 100, y + 4), (x + 80, y + 24),
            (x + 30, y + 20)], sleeve, stroke=O, tension=0.6)
    p.ellipse(x - 110, y + 8, 14, 13, fill=skin, stroke=O)


def open_hand(p, x, y, k=1.0, skin=SKIN, turn=0):
    """A hand lying open, palm down, fingers towards -y (k 1: a girl's)."""
    a = math.radians(turn)

    def t(u, v):
        return (x + (u * math.cos(a) - v * math.sin(a)) * k,
                y + (u * math.sin(a) + v * math.cos(a)) * k)
    for u, length in ((-14, 24), (-5, 30), (5, 30), (14, 24)):
        p.blob([t(u - 4.5, 4), t(u - 4, -length), t(u, -length - 5), t(u + 4, -length),
                t(u + 4.5, 4)], skin, stroke=O, tension=0.6)
    p.blob([t(-20, 0), t(-18, -8), t(18, -8), t(22, 6), t(16, 30), t(-16, 30)], skin, stroke=O,
           tension=0.6)
    p.blob([t(-18, 10), t(-34, -2), t(-38, -10), t(-30, -12), t(-16, -2)], skin, stroke=O,
           tension=0.6)


def small_hands(p, pts, skin=SKIN):
    """Small hands holding something: a thumb and fingers over its edge at each point."""
    for x, y, side in pts:
        p.blob([(x - 14 * side, y + 34), (x - 16 * side, y + 6), (x - 6 * side, y - 10),
                (x + 10 * side, y - 8), (x + 14 * side, y + 10), (x + 8 * side, y + 36)], skin,
               stroke=O)
        for k in (0, 1, 2):
            p.line([(x + (k * 6 - 6) * side, y - 4), (x + (k * 6 - 4) * side, y + 8)], O, width=2)


def picnic(p, x, y, w, h):
    """A gingham picnic sheet seen at a slant."""
    p.poly([(x - w / 2, y), (x + w / 2, y), (x + w / 2 + 40, y + h), (x - w / 2 - 40, y + h)],
           "#FFFFFF", stroke=O)
    for k in range(1, 6):
        t = k / 6
        p.line([(x - w / 2 + w * t, y), (x - w / 2 - 40 + (w + 80) * t, y + h)], "#E8463A",
               width=8, extra=p.opacity(0.6))
    for k in range(1, 3):
        t = k / 3
        p.line([(x - w / 2 - 40 * t, y + h * t), (x + w / 2 + 40 * t, y + h * t)], "#E8463A",
               width=8, extra=p.opacity(0.6))




def palm_up(p, x, y, k=1.0, skin=PLAYER_SKIN, sleeve="#3A4A6B", turn=0):
    """An open hand seen from above, palm up, the wrist towards +y (something rests on it)."""
    a = math.radians(turn)

    def t(u, v):
        return (x + (u * math.cos(a) - v * math.sin(a)) * k,
                y + (u * math.sin(a) + v * math.cos(a)) * k)
    p.blob([t(-34, 60), t(-30, 150), t(30, 150), t(34, 60)], sleeve, stroke=O, tension=0.3)
    for u, length in ((-27, 44), (-10, 56), (8, 56), (25, 46)):
        p.blob([t(u - 7, -10), t(u - 6, -length), t(u, -length - 8), t(u + 6, -length),
                t(u + 7, -10)], skin, stroke=O, tension=0.6)
    p.blob([t(-38, 0), t(-36, -16), t(36, -16), t(40, 10), t(30, 66), t(-30, 66)], skin, stroke=O,
           tension=0.5)
    p.blob([t(36, 20), t(62, 0), t(70, -12), t(60, -16), t(40, 0)], skin, stroke=O, tension=0.6)
    p.path("M" + " L".join(f"{u:.1f} {v:.1f}" for u, v in (t(-24, 30), t(0, 40), t(24, 30))),
           fill=None, stroke=O, width=2)


def old_hands(p, x, y, k=1.0):
    """An old lady's wrinkled hands cupped together, the wrists in cardigan sleeves below."""
    for side in (-1, 1):
        def t(u, v):
            return (x + side * u * k, y + v * k)
        p.blob([t(40, 70), t(60, 170), t(130, 170), t(120, 60)], "#B8A4C8", stroke=O, tension=0.3)
        p.blob([t(4, 0), t(10, -30), t(40, -44), t(90, -30), t(110, 20), t(100, 70), t(40, 80),
                t(6, 40)], OLD_SKIN, stroke=O, tension=0.5)
        for v in (10, 30, 50):
            p.path("M" + " L".join(f"{a:.1f} {b:.1f}" for a, b in (t(60, v), t(80, v + 4))),
                   fill=None, stroke="#C9A08A", width=2)


def breast_pocket(p, x, y, colour="#3A4A6B"):
    """A jacket's breast pocket, its flap open: something can peek out of it."""
    from canvas import darker
    p.rect(x - 46, y, 92, 70, darker(colour, 0.1), rx=6, stroke=O)
    p.path(f"M{x - 46} {y + 10} L{x + 46} {y + 10}", fill=None, stroke=darker(colour, 0.35),
           width=2)


def hugged_knees(p, x, y, skin=SKIN, dress="#F29CC6", socks="#FFFFFF", k=1.0):
    """Knees drawn up to the chest and hugged: the knees, the skirt's hem over them and the
    hands clasped in front, for a figure sitting on the floor (its chest at (x, y))."""
    for side in (-1, 1):
        p.ellipse(x + side * 16 * k, y + 10 * k, 17 * k, 19 * k, fill=skin, stroke=O)
        p.blob([(x + side * 16 * k - 12 * k, y + 26 * k), (x + side * 16 * k + 12 * k, y + 26 * k),
                (x + side * 18 * k + 12 * k, y + 78 * k), (x + side * 18 * k - 12 * k, y + 78 * k)],
               socks, stroke=O, tension=0.3)
    p.blob([(x - 44 * k, y + 30 * k), (x + 44 * k, y + 30 * k), (x + 40 * k, y + 50 * k),
            (x - 40 * k, y + 50 * k)], dress, stroke=O, tension=0.4)
    for side in (-1, 1):
        p.ellipse(x + side * 8 * k, y + 24 * k, 9 * k, 8 * k, fill=skin, stroke=O)
