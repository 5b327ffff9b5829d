"""The size of a fighter on the stage, shared by the rig, the fighter shells and the effects.

A fighter builds its skeleton at 20 world units a skeleton unit, on a holder 9 units below the
fighter's root (the centre of its body capsule), and the spawner makes its effects at the same
20. The figure the rig draws stands about 1.05 units tall at the reference build; on the stage
it is FIGURE_SCALE times that (about 52 world units, over a third of the closest view's height),
the size the fight's distances are made for: the body is 30 units wide, the opponents' melee
ranges are 55 to 80 units, the camera frames 140 to 240 units of height.
"""

WORLD_UNITS = 20.0   # world units a skeleton unit (the fighter's skeleton scale)
HOLDER_DROP = 9.0    # the skeleton holder's drop below the fighter's root
FIGURE_SCALE = 2.5   # the drawn figure's scale on the stage
FIGURE = [FIGURE_SCALE, FIGURE_SCALE, 1.0]  # root scale of a template drawn at the figure's size

# The body capsule in world units: the fighter stands with its bottom on the ground.
BODY_SIZE = [30.0, 55.0]


def root_lift():
    """Skeleton units from the holder down to the feet: the body's half height less the drop."""
    return (BODY_SIZE[1] / 2 - HOLDER_DROP) / WORLD_UNITS


def on_stage(point):
    """A point given in the unscaled figure's units (from its feet) in the battle skeleton's frame."""
    return [point[0] * FIGURE_SCALE, point[1] * FIGURE_SCALE - root_lift()] + list(point[2:])
