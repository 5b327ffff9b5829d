#!/usr/bin/env python3
"""Writes the game's generated content below an asset root.

    python3 tools/gen_content.py                 # rewrite the committed assets/
    python3 tools/gen_content.py --out /tmp/x    # write a fresh copy elsewhere (the tests do)
    python3 tools/gen_content.py --list          # print what would be written

Only the Python standard library is used; the output is deterministic.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import characters, common, shells, skeletons, stages, tables  # noqa: E402

GENERATORS = [tables, characters, skeletons, stages, shells]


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
