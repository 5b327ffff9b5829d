"""Menu icons ("UI/Icons/{name}", 64 x 64 PNG): currencies, rewards, boosters, stars, tournament
nodes and the story map's mission nodes. Shaded vector shapes drawn with the art rasteriser."""
import math

from . import raster

SIZE = 64
SUPERSAMPLE = 3
OUTLINE = (0.09, 0.07, 0.12, 1.0)


def _c(hex_colour):
    return raster.parse_colour(hex_colour)


class Icon:
    def __init__(self):
        self.k = SUPERSAMPLE
        self.canvas = raster.Canvas(SIZE * self.k, SIZE * self.k)

    def poly(self, pts, top, bottom=None, outline=True, width=2.2):
        """pts in icon pixels (0..64, y down); a vertical gradient from top to bottom colour."""
        k = self.k
        p = [(x * k, y * k) for x, y in pts]
        ys = [y for _, y in p]
        y0, y1 = min(ys), max(ys)
        ct, cb = _c(top), _c(bottom or top)

        def colour_at(px, py):
            t = 0.0 if y1 == y0 else (py - y0) / (y1 - y0)
            return raster.lerp_colour(ct, cb, max(0.0, min(1.0, t)))

        self.canvas.fill_polygon(p, colour_at, OUTLINE if outline else None, width * k if outline else 0)

    def circle(self, cx, cy, r, top, bottom=None, outline=True, n=40):
        self.poly([(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)],
                  top, bottom, outline)

    def star(self, cx, cy, r, top, bottom=None, outline=True, points=5, inner=0.45):
        pts = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * inner
            a = -math.pi / 2 + i * math.pi / points
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, top, bottom, outline)

    def png(self):
        return self.canvas.downsample(self.k).png()


def coin(ic, face="#ffd54f", rim="#c98a12", mark=None):
    ic.circle(32, 32, 26, shade_hex(face, 1.2), rim)
    ic.circle(32, 32, 19, face, shade_hex(face, 0.8), outline=False)
    if mark == "obol":  # an owl-eye mark of the soft currency
        ic.circle(32, 32, 9, shade_hex(rim, 0.9), rim, outline=False)
        ic.circle(32, 32, 4, face, face, outline=False)
    elif mark == "money":
        ic.poly([(28, 16), (36, 16), (36, 48), (28, 48)], "#2e7d32", "#1b5e20", outline=False)
        ic.poly([(22, 24), (42, 24), (42, 30), (22, 30)], "#2e7d32", "#1b5e20", outline=False)
        ic.poly([(22, 36), (42, 36), (42, 42), (22, 42)], "#2e7d32", "#1b5e20", outline=False)


def shade_hex(h, f):
    c = _c(h)
    if f <= 1:
        v = [x * f for x in c[:3]]
    else:
        v = [x + (1 - x) * (f - 1) for x in c[:3]]
    return "#" + "".join(format(int(round(x * 255)), "02x") for x in v)


def diamond(ic, top="#7fe6ff", bottom="#1565c0"):
    ic.poly([(14, 24), (24, 12), (40, 12), (50, 24), (32, 54)], top, bottom)
    ic.poly([(14, 24), (50, 24), (32, 54)], shade_hex(top, 0.85), shade_hex(bottom, 0.8), outline=False)
    ic.poly([(24, 12), (32, 24), (40, 12)], "#ffffff", top, outline=False)


def play_button(ic):
    ic.poly([(8, 14), (56, 14), (56, 50), (8, 50)], "#ef5350", "#b71c1c")
    ic.poly([(26, 22), (44, 32), (26, 42)], "#ffffff", "#e0e0e0", outline=False)


def trophy(ic):
    ic.poly([(18, 10), (46, 10), (44, 28), (36, 36), (28, 36), (20, 28)], "#ffe082", "#ffa000")
    ic.poly([(29, 36), (35, 36), (36, 46), (28, 46)], "#ffca28", "#ff8f00")
    ic.poly([(20, 46), (44, 46), (46, 54), (18, 54)], "#8d6e63", "#4e342e")
    ic.poly([(12, 12), (18, 12), (20, 24), (14, 22)], "#ffd54f", "#ffa000")
    ic.poly([(46, 12), (52, 12), (50, 22), (44, 24)], "#ffd54f", "#ffa000")


def wheel(ic):
    ic.circle(32, 32, 26, "#ffffff", "#bdbdbd")
    colours = ["#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc", "#ff7043"]
    for i, c in enumerate(colours):
        a0 = 2 * math.pi * i / 6
        a1 = 2 * math.pi * (i + 1) / 6
        pts = [(32, 32)] + [(32 + 22 * math.cos(a0 + (a1 - a0) * j / 6), 32 + 22 * math.sin(a0 + (a1 - a0) * j / 6))
                            for j in range(7)]
        ic.poly(pts, c, shade_hex(c, 0.75), outline=False)
    ic.circle(32, 32, 5, "#fafafa", "#9e9e9e")
    ic.poly([(28, 2), (36, 2), (32, 12)], "#eceff1", "#90a4ae")


def fighter_silhouette(ic, colour="#90caf9"):
    ic.circle(32, 20, 10, shade_hex(colour, 1.2), colour)
    ic.poly([(16, 58), (18, 38), (26, 31), (38, 31), (46, 38), (48, 58)], colour, shade_hex(colour, 0.6))


def no_ads(ic):
    ic.poly([(10, 16), (54, 16), (54, 48), (10, 48)], "#90a4ae", "#546e7a")
    ic.poly([(26, 24), (42, 32), (26, 40)], "#ffffff", "#e0e0e0", outline=False)
    ic.poly([(12, 10), (18, 6), (54, 50), (48, 56)], "#ef5350", "#c62828")


def fist(ic):
    ic.poly([(16, 26), (22, 16), (46, 16), (52, 26), (50, 46), (40, 54), (22, 54), (14, 44)], "#ff8a65", "#d84315")
    for i in range(3):
        ic.poly([(22 + 8 * i, 16), (29 + 8 * i, 16), (29 + 8 * i, 26), (22 + 8 * i, 26)], "#ffab91", "#ff7043",
                outline=False)


def heart(ic):
    pts = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((32 + x * 1.6, 30 + y * 1.6))
    ic.poly(pts, "#ff8a80", "#c62828")


def ki_orb(ic):
    ic.circle(32, 32, 24, "#e1f5fe", "#0288d1")
    ic.poly([(34, 10), (22, 34), (32, 34), (28, 54), (44, 26), (34, 26)], "#fff59d", "#ffb300")


def stars(ic, n):
    for i, (x, y, r) in enumerate([(14, 38, 11), (32, 26, 14), (50, 38, 11)]):
        lit = i < n if n < 3 else True
        if n == 3 or i < n:
            ic.star(x, y, r, "#fff176", "#f9a825")
        else:
            ic.star(x, y, r, "#9e9e9e", "#616161")
        del lit


def node(ic, kind):
    if kind == "ahead":
        ic.circle(32, 32, 18, "#b0bec5", "#607d8b")
    elif kind == "won":
        ic.circle(32, 32, 18, "#a5d6a7", "#2e7d32")
        ic.poly([(22, 32), (28, 40), (44, 24), (40, 20), (28, 32), (26, 28)], "#ffffff", "#e8f5e9", outline=False)
    else:
        ic.circle(32, 32, 18, "#ef9a9a", "#c62828")
        ic.poly([(22, 26), (26, 22), (32, 28), (38, 22), (42, 26), (36, 32), (42, 38), (38, 42), (32, 36),
                 (26, 42), (22, 38), (28, 32)], "#ffffff", "#ffebee", outline=False)


# one colour per map of six missions (and the coming-soon set after the last map)
MAP_COLOURS = ["#e0582a", "#4fa3e0", "#8e44ad", "#5fb8d8", "#c0392b", "#f0b429", "#9e9e9e"]


def mission(ic, map_index, boss, reached):
    c = MAP_COLOURS[map_index] if reached else "#8a8a8a"
    if boss:
        ic.poly([(32, 4), (58, 18), (58, 42), (32, 60), (6, 42), (6, 18)], shade_hex(c, 1.25), shade_hex(c, 0.6))
        ic.poly([(20, 40), (18, 22), (26, 30), (32, 18), (38, 30), (46, 22), (44, 40)],
                "#fff59d" if reached else "#e0e0e0", "#f9a825" if reached else "#9e9e9e")
    else:
        ic.circle(32, 32, 22, shade_hex(c, 1.25), shade_hex(c, 0.6))
        ic.circle(32, 32, 10, "#ffffff" if reached else "#d0d0d0", "#e0e0e0" if reached else "#a0a0a0", outline=False)
    if not reached:  # a padlock
        ic.poly([(24, 34), (40, 34), (40, 50), (24, 50)], "#ffcc80", "#ef6c00")
        ic.poly([(26, 34), (26, 26), (30, 22), (34, 22), (38, 26), (38, 34), (35, 34), (35, 27), (33, 25),
                 (31, 25), (29, 27), (29, 34)], "#cfd8dc", "#78909c")


ICONS = {
    "currency_obol": lambda ic: coin(ic, mark="obol"),
    "currency_diamond": diamond,
    "currency_ads": play_button,
    "currency_win": trophy,
    "currency_money": lambda ic: coin(ic, "#c8e6c9", "#388e3c", "money"),
    "currency_spin": wheel,
    "reward_obol": lambda ic: coin(ic, mark="obol"),
    "reward_diamond": diamond,
    "reward_character": fighter_silhouette,
    "reward_noads": no_ads,
    "booster_power": fist,
    "booster_hp": heart,
    "booster_ki": ki_orb,
    "node_ahead": lambda ic: node(ic, "ahead"),
    "node_won": lambda ic: node(ic, "won"),
    "node_lost": lambda ic: node(ic, "lost"),
}
for _n in range(4):
    ICONS[f"stars_{_n}"] = (lambda n: lambda ic: stars(ic, n))(_n)
for _m in range(len(MAP_COLOURS)):
    for _kind, _boss, _reached in [("boss_reached", True, True), ("boss_locked", True, False),
                                   ("normal_reached", False, True), ("normal_locked", False, False)]:
        ICONS[f"mission_{_m}_{_kind}"] = (lambda m, b, r: lambda ic: mission(ic, m, b, r))(_m, _boss, _reached)


def generate(out):
    for name, draw in ICONS.items():
        ic = Icon()
        draw(ic)
        out.write_bytes(f"UI/Icons/{name}.png", ic.png())
