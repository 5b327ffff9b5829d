"""Skeleton data ("Skeletons/Data/{level}") and skeleton templates ("Skeletons/{level}")."""
import json

from . import rig
from . import roster as R
from .common import rounded


def generate(out):
    for f in R.FIGHTERS:
        for level, name in enumerate(R.level_names(f)):
            data = rounded(rig.battle_skeleton(f, level), 4)
            # skeleton data is large: one line per animation keeps diffs readable and files small
            head = {k: v for k, v in data.items() if k != "animations"}
            text = json.dumps(head, separators=(",", ":"))[:-1] + ',"animations":[\n'
            text += ",\n".join(json.dumps(a, separators=(",", ":")) for a in data["animations"])
            text += "\n]}\n"
            out.write_text(f"Skeletons/Data/{name}.json", text)
            out.write_json(f"Skeletons/{name}.json", rig.skeleton_template(f, level))
