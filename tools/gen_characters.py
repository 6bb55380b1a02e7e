#!/usr/bin/env python3
"""Writes the creatures that are one body part each, and their green blood, under
content/Resources/.

Run from the repository root: python3 tools/gen_characters.py (then python3 tools/gen_tables.py
and python3 tools/make_gameplay_ui.py for their rows and icons).

  Items/ShinKnucles.json        the red echidna: stepping legs with "foot" colliders, a tongue
                                with a "smallHead" at its tip
  Items/AlienBug2.json          the giant alien bug: legs under "front" and "back", "mainSprite"
  Bullets/bulletShinamy.json    the taper bullet of the fighters' bursts
  Effects/effectGreenBlood.json the green drips a creature's wound carries (BloodGreenEffect)
  Animations/Creatures/*.json   their walk, idle, death and attack clips
"""
from content_files import vec, write_json

HEADER = "// Written by tools/gen_characters.py; edit the script and run it again.\n"
LAYER = "Human"
SORT = "Human"


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def sprite(shape, w, h, fill, pivot=None, marks=None, points=None):
    d = {"shape": shape, "size": {"x": int(w), "y": int(h)}, "fill": fill, "outline": shade(fill, 0.55),
         "outlineWidth": 2, "shading": 0.25}
    if pivot:
        d["pivot"] = vec(*pivot)
    if marks:
        d["marks"] = marks
    if points:
        d["points"] = points
    return d


def renderer(spr, order):
    return {"type": "SpriteRenderer", "sprite": spr, "sortingLayerName": SORT, "sortingOrder": order}


def node(name, x=0.0, y=0.0, components=None, children=None, rotation=None, active=None):
    n = {"name": name, "layer": LAYER}
    if active is False:
        n["active"] = False
    t = {}
    if x or y:
        t["position"] = vec(x, y)
    if rotation is not None:
        t["rotation"] = rotation
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def range_circle():
    return {"name": "goRangeAttack", "active": False, "transform": {"scale": 3}, "components": [
        {"type": "SpriteRenderer",
         "sprite": {"shape": "circle", "size": {"x": 200, "y": 200}, "fill": "#ffd24d14", "outline": "#ffd24db0",
                    "outlineWidth": 2},
         "sortingLayerName": "Effect", "sortingOrder": -1},
        {"type": "Animator", "states": [{"name": "Show", "clip": "Animations/Humans/RangeShow"}],
         "defaultState": "Show"}]}


def states(prefix, names, default="Idle"):
    return {"type": "Animator", "states": [{"name": n, "clip": "Animations/Creatures/" + prefix + n} for n in names],
            "defaultState": default}


def eye(x, y, size, pupil="#1f2430", white="#fbfbf7", order=20):
    return node("eye", x, y, components=[renderer({"shape": "circle", "size": {"x": size, "y": size}, "fill": white,
                                                   "outline": "#3a2f2f", "outlineWidth": 2}, order)],
                children=[node("pupil", 0.012, 0, components=[renderer(
                    {"shape": "circle", "size": {"x": size // 2, "y": size // 2}, "fill": pupil}, order + 1)])])


CLIPS = {}
TEMPLATES = {}

# --- ShinKnucles: a red spiny echidna on four short legs -------------------------------------
KNUCKLE_RED = "#d8322f"
KNUCKLE_FOOT = "#2f6b3a"


def knuckle_leg(name, x, phase):
    foot = node("foot", 0, -0.2, components=[
        renderer(sprite("capsule", 16, 9, KNUCKLE_FOOT), 3),
        {"type": "CircleCollider2D", "radius": 0.05, "sharedMaterial": {"friction": 0.2, "bounciness": 0}}])
    # The step swings the leg's picture only: a foot collider moved by the clip would leave and
    # touch the ground again every frame.
    skin = node("skin", components=[renderer(sprite("capsule", 9, 22, shade(KNUCKLE_RED, 0.8), pivot=(0.5, 0.95)), 2)])
    return node(name, x, 0, children=[skin, foot])


def shin_knucles():
    spines = [{"shape": "polygon", "at": {"x": 0, "y": 0}, "fill": shade(KNUCKLE_RED, 0.8), "clip": False,
               "points": [vec(8 + 14 * i, 30), vec(14 + 14 * i, 46), vec(20 + 14 * i, 30)]} for i in range(4)]
    body = sprite("capsule", 80, 48, KNUCKLE_RED, marks=[
        {"shape": "circle", "at": {"x": 52, "y": 8}, "size": {"x": 22, "y": 18}, "fill": "#f1d6a6", "clip": False}])
    body["size"]["y"] = 50
    tongue_tip = node("smallHead", 0.22, 0, components=[
        renderer({"shape": "circle", "size": {"x": 10, "y": 10}, "fill": "#ff8aa6", "outline": "#a8405c",
                  "outlineWidth": 2}, 6),
        {"type": "CircleCollider2D", "radius": 0.05}])
    tongue = node("tongue", 0.38, -0.04, components=[
        states("KnuckleTongue", ["Attack", "Rest"], default="Rest")], children=[
        node("tongueBody", 0.11, 0, components=[renderer({"shape": "capsule", "size": {"x": 22, "y": 5},
                                                          "fill": "#ff8aa6", "outline": "#a8405c",
                                                          "outlineWidth": 1}, 5)]),
        tongue_tip])
    TEMPLATES["Items/ShinKnucles"] = node("ShinKnucles", components=[
        {"type": "Rigidbody2D", "freezeRotation": True, "drag": 0.5},
        {"type": "CapsuleCollider2D", "size": vec(0.78, 0.42), "sharedMaterial": {"friction": 0.4, "bounciness": 0}},
        renderer(body, 4),
        {"type": "ConstantForce2D"},
        states("Knuckle", ["Idle", "Move", "Dead"]),
        {"type": "ShinKnucleController"}], children=[
        node("BackLeg", -0.2, -0.18, children=[knuckle_leg("legBack1", -0.06, 0), knuckle_leg("legBack2", 0.06, 1)]),
        node("FrontLeg", 0.2, -0.18, children=[knuckle_leg("legFront1", -0.06, 1), knuckle_leg("legFront2", 0.06, 0)]),
        node("spines", -0.1, 0.02, components=[renderer({"shape": "box", "size": {"x": 64, "y": 50}, "fill": "#00000000",
                                                         "marks": spines}, 3)]),
        eye(0.22, 0.08, 14),
        tongue,
        range_circle()])
    swing = lambda path, a: {"path": path, "property": "rotation", "keys": [[0, a], [0.2, -a], [0.4, a]]}
    CLIPS["Animations/Creatures/KnuckleMove"] = {
        "loop": True, "length": 0.4,
        "curves": [swing("BackLeg/legBack1/skin", 25), swing("BackLeg/legBack2/skin", -25),
                   swing("FrontLeg/legFront1/skin", -25), swing("FrontLeg/legFront2/skin", 25)],
        "events": [{"time": 0.02, "function": "TurnOnConstanceForceBody"},
                   {"time": 0.3, "function": "TurnOffConstanceForceBody"}]}
    CLIPS["Animations/Creatures/KnuckleIdle"] = {"loop": True, "length": 1, "curves": [
        {"path": "spines", "property": "position.y", "keys": [[0, 0.02], [0.5, 0.03], [1, 0.02]]}]}
    CLIPS["Animations/Creatures/KnuckleDead"] = {"loop": False, "length": 0.4, "curves": [
        {"path": p + "/skin", "property": "rotation", "keys": [[0, 0], [0.4, r]]}
        for p, r in (("BackLeg/legBack1", 70), ("BackLeg/legBack2", 70), ("FrontLeg/legFront1", -70),
                     ("FrontLeg/legFront2", -70))] + [
        {"path": "eye/pupil", "property": "active", "keys": [[0, 0]]}]}
    CLIPS["Animations/Creatures/KnuckleTongueAttack"] = {"loop": False, "length": 0.6, "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 0.3], [0.25, 2.6], [0.6, 0.3]]}]}
    CLIPS["Animations/Creatures/KnuckleTongueRest"] = {"loop": False, "length": 0.1, "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 0.3], [0.1, 0.3]]}]}


# --- AlienBug2: a big green bug on six thin legs ---------------------------------------------
BUG_GREEN = "#7cc242"


def bug_leg(name, x, angle):
    # The walk swings the leg's picture only: a collider moved by the clip would leave and touch
    # the ground again every frame.
    return node(name, x, -0.12, rotation=angle, components=[
        {"type": "CapsuleCollider2D", "size": vec(0.07, 0.36), "offset": vec(0, -0.17),
         "sharedMaterial": {"friction": 0.4, "bounciness": 0}}], children=[
        node("skin", components=[renderer(sprite("capsule", 8, 40, shade(BUG_GREEN, 0.6), pivot=(0.5, 0.95)), 2)])])


def alien_bug():
    body = sprite("capsule", 90, 46, BUG_GREEN, marks=[
        {"shape": "capsule", "at": {"x": 14, "y": 26}, "size": {"x": 50, "y": 10}, "fill": shade(BUG_GREEN, 0.8),
         "clip": False},
        {"shape": "capsule", "at": {"x": 14, "y": 12}, "size": {"x": 44, "y": 8}, "fill": shade(BUG_GREEN, 0.8),
         "clip": False}])
    mandible = lambda n, y, r: node(n, 0.46, y, rotation=r, components=[renderer(
        {"shape": "polygon", "size": {"x": 16, "y": 8}, "fill": "#e9f0d0", "outline": "#59603f", "outlineWidth": 1,
         "points": [vec(0, 0), vec(16, 4), vec(0, 8)]}, 6)])
    TEMPLATES["Items/AlienBug2"] = node("AlienBug2", components=[
        {"type": "Rigidbody2D", "drag": 0.3},
        {"type": "CapsuleCollider2D", "size": vec(0.86, 0.4), "sharedMaterial": {"friction": 0.3, "bounciness": 0}},
        {"type": "ConstantForce2D"},
        states("Bug", ["Idle", "Move", "Dead"]),
        {"type": "AlienBugController", "defForceMove": vec(15, 0)}], children=[
        node("mainSprite", components=[renderer(body, 4)]),
        node("front", 0.2, 0, children=[bug_leg("legFront1", -0.08, 20), bug_leg("legFront2", 0.1, 35),
                                        bug_leg("legFront3", 0.25, 50)]),
        node("back", -0.2, 0, children=[bug_leg("legBack1", 0.08, -20), bug_leg("legBack2", -0.1, -35),
                                        bug_leg("legBack3", -0.25, -50)]),
        mandible("jawTop", 0.02, 15), mandible("jawDown", -0.06, -15),
        eye(0.32, 0.1, 13, pupil="#b3261e", white="#f6f2a0"),
        range_circle()])
    legs = [("front/legFront1", 20), ("front/legFront2", 35), ("front/legFront3", 50), ("back/legBack1", -20),
            ("back/legBack2", -35), ("back/legBack3", -50)]
    CLIPS["Animations/Creatures/BugMove"] = {"loop": True, "length": 0.3, "curves": [
        {"path": p + "/skin", "property": "rotation", "keys": [[0, 0], [0.15, 12 if i % 2 else -12], [0.3, 0]]}
        for i, (p, a) in enumerate(legs)]}
    CLIPS["Animations/Creatures/BugIdle"] = {"loop": True, "length": 1, "curves": [
        {"path": "jawTop", "property": "rotation", "keys": [[0, 15], [0.5, 25], [1, 15]]}]}
    CLIPS["Animations/Creatures/BugDead"] = {"loop": False, "length": 0.3, "curves": [
        {"path": p + "/skin", "property": "rotation", "keys": [[0, 0], [0.3, a * 1.5]]} for p, a in legs] + [
        {"path": "eye/pupil", "property": "active", "keys": [[0, 0]]}]}


def green_blood():
    """Drips from a creature's wound, as the flesh's blood drips but green."""
    TEMPLATES["Effects/effectGreenBlood"] = {"name": "effectGreenBlood", "components": [{
        "type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 2.2, "startSpeed": 0.08,
        "startSize": 0.06, "startSizeYMultiplier": 1.4, "startColor": "#ffffff", "gravityModifier": 0.9,
        "simulationSpace": "World", "maxParticles": 16, "playOnAwake": True, "rateOverTime": 4, "shape": "Circle",
        "radius": 0.02, "sortingLayerName": "Effect", "sortingOrder": 15,
        "sprite": {"shape": "capsule", "size": {"x": 6, "y": 9}, "fill": "#8fd61c", "name": "GreenBloodDrop",
                   "outline": "#4f7a0c", "outlineWidth": 1},
        "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 0.8, "color": "#ffffff"},
                                       {"time": 1, "color": "#ffffff00"}]},
        "collisionEnabled": True, "collidesWith": 257, "bounce": 0, "dampen": 1, "sendCollisionMessages": False}]}


def shinamy_bullet():
    """A pink taper, point ahead; its hits show no spark."""
    TEMPLATES["Bullets/bulletShinamy"] = {"name": "BulletShinamy", "components": [
        {"type": "SpriteRenderer", "sprite": {"shape": "polygon", "size": {"x": 24, "y": 8}, "fill": "#ff7ab8",
                                              "outline": "#b03a70", "outlineWidth": 1,
                                              "points": [vec(0, 2), vec(24, 4), vec(0, 6)]},
         "sortingLayerName": "Effect", "sortingOrder": 30},
        {"type": "BulletShinamyController", "objectID": "ShinNamy", "speedMove": 24, "distanceRaycast": 0.5,
         "scaleForceImpact": 0.02}]}


def main():
    shinamy_bullet()
    shin_knucles()
    alien_bug()
    green_blood()
    for path, doc in TEMPLATES.items():
        write_json(path, doc, HEADER)
    for path, doc in CLIPS.items():
        write_json(path, doc)


if __name__ == "__main__":
    main()
