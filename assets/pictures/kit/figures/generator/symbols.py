"""Symbol data for the library (the format of assets/README.md) and a small rig that turns
per-frame keys of a group and its jointed parts into keyframed instances."""

import math

from svgkit import num


def r2(v):
    return float(num(v)) if "." in num(v) else int(num(v))


def picture(name, ref, x=0, y=0, **extra):
    d = {"name": name, "picture": ref}
    if x or y:
        d.update(x=r2(x), y=r2(y))
    d.update(extra)
    return d


def clip(name, ref, **extra):
    d = {"name": name, "symbol": ref}
    d.update(extra)
    return d


def symbol(name, layers, frames=1, labels=None, scripts=None, comment=None):
    s = {"name": name}
    if comment:
        s["comment"] = comment
    if frames != 1:
        s["frames"] = frames
    if labels:
        s["labels"] = labels
    s["layers"] = [{"name": ln, "instances": insts} for ln, insts in layers]
    if scripts:
        s["scripts"] = {str(k): v for k, v in sorted(scripts.items())}
    return s


def one_picture(name, ref, origin, comment=None):
    """A symbol holding one picture, with the symbol's origin where the picture's figure
    coordinates have theirs."""
    return symbol(name, [("art", [picture("", ref, origin[0], origin[1])])], comment=comment)


class Track:
    """Values keyed by frame, linear in between; a key past the last frame shapes the loop."""

    def __init__(self, keys, default):
        self.keys = sorted(keys.items()) if keys else []
        self.default = default

    def at(self, f):
        if not self.keys:
            return self.default
        if f <= self.keys[0][0]:
            return self.keys[0][1]
        for (f0, v0), (f1, v1) in zip(self.keys, self.keys[1:]):
            if f0 <= f <= f1:
                t = (f - f0) / (f1 - f0)
                if isinstance(v0, tuple):
                    return tuple(a + (b - a) * t for a, b in zip(v0, v1))
                return v0 + (v1 - v0) * t
        return self.keys[-1][1]

    def frames(self):
        return [f for f, _ in self.keys]


def group_track(keys, x0=0.0, y0=0.0):
    """Group keys {frame: {x, y, r, sx, sy}} (unset values carry over) as a track of
    (x, y, r, sx, sy), offset by (x0, y0)."""
    full = {}
    last = dict(x=0, y=0, r=0, sx=1, sy=1)
    for f in sorted(keys):
        last = {**last, **keys[f]}
        full[f] = (last["x"] + x0, last["y"] + y0, last["r"], last["sx"], last["sy"])
    if 1 not in full:
        full[1] = (x0, y0, 0, 1, 1)
    return Track(full, (x0, y0, 0, 1, 1))


def apply_group(g, p):
    """Figure coordinates of a point `p` of the group under placement g."""
    x, y, r, sx, sy = g
    a = math.radians(r)
    px, py = p[0] * sx, p[1] * sy
    return (x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a))


def rigged(name, kind, ref, anchor, group, frames, span=None, joint=None, side=1, extra_keys=(),
           pivot=None):
    """An instance whose placement follows `group` (a Track of (x, y, r, sx, sy)); `anchor` is
    where its own origin sits in group coordinates; `joint` (a Track of degrees) turns it about
    `pivot` (default: that origin), outwards for side +1 and mirrored for side -1."""
    first, last = span or (1, frames)
    times = {first, last}
    for t in group.frames() + (joint.frames() if joint else []) + list(extra_keys):
        if first <= t <= last:
            times.add(t)
    keys = []
    for t in sorted(times):
        g = group.at(t)
        turn = side * joint.at(t) if joint else 0
        at = anchor
        if turn and pivot:
            a = math.radians(turn)
            dx, dy = anchor[0] - pivot[0], anchor[1] - pivot[1]
            at = (pivot[0] + dx * math.cos(a) - dy * math.sin(a),
                  pivot[1] + dx * math.sin(a) + dy * math.cos(a))
        x, y = apply_group(g, at)
        k = {"frame": t, "x": r2(x), "y": r2(y)}
        rot = g[2] + turn
        if abs(rot) > 1e-6:
            k["rotation"] = r2(rot)
        if abs(g[3] - 1) > 1e-6:
            k["scaleX"] = r2(g[3])
        if abs(g[4] - 1) > 1e-6:
            k["scaleY"] = r2(g[4])
        keys.append(k)
    # Values a later key leaves out carry over: repeat the defaults where a transform returns.
    for prev, cur in zip(keys, keys[1:]):
        for field, default in (("rotation", 0), ("scaleX", 1), ("scaleY", 1)):
            if field in prev and field not in cur:
                cur[field] = default
    for k in keys[:-1]:
        k["tween"] = True
    d = {"name": name, kind: ref}
    if span:
        d["from"], d["to"] = first, last
    first_key = keys[0]
    d.update({k: v for k, v in first_key.items() if k not in ("frame", "tween")})
    if len(keys) > 1:
        d["keyframes"] = [{"frame": first, "tween": True}] + keys[1:]
    return d


def faded(name, kind, ref, x, y, alphas, scales=None, span=None, rotation=0):
    """An overlay at (x, y) whose opacity (and scale) follow keyed values."""
    a_t, s_t = Track(alphas, 1), Track(scales or {}, 1)
    first, last = span or (min(alphas), max(alphas))
    times = sorted({first, last, *[f for f in alphas if first <= f <= last],
                    *[f for f in (scales or {}) if first <= f <= last]})
    keys = []
    for t in times:
        k = {"frame": t, "alpha": r2(a_t.at(t))}
        if scales:
            k["scale"] = r2(s_t.at(t))
        keys.append(k)
    for k in keys[:-1]:
        k["tween"] = True
    d = {"name": name, kind: ref, "from": first, "to": last, "x": r2(x), "y": r2(y)}
    if rotation:
        d["rotation"] = rotation
    d.update({k: v for k, v in keys[0].items() if k not in ("frame", "tween")})
    d["keyframes"] = [{"frame": first, "tween": True}] + keys[1:]
    return d
