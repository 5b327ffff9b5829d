"""Skill objects of every fighter: its KI blast (the pooled normal-skill projectile, in the
fighter's own colours and shape) and the pooled hit effects of its KI blast and of its ultimate's
three hits. Blasts sit on the "SKILL" layer, tagged "KI_BLAST" so that opposing blasts clear them;
hit effects switch themselves off after their lifetime, which hands them back to the pool."""
from . import roster as R
from .effects import particles, _gradient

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
    core, glow, spark = colours(f)
    style = STYLES[f["id"] % len(STYLES)]
    size = 0.62 + 0.04 * (f["id"] % 4)
    if style == "lance":
        body = [_shape("capsule", (size * 1.9, size * 0.8), _hex(_rgb(glow), 0.8), 20),
                _shape("capsule", (size * 1.3, size * 0.42), core, 22)]
        box = [size * 1.7, size * 0.7]
    else:
        body = [_shape("circle", (size * 1.5, size * 1.5), _hex(_rgb(glow), 0.55), 20),
                _shape("circle", (size * 0.8, size * 0.8), core, 22)]
        box = [size * 1.1, size * 1.1]
    children = [{"name": "Core", "components": [body[1]]}]
    if style == "ringed":
        children.append({"name": "Ring", "components": [
            _shape("ring", (size * 1.9, size * 1.9), _hex(_rgb(spark), 0.7), 21, thickness=0.08)]})
    children.append(particles(
        "Trail", texture="glow", layer="Effect", order=18, lifetime=(0.18, 0.3), speed=(0.2, 0.6),
        size=(size * 0.7, size * 1.1), colour=glow, rate=70.0, looping=True, angle=12.0, direction=180.0,
        space="world", size_curve=[(0.0, 1.0), (1.0, 0.1)],
        gradient=_gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.8), (1.0, 0.0)]), max_particles=120))
    children.append(particles(
        "Sparks", texture="spark", layer="Effect", order=23, lifetime=(0.12, 0.25), speed=(1.0, 2.5),
        size=(0.08, 0.16), colour=spark, rate=40.0, looping=True, angle=40.0, direction=180.0, space="world",
        rotation=(0, 360), max_particles=80))
    return {
        "name": f"KiBlast_{f['key']}", "tag": "KI_BLAST", "layer": "SKILL",
        "components": [
            {"type": "BoxCollider2D", "size": box, "isTrigger": True},
            body[0],
            {"type": "HomingMissileBlast", "moveSpeed": 520.0, "RandomAngle": 0.0, "RotationSpeed": 4.0,
             "homingTimer": 0.0, "offHomingTimer": 0.45, "useCollider": False, "isUltimateMove": False,
             "homingType": "normalKi"},
        ],
        "children": children,
    }


def hit_effect(f, name, scale, life):
    core, glow, spark = colours(f)
    return {
        "name": name, "layer": "SKILL",
        "components": [{"type": "SkillHitEffect", "lifeTime": life}],
        "children": [
            particles("Flash", texture="glow", layer="Effect", order=30, lifetime=(life * 0.5, life * 0.5),
                      speed=(0.0, 0.0), size=(1.4 * scale, 1.4 * scale), colour=core, burst=1,
                      size_curve=[(0.0, 0.4), (0.3, 1.0), (1.0, 0.6)],
                      gradient=_gradient([(0.0, core), (1.0, glow)], [(0.0, 1.0), (1.0, 0.0)])),
            particles("Shock", texture="ring", layer="Effect", order=31, lifetime=(life * 0.7, life * 0.7),
                      speed=(0.0, 0.0), size=(1.8 * scale, 1.8 * scale), colour=spark, burst=1,
                      size_curve=[(0.0, 0.2), (1.0, 1.2)],
                      gradient=_gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.9), (1.0, 0.0)])),
            particles("Sparks", texture="spark", layer="Effect", order=32, lifetime=(0.15, life),
                      speed=(2.0 * scale, 5.0 * scale), size=(0.08 * scale, 0.16 * scale), colour=spark,
                      burst=int(10 + 6 * scale), rotation=(0, 360), gravity=0.3,
                      size_curve=[(0.0, 1.0), (1.0, 0.2)]),
        ],
    }


def generate(out):
    for f in R.FIGHTERS:
        out.write_json(f"{blast_path(f)}.json", blast(f))
        out.write_json(f"{blast_hit_path(f)}.json", hit_effect(f, f"KiBlastHit_{f['key']}", 1.0, 0.4))
        for kind, (scale, life) in enumerate([(1.5, 0.55), (2.2, 0.7), (1.1, 0.4)]):
            out.write_json(f"{ultimate_hit_path(f, kind)}.json",
                           hit_effect(f, f"UltimateHit{kind}_{f['key']}", scale, life))
