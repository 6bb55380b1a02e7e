#!/usr/bin/env python3
"""Writes the connection tools (ropes, elastic, laths, steel bars, springs) and their icons, the
switchable mechanisms and the worn ones (jetpack, parachute) under content/Resources/.

Run from the repository root: python3 tools/gen_mechanisms.py
The templates are content: edit them here and run again (the output is committed).
"""
import math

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


# ---------------------------------------------------------------------------------------------
# Mechanisms: placeable items switched on and off from their action menu.

BELT = "#3a424c"
BELT_EDGE = "#1f252c"
METAL = "#9aa7b4"
METAL_EDGE = "#5c6878"
YELLOW = "#f2c230"
YELLOW_EDGE = "#a07a12"


def spr(shape, w, h, fill, edge=None, width=2, shading=0.2, radius=None, marks=None, pivot=None):
    d = {"shape": shape, "size": vec(w, h), "fill": fill}
    if edge:
        d["outline"] = edge
        d["outlineWidth"] = width
    if shading:
        d["shading"] = shading
    if radius:
        d["radius"] = radius
    if marks:
        d["marks"] = [dict(m, clip=False) for m in marks]
    if pivot:
        d["pivot"] = vec(*pivot)
    return d


def rend(sprite, order=0, layer="Object", size=None, mode=None):
    r = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": layer}
    if order:
        r["sortingOrder"] = order
    if mode:
        r["drawMode"] = mode
    if size:
        r["size"] = vec(*size)
    return r


def nd(name, x=0.0, y=0.0, components=None, children=None, rotation=None, scale=None, layer=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    t = {}
    if x or y:
        t["position"] = vec(x, y)
    if rotation is not None:
        t["rotation"] = {"x": 0, "y": 0, "z": rotation}
    if scale is not None:
        t["scale"] = {"x": scale[0], "y": scale[1], "z": 1}
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def box(w, h, x=0.0, y=0.0):
    c = {"type": "BoxCollider2D", "size": vec(w, h)}
    if x or y:
        c["offset"] = vec(x, y)
    return c


def item(name, controller, components, children, extra=None):
    ctrl = {"type": controller, "objectID": name}
    if extra:
        ctrl.update(extra)
    return {"name": name, "layer": "Weapon", "components": components + [ctrl], "children": children}


def wheel(name, x, y, d, fill, edge):
    spokes = [{"shape": "line", "points": [vec(d / 2, 3), vec(d / 2, d - 3)], "width": 2, "fill": edge},
              {"shape": "line", "points": [vec(3, d / 2), vec(d - 3, d / 2)], "width": 2, "fill": edge}]
    return nd(name, x, y, components=[rend(spr("circle", d, d, fill, edge, 2, 0.2, marks=spokes), 2)])


def conveyor_belt():
    w, h = 3.0, 0.36
    tread = spr("box", 20, 6, "#59636e", None, 0, 0, marks=[{"shape": "box", "at": vec(0, 0), "size": vec(8, 6),
                                                             "fill": "#2b3138"}], pivot=(0, 0.5))
    mains = [wheel("wheelL", -w / 2 + 0.18, 0, 32, METAL, METAL_EDGE), wheel("wheelR", w / 2 - 0.18, 0, 32, METAL,
                                                                                   METAL_EDGE)]
    smalls = [wheel("roller%d" % i, -0.9 + 0.6 * i, 0, 18, "#7b8794", METAL_EDGE) for i in range(4)]
    return item("ConveyorBelt", "ConveyorBeltController", [
        rend(spr("box", int(w * 100), int(h * 100), BELT, BELT_EDGE, 3, 0.2, radius=18)),
        {"type": "Rigidbody2D", "mass": 20}, box(w, h),
        {"type": "Animator", "states": [{"name": "Run", "clip": "Animations/Mechanics/BeltRun"}]}], [
        nd("tread", -w / 2 + 0.2, h / 2 - 0.03, components=[rend(tread, 3, size=(w - 0.4, 0.06), mode="Tiled")]),
        nd("mainWheel", children=mains),
        nd("smallWheel", children=smalls),
        nd("topEffector", 0, h / 2 + 0.01, components=[box(w - 0.1, 0.04), {"type": "SurfaceEffector2D"}])])


def hydraulic_ladder():
    top_y, stages = 2.1, 3
    stage_h = top_y / stages
    arm = spr("box", 8, int(stage_h * 100 * 1.05), YELLOW, YELLOW_EDGE, 2, 0.2, radius=3)
    parts = [nd("part%d" % i, 0, stage_h * (i + 0.5), children=[
        nd("armA", components=[rend(arm, 1)]), nd("armB", components=[rend(arm, 1)])]) for i in range(stages)]
    return item("HydraulicLadder", "HydraulicLadderController", [
        rend(spr("box", 160, 26, "#5b6672", "#343c45", 3, 0.25, radius=6)),
        {"type": "Rigidbody2D", "mass": 30}, box(1.6, 0.26)], [
        nd("containPart", children=parts),
        nd("trMiddeCollider", components=[box(0.3, top_y, 0, top_y / 2)]),
        nd("topLadder", 0, top_y, components=[rend(spr("box", 160, 16, "#c9d3de", METAL_EDGE, 2, 0.2, radius=4), 3),
                                               box(1.6, 0.16)])])


def jet_engine():
    flame = spr("polygon", 40, 70, "#ffb13b", "#e8661c", 2, 0.1)
    flame["points"] = [vec(4, 70), vec(36, 70), vec(20, 0)]
    return item("Jetengine", "JetengineController", [
        rend(spr("capsule", 44, 90, "#8793a0", "#4c5763", 3, 0.3,
                 marks=[{"shape": "box", "at": vec(6, 30), "size": vec(32, 10), "fill": "#d04a3a"}])),
        {"type": "Rigidbody2D", "mass": 6}, box(0.44, 0.9), {"type": "ConstantForce2D"}], [
        nd("engineEffect", 0, -0.78, components=[rend(flame, -1, layer="Effect")])])


def spring_table():
    roof_y = 0.8
    strut = spr("box", 8, 90, METAL, METAL_EDGE, 2, 0.2, radius=3)
    coil = spr("box", 30, 70, CLEAR, None, 0, 0, marks=[
        {"shape": "line", "points": [vec(2 + (26 if i % 2 else 0), 4 + 8 * i) for i in range(9)], "width": 3,
         "fill": SPRING_EDGE}], pivot=(0.5, 0))
    return item("SpringTable", "SpringTableController", [
        rend(spr("box", 140, 16, "#6f5132", "#47321e", 2, 0.2, radius=3)),
        {"type": "Rigidbody2D", "mass": 8}, box(1.4, 0.16)], [
        nd("containDiagonal", 0, roof_y / 2, children=[nd("strut1", -0.4, 0, components=[rend(strut, 1)]),
                                                      nd("strut2", 0.4, 0, components=[rend(strut, 1)])]),
        nd("containSping", 0, 0.08, components=[rend(coil, 2)]),
        nd("roof", 0, roof_y, components=[
            rend(spr("box", 140, 16, WOOD, WOOD_EDGE, 2, 0.2, radius=3), 3),
            {"type": "Rigidbody2D", "mass": 2}, box(1.4, 0.16),
            {"type": "SliderJoint2D", "connectedBody": "..", "angle": 90, "useLimits": True,
             "lowerTranslation": -0.55, "upperTranslation": 0, "enableCollision": False},
            {"type": "RelativeJoint2D", "connectedBody": "..", "maxTorque": 10000}])])


def trap():
    jaw_len = 0.5
    teeth = [{"shape": "polygon", "points": [vec(4 + 10 * i, 8), vec(9 + 10 * i, 18), vec(14 + 10 * i, 8)],
              "fill": "#d9e0e6"} for i in range(4)]
    def jaw(name, sign):
        pivot = (1, 0.2) if sign < 0 else (0, 0.2)
        sprite = spr("box", int(jaw_len * 100), 20, "#7d8894", "#444d57", 2, 0.25, marks=teeth, pivot=pivot)
        spikes = nd("spikes", components=[box(jaw_len, 0.08, sign * jaw_len / 2, 0.02)])
        return nd(name, sign * 0.02, 0.1, components=[rend(sprite, 2)], children=[spikes])
    return item("Trap", "TrapController", [
        rend(spr("box", 120, 16, "#4b535c", "#2b3138", 2, 0.2, radius=4)),
        {"type": "Rigidbody2D", "mass": 5}, box(1.2, 0.16),
        {"type": "Animator", "states": [{"name": "Idle", "clip": "Animations/Mechanics/TrapIdle"},
                                        {"name": "Active", "clip": "Animations/Mechanics/TrapActive"},
                                        {"name": "Open", "clip": "Animations/Mechanics/TrapOpen"}],
         "defaultState": "Idle"}], [
        jaw("trap_left", -1), jaw("trap_right", 1),
        # The plate stands a little above the open jaws, so a landing presses it.
        nd("collidertrap", 0, 0.19, components=[box(0.5, 0.06)],
           children=[nd("plate", components=[rend(spr("box", 50, 6, YELLOW, YELLOW_EDGE, 1, 0.1), 3)])])])


def clips():
    def rot(path, keys):
        return {"path": path, "property": "rotation", "keys": keys}
    return {
        "Animations/Mechanics/BeltRun": {"loop": True, "length": 0.25, "curves": [
            {"path": "tread", "property": "position.x", "keys": [[0, -1.3], [0.25, -1.5]]}]},
        "Animations/Mechanics/TrapIdle": {"loop": False, "length": 0.05, "curves": [
            rot("trap_left", [[0, 0]]), rot("trap_right", [[0, 0]])]},
        # The jaws hurt from the start of the snap to its end.
        "Animations/Mechanics/TrapActive": {"loop": False, "length": 0.12, "curves": [
            rot("trap_left", [[0, 0], [0.12, -85]]), rot("trap_right", [[0, 0], [0.12, 85]])],
            "events": [{"time": 0, "function": "StartActiveAnimEvent"},
                       {"time": 0.12, "function": "EndActiveAnimEvent"}]},
        "Animations/Mechanics/TrapOpen": {"loop": False, "length": 0.3, "curves": [
            rot("trap_left", [[0, -85], [0.3, 0]]), rot("trap_right", [[0, 85], [0.3, 0]])]},
    }


# ---------------------------------------------------------------------------------------------
# Worn mechanisms: a human wears these on one body part (the jetpack on the middle body, the
# parachute on the upper body); loose they lie on the field like any item.

CANOPY = "#e04a3c"
CANOPY_EDGE = "#9a2c22"
CANOPY_BAND = "#f4efe6"
PACK = "#6c7a3c"
PACK_EDGE = "#444e24"


def jetpack():
    # Two tanks side by side on a back plate, a nozzle under each, the flame below them.
    tank = spr("capsule", 12, 34, "#c7cfd8", "#6d7a88", 2, 0.3,
               marks=[{"shape": "box", "at": vec(0, 22), "size": vec(12, 4), "fill": "#d04a3a"}])
    nozzle = spr("polygon", 10, 7, "#5c6672", "#3a424c", 1, 0)
    nozzle["points"] = [vec(2, 7), vec(8, 7), vec(10, 0), vec(0, 0)]
    flame = spr("polygon", 26, 44, "#ffb13b", "#e8661c", 2, 0.1,
                marks=[{"shape": "polygon", "points": [vec(8, 44), vec(18, 44), vec(13, 14)], "fill": "#fff0a0"}])
    flame["points"] = [vec(2, 44), vec(24, 44), vec(13, 0)]
    tanks = [nd("tank%d" % i, x, 0.02, components=[rend(tank, 1)],
                children=[nd("nozzle", 0, -0.2, components=[rend(nozzle, 1)])]) for i, x in enumerate((-0.065, 0.065))]
    return item("JetPack", "JetpackController", [
        rend(spr("box", 26, 30, "#4b5560", "#2e353d", 2, 0.2, radius=4)),
        {"type": "Rigidbody2D", "mass": 3}, box(0.26, 0.4)],
        tanks + [nd("engineEffect", 0, -0.42, components=[rend(flame, -1, layer="Effect")])])


def arc(cx, base, rx, ry, a0, a1, steps=8):
    """Points along the top of an ellipse from angle a0 to a1 (degrees, 0 at the right)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append(vec(round(cx + rx * math.cos(a), 2), round(base + ry * math.sin(a), 2)))
    return pts


def parachute():
    # The pack on the back; the canopy grows out of it, strings first, and opens over the head:
    # a red dome with two white panels and a scalloped hem.
    w, h = 170, 190
    cx, base, rx, ry = w / 2, h - 58, w / 2 - 3, 54
    strings = [{"shape": "line", "points": [vec(cx, 0), vec(x, base + 2)], "width": 1.5, "fill": "#5a4a3a"}
               for x in (6, 46, w - 46, w - 6)]
    dome = arc(cx, base, rx, ry, 0, 180, 16)
    hem = [vec(6 + (w - 12) * i / 8, base - (6 if i % 2 else 0)) for i in range(9)][::-1]
    panels = [arc(cx, base, rx, ry, a0, a1, 4) + [vec(cx + rx * 0.55 * math.cos(math.radians(a1)), base),
                                                  vec(cx + rx * 0.55 * math.cos(math.radians(a0)), base)]
              for a0, a1 in ((48, 70), (110, 132))]
    marks = strings + [{"shape": "polygon", "points": dome + hem, "fill": CANOPY, "outline": CANOPY_EDGE,
                        "outlineWidth": 2, "shading": 0.2}]
    marks += [{"shape": "polygon", "points": p, "fill": CANOPY_BAND} for p in panels]
    canopy = spr("box", w, h, CLEAR, None, 0, 0, marks=marks, pivot=(0.5, 0))
    return item("Parachute", "ParachuteController", [
        rend(spr("box", 22, 28, PACK, PACK_EDGE, 2, 0.25, radius=5,
                 marks=[{"shape": "box", "at": vec(4, 16), "size": vec(14, 4), "fill": "#c9b27a"}])),
        {"type": "Rigidbody2D", "mass": 1}, box(0.22, 0.28)], [
        nd("contain", 0, 0.1, components=[rend(canopy, -1)]),
        # The drag point sits in the canopy; its friction against the world brakes the fall. Its
        # weight is more than the friction less a human's, and its drag sets how fast the two
        # come down: without it a wearer lighter than the friction would hang in the air.
        nd("pointHold", 0, 1.75, components=[{"type": "Rigidbody2D", "mass": 30, "useAutoMass": False, "drag": 2,
                                              "angularDrag": 2},
                                              {"type": "FrictionJoint2D", "maxForce": 450, "maxTorque": 200}])])


def parachute_icon():
    # The open canopy over its pack: the template's own canopy is drawn in marks, which the menu's
    # icon maker does not read.
    cx, base, rx, ry = 48, 52, 44, 36
    dome = arc(cx, base, rx, ry, 0, 180, 16)
    hem = [vec(4 + 88 * i / 8, base - (4 if i % 2 else 0)) for i in range(9)][::-1]
    panels = [arc(cx, base, rx, ry, a0, a1, 4) + [vec(cx + rx * 0.55 * math.cos(math.radians(a1)), base),
                                                  vec(cx + rx * 0.55 * math.cos(math.radians(a0)), base)]
              for a0, a1 in ((48, 70), (110, 132))]
    marks = [{"shape": "line", "points": [vec(cx, 14), vec(x, base)], "width": 2, "fill": "#5a4a3a"}
             for x in (6, 30, 66, 90)]
    marks.append({"shape": "polygon", "points": dome + hem, "fill": CANOPY, "outline": CANOPY_EDGE, "outlineWidth": 3,
                  "shading": 0.2})
    marks += [{"shape": "polygon", "points": p, "fill": CANOPY_BAND} for p in panels]
    marks.append({"shape": "box", "at": vec(38, 2), "size": vec(20, 20), "fill": PACK, "outline": PACK_EDGE,
                  "outlineWidth": 2, "radius": 4})
    return icon(marks)


WORN = {"JetPack": jetpack, "Parachute": parachute}


MECHANISMS = {"ConveyorBelt": conveyor_belt, "HydraulicLadder": hydraulic_ladder, "Jetengine": jet_engine,
              "SpringTable": spring_table, "Trap": trap}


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
    write("Icons/Parachute", parachute_icon())
    for name, build in list(MECHANISMS.items()) + list(WORN.items()):
        write("Items/" + name, build())
    for path, doc in clips().items():
        write_json(path, doc)


if __name__ == "__main__":
    main()
