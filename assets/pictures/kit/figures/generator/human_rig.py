"""The human form's symbols: blinking faces and the nine motions, flat clips whose parts move
with the body (a bob, a hop, a squash from the feet) while arms, legs and head turn at joints."""

import human as hu
from faces import BLINKING, EXPRESSIONS
from glasses_rig import POSES
from symbols import Track, faded, group_track, one_picture, picture, rigged, symbol

POSE_FACES = {
    1: {"Normal": "normal", "Flap": "shy", "Shine": "smile", "Close": "closed",
        "Open": "surprised", "Jump": "happy", "OneFlap": "shy", "Walk": "normal"},
    2: {"Normal": "normal", "Flap": "smile", "Shine": "happy", "Close": "closed",
        "Open": "surprised", "Jump": "surprised", "OneFlap": "smile", "Walk": "normal"},
    3: {"Normal": "normal", "Flap": "happy", "Shine": "happy", "Close": "closed",
        "Open": "surprised", "Jump": "happy", "OneFlap": "happy", "Walk": "smile"},
    4: {"Normal": "normal", "Flap": "happy", "Shine": "smile", "Close": "closed",
        "Open": "surprised", "Jump": "surprised", "OneFlap": "smile", "Walk": "normal"},
}

# Parts back to front, with the joint that turns each: (tag, joint, pivot).
HEAD_PIVOT = hu.NECK
LAYOUT = [("HairBack", "head", HEAD_PIVOT), ("ArmFar", "armFar", hu.SHOULDER_FAR),
          ("LegFar", "legFar", hu.HIP_FAR), ("LegNear", "legNear", hu.HIP_NEAR),
          ("Body", None, None), ("ArmNear", "armNear", hu.SHOULDER_NEAR),
          ("Head", "head", HEAD_PIVOT), ("face", "head", HEAD_PIVOT),
          ("Glasses", "head", HEAD_PIVOT), ("Bangs", "head", HEAD_PIVOT)]


def face_symbol(n, expr):
    return f"KitH{n}Face{expr.capitalize()}"


class HumanKit:
    def __init__(self, girl):
        self.girl = girl
        self.parts = []
        self.origins = {}
        self.symbols = []

    def _add(self, part):
        self.parts.append(part)
        self.origins[part.name] = part.svg()[1]

    def build(self):
        girl, n = self.girl, self.girl.n
        for part in hu.parts(girl).values():
            self._add(part)
        self._add(hu.back_view(girl))
        for expr in EXPRESSIONS:
            self._add(hu.face_part(girl, expr))
            if expr in BLINKING:
                self._add(hu.face_part(girl, expr, blink=True))
        for expr in EXPRESSIONS:
            art = f"KitH{n}Face{expr.capitalize()}"
            ox, oy = self.origins[art]
            if expr not in BLINKING:
                self.symbols.append(one_picture(face_symbol(n, expr), art, (ox, oy),
                                                comment=f"human face '{expr}'"))
                continue
            period = 66 + 7 * n
            bx, by = self.origins[art + "Blink"]
            self.symbols.append(symbol(face_symbol(n, expr), [("eyes", [
                picture("open", art, ox, oy, to=period - 5),
                picture("shut", art + "Blink", bx, by, **{"from": period - 4, "to": period - 2}),
                picture("again", art, ox, oy, **{"from": period - 1})])],
                frames=period, comment=f"human face '{expr}', blinking every {period} frames"))
        return self

    def motion(self, pose, frames, group=None, joints=None, faces=None, overlays=(), end=None,
               back=False):
        n = self.girl.n
        # The body squashes and turns about her feet.
        keys = {f: {**v} for f, v in (group or {}).items()}
        gt = group_track(keys, 0, hu.FEET)
        joints = {k: Track(v, 0) for k, v in (joints or {}).items()}
        insts = []
        if back:
            o = self.origins[f"KitH{n}BackView"]
            insts.append(rigged("back", "picture", f"KitH{n}BackView", (o[0], o[1] - hu.FEET),
                                gt, frames))
        else:
            for tag, joint, pivot in LAYOUT:
                jt = joints.get(joint) if joint else None
                piv = (pivot[0], pivot[1] - hu.FEET) if pivot else None
                if tag == "face":
                    for i, (a, b, expr) in enumerate(faces or [(1, frames, "normal")]):
                        insts.append(rigged("face" if i == 0 else f"face{i + 1}", "symbol",
                                            face_symbol(n, expr), (0, -hu.FEET), gt, frames,
                                            span=None if (a, b) == (1, frames) else (a, b),
                                            joint=jt, pivot=piv))
                    continue
                name = f"KitH{n}{tag}"
                o = self.origins[name]
                insts.append(rigged(tag[0].lower() + tag[1:], "picture", name,
                                    (o[0], o[1] - hu.FEET), gt, frames, joint=jt, pivot=piv))
        layers = [("girl", insts)]
        if overlays:
            layers.append(("effects", list(overlays)))
        return symbol(f"KitH{n}{pose}", layers, frames=frames,
                      scripts={frames: end} if end else None,
                      comment=f"human pose '{pose}' of girl {n}, facing left")

    def motions(self, reaction_end):
        n = self.girl.n
        face = POSE_FACES[n]
        out = {}
        out["Normal"] = self.motion("Normal", 96, {1: {"sy": 1}, 49: {"sy": 1.012}, 97: {"sy": 1}},
                                    {"head": {1: 0, 49: -2, 97: 0}, "armFar": {1: 2, 49: -2, 97: 2},
                                     "armNear": {1: -2, 49: 2, 97: -2}},
                                    faces=[(1, 96, face["Normal"])])
        flap = {"armFar": _swing(24 if n == 4 else 8, 8, 10, 70),
                "armNear": _swing(24 if n == 4 else 8, 8, -10, -70),
                "head": _swing(24 if n == 4 else 8, 8, 0, -4)}
        hop = {}
        for s in range(1, (24 if n == 4 else 8) + 1, 8):
            hop[s] = {"y": 0}
            hop[s + 3] = {"y": -6}
        hop[(24 if n == 4 else 8) + 1] = {"y": 0}
        length = 24 if n == 4 else 8
        out["Flap"] = self.motion("Flap", length, hop, flap, faces=[(1, length, face["Flap"])],
                                  end=reaction_end if n == 4 else None)
        gy = -hu.FEET
        out["Shine"] = self.motion(
            "Shine", 36, {1: {"y": 0}, 8: {"y": -3}, 28: {"y": -3}, 36: {"y": 0}},
            {"head": {1: 0, 8: -5, 28: -5, 36: 0}, "armNear": {1: 0, 8: -20, 28: -20, 36: 0}},
            faces=[(1, 36, face["Shine"])],
            overlays=[faded("shine", "picture", f"KitH{n}GlassesShine",
                            *self.origins[f"KitH{n}GlassesShine"], {1: 0, 8: 0.9, 24: 0.9, 34: 0},
                            span=(1, 36)),
                      faded("sparkle1", "symbol", "KitSparkle", 28, 40, {3: 0, 6: 1, 18: 1, 24: 0},
                            {3: 0.2, 8: 0.9, 14: 0.6, 24: 0.2}),
                      faded("sparkle2", "symbol", "KitSparkleSmall", -40, 50,
                            {9: 0, 12: 1, 24: 1, 30: 0}, {9: 0.2, 14: 1, 30: 0.3})],
            end=reaction_end)
        out["Back"] = self.motion("Back", 96, {1: {"r": 0}, 25: {"r": -1.5}, 73: {"r": 1.5},
                                              97: {"r": 0}}, back=True)
        out["Close"] = self.motion("Close", 60, None, {"head": {1: 0, 10: 6, 60: 6}},
                                   faces=[(1, 60, face["Close"])], end=reaction_end)
        out["Open"] = self.motion("Open", 12, {1: {"y": 0}, 3: {"y": -8}, 6: {"y": 0}},
                                  {"armFar": {1: 0, 3: 30, 8: 22}, "armNear": {1: 0, 3: -30, 8: -22},
                                   "head": {1: 0, 3: 3, 8: 2}},
                                  faces=[(1, 12, face["Open"])], end=["stop"])
        out["Jump"] = self.motion(
            "Jump", 24,
            {1: {"y": 0}, 3: {"y": 0, "sx": 1.05, "sy": 0.92}, 5: {"y": -14, "sx": 0.96, "sy": 1.05},
             9: {"y": -50, "sx": 1, "sy": 1}, 13: {"y": -14}, 14: {"y": 0, "sx": 1.06, "sy": 0.9},
             17: {"sx": 0.99, "sy": 1.02}, 20: {"sx": 1, "sy": 1}},
            {"armFar": {1: 0, 3: -10, 6: 150, 11: 140, 14: 20, 18: 0},
             "armNear": {1: 0, 3: 10, 6: -150, 11: -140, 14: -20, 18: 0},
             "legFar": {1: 0, 5: 0, 8: 18, 12: 0}, "legNear": {1: 0, 5: 0, 8: -14, 12: 0}},
            faces=[(1, 4, face["Normal"]), (5, 16, face["Jump"]), (17, 24, face["Normal"])],
            end=reaction_end)
        out["OneFlap"] = self.motion("OneFlap", 16, {1: {"y": 0}, 5: {"y": -3}, 10: {"y": 0}},
                                     {"armNear": {1: 0, 4: -150, 7: -120, 10: -150, 14: 0},
                                      "head": {1: 0, 5: -4, 14: 0}},
                                     faces=[(1, 16, face["OneFlap"])], end=reaction_end)
        out["Walk"] = self.motion(
            "Walk", 16, {1: {"y": 0}, 5: {"y": -4}, 9: {"y": 0}, 13: {"y": -4}, 17: {"y": 0}},
            {"legFar": {1: 24, 9: -24, 17: 24}, "legNear": {1: -24, 9: 24, 17: -24},
             "armFar": {1: -20, 9: 20, 17: -20}, "armNear": {1: 20, 9: -20, 17: 20},
             "head": {1: -2, 9: 2, 17: -2}},
            faces=[(1, 16, face["Walk"])])
        return [out[p] for p in POSES]


def _swing(frames, period, rest, amp):
    keys = {}
    for s in range(1, frames + 1, period):
        keys[s] = rest
        keys[s + period // 2 - 1] = amp
    keys[frames + 1] = rest
    return keys
