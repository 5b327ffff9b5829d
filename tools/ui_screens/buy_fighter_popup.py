"""The buy popup: one locked fighter's full portrait, its price, No and Yes or Watch."""
from .kit import glow, kit_button, offsets, panel, resolve, shadowed, title
from .widgets import image, node, rect, stretch


def buy_fighter_popup():
    comp = {"type": "BuyFighterPopup", "_UILayer": "Popup",
            "ContentText": "Panel/Content/Label", "ButtonNo": "Panel/ButtonNo", "ButtonYes": "Panel/ButtonYes",
            "AdsButtonYes": "Panel/AdsButtonYes", "PriceText": "Panel/ButtonYes/Content/Caption/Label",
            "AdsPriceText": "Panel/AdsButtonYes/Content/Caption/Label",
            "CurrencyImage": "Panel/ButtonYes/Content/Icon", "CharacterAvatar": "Panel/Avatar"}
    return resolve({
        "name": "BuyFighterPopup",
        "components": [stretch(), comp],
        "children": [
            node("Dim", [stretch(), image("#000000B0")]),
            panel("Panel", rect(size=(1100, 660)), [
                title("Title", "NEW FIGHTER", rect((0.5, 1), (0.5, 1), (0, -10), (780, 110)), 50),
                glow("Rays", rect((0, 0.5), (0, 0.5), (270, -10), (520, 520)), "#FFE08A60", "rays"),
                node("Avatar", [rect((0, 0.5), (0, 0.5), (270, -20), (352, 440)), image("#FFFFFFFF", None, False)]),
                shadowed("Content", "Unlock this fighter and take it into every battle!",
                         rect((1, 1), (1, 1), (-330, -230), (560, 200)), 38),
                kit_button("ButtonNo", "NO", rect((1, 0), (1, 0), (-500, 110), (240, 120)), "grey", 44),
                kit_button("ButtonYes", "x0", rect((1, 0), (1, 0), (-200, 110), (320, 120)), "gold", 44,
                           icon="UI/Icons/currency_obol", caption_rect=offsets((100, 14), (-12, -6))),
                kit_button("AdsButtonYes", "0/0 Ads", rect((1, 0), (1, 0), (-200, 110), (320, 120)), "purple", 40,
                           icon="UI/Icons/currency_ads", caption_rect=offsets((100, 14), (-12, -6)), active=False),
            ]),
        ],
    })


SCREENS = {
    "Popup/BuyFighterPopup": buy_fighter_popup,
}
