"""The art kit's builders: every screen is made of these, so the game has one look.

- panel(): a sliced rounded panel over a soft drop shadow;
- kit_button(): a sliced bevelled button whose face swaps to its pressed sprite and whose
  caption sinks while held (ButtonSkin), with a shadow under it;
- title(): the ribbon with an outlined caption; outlined()/shadowed(): labels that stay readable
  on pictures (LabelShadow copies drawn behind the label);
- pill(): the top bar's currency pill (icon, amount, "+" button);
- backdrop(): the stage with two fighters behind the menus.

Reference strings in components may be relative: "./Face" is a child of the node that holds the
component, "../Label" a sibling. resolve() turns them into the template-root paths the engine
reads; every screen builder returns resolve(tree).
"""
from .style import CREAM, INK, WHITE
from .widgets import image, node, rect, stretch, text

KIT = "UI/Kit/"
# Nine-slice borders of the kit's sprites (tools/content/uikit.py draws them to these sizes).
SLICE = {"panel": [44, 44, 44, 44], "panel_inset": [30, 30, 30, 30], "shadow": [56, 56, 56, 56],
         "pill": [34, 34, 34, 34], "card": [34, 34, 34, 34], "frame": [34, 34, 34, 34],
         "bar_back": [16, 16, 16, 16], "ribbon": [110, 0, 110, 0], "tab": [30, 30, 30, 30],
         "tab_on": [30, 30, 30, 30], "button": [40, 50, 40, 40]}


def sliced(sprite, color=WHITE, raycast=False, border=None):
    key = "button" if sprite.startswith("button_") else sprite
    return {"type": "Image", "sprite": KIT + sprite, "imageType": "Sliced", "border": border or SLICE[key],
            "color": color, "raycastTarget": raycast}


def offsets(lo, hi):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": list(lo), "offsetMax": list(hi)}


def shadow_node(spread=22, drop=14, alpha="B0"):
    return node("Shadow", [offsets((-spread, -spread - drop), (spread, spread - drop)),
                           sliced("shadow", "#000000" + alpha)])


def panel(name, r, children=None, sprite="panel", active=True, raycast=True, drop=True):
    """A container: Shadow and Frame first, then the content drawn over them."""
    kids = ([shadow_node()] if drop else []) + [node("Frame", [stretch(), sliced(sprite, raycast=raycast)])]
    return node(name, [r], kids + (children or []), active)


def inset(name, r, children=None, active=True):
    return node(name, [r, sliced("panel_inset")], children, active)


def _copies(name, ring):
    return [node(f"{name}Shadow{i}", [dict(offsets((dx, dy), (dx, dy))),
                                      dict(text("", 10, c), raycastTarget=False),
                                      {"type": "LabelShadow", "source": "../" + name}])
            for i, (dx, dy, c) in enumerate(ring)]


def decorated(name, value, r, size, color, bold, align, ring, label_name="Label"):
    """A label with copies of it drawn behind: returns a container node whose last child is the
    label itself (name/Label)."""
    kids = _copies(label_name, ring) + [node(label_name, [stretch(), text(value, size, color, bold, align)])]
    return node(name, [r], kids)


def outline_ring(width=3, edge=None):
    edge = edge or INK
    w = width
    return [(-w, 0, edge), (w, 0, edge), (0, -w, edge), (0, w, edge), (-w, -w, edge), (w, -w, edge),
            (w, w, edge), (-w, w, edge), (0, -w - 3, edge)]


def outlined(name, value, r, size=44, color=WHITE, bold=True, align="MiddleCenter", edge=INK, width=3):
    return decorated(name, value, r, size, color, bold, align, outline_ring(width, edge))


def shadowed(name, value, r, size=40, color=WHITE, bold=False, align="MiddleCenter"):
    return decorated(name, value, r, size, color, bold, align, [(0, -3, "#000000C0")])


def title(name, caption, r, size=64):
    """The title treatment: the ribbon with an outlined cream caption."""
    return node(name, [r, sliced("ribbon")], [
        outlined("Caption", caption, offsets((110, 24), (-110, 0)), size, CREAM, True, "MiddleCenter", "#5A0B0BFF", 4)])


def title_row(caption, r, size=52):
    """A popup's title: the ribbon is the row object (TitleRow), its outlined label TitleRow/Title,
    so hiding the label's parent hides the whole row."""
    row = decorated("TitleRow", caption, r, size, CREAM, True, "MiddleCenter", outline_ring(4, "#5A0B0BFF"), "Title")
    row["components"].append(sliced("ribbon"))
    for child in row["children"]:  # the caption sits on the band, between the tails
        rt = child["components"][0]
        rt["offsetMin"] = [rt["offsetMin"][0] + 110, rt["offsetMin"][1] + 24]
        rt["offsetMax"] = [rt["offsetMax"][0] - 110, rt["offsetMax"][1]]
    return row


def popup_frame(name, component, size, children):
    """A popup: a dimming blocker and a centred kit panel; the content lives in Panel/Inner."""
    return {
        "name": name,
        "components": [stretch(), component],
        "children": [
            node("Dim", [stretch(), image("#000000B8")]),
            panel("Panel", rect(size=size), [node("Inner", [stretch()], children)]),
        ],
    }


def kit_button(name, caption, r, colour="green", size=44, active=True, icon=None, caption_rect=None,
               text_color=WHITE, drop=True):
    """A button: its object carries the Button and the face image; the caption is
    name/Content/Caption/Label."""
    face = sliced("button_" + colour, raycast=True)
    content = []
    if icon:
        content.append(node("Icon", [rect((0, 0.5), (0, 0.5), (62, 4), (76, 76)), image(WHITE, icon, False)]))
    if caption is not None:
        content.append(outlined("Caption", caption, caption_rect or offsets((12, 14), (-12, -6)), size, text_color))
    kids = [node("Content", [stretch()], content)]
    comps = [r, face, {"type": "Button"},
             {"type": "ButtonSkin", "normalSprite": KIT + "button_" + colour,
              "pressedSprite": KIT + "button_" + colour + "_pressed", "content": "./Content"}]
    btn = node(name, comps, kids, active)
    return btn if not drop else btn


def button_shadow(r):
    """A soft shadow placed before a button (a sibling, so it is drawn under it)."""
    return node("ButtonShadow", [r, sliced("shadow", "#00000090")])


def pill(name, icon, r, buy_button=True):
    """A currency pill: icon, amount (name/Amount/Label) and a "+" that opens the currency shop."""
    kids = [node("Frame", [stretch(), sliced("pill")]),
            node("Icon", [rect((0, 0.5), (0, 0.5), (34, 0), (84, 84)), image(WHITE, icon, False)]),
            outlined("Amount", "0", offsets((80, 4), (-70, -4)), 40, WHITE, True, "MiddleRight", INK, 2)]
    if buy_button:
        kids.append(kit_button("Buy", "+", rect((1, 0.5), (1, 0.5), (-30, 0), (64, 64)), "green", 44,
                               caption_rect=offsets((0, 8), (0, -2))))
    return node(name, [r], kids)


def backdrop(left=None, right=None, dim="#0B102060"):
    """The stage behind the menus, covering any aspect from 16:9 to 20:9, with two fighters."""
    kids = [node("Stage", [rect(size=(2400, 1350)), image(WHITE, KIT + "backdrop", False)])]
    if left:
        kids.append(node("FighterLeft", [rect((0.5, 0), (0.5, 0), (-620, 120), (512, 640), (0.5, 0)),
                                         image(WHITE, left, False)]))
    if right:
        kids.append(node("FighterRight", [dict(rect((0.5, 0), (0.5, 0), (620, 120), (512, 640), (0.5, 0))),
                                          image(WHITE, right, False)]))
        kids[-1]["scale"] = [-1, 1, 1]
    kids += [node("Tint", [stretch(), image(dim, None, False)]),
             node("Vignette", [stretch(), image(WHITE, KIT + "vignette", False)])]
    return node("Backdrop", [stretch()], kids)


def glow(name, r, color="#FFE08A90", sprite="glow"):
    return node(name, [r, image(color, KIT + sprite, False)])


def bar(name, r, fill_color="#FFFFFFFF"):
    """A stat bar: name/Fill is the filled image."""
    return node(name, [r, sliced("bar_back")], [
        node("Fill", [offsets((4, 4), (-4, -4)),
                      {"type": "Image", "sprite": KIT + "bar_fill", "imageType": "Filled", "fillMethod": "Horizontal",
                       "fillAmount": 1.0, "color": fill_color, "raycastTarget": False}])])


def top_bar(settings=False):
    """The currency bar along the top edge: soft currency and diamonds (with TopBar)."""
    comp = {"type": "TopBar", "SoftCurrencyText": "./Obol/Amount/Label", "HardCurrencyText": "./Diamond/Amount/Label",
            "BuySoftCurrencyButton": "./Obol/Buy", "BuyHardCurrencyButton": "./Diamond/Buy"}
    kids = [node("Band", [stretch(), image("#05081480", None, False)]),
            pill("Obol", "UI/Icons/currency_obol", rect((1, 0.5), (1, 0.5), (-720, 0), (330, 84))),
            pill("Diamond", "UI/Icons/currency_diamond", rect((1, 0.5), (1, 0.5), (-360, 0), (330, 84)))]
    return node("TopBar", [rect((0, 1), (1, 1), (0, -60), (0, 120)), comp], kids)


# ---------------------------------------------------------------------------------------------

def resolve(tree):
    """Rewrites "./x" and "../x" references into template-root paths (in place)."""
    def fix(value, own):
        if isinstance(value, str):
            if value.startswith("./"):
                return "/".join(p for p in (own, value[2:]) if p)
            if value.startswith("../"):
                parent = own.rsplit("/", 1)[0] if "/" in own else ""
                return "/".join(p for p in (parent, value[3:]) if p)
            return value
        if isinstance(value, list):
            return [fix(v, own) for v in value]
        return value

    def walk(n, own):
        for c in n.get("components", []):
            for k in list(c.keys()):
                if k != "type":
                    c[k] = fix(c[k], own)
        for child in n.get("children", []):
            walk(child, "/".join(p for p in (own, child["name"]) if p))

    walk(tree, "")
    return tree
