#!/usr/bin/env python3
"""Writes the clothes sets under content/Resources/Items/.

Run from the repository root: python3 tools/gen_clothes.py
Each set is a root with its BaseClothes and one piece per part it covers, named and shaped as the
human's parts of tools/gen_humans.py (a little larger, so the worn piece shows round its part),
pivoted where the part's object sits so that a worn piece lands on its part, and hinged to its
neighbour in the set while loose. A piece's item row (tools/gen_tables.py) gives its health and
material. The output is content: edit the values here and run again.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_humans as humans  # noqa: E402
from content_files import write_json  # noqa: E402

HEADER = "// Written by tools/gen_clothes.py: edit the script and run it again.\n"

# What each kind covers, and its ClothesType.
KINDS = {
    "Vest": ("Armor", ["UpperBody", "MiddleBody"]),
    "Armor": ("Armor", ["UpperBody", "MiddleBody", "ArmBack", "HandBack", "ArmFront", "HandFront"]),
    "Trousers": ("Trousers", ["LowerBody", "UpperLegBack", "LowerLegBack", "UpperLegFront", "LowerLegFront"]),
    "Helmet": ("Helmet", ["Head"]),
    "Boots": ("Boots", ["FootBack", "FootFront"]),
}

# The five outfits: their four items and colours (main, detail).
OUTFITS = {
    "Military": {"top": "Vest", "colours": {"Vest": ("#5d6b3c", "#48552c"), "Trousers": ("#6f7a4c", "#525c36"),
                                            "Helmet": ("#586a38", "#43512a"), "Boots": ("#3e3428", "#2c251c")}},
    "Johnwick": {"top": "Vest", "colours": {"Vest": ("#25272d", "#f1f1ee"), "Trousers": ("#2b2d34", "#1d1f24"),
                                            "Helmet": ("#202226", "#3a3d44"), "Boots": ("#18181b", "#2e2e33")}},
    "Medical": {"top": "Vest", "colours": {"Vest": ("#7cc7bf", "#e0433a"), "Trousers": ("#72bcb4", "#5fa59d"),
                                           "Helmet": ("#eef4f3", "#e0433a"), "Boots": ("#e3ebea", "#c2cecd")}},
    "Rockman": {"top": "Armor", "colours": {"Armor": ("#2f7ee0", "#62cbf3"), "Trousers": ("#2f7ee0", "#62cbf3"),
                                            "Helmet": ("#2f7ee0", "#62cbf3"), "Boots": ("#62cbf3", "#2f7ee0")}},
    "Motor": {"top": "Armor", "colours": {"Armor": ("#d3372c", "#2b2d33"), "Trousers": ("#30343b", "#22252a"),
                                          "Helmet": ("#d3372c", "#3a4656"), "Boots": ("#26282c", "#d3372c")}},
}

# How much larger than its part a piece is, in units.
GROW = 0.04
BY_NAME = {p[0]: p for p in humans.PARTS}


def px(v):
    return int(round(v * 100))


def detail_marks(kind, name, w, h, detail):
    """Pockets on a vest, a cross on medical white, plates on armour, a band on a helmet."""
    if kind == "Vest" and name == "UpperBody":
        if detail.lower() in ("#e0433a",):
            return [{"shape": "box", "at": {"x": w // 2 - 2, "y": h // 2 - 6}, "size": {"x": 4, "y": 12}, "fill": detail},
                    {"shape": "box", "at": {"x": w // 2 - 6, "y": h // 2 - 2}, "size": {"x": 12, "y": 4}, "fill": detail}]
        return [{"shape": "box", "at": {"x": 5, "y": 8}, "size": {"x": 9, "y": 8}, "fill": detail, "radius": 1},
                {"shape": "box", "at": {"x": w - 14, "y": 8}, "size": {"x": 9, "y": 8}, "fill": detail, "radius": 1}]
    if kind == "Armor" and name in ("UpperBody", "MiddleBody"):
        return [{"shape": "box", "at": {"x": 4, "y": h // 2 - 2}, "size": {"x": w - 8, "y": 4}, "fill": detail}]
    if kind == "Trousers" and name == "LowerBody":
        return [{"shape": "box", "at": {"x": 2, "y": h - 6}, "size": {"x": w - 4, "y": 3}, "fill": detail}]
    if kind == "Boots":
        return [{"shape": "box", "at": {"x": 2, "y": 1}, "size": {"x": w - 4, "y": 3}, "fill": detail}]
    return []


def piece_sprite(kind, name, main, detail):
    part = BY_NAME[name]
    shape, (cx, cy), size = part[2], part[3], part[4]
    ox, oy = humans.origin_of(part)
    if kind == "Helmet":
        return helmet_sprite(size, main, detail)
    sw, sh = humans.sprite_size(name, size)
    w, h = sw + GROW, sh + GROW
    pivot = (round((ox - (cx - w / 2)) / w, 4), round((oy - (cy - h / 2)) / h, 4))
    fill = humans.shade(main, 0.85) if name in humans.BACK else main
    doc = humans.sprite(humans.part_sprite_shape(shape), (w, h), fill, pivot)
    marks = detail_marks(kind, name, px(w), px(h), detail)
    if marks:
        doc["marks"] = marks
    return doc


def helmet_sprite(size, main, detail):
    """A dome over the top of the head with a band at its rim, pivoted at the head's centre."""
    r = size[0] / 2 + GROW / 2
    w, h = px(2 * r), px(r + 0.03)
    points = [{"x": 0, "y": 0}]
    for i in range(13):
        a = math.radians(180 - i * 15)
        points.append({"x": round(w / 2 + (w / 2) * math.cos(a), 2), "y": round(3 + (h - 3) * math.sin(a), 2)})
    points.append({"x": w, "y": 0})
    return {"shape": "polygon", "size": {"x": w, "y": h}, "points": points, "fill": main,
            "outline": humans.shade(main, 0.55), "outlineWidth": 2, "shading": 0.25,
            "pivot": {"x": 0.5, "y": round(0.03 / (r + 0.03), 4)},
            "marks": [{"shape": "box", "at": {"x": 0, "y": 0}, "size": {"x": w, "y": 5}, "fill": detail}]}


def piece_collider(kind, name):
    part = BY_NAME[name]
    shape, (cx, cy), size = part[2], part[3], part[4]
    ox, oy = humans.origin_of(part)
    if kind == "Helmet":
        return {"type": "CircleCollider2D", "radius": humans.num(size[0] / 2 + GROW / 2),
                "offset": humans.vec(0, 0.04)}
    return humans.collider(shape, (size[0] + GROW, size[1] + GROW), (round(cx - ox, 4), round(cy - oy, 4)))


def clothes_set(item, kind, colours):
    clothes_type, names = KINDS[kind]
    main, detail = colours
    origins = {n: humans.origin_of(BY_NAME[n]) for n in names}
    mx = sum(o[0] for o in origins.values()) / len(origins)
    my = sum(o[1] for o in origins.values()) / len(origins)
    pieces = []
    for n in names:
        part = BY_NAME[n]
        ox, oy = origins[n]
        components = [
            {"type": "SpriteRenderer", "sprite": piece_sprite(kind, n, main, detail), "sortingLayerName": "Object",
             "sortingOrder": humans.ORDER[n]},
            {"type": "Rigidbody2D"},
            {**piece_collider(kind, n), "sharedMaterial": {"friction": 0.6, "bounciness": 0}},
        ]
        parent = part[5]
        neighbour = parent if parent in names else (names[0] if n != names[0] else None)
        if neighbour:
            jx, jy = part[6] if parent in names else origins[neighbour]
            components.append({"type": "HingeJoint2D", "connectedBody": "../" + neighbour,
                               "anchor": humans.vec(jx - ox, jy - oy), "useLimits": True,
                               "lowerAngle": -20, "upperAngle": 20})
        components.append({"type": "ClothesPartController", "objectID": item})
        pieces.append({"name": n, "layer": "Weapon", "transform": {"position": humans.vec(ox - mx, oy - my)},
                       "components": components})
    return {"name": item, "layer": "Weapon", "components": [{"type": "BaseClothes", "clothesType": clothes_type}],
            "children": pieces}


def sets():
    out = {}
    for outfit, entry in OUTFITS.items():
        for kind in (entry["top"], "Trousers", "Helmet", "Boots"):
            out[outfit + kind] = clothes_set(outfit + kind, kind, entry["colours"][kind])
    return out


def main():
    for item, doc in sets().items():
        write_json("Items/" + item, doc, HEADER)


if __name__ == "__main__":
    main()
