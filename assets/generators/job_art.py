"""The part-time job's pictures: the player in the glasses shop's apron and a customer, drawn by
the place kit's people in the girls' chibi style (hito1 and hito2 of the work animation), the cash
register and its drawer, a coin, and the job's panels and plates in the cool blue of the job.

Called by make_job.py. Each picture is a cropped kit part: `pictures()` returns the parts and
their origins, which job_symbols.py places (a figure's origin is the top centre of its hair).
"""
import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "pictures", "kit", "generator")))

import canvas  # noqa: E402  (the place kit; puts the figure kit on the path)
import people as pe  # noqa: E402
import poses as po  # noqa: E402
from canvas import OUTLINE, Pic, darker, lighter  # noqa: E402

NIGHT, ICE, MINT = "#0B2D3D", "#D4FCFD", "#9ED6D0"
PAPER, PAPER2 = "#FAFDD4", "#FFF3DC"
TEAL = "#2F6F6A"
GOLD, GOLD_DARK = "#FFD35C", "#C9962E"
APRON = "#9C6A4A"  # the shop's apron, as the clerk of the stories wears it

# The player at work: his shirt under the shop's apron. The customer: an old lady of the town
# who comes for new reading glasses (plain, then wearing the pair he hands her).
PLAYER = pe.variant("player", top_style="shirt", top="#F3F0E8", apron=APRON)
CUSTOMER = pe.variant("old_lady")
CUSTOMER_GLASSES = pe.variant("old_lady", key="OldLadyGlasses", glasses="#CC6699",
                              frame="round")


def _glasses_in_hand(p, at, colour="#CC6699", k=1.0):
    """A small pair of glasses held by its bridge at `at`."""
    x, y = at
    for dx in (-11, 11):
        p.ellipse(x + dx * k, y + 6 * k, 9 * k, 8 * k, fill="#FFFFFF",
                  stroke=OUTLINE, width=3, extra=' fill-opacity="0.5"')
        p.ellipse(x + dx * k, y + 6 * k, 9 * k, 8 * k, fill=None, stroke=colour, width=2)
    p.line([(x - 3 * k, y + 3 * k), (x + 3 * k, y + 3 * k)], OUTLINE, width=3)


def _cloth_in_hand(p, at):
    x, y = at
    p.blob([(x - 14, y - 6), (x + 10, y - 10), (x + 16, y + 8), (x - 8, y + 12)], ICE,
           stroke=OUTLINE, tension=0.7)
    p.line([(x - 6, y - 2), (x + 8, y + 2)], MINT, width=2)


def figure(who, name, pose, prop=None):
    fig = pe.Figure(who, pose, name)
    p = fig.draw()
    hand = fig.hands.get("near")
    if prop == "glasses" and hand:
        _glasses_in_hand(p, (hand[0], hand[1] - 4))
    elif prop == "cloth" and hand:
        _cloth_in_hand(p, hand)
        far = fig.hands.get("far")
        if far:
            _glasses_in_hand(p, (far[0], far[1] - 10), colour="#0B2D3D", k=0.9)
    return p


def figures():
    """hito1 (the player behind the counter) and hito2 (the customer), pose by pose."""
    hold = dict(view="front", arm_far=(26, 104), arm_near=(30, 100))
    return [
        figure(PLAYER, "JobPlayerPolishA", po.stand("smile", **hold), "cloth"),
        figure(PLAYER, "JobPlayerPolishB",
               po.stand("normal", view="front", arm_far=(30, 96), arm_near=(22, 116)), "cloth"),
        figure(PLAYER, "JobPlayerOffer", po.reach("smile", angle=78), "glasses"),
        figure(PLAYER, "JobPlayerBow", po.stand("happy", lean=26, arm_far=(8, 20),
                                               arm_near=(-6, 20))),
        figure(PLAYER, "JobPlayerWave", po.wave("happy")),
        figure(CUSTOMER, "JobCustomerWalkA", po.walk("normal", phase=0)),
        figure(CUSTOMER, "JobCustomerWalkB", po.walk("normal", phase=1)),
        figure(CUSTOMER, "JobCustomerStand", po.stand("smile", arm_near=(40, 60))),
        figure(CUSTOMER_GLASSES, "JobCustomerTry", po.stand("happy", arm_near=(150, 40),
                                                          arm_far=(10, 30))),
        figure(CUSTOMER_GLASSES, "JobCustomerLeaveA", po.walk("happy", phase=0)),
        figure(CUSTOMER_GLASSES, "JobCustomerLeaveB", po.walk("happy", phase=1)),
        figure(CUSTOMER_GLASSES, "JobCustomerBow", po.stand("happy", lean=20, arm_near=(20, 60),
                                                          arm_far=(20, 60))),
    ]


# ---- the register and the coin ---------------------------------------------------------------

def register_body():
    """The shop's cash register, 240 wide: a teal body with a keypad and a display."""
    p = Pic("JobRegister")
    body = p.linear([(0, "#5FB8B0"), (1, TEAL)])
    p.rect(-110, -96, 220, 118, body, rx=22, stroke=OUTLINE)
    p.rect(-100, 18, 200, 26, darker(TEAL, 0.2), rx=8, stroke=OUTLINE)  # the drawer's slot
    p.rect(-70, -150, 140, 50, NIGHT, rx=12, stroke=OUTLINE)            # the display
    p.rect(-58, -140, 116, 30, "#1E5A66", rx=8)
    for row in range(3):
        for col in range(4):
            p.rect(-86 + col * 30, -78 + row * 24, 22, 16, PAPER2, rx=5, stroke=OUTLINE,
                   width=2)
    p.rect(40, -78, 44, 64, GOLD, rx=10, stroke=OUTLINE)                # the big total key
    p.rect(-120, 44, 240, 16, darker(TEAL, 0.35), rx=8, stroke=OUTLINE)  # its foot
    return p


def register_drawer():
    p = Pic("JobRegisterDrawer")
    p.rect(-96, 0, 192, 30, lighter(TEAL, 0.25), rx=8, stroke=OUTLINE)
    p.rect(-20, 10, 40, 8, darker(TEAL, 0.3), rx=4)
    for i, c in enumerate((GOLD, lighter(GOLD, 0.4), GOLD)):
        p.ellipse(-60 + i * 24, 6, 9, 5, fill=c, stroke=OUTLINE, width=2)
    return p


def register_glow():
    """The display's light, on when a tap rings the register up."""
    p = Pic("JobRegisterGlow")
    p.rect(-58, -140, 116, 30, "#7FF0E0", rx=8, extra=' opacity="0.85"')
    return p


def coin():
    p = Pic("JobCoin")
    p.ellipse(0, 0, 16, 16, fill=GOLD, stroke=OUTLINE)
    p.ellipse(0, 0, 10, 10, fill=None, stroke=GOLD_DARK, width=2)
    p.poly([(0, -6), (2, -2), (6, -2), (3, 1), (4, 5), (0, 3), (-4, 5), (-3, 1), (-6, -2),
            (-2, -2)], "#FFF3B0")
    return p


# ---- plates ----------------------------------------------------------------------------------

def panel(name, w, h, band=70):
    """A popup panel of the job: cream paper under a night-blue band, a mint rim."""
    p = Pic(name)
    p.rect(0, 0, w, h, PAPER, rx=28, stroke=darker(MINT, 0.55), width=2)
    p.rect(8, 8, w - 16, band, NIGHT, rx=22)
    p.rect(8, 8 + band - 12, w - 16, 12, NIGHT)
    p.line([(20, band + 10), (w - 20, band + 10)], MINT, width=3)
    for x, y, r in ((36, 30, 4), (w - 40, 26, 3), (w - 70, 52, 2.5)):
        p.circle(x, y, r, ICE)
    return p


def meter_frame():
    p = Pic("JobMeterFrame")
    p.rect(0, 0, 440, 34, NIGHT, rx=17, stroke=darker(MINT, 0.55), width=2)
    return p


def pictures():
    parts = figures() + [register_body(), register_drawer(), register_glow(), coin(),
                         panel("JobPanel520x620", 520, 620), panel("JobPanel540x800", 540, 800),
                         panel("JobPanel480x520", 480, 520), meter_frame()]
    return parts
