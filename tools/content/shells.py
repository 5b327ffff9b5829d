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

# Body size in world units: a fighter is about 21 units tall, its skeleton holder 9 units below
# the body's centre.
BODY_SIZE = [12.0, 22.0]
BODY_OFFSET = [0.0, 1.5]
ATK_SIZE = [7.0, 16.0]
# The ground smash sits on the floor under a standing fighter (its root 11 above the ground).
GROUND_SMASH_OFFSET = [0.0, -10.5, 0.0]
# The shadow: a soft dark ellipse on the ground line, full size up to 30 units above it.
SHADOW_SPRITE = "Effects/Textures/glow"
SHADOW_SCALE = [32.0, 9.0, 1.0]  # the 64-texel glow at 100 texels a unit: about 20 x 6 units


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
                     {"type": "BoxCollider2D", "size": ATK_SIZE, "offset": [ATK_SIZE[0] / 2, 2.0],
                      "isTrigger": True},
                     {"type": "CheckAtkCollider", "opMask": [opponent_layer]}]},
                 {"name": "GameHitPoint", "position": [6.0, 3.0, 0.0]},
                 # drawn behind both fighters' skeletons (their orders are shifted by -50 and -100)
                 {"name": "SHADOW", "position": [0.0, -9.5, 0.0], "components": [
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
