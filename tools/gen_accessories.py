#!/usr/bin/env python3
"""Writes the templates of the worn accessories under content/Resources/.

Run from the repository root: python3 tools/gen_accessories.py (then python3 tools/make_gameplay_ui.py,
which draws the menu icon from the template's own drawings).
The output is content: edit the shapes, colours and numbers here and run again (the JSON is
committed). Drawings are at 100 pixels per unit and sit in the template itself, so the icon
script can read them.

  Items/RespiratorMask.json   the respirator mask: a grey rubber cup with two filter discs
"""
from content_files import write_json
from gen_materials import body, box, drawing, mark, node, renderer, shade

HEADER = "// Written by tools/gen_accessories.py; edit the script and run it again.\n"
ITEM_LAYER = "Weapon"  # lying on the field: selectable, picked up by a human's Active

RUBBER = "#6f7680"
FILTER = "#4a5058"
FILTER_RIM = "#9aa1aa"
STRAP = "#3b3f45"


def filter_disc(name, x, size, order):
    """One filter cartridge: a dark disc with a light rim and a slotted grille."""
    d = drawing("circle", size, size, FILTER, outline=shade(FILTER, 0.55), width=2, shading=0.2,
                marks=[mark("circle", size * 0.2, size * 0.2, size * 0.6, size * 0.6, fill=FILTER_RIM,
                            outline=shade(FILTER_RIM, 0.6), width=1),
                       mark("box", size * 0.3, size * 0.44, size * 0.4, size * 0.12, fill=shade(FILTER, 0.7))])
    return node(name, x, -0.02, components=[renderer(d, order=order)])


def respirator_mask():
    # A half mask as a player knows it from its picture: the rubber cup over mouth and nose in
    # the middle, a filter disc at each cheek and the head strap behind, over the front of the
    # face. The cup carries the item's body, collider and controller.
    w, h = 16, 18
    cup = drawing("box", w, h, RUBBER, outline=shade(RUBBER, 0.55), width=2, shading=0.25, radius=5,
                  marks=[mark("box", 4, 5, 8, 2, fill=shade(RUBBER, 0.6)), mark("box", 4, 9, 8, 2, fill=shade(RUBBER, 0.6))])
    strap = drawing("box", 34, 4, STRAP, outline=shade(STRAP, 0.6), width=1, shading=0)
    return node("RespiratorMask", layer=ITEM_LAYER,
                components=[renderer(cup, order=2), body(), box(0.3, 0.18),
                            {"type": "RespiratorMaskController", "objectID": "RespiratorMask"}],
                children=[node("strap", 0, 0.045, components=[renderer(strap, order=0)]),
                          filter_disc("filterBack", -0.095, 13, 1), filter_disc("filterFront", 0.095, 13, 3)])


def main():
    write_json("Items/RespiratorMask", respirator_mask(), HEADER)


if __name__ == "__main__":
    main()
