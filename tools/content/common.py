"""Writing helpers shared by the generators: stable JSON text and an output tree."""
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
