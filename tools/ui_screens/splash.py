"""The start-up splash ("FlashScreen"): a stage picture, the title and the loading line."""
from .style import GOLD, INK, TEAL, WHITE
from .widgets import image, label, node, rect, stretch


def stage_backdrop():
    """The layered stage picture shared by the splash: sky, far hills, mid hills, ground."""
    return [
        node("Sky", [stretch(), image("#3B6FB6FF", None, False)]),
        node("SkyGlow", [rect((0, 0.35), (1, 1), (0, 0), (0, 0)), image("#7FB3E8FF", None, False)]),
        node("Sun", [rect((0.78, 0.72), (0.78, 0.72), (0, 0), (220, 220)), image("#FFE08AFF", None, False)]),
        node("FarHills", [rect((0, 0.22), (1, 0.5), (0, 0), (0, 0)), image("#5A7FA8FF", None, False)]),
        node("MidHills", [rect((0, 0.15), (1, 0.36), (0, 0), (0, 0)), image("#3F5F3AFF", None, False)]),
        node("Ground", [rect((0, 0), (1, 0.18), (0, 0), (0, 0)), image("#2C2A22FF", None, False)]),
    ]


def flash_screen():
    return {
        "name": "FlashScreen",
        "components": [stretch(), {"type": "FlashScreen", "_UILayer": "Background"}, image(INK)],
        "children": stage_backdrop() + [
            node("TitleBand", [rect((0.5, 0.62), (0.5, 0.62), (0, 0), (1300, 300)), image("#0B1020C8", None, False)], [
                label("Title", "OBOL ARENA", rect(pos=(0, 30), size=(1300, 200)), 150, GOLD, True),
                label("Tagline", "one on one, no rounds, no mercy", rect(pos=(0, -100), size=(1200, 70)), 40, WHITE),
            ]),
            node("Loading", [rect((0.5, 0.12), (0.5, 0.12), (0, 0), (600, 90)),
                             {"type": "LoadingIndicator", "spinner": "Loading/Spinner", "label": "Loading/Label"}], [
                node("Spinner", [rect((0, 0.5), (0, 0.5), (40, 0), (60, 60)), image(TEAL, None, False)]),
                label("Label", "Loading...", rect(pos=(40, 0), size=(480, 80)), 40, WHITE, False, "MiddleLeft"),
            ]),
        ],
    }


SCREENS = {
    "FlashScreen": flash_screen,
}
