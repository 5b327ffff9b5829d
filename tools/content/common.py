"""Writing helpers shared by the generators: stable JSON text, an output tree and the command
line of a generator script."""
import argparse
import json
import os


def rounded(value, digits=4):
    """Floats rounded so that the text does not depend on tiny arithmetic noise."""
    if isinstance(value, float):
        r = round(value, digits)
        return 0.0 if r == 0 else r
    if isinstance(value, dict):
        return {k: rounded(v, digits) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [rounded(v, digits) for v in value]
    return value


def dumps(obj):
    return json.dumps(rounded(obj), indent=1, ensure_ascii=False) + "\n"


class Output:
    """Collects the files one generator run writes, below an asset root."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write_text(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        self.written.append(rel)

    def write_bytes(self, rel, data):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        self.written.append(rel)

    def write_json(self, rel, obj):
        self.write_text(rel, dumps(obj))


def run(doc, generators):
    """The command line of a generator script whose docstring is doc: runs every generator into
    --out (default: the committed assets/) and with --list prints the written files, relative to
    --out. Returns the exit status."""
    tools = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(tools, "..", "assets"), help="asset root to write into")
    parser.add_argument("--list", action="store_true", help="print the written files, relative to --out")
    args = parser.parse_args()
    out = Output(os.path.abspath(args.out))
    for gen in generators:
        gen.generate(out)
    if args.list:
        for rel in out.written:
            print(rel)
    return 0
