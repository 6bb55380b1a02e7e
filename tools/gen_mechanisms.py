#!/usr/bin/env python3
"""Writes the connection tools (ropes, elastic, laths, steel bars, springs) and their icons
under content/Resources/.

Run from the repository root: python3 tools/gen_mechanisms.py
The templates are content: edit them here and run again (the output is committed).
"""
from content_files import vec, write_json

HEADER = "// Written by tools/gen_mechanisms.py; edit the script and run it again.\n"
CLEAR = "#00000000"

ROPE = "#a8844e"
ROPE_EDGE = "#6e5430"
ELASTIC = "#d9486a"
WOOD = "#b7834a"
WOOD_EDGE = "#7a5530"
STEEL = "#8f9eb0"
STEEL_EDGE = "#5c6878"
SPRING = "#b9c4d0"
SPRING_EDGE = "#6a7888"


def write(path, doc):
    write_json(path, doc, HEADER)


# A rope sags by up to about two thirds of its length when its ends come together; taut it is
# nearly straight.
SAG = {"keys": [{"time": 0, "value": 0.04, "outTangent": 0.9}, {"time": 0.5, "value": 0.42, "inTangent": 0.5,
                                                                    "outTangent": 0.35},
                {"time": 1, "value": 0.62, "inTangent": 0.2}]}


def rope(name, controller, colour, width):
    return {"name": name, "components": [
        {"type": "LineRenderer", "startColor": colour, "endColor": colour, "widthMultiplier": width,
         "sortingLayerName": "Effect", "sortingOrder": 30},
        {"type": controller, "idTool": name, "curveDeltaLength": SAG}]}


def tile(name, w, h, fill, edge, marks=None):
    """One repeat of a bar's drawing, laid from its left end along x."""
    d = {"shape": "box", "size": vec(w, h), "fill": fill, "outline": edge, "outlineWidth": 2, "shading": 0.2,
         "pivot": vec(0, 0.5), "name": name}
    if marks:
        d["marks"] = marks
    return d


def bar(name, controller, sprite, height, allow_rotate=None, id_tool=None):
    tool = {"type": controller, "idTool": id_tool or name}
    if allow_rotate is not None:
        tool["isAllowTargetRotate"] = allow_rotate
    sprite_node = {"name": "sprite"}
    if sprite:
        sprite_node["components"] = [{"type": "SpriteRenderer", "sprite": sprite, "drawMode": "Tiled",
                                      "size": vec(1, height), "sortingLayerName": "Effect", "sortingOrder": 25}]
    return {"name": name, "components": [tool], "children": [sprite_node]}


def lath_tile():
    grain = [{"shape": "line", "points": [vec(2, 4), vec(38, 5)], "width": 1, "fill": "#9a6a3a"},
             {"shape": "line", "points": [vec(4, 9), vec(36, 8)], "width": 1, "fill": "#9a6a3a"}]
    return tile("WoodLathTile", 40, 14, WOOD, WOOD_EDGE, grain)


def steel_tile():
    bolt = [{"shape": "circle", "at": vec(16, 3), "size": vec(6, 6), "fill": "#c9d3de", "outline": STEEL_EDGE,
             "outlineWidth": 1}]
    return tile("SteelBarTile", 38, 12, STEEL, STEEL_EDGE, bolt)


def spring_tile():
    # One coil: a zigzag between the two rails, drawn as two slanted strokes.
    coil = [{"shape": "line", "points": [vec(0, 1), vec(7, 15)], "width": 3, "fill": SPRING_EDGE},
            {"shape": "line", "points": [vec(7, 15), vec(14, 1)], "width": 3, "fill": SPRING_EDGE},
            {"shape": "line", "points": [vec(0, 2), vec(7, 14)], "width": 1.5, "fill": SPRING},
            {"shape": "line", "points": [vec(7, 14), vec(14, 2)], "width": 1.5, "fill": SPRING}]
    return {"shape": "box", "size": vec(14, 16), "fill": CLEAR, "pivot": vec(0, 0.5), "name": "SpringCoil",
            "marks": [dict(m, clip=False) for m in coil]}


def icon(marks):
    # On a clear tile a clipped mark would be clipped away.
    return {"shape": "box", "size": vec(96, 96), "fill": CLEAR, "marks": [dict(m, clip=False) for m in marks]}


def icons():
    rope_curve = [vec(14, 78), vec(30, 40), vec(52, 26), vec(70, 34), vec(84, 70)]
    return {
        "Icons/Rope": icon([
            {"shape": "line", "points": rope_curve, "width": 9, "fill": ROPE_EDGE, "clip": False},
            {"shape": "line", "points": rope_curve, "width": 5, "fill": ROPE, "clip": False},
            {"shape": "circle", "at": vec(6, 70), "size": vec(16, 16), "fill": "#7a8794", "outline": "#4b5560",
             "outlineWidth": 2},
            {"shape": "circle", "at": vec(76, 62), "size": vec(16, 16), "fill": "#7a8794", "outline": "#4b5560",
             "outlineWidth": 2}]),
        "Icons/Elastic": icon([
            {"shape": "line", "points": [vec(12, 20), vec(30, 36), vec(48, 30), vec(66, 58), vec(84, 76)],
             "width": 10, "fill": "#8e2a44", "clip": False},
            {"shape": "line", "points": [vec(12, 20), vec(30, 36), vec(48, 30), vec(66, 58), vec(84, 76)],
             "width": 6, "fill": ELASTIC, "clip": False}]),
        "Icons/WoodLath": icon([
            {"shape": "box", "at": vec(8, 38), "size": vec(80, 20), "fill": WOOD, "outline": WOOD_EDGE,
             "outlineWidth": 3, "shading": 0.2},
            {"shape": "line", "points": [vec(14, 46), vec(82, 48)], "width": 2, "fill": "#9a6a3a"},
            {"shape": "circle", "at": vec(12, 42), "size": vec(10, 10), "fill": "#5c4025"},
            {"shape": "circle", "at": vec(74, 42), "size": vec(10, 10), "fill": "#5c4025"}]),
        "Icons/SteelBar": icon([
            {"shape": "box", "at": vec(6, 40), "size": vec(84, 16), "fill": STEEL, "outline": STEEL_EDGE,
             "outlineWidth": 3, "shading": 0.25},
            {"shape": "circle", "at": vec(10, 43), "size": vec(10, 10), "fill": "#c9d3de", "outline": STEEL_EDGE,
             "outlineWidth": 1},
            {"shape": "circle", "at": vec(76, 43), "size": vec(10, 10), "fill": "#c9d3de", "outline": STEEL_EDGE,
             "outlineWidth": 1}]),
        "Icons/InvisibleSteelLath": icon([
            {"shape": "box", "at": vec(6, 40), "size": vec(84, 16), "fill": "#8f9eb040", "outline": "#5c6878",
             "outlineWidth": 2, "radius": 3},
            {"shape": "line", "points": [vec(14, 48), vec(26, 48)], "width": 3, "fill": "#5c6878"},
            {"shape": "line", "points": [vec(38, 48), vec(58, 48)], "width": 3, "fill": "#5c6878"},
            {"shape": "line", "points": [vec(70, 48), vec(82, 48)], "width": 3, "fill": "#5c6878"}]),
        "Icons/Spring": icon(
            [{"shape": "line", "points": [vec(8 + 10 * i, 30 if i % 2 == 0 else 66) for i in range(9)],
              "width": 8, "fill": SPRING_EDGE, "clip": False},
             {"shape": "line", "points": [vec(8 + 10 * i, 30 if i % 2 == 0 else 66) for i in range(9)],
              "width": 4, "fill": SPRING, "clip": False}]),
        "Icons/LevelWater": liquid_icon("#3f92e6", "#2a6fb8", "#bfe3ff"),
        "Icons/LevelAcid": liquid_icon("#74d63c", "#3f8a1e", "#d9ff9e", bubbles="#c8ff8a"),
        "Icons/LevelLava": liquid_icon("#ff6a1e", "#b8360c", "#ffd35a", bubbles="#ffe08a"),
    }


def liquid_icon(fill, edge, surface, bubbles=None):
    """A tank filled two thirds with the liquid, its surface lighter."""
    marks = [{"shape": "box", "at": vec(10, 8), "size": vec(76, 80), "fill": "#2c3a46", "outline": "#8fa1b0",
              "outlineWidth": 3, "radius": 8},
             {"shape": "box", "at": vec(14, 12), "size": vec(68, 50), "fill": fill, "outline": edge, "outlineWidth": 2,
              "radius": 5, "shading": 0.2},
             {"shape": "box", "at": vec(14, 56), "size": vec(68, 7), "fill": surface, "radius": 3}]
    if bubbles:
        for x, y, r in [(30, 24, 9), (52, 34, 7), (64, 20, 10)]:
            marks.append({"shape": "circle", "at": vec(x, y), "size": vec(r, r), "fill": bubbles})
    return icon(marks)


def main():
    write("Tools/Rope", rope("Rope", "BaseRopeController", ROPE, 5))
    write("Tools/Elastic", rope("Elastic", "ElasticController", ELASTIC, 4))
    write("Tools/WoodLath", bar("WoodLath", "ToolFixedDistanceController", lath_tile(), 0.14, allow_rotate=False))
    write("Tools/SteelBar", bar("SteelBar", "ToolFixedDistanceController", steel_tile(), 0.12, allow_rotate=False))
    # The invisible lath holds like a steel bar and draws nothing.
    write("Tools/InvisibleSteelLath", bar("InvisibleSteelLath", "ToolFixedDistanceController", None, 0.12,
                                          allow_rotate=False))
    write("Tools/Spring", bar("Spring", "SpringSpiral", spring_tile(), 0.16))
    for path, doc in icons().items():
        write(path, doc)


if __name__ == "__main__":
    main()
