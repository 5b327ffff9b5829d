"""The main menu: logo, top bar with the balances, promo slot, FIGHT! and the bottom bar."""
from .style import GOLD, RED, TEAL, WHITE
from .widgets import button, image, label, node, rect, stretch


def main_menu():
    comp = {"type": "MainMenu", "_UILayer": "Menu",
            "StartButton": "StartButton", "ShopButton": "BottomBar/ShopButton",
            "CharacterButton": "BottomBar/CharacterButton", "DailyTask": "BottomBar/DailyTask",
            "CasinoButton": "BottomBar/CasinoButton", "SettingButton": "TopBar/SettingButton",
            "PromoBonusArea": "PromoBonusArea", "PromoBonusButton": "PromoBonusArea/PromoBonusButton"}
    bottom = []
    for i, (name, cap, color) in enumerate([("ShopButton", "SHOP", TEAL), ("CharacterButton", "FIGHTERS", TEAL),
                                             ("DailyTask", "MISSIONS", TEAL), ("CasinoButton", "WHEEL", GOLD)]):
        bottom.append(button(name, cap, rect((0, 0.5), (0, 0.5), (200 + i * 330, 0), (300, 120)), color, 40))
    return {
        "name": "MainMenu",
        "components": [stretch(), comp],
        "children": [
            node("Background", [stretch(), image("#141B33FF", None, False)]),
            node("Floor", [rect((0, 0), (1, 0.3), (0, 0), (0, 0)), image("#1E2747FF", None, False)]),
            label("Logo", "OBOL ARENA", rect((0.5, 1), (0.5, 1), (0, -150), (1200, 160)), 110, GOLD, True),
            node("TopBar", [rect((0, 1), (1, 1), (0, -50), (0, 100), (0.5, 0.5)), image("#0B1020C0", None, False)], [
                node("Obol", [rect((0, 0.5), (0, 0.5), (160, 0), (260, 70)), image("#2A2F4AFF", None, False)], [
                    node("Icon", [rect((0, 0.5), (0, 0.5), (35, 0), (56, 56)), image(WHITE, "UI/Icons/currency_obol", False)]),
                    label("Amount", "0", rect(pos=(30, 0), size=(180, 60)), 36, WHITE, True, "MiddleRight"),
                ]),
                node("Diamond", [rect((0, 0.5), (0, 0.5), (460, 0), (260, 70)), image("#2A2F4AFF", None, False)], [
                    node("Icon", [rect((0, 0.5), (0, 0.5), (35, 0), (56, 56)), image(WHITE, "UI/Icons/currency_diamond", False)]),
                    label("Amount", "0", rect(pos=(30, 0), size=(180, 60)), 36, WHITE, True, "MiddleRight"),
                ]),
                button("SettingButton", "SETTINGS", rect((1, 0.5), (1, 0.5), (-170, 0), (280, 80)), "#3A4A80FF", 32, WHITE),
            ]),
            node("PromoBonusArea", [rect((0, 0.5), (0, 0.5), (230, 60), (340, 340))], [
                node("Glow", [stretch(), image("#F2C14E40", None, False)]),
                button("PromoBonusButton", "Daily Gift", rect(size=(300, 300)), "#26305AFF", 40, GOLD),
            ]),
            button("StartButton", "FIGHT!", rect((1, 0.5), (1, 0.5), (-330, 40), (480, 220)), RED, 90, WHITE),
            node("BottomBar", [rect((0, 0), (1, 0), (0, 110), (0, 160)), image("#0B1020A0", None, False)], bottom),
        ],
    }


SCREENS = {
    "MainMenu": main_menu,
}
