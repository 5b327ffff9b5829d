"""The lucky wheel and its ten-spin result popup.

The wheel is a disc of eight slots (RotateObject) inside a fixed rim of chasing bulbs, with a hub
and a pointer at the top. Slot s sits under the pointer when the disc stands at 45*s + 22.5
degrees, so its widget is placed at 67.5 - 45*s degrees (counter-clockwise from the right) on
the disc, turned to face outwards."""
import json
import math
import os

from .fx import fit_height, flash, touch_scale
from .game_mode import header
from .kit import (KIT, backdrop, glow, kit_button, offsets, outlined, panel, popup_frame, resolve, shadowed, sliced,
                  title_row)
from .style import CREAM, GOLD, INK, WHITE
from .widgets import image, node, rect, stretch

_DATA = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "DataTable")
CASINO_PRICE = 5  # CurrencyType.CASINO

WHEEL = 640          # the disc and rim, in canvas units
SLOT_RADIUS = 190    # where a slot's widget sits on the disc
WHEEL_POS = (-330, -10)
STRIP_WIDTH = 1500
BAR_WIDTH = 1194     # CasinoMenu::kBonusBarWidth
BAR_X = 40


def casino_fighter_count():
    with open(os.path.join(_DATA, "ConfigFighter.json")) as f:
        records = json.load(f)["records"]
    return sum(1 for r in records if r.get("price_type") == CASINO_PRICE)


def reward_item(name, r, card=False, scale_fighter=0.42):
    """A CasinoRewardItem: one node per reward type (OBOL, DIAMOND, CHARACTER, CUSTOM)."""
    comp = {"type": "CasinoRewardItem", "_RewardType": ["./Obol", "./Diamond", "./Fighter", "./Custom"],
            "RewardAmount": ["./Obol/Amount/Label", "./Diamond/Amount/Label"],
            "RewardImage": ["./Obol/Icon", "./Diamond/Icon", "./Fighter/Portrait", "./Custom/Icon"]}
    size = 34 if not card else 40

    def currency(kind, icon):
        return node(kind, [stretch()], [
            node("Icon", [rect(pos=(0, 22), size=(92, 92)), image(WHITE, icon, False)]),
            outlined("Amount", "0", rect(pos=(0, -50), size=(150, 50)), size, WHITE, True, "MiddleCenter", INK, 3)],
            active=False)

    fighter = node("Fighter", [rect(pos=(0, 74 if not card else 96), size=(10, 10))], [
        node("Portrait", [rect(pos=(0, 0), size=(256, 320), pivot=(0.5, 1.075)), image(WHITE, None, False)])],
        active=False)
    fighter["scale"] = [scale_fighter, scale_fighter, 1]
    # on the turning wheel the picture alone says it (labels stay upright and a long one would
    # cross the hub); the result cards spell it out
    custom_kids = [node("Icon", [rect(pos=(0, 20 if card else 0), size=(92, 92) if card else (110, 110)),
                                 image(WHITE, "UI/Icons/reward_noads", False)])]
    if card:
        custom_kids.append(outlined("Caption", "NO ADS", rect(pos=(0, -48), size=(160, 46)), size - 6, GOLD, True,
                                    "MiddleCenter", INK, 3))
    custom = node("Custom", [stretch()], custom_kids, active=False)
    kids = [currency("Obol", "UI/Icons/reward_obol"), currency("Diamond", "UI/Icons/reward_diamond"), fighter, custom]
    if card:
        kids = [node("Card", [stretch(), sliced("card", "#2B3566FF")]),
                glow("Glow", rect(pos=(0, 14), size=(200, 200)), "#FFE08A40")] + kids
    return node(name, [r, comp], kids)


def wheel():
    slots = []
    for s in range(8):
        ang = 67.5 - 45 * s
        x = SLOT_RADIUS * math.cos(math.radians(ang))
        y = SLOT_RADIUS * math.sin(math.radians(ang))
        item = reward_item("Slot%d" % s, rect(pos=(round(x, 2), round(y, 2)), size=(150, 170)))
        item["rotation"] = ang - 90
        slots.append(item)
    disc = node("Wheel", [stretch(), image(WHITE, KIT + "wheel_disc", False)], slots)
    rim = node("Rim", [stretch(), image(WHITE, KIT + "wheel_rim_0", False),
                       {"type": "UISpriteAnimation", "SpriteList": [KIT + "wheel_rim_0", KIT + "wheel_rim_1"],
                        "SwapDelay": 0.35}])
    pointer = node("Pointer", [rect((0.5, 1), (0.5, 1), (0, 6), (104, 130), (0.5, 0.62)),
                               image(WHITE, KIT + "wheel_pointer", False)])
    return node("CasinoCircle", [rect(pos=WHEEL_POS, size=(WHEEL, WHEEL))], [
        node("Shadow", [rect(pos=(0, -22), size=(WHEEL + 90, WHEEL + 90)), image("#000000A0", KIT + "glow", False)]),
        disc, rim,
        node("Hub", [rect(size=(170, 170)), image(WHITE, KIT + "wheel_hub", False)], [
            outlined("Caption", "SPIN", rect(pos=(0, 2), size=(150, 60)), 36, CREAM, True, "MiddleCenter",
                     "#5A0B0BFF", 3)]),
        pointer,
    ])


def price_tag(icon, value):
    """An icon and a price on the right of a spin button (name Price/Amount/Label)."""
    return node("Price", [rect((1, 0.5), (1, 0.5), (-92, 4), (150, 80))], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (26, 0), (58, 58)), image(WHITE, icon, False)]),
        outlined("Amount", value, offsets((54, 0), (0, 0)), 40, WHITE, True, "MiddleLeft", INK, 3)])


def spin_button(name, caption, y, colour, icon=None, price=None, active=True):
    cap = offsets((24 if not icon else 96, 14), (-150 if price else -16, -6))
    b = kit_button(name, caption, rect((0.5, 1), (0.5, 1), (0, y), (420, 116)), colour, 42, active=active,
                   icon=icon, caption_rect=cap)
    if price:
        b["children"][0]["children"].append(price_tag(*price))
    return touch_scale(b)


def spin_panel():
    free = flash(spin_button("FreeButton", "FREE SPIN", -160, "green"), 420, 116)
    free["components"].append({"type": "TutorialButton"})  # the lucky-spin tutorial's second press
    return panel("SpinPanel", rect(pos=(470, 0), size=(500, 640)), [
        shadowed("Heading", "SPIN TO WIN", rect((0.5, 1), (0.5, 1), (0, -56), (440, 60)), 40, GOLD, True),
        free,
        spin_button("SoftCurrencyButton", "SPIN", -160, "gold", price=("UI/Icons/currency_obol", "30"), active=False),
        shadowed("FreeCountdown", "Free on 00:00:00", rect((0.5, 1), (0.5, 1), (0, -250), (440, 46)), 30, CREAM,
                 True),
        spin_button("AdsButton", "SPIN", -350, "purple", icon="UI/Icons/currency_ads"),
        spin_button("HardCurrencyButton", "10X SPIN", -520, "blue", price=("UI/Icons/currency_diamond", "60")),
    ])


def milestone(i, count):
    x = BAR_X + BAR_WIDTH * (i + 1) / count
    return node("Bonus%d" % i, [rect((0, 0.5), (0, 0.5), (round(x, 2), 30), (100, 100))], [
        node("Frame", [offsets((-5, -5), (5, 5)), sliced("card", INK)]),
        node("Color", [stretch(), sliced("card")], [
            node("Avatar", [offsets((6, 6), (-6, -6)), image(WHITE, None, False)])]),
        node("Claimed", [rect((1, 0), (1, 0), (-12, 12), (48, 48)), image(WHITE, KIT + "check", False)],
             active=False),
        node("Price", [rect((0.5, 0), (0.5, 0), (0, -4), (96, 38)), sliced("pill")], [
            outlined("Amount", "0", offsets((4, 0), (-4, 0)), 26, GOLD, True, "MiddleCenter", INK, 2)]),
    ])


def special_strip(count):
    fill = {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 34]}
    bar = node("Bar", [rect((0, 0.5), (0, 0.5), (BAR_X, -62), (BAR_WIDTH, 34), (0, 0.5)), sliced("bar_back")], [
        node("Fill", [fill, sliced("bar_fill", WHITE, border=[16, 16, 16, 16])])])
    kids = [node("Back", [stretch(), sliced("panel_inset")]), bar]
    kids += [milestone(i, count) for i in range(count)]
    kids += [shadowed("Progress", "SPIN 0 TIMES\nTO GET HERO", rect((0, 0.5), (0, 0.5), (200, 30), (330, 80)), 28,
                      WHITE, True),
             flash(touch_scale(kit_button("ClaimButton", "CLAIM", rect((1, 0.5), (1, 0.5), (-105, 0), (180, 96)),
                                          "green", 36, active=False)), 180, 96)]
    return node("SpecialReward", [rect((0.5, 0), (0.5, 0), (0, 112), (STRIP_WIDTH, 196))], kids)


def casino_menu():
    count = casino_fighter_count()
    base = "SpecialReward/Bonus%d/"
    comp = {"type": "CasinoMenu", "_UILayer": "Menu",
            "RewardItem": ["CasinoCircle/Wheel/Slot%d" % s for s in range(8)],
            "RotateObject": "CasinoCircle/Wheel", "PointerObject": "CasinoCircle/Pointer",
            "BackButton": "TopBar/BackButton",
            "FreeButton": "SpinPanel/FreeButton", "SoftCurrencyButton": "SpinPanel/SoftCurrencyButton",
            "HardCurrencyButton": "SpinPanel/HardCurrencyButton", "AdsButton": "SpinPanel/AdsButton",
            "SoftCurrencyPrice": "SpinPanel/SoftCurrencyButton/Content/Price/Amount/Label",
            "HardCurrencyPrice": "SpinPanel/HardCurrencyButton/Content/Price/Amount/Label",
            "FreeCountdown": "SpinPanel/FreeCountdown/Label",
            "CasinoCircle": "CasinoCircle", "BackgroundCircle": "BackgroundCircle",
            "BonusCharColor": [base % i + "Color" for i in range(count)],
            "BonusCharImage": [base % i + "Color/Avatar" for i in range(count)],
            "BonusCharClaimed": [base % i + "Claimed" for i in range(count)],
            "BonusCharIndex": [base % i + "Price/Amount/Label" for i in range(count)],
            "SpecialRewardProgressText": "SpecialReward/Progress/Label",
            "SpecialRewardClaimButton": "SpecialReward/ClaimButton",
            "BonusProgressFill": "SpecialReward/Bar/Fill"}
    return resolve({
        "name": "CasinoMenu",
        "components": [stretch(), comp],
        "children": [
            backdrop(dim="#0B1020A0"),
            node("BackgroundCircle", [rect(pos=WHEEL_POS, size=(1000, 1000))], [
                glow("Rays", rect(size=(1000, 1000)), "#FFD25A50", "rays"),
                glow("Glow", rect(size=(820, 820)), "#FFB84070")]),
            wheel(),
            spin_panel(),
            special_strip(count),
            header("LUCKY WHEEL"),
        ],
    })


def casino_10x_popup():
    items = []
    for i in range(10):
        col, line = i % 5, i // 5
        items.append(reward_item("Reward%d" % i, rect(pos=((col - 2) * 250, 150 - line * 260), size=(220, 230)),
                                 card=True, scale_fighter=0.55))
    comp = {"type": "Casino10XSpinPopup", "_UILayer": "Popup", "ButtonNo": "Panel/Inner/ButtonNo",
            "ButtonYes": "Panel/Inner/ButtonYes",
            "RewardObject": ["Panel/Inner/Rewards/Reward%d" % i for i in range(10)]}
    yes = kit_button("ButtonYes", "SPIN AGAIN", rect((0.5, 0), (0.5, 0), (200, 90), (460, 124)), "blue", 40,
                     caption_rect=offsets((24, 14), (-150, -6)))
    yes["children"][0]["children"].append(price_tag("UI/Icons/currency_diamond", "60"))
    kids = [fit_height(glow("Rays", rect(pos=(0, 20), size=(600, 600)), "#FFE08A30", "rays")),
            title_row("10X SPIN", rect((0.5, 1), (0.5, 1), (0, -20), (640, 110)), 52),
            node("Rewards", [rect(pos=(0, 20), size=(1300, 560))], items),
            touch_scale(kit_button("ButtonNo", "CLOSE", rect((0.5, 0), (0.5, 0), (-220, 90), (340, 124)), "grey", 44)),
            touch_scale(yes)]
    return resolve(popup_frame("Casino10XSpinPopup", comp, (1400, 880), kids))


SCREENS = {
    "CasinoMenu": casino_menu,
    "Popup/Casino10XSpinPopup": casino_10x_popup,
}
