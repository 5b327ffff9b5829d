"""The menus' art kit ("UI/Kit/{name}", PNG): nine-slice panels and buttons with rounded
corners, a bevel and a gradient (each button colour with its pressed look), a soft drop shadow,
the currency pill, the title ribbon, glows, stat bars, avatar cards and frames, and the stage
pictures: the menu backdrop and one picture per stage, painted from the stage templates
themselves so that the menus show the places the fights happen in.

Sprites meant to be sliced keep their border in pixels equal to the canvas units the screens
give them (SLICE below), so a sliced panel keeps crisp corners at any size. Shapes are drawn from
signed distances with analytic edge coverage; pure Python and deterministic.
"""
import math
import struct
import zlib

from . import stages
from .tables import STAGES

# Nine-slice borders (left, bottom, right, top) in pixels of each sliced sprite; the screen
# generators read them from here.
SLICE = {
    "panel": (44, 44, 44, 44),
    "panel_inset": (30, 30, 30, 30),
    "shadow": (56, 56, 56, 56),
    "pill": (34, 34, 34, 34),
    "card": (34, 34, 34, 34),
    "frame": (34, 34, 34, 34),
    "bar_back": (16, 16, 16, 16),
    "ribbon": (110, 0, 110, 0),
    "tab": (30, 30, 30, 30),
    "tab_on": (30, 30, 30, 30),
}
BUTTON_SLICE = (40, 50, 40, 40)
# Base colours of the buttons: (top, bottom, lip).
BUTTONS = {
    "green": ("#7be07a", "#2f9e44", "#1d6b2c"),
    "gold": ("#ffe17a", "#f0a21a", "#a86408"),
    "red": ("#ff8a7a", "#d9382b", "#8f1f17"),
    "blue": ("#7ac4ff", "#2f6fd9", "#1c438f"),
    "purple": ("#c79cff", "#7a45d9", "#4c278f"),
    "grey": ("#c9cfdb", "#7d8596", "#4d5362"),
}


# ---------------------------------------------------------------------------------------------
# an RGBA float image with straight alpha

def hexc(h):
    h = h.lstrip("#")
    v = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
    return tuple(v) if len(v) == 4 else tuple(v) + (1.0,)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Img:
    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def over(self, i, c, cover=1.0):
        a = c[3] * cover
        if a <= 0:
            return
        da = self.a[i]
        oa = a + da * (1 - a)
        k = da * (1 - a)
        self.r[i] = (c[0] * a + self.r[i] * k) / oa
        self.g[i] = (c[1] * a + self.g[i] * k) / oa
        self.b[i] = (c[2] * a + self.b[i] * k) / oa
        self.a[i] = oa

    def shade(self, fn, box=None):
        """fn(x, y) -> (colour, coverage) or None, at pixel centres; box limits the pixels."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                v = fn(x + 0.5, y + 0.5)
                if v is not None:
                    self.over(row + x, v[0], v[1])

    def downsample(self, k):
        out = Img(self.w // k, self.h // k)
        n = k * k
        for y in range(out.h):
            for x in range(out.w):
                ar = ag = ab = aa = 0.0
                for dy in range(k):
                    row = (y * k + dy) * self.w + x * k
                    for dx in range(k):
                        i = row + dx
                        a = self.a[i]
                        ar += self.r[i] * a
                        ag += self.g[i] * a
                        ab += self.b[i] * a
                        aa += a
                j = y * out.w + x
                if aa > 0:
                    out.r[j], out.g[j], out.b[j], out.a[j] = ar / aa, ag / aa, ab / aa, aa / n
        return out

    def png(self):
        raw = bytearray()
        q = lambda v: max(0, min(255, int(round(v * 255))))  # noqa: E731
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                i = y * self.w + x
                raw += bytes((q(self.r[i]), q(self.g[i]), q(self.b[i]), q(self.a[i])))

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def rr_sdf(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle (centre, half sizes, corner radius)."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def cover(d):
    return 0.0 if d >= 0.5 else 1.0 if d <= -0.5 else 0.5 - d


def rounded(img, x0, y0, x1, y1, r, colour_at, inset=0.0):
    """Fills the rounded rectangle [x0,x1]x[y0,y1] (pixels, y down); colour_at(t) with t = 0 at
    the top and 1 at the bottom."""
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - inset, (y1 - y0) / 2 - inset
    rr = max(0.0, r - inset)

    def fn(x, y):
        c = cover(rr_sdf(x, y, cx, cy, hw, hh, rr))
        if c <= 0:
            return None
        return colour_at((y - y0) / max(1.0, y1 - y0)), c

    img.shade(fn, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))


def ring(img, x0, y0, x1, y1, r, width, colour_at):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def fn(x, y):
        d = rr_sdf(x, y, cx, cy, hw, hh, r)
        c = min(cover(d), cover(-d - width))
        if c <= 0:
            return None
        return colour_at((y - y0) / max(1.0, y1 - y0)), c

    img.shade(fn, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))


def vgrad(top, bottom):
    a, b = hexc(top), hexc(bottom)
    return lambda t: mix(a, b, max(0.0, min(1.0, t)))


# ---------------------------------------------------------------------------------------------
# the kit

OUTLINE = "#0a0d1cff"


def panel():
    img = Img(128, 128)
    rounded(img, 0, 0, 128, 128, 40, vgrad(OUTLINE, OUTLINE))
    rounded(img, 3, 3, 125, 125, 37, vgrad("#34447fff", "#161d42ff"))
    ring(img, 5, 5, 123, 123, 35, 2.5, lambda t: (1, 1, 1, max(0.0, 0.38 - t * 0.6)))
    return img


def panel_inset():
    img = Img(96, 96)
    rounded(img, 0, 0, 96, 96, 26, vgrad("#05081499", "#0d1330aa"))
    ring(img, 0, 0, 96, 96, 26, 2, lambda t: (1, 1, 1, 0.06 + 0.14 * t))
    return img


def shadow():
    img = Img(128, 128)

    def fn(x, y):
        d = rr_sdf(x, y, 64, 64, 40, 40, 24)
        a = 0.55 * max(0.0, min(1.0, 1 - (d + 4) / 22.0)) ** 1.6
        return ((0, 0, 0, 1), a) if a > 0 else None

    img.shade(fn)
    return img


def button(top, bottom, lip, pressed=False):
    w, h = 128, 112
    img = Img(w, h)
    drop = 4 if pressed else 10
    body_top = 6 if pressed else 0
    rounded(img, 0, body_top, w, h, 34, vgrad(OUTLINE, OUTLINE))
    rounded(img, 3, body_top + 3, w - 3, h - 3, 31, vgrad(lip, lip))
    k = 0.82 if pressed else 1.0
    t0 = tuple(v * k for v in hexc(top)[:3]) + (1.0,)
    b0 = tuple(v * k for v in hexc(bottom)[:3]) + (1.0,)
    rounded(img, 3, body_top + 3, w - 3, h - 3 - drop, 31, lambda t: mix(t0, b0, t))
    # the gloss on the upper half and a bright rim along the top edge
    gy1 = body_top + 3 + (h - 6 - drop - body_top) * 0.48
    rounded(img, 9, body_top + 7, w - 9, gy1, 24, lambda t: (1, 1, 1, 0.32 * (1 - t) + 0.06))
    ring(img, 4, body_top + 4, w - 4, h - 4 - drop, 30, 2, lambda t: (1, 1, 1, max(0.0, 0.5 - 1.2 * t)))
    return img


def pill():
    img = Img(120, 68)
    rounded(img, 0, 0, 120, 68, 34, vgrad("#000000d0", "#000000d0"))
    rounded(img, 2, 2, 118, 66, 32, vgrad("#1d2650f0", "#0c1130f0"))
    ring(img, 2, 2, 118, 66, 32, 2, lambda t: (1, 1, 1, max(0.05, 0.35 - 0.5 * t)))
    return img


def ribbon():
    """The title treatment: a ribbon with folded tails, red with a gold edge."""
    w, h = 512, 128
    img = Img(w, h)
    red = vgrad("#ff5a4a", "#a81e1e")
    dark = vgrad("#8a1414", "#5a0b0b")
    gold = hexc("#ffd25a")

    def poly(pts, colour_at):
        ys = [p[1] for p in pts]
        y0, y1 = min(ys), max(ys)

        def fn(x, y):
            inside = False
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= y < by) or (by <= y < ay):
                    if x < ax + (y - ay) * (bx - ax) / (by - ay):
                        inside = not inside
            return (colour_at((y - y0) / max(1, y1 - y0)), 1.0) if inside else None

        img.shade(fn, (min(p[0] for p in pts), y0, max(p[0] for p in pts), y1))

    # tails behind, then the folds, then the band with its gold edges
    poly([(0, 34), (96, 34), (96, 124), (0, 124), (30, 79)], dark)
    poly([(w, 34), (w - 96, 34), (w - 96, 124), (w, 124), (w - 30, 79)], dark)
    poly([(70, 100), (96, 124), (96, 100)], vgrad("#3a0505", "#3a0505"))
    poly([(w - 70, 100), (w - 96, 124), (w - 96, 100)], vgrad("#3a0505", "#3a0505"))
    rounded(img, 64, 4, w - 64, 104, 10, vgrad(OUTLINE, OUTLINE))
    rounded(img, 67, 7, w - 67, 101, 8, red)
    rounded(img, 67, 7, w - 67, 15, 4, lambda t: gold)
    rounded(img, 67, 93, w - 67, 101, 4, lambda t: mix(gold, (0.7, 0.45, 0.1, 1), 0.5))
    rounded(img, 75, 18, w - 75, 50, 12, lambda t: (1, 1, 1, 0.18 * (1 - t)))
    return img


def glow():
    img = Img(128, 128)

    def fn(x, y):
        d = math.hypot(x - 64, y - 64) / 64.0
        a = max(0.0, 1 - d) ** 2
        return ((1, 1, 1, 1), a) if a > 0 else None

    img.shade(fn)
    return img


def rays():
    """A burst of light rays behind rewards and the focused fighter."""
    img = Img(256, 256)

    def fn(x, y):
        dx, dy = x - 128, y - 128
        d = math.hypot(dx, dy) / 128.0
        if d >= 1:
            return None
        ang = math.atan2(dy, dx)
        beam = 0.5 + 0.5 * math.cos(ang * 12)
        a = (beam ** 3) * (1 - d) ** 1.5 * 0.8 + 0.25 * (1 - d) ** 3
        return (1, 1, 1, 1), a

    img.shade(fn)
    return img


def bar(fill):
    img = Img(64, 32)
    if fill:
        rounded(img, 0, 0, 64, 32, 16, vgrad("#fff6b0", "#f0a21a"))
        rounded(img, 6, 4, 58, 13, 5, lambda t: (1, 1, 1, 0.45))
    else:
        rounded(img, 0, 0, 64, 32, 16, vgrad("#00000099", "#00000066"))
        ring(img, 0, 0, 64, 32, 16, 2, lambda t: (1, 1, 1, 0.12 + 0.12 * t))
    return img


def card():
    """White so the screens can tint it with a fighter's card colour."""
    img = Img(96, 96)
    rounded(img, 0, 0, 96, 96, 22, vgrad("#ffffffff", "#9a9a9aff"))
    rounded(img, 8, 6, 88, 40, 14, lambda t: (1, 1, 1, 0.35 * (1 - t)))
    return img


def frame():
    img = Img(96, 96)
    ring(img, 0, 0, 96, 96, 22, 7, vgrad("#ffffffff", "#d8d8d8ff"))
    ring(img, 0, 0, 96, 96, 22, 1.5, vgrad("#000000aa", "#000000aa"))
    return img


def tab(on):
    img = Img(96, 96)
    rounded(img, 0, 0, 96, 96, 26, vgrad(OUTLINE, OUTLINE))
    if on:
        rounded(img, 3, 3, 93, 93, 23, vgrad("#ffe17a", "#f0a21a"))
        rounded(img, 8, 6, 88, 40, 16, lambda t: (1, 1, 1, 0.35 * (1 - t)))
    else:
        rounded(img, 3, 3, 93, 93, 23, vgrad("#2c3970", "#1a2250"))
        ring(img, 3, 3, 93, 93, 23, 2, lambda t: (1, 1, 1, max(0.0, 0.3 - 0.5 * t)))
    return img


def dot():
    img = Img(32, 32)
    rounded(img, 2, 2, 30, 30, 14, vgrad(OUTLINE, OUTLINE))
    rounded(img, 5, 5, 27, 27, 11, vgrad("#ffffff", "#c8c8c8"))
    return img


def badge():
    """The red notice dot of buttons with something to collect."""
    img = Img(48, 48)
    rounded(img, 0, 0, 48, 48, 24, vgrad("#ffffff", "#ffffff"))
    rounded(img, 4, 4, 44, 44, 20, vgrad("#ff6a5a", "#c81e1e"))
    rounded(img, 14, 9, 34, 20, 6, lambda t: (1, 1, 1, 0.5))
    return img


def gift():
    """The promo slot's present."""
    img = Img(96, 96)
    rounded(img, 10, 40, 86, 92, 8, vgrad(OUTLINE, OUTLINE))
    rounded(img, 13, 43, 83, 89, 6, vgrad("#ff6a5a", "#b81e1e"))
    rounded(img, 4, 26, 92, 48, 8, vgrad(OUTLINE, OUTLINE))
    rounded(img, 7, 29, 89, 45, 6, vgrad("#ff8a7a", "#d9382b"))
    rounded(img, 40, 27, 56, 90, 3, vgrad("#ffe17a", "#f0a21a"))
    for cx in (34, 62):
        ring(img, cx - 16, 6, cx + 16, 30, 11, 5, vgrad("#ffe17a", "#f0a21a"))
    rounded(img, 16, 46, 36, 56, 4, lambda t: (1, 1, 1, 0.35))
    return img


def check():
    """The owned marker of a fighter card."""
    img = Img(48, 48)
    rounded(img, 0, 0, 48, 48, 24, vgrad(OUTLINE, OUTLINE))
    rounded(img, 3, 3, 45, 45, 21, vgrad("#7be07a", "#2f9e44"))
    pts = [(12, 25), (20, 33), (36, 15)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        def fn(x, y, ax=ax, ay=ay, bx=bx, by=by):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            d = math.hypot(x - ax - vx * t, y - ay - vy * t) - 3.5
            return ((1, 1, 1, 1), cover(d)) if d < 0.5 else None
        img.shade(fn)
    return img


def vignette():
    img = Img(192, 108)

    def fn(x, y):
        dx, dy = (x - 96) / 96.0, (y - 54) / 54.0
        d = math.hypot(dx * 0.85, dy)
        a = max(0.0, min(1.0, (d - 0.55) / 0.65)) ** 1.4 * 0.85
        return ((0.02, 0.02, 0.06, 1), a) if a > 0 else None

    img.shade(fn)
    return img


# ---------------------------------------------------------------------------------------------
# stage pictures, painted from the stage templates

def _shapes(node, ox=0.0, oy=0.0, out=None):
    out = [] if out is None else out
    pos = node.get("position", [0, 0, 0])
    x, y = ox + pos[0], oy + pos[1]
    for c in node.get("components", []):
        if c.get("type") == "ShapeRenderer":
            out.append((c.get("sortingOrder", 0), len(out), x, y, c))
    for child in node.get("children", []):
        _shapes(child, x, y, out)
    return out


def paint_stage(template, width, height, view, k=1):
    """The stage as the battle camera would see it over view = (x0, y0, x1, y1) in world units,
    drawn at k times the size and reduced (k > 1 smooths the edges)."""
    W, H = width * k, height * k
    img = Img(W, H)
    x0, y0, x1, y1 = view
    s = W / (x1 - x0)

    def to_px(wx, wy):
        return (wx - x0) * s, (y1 - wy) * s

    for _order, _i, x, y, c in sorted(_shapes(template)):
        kind = c["shape"]
        col = hexc(c["color"])
        size = c.get("size", [0, 0])
        cx, cy = to_px(x, y)
        if kind in ("gradient", "rectangle"):
            hw, hh = size[0] * s / 2, size[1] * s / 2
            bottom = hexc(c.get("colorBottom", c["color"]))
            top_y = cy - hh
            span = max(1.0, 2 * hh)
            img.shade(lambda px, py, top_y=top_y, span=span, col=col, bottom=bottom:
                      (mix(col, bottom, (py - top_y) / span), 1.0), (cx - hw, cy - hh, cx + hw, cy + hh))
        elif kind in ("circle", "roundedRectangle", "capsule"):
            hw, hh = size[0] * s / 2, size[1] * s / 2
            r = min(hw, hh) if kind != "roundedRectangle" else c.get("radius", 0) * s
            img.shade(lambda px, py, cx=cx, cy=cy, hw=hw, hh=hh, r=r, col=col:
                      (col, cover(rr_sdf(px, py, cx, cy, hw, hh, r))) if rr_sdf(px, py, cx, cy, hw, hh, r) < 0.5
                      else None, (cx - hw - 1, cy - hh - 1, cx + hw + 1, cy + hh + 1))
        elif kind == "polygon":
            pts = [to_px(x + p[0], y + p[1]) for p in c["points"]]
            edges = list(zip(pts, pts[1:] + pts[:1]))
            ys = [p[1] for p in pts]
            for py in range(max(0, int(min(ys))), min(H, int(math.ceil(max(ys))))):
                yc = py + 0.5
                cross = sorted(ax + (yc - ay) * (bx - ax) / (by - ay) for (ax, ay), (bx, by) in edges
                               if (ay <= yc < by) or (by <= yc < ay))
                row = py * W
                for j in range(0, len(cross) - 1, 2):
                    for px in range(max(0, int(math.ceil(cross[j] - 0.5))), min(W, int(math.floor(cross[j + 1] + 0.5)))):
                        img.over(row + px, col)
    return img.downsample(k) if k > 1 else img


def stage_picture(stage, width, height, k):
    template = stages.stage_template(stage)
    # the camera's height of 540 world units at a 16:9 aspect, standing on the ground
    return paint_stage(template, width, height, (-480.0, -90.0, 480.0, 450.0), k)


KIT = {
    "panel": panel,
    "panel_inset": panel_inset,
    "shadow": shadow,
    "pill": pill,
    "ribbon": ribbon,
    "glow": glow,
    "rays": rays,
    "bar_back": lambda: bar(False),
    "bar_fill": lambda: bar(True),
    "card": card,
    "frame": frame,
    "tab": lambda: tab(False),
    "tab_on": lambda: tab(True),
    "dot": dot,
    "badge": badge,
    "vignette": vignette,
    "gift": gift,
    "check": check,
}
for _name, (_top, _bottom, _lip) in BUTTONS.items():
    KIT[f"button_{_name}"] = (lambda t, b, l: lambda: button(t, b, l))(_top, _bottom, _lip)
    KIT[f"button_{_name}_pressed"] = (lambda t, b, l: lambda: button(t, b, l, True))(_top, _bottom, _lip)

# The stage that stands behind the menus.
BACKDROP_STAGE = 0


def generate(out):
    for name, make in KIT.items():
        out.write_bytes(f"UI/Kit/{name}.png", make().png())
    out.write_bytes("UI/Kit/backdrop.png", stage_picture(STAGES[BACKDROP_STAGE], 960, 540, 1).png())
    for s in STAGES:
        out.write_bytes(f"UI/Kit/stage_{s['id']}.png", stage_picture(s, 384, 216, 2).png())


# ---------------------------------------------------------------------------------------------
# the lucky wheel: a turning disc of eight slots inside a fixed rim of bulbs, a hub and the pointer

WHEEL_SIZE = 640
WHEEL_SLOT_COLOURS = [("#ff7a66", "#c81e2a"), ("#ffe48a", "#f09a1a"), ("#7ccaff", "#2a62d0"),
                      ("#c9a2ff", "#6a34c8")]


def wheel_disc():
    """The disc the slots sit on: eight 45-degree sectors with their borders on the multiples of
    45 degrees (slot s spans 45 - 45s to 90 - 45s, counter-clockwise from the right), shaded
    darker towards the rim, with gold spokes."""
    n = WHEEL_SIZE
    img = Img(n, n)
    c = n / 2.0
    radius = 292.0
    gold = hexc("#ffd25a")
    shades = [(hexc(a), hexc(b)) for a, b in WHEEL_SLOT_COLOURS]
    diag = math.sqrt(0.5)

    def fn(x, y):
        dx, dy = x - c, c - y
        r = math.hypot(dx, dy)
        edge = cover(r - radius)
        if edge <= 0:
            return None
        ang = math.degrees(math.atan2(dy, dx)) % 360.0
        slot = (1 - int(ang // 45)) % 8
        light, deep = shades[slot % 4]
        t = min(1.0, r / radius)
        col = mix(light, deep, t ** 1.3)
        # a soft highlight along each sector's middle
        mid = abs(((ang % 45.0) - 22.5) / 22.5)
        col = mix(col, (1, 1, 1, 1), 0.10 * (1 - mid) * (1 - t))
        # spokes on the borders, widening towards the rim
        spoke = min(abs(dy), abs(dx), abs(dx - dy) * diag, abs(dx + dy) * diag)
        w = 1.5 + 2.5 * t
        s = cover(spoke - w)
        if s > 0 and r > 60:
            col = mix(col, gold, s)
        # a dark ring just inside the rim
        ring_d = abs(r - (radius - 4)) - 3
        if ring_d < 0.5:
            col = mix(col, hexc("#3a1206"), cover(ring_d) * 0.7)
        return col, edge

    img.shade(fn)
    return img


def wheel_rim(phase):
    """The fixed rim around the disc: a gold band with sixteen bulbs; phase 0 lights the even
    bulbs brightly, phase 1 the odd ones (two frames of the chaser)."""
    n = WHEEL_SIZE
    img = Img(n, n)
    c = n / 2.0
    inner, outer = 288.0, 318.0
    band = vgrad("#fff0a0", "#c07a10")
    bulbs = []
    for k in range(16):
        a = math.radians(k * 22.5 + 11.25)
        bulbs.append((c + 303 * math.cos(a), c - 303 * math.sin(a), (k + phase) % 2 == 0))

    def fn(x, y):
        r = math.hypot(x - c, y - c)
        if r > outer + 1 or r < inner - 1:
            return None
        body = min(cover(r - outer), cover(inner - r))
        if body <= 0:
            return None
        t = (y / n)
        col = band(t)
        if abs(r - outer) < 3.5 or abs(r - inner) < 3.0:
            col = mix(col, hexc(OUTLINE), 0.85)
        for bx, by, lit in bulbs:
            d = math.hypot(x - bx, y - by)
            if d < 11.5:
                glow_c = hexc("#fffbe0") if lit else hexc("#b06a20")
                core = cover(d - 8.5)
                halo = cover(d - 11) * (0.9 if lit else 0.6)
                col = mix(col, hexc("#5a2a06"), halo)
                col = mix(col, glow_c, core)
                if lit and d < 4:
                    col = mix(col, (1, 1, 1, 1), 0.8)
                break
        return col, body

    img.shade(fn)
    return img


def wheel_hub():
    img = Img(176, 176)
    rounded(img, 0, 0, 176, 176, 88, vgrad(OUTLINE, OUTLINE))
    rounded(img, 5, 5, 171, 171, 83, vgrad("#fff0a0", "#c07a10"))
    rounded(img, 20, 20, 156, 156, 68, vgrad("#ff7a66", "#a8141e"))
    ring(img, 20, 20, 156, 156, 68, 4, lambda t: hexc("#5a0b0b"))
    rounded(img, 44, 30, 132, 76, 22, lambda t: (1, 1, 1, 0.35 * (1 - t)))
    return img


def wheel_pointer():
    """The pointer above the wheel, tip down: a gold-rimmed red drop."""
    w, h = 120, 150
    img = Img(w, h)
    cx = w / 2.0

    def shape(inset):
        top_r = 52 - inset
        cy = 58.0
        tip = h - 6 - inset * 1.6

        def sdf(x, y):
            d_circle = math.hypot(x - cx, y - cy) - top_r
            # the two sides running from the circle's flanks to the tip
            if y > cy:
                span = (tip - cy)
                half = top_r * max(0.0, 1 - (y - cy) / span)
                d_tri = abs(x - cx) - half
                if y > tip:
                    d_tri = math.hypot(x - cx, y - tip)
                return min(d_circle, d_tri * 0.8)
            return d_circle
        return sdf

    layers = [(shape(0), hexc(OUTLINE), None), (shape(4), None, vgrad("#fff0a0", "#c07a10")),
              (shape(11), None, vgrad("#ff7a66", "#b01824"))]
    for sdf, flat, grad in layers:
        def fn(x, y, sdf=sdf, flat=flat, grad=grad):
            cv = cover(sdf(x, y))
            if cv <= 0:
                return None
            return (flat or grad(y / h)), cv
        img.shade(fn)
    rounded(img, 36, 22, 84, 52, 14, lambda t: (1, 1, 1, 0.38 * (1 - t)))
    return img


KIT.update({
    "wheel_disc": wheel_disc,
    "wheel_rim_0": lambda: wheel_rim(0),
    "wheel_rim_1": lambda: wheel_rim(1),
    "wheel_hub": wheel_hub,
    "wheel_pointer": wheel_pointer,
})


def clock():
    """The waiting mark of a free gift's countdown."""
    img = Img(64, 64)
    rounded(img, 0, 0, 64, 64, 32, vgrad(OUTLINE, OUTLINE))
    rounded(img, 4, 4, 60, 60, 28, vgrad("#ffffff", "#d0d6e6"))
    ring(img, 4, 4, 60, 60, 28, 3, lambda t: hexc("#f0a21a"))
    for (ax, ay, bx, by, w) in ((32, 32, 32, 14, 3.5), (32, 32, 45, 38, 3.0)):
        def fn(x, y, ax=ax, ay=ay, bx=bx, by=by, w=w):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            d = math.hypot(x - ax - vx * t, y - ay - vy * t) - w
            return (hexc(OUTLINE), cover(d)) if d < 0.5 else None
        img.shade(fn)
    return img


KIT["clock"] = clock


def shine():
    """The light that sweeps across a button: a soft slanted band, white."""
    img = Img(96, 128)

    def fn(x, y):
        d = abs((x - 48) + (y - 64) * 0.35) / 26.0
        a = max(0.0, 1 - d) ** 1.6
        return ((1, 1, 1, 1), a) if a > 0 else None

    img.shade(fn)
    return img


KIT["shine"] = shine
