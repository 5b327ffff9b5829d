#!/usr/bin/env python3
"""Generates the start-up screens and popups under assets/UI/ (splash, main menu, message,
fighter-message, ads-message, reward and policy popups).

Run:  python3 tools/gen_ui_screens.py [--out ASSETS_DIR] [--list]
(--out defaults to the repository's assets/; --list prints each written file relative to it).
The output is committed; a build never runs this.
"""
import json
import os
import sys

FONT = "Fonts/DejaVuSans"
FONT_BOLD = "Fonts/DejaVuSans-Bold"

# Palette of the menus.
INK = "#0B1020FF"
PANEL = "#1B2340F2"
PANEL_EDGE = "#3A4A80FF"
GOLD = "#F2C14EFF"
TEAL = "#2EC4B6FF"
RED = "#E4572EFF"
WHITE = "#FFFFFFFF"
DIM = "#000000B0"
MUTED = "#9AA5C8FF"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": [0, 0], "offsetMax": [0, 0]}


def image(color=WHITE, sprite=None, raycast=True):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size=40, color=WHITE, bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": value, "font": FONT_BOLD if bold else FONT, "fontSize": size,
            "color": color, "bold": bold, "alignment": align, "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, value, r, size=40, color=WHITE, bold=False, align="MiddleCenter"):
    return node(name, [r, text(value, size, color, bold, align)])


def button(name, caption, r, color=TEAL, caption_size=40, caption_color=INK, active=True):
    return node(name, [r, image(color), {"type": "Button"}],
                [label("Label", caption, stretch(), caption_size, caption_color, True)], active)


def popup_frame(name, component, panel_size, panel_children):
    """A popup: a dimming full-screen blocker and a centred panel."""
    return {
        "name": name,
        "components": [stretch(), component],
        "children": [
            node("Dim", [stretch(), image(DIM)]),
            node("Panel", [rect(size=panel_size), image(PANEL_EDGE)], [
                node("Inner", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                "pivot": [0.5, 0.5], "offsetMin": [6, 6], "offsetMax": [-6, -6]},
                               image(PANEL)], panel_children)]),
        ],
    }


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


def reward_popup():
    panels = []
    names = ["Obol", "Diamond", "Character", "Custom"]
    colors = [WHITE, WHITE, WHITE, WHITE]
    for i, n in enumerate(names):
        kids = [node("Image", [rect(pos=(0, 40), size=(260, 260)), image(colors[i], None, False)])]
        if i < 2:
            kids.append(label("Amount", "0", rect(pos=(0, -150), size=(400, 90)), 64, GOLD, True))
        panels.append(node(n + "Panel", [rect(pos=(0, 20), size=(600, 420))], kids, active=False))
    fx = [node("VFXHeroWeak", [rect(pos=(0, 60), size=(420, 420)), image("#2EC4B640", None, False)], active=False),
          node("VFXHeroStrong", [rect(pos=(0, 60), size=(520, 520)), image("#F2C14E60", None, False)], active=False)]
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
    chest = node("Chest", [rect(pos=(0, 40), size=(300, 240)), image("#8A5A2BFF", None, False),
                           {"type": "StateAnimator", "controller": chest_states}], [
        node("Lid", [rect((0.5, 1), (0.5, 1), (0, 10), (320, 90), (0.1, 0.0)), image("#B07A3CFF", None, False)]),
        node("Lock", [rect(pos=(0, 10), size=(60, 70)), image(GOLD, None, False)]),
    ])
    comp = {"type": "RewardPopup", "_UILayer": "Popup", "CloseButton": "Panel/Inner/CloseButton",
            "RewardTypeObject": ["Panel/Inner/" + n + "Panel" for n in names],
            "RewardImage": ["Panel/Inner/" + n + "Panel/Image" for n in names],
            "RewardAmount": ["Panel/Inner/ObolPanel/Amount", "Panel/Inner/DiamondPanel/Amount"],
            "ChestOpenEffect": "Panel/Inner/Chest",
            "GoldSprites": ["UI/Icons/currency_obol", "UI/Icons/currency_obol", "UI/Icons/reward_obol", "UI/Icons/reward_obol"],
            "DiamondSprites": ["UI/Icons/currency_diamond", "UI/Icons/currency_diamond",
                               "UI/Icons/reward_diamond", "UI/Icons/reward_diamond"],
            "VFXHeroEffect": ["Panel/Inner/VFXHeroWeak", "Panel/Inner/VFXHeroStrong"]}
    kids = ([label("Title", "REWARD", rect((0.5, 1), (0.5, 1), (0, -70), (800, 100)), 60, GOLD, True)] + fx +
            [chest] + panels +
            [button("CloseButton", "CLAIM", rect((0.5, 0), (0.5, 0), (0, 90), (340, 110)))])
    return popup_frame("RewardPopup", comp, (900, 820), kids)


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


def stage_backdrop():
    """The layered stage picture shared by the splash: sky, far hills, mid hills, ground."""
    return [
        node("Sky", [stretch(), image("#3B6FB6FF", None, False)]),
        node("SkyGlow", [rect((0, 0.35), (1, 1), (0, 0), (0, 0)), image("#7FB3E8FF", None, False)]),
        node("Sun", [rect((0.78, 0.72), (0.78, 0.72), (0, 0), (220, 220)), image("#FFE08AFF", None, False)]),
        node("FarHills", [rect((0, 0.22), (1, 0.5), (0, 0), (0, 0)), image("#5A7FA8FF", None, False)]),
        node("MidHills", [rect((0, 0.15), (1, 0.36), (0, 0), (0, 0)), image("#3F5F3AFF", None, False)]),
        node("Ground", [rect((0, 0), (1, 0.18), (0, 0), (0, 0)), image("#2C2A22FF", None, False)]),
    ]


def flash_screen():
    return {
        "name": "FlashScreen",
        "components": [stretch(), {"type": "FlashScreen", "_UILayer": "Background"}, image(INK)],
        "children": stage_backdrop() + [
            node("TitleBand", [rect((0.5, 0.62), (0.5, 0.62), (0, 0), (1300, 300)), image("#0B1020C8", None, False)], [
                label("Title", "OBOL ARENA", rect(pos=(0, 30), size=(1300, 200)), 150, GOLD, True),
                label("Tagline", "one on one, no rounds, no mercy", rect(pos=(0, -100), size=(1200, 70)), 40, WHITE),
            ]),
            node("Loading", [rect((0.5, 0.12), (0.5, 0.12), (0, 0), (600, 90)),
                             {"type": "LoadingIndicator", "spinner": "Loading/Spinner", "label": "Loading/Label"}], [
                node("Spinner", [rect((0, 0.5), (0, 0.5), (40, 0), (60, 60)), image(TEAL, None, False)]),
                label("Label", "Loading...", rect(pos=(40, 0), size=(480, 80)), 40, WHITE, False, "MiddleLeft"),
            ]),
        ],
    }


def main_menu():
    comp = {"type": "MainMenu", "_UILayer": "Menu",
            "StartButton": "StartButton", "ShopButton": "BottomBar/ShopButton",
            "CharacterButton": "BottomBar/CharacterButton", "DailyTask": "BottomBar/DailyTask",
            "CasinoButton": "BottomBar/CasinoButton", "SettingButton": "TopBar/SettingButton",
            "PromoBonusArea": "PromoBonusArea", "PromoBonusButton": "PromoBonusArea/PromoBonusButton"}
    bottom = []
    for i, (name, cap, color) in enumerate([("ShopButton", "SHOP", TEAL), ("CharacterButton", "FIGHTERS", TEAL),
                                             ("DailyTask", "MISSIONS", TEAL), ("CasinoButton", "WHEEL", GOLD)]):
        bottom.append(button(name, cap, rect((0, 0.5), (0, 0.5), (200 + i * 330, 0), (300, 120)), color, 40))
    return {
        "name": "MainMenu",
        "components": [stretch(), comp],
        "children": [
            node("Background", [stretch(), image("#141B33FF", None, False)]),
            node("Floor", [rect((0, 0), (1, 0.3), (0, 0), (0, 0)), image("#1E2747FF", None, False)]),
            label("Logo", "OBOL ARENA", rect((0.5, 1), (0.5, 1), (0, -150), (1200, 160)), 110, GOLD, True),
            node("TopBar", [rect((0, 1), (1, 1), (0, -50), (0, 100), (0.5, 0.5)), image("#0B1020C0", None, False)], [
                node("Obol", [rect((0, 0.5), (0, 0.5), (160, 0), (260, 70)), image("#2A2F4AFF", None, False)], [
                    node("Icon", [rect((0, 0.5), (0, 0.5), (35, 0), (56, 56)), image(WHITE, "UI/Icons/currency_obol", False)]),
                    label("Amount", "0", rect(pos=(30, 0), size=(180, 60)), 36, WHITE, True, "MiddleRight"),
                ]),
                node("Diamond", [rect((0, 0.5), (0, 0.5), (460, 0), (260, 70)), image("#2A2F4AFF", None, False)], [
                    node("Icon", [rect((0, 0.5), (0, 0.5), (35, 0), (56, 56)), image(WHITE, "UI/Icons/currency_diamond", False)]),
                    label("Amount", "0", rect(pos=(30, 0), size=(180, 60)), 36, WHITE, True, "MiddleRight"),
                ]),
                button("SettingButton", "SETTINGS", rect((1, 0.5), (1, 0.5), (-170, 0), (280, 80)), "#3A4A80FF", 32, WHITE),
            ]),
            node("PromoBonusArea", [rect((0, 0.5), (0, 0.5), (230, 60), (340, 340))], [
                node("Glow", [stretch(), image("#F2C14E40", None, False)]),
                button("PromoBonusButton", "Daily Gift", rect(size=(300, 300)), "#26305AFF", 40, GOLD),
            ]),
            button("StartButton", "FIGHT!", rect((1, 0.5), (1, 0.5), (-330, 40), (480, 220)), RED, 90, WHITE),
            node("BottomBar", [rect((0, 0), (1, 0), (0, 110), (0, 160)), image("#0B1020A0", None, False)], bottom),
        ],
    }


SCREENS = {
    "FlashScreen": flash_screen,
    "MainMenu": main_menu,
    "Popup/MessagePopup": message_popup,
    "Popup/FighterMessagePopup": fighter_message_popup,
    "Popup/AdsMessagePopup": ads_message_popup,
    "Popup/RewardPopup": reward_popup,
    "Popup/PolicyPopup": policy_popup,
}


def main():
    args = sys.argv[1:]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    if "--out" in args:
        out = args[args.index("--out") + 1]
    for ident, build in SCREENS.items():
        rel = "UI/" + ident + ".json"
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
        if "--list" in args:
            print(rel)


if __name__ == "__main__":
    main()
