"""The shop: the Heroes tab's fighter cards (the shop builds one per fighter from the card
template it carries) with the collection counter, the Money tab, and the suggestion popup that
the lose screen opens with up to three cards."""
import json
import os

from .choose_fighter import BUY
from .currency_popups import DIAMOND, OBOL, TILE, ads_tile, free_tile
from .game_mode import header
from .kit import KIT, backdrop, bar, glow, kit_button, offsets, outlined, popup_frame, resolve, shadowed, sliced, \
    title_row
from .style import GOLD, INK
from .widgets import image, node, rect, stretch

CARD = (270, 400)
# Card colours by card kind: free, soft currency, diamonds or wheel, videos, real money.
CARD_BACKGROUND = ["#3F8F7AFF", "#C98B2EFF", "#4A6FD8FF", "#9350D0FF", "#D04848FF"]
CARD_BORDER = ["#B8F5DCFF", "#FFE08AFF", "#A8C8FFFF", "#E2B8FFFF", "#FFB0A0FF"]
SUGGEST_CARDS = 3


def roster_size():
    """The number of fighters of the committed fighter table (the Heroes grid is shaped for it)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "DataTable",
                        "ConfigFighter.json")
    with open(path, encoding="utf-8") as f:
        return len(json.load(f)["records"])


def stat(name, caption, y, colour):
    return node(name, [rect((0, 1), (1, 1), (0, y), (0, 24))], [
        shadowed("Caption", caption, rect((0, 0.5), (0, 0.5), (38, 0), (60, 26)), 18, "#C9D3F0FF", True, "MiddleLeft"),
        outlined("Value", "0", rect((0, 0.5), (0, 0.5), (102, 0), (70, 26)), 20, "#FFFFFFFF", True, "MiddleLeft",
                 INK, 2),
        bar("Bar", rect((0, 0.5), (1, 0.5), (66, 0), (-150, 16)), colour),
    ])


def card(name="ShopCharacterItem", r=None):
    """One fighter card (unresolved): the object carries ShopCharacterItem; Content is moved for the
    staggered layout. The buy buttons (one per price type) and the owned marker share the bottom
    row."""
    w, h = CARD
    buys = [kit_button(f"Buy{t}", "x0", rect((0.5, 0), (0.5, 0), (0, 42), (232, 66)), colour, 28, icon=icon,
                       caption_rect=offsets((78, 12), (-8, -4)), active=False)
            for t, (colour, icon) in enumerate(BUY)]
    for b in buys:  # the icon sits on a smaller button
        b["children"][0]["children"][0]["components"][0] = rect((0, 0.5), (0, 0.5), (44, 4), (52, 52))
    owned = node("Owned", [rect((0.5, 0), (0.5, 0), (0, 42), (232, 62)), sliced("pill", "#2E9E4FFF")], [
        node("Check", [rect((0, 0.5), (0, 0.5), (40, 2), (44, 44)), image("#FFFFFFFF", KIT + "check", False)]),
        outlined("Caption", "OWNED", offsets((56, 6), (-10, -2)), 28, "#FFFFFFFF", True, "MiddleCenter", INK, 2),
    ], active=False)
    comp = {"type": "ShopCharacterItem", "ContentHolder": "./Content", "MaskImage": "./Content/Mask",
            "BorderImage": "./Content/Border",
            "BuyButton": [f"./Content/Buy{t}" for t in range(len(BUY))],
            "PriceText": [f"./Content/Buy{t}/Content/Caption/Label" for t in range(len(BUY))],
            "CharacterName": "./Content/Name/Label", "CharacterImage": "./Content/Portrait",
            "UnlockedObject": "./Content/Owned",
            "StateHpText": "./Content/Stats/Hp/Value/Label", "StateDmgText": "./Content/Stats/Dmg/Value/Label",
            "StateKiText": "./Content/Stats/Ki/Value/Label",
            "StatHpBar": "./Content/Stats/Hp/Bar/Fill", "StatDmgBar": "./Content/Stats/Dmg/Bar/Fill",
            "StatKiBar": "./Content/Stats/Ki/Bar/Fill"}
    content = node("Content", [stretch()], [
        node("Shadow", [offsets((-14, -22), (14, 8)), sliced("shadow", "#000000A0")]),
        node("Mask", [stretch(), sliced("card", "#5C6680FF")]),
        node("Shine", [offsets((10, 150), (-10, -10)), sliced("card", "#FFFFFF26")]),
        glow("Rays", rect((0.5, 1), (0.5, 1), (0, -100), (280, 280)), "#FFFFFF38", "rays"),
        node("Portrait", [rect((0.5, 1), (0.5, 1), (0, -102), (160, 200)), image("#FFFFFFFF", None, False)]),
        node("NameBand", [rect((0, 1), (1, 1), (0, -204), (-16, 44)), sliced("card", "#0A0D1CB8")]),
        outlined("Name", "", rect((0, 1), (1, 1), (0, -204), (-24, 42)), 30, GOLD, True, "MiddleCenter", INK, 3),
        node("Stats", [rect((0, 1), (1, 1), (0, -232), (-24, 80), (0.5, 1))], [
            stat("Hp", "HP", -13, "#7BE07AFF"),
            stat("Dmg", "DMG", -39, "#FF8A7AFF"),
            stat("Ki", "KI", -65, "#7AC4FFFF"),
        ]),
        node("Border", [offsets((-4, -4), (4, 4)), sliced("frame", "#D8DEEAFF")]),
    ] + buys + [owned])
    return node(name, [r or rect(size=(w, h)), comp], [content])


def tab(i, caption, x):
    return node(f"Tab{i}", [rect((0, 1), (0, 1), (x, -182), (300, 96)),
                            dict(image("#FFFFFFFF", KIT + "tab", True), imageType="Sliced", border=[30, 30, 30, 30]),
                            {"type": "Button", "disabledColor": "#FFFFFFFF"}],
                [outlined("Caption", caption, offsets((14, 6), (-14, -6)), 40, "#FFFFFFFF", True)])


def scroll_view(name, content_children, grid):
    """A horizontally scrolled list under the tab row: name/Viewport/List holds the items."""
    return node(name, [offsets((30, 10), (-30, -240)), {"type": "ScrollRect", "content": "./Viewport/List",
                                                          "viewport": "./Viewport", "horizontal": True,
                                                          "vertical": False, "movementType": "Clamped"},
                       image("#00000001", None, True)], [
        node("Viewport", [stretch(), {"type": "RectMask"}], [
            node("List", [rect((0, 1), (0, 1), (0, 0), (0, 0), (0, 1)), grid,
                          {"type": "ContentSizeFitter", "fitWidth": True, "fitHeight": True}], content_children)]),
    ])


def shop_menu():
    n = roster_size()
    columns = (n + 1) // 2
    columns += 1 - columns % 2  # odd, so the two rows stagger against each other
    heroes_grid = {"type": "GridLayoutGroup", "padding": [16, 60, 8, 8], "cellSize": list(CARD),
                   "spacing": [44, 12], "constraint": "FixedColumnCount", "constraintCount": columns}
    money_grid = {"type": "GridLayoutGroup", "padding": [16, 16, 150, 12], "cellSize": list(TILE),
                  "spacing": [44, 16], "constraint": "FixedRowCount", "constraintCount": 1}
    # Free coins lead (the main menu opens the tab at 0 for them), free diamonds sit at 0.65.
    money_tiles = [(free_tile, (OBOL,)), (ads_tile, (OBOL, 50)), (ads_tile, (OBOL, 150)), (ads_tile, (OBOL, 300)),
                   (free_tile, (DIAMOND,)), (ads_tile, (DIAMOND, 5))]
    tiles = [build(f"Tile{i}", rect(size=TILE), *args) for i, (build, args) in enumerate(money_tiles)]
    heroes = node("Heroes", [stretch()], [
        node("Counter", [rect((1, 1), (1, 1), (-600, -182), (440, 84)), sliced("pill", "#0A0D1CD0")], [
            node("Icon", [rect((0, 0.5), (0, 0.5), (44, 2), (60, 60)), image("#FFFFFFFF", "UI/Icons/reward_character",
                                                                              False)]),
            outlined("Collection", "COLLECTION: 0/0", offsets((80, 6), (-20, -2)), 32, GOLD, True, "MiddleCenter",
                     INK, 2),
        ]),
        scroll_view("Scroll", [], heroes_grid),
    ])
    money = node("Money", [stretch()], [scroll_view("Scroll", tiles, money_grid)], active=False)
    comp = {"type": "ShopMenu", "_UILayer": "Menu",
            "HeroItemBackgroundColor": CARD_BACKGROUND, "HeroItemBorderColor": CARD_BORDER,
            "ShopCharacterItemTemplate": resolve(card()), "HeroesList": "Tabs/Heroes/Scroll/Viewport/List",
            "CollectionNumber": "Tabs/Heroes/Counter/Collection/Label",
            "MoneyAdsPack": [f"Tabs/Money/Scroll/Viewport/List/Tile{i}" for i, (build, _) in enumerate(money_tiles)
                             if build is ads_tile],
            "BackButton": "TopBar/BackButton", "NextButton": "NextButton",
            "TabButton": ["TabRow/Tab0", "TabRow/Tab1"], "TabContent": ["Tabs/Heroes", "Tabs/Money"],
            "TabSprite": [KIT + "tab", KIT + "tab_on"]}
    return resolve({
        "name": "ShopMenu",
        "components": [stretch(), comp],
        "children": [
            backdrop(None, None, "#0B1020B8"),
            node("Tabs", [stretch()], [heroes, money]),
            header("SHOP"),
            node("TabRow", [stretch()], [tab(0, "HEROES", 200), tab(1, "MONEY", 520)]),
            kit_button("NextButton", "STORE", rect((1, 1), (1, 1), (-200, -182), (300, 100)), "green", 42,
                       icon="UI/Icons/currency_diamond", caption_rect=offsets((96, 14), (-12, -6))),
        ],
    })


def suggest_character_popup():
    cards = []
    for i in range(SUGGEST_CARDS):
        x = (i - (SUGGEST_CARDS - 1) / 2) * (CARD[0] + 50)
        cards.append(card(f"Card{i}", rect(pos=(x, -40), size=CARD)))
    comp = {"type": "SuggestCharacterPopup", "_UILayer": "Popup",
            "PromoItem": [f"Panel/Inner/Cards/Card{i}" for i in range(SUGGEST_CARDS)],
            "BackButton": "Panel/Inner/BackButton"}
    return resolve(popup_frame("SuggestCharacterPopup", comp, (1160, 640), [
        title_row("NEW FIGHTERS", rect((0.5, 1), (0.5, 1), (0, -6), (760, 110)), 48),
        glow("Glow", rect((0.5, 0.5), (0.5, 0.5), (0, -30), (1000, 520)), "#FFE08A40"),
        shadowed("Hint", "Unlock one of them and win the next battle!", rect((0.5, 1), (0.5, 1), (0, -128), (1000, 50)),
                 32, "#FFFFFFFF"),
        node("Cards", [stretch()], cards),
        kit_button("BackButton", "X", rect((1, 1), (1, 1), (-20, -20), (96, 96)), "red", 48,
                   caption_rect=offsets((0, 12), (0, -4))),
    ]))


SCREENS = {
    "ShopMenu": shop_menu,
    "Popup/SuggestCharacterPopup": suggest_character_popup,
}
