"""The main menu: the stage with two fighters, the title, the top bar with the balances and the
settings, the promo slot, FIGHT! and the bottom row (shop, missions, wheel)."""
from .kit import KIT, backdrop, glow, kit_button, offsets, outlined, resolve, shadowed, title, top_bar
from .style import GOLD, INK
from .widgets import image, node, rect, stretch

# One icon per promo kind (DailyReward, FreeCoin, FreeDiamond, AdsDiamond, AdsCharacter, AdsGift;
# index 6 is unused).
PROMO_ICONS = [KIT + "gift", "UI/Icons/currency_obol", "UI/Icons/currency_diamond", "UI/Icons/currency_diamond",
               "UI/Icons/reward_character", KIT + "gift", None]


def ads_caption():
    """The caption of the video kinds, with the video mark: hidden with its label."""
    caption = outlined("AdsCaption", "FREE\nDIAMOND", rect((0.5, 0), (0.5, 0), (0, 62), (280, 100)), 38, GOLD, True)
    caption["children"][-1]["children"] = [
        node("Video", [rect((0, 1), (0, 1), (6, -4), (46, 46)), image("#FFFFFFFF", "UI/Icons/currency_ads", False)])]
    return caption


def promo_slot():
    icons = []
    for i, sprite in enumerate(PROMO_ICONS):
        comps = [rect((0.5, 0.5), (0.5, 0.5), (0, 40), (150, 150))]
        if sprite:
            comps.append(image("#FFFFFFFF", sprite, False))
        icons.append(node(f"Kind{i}", comps, active=False))
    button = kit_button("PromoBonusButton", None, rect(size=(300, 300)), "purple")
    button["components"].append({"type": "TutorialButton"})  # the reward tutorial points here
    button["children"][0]["children"] = icons + [
        outlined("Caption", "Daily Gift", rect((0.5, 0), (0.5, 0), (0, 62), (280, 100)), 38, GOLD, True),
        ads_caption(),
    ]
    return node("PromoBonusArea", [rect((0, 0.5), (0, 0.5), (250, 20), (340, 340))], [
        glow("Rays", rect(size=(560, 560)), "#FFE08A70", "rays"),
        button,
    ])


def bottom_button(name, caption, x, colour, icon, badge=None):
    b = kit_button(name, caption, rect((0.5, 0), (0.5, 0), (x, 96), (360, 124)), colour, 40, icon=icon,
                   caption_rect=offsets((96, 14), (-16, -6)))
    if badge:
        b["children"].append(badge)
    return b


def main_menu():
    comp = {"type": "MainMenu", "_UILayer": "Menu",
            "StartButton": "StartButton", "ShopButton": "BottomBar/ShopButton",
            "DailyTask": "BottomBar/DailyTask", "CasinoButton": "BottomBar/CasinoButton",
            "SettingButton": "TopBar/SettingButton", "PromoBonusArea": "PromoBonusArea",
            "PromoBonusButton": "PromoBonusArea/PromoBonusButton",
            "PromoBonusText": "PromoBonusArea/PromoBonusButton/Content/Caption/Label",
            "AdsPromoBonusText": "PromoBonusArea/PromoBonusButton/Content/AdsCaption/Label",
            "PromoTypeImage": [f"PromoBonusArea/PromoBonusButton/Content/Kind{i}" for i in range(len(PROMO_ICONS))]}
    bar = top_bar()
    bar["children"].append(kit_button("SettingButton", "SETTINGS", rect((0, 0.5), (0, 0.5), (170, 0), (280, 92)),
                                      "grey", 34))
    badge_rect = rect((1, 1), (1, 1), (-14, -14), (48, 48))
    money_badge = node("FreeMoneyBadge", [badge_rect, image("#FFFFFFFF", KIT + "badge", False),
                                          {"type": "FreeMoneyNotification"}])
    task_badge = node("MissionBadge", [dict(badge_rect), image("#FFFFFFFF", KIT + "badge", False),
                                       {"type": "DailyTaskNotification"}])
    wheel_badge = node("WheelBadge", [dict(badge_rect), image("#FFFFFFFF", KIT + "badge", False),
                                      {"type": "CasinoNotification"}, {"type": "NotificationEffect"}])
    bottom = node("BottomBar", [rect((0, 0), (1, 0), (0, 0), (0, 0))], [
        bottom_button("ShopButton", "SHOP", -420, "blue", "UI/Icons/currency_obol", money_badge),
        bottom_button("DailyTask", "MISSIONS", 0, "blue", "UI/Icons/currency_win", task_badge),
        bottom_button("CasinoButton", "WHEEL", 420, "gold", "UI/Icons/currency_spin", wheel_badge),
    ])
    # The lucky-spin tutorial points at the wheel button.
    next(b for b in bottom["children"] if b["name"] == "CasinoButton")["components"].append({"type": "TutorialButton"})
    return resolve({
        "name": "MainMenu",
        "components": [stretch(), comp],
        "children": [
            backdrop("UI/Portraits/kestrel_avatar_full", "UI/Portraits/vesper_avatar_full"),
            node("Logo", [rect((0.5, 1), (0.5, 1), (0, -250), (1200, 260))], [
                glow("Glow", rect(size=(1100, 320)), "#FFB84060"),
                outlined("Title", "OBOL ARENA", rect(pos=(0, 30), size=(1200, 170)), 140, GOLD, True, "MiddleCenter",
                         INK, 6),
                title("Ribbon", "ONE ON ONE", rect(pos=(0, -95), size=(620, 110)), 44),
            ]),
            bar,
            promo_slot(),
            node("StartGlow", [rect((1, 0.5), (1, 0.5), (-330, 10), (620, 360)), image("#FF704070", KIT + "glow", False)]),
            kit_button("StartButton", "FIGHT!", rect((1, 0.5), (1, 0.5), (-330, 10), (460, 210)), "red", 96),
            bottom,
            shadowed("Version", "", rect((1, 0), (1, 0), (-20, 16), (300, 30), (1, 0)), 22),
        ],
    })


SCREENS = {
    "MainMenu": main_menu,
}
