"""What the content scripts share: the resource folder, points rounded as the templates hold
them, and writing a JSON resource under the line that names the script that wrote it."""
import json
import os

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")


def vec(x, y):
    return {"x": round(x, 3), "y": round(y, 3)}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=None, pos=(0, 0), size=(100, 100)):
    """A template's RectTransform: anchors, pivot, anchored position and size delta."""
    anchor_max = anchor_max or anchor_min
    r = {"type": "RectTransform", "anchorMin": vec(*anchor_min), "anchorMax": vec(*anchor_max),
         "anchoredPosition": {"x": pos[0], "y": pos[1], "z": 0}, "sizeDelta": vec(*size)}
    if pivot:
        r["pivot"] = vec(*pivot)
    return r


def write_json(path, doc, header=None, root=RESOURCES):
    """Writes doc compactly to <root>/<path>.json, after the header line when there is one."""
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        if header:
            f.write(header)
        f.write(json.dumps(doc, separators=(",", ":")))
        f.write("\n")
