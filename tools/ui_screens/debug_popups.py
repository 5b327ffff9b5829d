"""The development picker of the next opponent and stage ("UI/Debug/CheatNPCPopup"), compiled
into debug builds only, and the choice button it copies once per fighter
("UI/Debug/CheatNPCButton")."""
from .kit import kit_button, popup_frame, resolve, title_row
from .style import WHITE
from .widgets import image, node, rect

STAGE_COUNT = 6


def choice_button():
    return node("CheatNPCButton", [rect(size=(150, 150)), image(WHITE, None, True), {"type": "Button"}])


def cheat_npc_popup():
    grid = node("Fighters", [rect(pos=(0, 60), size=(1300, 340)),
                             {"type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [12, 12]}],
                [choice_button()])
    grid["children"][0]["name"] = "Sample"
    maps = [kit_button(f"Map{i}", f"STAGE {i + 1}", rect((0.5, 0), (0.5, 0), (-500 + i * 200, 230), (180, 80)),
                       "blue", 30) for i in range(STAGE_COUNT)]
    comp = {"type": "CheatNPCPopup", "_UILayer": "Popup",
            "OkButton": "Panel/Inner/OkButton", "BackButton": "Panel/Inner/BackButton",
            "SecondPlayerController": "Panel/Inner/SecondPlayer",
            "ButtonCancelCharacter": ["Panel/Inner/Chosen"],
            "PrefabButtonSelectCharacter": "Panel/Inner/Fighters/Sample",
            "MapButton": [f"Panel/Inner/Map{i}" for i in range(STAGE_COUNT)]}
    kids = [
        title_row("DEBUG OPPONENT", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 48),
        grid,
        node("Chosen", [rect((0, 0), (0, 0), (140, 110), (150, 150)), image(WHITE, None, True), {"type": "Button"}]),
        node("SecondPlayer", [rect((1, 0), (1, 0), (-140, 110), (120, 120)), image("#FF0000FF", None, True),
                              {"type": "Button"}]),
        *maps,
        kit_button("BackButton", "CLEAR", rect((0.5, 0), (0.5, 0), (-170, 100), (280, 110)), "red", 40),
        kit_button("OkButton", "OK", rect((0.5, 0), (0.5, 0), (170, 100), (280, 110)), "green", 40),
    ]
    return resolve(popup_frame("CheatNPCPopup", comp, (1500, 900), kids))


SCREENS = {
    "Debug/CheatNPCPopup": cheat_npc_popup,
    "Debug/CheatNPCButton": lambda: resolve(choice_button()),
}
