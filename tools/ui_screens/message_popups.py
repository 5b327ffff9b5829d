"""The generic message popups: message, fighter message and ads message."""
from .kit import kit_button, popup_frame, resolve, shadowed, title_row
from .widgets import image, node, rect


def message_panel(extra=None, ok=True, yes_no=True, yes_caption="YES", content_rect=None):
    kids = [
        title_row("Title", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 50),
        shadowed("Content", "Message", content_rect or rect(pos=(0, 20), size=(940, 280)), 40),
    ]
    if extra:
        kids += extra
    if ok:
        kids.append(kit_button("ButtonOk", "OK", rect((0.5, 0), (0.5, 0), (0, 100), (300, 120)), "green", 48))
    if yes_no:
        kids.append(kit_button("ButtonNo", "NO", rect((0.5, 0), (0.5, 0), (-210, 100), (300, 120)), "grey", 48))
        kids.append(kit_button("ButtonYes", yes_caption, rect((0.5, 0), (0.5, 0), (210, 100), (300, 120)), "green", 48))
    return kids


def message_popup():
    comp = {"type": "MessagePopup", "_UILayer": "Popup",
            "PopupTitleText": "Panel/Inner/TitleRow/Title", "ContentText": "Panel/Inner/Content/Label",
            "ButtonOk": "Panel/Inner/ButtonOk", "ButtonNo": "Panel/Inner/ButtonNo",
            "ButtonYes": "Panel/Inner/ButtonYes"}
    return resolve(popup_frame("MessagePopup", comp, (1100, 640), message_panel()))


def fighter_message_popup():
    comp = {"type": "FighterMessagePopup", "_UILayer": "Popup",
            "PopupTitleText": "Panel/Inner/TitleRow/Title", "ContentText": "Panel/Inner/Content/Label",
            "ButtonOk": "Panel/Inner/ButtonOk", "ButtonNo": "Panel/Inner/ButtonNo",
            "ButtonYes": "Panel/Inner/ButtonYes", "CharacterIcon": "Panel/Inner/Portrait"}
    portrait = node("Portrait", [rect((0, 0.5), (0, 0.5), (-150, 0), (420, 560)), image("#FFFFFFFF", None, False)],
                    active=False)
    return resolve(popup_frame("FighterMessagePopup", comp, (1100, 640), message_panel([portrait])))


def ads_message_popup():
    comp = {"type": "AdsMessagePopup", "_UILayer": "Popup",
            "PopupTitleText": "Panel/Inner/TitleRow/Title", "ContentText": "Panel/Inner/Content/Label",
            "ButtonNo": "Panel/Inner/ButtonNo", "ButtonYes": "Panel/Inner/ButtonYes",
            "AdsRewardImage": ["Panel/Inner/RewardRow/Obol", "Panel/Inner/RewardRow/Diamond",
                               "Panel/Inner/RewardRow/Fighter"]}
    row = node("RewardRow", [rect(pos=(0, -50), size=(400, 200))], [
        node("Obol", [rect(size=(170, 170)), image("#FFFFFFFF", "UI/Icons/currency_obol", False)]),
        node("Diamond", [rect(size=(170, 170)), image("#FFFFFFFF", "UI/Icons/currency_diamond", False)]),
        node("Fighter", [rect(size=(170, 210)), image("#FFFFFFFF", None, False)]),
    ], active=False)
    kids = message_panel([row], ok=False, yes_caption="WATCH", content_rect=rect(pos=(0, 130), size=(940, 160)))
    return resolve(popup_frame("AdsMessagePopup", comp, (1100, 700), kids))


SCREENS = {
    "Popup/MessagePopup": message_popup,
    "Popup/FighterMessagePopup": fighter_message_popup,
    "Popup/AdsMessagePopup": ads_message_popup,
}
