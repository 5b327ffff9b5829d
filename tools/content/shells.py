"""Fighter shells "Characters/PLAYER" and "Characters/NPC": the object a fighter is built in.

The shell holds what every fighter shares: the hurt box "BODY" (a capsule, first child of the
root), the attack box "ATK_COLLIDER" in the body's frame (inactive between openings), a
fallback hit point "GameHitPoint" at arm's reach (the skeleton adds its own on fists, feet and
weapon tips), and the ground shadow "SHADOW". The root carries the fighter component of its kind (`PlayerControl` or
`NpcControl`, with the opposing side's body layer as `opMask`), the fighter's sound player, its
mover (stopped by the opposing body layer in attack steps), its effect spawner with the ground
smash, block and transformation effects, and the switch of its skeleton's after-images; the body
carries the switch that turns a knocked-out body off and the hurt-box marker skills find the fighter
by; the attack box carries its one-shot test against the opposing body layer. The fighter builds its skeleton, auxiliary
objects and skill pool under it when it is initialised.
"""

from .figure import BODY_SIZE

# Sizes in world units. The body capsule is the fighter's hurt box and, for the mover, its
# extent against the stage: a fighter stands with the body's bottom on the ground, its root (the
# body's centre) 27.5 above it, and its skeleton's holder 9 below the root (the skeleton's
# feet sit on the body's bottom, see figure.root_lift). The drawn figure is about 52 units tall
# at the reference build.
BODY_OFFSET = [0.0, 3.75]
# The attack box reaches from the body's centre to past the fist, in front of the fighter.
ATK_SIZE = [17.5, 40.0]
ATK_HEIGHT = 5.0
HIT_POINT = [15.0, 7.5, 0.0]
# The ground smash sits on the floor under a standing fighter.
GROUND_SMASH_OFFSET = [0.0, -BODY_SIZE[1] / 2 + 0.5, 0.0]
# The shadow: a soft dark ellipse on the ground line, full size up to 30 units above it.
SHADOW_SPRITE = "Effects/Textures/glow"
SHADOW_SCALE = [80.0, 22.5, 1.0]  # the 64-texel glow at 100 texels a unit: about 50 x 14 units


def shell(name, layer, fighter_class, opponent_layer):
    return {
        "name": name,
        "layer": layer,
        "components": [
            {"type": fighter_class, "opMask": [opponent_layer]},
            {"type": "AudioHandle"},
            {"type": "FighterMoveController2D", "EnemyMask": [opponent_layer]},
            {"type": "FighterEffectSpam",
             "groundSmash": {"template": "Effects/GroundSmash", "offset": GROUND_SMASH_OFFSET},
             "blockFxTemplate": {"template": "Effects/BlockFx", "offset": [0.0, 0.0, 0.0]},
             "superAuraFx": {"template": "Effects/SuperAura", "offset": [0.0, 0.0, 0.0]}},
            {"type": "GhostEffectSkeleton"},
        ],
        "children": [
            {"name": "BODY", "layer": layer, "components": [
                {"type": "CapsuleCollider2D", "size": BODY_SIZE, "offset": BODY_OFFSET, "direction": "Vertical",
                 "isTrigger": True},
                {"type": "DisableCharacter"}, {"type": "HitboxArea"}],
             "children": [
                 {"name": "ATK_COLLIDER", "layer": layer, "active": False, "components": [
                     {"type": "BoxCollider2D", "size": ATK_SIZE, "offset": [ATK_SIZE[0] / 2, ATK_HEIGHT],
                      "isTrigger": True},
                     {"type": "CheckAtkCollider", "opMask": [opponent_layer]}]},
                 {"name": "GameHitPoint", "position": HIT_POINT},
                 # drawn behind both fighters' skeletons (their orders are shifted by -50 and -100)
                 {"name": "SHADOW", "position": [0.0, -BODY_SIZE[1] / 2 + 1.5, 0.0], "components": [
                     {"type": "Shadow", "fixedYPosition": 0.0, "maxScaleSize": 1.0}],
                  "children": [
                      {"name": "Blob", "scale": SHADOW_SCALE, "components": [
                          {"type": "SpriteRenderer", "sprite": SHADOW_SPRITE, "color": "#000000a0",
                           "sortingLayer": "Default", "sortingOrder": -300}]}]},
             ]},
        ],
    }


def generate(out):
    out.write_json("Characters/PLAYER.json", shell("PLAYER", "PLAYER", "PlayerControl", "NPC"))
    out.write_json("Characters/NPC.json", shell("NPC", "NPC", "NpcControl", "PLAYER"))
