"""Skill objects of every fighter: its KI blast (the pooled normal-skill projectile, in the
fighter's own colours and shape) and the pooled hit effects of its KI blast and of its ultimate's
three hits. Blasts sit on the "SKILL" layer, tagged "KI_BLAST" so that opposing blasts clear them;
hit effects switch themselves off after their lifetime, which hands them back to the pool."""
from . import roster as R
from .effects import particles, _gradient

# Blasts and their hits are drawn in skeleton units like the fighter's effects (the spawner makes
# them at 20 world units a unit) and grown by this much on the root, in step with the fighters
# (a blast about a torso across, its impact a little larger than the body it hits).
SKILL_SCALE = [1.6, 1.6, 1.0]

# The shape families of a blast; a fighter takes one by its id.
STYLES = ["orb", "lance", "ringed"]

# Colours of each charge family: (core, glow, spark). The fighter's own tint is mixed in.
PALETTE = {
    R.YELLOW: ("#fff6c8", "#ffc41f", "#fff09a"),
    R.GREEN: ("#e6ffe9", "#27d65f", "#a8ffbe"),
    R.PINK: ("#ffe6f2", "#ff4f9a", "#ffb3d6"),
    R.BLUE: ("#e3f5ff", "#2f9bff", "#a6ddff"),
    R.ORANGE: ("#fff0dc", "#ff7a12", "#ffc68a"),
    R.PURPLE: ("#f2e6ff", "#9645ff", "#d2b0ff"),
    R.RED: ("#ffe3e3", "#ff2e2e", "#ffa3a3"),
}


def blast_path(f):
    return f"Skills/KiBlast/{f['key']}"


def blast_hit_path(f):
    return f"Skills/Hits/{f['key']}_blast"


def ultimate_hit_path(f, kind):
    return f"Skills/Hits/{f['key']}_ultimate{kind}"


def _rgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]


def _hex(rgb, alpha=None):
    s = "#" + "".join(format(max(0, min(255, int(round(c)))), "02x") for c in rgb)
    return s + (format(int(round(alpha * 255)), "02x") if alpha is not None else "")


def _shift(h, amount):
    """The colour turned a little toward its neighbour channel, so fighters of one charge family
    still differ: amount in [-1, 1]."""
    r, g, b = _rgb(h)
    if amount >= 0:
        r, g, b = r + (g - r) * 0.25 * amount, g + (b - g) * 0.25 * amount, b + (r - b) * 0.25 * amount
    else:
        a = -amount
        r, g, b = r + (b - r) * 0.25 * a, g + (r - g) * 0.25 * a, b + (g - b) * 0.25 * a
    return _hex((r, g, b))


def colours(f):
    tint = ((f["id"] * 37) % 9 - 4) / 4.0
    core, glow, spark = PALETTE[f["charge"]]
    return _shift(core, tint * 0.5), _shift(glow, tint), _shift(spark, tint)


def _shape(shape, size, colour, order, position=(0.0, 0.0, 0.0), **extra):
    comp = {"type": "ShapeRenderer", "shape": shape, "size": list(size), "color": colour, "blend": "additive",
            "sortingLayer": "Effect", "sortingOrder": order}
    comp.update(extra)
    return comp


def blast(f):
    """The blast reads as energy on any sky: a coloured halo drawn over the scene (alpha), an
    additive glow inside it and a small white-hot core, with a continuous trail of the same
    colour behind it and sparks thrown off."""
    core, glow, spark = colours(f)
    style = STYLES[f["id"] % len(STYLES)]
    size = 0.62 + 0.04 * (f["id"] % 4)
    stretch = 1.9 if style == "lance" else 1.0
    if style == "lance":
        core_shape = _shape("capsule", (size * 1.1, size * 0.4), core, 22)
        box = [size * 1.7, size * 0.7]
    else:
        core_shape = _shape("circle", (size * 0.62, size * 0.62), core, 22)
        box = [size * 1.1, size * 1.1]
    halo_fade = _gradient([(0.0, glow), (1.0, glow)], [(0.0, 0.0), (0.3, 0.55), (1.0, 0.0)])
    glow_fade = _gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.0), (0.3, 0.9), (1.0, 0.0)])
    children = [
        # held on the blast (local space): they breathe in place around it
        particles("Halo", texture="glow", layer="Effect", order=17, lifetime=(0.14, 0.18), speed=(0.0, 0.0),
                  size=(size * 2.3, size * 2.6), colour=glow, rate=70.0, looping=True, additive=False,
                  gradient=halo_fade, max_particles=30, scale=(stretch, 1.0, 1.0)),
        # a comet tail held behind it, stretched along the flight
        particles("Tail", texture="glow", layer="Effect", order=18, lifetime=(0.12, 0.16), speed=(0.0, 0.0),
                  size=(size * 1.5, size * 1.5), colour=glow, rate=60.0, looping=True, additive=False,
                  gradient=_gradient([(0.0, glow), (1.0, glow)], [(0.0, 0.0), (0.3, 0.5), (1.0, 0.0)]),
                  max_particles=30, position=(-size * 1.1 * stretch, 0.0, 0.0), scale=(2.6 * stretch, 0.55, 1.0)),
        particles("Glow", texture="glow", layer="Effect", order=20, lifetime=(0.1, 0.14), speed=(0.0, 0.0),
                  size=(size * 1.3, size * 1.5), colour=glow, rate=80.0, looping=True, gradient=glow_fade,
                  max_particles=30, scale=(stretch, 1.0, 1.0)),
    ]
    if style == "ringed":
        children.append({"name": "Ring", "components": [
            _shape("ring", (size * 1.6, size * 1.6), _hex(_rgb(spark), 0.7), 21, thickness=0.07)]})
    # left behind in the world: a streak that tapers and fades, dense enough to read as one
    children.append(particles(
        "Trail", texture="glow", layer="Effect", order=16, lifetime=(0.16, 0.24), speed=(0.0, 0.3),
        size=(size * 1.0, size * 1.3), colour=glow, rate=260.0, looping=True, angle=8.0, direction=180.0,
        space="world", additive=False, size_curve=[(0.0, 1.0), (1.0, 0.15)],
        gradient=_gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.6), (1.0, 0.0)]), max_particles=90))
    children.append(particles(
        "Sparks", texture="spark", layer="Effect", order=23, lifetime=(0.12, 0.25), speed=(1.0, 2.5),
        size=(0.08, 0.16), colour=spark, rate=40.0, looping=True, angle=40.0, direction=180.0, space="world",
        rotation=(0, 360), max_particles=80))
    return {
        "name": f"KiBlast_{f['key']}", "tag": "KI_BLAST", "layer": "SKILL", "scale": SKILL_SCALE,
        "components": [
            {"type": "BoxCollider2D", "size": box, "isTrigger": True},
            core_shape,  # on the root: the view test tells this object when no camera sees it
            {"type": "HomingMissileBlast", "moveSpeed": 520.0, "RandomAngle": 0.0, "RotationSpeed": 4.0,
             "homingTimer": 0.0, "offHomingTimer": 0.45, "useCollider": False, "isUltimateMove": False,
             "homingType": "normalKi"},
        ],
        "children": children,
    }


def hit_effect(f, name, scale, life):
    """An energy impact in the fighter's colours: a coloured burst drawn over the scene, a short
    white-hot flash inside it, a shock ring running out and sparks flying off."""
    core, glow, spark = colours(f)
    return {
        "name": name, "layer": "SKILL", "scale": SKILL_SCALE,
        "components": [{"type": "SkillHitEffect", "lifeTime": life}],
        "children": [
            particles("Burst", texture="glow", layer="Effect", order=29, lifetime=(life * 0.55, life * 0.55),
                      speed=(0.0, 0.0), size=(1.9 * scale, 1.9 * scale), colour=glow, burst=1, additive=False,
                      size_curve=[(0.0, 0.35), (0.25, 1.0), (1.0, 1.15)],
                      gradient=_gradient([(0.0, glow), (1.0, glow)], [(0.0, 0.85), (1.0, 0.0)])),
            particles("Flash", texture="glow", layer="Effect", order=30, lifetime=(life * 0.35, life * 0.35),
                      speed=(0.0, 0.0), size=(0.9 * scale, 0.9 * scale), colour=core, burst=1,
                      size_curve=[(0.0, 0.5), (0.3, 1.0), (1.0, 0.4)],
                      gradient=_gradient([(0.0, "#ffffff"), (1.0, glow)], [(0.0, 1.0), (1.0, 0.0)])),
            particles("Shock", texture="ring", layer="Effect", order=31, lifetime=(life * 0.7, life * 0.7),
                      speed=(0.0, 0.0), size=(1.8 * scale, 1.8 * scale), colour=spark, burst=1, additive=False,
                      size_curve=[(0.0, 0.2), (1.0, 1.25)],
                      gradient=_gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.9), (1.0, 0.0)])),
            particles("Sparks", texture="spark", layer="Effect", order=32, lifetime=(0.15, life),
                      speed=(2.0 * scale, 5.0 * scale), size=(0.1 * scale, 0.2 * scale), colour=spark,
                      burst=int(10 + 6 * scale), rotation=(0, 360), gravity=0.3,
                      size_curve=[(0.0, 1.0), (1.0, 0.2)],
                      gradient=_gradient([(0.0, "#ffffff"), (1.0, glow)], [(0.0, 1.0), (1.0, 0.2)])),
        ],
    }


def generate(out):
    for f in R.FIGHTERS:
        out.write_json(f"{blast_path(f)}.json", blast(f))
        out.write_json(f"{blast_hit_path(f)}.json", hit_effect(f, f"KiBlastHit_{f['key']}", 1.0, 0.4))
        for kind, (scale, life) in enumerate([(1.5, 0.55), (2.2, 0.7), (1.1, 0.4)]):
            out.write_json(f"{ultimate_hit_path(f, kind)}.json",
                           hit_effect(f, f"UltimateHit{kind}_{f['key']}", scale, life))
