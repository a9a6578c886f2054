"""Light and weather laid over a place: dusk, night, morning sun, rain, snow, lightning, the
sepia of old memories, the haze of a soft one, dream fog and glimmer, a vignette, falling
petals, and the view through each girl's glasses. Each is 640 x 960 and mostly transparent;
a story picture shows its middle (about x 60..580, y 285..675)."""

import math

import nature as na
from canvas import OUTLINE as O
from canvas import Plate, registrar, rng
import glasses as gl  # noqa: E402 (the figure kit's, on the path canvas sets)
from girls import GIRLS  # noqa: E402

OVERLAYS = {}
overlay = registrar(OVERLAYS, "KitOverlay")


def pictures():
    out = []
    for name, fn in OVERLAYS.items():
        p = Plate(name)
        fn(p)
        out.append(p)
    for girl in GIRLS:
        p = Plate(f"KitOverlayLens{girl.n}")
        lens_view(p, girl)
        out.append(p)
    return out


def _wash(p, stops):
    p.rect(0, 0, 640, 960, p.linear(stops))


def _vignette(p, colour, a, inner=0.55):
    g = p.radial([(0, colour, 0), (inner, colour, 0), (1, colour, a)], r=0.62)
    p.rect(0, 0, 640, 960, g)


@overlay
def dusk(p):
    _wash(p, [(0, "#6E4A9A", 0.35), (0.5, "#F08A5D", 0.25), (1, "#FFB27A", 0.2)])


@overlay
def golden(p):
    """Late golden light, the first hint of autumn."""
    _wash(p, [(0, "#FFD08A", 0.15), (0.6, "#FFB35A", 0.28), (1, "#E8843A", 0.3)])
    p.soft(520, 300, 420, 380, "#FFF0B8", 0.35)


@overlay
def night(p):
    _wash(p, [(0, "#0B2D3D", 0.55), (1, "#06141F", 0.5)])
    _vignette(p, "#06141F", 0.6)


@overlay
def morning(p):
    _wash(p, [(0, "#FFF3DC", 0.2), (1, "#FFF3DC", 0.05)])
    for k in range(4):
        x = 420 + k * 70
        p.poly([(x, 200), (x + 40, 200), (x - 260, 800), (x - 330, 800)], "#FFF6C8",
               extra=p.opacity(0.18))
    p.soft(560, 260, 300, 260, "#FFFBEA", 0.55)


@overlay
def lamp(p):
    """The warm pool of a desk lamp in a dark room."""
    _wash(p, [(0, "#0B2D3D", 0.35), (1, "#0B2D3D", 0.45)])
    p.soft(260, 420, 380, 300, "#FFD27A", 0.35)


def _streaks(p, r, n, spread, lengths, slant, colour, widths, alphas):
    for _ in range(n):
        x, y = r.uniform(-spread, 640 + spread), r.uniform(-spread / 2, 960)
        length = r.uniform(*lengths)
        p.line([(x, y), (x - length * slant, y + length)], colour, width=r.uniform(*widths),
               extra=p.opacity(r.uniform(*alphas)))


@overlay
def rain(p):
    _streaks(p, rng(3), 170, 40, (22, 46), 0.22, "#D4FCFD", (1.4, 2.4), (0.35, 0.7))
    _wash(p, [(0, "#7A8C96", 0.12), (1, "#7A8C96", 0.18)])


@overlay
def rain_heavy(p):
    r = rng(5)
    _streaks(p, r, 360, 60, (36, 70), 0.3, "#E6F6F8", (1.6, 2.8), (0.35, 0.75))
    _wash(p, [(0, "#5A6A74", 0.3), (1, "#3A4854", 0.3)])
    for _ in range(40):
        x, y = r.uniform(0, 640), r.uniform(300, 960)
        p.ellipse(x, y, r.uniform(8, 16), 3, fill="#E6F6F8", stroke=None, extra=p.opacity(0.5))


@overlay
def snow(p):
    na.snowflakes(p, 7, 140, 0, 0, 640, 960, 4.5, a=0.95)
    r = rng(8)
    for _ in range(14):
        x, y = r.uniform(0, 640), r.uniform(0, 960)
        p.soft(x, y, 12, 12, "#FFFFFF", 0.8)


@overlay
def lightning(p):
    p.rect(0, 0, 640, 960, "#EAF6FF", extra=p.opacity(0.28))
    pts = [(470, 270), (430, 360), (462, 366), (410, 470), (446, 474), (380, 600)]
    p.soft(430, 420, 220, 260, "#FFFFFF", 0.5)
    p.line(pts, "#FFFFFF", width=9, extra=p.opacity(0.8))
    p.line(pts, "#FFFBD0", width=4)


@overlay
def sepia(p):
    p.rect(0, 0, 640, 960, "#C9A878", extra=p.opacity(0.42))
    p.rect(0, 0, 640, 960, "#FFF3DC", extra=p.opacity(0.12))
    _vignette(p, "#6E4A2A", 0.75, inner=0.42)
    r = rng(4)
    for _ in range(60):
        p.circle(r.uniform(0, 640), r.uniform(0, 960), r.uniform(0.8, 2), "#6E4A2A",
                 extra=p.opacity(0.25))


@overlay
def memory(p):
    """A soft, warm, hazy memory: glowing haze and white edges."""
    p.rect(0, 0, 640, 960, "#FFE9C8", extra=p.opacity(0.22))
    _vignette(p, "#FFFFFF", 0.95, inner=0.38)
    r = rng(6)
    for _ in range(24):
        x, y = r.uniform(60, 580), r.uniform(285, 675)
        p.soft(x, y, r.uniform(10, 26), r.uniform(10, 26), "#FFF6D8", 0.7)


@overlay
def dream_fog(p):
    r = rng(9)
    p.rect(0, 0, 640, 960, "#FFFFFF", extra=p.opacity(0.35))
    for _ in range(26):
        x, y = r.uniform(0, 640), r.uniform(200, 760)
        p.soft(x, y, r.uniform(120, 260), r.uniform(60, 120), "#FFFFFF", 0.65)


@overlay
def glimmer(p):
    r = rng(12)
    for _ in range(46):
        x, y = r.uniform(40, 600), r.uniform(260, 700)
        s = r.uniform(2, 6)
        p.soft(x, y, s * 5, s * 5, "#FFF3C8", 0.55)
        pts = []
        for i in range(8):
            rr = s * (1.8 if i % 2 == 0 else 0.45)
            a = math.pi / 4 * i
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        p.poly(pts, "#FFFFFF", extra=p.opacity(0.9))


@overlay
def vignette(p):
    _vignette(p, "#1A1410", 0.55)


@overlay
def warm(p):
    p.rect(0, 0, 640, 960, "#FFB35A", extra=p.opacity(0.16))
    p.soft(320, 420, 460, 420, "#FFF0B8", 0.3)


@overlay
def petals(p):
    na.petals(p, 15, 80, 0, 200, 640, 780, size=8)


@overlay
def cold(p):
    """A cold winter dusk: blue-grey wash."""
    _wash(p, [(0, "#5A6E86", 0.35), (1, "#3A4A5E", 0.4)])


# ---- seen through her glasses -----------------------------------------------------------------

def lens_view(p, girl):
    """The world seen through her glasses: two lenses fill the middle, tinted in her colour,
    her frame around them, the space beyond blurred into soft light."""
    cx, cy, gap = 320, 480, 132
    rx, ry = 122, 112
    shape = gl._lens_shape(girl, rx, ry)
    # the soft world outside the lenses, with holes where the lenses are (even-odd)
    outside = "M-20 -20 L660 -20 L660 980 L-20 980 Z"
    holes = ""
    for side in (-1, 1):
        pts = [(cx + side * gap + side * x, cy + y) for x, y in shape]
        holes += " M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    p.path(outside + holes, fill="#FFF3DC", stroke=None,
           extra=' fill-rule="evenodd" opacity="0.82"')
    for side in (-1, 1):
        pts = [(cx + side * gap + side * x, cy + y) for x, y in shape]
        p.poly(pts, girl.key, extra=p.opacity(0.16))
        p.line([(cx + side * gap - rx * 0.55, cy - ry * 0.35),
                (cx + side * gap - rx * 0.2, cy - ry * 0.7)], "#FFFFFF", width=10,
               extra=p.opacity(0.35))
        p.poly(pts, "none", stroke=O, width=girl.rim + 8)
        p.poly(pts, "none", stroke=girl.key, width=girl.rim + 2)
    bridge = [(cx - gap + rx * 0.95, cy - ry * 0.45), (cx, cy - ry * 0.62),
              (cx + gap - rx * 0.95, cy - ry * 0.45)]
    p.line(bridge, O, width=girl.rim + 8, curved=True)
    p.line(bridge, girl.key, width=girl.rim + 2, curved=True)
    p.rect(0, 0, 640, 960, girl.key, extra=p.opacity(0.1))


# Overlays that fall: the picture twice, one above the other, sliding down one height a loop.
FALLING = {"KitOverlayRain": 24, "KitOverlayRainHeavy": 18, "KitOverlaySnow": 192,
           "KitOverlayPetals": 240}


def falling_symbols():
    """KitFall{Name} for each falling overlay: its frames make one loop, origin at the top-left
    like the picture's."""
    out = []
    for name, frames in FALLING.items():
        step = 960 / frames
        insts = [{"name": f"fall{k}", "picture": name, "y": -960 * k, "keyframes": [
            {"frame": 1, "tween": True}, {"frame": frames, "y": round(-960 * k + 960 - step, 2)}]}
                 for k in (0, 1)]
        out.append({"name": name.replace("KitOverlay", "KitFall"), "frames": frames,
                    "comment": f"{name} falling, a loop of {frames} frames",
                    "layers": [{"name": "fall", "instances": insts}]})
    return out
