"""A small software rasteriser for skeleton data, used to render portraits and icons as PNG.

It poses a skeleton (setup pose plus one animation at a time), turns every attachment into an
outline polygon and fills it with the same shading rules the game's renderer uses (linear
gradient along a polygon's y or a capsule's length, radial for circles, outline around).
Pure Python: slow but deterministic, so the images it writes are reproducible byte for byte.
"""
import math
import struct
import zlib


# ---------------------------------------------------------------------------------------------
# affine 2D transforms as (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty

def local_matrix(x, y, rot, sx, sy):
    r = math.radians(rot)
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, sn * sx, -sn * sy, cs * sy, x, y)


def mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def apply(m, p):
    a, b, c, d, tx, ty = m
    return (a * p[0] + c * p[1] + tx, b * p[0] + d * p[1] + ty)


def invert(m):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    if abs(det) < 1e-12:
        return None
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * tx + ic * ty), -(ib * tx + id_ * ty))


# ---------------------------------------------------------------------------------------------
# colours

def parse_colour(c):
    if isinstance(c, list):
        return tuple(c) if len(c) == 4 else tuple(c) + (1.0,)
    h = c.lstrip("#")
    vals = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
    if len(vals) == 3:
        vals.append(1.0)
    return tuple(vals)


def lerp_colour(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------------------------------------
# posing

def _sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0].get(f, 0.0) for f in fields]
    for k0, k1 in zip(keys, keys[1:]):
        if k0["time"] <= t <= k1["time"]:
            span = k1["time"] - k0["time"]
            u = 0.0 if span <= 0 else (t - k0["time"]) / span
            if k0.get("curve") == "stepped":
                u = 0.0
            elif isinstance(k0.get("curve"), list):
                u = _bezier(k0["curve"], u)
            return [k0.get(f, 0.0) + (k1.get(f, 0.0) - k0.get(f, 0.0)) * u for f in fields]
    return [keys[-1].get(f, 0.0) for f in fields]


def _bezier(c, u):
    cx1, cy1, cx2, cy2 = c
    lo, hi = 0.0, 1.0
    for _ in range(30):  # solve x(s) = u by bisection, then read y(s)
        s = (lo + hi) / 2
        x = 3 * (1 - s) ** 2 * s * cx1 + 3 * (1 - s) * s * s * cx2 + s ** 3
        if x < u:
            lo = s
        else:
            hi = s
    s = (lo + hi) / 2
    return 3 * (1 - s) ** 2 * s * cy1 + 3 * (1 - s) * s * s * cy2 + s ** 3


def pose(skel, animation=None, t=0.0):
    """World matrices of every bone, and slot colours, for an animation at time t."""
    anim = None
    if animation:
        anim = next((a for a in skel["animations"] if a["name"] == animation), None)
    world = {}
    for b in skel["bones"]:
        x, y = b.get("x", 0.0), b.get("y", 0.0)
        rot = b.get("rotation", 0.0)
        sx, sy = b.get("scaleX", 1.0), b.get("scaleY", 1.0)
        tl = (anim or {}).get("bones", {}).get(b["name"], {})
        if "rotate" in tl:
            rot += _sample(tl["rotate"], t, ["angle"])[0]
        if "translate" in tl:
            dx, dy = _sample(tl["translate"], t, ["x", "y"])
            x, y = x + dx, y + dy
        if "scale" in tl:
            kx, ky = _sample(tl["scale"], t, ["x", "y"])
            sx, sy = sx * kx, sy * ky
        m = local_matrix(x, y, rot, sx, sy)
        parent = b.get("parent")
        if parent is None and b is not skel["bones"][0]:
            parent = skel["bones"][0]["name"]
        world[b["name"]] = mul(world[parent], m) if parent else m
    colours = {}
    for s in skel["slots"]:
        c = parse_colour(s.get("color", "#ffffffff"))
        ctl = (anim or {}).get("slots", {}).get(s["name"], {}).get("color")
        if ctl:
            keys = [dict(time=k["time"], r=parse_colour(k["color"])[0], g=parse_colour(k["color"])[1],
                         b=parse_colour(k["color"])[2], a=parse_colour(k["color"])[3]) for k in ctl]
            c = tuple(_sample(keys, t, ["r", "g", "b", "a"]))
        colours[s["name"]] = c
    return world, colours


# ---------------------------------------------------------------------------------------------
# shapes -> polygons in attachment space, with the gradient parameter function

def shape_outline(a):
    kind = a["type"]
    if kind == "circle":
        r = a["radius"]
        return [(r * math.cos(i * math.pi / 24), r * math.sin(i * math.pi / 24)) for i in range(48)]
    if kind == "capsule":
        length, r1, r2 = a["length"], a["radius"], a.get("radius2", a["radius"])
        pts = []
        for i in range(13):  # end cap
            ang = -math.pi / 2 + i * math.pi / 12
            pts.append((length + r2 * math.cos(ang), r2 * math.sin(ang)))
        for i in range(13):  # start cap
            ang = math.pi / 2 + i * math.pi / 12
            pts.append((r1 * math.cos(ang), r1 * math.sin(ang)))
        return pts
    if kind == "polygon":
        return [tuple(p) for p in a["points"]]
    return []


def gradient_param(a, pts):
    kind = a["type"]
    if kind == "circle":
        r = max(a["radius"], 1e-6)
        return lambda x, y: min(1.0, math.hypot(x, y) / r)
    if kind == "capsule":
        length = max(a["length"], 1e-6)
        return lambda x, y: max(0.0, min(1.0, x / length))
    ys = [p[1] for p in pts]
    lo, hi = min(ys), max(ys)
    span = max(hi - lo, 1e-6)
    return lambda x, y: max(0.0, min(1.0, (y - lo) / span))


# ---------------------------------------------------------------------------------------------
# canvas

class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = [list(background) for _ in range(width * height)]

    def blend(self, x, y, c):
        p = self.px[y * self.w + x]
        a = c[3]
        if a <= 0:
            return
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (c[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def fill_polygon(self, poly, colour_at, outline=None, outline_px=0.0):
        """poly in pixel coordinates; colour_at(px, py) gives the fill colour of a pixel centre.
        The outline is stroked centred on the edges, after the fill."""
        if len(poly) < 3:
            return
        self._spans(poly, colour_at)
        if outline is not None and outline_px > 0:
            half = outline_px / 2
            for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
                dx, dy = bx - ax, by - ay
                ln = math.hypot(dx, dy)
                if ln < 1e-9:
                    continue
                ux, uy = dx / ln * half, dy / ln * half
                quad = [(ax - ux - uy, ay - uy + ux), (bx + ux - uy, by + uy + ux),
                        (bx + ux + uy, by + uy - ux), (ax - ux + uy, ay - uy - ux)]
                self._spans(quad, lambda x, y: outline, once=True)

    def _spans(self, poly, colour_at, once=False):
        ys = [p[1] for p in poly]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.h - 1, int(math.ceil(max(ys))))
        edges = list(zip(poly, poly[1:] + poly[:1]))
        constant = colour_at(0, 0) if once else None
        for y in range(y0, y1 + 1):
            cy = y + 0.5
            cross = []
            for (ax, ay), (bx, by) in edges:
                if (ay <= cy < by) or (by <= cy < ay):
                    cross.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            cross.sort()
            for i in range(0, len(cross) - 1, 2):
                xa = max(0, int(math.ceil(cross[i] - 0.5)))
                xb = min(self.w - 1, int(math.floor(cross[i + 1] - 0.5)))
                for x in range(xa, xb + 1):
                    self.blend(x, y, constant if constant is not None else colour_at(x + 0.5, cy))

    def downsample(self, k):
        out = Canvas(self.w // k, self.h // k)
        for y in range(out.h):
            for x in range(out.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for dy in range(k):
                    row = (y * k + dy) * self.w
                    for dx in range(k):
                        p = self.px[row + x * k + dx]
                        acc[0] += p[0] * p[3]
                        acc[1] += p[1] * p[3]
                        acc[2] += p[2] * p[3]
                        acc[3] += p[3]
                n = k * k
                a = acc[3] / n
                if a > 0:
                    out.px[y * out.w + x] = [acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a]
                else:
                    out.px[y * out.w + x] = [0.0, 0.0, 0.0, 0.0]
        return out

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(max(0, min(255, int(round(v * 255)))) for v in p)

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# drawing a posed skeleton

def draw_skeleton(canvas, skel, view, animation=None, t=0.0, tint=None):
    """view maps skeleton units to pixels: (scale, origin_x, origin_y), y flipped."""
    scale, ox, oy = view
    to_px = (scale, 0.0, 0.0, -scale, ox, oy)
    world, colours = pose(skel, animation, t)
    for s in skel["slots"]:
        name = s.get("attachment")
        if not name:
            continue
        a = next((x for x in s["attachments"] if x["name"] == name), None)
        if a is None or a["type"] == "region":
            continue
        slot_c = colours[s["name"]]
        if slot_c[3] <= 0.01:
            continue
        place = local_matrix(a.get("x", 0.0), a.get("y", 0.0), a.get("rotation", 0.0), a.get("scaleX", 1.0),
                             a.get("scaleY", 1.0))
        m = mul(to_px, mul(world[s["bone"]], place))
        pts = shape_outline(a)
        poly = [apply(m, p) for p in pts]
        inv = invert(m)
        if inv is None:
            continue
        fill = parse_colour(a["fill"])
        grad = parse_colour(a["gradient"]) if "gradient" in a else None
        param = gradient_param(a, pts)
        mult = slot_c if tint is None else tuple(x * y for x, y in zip(slot_c, tint))

        def colour_at(px, py, fill=fill, grad=grad, param=param, inv=inv, mult=mult):
            c = fill
            if grad is not None:
                lx, ly = apply(inv, (px, py))
                c = lerp_colour(fill, grad, param(lx, ly))
            return tuple(x * y for x, y in zip(c, mult))

        outline = None
        width_px = 0.0
        if a.get("outlineWidth", 0) > 0 and "outline" in a:
            oc = parse_colour(a["outline"])
            outline = (oc[0], oc[1], oc[2], oc[3] * mult[3])
            width_px = a["outlineWidth"] * scale
        canvas.fill_polygon(poly, colour_at, outline, width_px)


def bounds(skel, animation=None, t=0.0):
    world, colours = pose(skel, animation, t)
    xs, ys = [], []
    for s in skel["slots"]:
        name = s.get("attachment")
        a = next((x for x in s["attachments"] if x["name"] == name), None) if name else None
        if a is None or colours[s["name"]][3] <= 0.01 or a["type"] == "region":
            continue
        place = local_matrix(a.get("x", 0.0), a.get("y", 0.0), a.get("rotation", 0.0), a.get("scaleX", 1.0),
                             a.get("scaleY", 1.0))
        m = mul(world[s["bone"]], place)
        for p in shape_outline(a):
            q = apply(m, p)
            xs.append(q[0])
            ys.append(q[1])
    return min(xs), min(ys), max(xs), max(ys)
