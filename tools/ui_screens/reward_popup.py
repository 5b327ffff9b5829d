"""The reward popup: a chest that opens on one granted reward."""
from .kit import KIT, glow, kit_button, outlined, popup_frame, resolve, sliced, title_row
from .style import GOLD, WHITE
from .widgets import image, node, rect


def reward_popup():
    panels = []
    names = ["Obol", "Diamond", "Character", "Custom"]
    colors = [WHITE, WHITE, WHITE, WHITE]
    for i, n in enumerate(names):
        kids = [node("Image", [rect(pos=(0, 40), size=(260, 260)), image(colors[i], None, False)])]
        if i < 2:
            kids.append(outlined("Amount", "0", rect(pos=(0, -150), size=(400, 90)), 64, GOLD, True))
        panels.append(node(n + "Panel", [rect(pos=(0, 20), size=(600, 420))], kids, active=False))
    fx = [node("VFXHeroWeak", [rect(pos=(0, 60), size=(480, 480)), image("#7AC4FFA0", KIT + "rays", False)],
               active=False),
          node("VFXHeroStrong", [rect(pos=(0, 60), size=(600, 600)), image("#FFD25AC0", KIT + "rays", False)],
               active=False)]
    chest_states = {
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True, "tracks": []},
            {"name": "Chest", "length": 1.6666666, "loop": False, "next": "Open", "tracks": [
                {"path": "Lid", "property": "rotation", "keys": [
                    {"time": 0, "value": [0]}, {"time": 0.2, "value": [-8]}, {"time": 0.4, "value": [8]},
                    {"time": 0.6, "value": [-10]}, {"time": 0.8, "value": [10]}, {"time": 1.2, "value": [0]},
                    {"time": 1.6666666, "value": [-35]}]},
                {"path": "", "property": "scale", "keys": [
                    {"time": 0, "value": [0.6, 0.6]}, {"time": 0.3, "value": [1.05, 1.05]},
                    {"time": 1.4, "value": [1.0, 1.0]}, {"time": 1.6666666, "value": [1.15, 1.15]}]}]},
            {"name": "Open", "length": 0.5, "loop": False, "tracks": [
                {"path": "", "property": "active", "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0]}]}]},
        ],
    }
    chest = node("Chest", [rect(pos=(0, 40), size=(300, 240)), sliced("card", "#A8692EFF"),
                           {"type": "StateAnimator", "controller": chest_states}], [
        node("Band", [rect(pos=(0, 0), size=(300, 36)), sliced("card", "#FFD25AFF")]),
        node("Lid", [rect((0.5, 1), (0.5, 1), (0, 10), (320, 90), (0.1, 0.0)), sliced("card", "#C98A45FF")]),
        node("Lock", [rect(pos=(0, 10), size=(64, 74)), sliced("card", "#FFE17AFF")]),
    ])
    comp = {"type": "RewardPopup", "_UILayer": "Popup", "CloseButton": "Panel/Inner/CloseButton",
            "RewardTypeObject": ["Panel/Inner/" + n + "Panel" for n in names],
            "RewardImage": ["Panel/Inner/" + n + "Panel/Image" for n in names],
            "RewardAmount": ["Panel/Inner/ObolPanel/Amount/Label", "Panel/Inner/DiamondPanel/Amount/Label"],
            "ChestOpenEffect": "Panel/Inner/Chest",
            "GoldSprites": ["UI/Icons/currency_obol", "UI/Icons/currency_obol", "UI/Icons/reward_obol", "UI/Icons/reward_obol"],
            "DiamondSprites": ["UI/Icons/currency_diamond", "UI/Icons/currency_diamond",
                               "UI/Icons/reward_diamond", "UI/Icons/reward_diamond"],
            "VFXHeroEffect": ["Panel/Inner/VFXHeroWeak", "Panel/Inner/VFXHeroStrong"]}
    kids = ([title_row("REWARD", rect((0.5, 1), (0.5, 1), (0, -20), (640, 110)), 54),
             glow("Glow", rect(pos=(0, 60), size=(520, 520)), "#FFE08A50")] + fx +
            [chest] + panels +
            [kit_button("CloseButton", "CLAIM", rect((0.5, 0), (0.5, 0), (0, 100), (340, 124)), "green", 50)])
    return resolve(popup_frame("RewardPopup", comp, (900, 820), kids))


SCREENS = {
    "Popup/RewardPopup": reward_popup,
}
