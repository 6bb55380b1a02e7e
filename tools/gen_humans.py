#!/usr/bin/env python3
"""Writes the ragdoll human template and its character variants under content/Resources/.

Run from the repository root: python3 tools/gen_humans.py
The template (Humans/HumanBase) is one object tree: the head as root with the human controller,
thirteen named parts hung from each other by limited hinges, the grip points, the team flag and
the range circle. Every body type the character tables list has its part here, laid out for a
human 1.8 units tall facing right. The characters below use it unchanged but for their colours
(and the giant's size); their variants are written as Items/<Character>.
The output is content: edit the values here and run again (the JSON files are committed).
"""
import csv
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")

BODY_TYPES = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot"]

# Period of the ground check, in seconds of game time.
DELAY_CHANGE_STATE = 0.1

# One part: name, body type, collider shape, centre and size (units, feet at y = 0), the part it
# hangs from, the joint point, the hinge limits (degrees, facing right) and what it is dressed in.
# Parents come before their children so that every hinge finds its body built.
#
# Each part's object sits at its joint (the head and the chest at their centres): a part's
# distance to its parent's object then stays the same however the joint bends, so the stretch
# check of a resume tears off only a part that is really pulled away.
HEAD_Y = 1.62
# The legs' ranges rule the walk: the walk torques drive each thigh to its limit, so a wide
# forward range kicks high and throws the body back.
HIP = (-20, 30)
KNEE = (-110, 0)
PARTS = [
    # name           type          shape      centre          size           parent           joint         limits      dress
    ("Head",         "Head",       "circle",  (0, HEAD_Y),    (0.36, 0.36),  None,            None,         None,       "skin"),
    ("UpperBody",    "UpperBody",  "box",     (0, 1.31),      (0.34, 0.28),  "Head",          (0, 1.45),    (-30, 30),  "shirt"),
    ("MiddleBody",   "MiddleBody", "box",     (0, 1.08),      (0.30, 0.22),  "UpperBody",     (0, 1.18),    (-15, 15),  "shirt"),
    ("LowerBody",    "LowerBody",  "box",     (0, 0.88),      (0.32, 0.20),  "MiddleBody",    (0, 0.97),    (-15, 15),  "trousers"),
    ("ArmBack",      "Arm",        "capsule", (0, 1.26),      (0.13, 0.36),  "UpperBody",     (0, 1.42),    (-90, 160), "shirt"),
    ("HandBack",     "Hand",       "capsule", (0, 0.93),      (0.12, 0.36),  "ArmBack",       (0, 1.09),    (0, 140),   "skin"),
    ("UpperLegBack", "UpperLeg",   "capsule", (0, 0.62),      (0.17, 0.42),  "LowerBody",     (0, 0.80),    HIP,        "trousers"),
    ("LowerLegBack", "LowerLeg",   "capsule", (0, 0.25),      (0.15, 0.40),  "UpperLegBack",  (0, 0.43),    KNEE,       "trousers"),
    ("FootBack",     "Foot",       "capsule", (0.06, 0.055),  (0.30, 0.11),  "LowerLegBack",  (0, 0.08),    (-20, 30),  "shoes"),
    ("UpperLegFront", "UpperLeg",  "capsule", (0, 0.62),      (0.17, 0.42),  "LowerBody",     (0, 0.80),    HIP,        "trousers"),
    ("LowerLegFront", "LowerLeg",  "capsule", (0, 0.25),      (0.15, 0.40),  "UpperLegFront", (0, 0.43),    KNEE,       "trousers"),
    ("FootFront",    "Foot",       "capsule", (0.06, 0.055),  (0.30, 0.11),  "LowerLegFront", (0, 0.08),    (-20, 30),  "shoes"),
    ("ArmFront",     "Arm",        "capsule", (0, 1.26),      (0.13, 0.36),  "UpperBody",     (0, 1.42),    (-90, 160), "shirt"),
    ("HandFront",    "Hand",       "capsule", (0, 0.93),      (0.12, 0.36),  "ArmFront",      (0, 1.09),    (0, 140),   "skin"),
]
AT_CENTRE = {"Head", "UpperBody"}


def origin_of(part):
    name, centre, joint = part[0], part[3], part[6]
    return centre if name in AT_CENTRE else joint


# Drawing order on the "Human" sorting layer: back limbs behind the trunk, front limbs before it.
# Parts are ORDER_STEP apart so that each part's bone draws just behind it and its frost (one
# above the part's own order) just in front, both under the next part.
ORDER_STEP = 3
ORDER = {name: ORDER_STEP * rank for name, rank in {
    "ArmBack": 1, "HandBack": 2, "UpperLegBack": 3, "LowerLegBack": 4, "FootBack": 5, "LowerBody": 6,
    "MiddleBody": 7, "UpperBody": 8, "Head": 9, "UpperLegFront": 10, "LowerLegFront": 11, "FootFront": 12,
    "ArmFront": 13, "HandFront": 14}.items()}
# The face and the flag draw over every part.
ORDER_EYE = ORDER_STEP * 15
ORDER_FLAG = ORDER_STEP * 20

# Every character of this template is flesh.
PART_COMPONENT = "BodyPartTomato"

# Limbs show a bone where the flesh is burnt or eaten away.
BONE_TYPES = {"Arm", "Hand", "UpperLeg", "LowerLeg"}
BONE_COLOUR = "#ece3cf"
BACK = {"ArmBack", "HandBack", "UpperLegBack", "LowerLegBack", "FootBack"}

# Surface friction of the parts: soles grip, the rest slides like cloth.
FRICTION = {"Foot": 0.9}
DEFAULT_FRICTION = 0.5

# Friction joints against the parent part: a little stiffness so that limbs do not flail.
FRICTION_JOINT_TORQUE = {"Arm": 0.3, "Hand": 0.2, "UpperLeg": 4, "LowerLeg": 4, "Foot": 2,
                         "UpperBody": 0.5, "MiddleBody": 0.5, "LowerBody": 0.5}
# The tissue round each joint bears this much of a pull beside the hinge, so a fast throw by one
# part does not tear the next one off; a blow far above it still does.
FRICTION_JOINT_FORCE = 5500


# Each character: colours of skin, shirt, trousers, shoes and the pupil, its hair (none for a
# bald head), whether a tomato's stem tops its head, and its root scale.
CHARACTERS = {
    "TomatoMan": {"skin": "#e4513f", "shirt": "#f1ece0", "trousers": "#3e5f8a", "shoes": "#5a4230",
                  "pupil": "#2b2f3a", "hair": None, "stem": True, "scale": 1},
    "Yellow": {"skin": "#f2c49b", "shirt": "#f4c430", "trousers": "#6b4f3a", "shoes": "#3b3f46",
               "pupil": "#2b2f3a", "hair": "#7a4b2a", "stem": False, "scale": 1},
    "Yellow2": {"skin": "#e9b98f", "shirt": "#e8a317", "trousers": "#5a4431", "shoes": "#33363c",
                "pupil": "#2b2f3a", "hair": "#4a2f1d", "stem": False, "scale": 1.2},
    "Red": {"skin": "#e5b089", "shirt": "#c62e2e", "trousers": "#2f3a45", "shoes": "#4a2e2a",
            "pupil": "#2b2f3a", "hair": "#2a2523", "stem": False, "scale": 1},
    "ZombieMan": {"skin": "#93b77c", "shirt": "#6e5d49", "trousers": "#4b5563", "shoes": "#3d3a36",
                  "pupil": "#b3261e", "hair": "#3b4a32", "stem": False, "scale": 1},
}


# The base template wears this character's look; the others patch it.
BASE_LOOK = "TomatoMan"


def shade(hex_colour, factor):
    """A darker (factor < 1) or lighter shade of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def num(v):
    return round(v, 4)


def vec(x, y):
    return {"x": num(x), "y": num(y)}


def sprite(shape, size, fill, pivot=(0.5, 0.5)):
    """A flat shape with a dark outline of its own colour and one soft shade band."""
    w, h = (int(round(s * 100)) for s in size)
    doc = {"shape": shape, "size": {"x": w, "y": h}, "fill": fill, "outline": shade(fill, 0.55),
           "outlineWidth": 2, "shading": 0.25}
    if pivot != (0.5, 0.5):
        doc["pivot"] = vec(*pivot)
    return doc


def part_colour(colours, name, dress):
    fill = colours[dress]
    return shade(fill, 0.82) if name in BACK else fill


def collider(shape, size, offset=(0, 0)):
    doc = {"type": "CircleCollider2D", "radius": num(size[0] / 2)} if shape == "circle" else {
        "type": "BoxCollider2D" if shape == "box" else "CapsuleCollider2D", "size": vec(*size)}
    if offset != (0, 0):
        doc["offset"] = vec(*offset)
    return doc


def part_sprite_shape(shape):
    return {"circle": "circle", "box": "box", "capsule": "capsule"}[shape]


# The trunk's pictures reach a little over their neighbours, so the three pieces read as one
# body with a seam at the waist instead of three beads.
SPRITE_GROW = {"UpperBody": (0, 0.06), "MiddleBody": (0, 0.04), "LowerBody": (0, 0.02)}


def sprite_size(name, size):
    grow = SPRITE_GROW.get(name, (0, 0))
    return (size[0] + grow[0], size[1] + grow[1])


def part_sprite(part, colours):
    """The part's picture centred on its collider, pivoted at the part's object."""
    name, shape, (cx, cy), size, dress = part[0], part[2], part[3], part[4], part[8]
    w, h = sprite_size(name, size)
    ox, oy = origin_of(part)
    pivot = (round((ox - (cx - w / 2)) / w, 4), round((oy - (cy - h / 2)) / h, 4))
    return sprite(part_sprite_shape(shape), (w, h), part_colour(colours, name, dress), pivot)


def renderer(part, colours):
    return {"type": "SpriteRenderer", "sprite": part_sprite(part, colours), "sortingLayerName": "Human",
            "sortingOrder": ORDER[part[0]]}


def base_template(colours):
    head = PARTS[0]
    hx, hy = head[3]
    by_name = {p[0]: p for p in PARTS}
    root = {
        "name": "Human",
        "layer": "Human",
        "components": [
            {"type": "Rigidbody2D"},
            {**collider(head[2], head[4]), "sharedMaterial": {"friction": DEFAULT_FRICTION, "bounciness": 0}},
            renderer(head, colours),
            {"type": "ConstantForce2D"},
            # Before the head's part: the human is built before any of its parts is enabled.
            {"type": "HumanController", "characterType": "TomatoMan", "delayChangeState": DELAY_CHANGE_STATE},
            {"type": PART_COMPONENT, "bodyType": "Head"},
        ],
        "children": [fire_particle(head)],
    }
    for part in PARTS[1:]:
        name, body_type, shape, (cx, cy), size, parent, (jx, jy), limits, dress = part
        parent_path = ".." if parent == "Head" else "../" + parent
        ox, oy = origin_of(part)
        anchor = vec(jx - ox, jy - oy)
        components = [
            {"type": "Rigidbody2D"},
            {**collider(shape, size, (round(cx - ox, 4), round(cy - oy, 4))),
             "sharedMaterial": {"friction": FRICTION.get(body_type, DEFAULT_FRICTION), "bounciness": 0}},
            renderer(part, colours),
            {"type": "ConstantForce2D"},
            {"type": "HingeJoint2D", "connectedBody": parent_path, "anchor": anchor,
             "useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]},
        ]
        if body_type in FRICTION_JOINT_TORQUE:
            components.append({"type": "FrictionJoint2D", "connectedBody": parent_path, "anchor": anchor,
                               "maxForce": FRICTION_JOINT_FORCE, "maxTorque": FRICTION_JOINT_TORQUE[body_type]})
        components.append({"type": PART_COMPONENT, "bodyType": body_type})
        node = {"name": name, "layer": "Human", "transform": {"position": vec(ox - hx, oy - hy)},
                "components": components, "children": []}
        if body_type in BONE_TYPES:
            node["children"].append(bone(part))
        node["children"].append(fire_particle(part))
        if body_type == "Hand":
            # The grip point: in the fist, at the lower end of the forearm.
            fist = cy - size[1] / 2 + 0.05
            node["children"].append({"name": "pointHoldWeapon", "transform": {"position": vec(0, fist - oy)}})
        root["children"].append(node)
    root["children"] += face(colours) + head_top(colours)
    root["children"].append({
        "name": "teamFlag",
        "transform": {"position": vec(0, 0.42)},
        "components": [{"type": "SpriteRenderer", "sortingLayerName": "Human", "sortingOrder": ORDER_FLAG,
                        "enabled": False}],
    })
    root["children"].append({
        "name": "goRangeAttack",
        "active": False,
        "transform": {"scale": 3},
        "components": [
            {"type": "SpriteRenderer",
             "sprite": {"shape": "circle", "size": {"x": 200, "y": 200}, "fill": "#ffd24d14", "outline": "#ffd24db0",
                        "outlineWidth": 2},
             "sortingLayerName": "Effect", "sortingOrder": -1},
            {"type": "Animator", "states": [{"name": "Show", "clip": "Animations/Humans/RangeShow"}],
             "defaultState": "Show"},
        ],
    })
    return root


def bone(part):
    """The limb's bone: a pale rod along the part, drawn just behind its flesh."""
    name, (cx, cy), size = part[0], part[3], part[4]
    ox, oy = origin_of(part)
    w, h = size[0] * 0.4, size[1] * 0.86
    return {"name": "bone", "layer": "Human", "transform": {"position": vec(cx - ox, cy - oy)},
            "components": [{"type": "SpriteRenderer", "sprite": sprite("capsule", (w, h), BONE_COLOUR),
                            "sortingLayerName": "Human", "sortingOrder": ORDER[name] - 1}]}


# The flames of a burning part: rising from the whole part, yellow at birth, red and gone at the end.
FIRE_GRADIENT = {"keys": [{"time": 0, "color": "#fff3b0"}, {"time": 0.35, "color": "#ffa43a"},
                          {"time": 0.7, "color": "#e2502acc"}, {"time": 1, "color": "#6a3b3000"}]}


def fire_particle(part):
    """The part's fire (a cone turned to spray up), switched off until the part catches fire."""
    (cx, cy), size = part[3], part[4]
    ox, oy = origin_of(part)
    return {"name": "fireParticle", "active": False, "layer": "Human",
            "transform": {"position": vec(cx - ox, cy - oy), "rotation": {"x": -90, "y": 0, "z": 0}},
            "components": [{"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.55,
                            "startSpeed": 0.7, "startSize": num(0.08 + 0.3 * min(size)), "startColor": "#ffe9a0",
                            "gravityModifier": -0.15, "simulationSpace": "World", "maxParticles": 40,
                            "playOnAwake": True, "rateOverTime": 18, "shape": "Cone",
                            "radius": num(max(size) / 2), "angle": 12, "sortingLayerName": "Effect",
                            "sortingOrder": 5, "colorOverLifetime": FIRE_GRADIENT}]}


def hair_cap(colour):
    """A bowl cut: the head's outline from above the eye round the back to the nape, closed by a
    straight edge."""
    r, c = 19.5, 20
    points = []
    for i in range(13):
        a = math.radians(50 + i * (200 - 50) / 12)
        points.append({"x": num(c + r * math.cos(a)), "y": num(c + r * math.sin(a))})
    return {"shape": "polygon", "size": {"x": 40, "y": 40}, "points": points, "fill": colour,
            "outline": shade(colour, 0.55), "outlineWidth": 2, "shading": 0.2}


def head_top(colours):
    """What the character wears on its head: hair, or a tomato's green stem."""
    nodes = []
    if colours["hair"]:
        nodes.append({"name": "hair", "components": [
            {"type": "SpriteRenderer", "sprite": hair_cap(colours["hair"]), "sortingLayerName": "Human",
             "sortingOrder": ORDER["Head"]}]})
    if colours["stem"]:
        leaf = "#4f9a3a"
        nodes.append({"name": "stem", "transform": {"position": vec(-0.01, 0.18)}, "components": [
            {"type": "SpriteRenderer", "sprite": {"shape": "capsule", "size": {"x": 18, "y": 7}, "fill": leaf,
                                                  "outline": shade(leaf, 0.55), "outlineWidth": 2},
             "sortingLayerName": "Human", "sortingOrder": ORDER["Head"]}],
            "children": [{"name": "stalk", "transform": {"position": vec(0.01, 0.04)}, "components": [
                {"type": "SpriteRenderer", "sprite": {"shape": "capsule", "size": {"x": 5, "y": 9}, "fill": leaf,
                                                      "outline": shade(leaf, 0.55), "outlineWidth": 2},
                 "sortingLayerName": "Human", "sortingOrder": ORDER["Head"]}]}]})
    return nodes


def face(colours):
    """An eye near the front of the head; the pupil looks ahead."""
    return [{
        "name": "eye",
        "transform": {"position": vec(0.075, 0.04)},
        "components": [{"type": "SpriteRenderer",
                        "sprite": {"shape": "circle", "size": {"x": 11, "y": 12}, "fill": "#fbfbf7",
                                   "outline": shade(colours["skin"], 0.45), "outlineWidth": 2},
                        "sortingLayerName": "Human", "sortingOrder": ORDER_EYE}],
        "children": [{
            "name": "pupil",
            "transform": {"position": vec(0.018, 0)},
            "components": [{"type": "SpriteRenderer",
                            "sprite": {"shape": "circle", "size": {"x": 5, "y": 6}, "fill": colours["pupil"]},
                            "sortingLayerName": "Human", "sortingOrder": ORDER_EYE + 1}],
        }],
    }]


def variant(character, colours):
    """The base with this character's id, colours and size."""
    overrides = {}
    for part in PARTS[1:]:
        overrides[part[0]] = {"components": {"SpriteRenderer": {"sprite": part_sprite(part, colours)}}}
    overrides["eye"] = {"components": {"SpriteRenderer": {"sprite": face(colours)[0]["components"][0]["sprite"]}}}
    overrides["eye/pupil"] = {"components": {"SpriteRenderer": {
        "sprite": face(colours)[0]["children"][0]["components"][0]["sprite"]}}}
    head = PARTS[0]
    doc = {"base": "Humans/HumanBase", "name": character,
           "components": {"HumanController": {"characterType": character},
                          "SpriteRenderer": {"sprite": part_sprite(head, colours)}},
           "overrides": overrides}
    base = CHARACTERS[BASE_LOOK]
    if base["stem"] and not colours["stem"]:
        doc["remove"] = ["stem"]
    if base["hair"] is None and colours["hair"]:
        doc["children"] = head_top({**colours, "stem": False})
    elif colours["hair"]:
        overrides["hair"] = {"components": {"SpriteRenderer": {"sprite": hair_cap(colours["hair"])}}}
    if colours["scale"] != 1:
        doc["transform"] = {"scale": colours["scale"]}
    return doc


def check_table(character):
    """Every body type of the character's table has its part in the template."""
    path = os.path.join(ROOT, "Characters", "data" + character + ".csv")
    with open(path, encoding="utf-8") as f:
        rows = {r["bodyType"] for r in csv.DictReader(f)}
    assert rows == set(BODY_TYPES), (character, rows)
    assert {p[1] for p in PARTS} == set(BODY_TYPES)


def dumps(value, indent=0):
    """JSON with every value that fits on one line of 110 characters written on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, dict):
        items = [inner + json.dumps(k) + ": " + dumps(v, indent + 2)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Written by tools/gen_humans.py: edit the script and run it again.\n")
        f.write(dumps(doc))
        f.write("\n")


def main():
    write("Humans/HumanBase", base_template(CHARACTERS[BASE_LOOK]))
    for character, colours in CHARACTERS.items():
        check_table(character)
        write("Items/" + character, variant(character, colours))
    with open(os.path.join(ROOT, "Animations", "Humans", "RangeShow.json"), "w", encoding="utf-8") as f:
        f.write(dumps({"loop": False, "length": 0.3,
                       "curves": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}))
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "Animations", "Humans"), exist_ok=True)
    main()
