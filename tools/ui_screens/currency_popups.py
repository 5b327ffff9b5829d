"""Free currency: the ad gift and ad diamond popups, and the currency tiles with their stores (the
two currency popups a short balance opens and the full store screen).

free_tile() and ads_tile() build the tiles (IAPStoreFreeItem, IAPStoreAdsItem) for any screen
that hosts them; a hosting screen names their ad placement when it opens."""
from .fx import auto_fit, flash, touch_scale
from .game_mode import header
from .kit import (KIT, glow, kit_button, offsets, outlined, panel, popup_frame, resolve, shadowed, sliced,
                  title_row)
from .style import CREAM, GOLD, INK, WHITE
from .widgets import image, node, rect, stretch

OBOL, DIAMOND = 0, 1
ICON = {OBOL: "UI/Icons/reward_obol", DIAMOND: "UI/Icons/reward_diamond"}
TINT = {OBOL: "#7A4A12FF", DIAMOND: "#1F4C8CFF"}
TILE = (320, 430)
ADS_CAPTION = offsets((84, 14), (-10, -6))


def _tile_face(kind, caption, amount):
    return [node("Card", [stretch(), sliced("card", TINT[kind])]),
            node("Inner", [offsets((10, 10), (-10, -10)), sliced("panel_inset")]),
            glow("Rays", rect(pos=(0, 46), size=(300, 300)), "#FFE08A38", "rays"),
            outlined("Heading", caption, rect((0.5, 1), (0.5, 1), (0, -40), (300, 54)), 36, CREAM, True),
            node("Icon", [rect(pos=(0, 52), size=(150, 150)), image(WHITE, ICON[kind], False)]),
            outlined("Amount", amount, rect(pos=(0, -54), size=(300, 64)), 50, GOLD, True, "MiddleCenter", INK, 3)]


def free_tile(name, r, kind):
    """A free gift tile; its button is name/PackButton, the caption name/PackButton/Content/Caption/Label."""
    comp = {"type": "IAPStoreFreeItem", "FreeRewardType": kind, "ButtonText": "./PackButton/Content/Caption/Label",
            "PackButton": "./PackButton", "RewardAmount": "./Amount/Label", "ClockImage": "./PackButton/Content/Clock"}
    button = kit_button("PackButton", "CLAIM", rect((0.5, 0), (0.5, 0), (0, 70), (290, 104)), "green", 36,
                        caption_rect=offsets((12, 14), (-12, -6)))
    button["children"][0]["children"].insert(0, node("Clock", [rect((0, 0.5), (0, 0.5), (40, 4), (52, 52)),
                                                                image(WHITE, KIT + "clock", False)], active=False))
    return node(name, [r, comp], _tile_face(kind, "FREE", "x0") + [touch_scale(button)])


def ads_tile(name, r, kind, amount):
    """A watch-a-video tile with its bonus badge (name/Bonus)."""
    comp = {"type": "IAPStoreAdsItem", "AdsRewardType": kind, "AdsRewardAmount": amount,
            "ButtonText": "./PackButton/Content/Caption/Label", "PackButton": "./PackButton",
            "RewardAmount": "./Amount/Label", "FirstTimeBonus_Text": "./Bonus",
            "FirstTimeBonus_Amount": "./Bonus/Amount/Label"}
    button = kit_button("PackButton", "WATCH VIDEO", rect((0.5, 0), (0.5, 0), (0, 70), (300, 104)), "purple", 28,
                        icon="UI/Icons/currency_ads", caption_rect=ADS_CAPTION)
    bonus = node("Bonus", [rect((1, 1), (1, 1), (-62, -100), (140, 80)), sliced("pill", "#D9382BFF")], [
        outlined("Caption", "BONUS", rect((0.5, 1), (0.5, 1), (0, -22), (140, 32)), 22, CREAM, True, "MiddleCenter",
                 INK, 2),
        outlined("Amount", "+0", rect((0.5, 0), (0.5, 0), (0, 26), (140, 40)), 32, WHITE, True, "MiddleCenter", INK,
                 2)])
    bonus["rotation"] = -12
    return node(name, [r, comp], _tile_face(kind, "VIDEO", "x%d" % amount) + [touch_scale(button), bonus])


def tile_row(tiles, y=0, gap=28):
    """Places (builder, args) tiles side by side, centred."""
    step = TILE[0] + gap
    out = []
    for i, (build, args) in enumerate(tiles):
        x = (i - (len(tiles) - 1) / 2) * step
        out.append(build("Tile%d" % i, rect(pos=(x, y), size=TILE), *args))
    return out


def close_button():
    return kit_button("BackButton", "X", rect((1, 1), (1, 1), (-40, -40), (96, 96)), "red", 48)


def mini_iap_popup(name, caption, kind, ads_amount):
    comp = {"type": "MiniIAPPopup", "_UILayer": "Popup", "BackButton": "Panel/Inner/BackButton"}
    kids = [title_row(caption, rect((0.5, 1), (0.5, 1), (0, -20), (700, 110)), 50),
            node("Tiles", [rect(pos=(0, -30), size=(800, 460))],
                 tile_row([(free_tile, (kind,)), (ads_tile, (kind, ads_amount))])),
            close_button()]
    return resolve(popup_frame(name, comp, (1000, 720), kids))


def gold_iap_popup():
    return mini_iap_popup("GoldIAPPopup", "GET COINS", OBOL, 50)


def diamond_iap_popup():
    return mini_iap_popup("DiamondIAPPopup", "GET DIAMONDS", DIAMOND, 5)


def iap_store_menu():
    comp = {"type": "IAPStoreMenu", "_UILayer": "Menu", "BackButton": "TopBar/BackButton"}
    tiles = tile_row([(free_tile, (OBOL,)), (ads_tile, (OBOL, 50)), (ads_tile, (OBOL, 150)),
                      (free_tile, (DIAMOND,)), (ads_tile, (DIAMOND, 5))])
    return resolve({
        "name": "IAPStoreMenu",
        "components": [stretch(), comp],
        "children": [
            auto_fit(node("Stage", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "pivot": [0.5, 0.5], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                                    image(WHITE, KIT + "backdrop", False)])),
            node("Tint", [stretch(), image("#0B1020A0", None, False)]),
            node("Vignette", [stretch(), image(WHITE, KIT + "vignette", False)]),
            panel("Shelf", rect(pos=(0, -40), size=(1800, 620)), [
                shadowed("Note", "Free coins and diamonds: claim a gift every 10 hours or watch a video",
                         rect((0.5, 1), (0.5, 1), (0, -44), (1700, 50)), 32, CREAM, True),
                node("Tiles", [rect(pos=(0, -30), size=(1740, 460))], tiles)]),
            header("STORE"),
        ],
    })


# The three ad gifts, in order (RewardData: "_Type" 0 soft currency, 1 diamonds).
ADS_GIFTS = [(OBOL, 100), (DIAMOND, 10), (OBOL, 300)]


def gift_card(i, kind):
    button = kit_button("UseButton", "CLAIM", rect((0.5, 0), (0.5, 0), (0, 66), (280, 104)), "purple", 34,
                        icon="UI/Icons/currency_ads", caption_rect=ADS_CAPTION)
    button["children"][0]["children"].append(
        outlined("Status", "LOCK", ADS_CAPTION, 34, WHITE, True))
    touch_scale(button)
    return node("Gift%d" % i, [rect(pos=((i - 1) * 380, -30), size=(330, 470))], [
        node("Card", [stretch(), sliced("card", TINT[kind])]),
        node("Inner", [offsets((10, 10), (-10, -10)), sliced("panel_inset")]),
        outlined("Step", "GIFT %d" % (i + 1), rect((0.5, 1), (0.5, 1), (0, -40), (300, 54)), 36, CREAM, True),
        glow("Rays", rect(pos=(0, 50), size=(300, 300)), "#FFE08A38", "rays"),
        node("GoldIcon", [rect(pos=(0, 56), size=(150, 150)), image(WHITE, ICON[OBOL], False)]),
        node("DiamondIcon", [rect(pos=(0, 56), size=(150, 150)), image(WHITE, ICON[DIAMOND], False)]),
        outlined("Amount", "+0", rect(pos=(0, -50), size=(300, 64)), 50, GOLD, True, "MiddleCenter", INK, 3),
        button,
    ])


def ads_gift_popup():
    cards = [gift_card(i, kind) for i, (kind, _) in enumerate(ADS_GIFTS)]
    g = "Panel/Inner/Gift%d/"
    comp = {"type": "AdsGiftPopup", "_UILayer": "Popup",
            "RewardConfig": [{"_Type": kind, "_Amount": amount} for kind, amount in ADS_GIFTS],
            "RewardAmountText": [g % i + "Amount/Label" for i in range(3)],
            "GoldIcon": [g % i + "GoldIcon" for i in range(3)],
            "DiamondIcon": [g % i + "DiamondIcon" for i in range(3)],
            "UseButton": [g % i + "UseButton" for i in range(3)],
            "AdsText": [g % i + "UseButton/Content/Caption/Label" for i in range(3)],
            "StatusText": [g % i + "UseButton/Content/Status/Label" for i in range(3)],
            "BackButton": "Panel/Inner/BackButton"}
    arrows = node("Arrows", [stretch()], [
        outlined("Arrow%d" % i, ">", rect(pos=((i - 0.5) * 380, -30), size=(60, 80)), 60, GOLD, True)
        for i in range(2)])
    kids = [title_row("FREE GIFTS", rect((0.5, 1), (0.5, 1), (0, -20), (640, 110)), 52)] + cards + [
        arrows, close_button()]
    return resolve(popup_frame("AdsGiftPopup", comp, (1320, 780), kids))


def ads_diamond_popup():
    comp = {"type": "AdsDiamondPopup", "_UILayer": "Popup", "ButtonYes": "Panel/Inner/ButtonYes",
            "ButtonNo": "Panel/Inner/ButtonNo", "RewardAmount": "Panel/Inner/Offer/Amount/Label",
            "FirstTimeBonus_Amount": "Panel/Inner/Offer/Bonus/Label"}
    offer = node("Offer", [rect(pos=(0, 40), size=(600, 440))], [
        glow("Rays", rect(pos=(0, 60), size=(460, 460)), "#9FD8FF60", "rays"),
        node("Icon", [rect(pos=(0, 60), size=(220, 220)), image(WHITE, ICON[DIAMOND], False)]),
        outlined("Amount", "x5", rect(pos=(0, -90), size=(400, 80)), 64, WHITE, True, "MiddleCenter", INK, 4),
        outlined("Bonus", "First Time Bonus +10", rect(pos=(0, -165), size=(600, 56)), 38, GOLD, True,
                 "MiddleCenter", INK, 3)])
    kids = [title_row("FREE DIAMONDS", rect((0.5, 1), (0.5, 1), (0, -20), (700, 110)), 50),
            offer,
            kit_button("ButtonNo", "NO THANKS", rect((0.5, 0), (0.5, 0), (-200, 80), (340, 116)), "grey", 38),
            flash(touch_scale(kit_button("ButtonYes", "WATCH", rect((0.5, 0), (0.5, 0), (200, 80), (340, 116)),
                                         "purple", 42, icon="UI/Icons/currency_ads", caption_rect=ADS_CAPTION)),
                  340, 116)]
    return resolve(popup_frame("AdsDiamondPopup", comp, (1000, 760), kids))


SCREENS = {
    "Popup/AdsGiftPopup": ads_gift_popup,
    "Popup/AdsDiamondPopup": ads_diamond_popup,
    "Popup/GoldIAPPopup": gold_iap_popup,
    "Popup/DiamondIAPPopup": diamond_iap_popup,
    "IAPStoreMenu": iap_store_menu,
}
