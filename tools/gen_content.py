#!/usr/bin/env python3
"""Writes the game's generated content below an asset root.

    python3 tools/gen_content.py                 # rewrite the committed assets/
    python3 tools/gen_content.py --out /tmp/x    # write a fresh copy elsewhere (the tests do)
    python3 tools/gen_content.py --list          # print what would be written

Only the Python standard library is used; the output is deterministic.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import characters, common, effects, shells, skeletons, skills, stages, tables, ultimates  # noqa: E402

GENERATORS = [tables, characters, effects, skills, ultimates, skeletons, stages, shells]


def main():
    return common.run(__doc__, GENERATORS)


if __name__ == "__main__":
    sys.exit(main())
