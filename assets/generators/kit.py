"""Helpers the asset generators share: symbol JSON pieces and small SVG writers.

A generator builds a list of symbols with these helpers and writes it with write_symbols(); the
pictures it needs it writes with write_svg(). Coordinates are stage units (640 x 960).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))

# The palette of the art direction.
INK = "#412A13"
PAPER = "#FAFDD4"
PAPER2 = "#FFF3DC"
WOOD = "#252423"
NIGHT = "#0B2D3D"
ICE = "#D4FCFD"
MINT = "#9ED6D0"
GIRL = {1: "#FF3300", 2: "#FFFF66", 3: "#CC6699", 4: "#CCCCCC"}
FONT = "Noto Sans CJK SC"
WHITE = "#FFFFFF"
# The outline of figures and props.
LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % INK


def darker(hex_colour, factor=0.7):
    """The colour scaled towards black (rims of plates)."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * factor), int(g * factor), int(b * factor))


def lighter(hex_colour, t=0.5):
    """The colour moved a share t of the way towards white (glass, cushions, highlights)."""
    h = hex_colour.lstrip("#")
    c = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02X%02X%02X" % tuple(int(v + (255 - v) * t) for v in c)


def heart_path(cx, cy, s):
    """A heart centred at (cx, cy), s wide and about 0.9 s tall, as path data."""
    pts = [(0, -0.3), (-0.08, -0.58), (-0.5, -0.62), (-0.5, -0.22), (-0.5, 0.08), (-0.16, 0.26),
           (0, 0.46), (0.16, 0.26), (0.5, 0.08), (0.5, -0.22), (0.5, -0.62), (0.08, -0.58),
           (0, -0.3)]
    p = ["%.1f %.1f" % (cx + x * s, cy + (y + 0.08) * s) for x, y in pts]
    return "M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % tuple(p)


def r(v):
    """Rounds for the JSON (no float noise in the data)."""
    return round(v, 2) if isinstance(v, float) else v


# ---- symbol pieces -------------------------------------------------------------------------

def inst(name="", **kw):
    """An instance: one of symbol=, picture=, text=, shape=, plus placement keys."""
    d = {"name": name} if name is not None else {}
    for k, v in kw.items():
        if v is None:
            continue
        if k == "from_":
            k = "from"
        d[k] = r(v) if not isinstance(v, (list, dict)) else v
    return d


def layer(name, *instances):
    return {"name": name, "instances": list(instances)}


def symbol(name, layers=(), frames=None, scripts=None, labels=None, cls=None, comment=None):
    s = {"name": name}
    if cls:
        s["class"] = cls
    if comment:
        s["comment"] = comment
    if frames and frames > 1:
        s["frames"] = frames
    if labels:
        s["labels"] = labels
    s["layers"] = list(layers)
    if scripts:
        s["scripts"] = {str(k): v for k, v in sorted(scripts.items())}
    return s


def text(value="", width=200, height=40, size=24, color=INK, align="left", bold=False, **kw):
    t = {"text": value, "width": r(width), "height": r(height), "size": size, "color": color,
         "align": align}
    if bold:
        t["bold"] = True
    t.update(kw)
    return t


CLEAR = "#00FFFFFF"


def ad_area(name, x, y, w, h):
    """Where an ad page goes: the slot takes the instance's origin as its top left corner."""
    return inst(name, x=x, y=y, shape=[rect(0, 0, w, h, CLEAR)])


def rect(x, y, w, h, fill, stroke=None, width=None, radius=None):
    d = {"roundRect" if radius else "rect": [r(x), r(y), r(w), r(h)], "fill": fill}
    if radius:
        d["radius"] = r(radius)
    if stroke:
        d["stroke"] = stroke
        d["strokeWidth"] = width or 2
    return d


def ellipse(x, y, w, h, fill, stroke=None, width=None):
    d = {"ellipse": [r(x), r(y), r(w), r(h)], "fill": fill}
    if stroke:
        d["stroke"] = stroke
        d["strokeWidth"] = width or 2
    return d


def plate(x, y, w, h, fill, radius=None, rim=None):
    """A rounded plate with a 2 px darker rim (buttons, panels)."""
    return rect(x, y, w, h, fill, rim or darker(fill), 2, radius if radius is not None else h * 0.3)


def pop_in(name, sym, x=0, y=0, open_frame=13, close_to=19, start_scale=0.3):
    """A panel that scales in from 0.3 with a small overshoot and back out: the room's popup
    timeline (frames 2..open_frame opening, open_frame+1..close_to closing)."""
    over = open_frame - 3
    return inst(name, symbol=sym, x=x, y=y, scale=start_scale, alpha=0, keyframes=[
        {"frame": 2, "tween": True},
        {"frame": over, "scale": 1.08, "alpha": 1, "tween": True},
        {"frame": open_frame, "scale": 1},
        {"frame": open_frame + 1, "tween": True},
        {"frame": close_to, "scale": start_scale, "alpha": 0},
    ])


def button_body(name, w, h, fill, label, size=26, color=WHITE, icon=None, extra=()):
    items = [inst("face", shape=[plate(-w / 2, -h / 2, w, h, fill, radius=h * 0.32)])]
    if icon:
        items.append(inst("icon", picture=icon, x=-w / 2 + 14, y=-22))
    lx = -w / 2 + (60 if icon else 0)
    items.append(inst("label", x=lx, y=-size * 0.72,
                      text=text(label, w - (70 if icon else 0), size * 1.5, size, color,
                                "center", bold=True)))
    items.extend(extra)
    return symbol(name, [layer("plate", *items)])


POPUP_SCRIPTS = {1: ["stop", "mouseOff"], 2: ["mouseOff"], 13: ["stop", "mouseOn"],
                 14: ["mouseOff"], 19: ["stop", {"cue": "finishPopAnimation"}]}


def popup_scripts(open_cue=None, close_cue="finishPopAnimation"):
    s = {k: list(v) for k, v in POPUP_SCRIPTS.items()}
    if open_cue:
        s[13].append({"cue": open_cue})
    s[19] = ["stop", {"cue": close_cue}]
    return s


def talk_box_keys(y=60):
    """The talk box's keyframes: from frame 2 it rises in from `y` below and rests at 8; from
    the label `quake` at 9 it shakes until 19."""
    return [{"frame": 2, "tween": True},
            {"frame": 6, "y": -6, "alpha": 1, "tween": True},
            {"frame": 8, "y": 0},
            {"frame": 9, "x": -12, "tween": True},
            {"frame": 11, "x": 12, "tween": True},
            {"frame": 13, "x": -10, "tween": True},
            {"frame": 15, "x": 8, "tween": True},
            {"frame": 17, "x": -4, "tween": True},
            {"frame": 19, "x": 0}]


def write_symbols(filename, symbols):
    path = os.path.join(ROOT, "symbols", filename)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path


# ---- pictures ------------------------------------------------------------------------------

def svg(width, height, body, defs=""):
    d = "  <defs>\n%s  </defs>\n" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            "%s%s</svg>\n" % (r(width), r(height), r(width), r(height), d, body))


def vertical_gradient(gid, *stops):
    """A top-to-bottom gradient for a picture's defs. Each stop is a colour (the stops spread
    evenly from top to bottom) or (offset, colour) or (offset, colour, opacity)."""
    parts = []
    for i, stop in enumerate(stops):
        if isinstance(stop, str):
            stop = ("%g" % (i / max(1, len(stops) - 1)), stop)
        opacity = ' stop-opacity="%s"' % stop[2] if len(stop) > 2 else ""
        parts.append('<stop offset="%s" stop-color="%s"%s/>' % (stop[0], stop[1], opacity))
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>\n'
            % (gid, "".join(parts)))


def radial_gradient(gid, stops, cx=0.5, cy=0.5, radius=0.5):
    """A radial gradient for a picture's defs; stops are (offset, colour, opacity)."""
    parts = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % s for s in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>\n'
            % (gid, cx, cy, radius, parts))


def write_svg(folder, name, content):
    path = os.path.join(ROOT, "pictures", folder, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    return path


def popup_panel(w, h, fill="#FAFDD4", hearts=True):
    """The body of a popup's panel: a cream plate with an inner rim and a row of pale hearts
    along its foot."""
    row = "".join('<path d="%s" fill="#F7D6DD" opacity="0.8"/>' % heart_path(x, h - 60, 26)
                  for x in range(60, w - 40, 80)) if hearts else ""
    return ('<rect x="2" y="2" width="%d" height="%d" rx="34" fill="%s" stroke="#B9A57E" '
            'stroke-width="3"/><rect x="16" y="16" width="%d" height="%d" rx="26" fill="none" '
            'stroke="#E3D2AE" stroke-width="2"/>%s' % (w - 4, h - 4, fill, w - 32, h - 32, row))


def read_lines(textmaster_name):
    """The lines of a text-master resource (index 0 is the first line)."""
    path = os.path.join(ROOT, "textmaster", textmaster_name + ".txt")
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f]
