"""The VS screen: the two fighters' full portraits on their side's colour, their names on
ribbons, the VS emblem between them and a loading line while the battle scene loads."""
from .kit import backdrop, glow, offsets, outlined, resolve, shadowed, sliced
from .style import CREAM, GOLD, INK
from .widgets import image, node, rect, stretch

# The split between the two halves leans this many degrees.
TILT = -8
# Left side (the player) in blue, right side (the opponent) in red.
SIDES = [("P1", -1, "#2A6CFFFF", "#0A1C5AE0", "blue"), ("P2", 1, "#FF3B2AFF", "#5A0A0AE0", "red")]


def side(name, sign, light, dark, plate):
    """One half: its colour band, the rays behind the fighter, the portrait slot (name/Slot0/
    Portrait; the screen sets its sprite, pivot and size; the right one is mirrored so both
    fighters face the middle) and the name plate (name/Plate/Name)."""
    anchor = (0.5 + sign * 0.25, 0.5)
    # From the middle seam out past the screen's edge at any aspect, and taller than the screen
    # so the tilt never shows a corner.
    band = node("Band", [rect((0.5, 0), (0.5, 1), (0, 0), (1900, 400), (0 if sign > 0 else 1, 0.5)),
                         image(dark, None, False)])
    band["rotation"] = TILT
    slot = node("Slot0", [rect(anchor, anchor, (0, 60), (0, 0))], [
        node("Portrait", [rect(size=(640, 800), pivot=(0.5, 0.75)), image("#FFFFFFFF", None, False)])])
    if sign > 0:
        slot["scale"] = [-1, 1, 1]
    return node(name, [stretch()], [
        band,
        glow("Rays", rect(anchor, anchor, (0, 60), (900, 900)), light[:7] + "60", "rays"),
        glow("Glow", rect(anchor, anchor, (0, 0), (760, 760)), light[:7] + "70"),
        slot,
        node("PlateShadow", [rect((0.5 + sign * 0.25, 0), (0.5 + sign * 0.25, 0), (0, 104), (560, 130)),
                             sliced("shadow", "#000000A0")]),
        node("Plate", [rect((0.5 + sign * 0.25, 0), (0.5 + sign * 0.25, 0), (0, 120), (520, 120)),
                       sliced("button_" + plate)], [
            outlined("Name", "", offsets((20, 14), (-20, -4)), 62, CREAM, True, "MiddleCenter", INK, 4)]),
    ])


def pre_battle():
    comp = {"type": "PreBattleMenu", "_UILayer": "Menu",
            "P1Image": ["P1/Slot0/Portrait"], "P2Image": ["P2/Slot0/Portrait"],
            "P1Name": ["P1/Plate/Name/Label"], "P2Name": ["P2/Plate/Name/Label"]}
    vs = node("VS", [rect(size=(360, 360))], [
        glow("Flash", rect(size=(640, 640)), "#FFF2B0A0"),
        glow("Rays", rect(size=(520, 520)), "#FFD25A90", "rays"),
        outlined("Caption", "VS", rect(pos=(0, 6), size=(300, 220)), 170, GOLD, True, "MiddleCenter", "#5A0B0BFF", 7),
    ])
    return resolve({
        "name": "PreBattle",
        "components": [stretch(), comp],
        "children": [
            backdrop(None, None, "#05081480"),
            side(*SIDES[0]),
            side(*SIDES[1]),
            dict(node("Seam", [rect((0.5, 0), (0.5, 1), (0, 0), (14, 400)), image("#FFF4D6E0", None, False)]),
                 rotation=TILT),
            vs,
            node("Loading", [rect((0.5, 1), (0.5, 1), (0, -70), (600, 80))], [
                node("Band", [stretch(), sliced("pill", "#050814C0")]),
                shadowed("Caption", "LOADING...", offsets((20, 4), (-20, -4)), 36, "#C9D3F0FF", True),
            ]),
        ],
    })


SCREENS = {
    "PreBattle": pre_battle,
}
