"""Builders of template nodes and components shared by every screen (1920x1080 canvas units);
the art kit's panels, buttons and labels are built on these in kit.py."""
from .style import FONT, FONT_BOLD, WHITE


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
