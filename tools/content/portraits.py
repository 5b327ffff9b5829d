"""Fighter portraits rendered from the skeletons: "UI/Portraits/{key}_avatar" (head and
shoulders, 128 x 128) and "UI/Portraits/{key}_avatar_full" (the whole fighter, 256 x 320), both
of the base level on a transparent background: the full portrait in the standing pose, the
small one in the setup pose (arms down, the face clear)."""
from . import raster, rig
from . import roster as R

SUPERSAMPLE = 2
POSE = ("idle_stand", 0.0)


def render(skel, width, height, crop, pose=POSE):
    """crop: (x0, y0, x1, y1) in skeleton units, fitted into the image keeping the aspect."""
    k = SUPERSAMPLE
    x0, y0, x1, y1 = crop
    scale = min(width / (x1 - x0), height / (y1 - y0))
    ox = (width - (x1 - x0) * scale) / 2 - x0 * scale
    oy = height - ((height - (y1 - y0) * scale) / 2 - y0 * scale)
    canvas = raster.Canvas(width * k, height * k)
    raster.draw_skeleton(canvas, skel, (scale * k, ox * k, oy * k), *pose)
    return canvas.downsample(k)


def generate(out):
    for f in R.FIGHTERS:
        skel = rig.skeleton(f, 0)
        bx0, by0, bx1, by1 = raster.bounds(skel, *POSE)
        pad = 0.04
        full = render(skel, 256, 320, (bx0 - pad, by0 - pad, bx1 + pad, by1 + pad))
        out.write_bytes(f"UI/Portraits/{f['key']}_avatar_full.png", full.png())
        # head and shoulders in the setup pose, so that no fist hides the face
        world, _ = raster.pose(skel, None, 0.0)
        hx, hy = raster.apply(world["head"], (0.0, 0.09 * f["look"]["height"]))
        half = 0.23 * max(1.0, f["look"]["width"] * 0.9)
        avatar = render(skel, 128, 128, (hx - half, hy - half * 1.1, hx + half, hy + half * 0.9), pose=(None, 0.0))
        out.write_bytes(f"UI/Portraits/{f['key']}_avatar.png", avatar.png())
