"""Per-level fighter data: one "CharacterInfo/{level}" asset for every power level."""
from . import roster as R
from . import skills
from . import ultimates

# HitDataIndexName
(NONE, ATK_COMBO_1, ATK_COMBO_2, ATK_COMBO_3, ATK_COMBO_4, NORMAL_MOVE, ULTIMATE_MOVE_0, SUPER_ATK_1,
 SUPER_ATK_2, SUPER_ATK_PUSH, DASH_ATK, COUNTER, COUNTER_ATK, ULTIMATE_MOVE_1, ULTIMATE_MOVE_2,
 ULTIMATE_MOVE_LOSE) = range(16)
INDEX_NAMES = ["NONE", "ATK_COMBO_1", "ATK_COMBO_2", "ATK_COMBO_3", "ATK_COMBO_4", "NORMAL_MOVE",
               "ULTIMATE_MOVE_0", "SUPER_ATK_1", "SUPER_ATK_2", "SUPER_ATK_PUSH", "DASH_ATK", "COUNTER",
               "COUNTER_ATK", "ULTIMATE_MOVE_1", "ULTIMATE_MOVE_2", "ULTIMATE_MOVE_LOSE"]
# HitType, HitDirection (written by name)
NORMAL, HARD, BROKEN = "Normal", "Hard", "Broken"
HORIZONTAL, VERTICAL, DIR_NONE = "Horizontal", "Vertical", "None"
ULT_TYPES = ["Vortexa", "Nimbus", "Trap"]
# SoundIndex
SOUND_NAMES = ["None", "TELEPORT", "KI_CHARGE_START", "KI_CHARGE_LOOP", "JUMP", "ATK_1", "ATK_2", "ATK_3",
               "HIT_1", "HIT_2", "HIT_3", "HIT_4", "HIT_5", "NORMAL_SKILL", "FINAL_SKILL_CHARGE",
               "FINAL_SKILL_LAUNCH", "TRANSFORM", "COUNTER", "GROUND_SMASH", "DASH", "HIT_START_SKILL",
               "HIT_SKILL", "HIT_SKILL_FINAL"]
S = {name: i for i, name in enumerate(SOUND_NAMES)}

# Where skills leave the fighter, in its body's frame (world units from its root, forward x):
# a KI blast a little in front of the thrust hand at chest height.
BLAST_OFFSET = (38.0, 15.0, 0.0)

COMBO_ANIMS = ["basic_attack_punch_01", "basic_attack_punch_02", "basic_attack_punch_03", "basic_attack_kick_04"]
SUPER_ANIM = "basic_attack_05"
ULTIMATE_ANIM = "ultimate_skill_start"

# The two aura colours of each charge colour family, per power level (brighter as it rises).
AURA = {
    R.YELLOW: [("#ffd23f", "#fff3b0"), ("#ffe45c", "#ffffff"), ("#fff07a", "#ffffff")],
    R.GREEN: [("#3ddc6b", "#b9f6ca"), ("#5cff8a", "#e8ffe8"), ("#9dff5c", "#ffffff")],
    R.PINK: [("#ff5fa2", "#ffc1dc"), ("#ff7dc0", "#ffe3f1"), ("#ff9bd8", "#ffffff")],
    R.BLUE: [("#3fa9ff", "#bfe4ff"), ("#5cc8ff", "#e6f6ff"), ("#7fe6ff", "#ffffff")],
    R.ORANGE: [("#ff8c1a", "#ffd29e"), ("#ffa640", "#ffe8c9"), ("#ffc266", "#ffffff")],
    R.PURPLE: [("#a259ff", "#dcc2ff"), ("#b97cff", "#efe3ff"), ("#d09cff", "#ffffff")],
    R.RED: [("#ff3b3b", "#ffb3b3"), ("#ff5c5c", "#ffd6d6"), ("#ff8080", "#ffffff")],
}

# Slots the attachment list shows, with the suffix of each attachment (front leg parts reuse
# the back part's drawing).
ATTACHMENT_SLOTS = [("upperarmB", "_upperarmB"), ("lowerarmB", "_lowerarmB"), ("thighF", "_thighB"),
                    ("legF", "_legB"), ("legF2", "_legB"), ("thighF2", "_thighB"), ("waist_doc", "_waist"),
                    ("body", "_body"), ("head", "_head"), ("upperarmF", "_upperarmF"),
                    ("lowerarmF", "_lowerarmF"), ("footF", "_footB"), ("footF2", "_footB")]


def attachment_configs(f, level):
    """The 13 body-part entries in their fixed order, then the rig's further parts (hair,
    headgear, hands, face, weapon, aura) in draw order."""
    from . import rig
    name = R.level_names(f)[level]
    out = [f"default/{slot}/{name}{suffix}" for slot, suffix in ATTACHMENT_SLOTS]
    body = {slot for slot, _ in ATTACHMENT_SLOTS}
    look = f["look"]
    for s in rig.parts(f, level, look["height"], look["width"]):
        if s["name"] not in body:
            out.append(f"default/{s['name']}/{s['attachment']}")
    return out


def with_alpha(hex_rgb, alpha):
    return hex_rgb + format(int(round(alpha * 255)), "02x")


def effect(template=None, t=0.0, offset=(0.0, 0.0, 0.0), auto=True):
    return {"template": template, "timeCreate": t, "offset": list(offset), "isAutoDestroy": auto}


def projectile(template_path=None, t=0.0, offset=(0.0, 0.0, 0.0), delay=0.0, auto=True):
    return {"template": template_path, "timeCreate": t, "offset": list(offset), "isAutoDestroy": auto,
            "startDelay": delay, "templatePath": template_path or ""}


# The giant ball is made (and started) as its preparation ends, over the fighter's head; the trap
# is made at the opponent at chest height (a world height) as the ultimate's thrust lands.
BALL_TIME = 0.5
BALL_OFFSET = (12.0, 50.0, 0.0)
TRAP_TIME = 0.9
TRAP_OFFSET = (8.0, 30.0, 0.0)


def ultimate_controller(f):
    """Entry 0 of the ultimate. A wave's controller is made on the state's second frame; it ends
    itself (the state does not keep it), so its own clean-up always runs. A giant ball and a trap
    are the state's to remove when the ultimate ends."""
    if f["ult"] == R.BEAM:
        return projectile(ultimates.controller_path(f), 0.0, (0.0, 0.0, 0.0))
    if f["ult"] == R.BALL:
        return projectile(ultimates.ball_path(f), BALL_TIME, BALL_OFFSET, auto=False)
    return projectile(ultimates.trap_path(f), TRAP_TIME, TRAP_OFFSET, auto=False)


def ultimate_prepare(f):
    """A giant ball comes when the preparation ends: the state makes it at the preparation's time
    and starts it at its own, so both are the same and it starts as it is made."""
    return [effect(None, BALL_TIME if f["ult"] == R.BALL else 0.1, (0.0, 0.0, 0.0))]


def hit(index, hit_type, direction, dame, sound, push, friction, stun, move, counter=True, breaks=False,
        slow=False, fx=None):
    return {"index": INDEX_NAMES[index], "hitType": hit_type, "hitDirection": direction, "dame": dame,
            "hitFx": fx, "hitSound": sound, "pushVector": list(push), "friction": friction, "stunTime": stun,
            "moveTime": move, "canCounter": counter, "canBreakBlock": breaks, "showSlowMotion": slow}


def hit_list(dmg, level, f=None):
    """Every hit the states, the attack box and the skills look up, scaled by the level; the KI
    blast's and the ultimate's hits show the fighter's pooled skill hit effects."""
    blast_fx = skills.blast_hit_path(f) if f else None
    ult_fx = [skills.ultimate_hit_path(f, k) if f else None for k in range(3)]
    k = 1.0 + 0.15 * level

    def d(f):
        return int(round(dmg * f * k))

    return [
        hit(ATK_COMBO_1, NORMAL, HORIZONTAL, d(0.22), "HIT_1", (220.0, 0.0), 6.0, 0.3, 0.12),
        hit(ATK_COMBO_2, NORMAL, HORIZONTAL, d(0.24), "HIT_2", (240.0, 20.0), 6.0, 0.32, 0.12),
        hit(ATK_COMBO_3, NORMAL, VERTICAL, d(0.27), "HIT_3", (260.0, 60.0), 6.0, 0.34, 0.14),
        hit(ATK_COMBO_4, HARD, HORIZONTAL, d(0.4), "HIT_4", (900.0, 260.0), 3.0, 0.9, 0.35, slow=True),
        hit(NORMAL_MOVE, NORMAL, HORIZONTAL, d(0.3), "HIT_SKILL", (320.0, 40.0), 5.0, 0.35, 0.15, fx=blast_fx),
        hit(ULTIMATE_MOVE_0, BROKEN, HORIZONTAL, d(0.5), "HIT_SKILL", (500.0, 120.0), 4.0, 0.6, 0.25,
            counter=False, breaks=True, fx=ult_fx[0]),
        hit(SUPER_ATK_1, NORMAL, HORIZONTAL, d(0.12), "HIT_2", (120.0, 0.0), 8.0, 0.35, 0.08),
        hit(SUPER_ATK_2, HARD, HORIZONTAL, d(0.3), "HIT_5", (700.0, 200.0), 3.0, 0.8, 0.3),
        hit(SUPER_ATK_PUSH, HARD, HORIZONTAL, d(0.45), "HIT_5", (1100.0, 350.0), 2.5, 1.0, 0.4, slow=True),
        hit(DASH_ATK, HARD, HORIZONTAL, d(0.35), "HIT_4", (850.0, 300.0), 3.0, 0.85, 0.35),
        hit(COUNTER, HARD, HORIZONTAL, d(0.3), "HIT_5", (800.0, 250.0), 3.0, 0.8, 0.3, counter=False),
        hit(COUNTER_ATK, HARD, VERTICAL, d(0.35), "HIT_4", (750.0, 400.0), 3.0, 0.85, 0.32, counter=False),
        hit(ULTIMATE_MOVE_1, BROKEN, HORIZONTAL, d(0.8), "HIT_SKILL_FINAL", (1200.0, 400.0), 2.0, 1.2, 0.5,
            counter=False, breaks=True, slow=True, fx=ult_fx[1]),
        hit(ULTIMATE_MOVE_2, NORMAL, DIR_NONE, d(0.25), "HIT_START_SKILL", (60.0, 0.0), 8.0, 0.8, 0.1,
            counter=False, breaks=True, fx=ult_fx[2]),
        hit(ULTIMATE_MOVE_LOSE, BROKEN, HORIZONTAL, d(1.0), "HIT_SKILL_FINAL", (1300.0, 450.0), 2.0, 1.3, 0.5,
            counter=False, breaks=True, slow=True),
    ]


def sound_list(f):
    """One entry per fighter SoundIndex; the clips come from the fighter's voice set."""
    voice = "female" if f["female"] else "male"
    shared = {"TELEPORT", "KI_CHARGE_START", "KI_CHARGE_LOOP", "HIT_1", "HIT_2", "HIT_3", "HIT_4", "HIT_5",
              "NORMAL_SKILL", "FINAL_SKILL_CHARGE", "FINAL_SKILL_LAUNCH", "TRANSFORM", "GROUND_SMASH", "DASH",
              "HIT_START_SKILL", "HIT_SKILL", "HIT_SKILL_FINAL"}
    out = []
    for name in SOUND_NAMES[1:]:
        folder = "Sounds/Fighter/" if name in shared else f"Sounds/Fighter/{voice}/"
        out.append({"soundIndex": name, "clip": folder + name.lower(),
                    "volume": 0.5 if name == "KI_CHARGE_LOOP" else 0.7, "pitch": 1.0,
                    "isLoop": name == "KI_CHARGE_LOOP"})
    return out


def level_asset(f, level, index):
    hp, dmg, ki = f["stats"]
    name = R.level_names(f)[level]
    k1, k2 = AURA[f["charge"]][level]
    speed = 300.0 + 20 * level - 40 * (f["look"]["width"] - 1.0)
    charge_name = R.CHARGE_COLORS[f["charge"]]
    return {
        "Index": index,
        "characterName": name,
        "fighterName": f["name"],
        "isFemale": f["female"],
        "hasWeapon": f["weapon"],
        "animatorController": f"Skeletons/{name}",
        "attachmentConfigs": attachment_configs(f, level),
        "maxHP": int(round(hp * (1.0 + 0.2 * level))),
        "def": 10 + 5 * level,
        "maxKI": float(ki + 20 * level) + 0.5 * (f["id"] % 2),
        "moveSpd": [round(speed, 1), round(speed * 0.8, 1)],
        "kiColor": with_alpha(k1, 1.0),
        "kiColor2": with_alpha(k2, 1.0),
        "ghostColor": with_alpha(k1, 0.55),
        "colorOfCharge": charge_name,
        "ultFxType": R.BLACK_SCREEN_FX[f["ultfx"]],
        "normalMoveData": {
            # The pooled KI blast; its particle effect is not made yet.
            "projectile": projectile(skills.blast_path(f), 0.18, BLAST_OFFSET),
            "particleFx": effect(None, 0.15, BLAST_OFFSET),
            "endTime": 0.45,
            "kiCost": 10.0,
        },
        "ultimateMoveData": {
            "SkillType": ULT_TYPES[f["ult"]],
            "SkillAnimation": ULTIMATE_ANIM,
            "projectiles": [ultimate_controller(f)],
            "prepareFx": ultimate_prepare(f),
            "auraFx": [effect(None, 0.2, (0.0, 0.0, 0.0))],
            "endTime": 4.0,
            "chargeEnergyTime": 1.0,
            "pushSpeed": 120.0,
            "kiCost": 100.0,
        },
        "superMoveData": {
            "Projectiles": [],
            "PrepareFx": [],
            "EndTime": 1.4,
            "moveTime": 0.5,
            "endMoveTime": 0.8,
            "endAtkTime": 1.1,
            "spdMax": 900.0 + 50 * level,
            "friction": 2.5,
            "SkillAnimation": SUPER_ANIM,
        },
        "chargeEnergyData": {"recoverySpd": 35.0 + 5 * level, "waitTime": 0.25, "tranformTime": 1.6},
        "atkData": [
            {"spdMax": 260.0, "atkSound": "ATK_1", "friction": 1400.0, "moveTime": 0.1, "endTime": 0.42,
             "changeTime": 0.18},
            {"spdMax": 280.0, "atkSound": "ATK_2", "friction": 1400.0, "moveTime": 0.1, "endTime": 0.42,
             "changeTime": 0.18},
            {"spdMax": 300.0, "atkSound": "ATK_1", "friction": 1400.0, "moveTime": 0.12, "endTime": 0.46,
             "changeTime": 0.2},
            {"spdMax": 360.0, "atkSound": "ATK_3", "friction": 1200.0, "moveTime": 0.15, "endTime": 0.6,
             "changeTime": 0.3},
        ],
        "counterStateData": {"spd": 700.0, "moveTime": 0.15, "friction": 0.85, "endTime": 0.6,
                             "counterTime": 0.55, "projectile": [], "particleFx": []},
        "teleportStateData": {"waitTime": 0.2, "changeTime": 0.35, "endTime": 0.6, "kiCost": 20.0},
        "dashStateData": {"endTime": 0.35, "speed": 700.0 + 30 * level, "KiCost": 5},
        "hitDataList": hit_list(dmg, level, f),
        "soundData": sound_list(f),
        "TotalDamage": int(round(dmg * (1.0 + 0.15 * level))),
        "ComboAtkAnim": list(COMBO_ANIMS),
    }


def generate(out):
    index = 0
    for f in R.FIGHTERS:
        for level, name in enumerate(R.level_names(f)):
            out.write_json(f"CharacterInfo/{name}.json", level_asset(f, level, index))
            index += 1
