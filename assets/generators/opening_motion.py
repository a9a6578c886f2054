"""Motion for the opening's symbols: tracks of keyframes with eased segments, a camera that
zooms a whole scene about a point, and the instances they become. Easing is written as a few
linear tweens, since the runtime tweens linearly."""
from kit import inst, r

PROPS = ("x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha")
DEFAULTS = {"x": 0, "y": 0, "scale": 1, "scaleX": None, "scaleY": None, "rotation": 0, "alpha": 1}


def ease(t, kind):
    if kind == "in":
        return t * t
    if kind == "out":
        return 1 - (1 - t) * (1 - t)
    if kind == "inout":
        return 3 * t * t - 2 * t * t * t
    return t


class Track:
    """Keyframes of one instance: each key sets some properties from its frame on; a key with
    `tween` moves linearly to the next one. Unset properties carry over."""

    def __init__(self, frame, **pose):
        self.keys = [[frame, dict(pose), False]]

    def hold(self, frame, **pose):
        """From `frame` on, these values, without a tween into them."""
        self.keys.append([frame, dict(pose), False])
        return self

    def to(self, frame, kind="linear", steps=None, **pose):
        """Moves from the last key to these values at `frame`, eased by `kind`."""
        start_frame, _, _ = self.keys[-1]
        start = self.pose_at(start_frame)
        self.keys[-1][2] = True
        span = frame - start_frame
        n = steps if steps is not None else (1 if kind == "linear" else max(1, min(4, span // 3)))
        for i in range(1, n):
            f = start_frame + round(span * i / n)
            if f <= self.keys[-1][0] or f >= frame:
                continue
            t = ease((f - start_frame) / span, kind)
            mid = {p: start[p] + (v - start[p]) * t for p, v in pose.items()
                   if isinstance(v, (int, float)) and not isinstance(v, bool)}
            self.keys.append([f, mid, True])
        self.keys.append([frame, dict(pose), False])
        return self

    def pose_at(self, frame):
        """Every property's value in force at `frame` (tweens interpolated)."""
        pose = dict(DEFAULTS)
        pose["visible"] = None
        for i, (f, values, tween) in enumerate(self.keys):
            if f > frame:
                break
            pose.update(values)
            nxt = self.keys[i + 1] if i + 1 < len(self.keys) else None
            if tween and nxt and nxt[0] > frame:
                t = (frame - f) / (nxt[0] - f)
                after = dict(pose)
                after.update(nxt[1])
                for p in PROPS:
                    a, b = pose.get(p), after.get(p)
                    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
                        pose[p] = a + (b - a) * t
                break
        return pose

    def frames(self):
        return [f for f, _, _ in self.keys]


class Camera:
    """A zoom about a point of the stage: what stands at world point w is drawn at
    p + (w - p) * s. Keys are (frame, s, px, py); between keys everything moves linearly."""

    def __init__(self, keys):
        self.keys = sorted(keys)

    def at(self, frame):
        ks = self.keys
        if frame <= ks[0][0]:
            return ks[0][1:]
        for (f0, *a), (f1, *b) in zip(ks, ks[1:]):
            if f0 <= frame <= f1:
                t = (frame - f0) / (f1 - f0) if f1 > f0 else 1
                return tuple(x + (y - x) * t for x, y in zip(a, b))
        return ks[-1][1:]

    def moving(self, f0, f1):
        return any(self.at(f) != self.at(f0) for f in range(f0, f1 + 1))


def eased_camera(points, kind="inout"):
    """Camera keys from (frame, s, px, py) points, each segment eased with a few sub-keys."""
    keys = [points[0]]
    for (f0, *a), (f1, *b) in zip(points, points[1:]):
        n = max(1, min(6, (f1 - f0) // 2))
        for i in range(1, n + 1):
            f = f0 + round((f1 - f0) * i / n)
            t = ease((f - f0) / (f1 - f0), kind)
            keys.append((f,) + tuple(x + (y - x) * t for x, y in zip(a, b)))
    return keys


def placed(name, track, first, last, camera=None, **kind):
    """An instance of `kind` (symbol=, picture=, shape=, text=) present from `first` to `last`,
    moved by `track` and, when given, by `camera`."""
    frames = sorted(set(f for f in track.frames() if first <= f <= last) | {first})
    if camera:
        extra = {f for f, *_ in camera.keys if first <= f <= last}
        held = {f - 1 for i, (f, _, _) in enumerate(track.keys)
                if i > 0 and not track.keys[i - 1][2] and first < f <= last}
        frames = sorted(set(frames) | extra | held)
    keys = []
    for i, f in enumerate(frames):
        pose = track.pose_at(f)
        nxt = frames[i + 1] if i + 1 < len(frames) else None
        tween = False
        if nxt is not None:
            own = [k for k in track.keys if k[0] <= f]
            tween = bool(own and own[-1][2] and track.keys.index(own[-1]) + 1 < len(track.keys)
                         and track.keys[track.keys.index(own[-1]) + 1][0] >= nxt)
            if camera and camera.moving(f, nxt):
                tween = True
        key = {"frame": f}
        sx = pose["scaleX"] if pose["scaleX"] is not None else pose["scale"]
        sy = pose["scaleY"] if pose["scaleY"] is not None else pose["scale"]
        x, y = pose["x"], pose["y"]
        if camera:
            s, px, py = camera.at(f)
            x, y, sx, sy = px + (x - px) * s, py + (y - py) * s, sx * s, sy * s
        key.update({"x": r(round(x, 2)), "y": r(round(y, 2))})
        if abs(sx - sy) < 1e-9:
            key["scale"] = r(round(sx, 4))
        else:
            key["scaleX"], key["scaleY"] = r(round(sx, 4)), r(round(sy, 4))
        if pose["rotation"]:
            key["rotation"] = r(round(pose["rotation"], 2))
        key["alpha"] = r(round(pose["alpha"], 3))
        if pose["visible"] is not None:
            key["visible"] = pose["visible"]
        if tween:
            key["tween"] = True
        keys.append(key)
    first_key = {k: v for k, v in keys[0].items() if k not in ("frame", "tween")}
    d = inst(name, from_=first, to=last, **kind)
    d.update(first_key)
    d["keyframes"] = keys
    return d


def still(name, first, last, x=0, y=0, camera=None, **kind):
    """An instance standing still at (x, y) (moved only by the camera)."""
    return placed(name, Track(first, x=x, y=y), first, last, camera, **kind)
