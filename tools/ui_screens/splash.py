"""The start-up splash ("FlashScreen"): the stage with two fighters, the title and the loading
line."""
from .kit import backdrop, glow, outlined, resolve, title
from .style import GOLD, INK
from .widgets import image, node, rect, stretch


def flash_screen():
    return resolve({
        "name": "FlashScreen",
        "components": [stretch(), {"type": "FlashScreen", "_UILayer": "Background"}, image(INK)],
        "children": [
            backdrop("UI/Portraits/tamsin_avatar_full", "UI/Portraits/brakk_avatar_full", "#0B102040"),
            node("Logo", [rect((0.5, 0.62), (0.5, 0.62), (0, 0), (1300, 320))], [
                glow("Glow", rect(size=(1300, 380)), "#FFB84070"),
                outlined("Title", "OBOL ARENA", rect(pos=(0, 40), size=(1300, 200)), 160, GOLD, True, "MiddleCenter",
                         INK, 7),
                title("Tagline", "ONE ON ONE, NO MERCY", rect(pos=(0, -100), size=(940, 110)), 44),
            ]),
            node("Loading", [rect((0.5, 0.12), (0.5, 0.12), (0, 0), (600, 90)),
                             {"type": "LoadingIndicator", "spinner": "Loading/Spinner",
                              "label": "Loading/Caption/Label"}], [
                node("Spinner", [rect((0, 0.5), (0, 0.5), (60, 0), (72, 72)),
                                 image("#FFFFFFFF", "UI/Icons/currency_spin", False)]),
                outlined("Caption", "Loading...", rect(pos=(60, 0), size=(440, 80)), 42, "#FFFFFFFF", True,
                         "MiddleLeft", INK, 3),
            ]),
        ],
    })


SCREENS = {
    "FlashScreen": flash_screen,
}
