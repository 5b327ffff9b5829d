"""The tournament ladder: sixteen entrant plates (eight a side), the bracket's lines and match
nodes converging on the final in the middle, the cup and the champion above it, Next, Claim and
Quit below.

The bracket drawing is nested for the entrants' paths: every line is a child of the line that
leads on from the match node it reaches, and that node ("MatchStatusIcon") is a child of the same
line, so climbing the parents from an entrant's start line meets its nodes round by round. The
champion node sits at the top. Lines are straight and turned toward the next node; positions are
worked out in the ladder's frame (1920x1080 around the middle of the screen) and written relative
to each parent's turned frame."""
import math

from .game_mode import header
from .kit import backdrop, glow, kit_button, offsets, outlined, resolve, sliced
from .style import GOLD, INK
from .widgets import image, node, rect, stretch

ENTRANTS = 16
ROW = 104          # rows of entrant plates
TOP = 364          # the first row's centre
PLATE = (270, 92)
PLATE_X = 795      # plate centre, either side
NODE_X = [570, 450, 330]  # round 0, 1 and 2 nodes, either side; the final is in the middle
NODE = 46          # node icon size
LINE = 8           # line thickness
CHAMPION_NODE_Y = 100
AHEAD = "UI/Icons/node_ahead"
LINE_COLOUR = "#D94D4DFF"


def entrant_y(i):
    return TOP - (i % 8) * ROW


def side(i_slot, per_side):
    return -1 if i_slot < per_side else 1


def node_pos(r, k):
    """Centre of the node of round r, match k (r 3 is the final)."""
    if r == 3:
        return (0.0, 0.0)
    per_side = 4 >> r  # matches of round r on one side
    s = side(k, per_side)
    first = (k % per_side) * (2 << r)  # the first entrant row under this node
    rows = [entrant_y(first + j) for j in range(2 << r)]
    return (s * NODE_X[r], (max(rows) + min(rows)) / 2)


def child_pos(r, k):
    """Where the match of round r, k is fed from: entrant plates (r 0) or the nodes below."""
    if r == 0:
        return [(side(2 * k + j, 8) * (PLATE_X - PLATE[0] / 2), entrant_y(2 * k + j)) for j in range(2)]
    return [node_pos(r - 1, 2 * k + j) for j in range(2)]


class Frame:
    """An object's centre and turn in the ladder's frame."""

    def __init__(self, x, y, angle):
        self.x, self.y, self.angle = x, y, angle

    def local(self, child):
        """child's anchored position and rotation in this frame."""
        a = math.radians(-self.angle)
        dx, dy = child.x - self.x, child.y - self.y
        return ([round(dx * math.cos(a) - dy * math.sin(a), 2), round(dx * math.sin(a) + dy * math.cos(a), 2)],
                round(child.angle - self.angle, 3))


def line_frame(a, b, trim_a, trim_b):
    """A straight line from a to b, cut short by trim_a and trim_b at its ends."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    a2 = (a[0] + ux * trim_a, a[1] + uy * trim_a)
    b2 = (b[0] - ux * trim_b, b[1] - uy * trim_b)
    f = Frame((a2[0] + b2[0]) / 2, (a2[1] + b2[1]) / 2, math.degrees(math.atan2(dy, dx)))
    return f, length - trim_a - trim_b


def placed(name, parent, frame, size, components, children=None):
    pos, rot = parent.local(frame)
    n = node(name, [rect(pos=pos, size=size)] + components, children)
    if rot:
        n["rotation"] = rot
    return n


def line(name, parent, a, b, trim_a, children=None):
    """A line object from a to b placed in parent's frame; returns the node and its own frame."""
    f, length = line_frame(a, b, trim_a, NODE / 2)
    return placed(name, parent, f, (length, LINE), [image(LINE_COLOUR, None, False)], children), f


def bracket():
    """The nested drawing; returns its root node, the template paths (below the ladder) of every
    line and every node, and each entrant's start line."""
    lines, icons, starts = [], [], {}

    def build(r, k, path, parent):
        """The line leaving the node of round r, match k, with everything that feeds that node."""
        a = node_pos(r, k)
        b = node_pos(r + 1, k // 2) if r < 3 else (0.0, CHAMPION_NODE_Y)
        me = f"{path}/Line{r}_{k}"
        lines.append(me)
        f, _ = line_frame(a, b, NODE / 2, NODE / 2)
        kids = []
        for j in range(2):
            if r == 0:
                e = 2 * k + j
                starts[e] = f"{me}/Start{e}"
                lines.append(starts[e])
                kids.append(line(f"Start{e}", f, child_pos(0, k)[j], a, 0)[0])
            else:
                kids.append(build(r - 1, 2 * k + j, me, f))
        icons.append(me + "/MatchStatusIcon")  # last, so the node is drawn over the lines meeting it
        kids.append(placed("MatchStatusIcon", f, Frame(a[0], a[1], 0), (NODE, NODE), [image("#FFFFFFFF", AHEAD, False)]))
        return line(f"Line{r}_{k}", parent, a, b, NODE / 2, kids)[0]

    champion = Frame(0, CHAMPION_NODE_Y, 0)
    root = "Bracket/ChampionNode"
    icons.append(root)
    champ = placed("ChampionNode", Frame(0, 0, 0), champion, (NODE + 14, NODE + 14), [image("#FFFFFFFF", AHEAD, False)],
                   [build(3, 0, root, champion)])
    return node("Bracket", [rect(size=(1920, 1080))], [champ]), lines, icons, starts


def entrant(i, start_path):
    s = side(i, 8)
    x = s * PLATE_X
    y = entrant_y(i)
    avatar_x = -PLATE[0] / 2 + 50 if s < 0 else PLATE[0] / 2 - 50
    name_rect = offsets((100, 8), (-14, -8)) if s < 0 else offsets((14, 8), (-100, -8))
    align = "MiddleLeft" if s < 0 else "MiddleRight"
    comp = {"type": "TournamentCharacterItem", "ItemBG": "./Plate", "AvatarBackground": ["./AvatarCard"],
            "FighterAvatar": ["./AvatarCard/Avatar"], "LostImage": ["./Lost"], "FighterName": "./Name/Label",
            "StartLine": start_path}
    return node(f"Entrant{i}", [rect(pos=(x, y), size=PLATE), comp], [
        node("Shadow", [offsets((-12, -20), (12, 6)), sliced("shadow", "#00000090")]),
        node("Plate", [stretch(), sliced("card", "#1A2348FF")]),
        node("AvatarCard", [rect(pos=(avatar_x, 0), size=(80, 80)), sliced("card", "#4A6FD8FF")], [
            node("Avatar", [offsets((6, 6), (-6, -6)), image("#FFFFFFFF", None, False)])]),
        outlined("Name", "", name_rect, 28, "#FFFFFFFF", True, align, INK, 2),
        node("Lost", [rect(pos=(avatar_x, 0), size=(80, 80)), sliced("card", "#5A0B0BA0")], [
            outlined("Mark", "OUT", stretch(), 26, "#FF8A7AFF", True, "MiddleCenter", INK, 2)], active=False),
    ])


def tournament_menu():
    tree, lines, icons, starts = bracket()
    comp = {"type": "TournamentMenu", "_UILayer": "Menu",
            "FighterItems": [f"Ladder/Entrants/Entrant{i}" for i in range(ENTRANTS)],
            "ProgressLine": ["Ladder/" + p for p in lines], "MatchStatusIcon": ["Ladder/" + p for p in icons],
            "BackButton": "TopBar/BackButton", "NextButton": "Ladder/NextButton", "ClaimButton": "Ladder/ClaimButton",
            "QuitButton": "Ladder/QuitButton", "GoldCup": "Ladder/Cup/Icon",
            "ChampionAvatar": ["Ladder/Champion/Frame/Avatar"], "ChampionBackgroundAvatar": ["Ladder/Champion/Frame"]}
    entrants = node("Entrants", [rect(size=(1920, 1080))],
                    [entrant(i, "Ladder/" + starts[i]) for i in range(ENTRANTS)])
    cup = node("Cup", [rect(pos=(0, 352), size=(124, 124))], [
        glow("Glow", rect(size=(230, 230)), "#FFE08A50"),
        node("Icon", [stretch(), image("#FFFFFFFF", "UI/Icons/currency_win", False)])])
    champion = node("Champion", [rect(pos=(0, 226), size=(120, 120))], [
        glow("Rays", rect(size=(280, 280)), "#FFFFFF40", "rays"),
        node("Frame", [stretch(), sliced("card", "#4A6FD8FF")], [
            node("Avatar", [offsets((8, 8), (-8, -8)), image("#FFFFFFFF", None, False)]),
            node("Border", [offsets((-4, -4), (4, 4)), sliced("frame", GOLD)]),
        ]),
        outlined("Caption", "CHAMPION", rect(pos=(0, -64), size=(300, 40)), 28, GOLD, True, "MiddleCenter", INK, 3),
    ], active=False)
    ladder = node("Ladder", [rect(size=(1920, 1080))], [
        node("Board", [rect(pos=(0, -20), size=(1300, 860)), sliced("panel_inset", "#FFFFFF60")]),
        tree, entrants, cup, champion,
        kit_button("NextButton", "NEXT MATCH", rect(pos=(0, -380), size=(400, 130)), "green", 50),
        kit_button("ClaimButton", "CLAIM", rect(pos=(0, -380), size=(400, 130)), "gold", 56, active=False),
        kit_button("QuitButton", "QUIT", rect(pos=(0, -380), size=(400, 130)), "red", 56, active=False),
    ])
    bar = header("TOURNAMENT")
    return resolve({
        "name": "TournamentMenu",
        "components": [stretch(), comp],
        "children": [backdrop(None, None, "#0B1020B8"), ladder, bar],
    })


SCREENS = {
    "TournamentMenu": tournament_menu,
}
