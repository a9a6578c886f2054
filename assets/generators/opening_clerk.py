"""The shop clerk of the opening: a young woman with thin gold glasses, a white blouse and the
shop's teal apron, drawn with the figure kit's pens, heads and faces so she stands beside the four
girls in one style. She is seen from the waist up (the counter hides the rest): from the front in
four faces (each blinking where its eyes are open), carrying the glasses case, presenting it, and
from behind. Coordinates as the kit's human form: origin at the top centre of her hair."""
import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "pictures", "kit", "figures", "generator")))

import human as hu  # noqa: E402  (the figure kit's generator)
from girls import Girl  # noqa: E402
from svgkit import Part  # noqa: E402

APRON = "#2F6F6A"
APRON_DARK = "#1F4F4B"
# The kit's faces give the second girl's calm brows to this number; nothing else of hers is used.
CLERK = Girl(2, "Clerk", "#C9A227", "#8C6E14", "#F6E7B0", "round", 5, "almond", "#6E4A2E",
             "#B88A5A", "#FFFCE0", "#6B4430", "#4A2C1E", "#FFFFFF", "#E6DDD0", APRON,
             default_mouth="smile")
SHOULDERS = ((-34, 114), (34, 114))
FACES = ["normal", "smile", "happy", "surprised"]
BLINKING = ["normal", "smile", "surprised"]


def _hair_back(pen):
    pen.shape([(-50, 58), (-47, 18), (-20, 0), (16, 0), (44, 16), (50, 54), (48, 92), (30, 104),
               (-30, 104), (-48, 92)], CLERK.hair)


def _tail(pen):
    """Her ponytail, tied low and lying over her right shoulder (the picture's left)."""
    pen.shape([(-30, 92), (-50, 110), (-58, 150), (-52, 196), (-40, 214), (-34, 184),
               (-36, 146), (-22, 108)], CLERK.hair)
    pen.shape([(-46, 130), (-48, 170), (-42, 200)], None, stroke=CLERK.hair_dark, width=2.5,
              closed=False)
    pen.shape([(-34, 96), (-24, 92), (-20, 104), (-30, 110)], CLERK.trim)


def _bangs(pen):
    pen.shape([(-46, 62), (-44, 20), (-16, 2), (18, 2), (44, 20), (46, 60), (40, 46), (28, 36),
               (8, 32), (-8, 40), (-22, 36), (-36, 46), (-42, 54)], CLERK.hair)
    pen.shape([(-26, 14), (-6, 8), (16, 10)], None, stroke="#FFFFFF", width=3, closed=False,
              extra=' opacity="0.4"')


def _torso(pen, front=True):
    pen.shape([(-16, 102), (16, 102), (36, 116), (40, 150), (34, 232), (-34, 232), (-40, 150),
               (-36, 116)], CLERK.dress)
    if front:
        pen.shape([(-14, 102), (0, 118), (14, 102), (8, 98), (0, 106), (-8, 98)], "#FFFFFF")
        pen.shape([(-24, 150), (24, 150), (28, 232), (-28, 232)], APRON)
        for side in (-1, 1):
            pen.lines([(side * 22, 152), (side * 12, 104)], stroke=APRON_DARK, width=5)
        pen.shape([(6, 166), (22, 166), (22, 178), (6, 178)], "#FFF3DC", width=2)
        pen.lines([(-18, 204), (18, 204)], stroke=APRON_DARK, width=3)
    else:
        pen.lines([(-34, 206), (34, 206)], stroke=APRON, width=8)
        pen.shape([(0, 206), (-20, 194), (-22, 214)], APRON)
        pen.shape([(0, 206), (20, 194), (22, 214)], APRON)
        pen.shape([(0, 206), (-8, 236), (2, 234)], APRON)
        pen.shape([(0, 206), (10, 236), (2, 234)], APRON)
        pen.lines([(-26, 116), (-10, 206)], stroke=APRON, width=5)
        pen.lines([(26, 116), (10, 206)], stroke=APRON, width=5)


def _arms_hanging(pen):
    for shoulder in SHOULDERS:
        hu.arm(CLERK, pen, shoulder, length=84)


def _arms_carrying(pen):
    """Both forearms forward, hands under the case she carries."""
    for side in (-1, 1):
        x, y = SHOULDERS[0 if side < 0 else 1]
        pen.shape([(x - 7 * side, y + 4), (x + 6 * side, y + 6), (x + 2 * side, y + 62),
                   (x - 10 * side, y + 60)], CLERK.dress)
        pen.shape([(x - 2 * side, y + 56), (side * 18, y + 74), (side * 14, y + 86),
                   (x - 10 * side, y + 70)], CLERK.skin)
        pen.ellipse(side * 14, y + 80, 8, 7, CLERK.skin)


def _arm_presenting(pen):
    """Her left arm (the picture's right) held out, palm up, towards what lies on the counter."""
    hu.arm(CLERK, pen, SHOULDERS[0], length=84)
    x, y = SHOULDERS[1]
    pen.shape([(x - 6, y + 4), (x + 10, y + 2), (x + 40, y + 50), (x + 30, y + 60)], CLERK.dress)
    pen.lines([(x + 28, y + 50), (x + 40, y + 44)], stroke=CLERK.trim, width=3)
    pen.shape([(x + 32, y + 54), (x + 62, y + 70), (x + 70, y + 64), (x + 74, y + 72),
               (x + 58, y + 80), (x + 30, y + 64)], CLERK.skin)


def _back(pen):
    _arms_hanging(pen)
    _torso(pen, front=False)
    pen.ellipse(-44, 64, 6, 9, CLERK.skin)
    pen.ellipse(44, 64, 6, 9, CLERK.skin)
    for side in (-1, 1):
        pen.lines([(side * 38, 60), (side * 47, 62)], stroke=CLERK.key, width=3)
    pen.shape([(-50, 58), (-47, 18), (-20, 0), (16, 0), (44, 16), (50, 54), (46, 96), (20, 108),
               (-20, 108), (-46, 96)], CLERK.hair)
    pen.shape([(-8, 96), (8, 96), (12, 150), (4, 186), (-6, 184), (-12, 150)], CLERK.hair)
    pen.shape([(-10, 92), (10, 92), (10, 104), (-10, 104)], CLERK.trim)
    pen.shape([(-26, 14), (-6, 8), (16, 10)], None, stroke="#FFFFFF", width=3, closed=False,
              extra=' opacity="0.4"')


def _part(name, draw):
    p = Part(name)
    draw(hu.Pen(p))
    return p


def parts():
    """(name, Part) for every picture of the clerk."""
    out = [("OpClerkHairBack", _part("OpClerkHairBack", _hair_back)),
           ("OpClerkArms", _part("OpClerkArms", _arms_hanging)),
           ("OpClerkArmsCarry", _part("OpClerkArmsCarry", _arms_carrying)),
           ("OpClerkArmsPresent", _part("OpClerkArmsPresent", _arm_presenting)),
           ("OpClerkTorso", _part("OpClerkTorso", _torso)),
           ("OpClerkHead", _part("OpClerkHead", lambda pen: hu.head(CLERK, pen, "front"))),
           ("OpClerkGlasses", _part("OpClerkGlasses",
                                    lambda pen: hu.mini_glasses(CLERK, pen, "front"))),
           ("OpClerkTail", _part("OpClerkTail", _tail)),
           ("OpClerkBangs", _part("OpClerkBangs", _bangs)),
           ("OpClerkBack", _part("OpClerkBack", _back))]
    for expr in FACES:
        for blink in ([False, True] if expr in BLINKING else [False]):
            name = "OpClerkFace%s%s" % (expr.capitalize(), "Blink" if blink else "")
            p = Part(name)
            hu.face(CLERK, p, expr, blink, view="front")
            out.append((name, p))
    return out


def placed():
    """Picture name -> (SVG text, where the picture's (0, 0) lies in her coordinates)."""
    return {name: part.svg() for name, part in parts()}


def pictures():
    return {name: text for name, (text, _) in placed().items()}
