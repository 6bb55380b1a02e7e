"""What the content scripts share: the resource folder, points rounded as the templates hold
them, and writing a JSON resource under the line that names the script that wrote it."""
import json
import os

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")


def vec(x, y):
    return {"x": round(x, 3), "y": round(y, 3)}


def write_json(path, doc, header=None, root=RESOURCES):
    """Writes doc compactly to <root>/<path>.json, after the header line when there is one."""
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        if header:
            f.write(header)
        f.write(json.dumps(doc, separators=(",", ":")))
        f.write("\n")
