#!/usr/bin/env python3
"""Writes the UI screens and popups under assets/UI/ (splash, main menu, message,
fighter-message, ads-message, reward and policy popups).

Run:  python3 tools/gen_ui_screens.py [--out ASSETS_DIR] [--list]
(--out defaults to the repository's assets/; --list prints each written file relative to it).
The screens themselves are built by the package tools/ui_screens/: style.py (fonts, palette),
widgets.py (shared node builders) and one module per screen group. The output is committed; a
build never runs this.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # the tests run this from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ui_screens  # noqa: E402


def main():
    args = sys.argv[1:]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    if "--out" in args:
        out = args[args.index("--out") + 1]
    for ident, build in ui_screens.all_screens().items():
        rel = "UI/" + ident + ".json"
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
        if "--list" in args:
            print(rel)


if __name__ == "__main__":
    main()
