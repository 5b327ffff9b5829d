"""The menus' small feedback widgets, added to nodes built elsewhere: a button that grows while
held (UIButtonScaleOnTouch), a shine that sweeps across a button now and then (UIFlashFX with its
"UIFlashFX" child, clipped by the button), an image enlarged to cover its rectangle (ImageAutoFit)
and an element scaled to its parent's height (UIScaleToFit)."""
from .kit import KIT
from .widgets import image, node, rect


def touch_scale(button, ratio=1.08):
    button["components"].append({"type": "UIButtonScaleOnTouch", "ScaleRatio": [ratio, ratio, 1], "ScaleSpeed": 0.08})
    return button


def flash(button, width, height, interval=2.8):
    """The shine starts left of the button and slides to the mirrored place on the right; it is
    drawn over the face, under the caption."""
    shine = node("UIFlashFX", [rect(pos=(-width / 2, 0), size=(90, height - 16)),
                               image("#FFFFFF00", KIT + "shine", False)])
    button["children"].insert(0, shine)
    button["components"] += [{"type": "RectMask"},
                             {"type": "UIFlashFX", "Duration": 0.7, "Interval": interval, "ScaleSize": 1.05,
                              "DelayTime": -1}]
    return button


def auto_fit(n):
    n["components"].append({"type": "ImageAutoFit", "AutoDestroy": True})
    return n


def fit_height(n):
    n["components"].append({"type": "UIScaleToFit", "ScaleMode": "Height", "KeepSize": "None"})
    return n
