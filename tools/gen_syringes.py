#!/usr/bin/env python3
"""Writes the syringe templates under content/Resources/.

Run from the repository root: python3 tools/gen_syringes.py
Items/SyringeBase is the syringe standing upright with its needle up: a glass barrel holding the
serum, the plunger below it and the steel needle above, whose collider (tagged "Blade") is the
only one that pierces. The four serums (Items/SyringeAcid and the others) patch its id and the
liquid's colour. The output is content: edit the values here and run again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_files import vec, write_json  # noqa: E402

HEADER = "// Written by tools/gen_syringes.py: edit the script and run it again.\n"

# Sizes in units, the syringe's origin at the barrel's centre.
BARREL = (0.12, 0.36)
NEEDLE = (0.018, 0.16)
NEEDLE_Y = BARREL[1] / 2 + NEEDLE[1] / 2
PLUNGER_ROD = (0.04, 0.12)
PLUNGER_PLATE = (0.13, 0.03)

# The slide along the syringe's axis, from its origin to the pierced point: the needle's tip is
# 0.34 out, the barrel's end 0.18. It sinks in to 0.2 at most and falls out past 0.36, a little
# short of the limit of 0.38 that dragging pulls it to.
SLIDE = {"minLimitSlider": 0.2, "maxLimitSlider": 0.38, "jointTranslationBreak": 0.36,
         "maxForce": 25, "maxTorque": 4, "maxObjectPirce": 1}

SERUMS = {"SyringeAcid": "#5fd35a", "SyringeDead": "#23232a", "SyringeZombie": "#2f6b34",
          "SyringeRevive": "#a8dcf5"}
BASE_SERUM = "SyringeAcid"

GLASS = "#d9eef4"
STEEL = "#b8c3cf"
PLUNGER = "#e9ecef"


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * factor), int(g * factor), int(b * factor))


def px(v):
    return int(round(v * 100))


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(ca, cb))


def barrel_sprite(liquid):
    """The glass barrel tinted by its serum, which fills its lower two thirds; tick marks and a
    glint."""
    w, h = px(BARREL[0]), px(BARREL[1])
    glass = mix(GLASS, liquid, 0.35)
    marks = [{"shape": "box", "at": {"x": 3, "y": 3}, "size": {"x": w - 6, "y": int(h * 0.66)}, "fill": liquid,
              "radius": 2}]
    marks += [{"shape": "box", "at": {"x": w - 6, "y": y}, "size": {"x": 3, "y": 1}, "fill": shade(GLASS, 0.55)}
              for y in range(8, h - 6, 6)]
    marks.append({"shape": "box", "at": {"x": 3, "y": 6}, "size": {"x": 2, "y": h - 14}, "fill": "#ffffffaa"})
    return {"shape": "box", "size": {"x": w, "y": h}, "fill": glass, "outline": shade(glass, 0.6),
            "outlineWidth": 2, "radius": 3, "marks": marks}


def part(name, size, y, fill, order, shape="box"):
    w, h = px(size[0]), px(size[1])
    return {"name": name, "transform": {"position": vec(0, y)}, "components": [
        {"type": "SpriteRenderer", "sprite": {"shape": shape, "size": {"x": max(2, w), "y": h}, "fill": fill,
                                              "outline": shade(fill, 0.6), "outlineWidth": 1 if w < 4 else 2},
         "sortingLayerName": "Object", "sortingOrder": order}]}


def base_template():
    needle = part("needle", NEEDLE, NEEDLE_Y, STEEL, 0)
    needle["tag"] = "Blade"
    needle["components"].append({"type": "BoxCollider2D", "size": vec(*NEEDLE)})
    rod_y = -BARREL[1] / 2 - PLUNGER_ROD[1] / 2
    plate_y = rod_y - PLUNGER_ROD[1] / 2 - PLUNGER_PLATE[1] / 2
    return {
        "name": "Syringe",
        "layer": "Weapon",
        "components": [
            {"type": "SpriteRenderer", "sprite": barrel_sprite(SERUMS[BASE_SERUM]), "sortingLayerName": "Object",
             "sortingOrder": 1},
            {"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "size": vec(*BARREL)},
            {"type": "BaseSyringe", "objectID": BASE_SERUM, **SLIDE},
        ],
        "children": [
            needle,
            part("plungerRod", PLUNGER_ROD, rod_y, PLUNGER, 0),
            {**part("plungerPlate", PLUNGER_PLATE, plate_y, PLUNGER, 0),
             "components": part("plungerPlate", PLUNGER_PLATE, plate_y, PLUNGER, 0)["components"] +
             [{"type": "BoxCollider2D", "size": vec(*PLUNGER_PLATE)}]},
        ],
    }


def main():
    write_json("Items/SyringeBase", base_template(), HEADER)
    for serum, liquid in SERUMS.items():
        write_json("Items/" + serum, {
            "base": "Items/SyringeBase", "name": serum,
            "components": {"BaseSyringe": {"objectID": serum},
                           "SpriteRenderer": {"sprite": barrel_sprite(liquid)}}}, HEADER)


if __name__ == "__main__":
    main()
