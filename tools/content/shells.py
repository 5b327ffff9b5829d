"""Fighter shells "Characters/PLAYER" and "Characters/NPC": the object a fighter is built in.

The shell holds what every fighter shares: the hurt box "BODY" (a capsule, first child of the
root), the attack box "ATK_COLLIDER" in the body's frame (inactive between openings), a
fallback hit point "GameHitPoint" at arm's reach (the skeleton adds its own on fists, feet and
weapon tips), and the ground shadow "SHADOW". The root carries the fighter component of its kind (`PlayerControl` or
`NpcControl`, with the opposing side's body layer as `opMask`) and the fighter's sound player; the
fighter builds its skeleton, auxiliary objects and skill pool under it when it is initialised.
"""

# Body size in world units: a fighter is about 21 units tall, its skeleton holder 9 units below
# the body's centre.
BODY_SIZE = [12.0, 22.0]
BODY_OFFSET = [0.0, 1.5]
ATK_SIZE = [7.0, 16.0]


def shell(name, layer, fighter_class, opponent_layer):
    return {
        "name": name,
        "layer": layer,
        "components": [
            {"type": fighter_class, "opMask": [opponent_layer]},
            {"type": "AudioHandle"},
        ],
        "children": [
            {"name": "BODY", "layer": layer, "components": [
                {"type": "CapsuleCollider2D", "size": BODY_SIZE, "offset": BODY_OFFSET, "direction": "Vertical",
                 "isTrigger": True}],
             "children": [
                 {"name": "ATK_COLLIDER", "layer": layer, "active": False, "components": [
                     {"type": "BoxCollider2D", "size": ATK_SIZE, "offset": [ATK_SIZE[0] / 2, 2.0],
                      "isTrigger": True}]},
                 {"name": "GameHitPoint", "position": [6.0, 3.0, 0.0]},
                 {"name": "SHADOW", "position": [0.0, -9.5, 0.0], "scale": [1.0, 0.28, 1.0], "components": [
                     {"type": "ShapeRenderer", "shape": "circle", "size": [18.0, 18.0], "color": "#0000005a",
                      "sortingLayer": "Character", "sortingOrder": -10}]},
             ]},
        ],
    }


def generate(out):
    out.write_json("Characters/PLAYER.json", shell("PLAYER", "PLAYER", "PlayerControl", "NPC"))
    out.write_json("Characters/NPC.json", shell("NPC", "NPC", "NpcControl", "PLAYER"))
