"""Stage templates "Map/{template}": limits, spawn points and a layered backdrop.

Each stage is drawn with the engine's shape renderer in four depth layers on the "Background"
sorting layer: the sky (a vertical gradient with its sun, moon or clouds), a far layer of hazy
silhouettes, a mid layer of sharper landmarks, and the ground the fighters stand on. Far layers
are paler and closer to the sky's colour, which gives the depth.
"""
import math
import random

from .tables import STAGES

# Limits shared by every stage, in world units. The fighters stand at `ground`; the camera
# (at most 240 units tall, 427 wide) keeps its view between `left` and `right`.
LEFT, RIGHT, SKY, GROUND = -480.0, 480.0, 320.0, 0.0
SPAWN_X, SPAWN_Y = 100.0, 40.0
# The backdrop reaches past the limits so the view's edges never show the void.
WIDE = 1500.0
BOTTOM = -260.0
TOP = 600.0


def _mix(a, b, t):
    ha, hb = a.lstrip("#"), b.lstrip("#")
    ca = [int(ha[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(hb[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(format(int(round(x + (y - x) * t)), "02x") for x, y in zip(ca, cb))


def shape(name, kind, order, colour, pos=(0.0, 0.0), **fields):
    comp = {"type": "ShapeRenderer", "shape": kind, "color": colour, "sortingLayer": "Background",
            "sortingOrder": order}
    comp.update(fields)
    return {"name": name, "position": [round(pos[0], 2), round(pos[1], 2), 0.0], "components": [comp]}


def ridge(rng, x0, x1, base, low, high, step, jag=0.0):
    """A silhouette polygon: a jagged top line between x0 and x1 above `base`."""
    pts = [[x0, base]]
    x = x0
    while x < x1:
        y = base + rng.uniform(low, high)
        pts.append([round(x, 1), round(y, 1)])
        if jag:
            pts.append([round(x + step * 0.5, 1), round(y + rng.uniform(-jag, jag), 1)])
        x += step
    pts.append([x1, round(base + rng.uniform(low, high), 1)])
    pts.append([x1, base])
    return pts


def sky_layer(p):
    kids = [shape("SkyGradient", "gradient", 0, p["skyTop"], (0.0, (TOP + BOTTOM) / 2),
                  size=[WIDE * 2, TOP - BOTTOM], colorBottom=p["skyBottom"])]
    if p.get("sun"):
        x, y, r, c = p["sun"]
        kids.append(shape("SunGlow", "circle", 1, c[:7] + "40", (x, y), size=[r * 3.2, r * 3.2]))
        kids.append(shape("Sun", "circle", 2, c, (x, y), size=[r * 2, r * 2]))
    rng = random.Random(p["seed"] + 1)
    for i in range(p.get("clouds", 0)):
        x = rng.uniform(-WIDE * 0.8, WIDE * 0.8)
        y = rng.uniform(180, 420)
        w = rng.uniform(120, 240)
        kids.append(shape(f"Cloud{i}", "roundedRectangle", 3, p["cloud"], (x, y), size=[w, w * 0.22],
                          radius=w * 0.11))
    for i in range(p.get("stars", 0)):
        x = rng.uniform(-WIDE, WIDE)
        y = rng.uniform(150, TOP)
        s = rng.uniform(1.5, 3.5)
        kids.append(shape(f"Star{i}", "circle", 1, "#ffffffcc", (x, y), size=[s, s]))
    return {"name": "Sky", "children": kids}


def far_layer(p):
    rng = random.Random(p["seed"] + 2)
    colour = _mix(p["far"], p["skyBottom"], 0.45)
    kids = [shape("FarRidge", "polygon", 10, colour,
                  points=ridge(rng, -WIDE, WIDE, GROUND - 40, p["farLow"], p["farHigh"], p["farStep"], p["farJag"]))]
    kids.append(shape("FarHaze", "gradient", 11, p["skyBottom"][:7] + "00", (0.0, GROUND + 40),
                      size=[WIDE * 2, 160], colorBottom=p["skyBottom"][:7] + "90"))
    return {"name": "Far", "children": kids}


def mid_layer(p):
    rng = random.Random(p["seed"] + 3)
    colour = p["mid"]
    kids = []
    kind = p["landmark"]
    for i in range(p["landmarks"]):
        x = -WIDE * 0.9 + (i + 0.5) * (WIDE * 1.8 / p["landmarks"]) + rng.uniform(-60, 60)
        hgt = rng.uniform(*p["landmarkHeight"])
        wdt = rng.uniform(*p["landmarkWidth"])
        name = f"Landmark{i}"
        if kind == "mesa":
            pts = [[-wdt * 0.6, 0], [-wdt * 0.45, hgt * 0.9], [-wdt * 0.5, hgt], [wdt * 0.5, hgt],
                   [wdt * 0.42, hgt * 0.85], [wdt * 0.6, 0]]
        elif kind == "pagoda":
            pts = [[-wdt * 0.5, 0], [-wdt * 0.4, hgt * 0.45], [-wdt * 0.75, hgt * 0.5], [-wdt * 0.25, hgt * 0.7],
                   [-wdt * 0.5, hgt * 0.72], [0, hgt], [wdt * 0.5, hgt * 0.72], [wdt * 0.25, hgt * 0.7],
                   [wdt * 0.75, hgt * 0.5], [wdt * 0.4, hgt * 0.45], [wdt * 0.5, 0]]
        elif kind == "tower":
            pts = [[-wdt * 0.5, 0], [-wdt * 0.5, hgt], [-wdt * 0.1, hgt], [-wdt * 0.1, hgt * 1.15],
                   [wdt * 0.1, hgt * 1.15], [wdt * 0.1, hgt], [wdt * 0.5, hgt], [wdt * 0.5, 0]]
        elif kind == "shard":
            pts = [[-wdt * 0.5, 0], [-wdt * 0.15, hgt], [wdt * 0.05, hgt * 0.8], [wdt * 0.5, 0]]
        elif kind == "cone":
            pts = [[-wdt * 0.7, 0], [-wdt * 0.12, hgt], [wdt * 0.12, hgt * 0.97], [wdt * 0.7, 0]]
        else:  # column
            pts = [[-wdt * 0.5, 0], [-wdt * 0.55, hgt * 0.06], [-wdt * 0.38, hgt * 0.08], [-wdt * 0.38, hgt * 0.92],
                   [-wdt * 0.6, hgt * 0.94], [-wdt * 0.6, hgt], [wdt * 0.6, hgt], [wdt * 0.6, hgt * 0.94],
                   [wdt * 0.38, hgt * 0.92], [wdt * 0.38, hgt * 0.08], [wdt * 0.55, hgt * 0.06], [wdt * 0.5, 0]]
        pts = [[round(a, 1), round(b, 1)] for a, b in pts]
        kids.append(shape(name, "polygon", 20, colour, (x, GROUND - 10), points=pts))
        if p.get("windows") and kind == "tower":
            for wy in range(3):
                kids.append(shape(f"{name}Lights{wy}", "rectangle", 21, p["windows"],
                                  (x, GROUND - 10 + hgt * (0.25 + 0.25 * wy)), size=[wdt * 0.6, 4]))
        if p.get("glow") and kind == "cone":
            kids.append(shape(f"{name}Glow", "circle", 21, p["glow"], (x, GROUND - 10 + hgt), size=[wdt * 0.5,
                                                                                                   wdt * 0.5],
                              blend="additive"))
    return {"name": "Mid", "children": kids}


def ground_layer(p):
    rng = random.Random(p["seed"] + 4)
    kids = [shape("GroundFill", "gradient", 30, p["groundTop"], (0.0, (GROUND + BOTTOM) / 2),
                  size=[WIDE * 2, GROUND - BOTTOM], colorBottom=p["groundBottom"]),
            shape("GroundEdge", "rectangle", 31, p["groundEdge"], (0.0, GROUND - 2), size=[WIDE * 2, 5])]
    for i in range(p["details"]):
        x = rng.uniform(-WIDE * 0.95, WIDE * 0.95)
        y = rng.uniform(BOTTOM + 40, GROUND - 14)
        w = rng.uniform(20, 70)
        kids.append(shape(f"Detail{i}", p["detailShape"], 32, p["detail"], (x, y), size=[w, w * 0.18],
                          radius=w * 0.09))
    return {"name": "Ground", "children": kids}


PALETTES = {
    "stage_canyon": dict(seed=11, skyTop="#f08a4bff", skyBottom="#ffd59aff", sun=(-260, 230, 45, "#fff1c1ff"),
                         clouds=3, cloud="#ffe6c8b0", far="#a24d3a", farLow=60, farHigh=150, farStep=140,
                         farJag=10, mid="#7a2f24ff", landmark="mesa", landmarks=5, landmarkHeight=(120, 190),
                         landmarkWidth=(110, 180), groundTop="#c8643aff", groundBottom="#6e2b1cff",
                         groundEdge="#e9925aff", detail="#8c3a24ff", detailShape="capsule", details=14),
    "stage_temple": dict(seed=23, skyTop="#7cc4f2ff", skyBottom="#e8f6ffff", clouds=7, cloud="#ffffffd0",
                         far="#6f8fb0", farLow=80, farHigh=220, farStep=200, farJag=30, mid="#3f5a74ff",
                         landmark="pagoda", landmarks=4, landmarkHeight=(150, 220), landmarkWidth=(90, 130),
                         groundTop="#b9b2a2ff", groundBottom="#6f6a60ff", groundEdge="#ddd6c4ff",
                         detail="#8e8878ff", detailShape="rectangle", details=18),
    "stage_city": dict(seed=37, skyTop="#0d0f2bff", skyBottom="#4b2a6bff", sun=(300, 260, 30, "#f3f0ffff"),
                       stars=40, far="#2a2350", farLow=60, farHigh=200, farStep=60, farJag=0, mid="#15122bff",
                       landmark="tower", landmarks=7, landmarkHeight=(140, 260), landmarkWidth=(60, 110),
                       windows="#ffd86bcc", groundTop="#3a3550ff", groundBottom="#14121fff",
                       groundEdge="#ff4fa3ff", detail="#5a5270ff", detailShape="rectangle", details=12),
    "stage_glacier": dict(seed=41, skyTop="#9fd3ecff", skyBottom="#f1fbffff", sun=(220, 270, 38, "#ffffffff"),
                          clouds=4, cloud="#ffffffb0", far="#8fb3c9", farLow=90, farHigh=230, farStep=110,
                          farJag=40, mid="#5f93b3ff", landmark="shard", landmarks=6, landmarkHeight=(110, 210),
                          landmarkWidth=(60, 110), groundTop="#f4fbffff", groundBottom="#a9c8dbff",
                          groundEdge="#ffffffff", detail="#cfe3eeff", detailShape="capsule", details=16),
    "stage_volcano": dict(seed=53, skyTop="#2b0b0bff", skyBottom="#a3341cff", stars=10, far="#4a1612", farLow=50,
                          farHigh=140, farStep=120, farJag=15, mid="#1d0a08ff", landmark="cone", landmarks=3,
                          landmarkHeight=(180, 250), landmarkWidth=(220, 300), glow="#ff7a1a90",
                          groundTop="#3a2520ff", groundBottom="#120a08ff", groundEdge="#ff5a1fff",
                          detail="#ff7a1aff", detailShape="capsule", details=10),
    "stage_sky": dict(seed=67, skyTop="#f6c26bff", skyBottom="#fff3d6ff", sun=(0, 300, 60, "#fffbe8ff"), clouds=9,
                      cloud="#ffffffe0", far="#e9c79a", farLow=20, farHigh=80, farStep=160, farJag=20,
                      mid="#c9a46aff", landmark="column", landmarks=6, landmarkHeight=(140, 200),
                      landmarkWidth=(34, 50), groundTop="#fffaf0ff", groundBottom="#e2d2b4ff",
                      groundEdge="#ffffffff", detail="#f0e2c4ff", detailShape="roundedRectangle", details=12),
}


def stage_template(stage):
    p = PALETTES[stage["template"]]
    return {
        "name": stage["template"],
        "tag": "MAP",
        "components": [{"type": "MapInfo", "left": LEFT, "right": RIGHT, "sky": SKY, "ground": GROUND,
                        "p1SpawmPoint": "P1Spawn", "p2SpawmPoint": "P2Spawn"}],
        "children": [
            {"name": "P1Spawn", "position": [-SPAWN_X, SPAWN_Y, 0.0]},
            {"name": "P2Spawn", "position": [SPAWN_X, SPAWN_Y, 0.0]},
            sky_layer(p), far_layer(p), mid_layer(p), ground_layer(p),
        ],
    }


def generate(out):
    for s in STAGES:
        out.write_json(f"Map/{s['template']}.json", stage_template(s))
