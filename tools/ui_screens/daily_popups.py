"""The daily popups: the missions list and the gift calendar."""
import json
import os

from .kit import bar, inset, kit_button, outlined, popup_frame, resolve, shadowed, sliced, title_row
from .style import CREAM, GOLD, WHITE
from .widgets import image, node, rect, stretch

_DATA = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "DataTable")


def _table_length(name, key=None):
    with open(os.path.join(_DATA, name + ".json")) as f:
        data = json.load(f)
    return len(data[key] if key else data["records"])


MISSION_COLUMNS = 2
ROW_SIZE = (800, 150)


def mission_row(i):
    col, line = i % MISSION_COLUMNS, i // MISSION_COLUMNS
    x = (col - 0.5) * (ROW_SIZE[0] + 30)
    y = 250 - line * (ROW_SIZE[1] + 16)
    comp = {"type": "DailyTaskPopup_Item", "TaskDescription": "./Description/Label", "PriceText": "./Reward/Amount/Label",
            "PriceIcon": "./Reward/Icon", "ProgressBar": "./Progress/Fill", "ProgressText": "./Progress/Count/Label",
            "ClaimButton": "./UnClaim/ClaimButton", "ClaimedText": "./Claimed/Label", "UnClaimObject": "./UnClaim"}
    progress = bar("Progress", rect((0, 0), (0, 0), (382, 44), (440, 44)), "#5BD16AFF")
    progress["children"].append(outlined("Count", "0/0", stretch(), 28, WHITE, True, width=2))
    return node("Row%d" % i, [rect(pos=(x, y), size=ROW_SIZE), sliced("card", "#2B3566FF"), comp], [
        node("Reward", [rect((0, 0.5), (0, 0.5), (80, 0), (128, 128)), sliced("panel_inset")], [
            node("Icon", [rect(pos=(0, 14), size=(76, 76)), image(WHITE, None, False)]),
            outlined("Amount", "0", rect((0.5, 0), (0.5, 0), (0, 20), (128, 44)), 32, GOLD, True, width=2)]),
        shadowed("Description", "", rect((0, 1), (0, 1), (382, -44), (440, 60)), 25, WHITE, True, "MiddleLeft"),
        progress,
        node("UnClaim", [rect((1, 0.5), (1, 0.5), (-98, 0), (176, 104))], [
            kit_button("ClaimButton", "CLAIM", stretch(), "green", 34)]),
        outlined("Claimed", "CLAIMED", rect((1, 0.5), (1, 0.5), (-98, 0), (176, 80)), 32, "#8BE08BFF", True),
    ])


def daily_task_popup():
    count = _table_length("ConfigDailyMission")
    rows = [mission_row(i) for i in range(count)]
    comp = {"type": "DailyTaskPopup", "_UILayer": "Popup", "Items": ["Panel/Inner/List/Row%d" % i for i in range(count)],
            "RefreshTasks": "Panel/Inner/RefreshButton", "BackButton": "Panel/Inner/BackButton"}
    ads_caption = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                   "offsetMin": [110, 14], "offsetMax": [-16, -6]}
    refresh = kit_button("RefreshButton", "NEW MISSIONS", rect(pos=(0, -60), size=(520, 130)), "purple", 44,
                         icon="UI/Icons/currency_ads", caption_rect=ads_caption, active=False)
    refresh["children"].append(shadowed("Note", "Every mission is done for today!",
                                        rect((0.5, 1), (0.5, 1), (0, 90), (1000, 80)), 44, CREAM, True))
    kids = [title_row("DAILY MISSIONS", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 50),
            node("List", [rect(pos=(0, -30), size=(1700, 700))], rows),
            refresh,
            kit_button("BackButton", "X", rect((1, 1), (1, 1), (-40, -40), (96, 96)), "red", 48)]
    return resolve(popup_frame("DailyTaskPopup", comp, (1760, 900), kids))


GIFT_TILE = (300, 300)


def gift_tile(i, days):
    """Days 1-4 on the top row, then the rest below; the last day's tile is twice as wide."""
    last = i == days - 1
    top = (days + 1) // 2
    line, col = (0, i) if i < top else (1, i - top)
    per_line = top if line == 0 else days - top + 1  # the last tile counts twice
    step = GIFT_TILE[0] + 30
    x = (col - (per_line - 1) / 2) * step + (step / 2 if last else 0)
    size = (GIFT_TILE[0] * 2 + 30, GIFT_TILE[1]) if last else GIFT_TILE
    y = 165 - line * (GIFT_TILE[1] + 24)
    types = ["Obol", "Diamond", "Fighter", "Custom"]
    comp = {"type": "DailyGiftItem", "Background": "./Background", "ClaimText": "./Day/Label",
            "ClaimedFade": "./Fade", "RewardType": ["./" + t for t in types],
            "RewardAmount": ["./Obol/Amount/Label", "./Diamond/Amount/Label"],
            "RewardImage": ["./Obol/Icon", "./Diamond/Icon", "./Fighter/Icon", "./Custom/Icon"]}
    def currency(name, icon):
        return node(name, [stretch()], [
            node("Icon", [rect(pos=(0, 10), size=(150, 150)), image(WHITE, icon, False)]),
            outlined("Amount", "x0", rect((0.5, 0), (0.5, 0), (0, 46), (280, 60)), 44, WHITE, True)], active=False)
    kids = [node("Background", [stretch(), sliced("card")]),
            currency("Obol", "UI/Icons/reward_obol"), currency("Diamond", "UI/Icons/reward_diamond"),
            node("Fighter", [stretch()], [node("Icon", [rect(pos=(0, -6), size=(220, 230)),
                                                       dict(image(WHITE, None, False), preserveAspect=True)])],
                 active=False),
            node("Custom", [stretch()], [node("Icon", [rect(pos=(0, 0), size=(150, 150)),
                                                      image(WHITE, "UI/Icons/reward_noads", False)])], active=False),
            outlined("Day", "DAY %d" % (i + 1), rect((0.5, 1), (0.5, 1), (0, -34), (280, 56)), 38, WHITE, True),
            node("Fade", [stretch(), sliced("card", "#0A0D1CB0")], [
                node("Check", [rect(pos=(0, 0), size=(130, 130)), image(WHITE, "UI/Kit/check", False)])],
                 active=False)]
    return node("Day%d" % (i + 1), [rect(pos=(x, y), size=size), comp], kids)


def daily_gift_popup():
    days = _table_length("ConfigDailyReward", "OriginReward")
    comp = {"type": "DailyGiftPopup", "_UILayer": "Popup", "DailyGift": ["Panel/Inner/Days/Day%d" % (i + 1)
                                                                          for i in range(days)],
            "ButtonClaim": "Panel/Inner/ButtonClaim", "ButtonClaimAds": "Panel/Inner/ButtonClaimAds",
            "CurrentClaimTextColor": GOLD, "CurrentClaimAmountTextColor": GOLD,
            "NormalClaimTextColor": WHITE, "NormalClaimAmountTextColor": CREAM,
            "CurrentBackgroundSprite": "UI/Kit/tab_on", "SpecialBackgroundSprite": "UI/Kit/tab",
            "ClaimedBackgroundSprite": "UI/Kit/panel_inset"}
    ads_caption = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                   "offsetMin": [110, 14], "offsetMax": [-16, -6]}
    kids = [title_row("DAILY GIFT", rect((0.5, 1), (0.5, 1), (0, -20), (640, 110)), 52),
            node("Days", [rect(pos=(0, 30), size=(1400, 700))], [gift_tile(i, days) for i in range(days)]),
            kit_button("ButtonClaim", "CLAIM", rect((0.5, 0), (0.5, 0), (-200, 90), (340, 124)), "green", 48),
            kit_button("ButtonClaimAds", "x2 CLAIM", rect((0.5, 0), (0.5, 0), (200, 90), (380, 124)), "purple", 44,
                       icon="UI/Icons/currency_ads", caption_rect=ads_caption)]
    return resolve(popup_frame("DailyGiftPopup", comp, (1500, 900), kids))


SCREENS = {
    "Popup/DailyTaskPopup": daily_task_popup,
    "Popup/DailyGiftPopup": daily_gift_popup,
}
