"""Parts for story pictures: each girl from the front, in close-ups with her expressions, sitting,
walking (two phases), holding something and holding hands; and the player's hands."""

import math

import human as hu
from faces import BLINKING, EXPRESSIONS
from human_rig import HumanKit
from svgkit import OUTLINE, Part, smooth
from symbols import one_picture, picture, symbol

CLOSE_K = 2.2
CLOSE_EXPRESSIONS = ["normal", "smile", "shy", "surprised", "sad", "happy", "crying", "sleeping"]
PLAYER_SKIN = "#F5D2B8"
PLAYER_SLEEVE = "#3A4A6B"
CLOTH = "#9ED6D0"


def _part(name, fn):
    p = Part(name)
    fn(p)
    return p


class StoryKit:
    def __init__(self, girl, human_kit: HumanKit):
        self.girl, self.hk = girl, human_kit
        self.parts, self.origins, self.symbols = [], {}, []

    def _add(self, part):
        self.parts.append(part)
        self.origins[part.name] = part.svg()[1]
        return part.name

    def _pic(self, name, inst=""):
        return picture(inst, name, *self.origins[name])

    def build(self):
        self._front()
        self._close_ups()
        self._static_poses()
        return self

    def _face_clip(self, name, art, blink_art, period):
        ox, oy = self.origins[art]
        bx, by = self.origins[blink_art]
        return symbol(name, [("eyes", [
            picture("open", art, ox, oy, to=period - 5),
            picture("shut", blink_art, bx, by, **{"from": period - 4, "to": period - 2}),
            picture("again", art, ox, oy, **{"from": period - 1})])], frames=period)

    def _front(self):
        g, n = self.girl, self.girl.n
        head = self._add(_part(f"KitH{n}HeadFront", lambda p: hu.head(g, hu.Pen(p), "front")))
        glasses = self._add(_part(f"KitH{n}GlassesFront",
                                  lambda p: hu.mini_glasses(g, hu.Pen(p), "front")))
        for expr in EXPRESSIONS:
            for blink in ((False, True) if expr in BLINKING else (False,)):
                self._add(_part(f"KitH{n}FrontFace{expr.capitalize()}{'Blink' if blink else ''}",
                                lambda p, e=expr, b=blink: hu.face(g, p, e, b, view="front")))
            art = f"KitH{n}FrontFace{expr.capitalize()}"
            if expr in BLINKING:
                self.symbols.append(self._face_clip(art, art, art + "Blink", 70 + 5 * n))
            else:
                self.symbols.append(one_picture(art, art, self.origins[art]))
        layers = [picture(t[0].lower() + t[1:], f"KitH{n}{t}", *self.hk.origins[f"KitH{n}{t}"])
                  for t in ("HairBack", "ArmFar", "LegFar", "LegNear", "Body", "ArmNear")]
        layers += [self._pic(head, "head"), {"name": "face", "symbol": f"KitH{n}FrontFaceNormal"},
                   self._pic(glasses, "glasses"),
                   picture("bangs", f"KitH{n}Bangs", *self.hk.origins[f"KitH{n}Bangs"])]
        self.symbols.append(symbol(f"KitH{n}Front", [("girl", layers)],
                                   comment="the girl from the front; origin at the top centre "
                                           "of her hair, feet at y 258; 'face' may be swapped "
                                           f"for any KitH{n}FrontFace* symbol"))

    def _close_ups(self):
        g, n, k = self.girl, self.girl.n, CLOSE_K

        def pen(p):
            return hu.Pen(p, k)

        def bust(p):
            clip = p.clip("M-200 0 L200 0 L200 330 L-200 330 Z")
            start = len(p.items)
            hu.body(g, pen(p))
            hu.arm(g, pen(p), hu.SHOULDER_FAR)
            hu.arm(g, pen(p), hu.SHOULDER_NEAR)
            p.group(start, clip)

        names = {
            "Hair": self._add(_part(f"KitH{n}CloseUpHair", lambda p: hu.hair_back(g, pen(p)))),
            "Bust": self._add(_part(f"KitH{n}CloseUpBust", bust)),
            "Head": self._add(_part(f"KitH{n}CloseUpHead", lambda p: hu.head(g, pen(p), "front"))),
            "Glasses": self._add(_part(f"KitH{n}CloseUpGlasses",
                                       lambda p: hu.mini_glasses(g, pen(p), "front"))),
            "Bangs": self._add(_part(f"KitH{n}CloseUpBangs", lambda p: hu.bangs(g, pen(p)))),
        }
        for expr in CLOSE_EXPRESSIONS:
            art = self._add(_part(f"KitH{n}CloseUpFace{expr.capitalize()}",
                                  lambda p, e=expr: hu.face(g, p, e, k=k, view="front")))
            layers = [self._pic(names["Hair"]), self._pic(names["Bust"]), self._pic(names["Head"]),
                      self._pic(art, "face"), self._pic(names["Glasses"], "glasses"),
                      self._pic(names["Bangs"])]
            self.symbols.append(symbol(f"KitH{n}CloseUp{expr.capitalize()}", [("girl", layers)],
                                       comment=f"close-up of her face, '{expr}'; origin at the "
                                               "top centre of her hair, about 230 wide, cut "
                                               "at y 330"))

    def _static_poses(self):
        n, hk = self.girl.n, self.hk
        poses = {
            "WalkA": ({"y": 0}, {"legFar": 24, "legNear": -24, "armFar": -20, "armNear": 20}, "normal"),
            "WalkB": ({"y": -4}, {"legFar": -24, "legNear": 24, "armFar": 20, "armNear": -20}, "smile"),
            "Sitting": ({"y": 42}, {"legFar": 78, "legNear": 84, "armFar": 14, "armNear": 8}, "smile"),
            "Holding": ({"y": 0}, {"armFar": 38, "armNear": 72, "head": 3}, "smile"),
            "HandHolding": ({"y": 0}, {"armFar": 80, "head": -3}, "shy"),
        }
        notes = {
            "WalkA": "walking, far foot forward", "WalkB": "walking, near foot forward",
            "Sitting": "sitting with her legs forward; the seat at y 230",
            "Holding": "holding something in both hands at about (-34, 150)",
            "HandHolding": "holding the player's hand, which reaches in from the left",
        }
        for pose, (group, joints, expr) in poses.items():
            s = hk.motion(pose, 1, {1: group}, {j: {1: a} for j, a in joints.items()},
                          faces=[(1, 1, expr)])
            if pose == "HandHolding":  # her far hand, turned 80 degrees about the shoulder
                a = math.radians(joints["armFar"])
                sx, sy = hu.SHOULDER_FAR
                hx, hy = sx - 48 * math.sin(a), sy + 48 * math.cos(a)
                ox, oy = PLAYER_ORIGINS["KitPlayerHandHold"]
                s["layers"].append({"name": "player", "instances": [
                    picture("playerHand", "KitPlayerHandHold", hx + ox, hy + oy)]})
            s["comment"] = f"girl {n} {notes[pose]}; origin at the top centre of her hair"
            self.symbols.append(s)


PLAYER_ORIGINS = {}


def player_hands():
    """The player's hands: holding her hand, holding a pair of glasses by the temple, with a
    cloth. Each picture's origin is where it grips (her hand, the temple, the cloth's centre)."""
    parts = []

    def sleeve(p, pts):
        p.path(smooth(pts), fill=PLAYER_SLEEVE, stroke=OUTLINE)

    def hold(p):  # reaching in from the left, the fingers over a small hand at (0, 0)
        sleeve(p, [(-120, -14), (-70, -18), (-62, 2), (-70, 20), (-120, 18)])
        p.path(smooth([(-66, -12), (-30, -16), (-6, -12), (10, -4), (12, 8), (-4, 14),
                       (-34, 14), (-66, 12)]), fill=PLAYER_SKIN, stroke=OUTLINE)
        for x in (-22, -10, 2):
            p.path(f"M{x} -10 Q{x + 6} 0 {x + 2} 10", stroke=OUTLINE, width=2)
        p.path(smooth([(-40, -14), (-24, -24), (-8, -22), (-14, -12)]), fill=PLAYER_SKIN,
               stroke=OUTLINE)

    def glasses(p):  # pinching a temple at (0, 0) from below
        sleeve(p, [(-10, 90), (22, 84), (30, 130), (-18, 136)])
        p.path(smooth([(-14, 86), (-18, 40), (-12, 10), (0, -4), (14, 6), (18, 40), (24, 86)]),
               fill=PLAYER_SKIN, stroke=OUTLINE)
        p.path(smooth([(-10, 24), (-24, 8), (-18, -6), (-4, 2)]), fill=PLAYER_SKIN, stroke=OUTLINE)
        p.path("M2 20 Q10 28 6 40", stroke=OUTLINE, width=2)

    def cloth(p):  # a folded cleaning cloth at (0, 0), the hand on top
        p.path(smooth([(-46, -30), (40, -38), (48, 26), (-40, 34)], tension=0.4), fill=CLOTH,
               stroke=OUTLINE)
        p.path("M-30 -8 Q0 -16 34 -12 M-28 14 Q4 6 36 10", stroke="#FFFFFF", width=3,
               extra=' opacity="0.7"')
        sleeve(p, [(20, 70), (70, 50), (90, 96), (40, 116)])
        p.path(smooth([(24, 72), (-8, 24), (-4, 0), (20, -6), (44, 8), (62, 52)]),
               fill=PLAYER_SKIN, stroke=OUTLINE)
        for x in (4, 16, 28):
            p.path(f"M{x} -2 Q{x + 4} 8 {x + 8} 16", stroke=OUTLINE, width=2)

    for name, fn in (("KitPlayerHandHold", hold), ("KitPlayerHandGlasses", glasses),
                     ("KitPlayerHandCloth", cloth)):
        p = _part(name, fn)
        PLAYER_ORIGINS[name] = p.svg()[1]
        parts.append(p)
    symbols = [one_picture(p.name, p.name, PLAYER_ORIGINS[p.name],
                           comment="the player's hand; origin where it grips") for p in parts]
    return parts, symbols
