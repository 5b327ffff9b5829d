"""Mode selection: the five mode tabs, the mode's panel (name, description, reward, difficulty),
Back and Next."""
from .kit import KIT, backdrop, inset, kit_button, offsets, outlined, panel, resolve, shadowed, title, top_bar
from .style import GOLD
from .widgets import image, node, rect, stretch

MODES = ["STORY", "VERSUS", "TOURNAMENT", "SURVIVAL", "TRAINING"]


def header(caption):
    """The top band of a menu screen: Back at the left, the title ribbon beside it, balances."""
    bar = top_bar()
    bar["children"].append(kit_button("BackButton", "BACK", rect((0, 0.5), (0, 0.5), (130, 0), (200, 92)), "grey", 34))
    bar["children"].append(title("Title", caption, rect((0, 0.5), (0, 0.5), (640, -4), (800, 110)), 48))
    return bar


def game_mode_menu():
    tabs = []
    for i, m in enumerate(MODES):
        tabs.append(node(f"Mode{i}", [rect((0, 1), (0, 1), (250, -70 - i * 150), (440, 124)),
                                      dict(image("#FFFFFFFF", KIT + "tab", True), imageType="Sliced",
                                           border=[30, 30, 30, 30]),
                                      {"type": "Button", "disabledColor": "#FFFFFFFF"}],
                         [outlined("Caption", m, offsets((16, 6), (-16, -6)), 44, "#FFFFFFFF", True)]))
    comp = {"type": "GameModeMenu", "_UILayer": "Menu",
            "ModeButton": [f"Modes/Mode{i}" for i in range(5)],
            "ModeButtonText": [f"Modes/Mode{i}/Caption/Label" for i in range(5)],
            "DifficultButton": "Info/DifficultButton",
            "DifficultButtonText": "Info/DifficultButton/Content/Caption/Label",
            "ModeName": "Info/ModeName/Label", "ModeDescription": "Info/Description/Label",
            "ModeRewardText": "Info/Reward/Amount/Label", "ModeRewardImage": "Info/Reward/Icon",
            "BackButton": "TopBar/BackButton", "NextButton": "NextButton",
            "GameModeButtonSprite": [KIT + "tab", KIT + "tab_on"],
            "GameModeTextColor": ["#C9D3F0FF", "#FFFFFFFF"]}
    info = panel("Info", rect((0.5, 0.5), (0.5, 0.5), (250, -20), (1080, 700)), [
        outlined("ModeName", "STORY MODE", rect((0.5, 1), (0.5, 1), (0, -90), (980, 100)), 64, GOLD, True),
        inset("DescriptionBox", rect((0.5, 1), (0.5, 1), (0, -270), (960, 220))),
        shadowed("Description", "", rect((0.5, 1), (0.5, 1), (0, -270), (900, 200)), 38),
        node("Reward", [rect((0.5, 0), (0.5, 0), (-270, 150), (440, 110))], [
            shadowed("Caption", "WIN REWARD", rect((0, 0.5), (0, 0.5), (100, 0), (240, 60)), 30, "#C9D3F0FF", True),
            node("Icon", [rect((0, 0.5), (0, 0.5), (272, 0), (84, 84)), image("#FFFFFFFF", "UI/Icons/reward_obol", False)]),
            outlined("Amount", "x100", rect((0, 0.5), (0, 0.5), (430, 0), (200, 80)), 50, "#FFFFFFFF", True, "MiddleLeft"),
        ]),
        kit_button("DifficultButton", "Difficulty: EASY", rect((0.5, 0), (0.5, 0), (290, 150), (420, 116)), "blue", 34),
    ])
    return resolve({
        "name": "GameModeMenu",
        "components": [stretch(), comp],
        "children": [
            backdrop(None, None, "#0B1020A0"),
            header("SELECT MODE"),
            node("Modes", [rect((0, 0), (0, 1), (0, -30), (500, -260), (0, 0.5))], tabs),
            info,
            kit_button("NextButton", "NEXT", rect((1, 0), (1, 0), (-220, 90), (340, 130)), "green", 54),
        ],
    })


SCREENS = {
    "GameModeMenu": game_mode_menu,
}
