"""The generic message popups: message, fighter message and ads message."""
from .style import GOLD, RED, WHITE
from .widgets import button, image, label, node, popup_frame, rect, stretch


def message_panel(extra=None, ok=True, yes_no=True):
    kids = [
        node("TitleRow", [rect((0.5, 1), (0.5, 1), (0, -70), (900, 100)), image("#26305AFF")], [
            label("Title", "Title", stretch(), 52, GOLD, True)]),
        label("Content", "Message", rect(pos=(0, 10), size=(980, 300)), 40, WHITE),
    ]
    if extra:
        kids += extra
    if ok:
        kids.append(button("ButtonOk", "OK", rect((0.5, 0), (0.5, 0), (0, 90), (300, 110))))
    if yes_no:
        kids.append(button("ButtonNo", "NO", rect((0.5, 0), (0.5, 0), (-220, 90), (300, 110)), RED, 40, WHITE))
        kids.append(button("ButtonYes", "YES", rect((0.5, 0), (0.5, 0), (220, 90), (300, 110))))
    return kids


def message_popup():
    comp = {"type": "MessagePopup", "_UILayer": "Popup",
            "PopupTitleText": "Panel/Inner/TitleRow/Title", "ContentText": "Panel/Inner/Content",
            "ButtonOk": "Panel/Inner/ButtonOk", "ButtonNo": "Panel/Inner/ButtonNo",
            "ButtonYes": "Panel/Inner/ButtonYes"}
    return popup_frame("MessagePopup", comp, (1100, 640), message_panel())


def fighter_message_popup():
    comp = {"type": "FighterMessagePopup", "_UILayer": "Popup",
            "PopupTitleText": "Panel/Inner/TitleRow/Title", "ContentText": "Panel/Inner/Content",
            "ButtonOk": "Panel/Inner/ButtonOk", "ButtonNo": "Panel/Inner/ButtonNo",
            "ButtonYes": "Panel/Inner/ButtonYes", "CharacterIcon": "Panel/Inner/Portrait"}
    portrait = node("Portrait", [rect((0, 0.5), (0, 0.5), (-150, 0), (420, 560)), image(WHITE, None, False)],
                    active=False)
    return popup_frame("FighterMessagePopup", comp, (1100, 640), message_panel([portrait]))


def ads_message_popup():
    comp = {"type": "AdsMessagePopup", "_UILayer": "Popup",
            "PopupTitleText": "Panel/Inner/TitleRow/Title", "ContentText": "Panel/Inner/Content",
            "ButtonNo": "Panel/Inner/ButtonNo", "ButtonYes": "Panel/Inner/ButtonYes",
            "AdsRewardImage": ["Panel/Inner/RewardRow/Obol", "Panel/Inner/RewardRow/Diamond",
                               "Panel/Inner/RewardRow/Fighter"]}
    row = node("RewardRow", [rect(pos=(0, -60), size=(400, 200))], [
        node("Obol", [rect(size=(180, 180)), image(WHITE, "UI/Icons/currency_obol", False)]),
        node("Diamond", [rect(size=(180, 180)), image(WHITE, "UI/Icons/currency_diamond", False)]),
        node("Fighter", [rect(size=(180, 220)), image(WHITE, None, False)]),
    ], active=False)
    kids = message_panel([row], ok=False)
    kids[1] = label("Content", "Message", rect(pos=(0, 110), size=(980, 180)), 40, WHITE)
    yes = kids[-1]
    yes["children"][0]["components"][1]["text"] = "WATCH"
    return popup_frame("AdsMessagePopup", comp, (1100, 700), kids)


SCREENS = {
    "Popup/MessagePopup": message_popup,
    "Popup/FighterMessagePopup": fighter_message_popup,
    "Popup/AdsMessagePopup": ads_message_popup,
}
