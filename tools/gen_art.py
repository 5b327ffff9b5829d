#!/usr/bin/env python3
"""Renders the game's PNG art below an asset root: fighter portraits (UI/Portraits/) from the
skeletons, and the menu icons (UI/Icons/).

    python3 tools/gen_art.py                 # rewrite the committed assets/
    python3 tools/gen_art.py --out /tmp/x    # write a fresh copy elsewhere (the tests do)
    python3 tools/gen_art.py --list          # print what was written

Pure Python (standard library only) and deterministic, but slow: about a minute.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import common, icons, portraits  # noqa: E402

GENERATORS = [portraits, icons]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="asset root to write into")
    parser.add_argument("--list", action="store_true", help="print the written files, relative to --out")
    args = parser.parse_args()
    out = common.Output(os.path.abspath(args.out))
    for gen in GENERATORS:
        gen.generate(out)
    if args.list:
        for rel in out.written:
            print(rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
