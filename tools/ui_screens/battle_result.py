"""The popups that end or pause a battle: pause, lose, win and story-win. Each is drawn over the
running fight, so the panels are opaque kit panels over a dimmed arena."""
from .kit import KIT, bar, glow, kit_button, offsets, outlined, popup_frame, resolve, shadowed, sliced, title_row
from .settings_popups import SWITCHES, switch_row
from .style import CREAM, GOLD, INK, WHITE
from .widgets import image, node, rect, stretch

INNER = "Panel/Inner/"
ICONS = "UI/Icons/"


def title(caption, width=760, size=54):
    return title_row(caption, rect((0.5, 1), (0.5, 1), (0, -20), (width, 116)), size)


def pause_popup():
    comp = {"type": "PausePopup", "_UILayer": "Popup", "ButtonResume": INNER + "Buttons/ButtonResume",
            "ButtonExit": INNER + "Buttons/ButtonExit", "ButtonHelp": INNER + "Buttons/ButtonHelp"}
    for name, _ in SWITCHES:
        comp[name + "Button"] = [INNER + name + "Row/" + name + "On", INNER + name + "Row/" + name + "Off"]
    kids = [title("PAUSED")]
    kids += [switch_row(name, caption, -190 - 150 * i) for i, (name, caption) in enumerate(SWITCHES)]
    size = (400, 122)
    kids.append(node("Buttons", [rect((0.5, 1), (0.5, 1), (340, -385), (420, 470))], [
        kit_button("ButtonResume", "RESUME", rect((0.5, 1), (0.5, 1), (0, -60), size), "green", 48),
        kit_button("ButtonHelp", "CONTROLS", rect((0.5, 1), (0.5, 1), (0, -200), size), "blue", 42),
        kit_button("ButtonExit", "QUIT", rect((0.5, 1), (0.5, 1), (0, -340), size), "red", 48),
    ]))
    return resolve(popup_frame("PausePopup", comp, (1300, 680), kids))


def lose_popup():
    comp = {"type": "LosePopup", "_UILayer": "Popup", "ContentText": INNER + "Content/Label",
            "AdsWaitTimeImage": INNER + "Timer/Fill", "ButtonMenu": INNER + "ButtonMenu",
            "ButtonReborn": INNER + "Revive/ButtonReborn", "ButtonButtonFastForward": INNER + "ButtonFastForward"}
    revive = node("Revive", [rect(pos=(0, -20), size=(420, 200))], [
        glow("Glow", rect(size=(620, 420)), "#FF8A4A90"),
        kit_button("ButtonReborn", "REVIVE", rect(size=(380, 150)), "gold", 52, icon=ICONS + "currency_ads",
                   caption_rect=offsets((100, 16), (-14, -6))),
    ])
    timer = bar("Timer", rect(pos=(0, -175), size=(620, 44)), "#FFC640FF")
    kids = [
        title("DEFEAT"),
        shadowed("Content", "Don't be afraid of losing.\nTry again next time.",
                 rect((0.5, 1), (0.5, 1), (0, -205), (980, 130)), 40),
        revive,
        timer,
        kit_button("ButtonFastForward", ">>", rect(pos=(400, -175), size=(120, 96)), "blue", 44),
        kit_button("ButtonMenu", "MENU", rect((0.5, 0), (0.5, 0), (0, 90), (340, 120)), "red", 48, active=False),
    ]
    return resolve(popup_frame("LosePopup", comp, (1160, 800), kids))


def reward_pill(name, r, caption):
    """A reward amount: the reward's icon and "x" amount on a pill (name/Icon, name/Amount/Label)."""
    return node(name, [r], [
        node("Frame", [stretch(), sliced("pill")]),
        node("Icon", [rect((0, 0.5), (0, 0.5), (52, 0), (96, 96)), image(WHITE, ICONS + "currency_obol", False)]),
        outlined("Amount", caption, offsets((108, 4), (-24, -4)), 50, GOLD, True, "MiddleCenter", INK, 3),
    ])


def win_popup():
    pictures = ["Obol", "Diamond", "Character", "Custom"]
    sprites = [ICONS + "reward_obol", ICONS + "reward_diamond", None, ICONS + "reward_noads"]
    comp = {"type": "WinPopup", "_UILayer": "Popup",
            "ButtonNormal": INNER + "ButtonNormal", "ButtonSkip": INNER + "ButtonSkip",
            "ButtonAds": INNER + "AdsGroup/ButtonAds", "ButtonRequireAds": INNER + "RequireAdsGroup/ButtonRequireAds",
            "RewardIcon": [INNER + "Pills/Normal/Icon", INNER + "Pills/Doubled/Icon"],
            "AdsRewardImage": [INNER + "RewardPicture/" + p for p in pictures],
            "NormalRewardText": INNER + "Pills/Normal/Amount/Label",
            "AdsRewardText": INNER + "Pills/Doubled/Amount/Label", "ContentText": INNER + "Content/Label"}
    picture = node("RewardPicture", [rect(pos=(0, 150), size=(300, 300))], [
        node(p, [rect(size=(300, 300) if p != "Character" else (300, 380)), dict(image(WHITE, s, False),
                                                                                 preserveAspect=True)],
             active=False) for p, s in zip(pictures, sprites)])
    pills = node("Pills", [rect(pos=(0, -60), size=(900, 110))], [
        reward_pill("Normal", rect((0.5, 0.5), (0.5, 0.5), (-220, 0), (360, 110)), "x0"),
        outlined("Or", "or", rect(pos=(0, 0), size=(80, 80)), 36, CREAM, True),
        reward_pill("Doubled", rect((0.5, 0.5), (0.5, 0.5), (220, 0), (360, 110)), "x0"),
    ])
    kids = [
        title("VICTORY"),
        node("Rays", [rect(pos=(0, 150), size=(640, 640)), image("#FFD25A60", KIT + "rays", False)]),
        glow("Glow", rect(pos=(0, 150), size=(480, 480)), "#FFE08AA0"),
        picture,
        outlined("Content", "You can watch Video Ads to x2 reward!", rect(pos=(0, -170), size=(1000, 70)), 36,
                 WHITE, True, "MiddleCenter", INK, 2),
        pills,
        kit_button("ButtonNormal", "CLAIM", rect((0.5, 0), (0.5, 0), (-230, 95), (360, 124)), "green", 50),
        node("AdsGroup", [rect((0.5, 0), (0.5, 0), (230, 95), (360, 124))], [
            kit_button("ButtonAds", "x2 CLAIM", stretch(), "gold", 44, icon=ICONS + "currency_ads",
                       caption_rect=offsets((90, 14), (-10, -6)))]),
        node("RequireAdsGroup", [rect((0.5, 0), (0.5, 0), (230, 95), (360, 124))], [
            kit_button("ButtonRequireAds", "WATCH", stretch(), "gold", 44, icon=ICONS + "currency_ads",
                       caption_rect=offsets((90, 14), (-10, -6)))], active=False),
        kit_button("ButtonSkip", "SKIP", rect((1, 1), (1, 1), (-80, -80), (150, 84)), "grey", 32),
    ]
    return resolve(popup_frame("WinPopup", comp, (1240, 900), kids))


def hero_panel(name, x, caption):
    """One side's fighter: coloured card, portrait, defeated mark and name."""
    return node(name, [rect(pos=(x, 20), size=(330, 430))], [
        node("Frame", [stretch(), sliced("card", "#0A0D1CFF")]),
        node("Background", [offsets((10, 70), (-10, -10)), sliced("card")]),
        node("Mask", [offsets((10, 70), (-10, -10)), {"type": "RectMask"}], [
            node("Hero", [rect(size=(300, 360)), dict(image(WHITE, None, False), preserveAspect=True)])]),
        node("Dead", [rect(pos=(0, 60), size=(300, 150))], [
            outlined("Mark", "K.O.", stretch(), 96, "#FF4A3AFF", True, "MiddleCenter", INK, 5)], active=False),
        node("Side", [rect((0.5, 1), (0.5, 1), (0, -4), (160, 46)), sliced("pill", "#0A0D1CD0")], [
            outlined("Caption", caption, stretch(), 28, CREAM, True, "MiddleCenter", INK, 2)]),
        outlined("Name", "Fighter", rect((0.5, 0), (0.5, 0), (0, 34), (320, 60)), 34, WHITE, True,
                 "MiddleCenter", INK, 2),
    ])


def reward_area(name, x, doubled):
    """One reward choice: a slot per reward type (Obol, Diamond, Character), one shown."""
    tint = "#3B2A10E8" if doubled else "#10203BE8"
    caption = "WITH VIDEO" if doubled else "REWARD"
    slots = []
    for kind, icon in (("Obol", "reward_obol"), ("Diamond", "reward_diamond"), ("Character", None)):
        kids = [node("Image", [rect(pos=(0, 20), size=(150, 150)), dict(image(WHITE, icon and ICONS + icon, False),
                                                                       preserveAspect=True)])]
        amount = outlined("Amount", "0", rect(pos=(0, -78), size=(240, 64)), 46, GOLD, True)
        if kind == "Character":  # a fighter has no amount: the label stays hidden
            amount["active"] = False
        kids.append(amount)
        slots.append(node(kind, [stretch()], kids, active=False))
    return node(name, [rect(pos=(x, -20), size=(280, 260)), sliced("panel_inset", tint)], [
        node("Head", [rect((0.5, 1), (0.5, 1), (0, 4), (210, 44)), sliced("pill", "#0A0D1CFF")], [
            outlined("Caption", caption, stretch(), 24, CREAM, True, "MiddleCenter", INK, 2)])] + slots)


def win_story_popup():
    heroes = ["Heroes/Player", "Heroes/Enemy"]
    areas = ["Rewards/Normal", "Rewards/Doubled"]
    kinds = ["Obol", "Diamond", "Character"]
    comp = {"type": "WinStoryPopup", "_UILayer": "Popup",
            "StoryRankImage": INNER + "Stars",
            "LevelCompleteRankSprites": [ICONS + "stars_%d" % i for i in range(4)],
            "ExitButton": INNER + "Buttons/ExitButton", "AdsButton": INNER + "Buttons/AdsButton",
            "TextExitButton": INNER + "Buttons/ExitButton/Content/Caption/Label",
            "TextAdsButton": INNER + "Buttons/AdsButton/Content/Caption/Label",
            "ReplayButton": INNER + "Buttons/ReplayButton", "NextButton": INNER + "Buttons/NextButton",
            "CharacterAvatarObj": [INNER + h for h in heroes],
            "HeroBackground": [INNER + h + "/Background" for h in heroes],
            "HeroImage": [INNER + h + "/Mask/Hero" for h in heroes],
            "DeadIcon": [INNER + h + "/Dead" for h in heroes],
            "HeroName": [INNER + h + "/Name/Label" for h in heroes],
            "RewardArea": [INNER + a for a in areas],
            "RewardTypeObject": [INNER + a + "/" + k for a in areas for k in kinds],
            "RewardImage": [INNER + a + "/" + k + "/Image" for a in areas for k in kinds],
            "RewardAmount": [INNER + a + "/" + k + "/Amount/Label" for a in areas for k in kinds],
            "GoldSprites": [ICONS + "reward_obol", ICONS + "currency_obol"],
            "DiamondSprites": [ICONS + "reward_diamond", ICONS + "currency_diamond"]}
    kids = [
        title("MISSION COMPLETE", 900, 50),
        glow("StarGlow", rect((0.5, 1), (0.5, 1), (0, -210), (620, 260)), "#FFE08A90"),
        node("Stars", [rect((0.5, 1), (0.5, 1), (0, -205), (470, 160)), dict(image(WHITE, ICONS + "stars_0", False),
                                                                              preserveAspect=True)]),
        node("Heroes", [stretch()], [hero_panel("Player", -520, "YOU"), hero_panel("Enemy", 520, "ENEMY")]),
        node("Rewards", [stretch()], [reward_area("Normal", -160, False), reward_area("Doubled", 160, True)]),
        node("Buttons", [rect((0.5, 0), (0.5, 0), (0, 90), (1400, 124))], [
            kit_button("ReplayButton", "REPLAY", rect(pos=(-540, 0), size=(300, 116)), "blue", 42),
            kit_button("ExitButton", "CLAIM", rect(pos=(-180, 0), size=(320, 124)), "green", 48),
            kit_button("AdsButton", "DOUBLE", rect(pos=(190, 0), size=(350, 124)), "gold", 40,
                       icon=ICONS + "currency_ads", caption_rect=offsets((92, 14), (-20, -6))),
            kit_button("NextButton", "NEXT", rect(pos=(550, 0), size=(300, 116)), "purple", 42),
        ]),
    ]
    return resolve(popup_frame("WinStoryPopup", comp, (1560, 940), kids))


SCREENS = {
    "Popup/PausePopup": pause_popup,
    "Popup/LosePopup": lose_popup,
    "Popup/WinPopup": win_popup,
    "Popup/WinStoryPopup": win_story_popup,
}
