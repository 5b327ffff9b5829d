"""Stage templates "Map/{template}": limits, spawn points and a layered backdrop.

Each stage is drawn with the engine's shape renderer in four depth layers on the "Background"
sorting layer: the sky (a vertical gradient with its sun, moon or clouds), a far layer of hazy
silhouettes, a mid layer of sharper landmarks, and the ground the fighters stand on. Far layers
are paler and closer to the sky's colour, which gives the depth.

The stages move: the sky, far and mid layers follow the battle camera by a fraction of its
travel (MovingForgeGround), so nearer layers slide past farther ones as the camera pans; clouds
drift across the sky and come round again (MovingCloud, bounded by "Sky/CloudBound"); a band of
mist scrolls its own texture (Parallax, "Map/Textures/mist"); suns turn their rays (AutoRotate);
a foreground of rocks and grass in front of the fighters grows as they move apart
(ZoomingForeGround); and each stage has a few effects of its own (birds crossing once, rising
embers, searchlights, drifting snow), made of the effect components.
"""
import math
import random
import struct
import zlib

from .tables import STAGES

# Limits shared by every stage, in world units. The fighters stand at `ground`; the camera
# (at most 240 units tall, 427 wide) keeps its view between `left` and `right`.
LEFT, RIGHT, SKY, GROUND = -480.0, 480.0, 320.0, 0.0
SPAWN_X, SPAWN_Y = 100.0, 40.0
# The backdrop reaches past the limits so the view's edges never show the void.
WIDE = 1500.0
BOTTOM = -260.0
TOP = 600.0
# Where the battle camera stands when the layers sit at their template places (its resting
# height frames the ground near the bottom of the view).
CAMERA_REST = [0.0, 65.0, -30.0]
# How much of the camera's travel each layer follows: far layers nearly keep their place on
# screen, near ones slide past.
FOLLOW = {"Sky": [0.9, 0.6, 0.0], "Far": [0.55, 0.35, 0.0], "Mid": [0.25, 0.15, 0.0]}
CLOUD_BOUND = WIDE * 0.85
MIST_TEXTURE = "Map/Textures/mist"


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
    sky_y = (TOP + BOTTOM) / 2
    gradient = shape("SkyGradient", "gradient", 0, p["skyTop"], (0.0, sky_y),
                     size=[WIDE * 2, TOP - BOTTOM], colorBottom=p["skyBottom"])
    # The sky follows the camera sideways but its colours stay lined up with the horizon.
    gradient["components"].append({"type": "ConsistentPosition", "YConsistent": True,
                                   "Position": [0.0, sky_y, 0.0]})
    kids = [gradient, {"name": "CloudBound", "position": [CLOUD_BOUND, 0.0, 0.0]}]
    if p.get("sun"):
        x, y, r, c = p["sun"]
        kids.append(sun_rays(x, y, r, c))
        kids.append(shape("SunGlow", "circle", 1, c[:7] + "40", (x, y), size=[r * 3.2, r * 3.2]))
        kids.append(shape("Sun", "circle", 2, c, (x, y), size=[r * 2, r * 2]))
    rng = random.Random(p["seed"] + 1)
    for i in range(p.get("clouds", 0)):
        x = rng.uniform(-WIDE * 0.8, WIDE * 0.8)
        y = rng.uniform(180, 420)
        w = rng.uniform(120, 240)
        cloud = shape(f"Cloud{i}", "roundedRectangle", 3, p["cloud"], (x, y), size=[w, w * 0.22],
                      radius=w * 0.11)
        # Higher, larger clouds drift faster; a crossing takes one to three minutes.
        cloud["components"].append({"type": "MovingCloud", "TargetPoint": "Sky/CloudBound",
                                    "MovingTime": round(rng.uniform(70, 170), 1)})
        cloud["children"] = [shape("Puff", "roundedRectangle", 3, p["cloud"], (-w * 0.12, w * 0.1),
                                   size=[w * 0.5, w * 0.26], radius=w * 0.13)]
        kids.append(cloud)
    for i in range(p.get("stars", 0)):
        x = rng.uniform(-WIDE, WIDE)
        y = rng.uniform(150, TOP)
        s = rng.uniform(1.5, 3.5)
        kids.append(shape(f"Star{i}", "circle", 1, "#ffffffcc", (x, y), size=[s, s]))
    return follow({"name": "Sky", "children": kids})


def far_layer(p):
    rng = random.Random(p["seed"] + 2)
    colour = _mix(p["far"], p["skyBottom"], 0.45)
    kids = [shape("FarRidge", "polygon", 10, colour,
                  points=ridge(rng, -WIDE, WIDE, GROUND - 40, p["farLow"], p["farHigh"], p["farStep"], p["farJag"]))]
    kids.append(shape("FarHaze", "gradient", 11, p["skyBottom"][:7] + "00", (0.0, GROUND + 40),
                      size=[WIDE * 2, 160], colorBottom=p["skyBottom"][:7] + "90"))
    kids.append(mist_band(p))
    return follow({"name": "Far", "children": kids})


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
    kids += stage_effects(p, rng)
    return follow({"name": "Mid", "children": kids})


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


def follow(layer):
    """The layer slides with the camera by its share of the camera's travel."""
    layer["components"] = [{"type": "MovingForgeGround", "MovingPercent": FOLLOW[layer["name"]],
                            "CenterPos": CAMERA_REST}]
    return layer


def sun_rays(x, y, r, colour):
    """A slowly turning star of soft rays behind the sun; it turns on real time, so it keeps
    turning while the game is paused."""
    pts = []
    n = 12
    for i in range(n * 2):
        a = math.pi * i / n
        rad = r * (2.6 if i % 2 == 0 else 1.05)
        pts.append([round(math.cos(a) * rad, 1), round(math.sin(a) * rad, 1)])
    rays = shape("SunRays", "polygon", 1, colour[:7] + "30", (x, y), points=pts)
    rays["components"].append({"type": "AutoRotate", "Speed": 4.0, "Direction": -1})
    return rays


def mist_band(p):
    """A band of mist over the far hills that scrolls its own texture sideways."""
    tint = _mix(p["skyBottom"], "#ffffff", 0.3) + "b0"
    return {"name": "Mist", "position": [0.0, GROUND + 30, 0.0],
            "components": [{"type": "SpriteRenderer", "sprite": "Map/mist_band", "color": tint,
                            "sortingLayer": "Background", "sortingOrder": 12},
                           {"type": "Parallax", "speed": round(p.get("mistSpeed", 0.01), 4), "offset": [0, 0]}]}


def mist_png(w=512, h=64, seed=5):
    """A tileable strip of soft white mist: a few wrapped sine bands whose alpha fades to the
    top and bottom edges."""
    rng = random.Random(seed)
    waves = [(rng.randint(1, 6), rng.uniform(0, math.tau), rng.uniform(0.3, 1.0)) for _ in range(5)]
    raw = bytearray()
    for yy in range(h):
        raw.append(0)
        v = yy / (h - 1)
        edge = math.sin(math.pi * v) ** 1.5
        for xx in range(w):
            u = xx / w
            d = sum(a * math.sin(math.tau * k * u + ph + v * 3.0) for k, ph, a in waves)
            a = max(0.0, min(1.0, 0.45 + 0.22 * d)) * edge
            raw += bytes((255, 255, 255, int(round(a * 255))))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def stage_effects(p, rng):
    """The stage's own moving decoration, from its palette's "effects" list."""
    out = []
    for kind in p.get("effects", []):
        if kind == "birds":
            # A small flock crosses the sky once, early in the fight, in three legs.
            birds = []
            for i in range(5):
                bx, by = -i * 18.0 + rng.uniform(-4, 4), (i % 2) * 10.0 + rng.uniform(-3, 3)
                birds.append(shape(f"Bird{i}", "polygon", 22, p["mid"], (bx, by),
                                   points=[[-7, 3], [0, 0], [7, 3], [0, -1.5]]))
            out.append({"name": "Birds", "position": [-520.0, 260.0, 0.0], "children": birds,
                        "components": [{"type": "SequenceMoveFX", "MoveData": [
                            {"DelayTime": 2.0, "MoveOffset": [340.0, 30.0, 0.0], "MoveTime": 14.0},
                            {"DelayTime": 0.0, "MoveOffset": [360.0, -20.0, 0.0], "MoveTime": 15.0},
                            {"DelayTime": 0.0, "MoveOffset": [420.0, 40.0, 0.0], "MoveTime": 17.0}]}]})
        elif kind == "embers":
            # Embers rise from the craters and fade out of the picture.
            for i in range(14):
                ex = rng.uniform(-WIDE * 0.5, WIDE * 0.5)
                ey = rng.uniform(GROUND + 20, GROUND + 160)
                sz = rng.uniform(2.5, 5.0)
                e = shape(f"Ember{i}", "circle", 23, "#ffb24acc", (ex, ey), size=[sz, sz], blend="additive")
                e["components"] += [{"type": "AutoMoveFX", "moveDirection": [round(rng.uniform(-0.3, 0.3), 2), 1.0, 0.0],
                                     "speed": round(rng.uniform(8, 18), 1)},
                                    {"type": "AutoDestroyFX", "lifeTime": round(rng.uniform(25, 45), 1)}]
                out.append(e)
        elif kind == "searchlights":
            # Beams sweep the night sky from behind the towers.
            for i, bx in enumerate((-300.0, 60.0, 360.0)):
                beam = shape(f"Searchlight{i}", "polygon", 12, "#fff6c81c", (bx, GROUND + 60),
                             points=[[-4, 0], [4, 0], [60, 520], [-60, 520]])
                beam["rotation"] = 25.0 - 25.0 * i
                beam["components"].append({"type": "AutoRotate", "Speed": 7.0 + 2 * i, "Direction": 1 - 2 * (i % 2)})
                out.append(beam)
        elif kind == "snow":
            # Flakes drift down and sideways for the first minute of the fight.
            for i in range(24):
                fx = rng.uniform(-WIDE * 0.6, WIDE * 0.6)
                fy = rng.uniform(GROUND + 60, TOP)
                sz = rng.uniform(2.0, 4.0)
                f = shape(f"Flake{i}", "circle", 23, "#ffffffd8", (fx, fy), size=[sz, sz])
                f["components"] += [{"type": "AutoMoveFX", "moveDirection": [0.35, -1.0, 0.0],
                                     "speed": round(rng.uniform(6, 12), 1)},
                                    {"type": "AutoDestroyFX", "lifeTime": 60.0}]
                out.append(f)
    return out


def foreground(p):
    """Rocks and grass at the bottom edge, in front of the fighters. The layer grows as the
    fighters move apart (the camera then shows more of the stage), from its foot."""
    rng = random.Random(p["seed"] + 5)
    kids = []
    colour = _mix(p["groundBottom"], "#000000", 0.35)
    for side in (-1, 1):
        for i in range(4):
            x = side * rng.uniform(120, 520)
            w = rng.uniform(40, 90)
            h = rng.uniform(14, 34)
            pts = [[-w / 2, 0], [-w * 0.3, h * 0.8], [0, h], [w * 0.35, h * 0.7], [w / 2, 0]]
            kids.append({"name": f"Rock{'L' if side < 0 else 'R'}{i}", "position": [round(x, 1), 0.0, 0.0],
                         "components": [{"type": "ShapeRenderer", "shape": "polygon", "color": colour,
                                         "sortingLayer": "Foreground", "sortingOrder": 0,
                                         "points": [[round(a, 1), round(b, 1)] for a, b in pts]}]})
    # their feet well below the ground line, so that the tallest tops only just rise past it and
    # never hide the fighters' feet
    return {"name": "Front", "position": [0.0, GROUND - 30, 0.0], "children": kids,
            "components": [{"type": "ZoomingForeGround", "scalingFactor": [0.005, 0.005],
                            "minScale": 0.9, "maxScale": 1.3}]}


PALETTES = {
    "stage_canyon": dict(seed=11, skyTop="#f08a4bff", skyBottom="#ffd59aff", sun=(-260, 230, 45, "#fff1c1ff"),
                         clouds=3, cloud="#ffe6c8b0", far="#a24d3a", farLow=60, farHigh=150, farStep=140,
                         farJag=10, mid="#7a2f24ff", landmark="mesa", landmarks=5, landmarkHeight=(120, 190),
                         landmarkWidth=(110, 180), groundTop="#c8643aff", groundBottom="#6e2b1cff",
                         groundEdge="#e9925aff", detail="#8c3a24ff", detailShape="capsule", details=14,
                         effects=["birds"]),
    "stage_temple": dict(seed=23, skyTop="#7cc4f2ff", skyBottom="#e8f6ffff", clouds=7, cloud="#ffffffd0",
                         far="#6f8fb0", farLow=80, farHigh=220, farStep=200, farJag=30, mid="#3f5a74ff",
                         landmark="pagoda", landmarks=4, landmarkHeight=(150, 220), landmarkWidth=(90, 130),
                         groundTop="#b9b2a2ff", groundBottom="#6f6a60ff", groundEdge="#ddd6c4ff",
                         detail="#8e8878ff", detailShape="rectangle", details=18,
                         effects=["birds"], mistSpeed=0.012),
    "stage_city": dict(seed=37, skyTop="#0d0f2bff", skyBottom="#4b2a6bff", sun=(300, 260, 30, "#f3f0ffff"),
                       stars=40, far="#2a2350", farLow=60, farHigh=200, farStep=60, farJag=0, mid="#15122bff",
                       landmark="tower", landmarks=7, landmarkHeight=(140, 260), landmarkWidth=(60, 110),
                       windows="#ffd86bcc", groundTop="#3a3550ff", groundBottom="#14121fff",
                       groundEdge="#ff4fa3ff", detail="#5a5270ff", detailShape="rectangle", details=12,
                       effects=["searchlights"], mistSpeed=0.006),
    "stage_glacier": dict(seed=41, skyTop="#9fd3ecff", skyBottom="#f1fbffff", sun=(220, 270, 38, "#ffffffff"),
                          clouds=4, cloud="#ffffffb0", far="#8fb3c9", farLow=90, farHigh=230, farStep=110,
                          farJag=40, mid="#5f93b3ff", landmark="shard", landmarks=6, landmarkHeight=(110, 210),
                          landmarkWidth=(60, 110), groundTop="#f4fbffff", groundBottom="#a9c8dbff",
                          groundEdge="#ffffffff", detail="#cfe3eeff", detailShape="capsule", details=16,
                          effects=["snow"], mistSpeed=0.015),
    "stage_volcano": dict(seed=53, skyTop="#2b0b0bff", skyBottom="#a3341cff", stars=10, far="#4a1612", farLow=50,
                          farHigh=140, farStep=120, farJag=15, mid="#1d0a08ff", landmark="cone", landmarks=3,
                          landmarkHeight=(180, 250), landmarkWidth=(220, 300), glow="#ff7a1a90",
                          groundTop="#3a2520ff", groundBottom="#120a08ff", groundEdge="#ff5a1fff",
                          detail="#ff7a1aff", detailShape="capsule", details=10,
                          effects=["embers"], mistSpeed=0.008),
    "stage_sky": dict(seed=67, skyTop="#f6c26bff", skyBottom="#fff3d6ff", sun=(0, 300, 60, "#fffbe8ff"), clouds=9,
                      cloud="#ffffffe0", far="#e9c79a", farLow=20, farHigh=80, farStep=160, farJag=20,
                      mid="#c9a46aff", landmark="column", landmarks=6, landmarkHeight=(140, 200),
                      landmarkWidth=(34, 50), groundTop="#fffaf0ff", groundBottom="#e2d2b4ff",
                      groundEdge="#ffffffff", detail="#f0e2c4ff", detailShape="roundedRectangle", details=12,
                      effects=["birds"], mistSpeed=0.02),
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
            sky_layer(p), far_layer(p), mid_layer(p), ground_layer(p), foreground(p),
        ],
    }


def generate(out):
    out.write_bytes(f"{MIST_TEXTURE}.png", mist_png())
    # A 512-pixel strip 2048 units wide: wider than any stage view, so the wrap never shows twice.
    out.write_json("Map/mist_band.json", {"texture": MIST_TEXTURE, "pivot": [0.5, 0.5], "pixelsPerUnit": 0.25})
    for s in STAGES:
        out.write_json(f"Map/{s['template']}.json", stage_template(s))
