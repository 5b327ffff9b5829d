#!/usr/bin/env python3
"""Renders the game's PNG art below an asset root: fighter portraits (UI/Portraits/) from the
skeletons, the menu icons (UI/Icons/), the menus' art kit and stage pictures (UI/Kit/), and the
battle camera's screen effects with the camera template (Effects/Screen/, Battle/BattleCamera).

    python3 tools/gen_art.py                 # rewrite the committed assets/
    python3 tools/gen_art.py --out /tmp/x    # write a fresh copy elsewhere (the tests do)
    python3 tools/gen_art.py --list          # print what was written

Pure Python (standard library only) and deterministic, but slow: about a minute.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import common, icons, portraits, screenfx, uikit  # noqa: E402

GENERATORS = [portraits, icons, uikit, screenfx]


def main():
    return common.run(__doc__, GENERATORS)


if __name__ == "__main__":
    sys.exit(main())
