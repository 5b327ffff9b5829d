"""The tutorial overlay ("UI/Overlay/TutorialCanvas"): a canvas of its own drawn over the menus
and the touch controls. It holds the darkening background, two highlight frames (the control
to use, and the middle of the screen), four touch blockers that dim and block everything
around the highlighted control, a hand per frame whose StateAnimator shows the gesture
("StateIndex": 0 tap, 1 drag, 2 hold), the message box with the tutorial text and the progress
counter, and the skip button. TutorialCanvas lays the parts out at run time; the template
gives their looks."""
from .kit import SLICE, glow, kit_button, panel, resolve, sliced
from .style import GOLD, WHITE
from .widgets import image, node, rect, stretch, text

BLOCKER = "#00000058"


def hand_animator():
    """Tap: the hand pushes in and out; drag: it sweeps right and back; hold: it presses and
    stays down, pulsing its ring."""
    def hand(keys):
        return {"path": "Hand", "property": "position", "keys": keys}

    def scale(path, keys):
        return {"path": path, "property": "scale", "keys": keys}

    return {
        "defaultState": "Tap",
        "parameters": [{"name": "StateIndex", "type": "int", "default": 0}],
        "states": [
            {"name": "Tap", "length": 0.8, "loop": True, "tracks": [
                hand([{"time": 0, "value": [40, -60]}, {"time": 0.3, "value": [20, -30]},
                      {"time": 0.8, "value": [40, -60]}]),
                scale("Ring", [{"time": 0, "value": [0.4, 0.4]}, {"time": 0.3, "value": [0.5, 0.5]},
                               {"time": 0.8, "value": [1.3, 1.3]}])]},
            {"name": "Drag", "length": 1.6, "loop": True, "tracks": [
                hand([{"time": 0, "value": [20, -30]}, {"time": 0.7, "value": [170, -30]},
                      {"time": 0.9, "value": [170, -30]}, {"time": 1.6, "value": [20, -30]}]),
                scale("Ring", [{"time": 0, "value": [0.6, 0.6]}, {"time": 1.6, "value": [0.6, 0.6]}])]},
            {"name": "Hold", "length": 1.2, "loop": True, "tracks": [
                hand([{"time": 0, "value": [40, -60]}, {"time": 0.25, "value": [20, -30]},
                      {"time": 1.2, "value": [20, -30]}]),
                scale("Ring", [{"time": 0, "value": [0.5, 0.5]}, {"time": 0.6, "value": [1.1, 1.1]},
                               {"time": 1.2, "value": [0.5, 0.5]}])]},
        ],
        "transitions": [
            {"from": "*", "to": "Tap", "param": "StateIndex", "equals": 0},
            {"from": "*", "to": "Drag", "param": "StateIndex", "equals": 1},
            {"from": "*", "to": "Hold", "param": "StateIndex", "equals": 2},
        ],
    }


def hand(name):
    """A pointing hand drawn from rounded shapes: palm, finger and a ring where it touches."""
    skin, edge = "#FFE3C4FF", "#5A3A22FF"
    finger = node("Finger", [rect(pos=(-22, 40), size=(34, 96)), sliced("card", skin, border=[16, 16, 16, 16])])
    palm = node("Palm", [rect(pos=(4, -20), size=(96, 90)), sliced("card", skin, border=[30, 30, 30, 30])])
    outline = node("Outline", [rect(pos=(-4, 4), size=(112, 176)), image(edge[:7] + "00", None, False)])
    return node(name, [rect(size=(200, 200)), {"type": "StateAnimator", "controller": hand_animator()}], [
        node("Ring", [rect(size=(150, 150)), image("#FFFFFFB0", "UI/Kit/glow", False)]),
        node("Hand", [rect(pos=(40, -60), size=(120, 180))], [outline, palm, finger]),
    ], active=False)


def mask(name):
    return node(name, [rect(size=(200, 200)), sliced("frame", GOLD, border=SLICE["frame"])], [
        glow("Glow", rect(size=(260, 260)), "#FFE08A60"),
    ], active=False)


def blocker(i):
    return node(f"Blocker{i}", [rect(size=(100, 100)), image(BLOCKER, None, True)], active=False)


def tutorial_canvas():
    # Narrow enough to stand between the battle's drag region and its right-hand buttons.
    message = panel("MessageBox", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (760, 230), (0.5, 1)), [
        node("Text", [rect(pos=(0, 20), size=(690, 140)), dict(text("", 40, WHITE, True), richText=True)]),
        node("Progress", [rect(pos=(0, -76), size=(640, 60)), text("", 40, GOLD, True)], active=False),
    ], sprite="panel", raycast=False)
    comp = {"type": "TutorialCanvas",
            "Mask": ["Mask0", "Mask1"], "FadeBG": "FadeBG",
            "IgnoreImage": [f"Blocker{i}" for i in range(4)],
            "HandHolder": ["Hand0", "Hand1"], "MC": "MessageBox",
            "TutorialText": "MessageBox/Text", "TutorialProgressText": "MessageBox/Progress",
            "SkipButton": "SkipButton"}
    kids = [
        node("FadeBG", [stretch(), image("#000000FF", None, False)], active=False),
        blocker(0), blocker(1), blocker(2), blocker(3),
        mask("Mask0"), mask("Mask1"),
        hand("Hand0"), hand("Hand1"),
        kit_button("SkipButton", "SKIP", rect((1, 1), (1, 1), (-150, -70), (220, 96)), "grey", 40, active=False),
        message,
    ]
    tree = {"name": "TutorialCanvas",
            "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1.0,
                            "sortingOrder": 500, "overTouchControls": True}, comp],
            "children": kids}
    return resolve(tree)


SCREENS = {
    "Overlay/TutorialCanvas": tutorial_canvas,
}
