"""The battle HUD: each side's framed portrait, name, two-layer HP bar and KI pill along the top,
the combo counters, the ultimate cut-ins, the pause button, the damage-step notice, the four big
banners (FIGHT!, K.O., YOU WIN, YOU LOSE) and the touch controls."""
from .kit import KIT, glow, kit_button, outlined, resolve, sliced
from .style import CREAM, GOLD, INK, WHITE
from .widgets import image, node, rect, stretch

HP_FRONT = "#FFC93CFF"   # the live bar (gold over the bar sprite's gradient)
HP_REAR = "#E8402EFF"    # the damage that is still draining
KI_BLUE = "#7FD8FFFF"


def filled(color, origin, sprite=KIT + "bar_fill"):
    return {"type": "Image", "sprite": sprite, "color": color, "imageType": "Filled",
            "fillMethod": "Horizontal", "fillOrigin": origin, "fillAmount": 1, "raycastTarget": False}


def side(p):
    """One side's top panel; P1 hangs from the top-left corner, P2 mirrors it from the top-right."""
    left = p == 1
    ax = 0 if left else 1
    sx = 1 if left else -1
    name = "P%dPanel" % p

    def at(x, y, w, h):  # a rectangle measured from the panel's outer top corner
        return rect((ax, 1), (ax, 1), (sx * x, y), (w, h), (ax, 1))

    portrait = node("Portraits", [at(0, 0, 200, 200)], [
        node("Slot0", [stretch()], [
            node("Shadow", [rect(pos=(0, -10), size=(236, 236)), sliced("shadow", "#000000B0")]),
            node("Background", [rect(size=(176, 176)), image("#2A3350FF", None, False)]),
            node("Avatar", [rect(size=(176, 176)), dict(image(WHITE, None, False), preserveAspect=True)]),
            node("Frame", [stretch(), sliced("frame")]),
        ]),
        node("Slot1", [rect((0.5, 0), (0.5, 0), (0, -70), (110, 110))], [
            node("Background", [rect(size=(96, 96)), image("#2A3350FF", None, False)]),
            node("Avatar", [rect(size=(96, 96)), dict(image(WHITE, None, False), preserveAspect=True)]),
            node("HP", [rect((0.5, 0), (0.5, 0), (0, 6), (90, 10)), filled(HP_FRONT, 0)]),
            node("Frame", [stretch(), sliced("frame")]),
        ]),
        node("Cooldown", [rect((0.5, 0.5), (0.5, 0.5), (sx * 68, 68), (64, 64)),
                          image("#9E7BFFFF", KIT + "dot", False)], [
            outlined("Ult", "ULT", stretch(), 22, WHITE, True, "MiddleCenter", INK, 2),
        ], active=False),
    ])
    align = "MiddleLeft" if left else "MiddleRight"
    bar = node("HPBar", [at(214, -62, 640, 64)], [
        node("Shadow", [rect(pos=(0, -8), size=(690, 110)), sliced("shadow", "#000000A0")]),
        node("Back", [stretch(), sliced("bar_back", "#1A1F33FF")]),
        node("Rear", [rect(size=(620, 44)), filled(HP_REAR, 0 if left else 1)]),
        node("Front", [rect(size=(620, 44)), filled(HP_FRONT, 0 if left else 1)]),
        node("Gloss", [rect(pos=(0, 10), size=(620, 14)), image("#FFFFFF38", None, False)]),
        node("Thunder", [rect(size=(660, 90)), image("#9FE8FFD0", KIT + "rays", False),
                         {"type": "UISpriteAnimation", "SpriteList": [KIT + "rays", KIT + "glow", KIT + "rays"],
                          "SwapDelay": 0.06}], active=False),
        node("Rim", [stretch(), sliced("bar_back", "#FFFFFF00")]),
    ])
    name_label = outlined("Name", "FIGHTER", at(222, -10, 520, 50), 40, CREAM, True, align, INK, 3)
    ki = node("KiPill", [at(214, -136, 230, 56), sliced("pill", "#FFFFFFFF")], [
        node("Fill", [rect(size=(214, 40)), filled("#2E7BFFFF", 0 if left else 1)]),
        outlined("Tag", "KI", rect((ax, 0.5), (ax, 0.5), (sx * 40, 2), (70, 48)), 30, KI_BLUE, True),
        outlined("KiText", "50%", rect((1 - ax, 0.5), (1 - ax, 0.5), (-sx * 70, 2), (130, 48)), 34, WHITE, True),
    ])
    return node(name, [rect((ax, 1), (ax, 1), (sx * 28, -22), (880, 240), (ax, 1))],
                [portrait, bar, name_label, ki])


def hit_counter(p):
    """One side's combo counter: the count in big outlined gold digits over a HITS tag. A new
    count punches in where the old one was, while the old one flies up and fades before the new
    one shows, so two numbers never overlap. Each number is its own group so that its fade takes
    the label and its outline copies together."""
    left = p == 1
    ax = 0 if left else 1
    sx = 1 if left else -1

    def fade(path, keys):
        return {"path": path, "property": "alpha", "keys": [{"time": t, "value": [a]} for t, a in keys]}

    roll = {"defaultState": "anim_01", "states": [
        {"name": "anim_01", "length": 0.35, "loop": False, "tracks": [
            {"path": "", "property": "scale", "keys": [
                {"time": 0, "value": [1.8, 1.8]}, {"time": 0.12, "value": [0.9, 0.9]}, {"time": 0.35, "value": [1, 1]}]},
            {"path": "Num1", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]},
            fade("Num1", [(0, 1)])]},
        {"name": "anim_02", "length": 0.35, "loop": False, "tracks": [
            {"path": "", "property": "scale", "keys": [
                {"time": 0, "value": [1.5, 1.5]}, {"time": 0.12, "value": [0.92, 0.92]}, {"time": 0.35, "value": [1, 1]}]},
            {"path": "Num1", "property": "position", "keys": [
                {"time": 0, "value": [0, 0]}, {"time": 0.1, "value": [0, 150]}]},
            fade("Num1", [(0, 1), (0.08, 0)]),
            {"path": "Num2", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]},
            fade("Num2", [(0, 0), (0.07, 0), (0.1, 1)])]},
    ]}

    def number(name, value):
        n = outlined(name, value, rect(pos=(0, 0), size=(300, 150)), 128, GOLD, True, "MiddleCenter", "#5A0B0BFF", 6)
        n["components"].append({"type": "CanvasGroup", "alpha": 1, "blocksRaycasts": False})
        return n

    effect = node("Effect", [rect(size=(300, 200)), {"type": "StateAnimator", "controller": roll},
                             {"type": "HitCountEffect", "NUMBER_01": "HitCount%d/Effect/Num1/Label" % p,
                              "NUMBER_02": "HitCount%d/Effect/Num2/Label" % p, "EffectAnimator": "HitCount%d/Effect" % p}], [
        number("Num1", "1"),
        number("Num2", "2"),
        node("Tag", [rect(pos=(0, -96), size=(230, 58)), sliced("ribbon", "#E8402EFF")], [
            outlined("Hits", "HITS", rect(pos=(0, 4), size=(230, 52)), 40, CREAM, True, "MiddleCenter",
                     "#5A0B0BFF", 3)]),
    ])
    return node("HitCount%d" % p, [rect((ax, 0.5), (ax, 0.5), (sx * 450, 160), (300, 260))], [effect], active=False)


def assist(p):
    left = p == 1
    ax = 0 if left else 1
    sx = 1 if left else -1
    return node("P%dAssist" % p, [rect((ax, 0.5), (ax, 0.5), (sx * 380, -40), (760, 300))], [
        node("Band", [stretch(), sliced("panel", "#3B2A6EFF")]),
        node("Rays", [rect(size=(760, 300)), image("#FFD25A60", KIT + "rays", False)]),
        node("Avatar", [rect(pos=(-sx * 160, 0), size=(420, 420)), dict(image(WHITE, None, False), preserveAspect=True)]),
        outlined("Caption", "ULTIMATE!", rect(pos=(sx * 150, 80), size=(420, 80)), 56, GOLD, True, "MiddleCenter",
                 "#5A0B0BFF", 4),
    ], active=False)


def banner(name, caption, state, color, edge, length, size=240):
    """A big banner that slams in, settles and holds; its StateAnimator plays `state`."""
    anim = {"defaultState": state, "states": [{"name": state, "length": length, "loop": False, "tracks": [
        {"path": "Caption", "property": "scale", "keys": [
            {"time": 0, "value": [3.2, 3.2]}, {"time": 0.22, "value": [0.9, 0.9]},
            {"time": 0.34, "value": [1.05, 1.05]}, {"time": 0.45, "value": [1, 1]},
            {"time": length, "value": [1.08, 1.08]}]},
        {"path": "Rays", "property": "rotation", "keys": [{"time": 0, "value": [0]}, {"time": length, "value": [40]}]},
        {"path": "Rays", "property": "scale", "keys": [
            {"time": 0, "value": [0.2, 0.2]}, {"time": 0.3, "value": [1.1, 1.1]}, {"time": length, "value": [1, 1]}]},
        {"path": "Flash", "property": "alpha", "keys": [
            {"time": 0, "value": [0]}, {"time": 0.2, "value": [0.8]}, {"time": 0.6, "value": [0]}]},
    ]}]}
    return node(name, [rect(size=(1400, 500)), {"type": "StateAnimator", "controller": anim}], [
        node("Flash", [rect(size=(2600, 1200)), image("#FFFFFF00", None, False)]),
        node("Band", [rect(size=(2600, 300)), image("#000000A0", None, False)]),
        node("Rays", [rect(size=(1100, 1100)), image(color[:7] + "90", KIT + "rays", False)]),
        glow("Glow", rect(size=(1300, 600)), color[:7] + "70"),
        outlined("Caption", caption, rect(size=(1400, 320)), size, color, True, "MiddleCenter", edge, 9),
    ], active=False)


def battle_menu():
    notice_anim = {"defaultState": "Pulse", "states": [{"name": "Pulse", "length": 0.6, "loop": True, "tracks": [
        {"path": "Label", "property": "scale", "keys": [
            {"time": 0, "value": [1, 1]}, {"time": 0.3, "value": [1.12, 1.12]}, {"time": 0.6, "value": [1, 1]}]}]}]}
    notice = node("DamageNotice", [rect((0.5, 1), (0.5, 1), (0, -268), (700, 110)),
                                   {"type": "StateAnimator", "controller": notice_anim}], [
        node("Band", [stretch(), sliced("ribbon", "#E8402EFF")]),
        outlined("Label", "DAMAGE x2!", rect(pos=(0, 14), size=(600, 80)), 58, CREAM, True, "MiddleCenter", "#5A0B0BFF", 4),
    ], active=False)
    pause = kit_button("PauseButton", "II", rect((0.5, 1), (0.5, 1), (0, -70), (120, 110)), "blue", 50,
                       active=False)
    vs = outlined("VS", "VS", rect((0.5, 1), (0.5, 1), (0, -168), (140, 76)), 56, GOLD, True, "MiddleCenter",
                  "#5A0B0BFF", 4)
    comp = {
        "type": "BattleMenu", "_UILayer": "Menu",
        "P1Background": ["P1Panel/Portraits/Slot0/Background", "P1Panel/Portraits/Slot1/Background"],
        "P2Background": ["P2Panel/Portraits/Slot0/Background", "P2Panel/Portraits/Slot1/Background"],
        "P1Avatar": ["P1Panel/Portraits/Slot0/Avatar", "P1Panel/Portraits/Slot1/Avatar"],
        "P2Avatar": ["P2Panel/Portraits/Slot0/Avatar", "P2Panel/Portraits/Slot1/Avatar"],
        "P1DelayHP": "P1Panel/HPBar/Rear", "P2DelayHP": "P2Panel/HPBar/Rear",
        "P1CurrentHP": ["P1Panel/HPBar/Front", "P1Panel/Portraits/Slot1/HP"],
        "P2CurrentHP": ["P2Panel/HPBar/Front", "P2Panel/Portraits/Slot1/HP"],
        "P1AssistCooldownImage": ["P1Panel/Portraits/Cooldown"],
        "P2AssistCooldownImage": ["P2Panel/Portraits/Cooldown"],
        "P1Name": "P1Panel/Name/Label", "P2Name": "P2Panel/Name/Label",
        "P1KiText": "P1Panel/KiPill/KiText/Label", "P2KiText": "P2Panel/KiPill/KiText/Label",
        "P1AssistObject": "P1Assist", "P2AssistObject": "P2Assist",
        "P1AssistAvatar": "P1Assist/Avatar", "P2AssistAvatar": "P2Assist/Avatar",
        "VFX_Fight": "VFX_Fight", "VFX_KO": "VFX_KO", "VFX_Win": "VFX_Win", "VFX_Lose": "VFX_Lose",
        "PauseButton": "PauseButton",
        "HitCounts": ["HitCount1/Effect", "HitCount2/Effect"],
        "x2DamageNotice": "DamageNotice",
        "HPThunder": ["P1Panel/HPBar/Thunder", "P2Panel/HPBar/Thunder"],
    }
    kids = [
        node("TouchControls", [stretch(), {"type": "TouchControlsPanel"}]),
        side(1), side(2), vs, pause, notice, hit_counter(1), hit_counter(2), assist(1), assist(2),
        banner("VFX_Fight", "FIGHT!", "VFX_Fight_UI", GOLD, "#5A0B0BFF", 1.2),
        banner("VFX_KO", "K.O.", "VFX_K_O_UI", "#FF4A3AFF", "#2A0606FF", 1.6, 250),
        banner("VFX_Win", "YOU WIN", "VFX_YouWin_UI", GOLD, "#5A0B0BFF", 1.6),
        banner("VFX_Lose", "YOU LOSE", "VFX_YouLose_UI", "#9FB4D8FF", "#0A0D1CFF", 1.6),
    ]
    return resolve({"name": "BattleMenu", "components": [stretch(), comp], "children": kids})


SCREENS = {
    "BattleMenu": battle_menu,
}
