"""The story map: one column per map of six missions (its stage picture behind it once the map
is reached), the missions on a snaking dotted path, the coming-soon node, the mission popup and
the bonus panel."""
from .game_mode import header
from .kit import KIT, backdrop, glow, kit_button, offsets, outlined, panel, resolve, shadowed, sliced, title
from .style import GOLD, INK
from .widgets import image, node, rect, stretch

MISSIONS = 36
PER_MAP = 6
MAPS = MISSIONS // PER_MAP
STAGES = 6
COLUMN_W = 250
ROW_H = 120
TOP = -90  # the first row, from the top of the map area


def node_pos(i):
    """Centre of node i inside the map area: columns left to right, snaking down and up."""
    col, row = divmod(i, PER_MAP)
    if col % 2:
        row = PER_MAP - 1 - row
    x = (col - MAPS / 2) * COLUMN_W
    y = TOP - row * ROW_H
    return x, y


def mission_node(i, name=None, active=True):
    comp = {"type": "StoryModeMissionItem", "MapIcon": "./Icon", "CharacterBackground": "./Boss/Background",
            "CharacterIcon": "./Boss/Portrait", "CharacterBorder": "./Boss/Border", "LevelText": "./Level/Label",
            "CommingSoonText": "./ComingSoon/Label", "ClickButton": "./Icon", "UnclaimedNotice": "./Unclaimed",
            "MapProgressImage": "./Stars"}
    x, y = node_pos(i)
    return node(name or f"Node{i}", [rect((0.5, 1), (0.5, 1), (x, y), (100, 100)), comp], [
        node("Icon", [stretch(), image("#FFFFFFFF", None, True), {"type": "Button"}]),
        node("Boss", [rect((1, 0.5), (1, 0.5), (36, 10), (70, 70))], [
            node("Background", [stretch(), sliced("card")]),
            node("Portrait", [offsets((4, 4), (-4, -4)), image("#FFFFFFFF", None, False)]),
            node("Border", [offsets((-3, -3), (3, 3)), sliced("frame")]),
        ]),
        outlined("Level", str(i + 1), rect(pos=(0, 2), size=(90, 60)), 36, "#C8C8C8FF", True, "MiddleCenter", INK, 3),
        outlined("ComingSoon", "SOON", rect(pos=(0, -62), size=(160, 40)), 26, "#FFE17AFF", True, "MiddleCenter", INK, 2),
        node("Stars", [rect((0.5, 0), (0.5, 0), (0, -4), (72, 36)), image("#FFFFFFFF", "UI/Icons/stars_0", False)]),
        node("Unclaimed", [rect((0, 1), (0, 1), (10, -10), (38, 38)), image("#FFFFFFFF", KIT + "badge", False)],
             active=False),
    ], active)


def dots(k):
    """The path from node k to node k + 1: three dots, grey until passed."""
    (x0, y0), (x1, y1) = node_pos(k), node_pos(k + 1)
    kids = []
    for j in range(1, 4):
        t = j / 4
        kids.append(node(f"Dot{j}", [rect((0.5, 1), (0.5, 1), (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t), (20, 20)),
                                     image("#6A7090FF", KIT + "dot", False)]))
    return node(f"Path{k}", [stretch()], kids)


def map_column(m):
    x = (m - MAPS / 2) * COLUMN_W
    h = PER_MAP * ROW_H + 30
    return node(f"Map{m}", [rect((0.5, 1), (0.5, 1), (x, TOP - (PER_MAP - 1) * ROW_H / 2), (COLUMN_W - 16, h))],
                [node("Locked", [stretch(), sliced("panel_inset")])])


def map_picture(m):
    """The stage of map m, shown once the map is reached (UnlockedMapImage)."""
    return node("Unlocked", [offsets((4, 4), (-4, -4))], [
        node("Stage", [stretch(), image("#FFFFFFB0", f"{KIT}stage_{m % STAGES}", False)]),
        node("Shade", [stretch(), image("#0B102060", None, False)]),
    ])


def mission_popup():
    reward_kinds = [("Obol", "UI/Icons/reward_obol"), ("Diamond", "UI/Icons/reward_diamond"),
                    ("Character", None), ("Custom", "UI/Icons/reward_noads")]
    rewards = []
    for name, icon in reward_kinds:
        rewards.append(node(name, [stretch()], [
            node("Image", [rect((0, 0.5), (0, 0.5), (60, 0), (96, 96) if name != "Character" else (90, 112)),
                           image("#FFFFFFFF", icon, False)]),
            outlined("Amount", "0", rect((0, 0.5), (0, 0.5), (190, 0), (150, 70)), 44, "#FFFFFFFF", True,
                     "MiddleLeft", INK, 3),
        ], active=False))
    return panel("MiniPopup", rect(pos=(0, -10), size=(1080, 720)), [
        title("Stage", "STAGE 1", rect((0.5, 1), (0.5, 1), (0, -10), (560, 110)), 54),
        node("Picture", [rect((0.5, 1), (0.5, 1), (0, -320), (900, 420)), sliced("panel_inset")], [
            node("Map", [offsets((8, 8), (-8, -8)), image("#FFFFFFFF", f"{KIT}stage_0", False)]),
            node("Left", [rect((0.22, 0.42), (0.22, 0.42), (0, 0), (0, 0))], [
                node("Fighter", [rect(size=(166, 208)), image("#FFFFFFFF", None, False)])]),
            node("Right", [rect((0.78, 0.42), (0.78, 0.42), (0, 0), (0, 0))], [
                node("Fighter", [rect(size=(166, 208)), image("#FFFFFFFF", None, False)])]),
            outlined("Vs", "VS", rect(pos=(0, -20), size=(200, 120)), 96, "#FFE17AFF", True, "MiddleCenter",
                     "#5A0B0BFF", 5),
        ]),
        node("Reward", [rect((0, 0), (0, 0), (300, 110), (400, 120))], [
            shadowed("Caption", "REWARD", rect((0, 1), (0, 1), (70, 10), (200, 40)), 28, GOLD, True)] + rewards),
    ], active=False)


def story_mode_menu():
    nodes = [mission_node(i) for i in range(MISSIONS)] + [mission_node(MISSIONS)]
    paths = [dots(k) for k in range(MISSIONS)]
    columns = []
    for m in range(MAPS):
        col = map_column(m)
        col["children"].append(map_picture(m))
        columns.append(col)
    comp = {"type": "StoryModeMenu", "_UILayer": "Menu",
            "StoryMission": [f"Map/Node{i}" for i in range(MISSIONS + 1)],
            "TemplateStoryMission": "Map/Template",
            "DotObjs": [f"Map/Path{k}" for k in range(MISSIONS)],
            "UnlockedMapImage": [f"Map/Map{m}/Unlocked" for m in range(MAPS)],
            "CurrentMissionIndicatorObj": "Map/Indicator",
            "BackButton": "TopBar/BackButton", "NextButton": "NextButton",
            "MiniPopup": "MiniPopup", "MissionMapBackground": "MiniPopup/Picture/Map",
            "MapSprite": [f"{KIT}stage_{s}" for s in range(STAGES)],
            "MapLevelText": "MiniPopup/Stage/Caption/Label",
            "RewardObject": [f"MiniPopup/Reward/{n}" for n in ("Obol", "Diamond", "Character", "Custom")],
            "RewardAmount": [f"MiniPopup/Reward/{n}/Amount/Label" for n in ("Obol", "Diamond", "Character", "Custom")],
            "RewardImage": [f"MiniPopup/Reward/{n}/Image" for n in ("Obol", "Diamond", "Character", "Custom")],
            "LeftCharacter": ["MiniPopup/Picture/Left/Fighter"], "RightCharacter": ["MiniPopup/Picture/Right/Fighter"],
            "BonusProgressBackground": "Bonus", "SpecialRewardClaimButton": "Bonus/Claim"}
    indicator = node("Indicator", [rect(size=(150, 150))], [
        glow("Glow", offsets((-20, -20), (20, 20)), "#FFE17A48"),
        node("Ring", [offsets((14, 14), (-14, -14)), sliced("frame", "#FFD25AFF")]),
    ])
    popup = mission_popup()
    picture = next(c for c in popup["children"] if c["name"] == "Picture")
    next(c for c in picture["children"] if c["name"] == "Right")["scale"] = [-1, 1, 1]  # faces the player
    return resolve({
        "name": "StoryModeMenu",
        "components": [stretch(), comp],
        "children": [
            backdrop(None, None, "#0B1020C0"),
            header("STORY"),
            node("Map", [rect((0.5, 1), (0.5, 1), (COLUMN_W / 2, -130), (MAPS * COLUMN_W, 760), (0.5, 1))],
                 columns + paths + nodes + [mission_node(0, "Template", False), indicator]),
            panel("Bonus", rect((0.5, 0), (0.5, 0), (0, 80), (900, 120)), [
                node("Star", [rect((0, 0.5), (0, 0.5), (70, 0), (110, 60)), image("#FFFFFFFF", "UI/Icons/stars_3", False)]),
                shadowed("Text", "Win stages to earn up to 3 stars", rect(pos=(-10, 0), size=(580, 60)), 32),
                kit_button("Claim", "BONUS", rect((1, 0.5), (1, 0.5), (-110, 0), (180, 84)), "gold", 32),
            ]),
            popup,
            kit_button("NextButton", "FIGHT", rect(pos=(330, -280), size=(340, 130)), "red", 56,
                       active=False),
        ],
    })


SCREENS = {
    "StoryModeMenu": story_mode_menu,
}
