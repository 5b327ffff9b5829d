"""The parametric fighter rig: bones, shaded vector parts and every animation the states play.

A fighter level's look (proportions, palette, hair, headgear, outfit, aura) comes from its
roster entry; the same rig and motion library serve every fighter, bent by those parameters.
Units: skeleton units, y up, the root at the feet; a fighter is about 1.05 units tall before
its height factor. The skeleton faces +x (right).
"""
from . import roster as R
from . import effects
from . import figure

OUTLINE = "#17131fff"
OUTLINE_W = 0.014

# ---------------------------------------------------------------------------------------------
# colours


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


def _hex(rgb, alpha=1.0):
    vals = [max(0, min(255, int(round(c * 255)))) for c in rgb] + [int(round(alpha * 255))]
    return "#" + "".join(format(v, "02x") for v in vals)


def shade(hex_colour, factor):
    """Darker (factor < 1) or lighter toward white (factor > 1)."""
    rgb = _rgb(hex_colour)
    if factor <= 1:
        return _hex([c * factor for c in rgb])
    t = factor - 1
    return _hex([c + (1 - c) * t for c in rgb])


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


# ---------------------------------------------------------------------------------------------
# look of one level


def level_look(f, level):
    """The palette and shapes of a fighter at a power level. Rising a level keeps the fighter's
    outline but recolours hair, trim and eyes toward the aura and makes the hair bolder."""
    look = dict(f["look"])
    aura1, aura2 = AURA_OF(f, level)
    look["aura"] = aura1
    look["aura2"] = aura2
    look["eye"] = "#1d1b2a"
    look["hairScale"] = 1.0
    if level >= 1:
        look["hair"] = mix(look["hair"], aura2, 0.7)
        look["trim"] = mix(look["trim"], aura1, 0.45)
        look["eye"] = shade(aura1, 0.6)
        look["hairScale"] = 1.18
        if look["hairStyle"] in ("bald", "none"):
            look["hairStyle"] = "crest"
    if level >= 2:
        look["main"] = shade(look["main"], 0.82)
        look["hairScale"] = 1.32
        if look["hairStyle"] in ("short", "bob", "spiky", "crest", "mohawk", "buns"):
            look["hairStyle"] = "mane"
    return look


def AURA_OF(f, level):
    from .characters import AURA
    return AURA[f["charge"]][min(level, 2)]


# ---------------------------------------------------------------------------------------------
# bones

def bones(h, w, weapon):
    """Setup pose. Limb bones point along their limb; torso and head keep x forward, y up."""
    out = [
        dict(name="root"),
        dict(name="hip", parent="root", y=0.46 * h),
        dict(name="torso", parent="hip", y=0.02 * h, length=0.3 * h),
        dict(name="head", parent="torso", x=0.012, y=0.33 * h, length=0.2 * h),
        dict(name="upperarmB", parent="torso", x=-0.025 * w, y=0.27 * h, rotation=-100, length=0.15 * h),
        dict(name="lowerarmB", parent="upperarmB", x=0.15 * h, rotation=25, length=0.14 * h),
        dict(name="handB", parent="lowerarmB", x=0.14 * h),
        dict(name="thighB", parent="hip", x=-0.035 * w, rotation=-95, length=0.23 * h),
        dict(name="legB", parent="thighB", x=0.23 * h, rotation=-8, length=0.22 * h),
        dict(name="footB", parent="legB", x=0.22 * h, rotation=95),
        dict(name="thighF", parent="hip", x=0.035 * w, rotation=-82, length=0.23 * h),
        dict(name="legF", parent="thighF", x=0.23 * h, rotation=-12, length=0.22 * h),
        dict(name="footF", parent="legF", x=0.22 * h, rotation=95),
        dict(name="upperarmF", parent="torso", x=0.03 * w, y=0.27 * h, rotation=-78, length=0.15 * h),
        dict(name="lowerarmF", parent="upperarmF", x=0.15 * h, rotation=35, length=0.14 * h),
        dict(name="handF", parent="lowerarmF", x=0.14 * h),
    ]
    if weapon:
        out.append(dict(name="weapon", parent="handF", rotation=-20, length=0.42 * h))
        out.append(dict(name="weaponTip", parent="weapon", x=0.42 * h))
    return out


# ---------------------------------------------------------------------------------------------
# parts


def _shape(name, kind, fill, grad=None, outline=True, **kw):
    a = {"name": name, "type": kind, "fill": fill}
    if grad:
        a["gradient"] = grad
    if outline:
        a["outline"] = OUTLINE
        a["outlineWidth"] = OUTLINE_W
    a.update(kw)
    return a


def capsule(name, length, r1, r2, fill, grad=None, **kw):
    return _shape(name, "capsule", fill, grad, length=length, radius=r1, radius2=r2, **kw)


def circle(name, radius, fill, grad=None, **kw):
    return _shape(name, "circle", fill, grad, radius=radius, **kw)


def polygon(name, points, fill, grad=None, outline=True, **kw):
    return _shape(name, "polygon", fill, grad, outline, points=[list(p) for p in points], **kw)


def hair_shapes(style, r, scale, colour):
    """Front hair (on top of the head) and back hair (behind it), head-local, x forward."""
    s = r * scale
    dark = shade(colour, 0.7)
    front, back = None, None
    if style == "spiky":
        front = [(-1.05 * r, 0.1 * r), (-1.5 * s, 0.55 * s), (-0.75 * r, 0.75 * r), (-0.9 * s, 1.45 * s),
                 (-0.2 * r, 0.95 * r), (0.1 * s, 1.6 * s), (0.35 * r, 0.95 * r), (0.95 * s, 1.3 * s),
                 (0.8 * r, 0.65 * r), (1.3 * s, 0.6 * s), (0.95 * r, 0.25 * r), (0.4 * r, 0.55 * r),
                 (-0.4 * r, 0.45 * r)]
    elif style == "mane":
        front = [(-1.1 * r, -0.2 * r), (-1.9 * s, 0.2 * s), (-1.0 * r, 0.6 * r), (-1.6 * s, 1.2 * s),
                 (-0.5 * r, 0.95 * r), (-0.4 * s, 1.75 * s), (0.2 * r, 1.0 * r), (0.8 * s, 1.55 * s),
                 (0.75 * r, 0.7 * r), (1.35 * s, 0.75 * s), (0.95 * r, 0.3 * r), (0.35 * r, 0.5 * r),
                 (-0.45 * r, 0.35 * r)]
        back = [(-0.6 * r, 0.6 * r), (-1.9 * s, 0.1 * s), (-1.5 * s, -0.9 * s), (-0.8 * r, -0.6 * r)]
    elif style == "crest":
        front = [(-0.9 * r, 0.55 * r), (-0.5 * s, 1.5 * s), (0.1 * s, 1.1 * s), (0.5 * s, 1.45 * s),
                 (0.6 * r, 0.8 * r), (0.0, 0.85 * r)]
    elif style == "mohawk":
        front = [(-0.85 * r, 0.6 * r), (-0.7 * s, 1.45 * s), (-0.2 * s, 1.2 * s), (0.0, 1.6 * s),
                 (0.3 * s, 1.25 * s), (0.55 * s, 1.4 * s), (0.55 * r, 0.85 * r), (0.0, 0.95 * r)]
    elif style in ("short", "beard"):
        front = [(-1.02 * r, 0.0), (-0.95 * r, 0.55 * r), (-0.5 * r, 0.95 * r), (0.2 * r, 1.08 * r),
                 (0.75 * r, 0.8 * r), (0.95 * r, 0.4 * r), (0.5 * r, 0.5 * r), (-0.5 * r, 0.35 * r)]
    elif style == "bob":
        front = [(-1.12 * r, -0.55 * r), (-1.1 * r, 0.6 * r), (-0.5 * r, 1.05 * r), (0.3 * r, 1.1 * r),
                 (0.9 * r, 0.7 * r), (1.05 * r, 0.2 * r), (0.55 * r, 0.45 * r), (-0.45 * r, 0.3 * r),
                 (-0.7 * r, -0.55 * r)]
    elif style == "long":
        front = [(-1.05 * r, 0.1 * r), (-0.9 * r, 0.7 * r), (-0.3 * r, 1.08 * r), (0.45 * r, 1.02 * r),
                 (0.95 * r, 0.6 * r), (1.02 * r, 0.1 * r), (0.5 * r, 0.45 * r), (-0.5 * r, 0.3 * r)]
        back = [(-0.2 * r, 0.9 * r), (-1.2 * r, 0.6 * r), (-1.45 * s, -1.4 * s), (-0.95 * s, -2.2 * s),
                (-0.5 * r, -0.9 * r)]
    elif style == "ponytail":
        front = [(-1.02 * r, 0.05 * r), (-0.9 * r, 0.65 * r), (-0.35 * r, 1.06 * r), (0.4 * r, 1.04 * r),
                 (0.95 * r, 0.6 * r), (1.0 * r, 0.15 * r), (0.45 * r, 0.48 * r), (-0.5 * r, 0.3 * r)]
        back = [(-0.7 * r, 0.75 * r), (-1.5 * s, 0.9 * s), (-2.3 * s, 0.1 * s), (-2.0 * s, -0.9 * s),
                (-1.5 * s, -0.2 * s), (-0.95 * r, 0.35 * r)]
    elif style == "buns":
        front = [(-1.02 * r, 0.05 * r), (-0.85 * r, 0.7 * r), (-0.3 * r, 1.05 * r), (0.45 * r, 1.0 * r),
                 (0.95 * r, 0.55 * r), (0.98 * r, 0.15 * r), (0.4 * r, 0.45 * r), (-0.5 * r, 0.3 * r)]
        back = "buns"
    out = []
    if front:
        out.append(("hair", polygon("hair", front, shade(colour, 0.85), shade(colour, 1.25))))
    if back == "buns":
        out.append(("hair_back", circle("hair_back", 0.55 * s, colour, dark, x=-0.75 * r, y=0.85 * r)))
    elif back:
        out.append(("hair_back", polygon("hair_back", back, dark, colour)))
    return out


def headgear_shape(kind, r, trim, main):
    metal = "#c9ccd6"
    if kind == "band":
        pts = [(-1.02 * r, 0.25 * r), (1.0 * r, 0.35 * r), (0.98 * r, 0.58 * r), (-0.95 * r, 0.5 * r),
               (-1.6 * r, 0.2 * r), (-1.55 * r, 0.0)]
        return polygon("headgear", pts, trim, shade(trim, 1.3))
    if kind == "horns":
        pts = [(-0.7 * r, 0.6 * r), (-1.25 * r, 1.5 * r), (-0.3 * r, 0.85 * r), (0.3 * r, 0.9 * r),
               (1.0 * r, 1.6 * r), (0.75 * r, 0.6 * r), (0.0, 0.75 * r)]
        return polygon("headgear", pts, "#efe6d2", "#a8977a")
    if kind == "circlet":
        pts = [(-1.0 * r, 0.42 * r), (0.55 * r, 0.5 * r), (0.75 * r, 0.85 * r), (0.95 * r, 0.52 * r),
               (1.0 * r, 0.62 * r), (-0.98 * r, 0.56 * r)]
        return polygon("headgear", pts, "#ffd54f", "#fff3b0")
    if kind == "helm":
        pts = [(-1.1 * r, 0.1 * r), (-1.0 * r, 0.75 * r), (-0.4 * r, 1.15 * r), (0.4 * r, 1.15 * r),
               (1.0 * r, 0.75 * r), (1.15 * r, 0.3 * r), (0.6 * r, 0.25 * r), (0.55 * r, 0.55 * r),
               (-0.6 * r, 0.5 * r)]
        return polygon("headgear", pts, metal, shade(metal, 1.2))
    if kind == "cap":
        pts = [(-1.02 * r, 0.35 * r), (-0.8 * r, 0.95 * r), (0.1 * r, 1.15 * r), (0.85 * r, 0.75 * r),
               (1.65 * r, 0.45 * r), (1.6 * r, 0.32 * r), (0.9 * r, 0.4 * r)]
        return polygon("headgear", pts, main, shade(main, 1.25))
    if kind == "mask":
        pts = [(0.15 * r, -0.15 * r), (1.02 * r, -0.1 * r), (0.95 * r, -0.6 * r), (0.45 * r, -0.95 * r),
               (0.05 * r, -0.75 * r)]
        return polygon("headgear", pts, trim, shade(trim, 0.7))
    if kind == "goggles":
        pts = [(-1.02 * r, 0.45 * r), (0.55 * r, 0.55 * r), (0.6 * r, 0.3 * r), (1.0 * r, 0.28 * r),
               (1.02 * r, 0.72 * r), (0.5 * r, 0.8 * r), (-0.98 * r, 0.65 * r)]
        return polygon("headgear", pts, "#5d4037", "#8d6e63")
    return None


def parts(f, level, h, w):
    """Slots in draw order (back to front) with their one attachment each."""
    look = level_look(f, level)
    skin, main, trim, hair = look["skin"], look["main"], look["trim"], look["hair"]
    outfit = look["outfit"]
    skin_dark = shade(skin, 0.78)
    main_dark = shade(main, 0.65)
    trim_dark = shade(trim, 0.7)
    arm_r = 0.046 * w * (1.08 if f["female"] is False else 0.9)
    leg_r = 0.056 * w
    head_r = 0.125 * (0.96 + 0.04 * h)
    sleeve = skin if outfit == "vest" else main
    sleeve_dark = skin_dark if outfit == "vest" else main_dark
    forearm = main if outfit in ("suit", "armor", "coat") else skin
    forearm_dark = shade(forearm, 0.75)
    pants = trim if outfit in ("gi", "vest") else main
    pants_dark = shade(pants, 0.7)
    boots = "#2b2b35" if outfit in ("suit", "coat", "armor") else shade(trim, 0.55)
    fist = trim if outfit == "armor" else skin
    key = R.level_names(f)[level]

    def att(suffix):
        return f"{key}{suffix}"

    slots = []

    def slot(name, bone, attachment, colour="#ffffffff"):
        slots.append({"name": name, "bone": bone, "color": colour, "attachment": attachment["name"],
                      "attachments": [attachment]})

    # aura: hidden (alpha 0) unless an animation raises it
    # a flame-shaped glow around the body, licking upward
    aura = polygon(att("_aura"), [(0.0, -0.5 * h), (0.3 * w, -0.4 * h), (0.4 * w, 0.0), (0.36 * w, 0.4 * h),
                                  (0.42 * w, 0.72 * h), (0.2 * w, 0.6 * h), (0.16 * w, 0.98 * h),
                                  (0.02 * w, 0.74 * h), (-0.1 * w, 1.08 * h), (-0.18 * w, 0.72 * h),
                                  (-0.34 * w, 0.86 * h), (-0.34 * w, 0.45 * h), (-0.42 * w, 0.0),
                                  (-0.3 * w, -0.4 * h)], look["aura"], look["aura2"], outline=False)
    slot("aura", "hip", aura, look["aura"][:7] + "00")

    hs = hair_shapes(look["hairStyle"], head_r, look["hairScale"], hair)
    for sname, a in hs:
        if sname == "hair_back":
            a["name"] = att("_hair_back")
            slot("hair_back", "head", dict(a, y=a.get("y", 0.0) + 0.09 * h))
    # back arm
    slot("upperarmB", "upperarmB", capsule(att("_upperarmB"), 0.15 * h, arm_r, arm_r * 0.85, shade(sleeve, 0.85),
                                           shade(sleeve_dark, 0.85)))
    slot("lowerarmB", "lowerarmB", capsule(att("_lowerarmB"), 0.14 * h, arm_r * 0.9, arm_r * 0.75,
                                           shade(forearm, 0.85), shade(forearm_dark, 0.85)))
    slot("handB", "handB", circle(att("_handB"), arm_r * 1.25, shade(fist, 0.85), shade(fist, 0.6)))
    # back leg: the leg slots of the data contract are thighF/legF/footF and thighF2/legF2/footF2,
    # both showing the one leg drawing
    thigh = capsule(att("_thighB"), 0.23 * h, leg_r * 1.1, leg_r * 0.9, pants, pants_dark)
    shin = capsule(att("_legB"), 0.22 * h, leg_r * 0.85, leg_r * 0.7, pants, pants_dark)
    foot = polygon(att("_footB"), [(-0.02, -0.035 * w), (0.0, 0.04 * w), (0.11 * w, 0.045 * w),
                                   (0.13 * w, -0.035 * w)], boots, shade(boots, 1.4), rotation=-90,
                   x=0.01, y=0.0)
    back_tint = "#c8c8d0ff"
    slot("thighF", "thighB", thigh, back_tint)
    slot("legF", "legB", shin, back_tint)
    slot("footF", "footB", foot, back_tint)
    # waist: belt, sash or a long skirt
    if outfit in ("robe", "coat"):
        waist = polygon(att("_waist"), [(-0.13 * w, 0.05 * h), (0.13 * w, 0.05 * h), (0.2 * w, -0.28 * h),
                                        (0.0, -0.24 * h), (-0.22 * w, -0.3 * h)], main_dark, main)
    else:
        waist = polygon(att("_waist"), [(-0.12 * w, 0.06 * h), (0.12 * w, 0.06 * h), (0.13 * w, -0.04 * h),
                                        (0.03 * w, -0.05 * h), (-0.02 * w, -0.12 * h), (-0.1 * w, -0.11 * h),
                                        (-0.13 * w, -0.04 * h)], trim, trim_dark)
    slot("waist_doc", "hip", waist)
    # torso: wider at the shoulders; a vest shows the skin underneath
    chest_w = 0.135 * w * (0.86 if f["female"] else 1.0)
    body_pts = [(-0.1 * w, -0.01), (0.1 * w, -0.01), (chest_w * 0.95, 0.17 * h), (chest_w + 0.012, 0.27 * h),
                (chest_w * 0.8, 0.33 * h), (0.03, 0.35 * h), (-chest_w * 0.8, 0.33 * h),
                (-chest_w - 0.012, 0.27 * h), (-chest_w * 0.95, 0.17 * h)]
    body_fill = skin if outfit == "vest" else main
    slot("body", "torso", polygon(att("_body"), body_pts, shade(body_fill, 0.8), shade(body_fill, 1.15)))
    if outfit == "vest":
        trim_pts = [(-0.095 * w, 0.0), (-0.02 * w, 0.0), (0.02 * w, 0.3 * h), (-chest_w * 0.9, 0.31 * h),
                    (-chest_w - 0.01, 0.2 * h)]
        body_trim = polygon(att("_body_trim"), trim_pts, main_dark, main)
    elif outfit == "armor":
        body_trim = polygon(att("_body_trim"), [(-chest_w, 0.14 * h), (chest_w + 0.005, 0.14 * h),
                                                (chest_w, 0.3 * h), (0.02, 0.32 * h), (-chest_w, 0.3 * h)],
                            trim, shade(trim, 1.35))
    elif outfit == "gi":
        body_trim = polygon(att("_body_trim"), [(-0.02, 0.33 * h), (0.05, 0.33 * h), (0.07 * w, 0.12 * h),
                                                (0.02, 0.1 * h)], trim, trim_dark)
    elif outfit == "suit":
        body_trim = polygon(att("_body_trim"), [(-chest_w * 0.7, 0.16 * h), (chest_w * 0.8, 0.2 * h),
                                                (chest_w * 0.8, 0.25 * h), (-chest_w * 0.7, 0.21 * h)],
                            trim, trim_dark)
    else:  # coat, robe: a collar
        body_trim = polygon(att("_body_trim"), [(-chest_w, 0.27 * h), (0.04, 0.3 * h), (0.05, 0.37 * h),
                                                (-chest_w * 0.6, 0.42 * h)], trim, trim_dark)
    slot("body_trim", "torso", body_trim)
    # front leg
    slot("thighF2", "thighF", dict(thigh))
    slot("legF2", "legF", dict(shin))
    slot("footF2", "footF", dict(foot))
    # head
    slot("head", "head", circle(att("_head"), head_r, skin, skin_dark, x=0.0, y=0.09 * h))
    eye_y = 0.09 * h + 0.02 * head_r
    slot("eye", "head", polygon(att("_eye"), [(0.3 * head_r, eye_y + 0.05 * head_r),
                                              (0.58 * head_r, eye_y + 0.22 * head_r),
                                              (0.88 * head_r, eye_y + 0.12 * head_r),
                                              (0.82 * head_r, eye_y - 0.1 * head_r),
                                              (0.55 * head_r, eye_y - 0.12 * head_r)], "#f6f4f0ff", "#ffffffff",
                                 outlineWidth=OUTLINE_W * 0.7))
    slot("pupil", "head", circle(att("_pupil"), 0.09 * head_r, look["eye"], shade(look["eye"], 0.5),
                                 outline=False, x=0.68 * head_r, y=eye_y + 0.04 * head_r))
    if look["hairStyle"] == "beard":
        slot("beard", "head", polygon(att("_beard"), [(-0.1 * head_r, 0.09 * h - 0.1 * head_r),
                                                      (0.95 * head_r, 0.09 * h - 0.15 * head_r),
                                                      (0.7 * head_r, 0.09 * h - 1.25 * head_r),
                                                      (0.1 * head_r, 0.09 * h - 0.95 * head_r)],
                                      shade(hair, 0.9), hair))
    for sname, a in hs:
        if sname == "hair":
            a["name"] = att("_hair")
            slot("hair", "head", dict(a, y=0.09 * h))
    gear = headgear_shape(look["headgear"], head_r, trim, main)
    if gear:
        gear["name"] = att("_headgear")
        slot("headgear", "head", dict(gear, y=0.09 * h))
    # weapon in the front hand, behind the front arm
    if f["weapon"]:
        blade = polygon(att("_weapon"), [(-0.06 * h, -0.012), (0.3 * h, -0.016), (0.42 * h, 0.0),
                                         (0.3 * h, 0.016), (-0.06 * h, 0.012)], "#b0bec5", "#eceff1")
        slot("weapon", "weapon", blade)
    # front arm
    slot("upperarmF", "upperarmF", capsule(att("_upperarmF"), 0.15 * h, arm_r, arm_r * 0.85, sleeve, sleeve_dark))
    slot("lowerarmF", "lowerarmF", capsule(att("_lowerarmF"), 0.14 * h, arm_r * 0.9, arm_r * 0.75, forearm,
                                           forearm_dark))
    slot("handF", "handF", circle(att("_handF"), arm_r * 1.3, fist, shade(fist, 0.7)))
    return slots


# ---------------------------------------------------------------------------------------------
# motion: poses are rotation offsets (degrees) from the setup pose, plus hip/root moves

EASE = [0.42, 0.0, 0.58, 1.0]
AURA_ALPHA = 0.5  # the aura glows through, never hides the fighter
SNAP = [0.1, 0.75, 0.25, 1.0]   # fast start: strikes and recoils
WIND = [0.5, 0.0, 0.9, 0.6]     # slow start: anticipation

ROT_BONES = ["torso", "head", "upperarmB", "lowerarmB", "upperarmF", "lowerarmF", "thighB", "legB", "footB",
             "thighF", "legF", "footF", "hip"]

STANCE = dict(torso=-6, head=4, upperarmF=62, lowerarmF=75, upperarmB=55, lowerarmB=85, thighF=18, legF=-18,
              thighB=-8, legB=-14)
FLY = dict(torso=-8, head=6, upperarmF=55, lowerarmF=80, upperarmB=45, lowerarmB=90, thighF=30, legF=-55,
           thighB=12, legB=-48, footF=-20, footB=-25)
GUARD = dict(torso=-12, head=-6, upperarmF=100, lowerarmF=105, upperarmB=92, lowerarmB=118, thighF=22,
             legF=-28, thighB=-10, legB=-22, hip_y=-0.03)
CHARGE = dict(torso=-14, head=-10, upperarmF=-22, lowerarmF=70, upperarmB=-28, lowerarmB=78, thighF=35,
              legF=-45, thighB=-25, legB=-30, hip_y=-0.05)


def P(base=None, **kw):
    out = dict(base or {})
    out.update(kw)
    return out


class Anim:
    def __init__(self, name, duration, aura=0.0):
        self.name = name
        self.duration = duration
        self.keys = []       # (time, pose, curve)
        self.events = []
        self.aura = aura     # constant aura alpha, or a list of (time, alpha)
        self.scale = None    # root scale keys [(t, sx, sy, curve)]

    def key(self, t, pose, curve=None):
        self.keys.append((t, pose, curve or EASE))
        return self

    def event(self, t, name="hit", int_value=None):
        e = {"time": t, "name": name}
        if int_value is not None:
            e["int"] = int_value
        self.events.append(e)
        return self

    def to_json(self, h, aura_colour):
        bones_tl = {}
        used = set()
        for _, pose, _ in self.keys:
            used.update(k for k in pose if k in ROT_BONES)
        for b in ROT_BONES:
            if b not in used or all(float(p.get(b, 0.0)) == 0.0 for _, p, _ in self.keys):
                continue
            bones_tl.setdefault(b, {})["rotate"] = [
                dict(time=t, angle=float(pose.get(b, 0.0)), curve=c) for t, pose, c in self.keys]
        if any("hip_y" in p or "hip_x" in p for _, p, _ in self.keys):
            bones_tl.setdefault("hip", {})["translate"] = [
                dict(time=t, x=p.get("hip_x", 0.0) * h, y=p.get("hip_y", 0.0) * h, curve=c) for t, p, c in self.keys]
        if self.scale:
            bones_tl.setdefault("root", {})["scale"] = [dict(time=t, x=sx, y=sy, curve=c) for t, sx, sy, c in self.scale]
        for tl in bones_tl.values():
            for keys in tl.values():
                keys[-1].pop("curve", None)
                for k in keys:
                    if k.get("curve") == "linear":
                        k.pop("curve")
        rgb = aura_colour[:7]
        if isinstance(self.aura, list):
            ckeys = [dict(time=t, color=rgb + format(int(a * AURA_ALPHA * 255), "02x")) for t, a in self.aura]
        else:
            ckeys = [dict(time=0, color=rgb + format(int(self.aura * AURA_ALPHA * 255), "02x"))]
        out = {"name": self.name, "duration": self.duration, "bones": bones_tl,
               "slots": {"aura": {"color": ckeys}}}
        if self.events:
            out["events"] = self.events
        return out


def loop(name, duration, a, b, aura=0.0):
    """A loop that breathes between two poses and back."""
    return Anim(name, duration, aura).key(0, a).key(duration / 2, b).key(duration, a)


def motion_library(f):
    """Every animation a fighter skeleton carries, bent by the fighter's build and weapon."""
    heavy = f["look"]["width"] > 1.15
    agile = f["look"]["height"] < 0.95
    lean = -4 if agile else 0
    anims = []
    A = anims.append

    # --- neutral and movement ---
    A(loop("idle_fly", 1.2, P(FLY, hip_y=0.0), P(FLY, hip_y=-0.025, torso=FLY["torso"] - 3, legF=-60, legB=-52,
                                                   upperarmF=58)))
    A(loop("idle_stand", 1.4, P(STANCE), P(STANCE, hip_y=-0.012, torso=STANCE["torso"] - 3, upperarmF=66,
                                               lowerarmF=80)))
    A(Anim("idle", 1.6, aura=[(0, 0.0), (0.3, 0.85), (1.2, 0.85), (1.6, 0.4)])
      .key(0, P(FLY)).key(0.3, P(CHARGE, torso=8, head=14, hip_y=-0.04), WIND)
      .key(0.5, P(CHARGE, torso=14, head=22, upperarmF=-40, upperarmB=-45, hip_y=-0.02), SNAP)
      .key(1.3, P(CHARGE, torso=12, head=20, upperarmF=-38, upperarmB=-42, hip_y=-0.02))
      .key(1.6, P(STANCE)))
    A(loop("move_foward", 0.6, P(FLY, torso=-28 + lean, head=14, upperarmF=-15, lowerarmF=40, upperarmB=-30,
                                 lowerarmB=45, thighF=-5, legF=-35, thighB=-25, legB=-30),
           P(FLY, torso=-31 + lean, head=16, upperarmF=-20, lowerarmF=35, upperarmB=-35, lowerarmB=40, thighF=-10,
             legF=-40, thighB=-30, legB=-25, hip_y=-0.015)))
    A(loop("move_backward", 0.7, P(FLY, torso=14, head=-4, upperarmF=85, lowerarmF=95, thighF=45, legF=-40,
                                   thighB=35, legB=-45),
           P(FLY, torso=16, head=-6, upperarmF=90, lowerarmF=100, thighF=50, legF=-45, thighB=38, legB=-50,
             hip_y=0.015)))

    # --- defence and energy ---
    A(Anim("guard", 0.2).key(0, P(STANCE)).key(0.12, P(GUARD), SNAP).key(0.2, P(GUARD)))
    A(Anim("guard_success", 0.25).key(0, P(GUARD, torso=2, hip_x=-0.03), SNAP)
      .key(0.1, P(GUARD, torso=-16, hip_x=-0.01)).key(0.25, P(GUARD)))
    A(Anim("counter_prepare", 0.3, aura=[(0, 0.0), (0.15, 0.35), (0.3, 0.0)])
      .key(0, P(STANCE)).key(0.12, P(STANCE, torso=10, upperarmF=20, lowerarmF=120, upperarmB=-40,
                                    lowerarmB=110, hip_y=-0.04), WIND)
      .key(0.3, P(STANCE, torso=12, upperarmF=15, lowerarmF=125, upperarmB=-45, lowerarmB=115, hip_y=-0.045)))
    counter = (Anim("counter", 0.55)
               .key(0, P(STANCE, torso=12, upperarmF=15, lowerarmF=125, upperarmB=-45, hip_y=-0.045))
               .key(0.1, P(STANCE, torso=-22, upperarmF=88, lowerarmF=-30, upperarmB=-30, lowerarmB=60), SNAP)
               .key(0.22, P(STANCE, torso=-8, upperarmF=40, lowerarmF=70, upperarmB=20, lowerarmB=80))
               .key(0.3, P(STANCE, torso=-20, thighF=95, legF=0, footF=-30, thighB=-20, legB=-10, upperarmF=30,
                           lowerarmF=100), SNAP)
               .key(0.55, P(STANCE)))
    A(counter.event(0.1).event(0.3))
    for colour in R.CHARGE_COLORS:
        A(Anim(f"charge_{colour}", 0.4, aura=[(0, 0.55), (0.2, 0.85), (0.4, 0.55)])
          .key(0, P(CHARGE)).key(0.1, P(CHARGE, torso=-12, hip_y=-0.055, upperarmF=-20, upperarmB=-26))
          .key(0.2, P(CHARGE, torso=-15, hip_y=-0.05, upperarmF=-24)).key(0.3, P(CHARGE, torso=-13, hip_y=-0.057))
          .key(0.4, P(CHARGE)))

    # --- attack combo: anticipation, impact (the event), recovery ---
    A(Anim("basic_attack_punch_01", 0.4)
      .key(0, P(STANCE)).key(0.05, P(STANCE, torso=-2, upperarmF=45, lowerarmF=110), WIND)
      .key(0.1, P(STANCE, torso=-14, upperarmF=88, lowerarmF=-30, upperarmB=45, hip_x=0.02), SNAP)
      .key(0.2, P(STANCE, torso=-12, upperarmF=86, lowerarmF=-25, upperarmB=45, hip_x=0.02))
      .key(0.4, P(STANCE)).event(0.1))
    A(Anim("basic_attack_punch_02", 0.4)
      .key(0, P(STANCE)).key(0.06, P(STANCE, torso=4, upperarmB=20, lowerarmB=120), WIND)
      .key(0.11, P(STANCE, torso=-22, upperarmB=98, lowerarmB=-22, upperarmF=30, lowerarmF=110, hip_x=0.03), SNAP)
      .key(0.22, P(STANCE, torso=-20, upperarmB=95, lowerarmB=-18, upperarmF=30, lowerarmF=110, hip_x=0.03))
      .key(0.4, P(STANCE)).event(0.11))
    A(Anim("basic_attack_punch_03", 0.45)
      .key(0, P(STANCE)).key(0.07, P(STANCE, torso=-10, upperarmF=-10, lowerarmF=120, hip_y=-0.04), WIND)
      .key(0.14, P(STANCE, torso=12, head=12, upperarmF=160, lowerarmF=15, thighF=5, hip_y=0.02), SNAP)
      .key(0.26, P(STANCE, torso=10, head=10, upperarmF=155, lowerarmF=20, hip_y=0.02))
      .key(0.45, P(STANCE)).event(0.14))
    kick_leg = 150 if f["weapon"] is False else 120
    A(Anim("basic_attack_kick_04", 0.55)
      .key(0, P(STANCE)).key(0.1, P(STANCE, torso=8, thighF=70, legF=-100, hip_y=0.01), WIND)
      .key(0.18, P(STANCE, torso=24, head=-6, thighF=kick_leg * 0.7, legF=0, footF=-10, thighB=-15,
                   upperarmF=20, upperarmB=100, hip_x=0.03), SNAP)
      .key(0.3, P(STANCE, torso=22, thighF=kick_leg * 0.68, legF=-5, upperarmB=100, hip_x=0.03))
      .key(0.55, P(STANCE)).event(0.18))

    # --- strong attack: a flurry of seven blows, then the push ---
    flurry = Anim("basic_attack_05", 1.1, aura=[(0, 0.0), (0.15, 0.5), (0.9, 0.5), (1.1, 0.0)])
    flurry.key(0, P(STANCE)).key(0.1, P(STANCE, torso=6, upperarmF=30, lowerarmF=120, upperarmB=20,
                                        lowerarmB=120), WIND)
    t = 0.15
    for i in range(7):
        front = i % 2 == 0
        pose = P(STANCE, torso=-16 - 4 * (i % 3), upperarmF=88 if front else 35,
                 lowerarmF=-30 if front else 110, upperarmB=35 if front else 96, lowerarmB=110 if front else 0,
                 hip_x=0.02)
        flurry.key(t, pose, SNAP)
        flurry.event(t)
        t += 0.1
    flurry.key(0.88, P(STANCE, torso=10, upperarmF=20, lowerarmF=130, upperarmB=10, lowerarmB=130), WIND)
    flurry.key(0.95, P(STANCE, torso=-26, upperarmF=92, lowerarmF=-30, upperarmB=88, lowerarmB=-22, hip_x=0.04), SNAP)
    flurry.event(0.95, "SetHitDataIndex", 9)
    flurry.key(1.1, P(STANCE, torso=-20, upperarmF=85, lowerarmF=-25, upperarmB=80, lowerarmB=-18, hip_x=0.03))
    A(flurry)

    # --- dash ---
    dash = P(FLY, torso=-62 + lean, head=40, upperarmF=-40, lowerarmF=20, upperarmB=-50, lowerarmB=25,
             thighF=-40, legF=-10, thighB=-50, legB=-5)
    for colour in R.CHARGE_COLORS:
        A(Anim(f"fast_move_foward_{colour}", 0.3, aura=0.7).key(0, dash)
          .key(0.15, P(dash, torso=dash["torso"] - 3, hip_y=-0.01)).key(0.3, dash))
    # teleport kicks: side kicks from the right or left, an axe kick from above, a rising kick from below
    A(Anim("basic_attack_kick_01", 0.4).key(0, P(FLY, thighF=60, legF=-110), WIND)
      .key(0.1, P(FLY, torso=30, thighF=110, legF=0, footF=-20, upperarmB=110), SNAP)
      .key(0.4, P(FLY)))
    A(Anim("basic_attack_kick_07", 0.4).key(0, P(FLY, torso=-20, thighB=-60, legB=-80), WIND)
      .key(0.1, P(FLY, torso=35, head=-10, thighB=95, legB=0, footB=-10, thighF=-20, upperarmF=120), SNAP)
      .key(0.4, P(FLY)))
    A(Anim("basic_attack_kick_03", 0.4).key(0, P(FLY, torso=15, thighF=150, legF=-10), WIND)
      .key(0.12, P(FLY, torso=-30, thighF=40, legF=0, footF=-40, upperarmF=20, upperarmB=20), SNAP)
      .key(0.4, P(FLY)))
    A(Anim("basic_attack_kick_05", 0.4).key(0, P(FLY, torso=-15, thighF=0, legF=-120, hip_y=-0.04), WIND)
      .key(0.12, P(FLY, torso=28, head=10, thighF=170, legF=0, footF=10, upperarmF=-30, upperarmB=-40), SNAP)
      .key(0.4, P(FLY)))
    A(Anim("basic_attack_01", 0.45).key(0, P(FLY)).key(0.12, P(FLY, torso=25, thighF=115, legF=0), SNAP)
      .key(0.45, P(FLY)))
    A(Anim("basic_attack_02", 0.45).key(0, P(FLY)).key(0.12, P(FLY, torso=-10, upperarmB=-70, lowerarmB=120,
                                                                   thighB=-40), SNAP).key(0.45, P(FLY)))
    A(Anim("teleport_in", 0.2, aura=[(0, 0.0), (0.1, 0.9), (0.2, 0.0)]).key(0, P(FLY)).key(0.2, P(GUARD)))
    anims[-1].scale = [(0, 1.0, 1.0, EASE), (0.2, 0.05, 1.4, "linear")]
    A(Anim("teleport_out", 0.2, aura=[(0, 0.9), (0.2, 0.0)]).key(0, P(GUARD)).key(0.2, P(FLY)))
    anims[-1].scale = [(0, 0.05, 1.4, SNAP), (0.2, 1.0, 1.0, "linear")]

    # --- KI blasts: a palm thrust of either hand ---
    A(Anim("skill_multi_fireball", 0.45)
      .key(0, P(STANCE)).key(0.1, P(STANCE, torso=6, upperarmF=10, lowerarmF=130), WIND)
      .key(0.18, P(STANCE, torso=-16, upperarmF=90, lowerarmF=-33, hip_x=0.01), SNAP)
      .key(0.3, P(STANCE, torso=-14, upperarmF=88, lowerarmF=-30)).key(0.45, P(STANCE)))
    A(Anim("skill_multi_fireball3", 0.45)
      .key(0, P(STANCE)).key(0.1, P(STANCE, torso=8, upperarmB=10, lowerarmB=130), WIND)
      .key(0.18, P(STANCE, torso=-20, upperarmB=96, lowerarmB=-25, hip_x=0.01), SNAP)
      .key(0.3, P(STANCE, torso=-18, upperarmB=94, lowerarmB=-22)).key(0.45, P(STANCE)))

    # --- ultimate: charge up at the hip, thrust both hands, hold, recover ---
    cup = P(STANCE, torso=14, head=-4, upperarmF=-35, lowerarmF=120, upperarmB=-40, lowerarmB=125, hip_y=-0.04,
            thighF=30, legF=-35)
    thrust = P(STANCE, torso=-18, head=4, upperarmF=92, lowerarmF=-30, upperarmB=88, lowerarmB=-22, hip_x=0.02,
               thighF=35, legF=-25, thighB=-20)
    A(Anim("ultimate_skill_start", 1.6, aura=[(0, 0.2), (0.9, 0.9), (1.6, 0.7)])
      .key(0, P(STANCE)).key(0.5, cup, WIND).key(0.8, P(cup, torso=16, hip_y=-0.045))
      .key(1.0, P(cup, torso=13)).key(1.2, thrust, SNAP).key(1.6, P(thrust, torso=-16)))
    A(loop("ultimate_skill_loop", 0.3, thrust, P(thrust, torso=-20, hip_x=0.015), aura=0.8))
    A(Anim("ultimate_skill_end", 0.5, aura=[(0, 0.7), (0.5, 0.0)]).key(0, thrust).key(0.5, P(STANCE)))

    # --- hit reactions ---
    A(Anim("hit_01", 0.35).key(0, P(STANCE, torso=16, head=26, upperarmF=20, hip_x=-0.02), SNAP)
      .key(0.12, P(STANCE, torso=12, head=20, upperarmF=25)).key(0.35, P(STANCE)))
    A(Anim("hit_02", 0.35).key(0, P(STANCE, torso=-28, head=-20, upperarmF=30, lowerarmF=90, upperarmB=30,
                                    hip_y=-0.03), SNAP)
      .key(0.14, P(STANCE, torso=-24, head=-16, hip_y=-0.03)).key(0.35, P(STANCE)))
    A(Anim("hit_03", 0.38).key(0, P(STANCE, torso=26, head=18, upperarmF=150, lowerarmF=20, upperarmB=140,
                                    thighF=35, hip_x=-0.03), SNAP)
      .key(0.15, P(STANCE, torso=20, head=15, upperarmF=130, upperarmB=120)).key(0.38, P(STANCE)))
    A(Anim("hit_04", 0.35).key(0, P(STANCE, torso=-10, head=10, thighF=40, legF=-60, thighB=10, legB=-60,
                                    hip_y=-0.07, upperarmF=10, upperarmB=5), SNAP)
      .key(0.15, P(STANCE, torso=-8, hip_y=-0.06)).key(0.35, P(STANCE)))
    knock = P(FLY, torso=38, head=30, upperarmF=150, lowerarmF=10, upperarmB=160, lowerarmB=10, thighF=70,
              legF=-20, thighB=50, legB=-15)
    A(Anim("hit_knock", 0.6).key(0, P(knock, torso=20), SNAP).key(0.25, knock).key(0.6, P(knock, torso=42)))
    A(Anim("die", 0.6).key(0, P(knock, torso=30), SNAP)
      .key(0.35, P(STANCE, torso=22, head=35, upperarmF=150, lowerarmF=20, upperarmB=165, lowerarmB=15,
                   thighF=25, legF=-20, thighB=10, legB=-10))
      .key(0.6, P(STANCE, torso=24, head=38, upperarmF=155, lowerarmF=10, upperarmB=170, lowerarmB=10,
                  thighF=22, legF=-12, thighB=8, legB=-6)))
    sway = P(STANCE, torso=6, head=-24, upperarmF=-10, lowerarmF=20, upperarmB=-15, lowerarmB=15, thighF=10,
             legF=-10)
    A(Anim("stun", 0.8).key(0, sway).key(0.4, P(sway, torso=-6, head=-30, hip_x=0.015))
      .key(0.8, sway))
    pain = P(STANCE, torso=-30, head=-25, upperarmF=40, lowerarmF=120, upperarmB=50, lowerarmB=120, thighF=45,
             legF=-70, hip_y=-0.06)
    for i, (amp, period) in enumerate([(4, 0.3), (7, 0.22), (10, 0.16)], start=1):
        A(Anim(f"skill_ultimate_pain_phase_{i:02d}", period * 2).key(0, pain)
          .key(period, P(pain, torso=pain["torso"] - amp, head=pain["head"] - amp)).key(period * 2, pain))

    if heavy:
        # heavier builds move a little slower through the same motion
        for a in anims:
            if a.name.startswith(("idle", "move_")):
                scale_times(a, 1.15)
    return anims


def scale_times(anim, k):
    anim.duration = round(anim.duration * k, 4)
    anim.keys = [(round(t * k, 4), p, c) for t, p, c in anim.keys]
    anim.events = [dict(e, time=round(e["time"] * k, 4)) for e in anim.events]
    if isinstance(anim.aura, list):
        anim.aura = [(round(t * k, 4), a) for t, a in anim.aura]


# The animation names every fighter skeleton carries (checked by the content tests).
def animation_names(f=None):
    return [a.name for a in motion_library(f or R.FIGHTERS[0])]


def hit_point_bones(f):
    return ["handF", "handB", "footF", "footB"] + (["weaponTip"] if f["weapon"] else [])


def skeleton(f, level):
    look = f["look"]
    h, w = look["height"], look["width"]
    name = R.level_names(f)[level]
    aura_colour = level_look(f, level)["aura"]
    return {
        "name": name,
        "mix": 0.08,
        "bones": bones(h, w, f["weapon"]),
        "slots": parts(f, level, h, w),
        "animations": [a.to_json(h, aura_colour) for a in motion_library(f)],
    }


def battle_skeleton(f, level):
    """The skeleton the fighter plays on the stage: the figure at its stage scale, the root bone
    lowered from the holder to the body's bottom so the feet stand on the ground. (The
    portraits draw the unscaled figure.)"""
    data = skeleton(f, level)
    root = data["bones"][0]
    root.update(y=-figure.root_lift(), scaleX=figure.FIGURE_SCALE, scaleY=figure.FIGURE_SCALE)
    return data


def skeleton_template(f, level):
    """The object template a fighter level's animatorController names."""
    name = R.level_names(f)[level]
    ghost = level_look(f, level)["aura"]
    children = [{"name": "GameHitPoint", "components": [{"type": "BoneFollower", "bone": b}]}
                for b in hit_point_bones(f)]
    children += effects.hands()
    if level >= 1:
        children.append(effects.power_aura(level))
    return {
        "name": name,
        "components": [
            {"type": "SkeletonAnimation", "skeletonData": f"Skeletons/Data/{name}", "animationName": "idle_fly",
             "loop": True, "timeScale": 1},
            {"type": "SkeletonRenderer", "sortingLayer": "Default", "sortingOrder": 0},
            {"type": "SkeletonGhost", "ghostingEnabled": False, "spawnInterval": 2, "fadeFrames": 10,
             "color": ghost[:7] + "80"},
        ],
        "children": children,
    }


def slot_names(f, level):
    return [s["name"] for s in parts(f, level, f["look"]["height"], f["look"]["width"])]
