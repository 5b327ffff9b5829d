"""The settings popup and the small rate and controls popups."""
from .kit import inset, kit_button, outlined, popup_frame, resolve, shadowed, title_row
from .style import GOLD, INK, WHITE
from .widgets import node, rect

SWITCHES = [("Sound", "SOUND"), ("Music", "MUSIC"), ("Vibration", "VIBRATION")]


def switch_row(name, caption, y):
    """A setting's row: its name and the ON / OFF pair at the same place (one shown at a time)."""
    at = rect((1, 0.5), (1, 0.5), (-140, 0), (220, 96))
    return inset(name + "Row", rect((0.5, 1), (0.5, 1), (-230, y), (620, 130)), [
        outlined("Caption", caption, rect((0, 0.5), (0, 0.5), (190, 0), (340, 90)), 44, WHITE, True, "MiddleLeft"),
        kit_button(name + "On", "ON", at, "green", 44),
        kit_button(name + "Off", "OFF", at, "grey", 44, active=False),
    ])


def setting_popup():
    inner = "Panel/Inner/"
    comp = {"type": "SettingPopup", "_UILayer": "Popup", "BackgroundButton": "Dim",
            "BackButton": inner + "BackButton", "FanpageButton": inner + "Links/FanpageButton",
            "PrivatePolicyButton": inner + "Links/PrivatePolicyButton", "TermButton": inner + "Links/TermButton",
            "FeedbackButton": inner + "Links/FeedbackButton", "ThirdPartyButton": inner + "Links/ThirdPartyButton"}
    for name, _ in SWITCHES:
        comp[name + "Button"] = [inner + name + "Row/" + name + "On", inner + name + "Row/" + name + "Off"]
    kids = [title_row("SETTINGS", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 50)]
    kids += [switch_row(name, caption, -200 - 150 * i) for i, (name, caption) in enumerate(SWITCHES)]
    link = (420, 104)
    kids.append(node("Links", [rect((0.5, 1), (0.5, 1), (330, -350), (440, 470))], [
        kit_button("FanpageButton", "FAN PAGE", rect((0.5, 1), (0.5, 1), (0, -52), link), "blue", 38),
        kit_button("FeedbackButton", "FEEDBACK", rect((0.5, 1), (0.5, 1), (0, -170), link), "gold", 38),
        kit_button("PrivatePolicyButton", "PRIVACY", rect((0.5, 1), (0.5, 1), (-108, -288), (204, 96)), "purple", 32),
        kit_button("TermButton", "TERMS", rect((0.5, 1), (0.5, 1), (108, -288), (204, 96)), "purple", 32),
        kit_button("ThirdPartyButton", "THIRD PARTY", rect((0.5, 1), (0.5, 1), (0, -404), link), "grey", 32),
    ]))
    kids.append(shadowed("Version", "Thank you for playing!", rect((0.5, 0), (0.5, 0), (0, 50), (900, 60)), 30,
                         GOLD))
    kids.append(kit_button("BackButton", "X", rect((1, 1), (1, 1), (-10, -10), (110, 110)), "red", 52))
    tree = popup_frame("SettingPopup", comp, (1300, 760), kids)
    tree["children"][0]["components"].append({"type": "Button"})  # tapping the dimmed background closes
    return resolve(tree)


def rate_popup():
    comp = {"type": "RatePopup", "_UILayer": "Popup", "ButtonNo": "Panel/Inner/ButtonNo",
            "ButtonYes": "Panel/Inner/ButtonYes"}
    kids = [
        title_row("ENJOYING THE FIGHT?", rect((0.5, 1), (0.5, 1), (0, -20), (860, 110)), 44),
        outlined("Stars", "\u2605 \u2605 \u2605 \u2605 \u2605", rect(pos=(0, 110), size=(700, 110)), 80, GOLD, True,
                 "MiddleCenter", INK, 4),
        shadowed("Content", "If you like the arena, rate it in the store - it helps us a lot.",
                 rect(pos=(0, -40), size=(940, 190)), 38),
        kit_button("ButtonNo", "LATER", rect((0.5, 0), (0.5, 0), (-210, 100), (300, 120)), "grey", 46),
        kit_button("ButtonYes", "RATE", rect((0.5, 0), (0.5, 0), (210, 100), (300, 120)), "green", 46),
    ]
    return resolve(popup_frame("RatePopup", comp, (1100, 700), kids))


CONTROLS = [("MOVE", "Slide the stick left or right; up jumps, down guards."),
            ("ATTACK", "Tap the fist for a combo; hold it to charge."),
            ("SKILLS", "Each skill button fires when its Ki is full."),
            ("ULTIMATE", "Fill the power bar, then unleash the ultimate.")]


def control_popup():
    comp = {"type": "ControlPopup", "_UILayer": "Popup", "BackButton": "Panel/Inner/BackButton"}
    rows = []
    for i, (head, line) in enumerate(CONTROLS):
        rows.append(inset("Row%d" % i, rect((0.5, 1), (0.5, 1), (0, -170 - 120 * i), (1140, 104)), [
            outlined("Head", head, rect((0, 0.5), (0, 0.5), (150, 0), (260, 80)), 38, GOLD, True),
            shadowed("Line", line, rect((0, 0.5), (0, 0.5), (660, 0), (740, 80)), 32, WHITE, False, "MiddleLeft"),
        ]))
    kids = [title_row("CONTROLS", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 50)] + rows + [
        kit_button("BackButton", "BACK", rect((0.5, 0), (0.5, 0), (0, 80), (300, 110)), "red", 46)]
    return resolve(popup_frame("ControlPopup", comp, (1260, 760), kids))


SCREENS = {
    "Popup/SettingPopup": setting_popup,
    "Popup/RatePopup": rate_popup,
    "Popup/ControlPopup": control_popup,
}
