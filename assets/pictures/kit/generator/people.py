"""The other people of the stories, drawn in the girls' chibi style (the same heads, faces and
small glasses, the head about a third of a child's height and a little less of an adult's):
the player, the old shop manager, the young clerk, the storyteller, the old lady, the
classmates, children and passers-by. A person in a pose is one picture; its origin is the
top centre of the hair, and the pose says where the feet are.

Angles are degrees from hanging straight down; a positive angle swings a limb forwards (the
way the person faces) or, seen from the front, outwards. An arm or a leg is a pair of angles
(upper, lower)."""

import math
from dataclasses import dataclass, field, replace

import human as hu
from canvas import OUTLINE as O
from canvas import Pic, darker, lighter
from girls import Girl
from svgkit import smooth

PLAYER_SKIN = "#F5D2B8"


@dataclass
class Person:
    key: str                 # the name of the person's pictures: KitPerson{key}{pose}
    skin: str = "#FFE3CF"
    hair: str = "#3A2E2A"
    hair_style: str = "short"  # short | messy | bald | ponytail | bun | bob | long | tails
    top: str = "#3A4A6B"
    top_style: str = "jacket"  # jacket | hoodie | shirt | cardigan | dress | coat | pyjamas
    bottom: str = "#4A4E58"
    skirt: bool = False
    shoes: str = "#3A2E2A"
    glasses: str = None      # frame colour
    frame: str = "wellington"
    eyes: str = "round"
    iris: str = "#5A3A2A"
    torso: float = 96        # shoulders to hips
    legs: float = 92         # hips to soles
    apron: str = None
    trim: str = "#FFFFFF"
    beard: bool = False
    wrinkles: bool = False
    hat: str = None
    scarf: str = None
    mouth: str = "smile"
    girl: Girl = None        # one of the four girls: her hair, dress, face and glasses
    costume: str = None      # over a girl's dress: apron | coat | hoodie | tshirt | yukata

    def face_girl(self):
        """The figure kit's faces and glasses take a girl; a person lends them his looks."""
        if self.girl:
            return self.girl
        return Girl(2, self.key, self.glasses or "#2A2A2A", darker(self.glasses or "#2A2A2A", 0.3),
                    lighter(self.glasses or "#2A2A2A", 0.6), self.frame, 4, self.eyes, self.iris,
                    lighter(self.iris, 0.35), "#EEF4FA", self.hair, darker(self.hair, 0.3),
                    self.top, darker(self.top, 0.25), self.trim, skin=self.skin,
                    cheek="#F4A090", default_mouth=self.mouth)


PEOPLE = {
    "player": Person("Player", PLAYER_SKIN, "#2E2622", "messy", "#3A4A6B", "hoodie", "#4A4E58",
                     glasses="#2A2A2A", eyes="lidded", iris="#3A2E2A", mouth="small"),
    "manager": Person("Manager", "#F2D2BA", "#F4F4F0", "bald", "#8A6A4A", "cardigan",
                      "#5A5048", glasses="#C9A040", frame="round", eyes="round", iris="#5A4A3A",
                      torso=92, legs=80, beard=True, wrinkles=True),
    "young_manager": Person("YoungManager", "#F2D2BA", "#5A4E48", "short", "#8A6A4A",
                            "cardigan", "#5A5048", glasses="#8A6A3A", frame="round",
                            torso=94, legs=84, beard=True),
    "clerk": Person("Clerk", "#FFE3CF", "#7A4E33", "ponytail", "#FFF3DC", "shirt", "#6E5A4A",
                    skirt=True, apron="#9C6A4A", eyes="almond", iris="#7A4E33", torso=86,
                    legs=84),
    "storyteller": Person("Storyteller", "#FFE3CF", "#5A3A2A", "long", "#F2C46B", "cardigan",
                          "#9ED6D0", skirt=True, eyes="round", iris="#6E4A33", torso=86, legs=84),
    "old_lady": Person("OldLady", "#F4DCC8", "#F0F0EE", "bun", "#B8A4C8", "cardigan",
                       "#7A6A8A", skirt=True, eyes="round", iris="#6A5A5A", torso=84, legs=74,
                       wrinkles=True, mouth="smile"),
    "classmate": Person("Classmate", "#FFE3CF", "#6E4A36", "bob", "#FFB0A0", "cardigan",
                        "#5A6478", skirt=True, eyes="sparkle", iris="#7A4E33", torso=84, legs=84,
                        mouth="grin"),
    "classmate_glasses": Person("ClassmateGlasses", "#FFE3CF", "#6E4A36", "bob", "#FFB0A0",
                                "cardigan", "#5A6478", skirt=True, eyes="sparkle",
                                iris="#7A4E33", torso=84, legs=84, glasses="#7FC8F0",
                                mouth="grin"),
    "friend": Person("Friend", "#F2CCAE", "#8A5A2A", "messy", "#8CC084", "shirt", "#3A4A6B",
                     eyes="round", iris="#4A3A2A", mouth="grin"),
    "stern_man": Person("SternMan", "#F2D2BA", "#C9C9C9", "short", "#6A5A4A", "coat", "#4A4038",
                        eyes="lidded", iris="#4A3A2A", torso=90, legs=80, hat="#4A4038",
                        wrinkles=True, mouth="small"),
    "mother": Person("Mother", "#FFE3CF", "#4A3026", "long", "#9ED6D0", "cardigan", "#5A6478",
                     skirt=True, eyes="round", iris="#5A3A2A", torso=88, legs=84),
    "little_koharu": Person("LittleKoharu", "#FFE3CF", "#A8734E", "bob", "#FF7F57", "dress",
                            "#FF7F57", skirt=True, glasses="#FF3300", frame="round",
                            eyes="round", iris="#8A4B2A", torso=58, legs=50, mouth="shy"),
    "little_nanako": Person("LittleNanako", "#FFE3CF", "#D9A35B", "tails", "#FFE1EA",
                            "pyjamas", "#FFE1EA", glasses="#CC6699", frame="round",
                            eyes="sparkle", iris="#B8457E", torso=58, legs=50, mouth="grin"),
    "boy": Person("Boy", "#FFE3CF", "#3A2E2A", "short", "#7FB3E0", "shirt", "#4A5A7A",
                  eyes="round", iris="#4A3A2A", torso=58, legs=50),
    "child_a": Person("ChildA", "#FFE3CF", "#4A3026", "tails", "#FFD35C", "dress", "#FFD35C",
                      skirt=True, eyes="round", torso=58, legs=50, mouth="grin"),
    "child_b": Person("ChildB", "#F2CCAE", "#2E2622", "short", "#8CC084", "shirt", "#5A6478",
                      eyes="round", torso=58, legs=50, mouth="grin"),
    "child_c": Person("ChildC", "#FFE3CF", "#8A5A2A", "bob", "#CC99CC", "dress", "#CC99CC",
                      skirt=True, eyes="round", torso=58, legs=50),
    "girl_knees": Person("GirlKnees", "#FFE3CF", "#3A2E2A", "long", "#FFFFFF", "pyjamas",
                         "#D4E8F0", eyes="round", iris="#4A3A2A", torso=58, legs=50,
                         mouth="small"),
}


def variant(who, **changes):
    return replace(PEOPLE[who], **changes)


COSTUMES = {"apron": "#9C6A4A", "coat": "#8A7A6A", "hoodie": "#5A6478", "tshirt": "#F3F0E8",
            "yukata": "#F29CC6", "blanket": "#E8D2B0"}


def as_person(girl, costume=None, **changes):
    """One of the four girls drawn by the people's figure: her own head, hair, face, glasses,
    dress, socks and shoes, with her proportions (feet at y 258), in any pose."""
    top = girl.dress
    style = "dress"
    if costume in ("coat", "hoodie", "tshirt", "blanket"):
        top, style = COSTUMES[costume], {"coat": "coat", "hoodie": "hoodie", "tshirt": "shirt",
                                         "blanket": "coat"}[costume]
    p = Person(f"Girl{girl.n}", girl.skin, girl.hair, "girl", top, style, girl.dress, True,
               hu.SHOES[girl.n], girl.key, girl.frame, girl.eyes, girl.iris, torso=92.5, legs=70,
               girl=girl, costume=costume, apron=COSTUMES["apron"] if costume == "apron" else None)
    return replace(p, **changes)


@dataclass
class Pose:
    view: str = "three"              # three (facing left) | front | back
    arm_far: tuple = (4, 0)
    arm_near: tuple = (-4, 0)
    leg_far: tuple = (0, 0)
    leg_near: tuple = (0, 0)
    lean: float = 0                  # the torso turns about the hips
    head: float = 0                  # the head turns about the neck
    expr: str = "normal"
    drop: float = 0                  # lowers the whole body (sitting, kneeling)
    extra: dict = field(default_factory=dict)


def _rot(p, about, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * c - y * s, about[1] + x * s + y * c)


def _limb_points(start, angles, lengths, forward):
    """Joint positions of a limb from `start`, each segment at its angle from straight down."""
    pts = [start]
    total = 0
    for a, l in zip(angles, lengths):
        total += a
        r = math.radians(total)
        x, y = pts[-1]
        pts.append((x + forward * math.sin(r) * l, y + math.cos(r) * l))
    return pts


def _capsule(p, pts, width, fill):
    """A limb drawn as a thick rounded stroke with the kit's outline."""
    d = smooth(pts, closed=False) if len(pts) > 2 else "M" + " L".join(f"{x:.1f} {y:.1f}"
                                                                      for x, y in pts)
    p.path(d, fill=None, stroke=O, width=width + 6)
    p.path(d, fill=None, stroke=fill, width=width)


class TurnPen(hu.Pen):
    """The figure kit's pen, turning what it draws by `deg` about `about` after shifting it."""

    def __init__(self, part, about, deg, shift=(0, 0)):
        super().__init__(part)
        self.about, self.deg, self.move = about, deg, shift

    def t(self, pts):
        return [_rot((x + self.move[0], y + self.move[1]), self.about, self.deg) for x, y in pts]

    def ellipse(self, cx, cy, rx, ry, fill, stroke=O, width=3, extra=""):
        (x, y), = self.t([(cx, cy)])
        self.p.ellipse(x, y, rx, ry, fill=fill, stroke=stroke, width=width, extra=extra)


class Figure:
    """Draws one person in one pose into a picture."""

    def __init__(self, who: Person, pose: Pose, name, k=1.0):
        self.w, self.pose = who, pose
        self.p = Pic(name, k=k)
        self.g = who.face_girl()
        self.neck = (2, 104)
        self.shoulder_y = 114
        self.hip_y = self.shoulder_y + who.torso * 0.8
        self.foot_y = self.hip_y + who.legs
        self.view = pose.view
        self.hands = {}
        self.forward = -1 if self.view == "three" else 1
        hip = (0, self.hip_y + pose.drop)
        self.hip = hip

    # the torso and head turn about the hips, then the head about the neck
    def body_pt(self, pt):
        return _rot((pt[0], pt[1] + self.pose.drop), self.hip, self.pose.lean * -self.forward
                    if self.view == "three" else self.pose.lean)

    def body_pen(self):
        deg = self.pose.lean * -self.forward if self.view == "three" else self.pose.lean
        return TurnPen(self.p, self.hip, deg, (0, self.pose.drop))

    def head_shift(self):
        n = self.body_pt(self.neck)
        return (n[0] - self.neck[0], n[1] - self.neck[1])

    def draw(self):
        w, pose, p = self.w, self.pose, self.p
        far_x, near_x = (-20, 24) if self.view == "three" else (-30, 30)
        if self.view == "back":
            far_x, near_x = near_x, far_x
        self._hair_back()
        if pose.extra.get("legs_front"):  # knees drawn up before the body, arms round them
            self._torso()
            self._leg(-9, pose.leg_far, far=True)
            self._leg(11, pose.leg_near)
            self._arm(far_x, pose.arm_far, far=True)
            self._arm(near_x, pose.arm_near)
            self._head()
            return p
        self._arm(far_x, pose.arm_far, far=True)
        self._leg(-9, pose.leg_far, far=True)
        self._leg(11, pose.leg_near)
        self._torso()
        self._arm(near_x, pose.arm_near)
        self._head()
        return p

    # ---- limbs -------------------------------------------------------------------------------

    def _arm(self, x, angles, far=False):
        w = self.w
        start = self.body_pt((x, self.shoulder_y + 4))
        upper, lower = angles
        length = (w.torso * 0.44, w.torso * 0.36)
        fwd = self.forward if self.view == "three" else (1 if x > 0 else -1)
        pts = _limb_points(start, (upper, lower), length, fwd)
        sleeve = w.top
        if w.girl and w.costume not in ("coat", "hoodie", "blanket"):
            # her puff sleeve and bare arm, as the figure kit draws them
            _capsule(self.p, pts, 10, w.skin)
            a = math.degrees(math.atan2(pts[1][0] - pts[0][0], pts[1][1] - pts[0][1]))
            puff = [(-12, 6), (-4, -6), (10, -4), (12, 10), (8, 24), (-8, 24)]
            colour = COSTUMES["tshirt"] if w.costume == "tshirt" else (
                COSTUMES["yukata"] if w.costume == "yukata" else w.girl.dress)
            if w.costume == "yukata":
                puff = [(-13, 4), (-4, -6), (12, -4), (16, 30), (10, 44), (-12, 40)]
            self.p.blob([_rot((start[0] + x, start[1] + y), start, -a) for x, y in puff], colour,
                        stroke=O, tension=0.6)
            self.p.line([_rot((start[0] + x, start[1] + 22), start, -a) for x in (-8, 8)],
                        w.girl.trim if not w.costume else darker(colour, 0.2), width=3)
        elif w.top_style == "dress":  # short sleeves: the forearm is bare
            _capsule(self.p, [pts[0], pts[1]], 15, sleeve)
            _capsule(self.p, [pts[1], pts[2]], 10, w.skin)
        else:
            _capsule(self.p, pts, 14, sleeve)
        hx, hy = pts[-1]
        self.hands["far" if far else "near"] = (hx, hy)
        self.p.ellipse(hx, hy, 7.5, 8, fill=w.skin, stroke=O)

    def _leg(self, x, angles, far=False):
        w = self.w
        hip = (x, self.hip_y - 4 + self.pose.drop)
        thigh, shin = angles
        length = (w.legs * 0.5, w.legs * 0.44)
        pts = _limb_points(hip, (thigh, shin), length, self.forward if self.view != "front"
                           else (1 if x > 0 else -1) * 0)
        colour = w.skin if w.skirt else w.bottom
        _capsule(self.p, pts, 15 if not w.skirt else 12, colour)
        if w.skirt and w.top_style != "pyjamas":
            _capsule(self.p, [pts[1], pts[2]], 12, "#FFFFFF")
        fx, fy = pts[-1]
        toe = self.forward * (9 if self.view == "three" else 0)
        a = math.radians(thigh + shin)
        shoe = [(fx - 10, fy - 6), (fx + 10, fy - 6), (fx + 10 + toe, fy + 4), (fx - 10 + toe * 0.2,
                                                                                  fy + 5)]
        shoe = [_rot(pt, (fx, fy), -math.degrees(a) * 0.0) for pt in shoe]
        self.p.blob(shoe, w.shoes, stroke=O, tension=0.6)

    # ---- the torso and clothes -------------------------------------------------------------

    def _torso(self):
        w, p = self.w, self.p
        sy, hy = self.shoulder_y, self.hip_y
        if w.girl and w.costume in (None, "apron"):
            hu.body(w.girl, self.body_pen())
            if w.apron:
                self._apron(24)
            return
        if w.girl and w.costume in ("yukata", "tshirt", "coat", "blanket"):
            self._robe(w.costume)
            return
        half = 27 if w.torso > 70 else 23
        if w.skirt or w.top_style == "dress":
            hem = hy + w.legs * (0.32 if w.top_style != "dress" else 0.28)
            flare = half + 16
            body = [(-half + 4, sy - 8), (half - 2, sy - 8), (half + 2, sy + 12), (half, hy - 20),
                    (flare, hem), (-flare, hem), (-half, hy - 20), (-half - 2, sy + 12)]
            top = w.top
            skirt_c = w.bottom if w.top_style != "dress" else w.top
            pts = [self.body_pt(q) for q in body]
            p.blob(pts, skirt_c, stroke=O, tension=0.5)
            bodice = [(-half + 4, sy - 8), (half - 2, sy - 8), (half + 2, sy + 12),
                      (half, hy - 14), (-half, hy - 14), (-half - 2, sy + 12)]
            p.blob([self.body_pt(q) for q in bodice], top, stroke=O, tension=0.5)
        else:
            body = [(-half + 4, sy - 8), (half - 2, sy - 8), (half + 4, sy + 12),
                    (half + 2, hy + 6), (-half - 2, hy + 6), (-half - 4, sy + 12)]
            p.blob([self.body_pt(q) for q in body], w.top, stroke=O, tension=0.5)
            if w.top_style == "coat":
                p.blob([self.body_pt(q) for q in [(-half - 2, hy), (half + 2, hy),
                                                  (half + 6, hy + 30), (-half - 6, hy + 30)]],
                       w.top, stroke=O, tension=0.3)
        self._collar(half)
        if w.apron:
            self._apron(half)
        if w.scarf:
            p.blob([self.body_pt(q) for q in [(-22, sy - 14), (22, sy - 14), (24, sy + 4),
                                              (-24, sy + 4)]], w.scarf, stroke=O, tension=0.6)
            p.blob([self.body_pt(q) for q in [(6, sy), (18, sy), (16, sy + 36), (4, sy + 34)]],
                   w.scarf, stroke=O, tension=0.4)

    def _apron(self, half):
        w, p, sy, hy = self.w, self.p, self.shoulder_y, self.hip_y
        ap = [(-half + 6, sy + 16), (half - 6, sy + 16), (half - 2, hy + w.legs * 0.3),
              (-half + 2, hy + w.legs * 0.3)]
        p.blob([self.body_pt(q) for q in ap], w.apron, stroke=O, tension=0.3)
        p.blob([self.body_pt(q) for q in [(-8, hy - 10), (8, hy - 10), (8, hy + 6),
                                          (-8, hy + 6)]], darker(w.apron, 0.15), stroke=O,
               width=2, tension=0.3)

    def _robe(self, kind):
        """A girl's yukata, oversized T-shirt, oversized coat or a blanket round her shoulders."""
        w, p, sy, hy = self.w, self.p, self.shoulder_y, self.hip_y
        colour = COSTUMES[kind]
        hem = {"yukata": self.foot_y - 14, "tshirt": hy + 26, "coat": hy + 46,
               "blanket": self.foot_y - 6}[kind]
        wide = {"yukata": 30, "tshirt": 36, "coat": 38, "blanket": 52}[kind]
        body = [(-24, sy - 10), (24, sy - 10), (wide, sy + 14), (wide - 2, hem), (-wide + 2, hem),
                (-wide, sy + 14)]
        p.blob([self.body_pt(q) for q in body], colour, stroke=O, tension=0.35)
        if kind == "yukata":
            for k in range(7):
                x, y = -20 + (k * 17) % 44, sy + 20 + k * 22
                p.circle(*self.body_pt((x, y)), 5, "#FFFFFF", stroke=None, extra=p.opacity(0.7))
            p.poly([self.body_pt(q) for q in [(-14, sy - 8), (10, sy + 34), (16, sy + 28),
                                              (-4, sy - 8)]], "#FFFFFF", stroke=O, width=2.5)
            p.blob([self.body_pt(q) for q in [(-28, hy - 34), (28, hy - 34), (28, hy - 10),
                                              (-28, hy - 10)]], w.girl.key, stroke=O,
                   tension=0.2)
        elif kind == "coat":
            p.line([self.body_pt((2, sy)), self.body_pt((2, hem))], darker(colour, 0.3), width=2.5)
            for k in range(4):
                p.circle(*self.body_pt((10, sy + 20 + k * 26)), 3, darker(colour, 0.4),
                         stroke=None)
        elif kind == "tshirt":
            p.path(f"M{self.body_pt((-10, sy - 8))[0]:.1f} {self.body_pt((-10, sy - 8))[1]:.1f} "
                   f"Q{self.body_pt((2, sy + 4))[0]:.1f} {self.body_pt((2, sy + 4))[1]:.1f} "
                   f"{self.body_pt((14, sy - 8))[0]:.1f} {self.body_pt((14, sy - 8))[1]:.1f}",
                   fill=None, stroke=O, width=2.5)
        elif kind == "blanket":
            p.line([self.body_pt((-wide + 10, sy + 40)), self.body_pt((wide - 14, hem - 40))],
                   darker(colour, 0.15), width=4)
            p.line([self.body_pt((-wide + 12, sy + 90)), self.body_pt((wide - 18, hem - 10))],
                   darker(colour, 0.15), width=4)

    def _collar(self, half):
        w, p, sy = self.w, self.p, self.shoulder_y
        if self.view == "back":
            if w.top_style == "hoodie":
                p.blob([self.body_pt(q) for q in [(-22, sy - 12), (22, sy - 12), (18, sy + 18),
                                                  (-18, sy + 18)]], darker(w.top, 0.12),
                       stroke=O, tension=0.7)
            return
        if w.top_style == "hoodie":
            p.blob([self.body_pt(q) for q in [(-24, sy - 10), (0, sy + 2), (24, sy - 10),
                                              (20, sy - 2), (0, sy + 12), (-20, sy - 2)]],
                   darker(w.top, 0.15), stroke=O, tension=0.6)
            for x in (-6, 6):
                p.line([self.body_pt((x, sy + 8)), self.body_pt((x, sy + 30))], "#FFFFFF",
                       width=3)
            p.blob([self.body_pt(q) for q in [(-16, sy + 46), (16, sy + 46), (18, sy + 62),
                                              (-18, sy + 62)]], darker(w.top, 0.1), stroke=O,
                   width=2, tension=0.4)
        elif w.top_style in ("jacket", "coat", "cardigan"):
            inner = "#FFFFFF" if w.top_style != "cardigan" else w.trim
            p.poly([self.body_pt(q) for q in [(-12, sy - 8), (0, sy + 24), (12, sy - 8)]], inner,
                   stroke=O, width=2.5)
            p.line([self.body_pt((0, sy + 24)), self.body_pt((0, self.hip_y))],
                   darker(w.top, 0.3), width=2.5)
            for k in range(3):
                p.circle(*self.body_pt((5, sy + 34 + k * 16)), 2.5, darker(w.top, 0.35),
                         stroke=None)
        elif w.top_style in ("shirt", "pyjamas"):
            p.poly([self.body_pt(q) for q in [(-14, sy - 8), (0, sy + 8), (14, sy - 8)]],
                   "#FFFFFF" if w.top_style == "shirt" else lighter(w.top, 0.4), stroke=O,
                   width=2.5)
            if w.top_style == "pyjamas":
                for k in range(3):
                    p.circle(*self.body_pt((0, sy + 20 + k * 16)), 3, "#FFFFFF", stroke=O,
                             width=1.5)
        elif w.top_style == "dress":
            p.blob([self.body_pt(q) for q in [(-16, sy - 8), (2, sy + 6), (20, sy - 8),
                                              (12, sy - 12), (2, sy - 4), (-8, sy - 12)]],
                   "#FFF3DC", stroke=O, width=2.5)

    # ---- head, hair and face --------------------------------------------------------------

    def _pen(self):
        dx, dy = self.head_shift()
        return hu.Pen(self.p, 1.0, self.neck, (dx, dy))

    def _head_group(self):
        """Wraps what follows in the head's turn about the neck."""
        return self.p.begin()

    def _end_head(self, start):
        dx, dy = self.head_shift()
        turn = self.pose.head * (-1 if self.view == "three" else 1)
        if not turn:
            return
        nx, ny = self.neck[0] + dx, self.neck[1] + dy
        k = self.p.k
        self.p.end(start, f' transform="rotate({turn:.1f} {nx * k:.1f} {ny * k:.1f})"')
        # the picture's crop must hold the turned head
        for cx, cy in ((-64, -26), (74, -26), (74, 150), (-64, 150)):
            x, y = _rot((cx + dx, cy + dy), (nx, ny), turn)
            self.p.box.add(x * k - 4, y * k - 4, x * k + 4, y * k + 4)

    def _hair_back(self):
        w = self.w
        start = self._head_group()
        pen = self._pen()
        style = w.hair_style
        if w.girl:
            if self.view != "back":
                hu.hair_back(w.girl, pen)
            self._end_head(start)
            return
        if style in ("long", "bun", "bob", "tails", "ponytail"):
            pts = {"long": [(-50, 50), (-46, 16), (0, 0), (42, 16), (52, 50), (54, 120),
                            (44, 150), (-44, 150), (-54, 120)],
                   "bob": [(-50, 52), (-46, 18), (0, 2), (42, 18), (52, 50), (50, 92), (38, 104),
                           (-38, 104), (-52, 92)],
                   "bun": [(-48, 50), (-44, 16), (0, 2), (40, 16), (48, 50), (40, 80), (-40, 80)],
                   "tails": [(-48, 52), (-44, 18), (0, 2), (40, 18), (50, 50), (46, 90),
                             (-46, 90)],
                   "ponytail": [(-48, 50), (-44, 16), (0, 2), (40, 16), (48, 50), (40, 84),
                                (-40, 84)]}[style]
            pen.shape(pts, w.hair)
            if style == "ponytail":
                pen.shape([(36, 30), (62, 40), (70, 90), (60, 120), (50, 90), (44, 54)], w.hair)
            if style == "tails":
                for side in (-1, 1):
                    x = 48 * side
                    pen.shape([(x, 36), (x + 18 * side, 50), (x + 20 * side, 96),
                               (x + 8 * side, 110), (x + 2 * side, 70)], w.hair)
        elif self.view == "back":
            pen.shape(hu.HEAD_FRONT, w.hair)
        self._end_head(start)

    def _head(self):
        w, p = self.w, self.p
        start = self._head_group()
        pen = self._pen()
        dx, dy = self.head_shift()
        if self.view == "back":
            hu.head(self.g, pen, "front")
            self._hair_front(pen, back=True)
            self._end_head(start)
            return
        hu.head(self.g, pen, "front" if self.view == "front" else "three")
        view = "front" if self.view == "front" else "three"
        hu.face(self.g, p, self.pose.expr, k=1.0, shift=(dx, dy), view=view)
        if w.wrinkles:
            for side in (-1, 1):
                ex = {("front", -1): -17, ("front", 1): 17, ("three", -1): -20,
                      ("three", 1): 13}[(view, side)]
                pen.shape([(ex - 8, 80), (ex, 83), (ex + 8, 80)], None, stroke="#C9A08A", width=2,
                          closed=False)
        if w.beard:
            mx = 0 if view == "front" else -5
            pen.shape([(mx - 14, 84), (mx, 80), (mx + 14, 84), (mx + 8, 90), (mx, 86),
                       (mx - 8, 90)], w.hair if w.hair_style != "bald" else "#E8E8E4")
        if w.glasses:
            hu.mini_glasses(self.g, pen, view)
        self._hair_front(pen)
        self._end_head(start)

    def _hair_front(self, pen, back=False):
        w = self.w
        if w.girl:
            if back:
                hu.hair_back(w.girl, pen)
                hu.accessory(w.girl, pen)
            else:
                hu.bangs(w.girl, pen)
            return
        h = w.hair
        style = w.hair_style
        if back:
            pen.shape([(-46, 60), (-44, 20), (0, 2), (42, 20), (46, 60), (40, 92), (-40, 92)],
                      h if style != "bald" else w.skin)
            if style == "bald":
                pen.shape([(-46, 50), (-40, 80), (40, 80), (46, 50), (40, 96), (-40, 96)], h)
        elif style == "bald":  # white hair at the sides, the crown bare
            for side in (-1, 1):
                pen.shape([(side * 44, 64), (side * 46, 36), (side * 34, 26), (side * 30, 50)], h)
            pen.shape([(-20, 18), (-4, 12), (12, 16)], None, stroke="#FFFFFF", width=3,
                      closed=False, extra=' opacity="0.5"')
        elif style in ("short", "messy"):
            pts = [(-46, 56), (-46, 20), (-18, 2), (18, 2), (44, 20), (46, 52), (40, 42),
                   (30, 34), (18, 40), (6, 30), (-8, 40), (-20, 30), (-32, 42), (-40, 40)]
            if style == "messy":
                pts = [(-48, 58), (-50, 22), (-30, 6), (-8, -4), (14, 0), (38, 8), (50, 26),
                       (48, 54), (42, 40), (30, 44), (22, 30), (8, 42), (-4, 30), (-18, 44),
                       (-30, 32), (-40, 46)]
            pen.shape(pts, h)
        elif style in ("long", "bob", "tails", "ponytail", "bun"):
            pen.shape([(-46, 60), (-44, 20), (-18, 3), (16, 3), (42, 20), (46, 56), (38, 40),
                       (24, 44), (10, 34), (-6, 42), (-20, 34), (-34, 44), (-40, 46)], h)
            if style == "bun":
                pen.ellipse(0, -4, 22, 16, h)
        if w.hat and not back:
            pen.shape([(-56, 24), (56, 24), (50, 14), (30, 10), (30, -16), (-30, -16), (-30, 10),
                       (-50, 14)], w.hat)
            pen.shape([(-30, 2), (30, 2), (30, 10), (-30, 10)], darker(w.hat, 0.3))
        if not back and style not in ("bald",):
            pen.shape([(-26, 14), (-6, 8), (16, 10)], None, stroke="#FFFFFF", width=3,
                      closed=False, extra=' opacity="0.4"')


def person(who, pose_name, pose: Pose, person_obj=None):
    """The picture KitPerson{key}{pose_name} and its origin."""
    w = person_obj or PEOPLE[who]
    fig = Figure(w, pose, f"KitPerson{w.key}{pose_name}")
    part = fig.draw()
    return part, fig.foot_y
