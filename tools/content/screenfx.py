"""The battle camera and its full-screen effects: the black-out sprite of the ultimates and the
28 overlays (four kinds of speed and focus lines in the seven charge colours), with the textures
they draw and the camera template "Battle/BattleCamera" that the battle scene places.

The overlays hang below the camera's "Screen" object, which the camera scales to the view each
frame (half the view's height is one unit there), so the art is authored for a view 2 units
high and up to 5 units wide (aspects up to 2.5:1; narrower screens crop the sides). Each overlay
is an energy tint that glows in from the screen's edges and a layer of lines drawn additively,
both tinted with the charge colour, with streak particles racing along the lines. All of them
are drawn on the Background layer above the stage and the black-out, so the fighters stay in
front of the effect.

Textures are greyscale-and-alpha images drawn here pixel by pixel; the renderers tint them.
"""
import math

from .effects import _hash, _image, _smooth
from .raster import Canvas

TEX = "Effects/Screen/Textures/"
SPRITES = "Effects/Screen/"
ADDITIVE = "Effects/Materials/Additive"

WIDTH, HEIGHT = 5.0, 2.0      # the overlay's size in view units (half the view's height is 1)
TEX_W, TEX_H = 640, 256       # the line textures: 128 texels per view unit

TYPES = ["tilt", "vertical", "focus", "horizontal"]
COLOURS = {  # charge colour -> (energy, hot core of the lines)
    "yellow": ("#ffc21a", "#fff3b0"),
    "green": ("#2cff6a", "#c8ffd8"),
    "pink": ("#ff4fc8", "#ffd0f0"),
    "blue": ("#2f9dff", "#c8e8ff"),
    "orange": ("#ff7a1a", "#ffd8b0"),
    "purple": ("#9a4dff", "#e0ccff"),
    "red": ("#ff2a2a", "#ffc8c0"),
}

BLACK_ORDER = 900     # the black-out: above every stage layer (they stop at 32)
TINT_ORDER = 901
LINES_ORDER = 902
STREAK_ORDER = 903


# ---------------------------------------------------------------------------------------------
# textures

def _texture(w, h, fn):
    """A w x h texture over the view's rectangle; fn(x, y) in view units (y up) -> (grey, alpha)."""
    c = Canvas(w, h)
    for j in range(h):
        y = (1 - (j + 0.5) / h * 2) * HEIGHT / 2
        for i in range(w):
            x = ((i + 0.5) / w * 2 - 1) * WIDTH / 2
            g, a = fn(x, y)
            c.px[j * w + i] = [g, g, g, max(0.0, min(1.0, a))]
    return c.png()


def _streaks(p, q, seed, pitch, density):
    """Speed lines along p: rows of height `pitch` across q, each holding (with chance `density`)
    one tapered streak of its own thickness, length and brightness."""
    row = math.floor(q / pitch)
    a = 0.0
    for r in (row - 1, row, row + 1):
        if _hash(r, 1, seed) > density:
            continue
        centre = (r + 0.2 + 0.6 * _hash(r, 2, seed)) * pitch
        thick = pitch * (0.06 + 0.2 * _hash(r, 3, seed) ** 2)
        length = 1.2 + 3.0 * _hash(r, 4, seed)
        start = -3.0 + (6.0 - length) * _hash(r, 5, seed)
        t = (p - start) / length
        if t <= 0 or t >= 1:
            continue
        # sharp head, long fading tail
        taper = _smooth(0.0, 0.75, t) * (1 - _smooth(0.9, 1.0, t))
        d = (q - centre) / (thick * (0.35 + 0.65 * taper))
        a = max(a, math.exp(-d * d) * taper * (0.5 + 0.5 * _hash(r, 6, seed)))
    return a


def horizontal(x, y):
    # streaks racing sideways, crowding the top and bottom and thinning out across the middle
    band = 0.3 + 0.7 * _smooth(0.1, 0.85, abs(y))
    a = max(_streaks(x, y, 11, 0.03, 0.85), 0.75 * _streaks(x * 1.3, y, 12, 0.018, 0.6))
    return 1.0, a * band


def vertical(x, y):
    # energy rising in columns, dense at the sides and the bottom of the screen
    band = 0.2 + 0.8 * _smooth(0.15, 1.6, abs(x))
    rise = 0.55 + 0.45 * _smooth(0.9, -1.0, y)
    a = max(_streaks(y * 2.2, x, 21, 0.04, 0.7), 0.7 * _streaks(y * 2.6, x, 22, 0.024, 0.45))
    return 1.0, a * band * rise


def tilt(x, y):
    # slanted speed lines, 28 degrees, clear along the diagonal through the centre
    ang = math.radians(28)
    p = x * math.cos(ang) + y * math.sin(ang)
    q = -x * math.sin(ang) + y * math.cos(ang)
    band = 0.2 + 0.8 * _smooth(0.1, 0.8, abs(q))
    a = max(_streaks(p, q, 31, 0.034, 0.75), 0.7 * _streaks(p * 1.2, q, 32, 0.02, 0.5))
    return 1.0, a * band


def focus(x, y):
    # radial focus lines converging on the centre, which stays clear
    r = math.hypot(x, y * 1.15)
    ang = math.atan2(y, x) / (2 * math.pi) + 0.5
    n = 160
    pos = ang * n
    spoke = math.floor(pos)
    a = 0.0
    for s in (spoke - 1, spoke, spoke + 1):
        k = s % n
        if _hash(k, 1, 41) > 0.8:
            continue
        inner = 0.45 + 0.6 * _hash(k, 2, 41)
        width = 0.12 + 0.5 * _hash(k, 3, 41) ** 2          # of one spoke's angle, at the edge
        centre = s + 0.5 + 0.3 * (_hash(k, 4, 41) - 0.5)
        grow = _smooth(inner, inner + 0.9, r)
        d = (pos - centre) / max(0.02, width * grow)
        a = max(a, math.exp(-d * d) * grow * (0.55 + 0.45 * _hash(k, 5, 41)))
    return 1.0, a


def tint(x, y):
    # the energy glowing in from the screen's edges
    ex, ey = x / (WIDTH / 2 * 0.8), y / (HEIGHT / 2)
    d = math.hypot(ex, ey)
    return 1.0, _smooth(0.6, 1.4, d) ** 1.6


def streak(u, v):
    # one speed streak for the particles: a thin bright line, fading toward the tail (left)
    t = (u + 1) / 2
    return 1.0, math.exp(-(v / 0.07) ** 2) * _smooth(0.0, 0.8, t) * (1 - _smooth(0.92, 1.0, t))


LINES = {"horizontal": horizontal, "vertical": vertical, "tilt": tilt, "focus": focus}


def _white(size):
    c = Canvas(size, size)
    for i in range(size * size):
        c.px[i] = [1.0, 1.0, 1.0, 1.0]
    return c.png()


# ---------------------------------------------------------------------------------------------
# objects

def _sprite_json(texture, w, h):
    # sized so that the sprite covers WIDTH x HEIGHT view units
    return {"texture": TEX + texture, "pixelsPerUnit": w / WIDTH}


def _renderer(sprite, colour, order, additive):
    comp = {"type": "SpriteRenderer", "sprite": SPRITES + sprite, "color": colour,
            "sortingLayer": "Background", "sortingOrder": order}
    if additive:
        comp["material"] = ADDITIVE
    return comp


def _with_alpha(hex_rgb, alpha):
    return hex_rgb + format(int(round(alpha * 255)), "02x")


# how the streak particles of each kind fly: emission direction (degrees, 0 = +x) and where they
# start (offset, radius of the emission circle) in view units. The focus lines get sparks of
# energy bursting out from the centre instead (a particle cannot turn along its flight).
STREAK_FLIGHT = {
    "horizontal": {"direction": 0.0, "rotation": 0.0, "position": (-2.6, 0.0), "radius": 1.0},
    "vertical": {"direction": 90.0, "rotation": 90.0, "position": (0.0, -1.3), "radius": 2.4},
    "tilt": {"direction": 28.0, "rotation": 28.0, "position": (-2.2, -1.1), "radius": 1.4},
    "focus": {"direction": 0.0, "rotation": 0.0, "position": (0.0, 0.0), "radius": 0.0},
}


def _streak_particles(kind, hot):
    f = STREAK_FLIGHT[kind]
    outward = kind == "focus"
    comp = {"type": "ParticleSystem", "duration": 1.0, "looping": True, "playOnAwake": True,
            "startLifetime": [0.25, 0.45] if not outward else [0.3, 0.5],
            "startSpeed": [6.0, 10.0] if not outward else [3.0, 5.0],
            "startSize": [0.35, 0.7] if not outward else [0.04, 0.09], "startRotation": [f["rotation"], f["rotation"]],
            "startColor": hot, "gravityModifier": 0.0, "simulationSpace": "local", "maxParticles": 60,
            "rateOverTime": 40.0, "bursts": [],
            "shape": {"angle": 180.0 if outward else 0.0, "radius": f["radius"], "direction": f["direction"]},
            "additive": True, "texture": "Effects/Textures/glow" if outward else TEX + "streak",
            "sortingLayer": "Background", "sortingOrder": STREAK_ORDER,
            "colorOverLifetime": {"colorKeys": [{"color": "#ffffff", "time": 0.0}],
                                  "alphaKeys": [{"alpha": 0.0, "time": 0.0}, {"alpha": 0.9, "time": 0.2},
                                                {"alpha": 0.0, "time": 1.0}]}}
    return {"name": "Streaks", "position": [f["position"][0], f["position"][1], 0.0], "components": [comp]}


def overlay(kind, colour):
    energy, hot = COLOURS[colour]
    return {"name": f"screen_{kind}_{colour}", "active": False,
            "components": [{"type": "EffectScreen"}],
            "children": [
                {"name": "Tint", "components": [_renderer("tint", _with_alpha(energy, 0.65), TINT_ORDER, True)]},
                {"name": "Lines", "components": [_renderer(kind, _with_alpha(hot, 0.95), LINES_ORDER, True)]},
                _streak_particles(kind, hot),
            ]}


def camera_template():
    overlays = [overlay(kind, colour) for kind in TYPES for colour in COLOURS]
    names = [o["name"] for o in overlays]
    screen = {"name": "Screen", "position": [0.0, 0.0, 1.0], "children": [
        # the black-out: a little larger than the view, so a shaking camera never shows its edge
        {"name": "FlashFX", "scale": [6.0, 2.6, 1.0], "components": [
            {"type": "SpriteRenderer", "sprite": SPRITES + "white", "color": "#00000000",
             "sortingLayer": "Background", "sortingOrder": BLACK_ORDER}]},
        {"name": "Overlays", "components": [
            {"type": "ScreenEffectCollection", "effects": [f"Shake/Main Camera/Screen/Overlays/{n}" for n in names]}],
         "children": overlays},
    ]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "orthographicSize": 70, "depth": 1, "backgroundColor": "#0B1020"}],
        "children": [screen]}
    return {"name": "BattleCamera", "position": [0.0, 60.0, -30.0], "components": [
        {"type": "BattleCamera", "FlashFX": "Shake/Main Camera/Screen/FlashFX",
         "screen": "Shake/Main Camera/Screen", "blackScreenFadingSpeed": 8.0}],
        "children": [{"name": "Shake", "components": [{"type": "CameraShake"}], "children": [camera]}]}


def generate(out):
    for kind, fn in LINES.items():
        out.write_bytes(f"{TEX}{kind}.png", _texture(TEX_W, TEX_H, fn))
        out.write_json(f"{SPRITES}{kind}.json", _sprite_json(kind, TEX_W, TEX_H))
    out.write_bytes(f"{TEX}tint.png", _texture(160, 64, tint))
    out.write_json(f"{SPRITES}tint.json", _sprite_json("tint", 160, 64))
    out.write_bytes(f"{TEX}streak.png", _image(64, streak))
    out.write_bytes(f"{TEX}white.png", _white(4))
    # the white sprite is one view unit square; FlashFX's scale stretches it over the view
    out.write_json(f"{SPRITES}white.json", {"texture": TEX + "white", "pixelsPerUnit": 4})
    out.write_json("Battle/BattleCamera.json", camera_template())
