"""The privacy-policy notice of the first launch."""
from .style import GOLD, WHITE
from .widgets import button, label, popup_frame, rect


def policy_popup():
    comp = {"type": "PolicyPopup", "_UILayer": "Popup", "ButtonOk": "Panel/Inner/ButtonOk"}
    kids = [
        label("Title", "PRIVACY POLICY", rect((0.5, 1), (0.5, 1), (0, -70), (900, 100)), 52, GOLD, True),
        label("Content", "We keep your progress on this device. Anonymous play statistics help us "
                         "balance fighters and fix problems. Read the privacy policy and the terms "
                         "of use in the settings at any time.",
              rect(pos=(0, 20), size=(980, 320)), 36, WHITE),
        button("ButtonOk", "OK", rect((0.5, 0), (0.5, 0), (0, 90), (300, 110))),
    ]
    return popup_frame("PolicyPopup", comp, (1100, 640), kids)


SCREENS = {
    "Popup/PolicyPopup": policy_popup,
}
