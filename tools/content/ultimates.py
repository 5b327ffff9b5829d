"""The ultimates' own skill objects.

Energy waves: for every fighter whose ultimate family is the beam, its skill controller (a
vortexSkillControl with the fighter's timings and the SkillControlInfo that pools its beam and
hit effects), its pooled beam (an UltimateBeam whose box trigger grows toward the opponent, drawn
as an additive skeleton: a glowing body, a white-hot core, a flaring muzzle at the hands and a
head that rides the front edge, with sparks streaming along it), and the question mark shown
over the opponent when a fighter blinks beside it.

Giant balls and traps: the ultimate state makes them itself as projectile 0. A ball
(HomingMissileBlast in giant-ball mode) grows over the fighter's head, then flies at the point
where the opponent stood and lands four hits and a breaking one; a trap (DelayMultiHitSkill)
closes on the opponent and hits at listed times, the last hit the big one.

Beams are authored in local units; the spawner multiplies their scale by 20, so one unit is 20
world units. The body grows exactly as fast as the trigger box does (10 x colliderExpandRate units
a second), so what the player sees is what hits. Each beam skeleton carries one animation per
charge colour ("bullet_skill_vortex_<colour>"); the fighter's own colour uses its own shades of
that family, as its KI blast does.
"""
import math

from . import roster as R
from . import skills
from .effects import _gradient, _image, _smooth, _noise, particles, ADDITIVE

TEX = "Skills/Textures/"
SCALE = 20.0
BEAM_LENGTH = 42.0  # local units of a full beam: past either edge of the widest view
GROW_AHEAD = 1.4    # the head sits this far past the box's first front edge


def controller_path(f):
    return f"Skills/Ultimate/{f['key']}_wave"


def beam_path(f):
    return f"Skills/Beam/{f['key']}"


def beam_data_path(f):
    return f"Skills/Beam/Data/{f['key']}"


QUESTION_MARK = "Skills/Ultimate/QuestionMark"


def beam_fighters():
    return [f for f in R.FIGHTERS if f["ult"] == R.BEAM]


# ---------------------------------------------------------------------------------------------
# textures

def beam_tex(u, v):
    # A band of energy seen side-on: bright along its axis, soft at its edges, with faint
    # streaks running lengthwise. u runs along the beam, v across it.
    across = math.exp(-(v / 0.42) ** 2) * (1 - _smooth(0.85, 1.0, abs(v)))
    streak = 0.75 + 0.25 * _noise(u * 2.0 + 11, v * 9.0, 7)
    return 1.0, across * streak


def core_tex(u, v):
    # The white-hot thread inside the beam: a narrow hard band.
    across = math.exp(-(v / 0.16) ** 2)
    return 1.0, min(1.0, across * 1.25) * (1 - _smooth(0.9, 1.0, abs(v)))


def question_tex(u, v):
    # A bold question mark: an open hook over a short stem and a dot.
    hx, hy, r = 0.0, 0.33, 0.36
    d = math.hypot(u - hx, v - hy)
    ang = math.degrees(math.atan2(v - hy, u - hx))
    on_arc = abs(d - r) < 0.11 and not (-150 < ang < -40)
    stem = abs(u - 0.0) < 0.11 and -0.28 < v < 0.02
    hook_end = math.hypot(u - (-0.05), v - (-0.02)) < 0.13 and v < 0.05 and u < 0.1
    dot = math.hypot(u, v + 0.6) < 0.14
    a = 1.0 if (on_arc or stem or hook_end or dot) else 0.0
    return 1.0, a


TEXTURES = {"beam": beam_tex, "beam_core": core_tex, "question": question_tex}


# ---------------------------------------------------------------------------------------------
# the beam

def _hex_alpha(h, a):
    return h[:7] + format(int(round(a * 255)), "02x")


def family_colours(charge, f=None):
    """(core, glow, spark) of a charge family; the fighter's own shades for its own colour."""
    if f is not None and f["charge"] == charge:
        return skills.colours(f)
    return skills.PALETTE[charge]


def beam_style(f):
    """Thickness (local units), growth rate and pulse period of a fighter's beam."""
    look = f["look"]
    # as thick as the fighters' blasts are grown (skills.SKILL_SCALE); its length stays
    thick = round((0.72 + 0.15 * (look["width"] - 1.0) + 0.05 * (f["id"] % 3)) * skills.SKILL_SCALE[1], 3)
    rate = round(3.6 + 0.3 * (f["id"] % 4), 2)
    pulse = round(0.07 + 0.01 * (f["id"] % 3), 3)
    return thick, rate, pulse


def _region(slot, image, w, h, bone, x=0.0, y=0.0, colour="#ffffffff"):
    return {"name": slot, "bone": bone, "color": colour, "attachment": slot,
            "attachments": [{"name": slot, "type": "region", "image": image, "width": w, "height": h,
                             "x": x, "y": y}]}


def _beam_animations(f, slot_colours, muzzle=True):
    """One animation per charge colour: the body grows from the hands as fast as the box, then
    pulses; the head rides the front edge and fades once the beam is full length; the muzzle
    flares at the hands. slot_colours(core, glow, spark) gives each slot's colour keys."""
    thick, rate, pulse = beam_style(f)
    speed = 10.0 * rate  # local units a second, the box's front edge
    grow = round(BEAM_LENGTH / speed, 4)
    steps = int(3.0 / pulse)
    animations = []
    for charge, cname in enumerate(R.CHARGE_COLORS):
        core, glow, spark = family_colours(charge, f)
        body_scale = [{"time": 0.0, "x": 0.02, "y": 0.5}, {"time": grow, "x": 1.0, "y": 1.0}]
        for i in range(1, steps):
            body_scale.append({"time": round(grow + i * pulse, 4), "x": 1.0, "y": 0.86 if i % 2 else 1.0})
        bones = {"body": {"scale": body_scale}}
        if muzzle:
            muzzle_scale = [{"time": 0.0, "x": 0.3, "y": 0.3}, {"time": 0.08, "x": 1.2, "y": 1.2}]
            for i in range(1, steps):
                m = 0.9 if i % 2 else 1.05
                muzzle_scale.append({"time": round(0.08 + i * pulse, 4), "x": m, "y": m})
            bones["muzzle"] = {"scale": muzzle_scale}
            bones["head"] = {"translate": [{"time": 0.0, "x": 0.0, "y": 0.0}, {"time": grow, "x": BEAM_LENGTH, "y": 0.0}],
                             "scale": [{"time": 0.0, "x": 0.6, "y": 0.6}, {"time": grow, "x": 1.1, "y": 1.1},
                                       {"time": grow + 0.15, "x": 0.0, "y": 0.0}]}
        animations.append({"name": f"bullet_skill_vortex_{cname}", "duration": 3.0, "bones": bones,
                           "slots": slot_colours(core, glow, spark)})
    return animations


BEAM_BONES = [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "head", "parent": "root"},
              {"name": "muzzle", "parent": "root"}]


def beam_skeleton(f):
    """The additive parts: the glowing body, its white-hot core, the muzzle and the head."""
    thick, _, _ = beam_style(f)
    slots = [
        _region("glow", TEX + "beam", BEAM_LENGTH, thick * 1.4, "body", x=BEAM_LENGTH / 2),
        _region("core", TEX + "beam_core", BEAM_LENGTH, thick * 1.1, "body", x=BEAM_LENGTH / 2),
        _region("muzzle", "Effects/Textures/glow", thick * 2.4, thick * 2.4, "muzzle"),
        _region("muzzleRing", "Effects/Textures/ring", thick * 1.6, thick * 1.6, "muzzle"),
        _region("head", "Effects/Textures/glow", thick * 2.4, thick * 2.0, "head", x=GROW_AHEAD * 0.2),
        _region("headFlare", "Effects/Textures/spark", thick * 3.0, thick * 2.0, "head", x=GROW_AHEAD * 0.2),
    ]

    def colours_of(core, glow, spark):
        return {
            "glow": {"color": [{"time": 0.0, "color": _hex_alpha(glow, 0.5)},
                               {"time": 0.06, "color": _hex_alpha(glow, 0.85)}]},
            "core": {"color": [{"time": 0.0, "color": _hex_alpha(core, 1.0)}]},
            "muzzle": {"color": [{"time": 0.0, "color": _hex_alpha(core, 1.0)},
                                 {"time": 0.3, "color": _hex_alpha(glow, 0.8)}]},
            "muzzleRing": {"color": [{"time": 0.0, "color": _hex_alpha(spark, 0.9)},
                                     {"time": 0.35, "color": _hex_alpha(spark, 0.0)}]},
            "head": {"color": [{"time": 0.0, "color": _hex_alpha(core, 1.0)}]},
            "headFlare": {"color": [{"time": 0.0, "color": _hex_alpha(spark, 1.0)}]},
        }

    return {"name": f"Beam_{f['key']}", "mix": 0, "bones": BEAM_BONES, "slots": slots,
            "animations": _beam_animations(f, colours_of)}


def beam_halo_skeleton(f):
    """The coloured sheath drawn over the scene (not additive), so the beam keeps its colour over
    a bright sky as well as on the darkened screen."""
    thick, _, _ = beam_style(f)
    slots = [_region("halo", TEX + "beam", BEAM_LENGTH, thick * 2.6, "body", x=BEAM_LENGTH / 2),
             _region("sheath", TEX + "beam", BEAM_LENGTH, thick * 1.7, "body", x=BEAM_LENGTH / 2)]

    def colours_of(core, glow, spark):
        return {"halo": {"color": [{"time": 0.0, "color": _hex_alpha(glow, 0.0)},
                                   {"time": 0.06, "color": _hex_alpha(glow, 0.45)}]},
                "sheath": {"color": [{"time": 0.0, "color": _hex_alpha(glow, 0.5)},
                                     {"time": 0.06, "color": _hex_alpha(glow, 0.9)}]}}

    return {"name": f"BeamHalo_{f['key']}", "mix": 0, "bones": BEAM_BONES, "slots": slots,
            "animations": _beam_animations(f, colours_of, muzzle=False)}


def beam(f):
    thick, rate, _ = beam_style(f)
    core, glow, spark = skills.colours(f)
    own = R.CHARGE_COLORS[f["charge"]]
    return {
        "name": f"Beam_{f['key']}", "tag": "KI_BEAM", "layer": "SKILL",
        "components": [
            # The box starts as the muzzle at the hands; its back edge stays there while it grows.
            {"type": "BoxCollider2D", "size": [0.4, thick], "offset": [0.2, 0.0], "isTrigger": True},
            {"type": "SkeletonAnimation", "skeletonData": beam_data_path(f),
             "animationName": f"bullet_skill_vortex_{own}", "loop": False, "timeScale": 1},
            {"type": "SkeletonRenderer", "sortingLayer": "Effect", "sortingOrder": 20, "material": ADDITIVE},
            {"type": "UltimateBeam", "animator": "", "canChangeColor": True, "aimAtTarget": False,
             "colliderExpandRate": rate, "vortexDelayHitTime": 0.05},
        ],
        "children": [
            {"name": "Halo", "components": [
                {"type": "SkeletonAnimation", "skeletonData": beam_data_path(f) + "_halo",
                 "animationName": f"bullet_skill_vortex_{own}", "loop": False, "timeScale": 1},
                {"type": "SkeletonRenderer", "sortingLayer": "Effect", "sortingOrder": 18}]},
            # sparks and wisps thrown off along the beam, and a spray at the muzzle
            particles("Wisps", texture="glow", layer="Effect", order=19, lifetime=(0.2, 0.35), speed=(6.0, 14.0),
                      size=(thick * 0.6, thick * 1.1), colour=glow, rate=90.0, looping=True, angle=3.0,
                      direction=0.0, radius=thick * 0.2, space="local", max_particles=120,
                      size_curve=[(0.0, 1.0), (1.0, 0.3)],
                      gradient=_gradient([(0.0, core), (1.0, glow)], [(0.0, 0.7), (1.0, 0.0)])),
            particles("Sparks", texture="spark", layer="Effect", order=24, lifetime=(0.15, 0.3), speed=(3.0, 9.0),
                      size=(0.1, 0.2), colour=spark, rate=60.0, looping=True, angle=25.0, direction=0.0,
                      radius=thick * 0.3, rotation=(0, 90), space="local", max_particles=100,
                      gradient=_gradient([(0.0, "#ffffff"), (1.0, spark)], [(0.0, 1.0), (1.0, 0.0)])),
        ],
    }


# ---------------------------------------------------------------------------------------------
# the controller

def controller(f):
    _, rate, _ = beam_style(f)
    teleport = f["id"] in (2, 11)  # the quick ones blink in beside their opponent for the finish
    fire = round(1.1 + 0.05 * (f["id"] % 4), 3)  # as the thrust lands in "ultimate_skill_start"
    hold = 1.35
    if teleport:
        steps = [{"DelayTime": 0.0, "AnimName": "ultimate_skill_start", "PlayTime": fire + 0.05},
                 {"DelayTime": 0.0, "AnimName": "ultimate_skill_loop", "PlayTime": hold}]
    else:
        steps = [{"DelayTime": 0.0, "AnimName": "ultimate_skill_start", "PlayTime": fire + hold}]
    return {
        "name": f"WaveControl_{f['key']}", "layer": "SKILL",
        "components": [
            {"type": "SkillControlInfo", "noProjectiles": False, "hasBuiltInHitEffects": False,
             "skillProjectiles": [beam_path(f)], "projectileCounts": [1],
             # ten quick hits and a hard one: the big effect of the second kind shows for the
             # hard hit, when the first kind's copies are all still burning
             "hitEffectCounts": [8, 2, 1]},
            {"type": "vortexSkillControl", "AnimPlayList": steps, "pauseTime": True, "canTeleport": teleport,
             # the camera lets go (the time is halved at 45 fps) as the beam's hits end, so the
             # overlay stays up behind the whole beam; a teleporting wave blinks in before it fires
             "pauseThroughOutly": False, "resetCameraTimer": 1.0 if teleport else round(2 * (fire + 0.6), 2),
             "zoomingInDuration": 1.45,
             "EnemyOffset": 60.0, "biggerThanOtherVortexs": f["rarity"] == R.LEGENDARY,
             "dmgObjCreationTimer": fire, "dmgObjectOffset": [35.0, 17.5, 0.0],
             "questionMarkFx": QUESTION_MARK if teleport else None},
        ],
    }


def question_mark():
    """A question mark that pops over the opponent's head and fades, then removes itself."""
    data = {"name": "QuestionMark", "mix": 0, "bones": [{"name": "root"}, {"name": "mark", "parent": "root"}],
            "slots": [_region("glow", "Effects/Textures/glow", 1.6, 1.6, "mark"),
                      _region("mark", TEX + "question", 1.0, 1.0, "mark")],
            "animations": [{"name": "play", "duration": 0.9,
                            "bones": {"mark": {"scale": [{"time": 0.0, "x": 0.2, "y": 0.2},
                                                         {"time": 0.12, "x": 1.25, "y": 1.25},
                                                         {"time": 0.22, "x": 1.0, "y": 1.0}],
                                               "translate": [{"time": 0.0, "x": 0.0, "y": -0.2},
                                                             {"time": 0.9, "x": 0.0, "y": 0.25}]}},
                            "slots": {"glow": {"color": [{"time": 0.0, "color": "#ffe27a00"},
                                                         {"time": 0.1, "color": "#ffe27aaa"},
                                                         {"time": 0.9, "color": "#ffb02000"}]},
                                      "mark": {"color": [{"time": 0.0, "color": "#ffffffff"},
                                                         {"time": 0.65, "color": "#fff3c0ff"},
                                                         {"time": 0.9, "color": "#ffe08000"}]}}}]}
    template = {"name": "QuestionMark", "components": [
        {"type": "SkeletonAnimation", "skeletonData": "Skills/Ultimate/Data/QuestionMark", "animationName": "play",
         "loop": False, "timeScale": 1},
        {"type": "SkeletonRenderer", "sortingLayer": "Effect", "sortingOrder": 40, "material": ADDITIVE},
        {"type": "SkeletonAutoDestroy"}]}
    return data, template


def generate(out):
    for name, fn in TEXTURES.items():
        out.write_bytes(f"{TEX}{name}.png", _image(64, fn))
    data, template = question_mark()
    out.write_json("Skills/Ultimate/Data/QuestionMark.json", data)
    out.write_json(f"{QUESTION_MARK}.json", template)
    for f in beam_fighters():
        out.write_json(f"{beam_data_path(f)}.json", beam_skeleton(f))
        out.write_json(f"{beam_data_path(f)}_halo.json", beam_halo_skeleton(f))
        out.write_json(f"{beam_path(f)}.json", beam(f))
        out.write_json(f"{controller_path(f)}.json", controller(f))
    generate_others(out)


# ---------------------------------------------------------------------------------------------
# the giant energy ball and the trap: the ultimates of the other two families, fired by the
# ultimate state itself as its projectile 0

def ball_path(f):
    return f"Skills/Ultimate/{f['key']}_ball"


def trap_path(f):
    return f"Skills/Ultimate/{f['key']}_trap"


def ball_fighters():
    return [f for f in R.FIGHTERS if f["ult"] == R.BALL]


def trap_fighters():
    return [f for f in R.FIGHTERS if f["ult"] == R.TRAP]


# Local units (the spawner makes them 20 world units). The ball is held over the head about as
# wide as a fighter's torso, and grows its collider while it waits there.
BALL_RADIUS = 1.15
BALL_WAIT = 0.7    # seconds it grows in place before it flies
BALL_SPEED = 430.0  # world units a second
TRAP_SIZE = (5.2, 4.6)
TRAP_CHECKS = [0.3, 0.6, 0.9, 1.2, 1.65]  # four hits and the big one


def ball(f):
    """A giant ball of the fighter's energy: a white-hot core inside an additive glow and a
    coloured halo drawn over the scene, a spinning ring, sparks streaming in and a trail."""
    core, glow, spark = skills.colours(f)
    r = BALL_RADIUS
    halo_fade = _gradient([(0.0, glow), (1.0, glow)], [(0.0, 0.0), (0.3, 0.6), (1.0, 0.0)])
    glow_fade = _gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.0), (0.3, 0.95), (1.0, 0.0)])
    return {
        "name": f"GiantBall_{f['key']}", "layer": "SKILL",
        "components": [
            {"type": "SkillControlInfo", "noProjectiles": True, "hasBuiltInHitEffects": False,
             # four quick hits and the breaking one
             "skillProjectiles": [], "projectileCounts": [], "hitEffectCounts": [4, 1]},
            {"type": "CircleCollider2D", "radius": r, "isTrigger": True},
            # on the root: the view test tells the ball when no camera sees it any more
            {"type": "ShapeRenderer", "shape": "circle", "size": [r * 0.95, r * 0.95], "color": core,
             "blend": "additive", "sortingLayer": "Effect", "sortingOrder": 22},
            {"type": "HomingMissileBlast", "moveSpeed": BALL_SPEED, "RandomAngle": 0.0, "RotationSpeed": 3.0,
             "homingTimer": 0.0, "offHomingTimer": 0.0, "useCollider": True, "isUltimateMove": True,
             "isNimbusBall": True, "immobile": True, "immobileTimer": BALL_WAIT, "homeAtTarget": True,
             "dieWhenOutOfHit": True, "hitTime": 1, "homingType": "normalKi", "indestructible": True,
             "hitFx": skills.ultimate_hit_path(f, 0), "initDone": True},
        ],
        "children": [
            particles("Halo", texture="glow", layer="Effect", order=17, lifetime=(0.2, 0.26), speed=(0.0, 0.0),
                      size=(r * 3.4, r * 3.8), colour=glow, rate=60.0, looping=True, additive=False,
                      gradient=halo_fade, max_particles=30),
            particles("Glow", texture="glow", layer="Effect", order=20, lifetime=(0.14, 0.2), speed=(0.0, 0.0),
                      size=(r * 2.2, r * 2.6), colour=glow, rate=70.0, looping=True, gradient=glow_fade,
                      max_particles=30),
            {"name": "Ring", "components": [
                {"type": "ShapeRenderer", "shape": "ring", "size": [r * 2.3, r * 2.3],
                 "color": _hex_alpha(spark, 0.75), "thickness": 0.09, "blend": "additive",
                 "sortingLayer": "Effect", "sortingOrder": 21}]},
            # energy drawn in from all round while it grows
            particles("Gather", texture="spark", layer="Effect", order=23, lifetime=(0.25, 0.4),
                      speed=(-3.5 * r, -2.5 * r), size=(0.1, 0.22), colour=spark, rate=70.0, looping=True,
                      angle=180.0, radius=r * 1.6, rotation=(0, 360), max_particles=60,
                      gradient=_gradient([(0.0, spark), (1.0, "#ffffff")], [(0.0, 0.0), (0.3, 1.0), (1.0, 0.2)])),
            particles("Trail", texture="glow", layer="Effect", order=16, lifetime=(0.2, 0.3), speed=(0.0, 0.3),
                      size=(r * 1.4, r * 1.8), colour=glow, rate=120.0, looping=True, angle=10.0, direction=180.0,
                      space="world", additive=False, size_curve=[(0.0, 1.0), (1.0, 0.2)],
                      gradient=_gradient([(0.0, spark), (1.0, glow)], [(0.0, 0.55), (1.0, 0.0)]), max_particles=60),
        ],
    }


def trap(f):
    """A cage of the fighter's energy closing on the opponent: a glowing ring on the ground, a
    column of light rising through it, wisps spiralling up and sparks bursting at each hit."""
    core, glow, spark = skills.colours(f)
    w, h = TRAP_SIZE
    return {
        "name": f"Trap_{f['key']}", "layer": "SKILL",
        "components": [
            {"type": "SkillControlInfo", "noProjectiles": True, "hasBuiltInHitEffects": True,
             "skillProjectiles": [], "projectileCounts": [], "hitEffectCounts": []},
            {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True},
            {"type": "DelayMultiHitSkill", "HitCheckTime": TRAP_CHECKS, "PlaybackSpeed": 1.0, "BigHitAtLast": True,
             "HitOtherBlast": True, "AutoDestroyIfEnemyDie": True, "followOpponent": True},
        ],
        "children": [
            # a soft column of light, stretched upward from the floor ring
            particles("Column", texture="glow", layer="Effect", order=18, lifetime=(0.25, 0.35), speed=(0.0, 0.0),
                      size=(w * 0.55, w * 0.6), colour=glow, rate=40.0, looping=True, max_particles=20,
                      scale=(1.0, 1.7, 1.0),
                      gradient=_gradient([(0.0, core), (1.0, glow)], [(0.0, 0.0), (0.3, 0.6), (1.0, 0.0)])),
            {"name": "Floor", "position": [0.0, -h * 0.45, 0.0], "scale": [1.0, 0.28, 1.0], "components": [
                {"type": "ShapeRenderer", "shape": "ring", "size": [w * 0.9, w * 0.9],
                 "color": _hex_alpha(spark, 0.9), "thickness": 0.12, "blend": "additive",
                 "sortingLayer": "Effect", "sortingOrder": 19}]},
            particles("Cage", texture="glow", layer="Effect", order=17, lifetime=(0.3, 0.45), speed=(0.0, 0.0),
                      size=(w * 0.7, h * 0.8), colour=glow, rate=30.0, looping=True, additive=False,
                      gradient=_gradient([(0.0, glow), (1.0, glow)], [(0.0, 0.0), (0.4, 0.45), (1.0, 0.0)]),
                      max_particles=20),
            particles("Wisps", texture="glow", layer="Effect", order=20, lifetime=(0.45, 0.7), speed=(2.5, 4.0),
                      size=(0.35, 0.6), colour=glow, rate=60.0, looping=True, angle=25.0, direction=90.0,
                      radius=w * 0.35, position=(0.0, -h * 0.45, 0.0), max_particles=60,
                      size_curve=[(0.0, 1.0), (1.0, 0.3)],
                      gradient=_gradient([(0.0, core), (1.0, glow)], [(0.0, 0.9), (1.0, 0.0)])),
            particles("Sparks", texture="spark", layer="Effect", order=24, lifetime=(0.2, 0.4), speed=(2.0, 6.0),
                      size=(0.1, 0.22), colour=spark, rate=45.0, looping=True, angle=60.0, direction=90.0,
                      radius=w * 0.3, rotation=(0, 360), position=(0.0, -h * 0.3, 0.0), max_particles=80,
                      gradient=_gradient([(0.0, "#ffffff"), (1.0, spark)], [(0.0, 1.0), (1.0, 0.0)])),
        ],
    }


def generate_others(out):
    for f in ball_fighters():
        out.write_json(f"{ball_path(f)}.json", ball(f))
    for f in trap_fighters():
        out.write_json(f"{trap_path(f)}.json", trap(f))
