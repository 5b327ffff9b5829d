"""Fighter selection: the grid of every fighter, the selection slot with portrait, name and stats,
Fight or the buy row and the free trial, and the booster panel."""
from .game_mode import header
from .kit import (KIT, backdrop, bar, glow, inset, kit_button, offsets, outlined, panel, resolve, shadowed,
                  sliced)
from .style import GOLD, INK
from .widgets import image, node, rect, stretch

AVATARS = 20
# A marker per price type (OBOL, DIAMOND, ADS, WIN, REAL_MONEY, CASINO), then the owned marker.
STATUS_ICONS = ["UI/Icons/currency_obol", "UI/Icons/currency_diamond", "UI/Icons/currency_ads",
                "UI/Icons/currency_win", "UI/Icons/currency_money", "UI/Icons/currency_spin", KIT + "check"]
# The buy row's buttons, one per price type: colour and icon.
BUY = [("gold", "UI/Icons/currency_obol"), ("blue", "UI/Icons/currency_diamond"), ("purple", "UI/Icons/currency_ads"),
       ("grey", "UI/Icons/currency_win"), ("grey", "UI/Icons/currency_money"), ("gold", "UI/Icons/currency_spin")]
BOOSTERS = [("POWER", "UI/Icons/booster_power"), ("HP", "UI/Icons/booster_hp"), ("KI", "UI/Icons/booster_ki")]


def avatar(i):
    status = [node(f"Status{k}", [rect((1, 0), (1, 0), (-22, 22), (46, 46)), image("#FFFFFFFF", s, False)],
                   active=False) for k, s in enumerate(STATUS_ICONS)]
    comp = {"type": "FighterChooseAvatar", "AvatarBG": "./Card", "AvatarBorder": "./Border",
            "FighterAvatar": "./Portrait", "CommingSoonImage": "./ComingSoon", "TrialImage": "./Trial",
            "CharacterStatus": [f"./Status{k}" for k in range(len(STATUS_ICONS))]}
    return node(f"Avatar{i}", [rect(size=(150, 150)), comp], [
        node("Card", [stretch(), sliced("card", raycast=True), {"type": "Button"}]),
        node("Portrait", [offsets((10, 10), (-10, -10)), image("#FFFFFFFF", None, False)]),
        node("ComingSoon", [stretch(), sliced("card", "#202030FF")], active=False),
        node("Border", [offsets((-4, -4), (4, 4)), sliced("frame")]),
        node("Trial", [rect((0, 1), (0, 1), (46, -16), (88, 34)), sliced("pill", "#B06CFFFF")], [
            outlined("Caption", "TRIAL", stretch(), 20, "#FFFFFFFF", True, "MiddleCenter", INK, 2)], active=False),
    ] + status)


def stat_row(name, caption, y, colour):
    return node(name, [rect((0, 1), (1, 1), (0, y), (0, 60))], [
        shadowed("Caption", caption, rect((0, 0.5), (0, 0.5), (45, 0), (90, 50)), 30, "#C9D3F0FF", True, "MiddleLeft"),
        outlined("Value", "0", rect((0, 0.5), (0, 0.5), (150, 0), (110, 50)), 34, "#FFFFFFFF", True, "MiddleLeft",
                 INK, 2),
        bar("Bar", rect((0, 0.5), (1, 0.5), (110, 0), (-230, 30)), colour),
    ])


def selection_slot():
    """P1: the focused fighter. Slot0 is the card the small portrait sits on."""
    return panel("P1", rect((1, 0.5), (1, 0.5), (-530, -10), (960, 820)), [
        glow("Rays", rect((0, 1), (0, 1), (230, -330), (560, 560)), "#FFFFFF30", "rays"),
        node("BigAvatar", [rect((0, 1), (0, 1), (230, -330), (384, 480)), image("#FFFFFFFF", None, False)]),
        node("Slot0", [rect((1, 1), (1, 1), (-260, -110), (440, 150))], [
            node("Card", [rect((0, 0.5), (0, 0.5), (75, 0), (130, 130)), sliced("card")], [
                node("Small", [offsets((8, 8), (-8, -8)), image("#FFFFFFFF", None, False)])]),
            outlined("Name", "", rect((0, 0.5), (1, 0.5), (90, 0), (-180, 90)), 56, GOLD, True, "MiddleLeft", INK, 4),
        ]),
        node("Stats", [rect((1, 1), (1, 1), (-260, -330), (440, 240))], [
            stat_row("Hp", "HP", -40, "#7BE07AFF"),
            stat_row("Dmg", "DMG", -120, "#FF8A7AFF"),
            stat_row("Ki", "KI", -200, "#7AC4FFFF"),
        ]),
        kit_button("FightButton", "FIGHT", rect((0.5, 0), (0.5, 0), (200, 130), (440, 150)), "red", 64),
        kit_button("FreeTryButton", "FREE TRIAL", rect((0.5, 0), (0.5, 0), (200, 275), (440, 120)), "purple", 42,
                   icon="UI/Icons/currency_ads", caption_rect=offsets((90, 14), (-12, -6))),
        shadowed("TrialCooldown", "Next Trial: 00:00:00", rect((0.5, 0), (0.5, 0), (200, 30), (440, 40)), 28,
                 "#FFE17AFF"),
        node("BuyRow", [rect((0.5, 0), (0.5, 0), (200, 130), (440, 150))], [
            kit_button(f"Buy{t}", "x0", stretch(), colour, 48, icon=icon, caption_rect=offsets((100, 14), (-12, -6)))
            for t, (colour, icon) in enumerate(BUY)]),
    ])


def booster_panel():
    slots = []
    for t, (name, icon) in enumerate(BOOSTERS):
        slots.append(node(f"Slot{t}", [rect((0, 0.5), (0, 0.5), (150 + t * 260, -10), (240, 150))], [
            node("Icon", [rect((0.5, 1), (0.5, 1), (-70, -40), (70, 70)), image("#FFFFFFFF", icon, False)]),
            outlined("Remain", "Remain:0", rect((0.5, 1), (0.5, 1), (40, -40), (150, 50)), 26, "#FFFFFFFF", True,
                     "MiddleLeft", INK, 2),
            kit_button("Use", "Use", rect((0.5, 0), (0.5, 0), (0, 40), (230, 76)), "green", 22,
                       caption_rect=offsets((6, 12), (-6, -4))),
        ]))
    return panel("Boosters", rect((0, 0), (0, 0), (470, 120), (820, 200)), [
        shadowed("Caption", "BOOSTERS", rect((0, 1), (0, 1), (110, -22), (200, 40)), 26, GOLD, True)] + slots)


def choose_fighter_menu():
    comp = {"type": "ChooseFighterMenu", "_UILayer": "Menu",
            "Fighter": [f"Grid/Avatar{i}" for i in range(AVATARS)],
            "FightButton": "P1/FightButton", "FightButtonText": "P1/FightButton/Content/Caption/Label",
            "FreeTry_FightButton": "P1/FreeTryButton", "BackButton": "TopBar/BackButton",
            "TrialCooldownText": "P1/TrialCooldown/Label",
            "BuyButton": [f"P1/BuyRow/Buy{t}" for t in range(len(BUY))],
            "PriceText": [f"P1/BuyRow/Buy{t}/Content/Caption/Label" for t in range(len(BUY))],
            "P1": "P1", "BigAvatar": ["P1/BigAvatar"], "NameText": ["P1/Slot0/Name/Label"],
            "BGSelectedCharacterSmallAvatar": ["P1/Slot0/Card"],
            "SelectedCharacterSmallAvatar": ["P1/Slot0/Card/Small"],
            "StateHpText": "P1/Stats/Hp/Value/Label", "StateDmgText": "P1/Stats/Dmg/Value/Label",
            "StateKiText": "P1/Stats/Ki/Value/Label",
            "StatHpBar": "P1/Stats/Hp/Bar/Fill", "StatDmgBar": "P1/Stats/Dmg/Bar/Fill",
            "StatKiBar": "P1/Stats/Ki/Bar/Fill",
            "BorderNormalColor": "#FFFFFFFF", "BorderSelectedColor": "#FFD25AFF", "BorderLockedColor": "#4A5068FF",
            "BoosterRemainText": [f"Boosters/Slot{t}/Remain/Label" for t in range(3)],
            "BoosterButtonText": [f"Boosters/Slot{t}/Use/Content/Caption/Label" for t in range(3)],
            "BoosterUseButton": [f"Boosters/Slot{t}/Use" for t in range(3)]}
    grid = node("Grid", [rect((0, 1), (0, 1), (470, -490), (860, 690)),
                         {"type": "GridLayoutGroup", "padding": [10, 10, 10, 10], "cellSize": [150, 150],
                          "spacing": [16, 16], "constraint": "FixedColumnCount", "constraintCount": 5}],
                [avatar(i) for i in range(AVATARS)])
    return resolve({
        "name": "ChooseFighter",
        "components": [stretch(), comp],
        "children": [
            backdrop(None, None, "#0B1020B0"),
            header("CHOOSE FIGHTER"),
            inset("GridBack", rect((0, 1), (0, 1), (470, -490), (880, 710))),
            grid,
            booster_panel(),
            selection_slot(),
        ],
    })


SCREENS = {
    "ChooseFighter": choose_fighter_menu,
}
