"""The privacy-policy notice of the first launch."""
from .kit import kit_button, popup_frame, resolve, shadowed, title_row
from .widgets import rect


def policy_popup():
    comp = {"type": "PolicyPopup", "_UILayer": "Popup", "ButtonOk": "Panel/Inner/ButtonOk"}
    kids = [
        title_row("PRIVACY POLICY", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 48),
        shadowed("Content", "We keep your progress on this device. Anonymous play statistics help us "
                            "balance fighters and fix problems. Read the privacy policy and the terms "
                            "of use in the settings at any time.",
                 rect(pos=(0, 20), size=(940, 300)), 36),
        kit_button("ButtonOk", "OK", rect((0.5, 0), (0.5, 0), (0, 100), (300, 120)), "green", 48),
    ]
    return resolve(popup_frame("PolicyPopup", comp, (1100, 640), kids))


SCREENS = {
    "Popup/PolicyPopup": policy_popup,
}
