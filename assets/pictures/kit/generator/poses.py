"""Poses the story pictures share, as functions of an expression and a few choices. Angles as
in people.py: degrees from hanging down, positive forwards (or outwards from the front)."""

from people import Pose


def _pose(kw, **defaults):
    """A pose of the defaults, any of which the caller's keywords override."""
    defaults.update(kw)
    return Pose(**defaults)


def stand(expr="normal", view="three", head=0, **kw):
    return _pose(kw, view=view, expr=expr, head=head)


def walk(expr="normal", phase=0, head=0, view="three", **kw):
    s = 1 if phase == 0 else -1
    return _pose(kw, view=view, expr=expr, head=head, arm_far=(-18 * s, 10), arm_near=(18 * s, 10),
                leg_far=(22 * s, 6), leg_near=(-22 * s, 10))


def run(expr="surprised", lean=12, **kw):
    return _pose(kw, expr=expr, arm_far=(45, 60), arm_near=(-40, -30), leg_far=(42, 40),
                leg_near=(-32, 14), lean=lean)


def sit(expr="normal", view="three", arms=(10, 30), head=0, **kw):
    """Sitting on a seat about 0.4 of the figure's height above the feet."""
    return _pose(kw, view=view, expr=expr, head=head, leg_far=(86, -84), leg_near=(88, -86),
                 drop=40,
                arm_far=arms, arm_near=arms)


def sit_front(expr="normal", arms=(12, 20), head=0, **kw):
    return _pose(kw, view="front", expr=expr, head=head, leg_far=(30, -30), leg_near=(30, -30),
                 drop=40,
                arm_far=arms, arm_near=arms)


def crouch(expr="smile", reach=60, head=0, **kw):
    return _pose(kw, expr=expr, head=head, leg_far=(118, -150), leg_near=(104, -142), drop=62,
                 lean=18,
                arm_near=(reach, 30), arm_far=(reach - 10, 40))


def kneel(expr="normal", view="three", arms=(30, 40), head=0, **kw):
    return _pose(kw, view=view, expr=expr, head=head, leg_far=(92, -95), leg_near=(94, -96),
                 drop=56,
                arm_far=arms, arm_near=arms)


def hold(expr="smile", view="front", head=0, **kw):
    """Holding something before the chest in both hands."""
    return _pose(kw, view=view, expr=expr, head=head, arm_far=(28, 110), arm_near=(28, 110))


def hug_chest(expr="smile", view="three", head=0, **kw):
    return _pose(kw, view=view, expr=expr, head=head, arm_far=(10, 86), arm_near=(4, 90))


def wave(expr="smile", view="front", head=0, **kw):
    return _pose(kw, view=view, expr=expr, head=head, arm_near=(150, 20))


def reach(expr="normal", angle=80, **kw):
    return _pose(kw, expr=expr, arm_near=(angle, 0))


def arms_wide(expr="happy", view="front", **kw):
    return _pose(kw, view=view, expr=expr, arm_far=(110, 0), arm_near=(110, 0))


def umbrella(expr="normal", view="three", **kw):
    """The near hand raised to hold an umbrella's handle at about the chin."""
    return _pose(kw, view=view, expr=expr, arm_near=(60, 100))


def back(head=0, **kw):
    return _pose(kw, view="back", head=head)
