"""Fighter effects: the templates the fighter's effect spawner makes (ground smash, block flash,
transformation aura), the KI-coloured power aura inside the skeletons of transformed levels,
and the textures and material they draw with.

Effect templates are authored in the units of the unscaled figure (a fighter stands about 1.05
units tall in them): each template's root scales them by the figure's stage scale (figure.py),
and the spawner multiplies that by 20, as for a fighter's skeleton.
Each spawned effect is a one-shot skeleton (glows and shock rings as image regions, drawn
additively) whose SkeletonAutoDestroy removes the whole effect when its animation ends; its
particle children burst once and are gone before that.

Textures are small greyscale-and-alpha images drawn here pixel by pixel; particles and slots
tint them.
"""
import math

from .figure import FIGURE, on_stage
from .raster import Canvas

TEX = "Effects/Textures/"
ADDITIVE = "Effects/Materials/Additive"
SCALE = 20.0  # the spawner's scale: world units per skeleton unit


# ---------------------------------------------------------------------------------------------
# textures

def _smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def _hash(ix, iy, seed):
    n = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def _noise(x, y, seed):
    """Smooth value noise in 0..1."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    ux, uy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = _hash(ix, iy, seed), _hash(ix + 1, iy, seed)
    c, d = _hash(ix, iy + 1, seed), _hash(ix + 1, iy + 1, seed)
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy


def _image(size, fn):
    """A size x size texture; fn(u, v) with u, v in -1..1 (v up) gives (grey, alpha)."""
    c = Canvas(size, size)
    for y in range(size):
        v = 1 - (y + 0.5) / size * 2
        for x in range(size):
            u = (x + 0.5) / size * 2 - 1
            g, a = fn(u, v)
            c.px[y * size + x] = [g, g, g, max(0.0, min(1.0, a))]
    return c.png()


def glow(u, v):
    d = math.hypot(u, v)
    return 1.0, math.exp(-d * d * 5.5) * (1 - _smooth(0.85, 1.0, d))


def ring(u, v):
    # A shock ring with a hot rim and a faint inner haze.
    d = math.hypot(u, v)
    rim = math.exp(-((d - 0.82) / 0.07) ** 2)
    haze = 0.18 * _smooth(0.2, 0.8, d) * (1 - _smooth(0.82, 0.95, d))
    return 1.0, rim + haze


def puff(u, v):
    # A soft billowing dust cloud: a few overlapping round lumps, lighter at the top.
    lumps = [(-0.3, -0.15, 0.45), (0.28, -0.2, 0.42), (0.0, 0.18, 0.5), (-0.35, 0.3, 0.3), (0.35, 0.28, 0.32)]
    a = 0.0
    for cx, cy, r in lumps:
        d = math.hypot(u - cx, v - cy) / r
        a = max(a, math.exp(-d * d * 1.6))
    n = _noise(u * 4 + 7, v * 4 + 3, 5)
    a *= 0.75 + 0.25 * n
    a *= 1 - _smooth(0.8, 1.0, math.hypot(u, v))
    return 0.78 + 0.22 * _smooth(-0.6, 0.7, v), a * 0.95


def shard(u, v):
    # An angular rock chip (a convex polygon), its top faces lit.
    corners = [(-0.7, -0.35), (-0.2, -0.72), (0.55, -0.5), (0.78, 0.1), (0.3, 0.68), (-0.45, 0.5)]
    inside = 1.0
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        ex, ey = bx - ax, by - ay
        ln = math.hypot(ex, ey)
        side = ((u - ax) * ey - (v - ay) * ex) / ln  # > 0 outside for this winding
        inside = min(inside, 1 - _smooth(-0.04, 0.02, side))
    facet = 0.5 + 0.5 * _smooth(-0.5, 0.6, v * 0.8 + u * 0.35)
    return facet, inside


def spark(u, v):
    # A four-pointed flare: a hot core and two thin crossing streaks.
    d = math.hypot(u, v)
    core = math.exp(-d * d * 30)
    streaks = math.exp(-(u / 0.06) ** 2) * (1 - abs(v)) ** 2 + math.exp(-(v / 0.06) ** 2) * (1 - abs(u)) ** 2
    return 1.0, min(1.0, core + 0.85 * streaks) * (1 - _smooth(0.9, 1.0, d))


def shield(u, v):
    # A guard bubble: a bright rim (as seen edge-on) over a faint hexagon mesh.
    d = math.hypot(u, v)
    rim = _smooth(0.55, 0.93, d) ** 2 * (1 - _smooth(0.93, 1.0, d))
    # hexagonal cells: distance to the nearest cell edge in a skewed grid
    s = 5.0
    q = (u * math.sqrt(3) / 3 - v / 3) * s
    r = v * 2 / 3 * s
    cx, cz = q, r
    cy = -cx - cz
    rx, ry, rz = round(cx), round(cy), round(cz)
    dx, dy, dz = abs(rx - cx), abs(ry - cy), abs(rz - cz)
    if dx > dy and dx > dz:
        rx = -ry - rz
    elif dy > dz:
        ry = -rx - rz
    else:
        rz = -rx - ry
    edge = max(abs(cx - rx), abs(cy - ry), abs(cz - rz))
    mesh = _smooth(0.43, 0.5, edge) * 0.3 * _smooth(0.1, 0.9, d) * (1 - _smooth(0.9, 1.0, d))
    return 1.0, rim + mesh + 0.05 * (1 - _smooth(0.9, 1.0, d))


def crack(u, v):
    # Ground cracks seen at a slant: jagged dark lines from the centre, flattened vertically.
    y = v / 0.38
    d = math.hypot(u, y)
    if d > 1:
        return 0.0, 0.0
    ang = math.atan2(y, u)
    a = 0.0
    for i in range(9):
        base = i * 2 * math.pi / 9 + 0.3 * math.sin(i * 1.7)
        wob = 0.18 * math.sin(d * 11 + i * 2.1) * d
        diff = abs((ang - base - wob + math.pi) % (2 * math.pi) - math.pi)
        width = 0.09 * (1 - d) + 0.02
        a = max(a, (1 - _smooth(width * 0.4, width, diff * max(d, 0.05))) * (1 - _smooth(0.55 + 0.4 * _hash(i, 0, 3), 1.0, d)))
    pit = (1 - _smooth(0.0, 0.25, d)) * 0.7
    return 1.0, max(a, pit) * 0.9


TEXTURES = {"glow": glow, "ring": ring, "puff": puff, "shard": shard, "spark": spark, "shield": shield,
            "crack": crack}
TEXTURE_SIZES = {"ring": 128, "shield": 128, "crack": 128}


# ---------------------------------------------------------------------------------------------
# building blocks

def _gradient(colours, alphas):
    return {"colorKeys": [{"color": c, "time": t} for t, c in colours],
            "alphaKeys": [{"alpha": a, "time": t} for t, a in alphas]}


def particles(name, *, texture, layer, order, lifetime, speed, size, colour="#ffffff", burst=0, rate=0.0,
              duration=1.0, looping=False, angle=180.0, direction=90.0, radius=0.0, gravity=0.0, rotation=(0, 0),
              space="local", additive=True, size_curve=None, gradient=None, position=(0.0, 0.0, 0.0), max_particles=200,
              scale=None):
    comp = {"type": "ParticleSystem", "duration": duration, "looping": looping, "playOnAwake": True,
            "startLifetime": list(lifetime), "startSpeed": list(speed), "startSize": list(size),
            "startRotation": list(rotation), "startColor": colour, "gravityModifier": gravity,
            "simulationSpace": space, "maxParticles": max_particles, "rateOverTime": rate,
            "bursts": [{"time": 0.0, "count": burst}] if burst else [],
            "shape": {"angle": angle, "radius": radius, "direction": direction},
            "additive": additive, "texture": TEX + texture, "sortingLayer": layer, "sortingOrder": order}
    if size_curve:
        comp["sizeOverLifetime"] = {"keys": [list(k) for k in size_curve]}
    if gradient:
        comp["colorOverLifetime"] = gradient
    node = {"name": name, "position": list(position), "components": [comp]}
    if scale:
        node["scale"] = list(scale)
    return node


def _region(slot, image, w, h, colour="#ffffffff", bone=None, x=0.0, y=0.0):
    return {"name": slot, "bone": bone or slot, "color": colour, "attachment": slot,
            "attachments": [{"name": slot, "type": "region", "image": TEX + image, "width": w, "height": h,
                             "x": x, "y": y}]}


def _keys(kind, pairs):
    if kind == "scale":
        return [{"time": t, "x": sx, "y": sy} for t, (sx, sy) in pairs]
    return [{"time": t, "color": c} for t, c in pairs]


def effect_skeleton(name, slots, tracks, duration):
    """A one-shot effect skeleton: one bone per slot, animation "play"."""
    bones = [{"name": "root"}] + [{"name": s["bone"], "parent": "root"} for s in slots]
    anim = {"name": "play", "duration": duration, "bones": {}, "slots": {}}
    for slot, (scale_keys, colour_keys) in tracks.items():
        if scale_keys:
            anim["bones"][slot] = {"scale": _keys("scale", scale_keys)}
        if colour_keys:
            anim["slots"][slot] = {"color": _keys("color", colour_keys)}
    return {"name": name, "mix": 0, "bones": bones, "slots": slots, "animations": [anim]}


def effect_template(name, layer, order, children):
    """The spawned root: the effect skeleton drawn additively, gone when its animation ends."""
    return {"name": name, "scale": FIGURE, "components": [
        {"type": "SkeletonAnimation", "skeletonData": f"Effects/Data/{name}", "animationName": "play", "loop": False,
         "timeScale": 1},
        {"type": "SkeletonRenderer", "sortingLayer": layer, "sortingOrder": order, "material": ADDITIVE},
        {"type": "SkeletonAutoDestroy"}],
        "children": children}


# ---------------------------------------------------------------------------------------------
# ground smash: a body slammed into the floor. A flat shock ring runs out along the ground with a
# white-hot flash, cracks open under it, dust rolls out to both sides and rock chips fly.

def ground_smash():
    slots = [_region("flash", "glow", 1.6, 0.9, "#fff4d8ff", y=0.12),
             _region("ring", "ring", 1.0, 0.32),
             _region("ring2", "ring", 1.0, 0.3)]
    tracks = {
        "flash": ([(0.0, (0.5, 0.5)), (0.08, (1.3, 1.2)), (0.45, (1.6, 1.0))],
                  [(0.0, "#fff6e0ff"), (0.1, "#ffd89aff"), (0.5, "#ff9a4000")]),
        "ring": ([(0.0, (0.3, 0.3)), (0.5, (3.4, 3.0))],
                 [(0.0, "#fff1d0ff"), (0.25, "#ffc070cc"), (0.5, "#ff803000")]),
        "ring2": ([(0.0, (0.2, 0.2)), (0.1, (0.2, 0.2)), (0.7, (2.6, 2.4))],
                  [(0.0, "#ffffff00"), (0.1, "#ffe2b0aa"), (0.7, "#ffa05000")]),
    }
    data = effect_skeleton("GroundSmash", slots, tracks, 1.2)
    dust_grad = _gradient([(0.0, "#e0d2bc"), (1.0, "#9a8a76")], [(0.0, 0.0), (0.12, 0.85), (1.0, 0.0)])
    chip_grad = _gradient([(0.0, "#ffffff"), (1.0, "#ffffff")], [(0.0, 1.0), (0.75, 1.0), (1.0, 0.0)])
    spark_grad = _gradient([(0.0, "#fffbe8"), (0.4, "#ffc060"), (1.0, "#ff6020")], [(0.0, 1.0), (1.0, 0.0)])
    children = [
        particles("Cracks", texture="crack", layer="Default", order=-250, lifetime=(1.1, 1.1), speed=(0, 0),
                  size=(2.0, 2.0), burst=1, angle=0, additive=False, colour="#3a2c22",
                  gradient=_gradient([(0.0, "#ffffff"), (1.0, "#ffffff")], [(0.0, 0.0), (0.05, 0.7), (0.6, 0.6), (1.0, 0.0)]),
                  size_curve=[(0.0, 0.6), (0.12, 1.0), (1.0, 1.05)]),
        particles("DustBack", texture="puff", layer="Default", order=-240, lifetime=(0.7, 1.1), speed=(1.2, 2.6),
                  size=(0.35, 0.6), burst=12, angle=88, direction=90, radius=0.15, gravity=-0.05,
                  rotation=(0, 360), additive=False, colour="#b8a890", gradient=dust_grad,
                  size_curve=[(0.0, 0.5), (1.0, 1.9)], position=(0.0, 0.05, 0.0), scale=(1.0, 0.55, 1.0)),
        particles("Chips", texture="shard", layer="Effect", order=5, lifetime=(0.55, 0.9), speed=(2.2, 4.2),
                  size=(0.06, 0.13), burst=14, angle=55, direction=90, radius=0.2, gravity=1.0,
                  rotation=(0, 360), additive=False, colour="#6b5646", gradient=chip_grad),
        particles("Sparks", texture="spark", layer="Effect", order=6, lifetime=(0.25, 0.5), speed=(2.5, 5.5),
                  size=(0.08, 0.16), burst=16, angle=70, direction=90, radius=0.1, gravity=0.7,
                  rotation=(0, 90), gradient=spark_grad),
        particles("DustFront", texture="puff", layer="Effect", order=4, lifetime=(0.6, 1.0), speed=(1.6, 3.0),
                  size=(0.3, 0.55), burst=9, angle=84, direction=90, radius=0.12, gravity=-0.05,
                  rotation=(0, 360), additive=False, colour="#c8b8a0", gradient=dust_grad,
                  size_curve=[(0.0, 0.4), (1.0, 1.8)], position=(0.0, -0.03, 0.0), scale=(1.0, 0.5, 1.0)),
    ]
    return data, effect_template("GroundSmash", "Default", -245, children)


# ---------------------------------------------------------------------------------------------
# block: a guard bubble flashes where the blow lands, with a hard white-blue spark spray.

def block_fx():
    slots = [_region("flare", "glow", 0.6, 0.6, "#dff4ffff"),
             _region("shield", "shield", 0.62, 0.62),
             _region("ring", "ring", 0.6, 0.6)]
    tracks = {
        "flare": ([(0.0, (0.3, 0.3)), (0.04, (1.0, 1.0)), (0.25, (1.2, 1.2))],
                  [(0.0, "#ffffffff"), (0.06, "#b0e4ffb0"), (0.25, "#4098ff00")]),
        "shield": ([(0.0, (0.5, 0.5)), (0.07, (1.0, 1.0)), (0.4, (1.08, 1.08))],
                   [(0.0, "#d8f2ffff"), (0.15, "#5cc0ffc0"), (0.4, "#2080ff00")]),
        "ring": ([(0.0, (0.4, 0.4)), (0.3, (1.9, 1.9))],
                 [(0.0, "#ffffffe0"), (0.3, "#60c0ff00")]),
    }
    data = effect_skeleton("BlockFx", slots, tracks, 0.5)
    spark_grad = _gradient([(0.0, "#ffffff"), (0.5, "#a8e4ff"), (1.0, "#3f8fff")], [(0.0, 1.0), (1.0, 0.0)])
    children = [
        particles("Sparks", texture="spark", layer="Effect", order=12, lifetime=(0.18, 0.36), speed=(2.5, 5.5),
                  size=(0.06, 0.12), burst=16, angle=180, rotation=(0, 90), gravity=0.4, gradient=spark_grad,
                  size_curve=[(0.0, 1.0), (1.0, 0.3)]),
        particles("Glints", texture="glow", layer="Effect", order=11, lifetime=(0.2, 0.4), speed=(0.6, 1.4),
                  size=(0.06, 0.12), burst=8, angle=180, gradient=spark_grad),
    ]
    return data, effect_template("BlockFx", "Effect", 10, children)


# ---------------------------------------------------------------------------------------------
# super aura: the transformation. A column of light rises through the fighter, a ring bursts
# along the ground and flames of energy stream upward; it rides with the body.

def super_aura():
    slots = [_region("pillar", "glow", 0.9, 2.8, "#ffffffff", y=0.5),
             _region("core", "glow", 0.7, 0.7, "#ffffffff", y=0.1),
             _region("ring", "ring", 1.0, 0.34, y=-0.45),
             _region("halo", "ring", 1.0, 1.0, y=0.1)]
    tracks = {
        "pillar": ([(0.0, (0.2, 0.4)), (0.15, (1.0, 1.1)), (1.1, (0.8, 1.2)), (1.6, (0.35, 1.3))],
                   [(0.0, "#fff6d0cc"), (0.2, "#ffc83c80"), (1.1, "#ff9a2050"), (1.6, "#ff701000")]),
        "core": ([(0.0, (0.3, 0.3)), (0.12, (1.4, 1.4)), (0.6, (0.9, 0.9)), (1.6, (0.5, 0.5))],
                 [(0.0, "#ffffffdd"), (0.3, "#ffe08a90"), (1.6, "#ffb04000")]),
        "ring": ([(0.0, (0.2, 0.2)), (0.55, (4.2, 3.6))],
                 [(0.0, "#ffffffff"), (0.3, "#ffe090b0"), (0.55, "#ffa03000")]),
        "halo": ([(0.0, (0.3, 0.3)), (0.08, (0.3, 0.3)), (0.5, (2.6, 2.6))],
                 [(0.0, "#ffffff00"), (0.08, "#fff8e0ff"), (0.5, "#ffc05000")]),
    }
    data = effect_skeleton("SuperAura", slots, tracks, 1.7)
    flame_grad = _gradient([(0.0, "#fff4c0"), (0.35, "#ffc23a"), (1.0, "#ff5a10")],
                           [(0.0, 0.0), (0.15, 0.55), (1.0, 0.0)])
    spark_grad = _gradient([(0.0, "#ffffff"), (1.0, "#ffc040")], [(0.0, 1.0), (1.0, 0.0)])
    children = [
        particles("Flames", texture="glow", layer="Default", order=-118, lifetime=(0.4, 0.75), speed=(1.0, 2.0),
                  size=(0.12, 0.24), rate=70.0, duration=1.0, angle=10, direction=90, radius=0.3, gravity=-0.15,
                  gradient=flame_grad, size_curve=[(0.0, 1.0), (1.0, 0.25)], position=(0.0, -0.45, 0.0)),
        particles("Burst", texture="spark", layer="Effect", order=3, lifetime=(0.35, 0.7), speed=(2.5, 5.0),
                  size=(0.08, 0.16), burst=26, angle=180, rotation=(0, 90), gradient=spark_grad,
                  position=(0.0, 0.45, 0.0), size_curve=[(0.0, 1.0), (1.0, 0.2)]),
        particles("Rocks", texture="shard", layer="Default", order=-117, lifetime=(0.8, 1.2), speed=(0.3, 0.8),
                  size=(0.04, 0.09), burst=10, angle=30, direction=90, radius=0.6, gravity=-0.35,
                  rotation=(0, 360), additive=False, colour="#7a6a5a",
                  gradient=_gradient([(0.0, "#ffffff"), (1.0, "#ffffff")], [(0.0, 0.0), (0.2, 1.0), (0.8, 1.0), (1.0, 0.0)]),
                  position=(0.0, -0.45, 0.0)),
    ]
    # behind both fighters' skeletons (drawn at -50 and -100): the fighter stands in the light
    return data, effect_template("SuperAura", "Default", -120, children)


# ---------------------------------------------------------------------------------------------
# the power aura of a transformed level: KI flames, sparks and a glow around the body, tinted
# with the level's KI colours by ChargeColorControl when the fighter builds the skeleton. Its
# particles are drawn in world space so that they trail behind a moving fighter. The renderers
# share the skeleton's sorting layer (the fighter shifts every renderer under it).

def power_aura(level):
    rate = 1.0 + 0.5 * (level - 1)
    # inside the battle skeleton's object: placed and sized as the figure is
    return {"name": "PowerAura", "position": [round(v, 4) for v in on_stage([0.0, 0.3, 0.0])], "scale": FIGURE,
            "components": [
        {"type": "ChargeColorControl", "Effect1": "PowerAura/Flames", "Effect2": "PowerAura/Sparks",
         "Effect3": "PowerAura/Core"}],
        "children": [
            # tinted through "_EmisColor" (kiColor): flames licking up around the body, behind it
            particles("Flames", texture="glow", layer="Default", order=-1, lifetime=(0.35, 0.6), speed=(1.0, 1.9),
                      size=(0.22, 0.4), rate=50.0 * rate, looping=True, angle=12, radius=0.34, gravity=-2.0,
                      space="world", gradient=_gradient([(0.0, "#ffffff")], [(0.0, 0.0), (0.15, 0.9), (1.0, 0.0)]),
                      size_curve=[(0.0, 1.0), (1.0, 0.2)], max_particles=120),
            # tinted through "_EmisColor" (kiColor2): small bright sparks leaping off in front
            particles("Sparks", texture="spark", layer="Default", order=2, lifetime=(0.25, 0.45), speed=(1.0, 2.2),
                      size=(0.05, 0.1), rate=9.0 * rate, looping=True, angle=40, radius=0.3, rotation=(0, 90),
                      space="world", gradient=_gradient([(0.0, "#ffffff")], [(0.0, 1.0), (1.0, 0.0)])),
            # the colour over lifetime ends in kiColor2: a hot glow that breathes behind the body
            particles("Core", texture="glow", layer="Default", order=-2, lifetime=(0.3, 0.5), speed=(0.1, 0.3),
                      size=(0.45, 0.65), rate=10.0, looping=True, angle=180, radius=0.1, space="world",
                      gradient=_gradient([(0.0, "#ffffff"), (1.0, "#ffffff")], [(0.0, 0.0), (0.3, 0.3), (1.0, 0.0)]),
                      position=(0.0, 0.15, 0.0)),
        ]}


def hands():
    """Hand anchors of a fighter skeleton: skills hold their effects on them."""
    return [{"name": "LeftHand", "components": [{"type": "BoneFollower", "bone": "handB"},
                                                {"type": "Hand", "handType": "left"}]},
            {"name": "RightHand", "components": [{"type": "BoneFollower", "bone": "handF"},
                                                 {"type": "Hand", "handType": "right"}]}]


# ---------------------------------------------------------------------------------------------

EFFECTS = [ground_smash, block_fx, super_aura]


def generate(out):
    for name, fn in TEXTURES.items():
        out.write_bytes(f"{TEX}{name}.png", _image(TEXTURE_SIZES.get(name, 64), fn))
    out.write_json(f"{ADDITIVE}.json", {"blend": "additive"})
    for make in EFFECTS:
        data, template = make()
        out.write_json(f"Effects/Data/{data['name']}.json", data)
        out.write_json(f"Effects/{template['name']}.json", template)
