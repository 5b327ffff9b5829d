"""The boosters offered before a tournament match."""
from .kit import inset, kit_button, offsets, outlined, popup_frame, resolve, shadowed, title_row
from .style import GOLD, INK, WHITE
from .widgets import image, node, rect

BOOSTERS = [("POWER", "UI/Icons/booster_power", "+ damage"), ("HP", "UI/Icons/booster_hp", "+ health"),
            ("KI", "UI/Icons/booster_ki", "+ Ki")]


def booster_popup():
    inner = "Panel/Inner/"
    comp = {"type": "BoosterPopup", "_UILayer": "Popup",
            "RemainText": [inner + f"Slot{t}/Remain/Label" for t in range(3)],
            "ButtonText": [inner + f"Slot{t}/Use/Content/Caption/Label" for t in range(3)],
            "UseButton": [inner + f"Slot{t}/Use" for t in range(3)],
            "BackButton": inner + "BackButton", "NextButton": inner + "NextButton"}
    kids = [title_row("BOOSTERS", rect((0.5, 1), (0.5, 1), (0, -20), (760, 110)), 50),
            shadowed("Hint", "Power up for the next match!", rect((0.5, 1), (0.5, 1), (0, -150), (1000, 56)), 34,
                     GOLD)]
    for t, (name, icon, effect) in enumerate(BOOSTERS):
        kids.append(inset(f"Slot{t}", rect((0.5, 0.5), (0.5, 0.5), (-400 + 400 * t, 0), (370, 330)), [
            node("Icon", [rect((0.5, 1), (0.5, 1), (0, -80), (120, 120)), image(WHITE, icon, False)]),
            outlined("Name", name + "  " + effect, rect((0.5, 1), (0.5, 1), (0, -168), (340, 50)), 30, WHITE, True,
                     "MiddleCenter", INK, 2),
            outlined("Remain", "Remain: 0", rect((0.5, 1), (0.5, 1), (0, -214), (340, 44)), 28, GOLD, True,
                     "MiddleCenter", INK, 2),
            kit_button("Use", "Use", rect((0.5, 0), (0.5, 0), (0, 54), (330, 84)), "green", 24,
                       caption_rect=offsets((8, 12), (-8, -4))),
        ]))
    kids += [kit_button("BackButton", "BACK", rect((0.5, 0), (0.5, 0), (-220, 80), (320, 110)), "grey", 46),
             kit_button("NextButton", "NEXT", rect((0.5, 0), (0.5, 0), (220, 80), (320, 110)), "green", 46)]
    return resolve(popup_frame("BoosterPopup", comp, (1300, 780), kids))


SCREENS = {
    "Popup/BoosterPopup": booster_popup,
}
