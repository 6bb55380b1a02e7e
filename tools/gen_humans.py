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
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")

BODY_TYPES = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot"]

# Period of the ground check, in seconds of game time.
DELAY_CHANGE_STATE = 0.1

# One part: name, body type, collider shape, centre and size (units, feet at y = 0), the part it
# hangs from, the joint point, the hinge limits (degrees, facing right) and what it is dressed in.
# Parents come before their children so that every hinge finds its body built.
HEAD_Y = 1.62
PARTS = [
    # name          type          shape      centre          size            parent       joint          limits      dress
    ("Head",        "Head",       "circle",  (0, HEAD_Y),    (0.36, 0.36),   None,        None,          None,       "skin"),
    ("UpperBody",   "UpperBody",  "box",     (0, 1.31),      (0.34, 0.28),   "Head",      (0, 1.45),     (-30, 30),  "shirt"),
    ("MiddleBody",  "MiddleBody", "box",     (0, 1.08),      (0.30, 0.22),   "UpperBody", (0, 1.18),     (-15, 15),  "shirt"),
    ("LowerBody",   "LowerBody",  "box",     (0, 0.88),      (0.32, 0.20),   "MiddleBody", (0, 0.97),    (-15, 15),  "trousers"),
    ("ArmBack",     "Arm",        "capsule", (0, 1.25),      (0.11, 0.36),   "UpperBody", (0, 1.40),     (-90, 160), "shirt"),
    ("HandBack",    "Hand",       "capsule", (0, 0.92),      (0.10, 0.36),   "ArmBack",   (0, 1.08),     (0, 140),   "skin"),
    ("UpperLegBack", "UpperLeg",  "capsule", (0, 0.63),      (0.15, 0.42),   "LowerBody", (0, 0.82),     (-30, 90),  "trousers"),
    ("LowerLegBack", "LowerLeg",  "capsule", (0, 0.25),      (0.13, 0.40),   "UpperLegBack", (0, 0.44),  (-130, 0),  "trousers"),
    ("FootBack",    "Foot",       "capsule", (0.05, 0.045),  (0.26, 0.09),   "LowerLegBack", (0, 0.07),  (-20, 30),  "shoes"),
    ("UpperLegFront", "UpperLeg", "capsule", (0, 0.63),      (0.15, 0.42),   "LowerBody", (0, 0.82),     (-30, 90),  "trousers"),
    ("LowerLegFront", "LowerLeg", "capsule", (0, 0.25),      (0.13, 0.40),   "UpperLegFront", (0, 0.44), (-130, 0),  "trousers"),
    ("FootFront",   "Foot",       "capsule", (0.05, 0.045),  (0.26, 0.09),   "LowerLegFront", (0, 0.07), (-20, 30),  "shoes"),
    ("ArmFront",    "Arm",        "capsule", (0, 1.25),      (0.11, 0.36),   "UpperBody", (0, 1.40),     (-90, 160), "shirt"),
    ("HandFront",   "Hand",       "capsule", (0, 0.92),      (0.10, 0.36),   "ArmFront",  (0, 1.08),     (0, 140),   "skin"),
]

# Drawing order on the "Human" sorting layer: back limbs behind the trunk, front limbs before it.
ORDER = {"ArmBack": 1, "HandBack": 2, "UpperLegBack": 3, "LowerLegBack": 4, "FootBack": 5, "LowerBody": 6,
         "MiddleBody": 7, "UpperBody": 8, "Head": 9, "UpperLegFront": 10, "LowerLegFront": 11, "FootFront": 12,
         "ArmFront": 13, "HandFront": 14}
BACK = {"ArmBack", "HandBack", "UpperLegBack", "LowerLegBack", "FootBack"}

# Surface friction of the parts: soles grip, the rest slides like cloth.
FRICTION = {"Foot": 0.9}
DEFAULT_FRICTION = 0.5

# Friction joints against the parent part: a little stiffness so that limbs do not flail.
FRICTION_JOINT_TORQUE = {"Arm": 0.3, "Hand": 0.2, "UpperLeg": 0.5, "LowerLeg": 0.5, "Foot": 0.2,
                         "UpperBody": 0.5, "MiddleBody": 0.5, "LowerBody": 0.5}

# Each character: colours of skin, shirt, trousers, shoes and the pupil; root scale.
CHARACTERS = {
    "TomatoMan": {"skin": "#f2c49b", "shirt": "#e2463a", "trousers": "#3e5f8a", "shoes": "#5a4230",
                  "pupil": "#2b2f3a", "scale": 1},
    "Yellow": {"skin": "#f2c49b", "shirt": "#f4c430", "trousers": "#6b4f3a", "shoes": "#3b3f46",
               "pupil": "#2b2f3a", "scale": 1},
    "Yellow2": {"skin": "#e9b98f", "shirt": "#e8a317", "trousers": "#5a4431", "shoes": "#33363c",
                "pupil": "#2b2f3a", "scale": 1.4},
    "Red": {"skin": "#e5b089", "shirt": "#c62e2e", "trousers": "#2f3a45", "shoes": "#4a2e2a",
            "pupil": "#2b2f3a", "scale": 1},
    "ZombieMan": {"skin": "#93b77c", "shirt": "#6e5d49", "trousers": "#4b5563", "shoes": "#3d3a36",
                  "pupil": "#b3261e", "scale": 1},
}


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


def sprite(shape, size, fill):
    """A flat shape with a dark outline of its own colour and one soft shade band."""
    w, h = (int(round(s * 100)) for s in size)
    return {"shape": shape, "size": {"x": w, "y": h}, "fill": fill, "outline": shade(fill, 0.55),
            "outlineWidth": 2, "shading": 0.25}


def part_colour(colours, name, dress):
    fill = colours[dress]
    return shade(fill, 0.82) if name in BACK else fill


def collider(shape, size):
    if shape == "circle":
        return {"type": "CircleCollider2D", "radius": num(size[0] / 2)}
    kind = "BoxCollider2D" if shape == "box" else "CapsuleCollider2D"
    return {"type": kind, "size": vec(*size)}


def part_sprite_shape(shape):
    # Boxes are drawn as rounded pills: nothing of a person has square corners.
    return "circle" if shape == "circle" else "capsule"


def renderer(name, shape, size, colours, dress):
    return {"type": "SpriteRenderer", "sprite": sprite(part_sprite_shape(shape), size,
                                                       part_colour(colours, name, dress)),
            "sortingLayerName": "Human", "sortingOrder": ORDER[name]}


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
            renderer("Head", head[2], head[4], colours, "skin"),
            {"type": "ConstantForce2D"},
            # Before the head's part: the human is built before any of its parts is enabled.
            {"type": "HumanController", "characterType": "TomatoMan", "delayChangeState": DELAY_CHANGE_STATE},
            {"type": "BaseBodyPartController", "bodyType": "Head"},
        ],
        "children": [],
    }
    for name, body_type, shape, (cx, cy), size, parent, joint, limits, dress in PARTS[1:]:
        parent_path = ".." if parent == "Head" else "../" + parent
        jx, jy = joint
        components = [
            {"type": "Rigidbody2D"},
            {**collider(shape, size),
             "sharedMaterial": {"friction": FRICTION.get(body_type, DEFAULT_FRICTION), "bounciness": 0}},
            renderer(name, shape, size, colours, dress),
            {"type": "ConstantForce2D"},
            {"type": "HingeJoint2D", "connectedBody": parent_path, "anchor": vec(jx - cx, jy - cy),
             "useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]},
        ]
        if body_type in FRICTION_JOINT_TORQUE:
            components.append({"type": "FrictionJoint2D", "connectedBody": parent_path, "anchor": vec(jx - cx, jy - cy),
                               "maxForce": 0, "maxTorque": FRICTION_JOINT_TORQUE[body_type]})
        components.append({"type": "BaseBodyPartController", "bodyType": body_type})
        node = {"name": name, "layer": "Human", "transform": {"position": vec(cx - hx, cy - hy)},
                "components": components}
        if body_type == "Hand":
            # The grip point: in the fist, at the lower end of the forearm.
            node["children"] = [{"name": "pointHoldWeapon", "transform": {"position": vec(0, -size[1] / 2 + 0.05)}}]
        root["children"].append(node)
    root["children"] += face(colours)
    root["children"].append({
        "name": "teamFlag",
        "transform": {"position": vec(0, 0.42)},
        "components": [{"type": "SpriteRenderer", "sortingLayerName": "Human", "sortingOrder": 20, "enabled": False}],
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


def face(colours):
    """An eye near the front of the head; the pupil looks ahead."""
    return [{
        "name": "eye",
        "transform": {"position": vec(0.075, 0.04)},
        "components": [{"type": "SpriteRenderer",
                        "sprite": {"shape": "circle", "size": {"x": 11, "y": 12}, "fill": "#fbfbf7",
                                   "outline": shade(colours["skin"], 0.45), "outlineWidth": 2},
                        "sortingLayerName": "Human", "sortingOrder": 15}],
        "children": [{
            "name": "pupil",
            "transform": {"position": vec(0.018, 0)},
            "components": [{"type": "SpriteRenderer",
                            "sprite": {"shape": "circle", "size": {"x": 5, "y": 6}, "fill": colours["pupil"]},
                            "sortingLayerName": "Human", "sortingOrder": 16}],
        }],
    }]


def variant(character, colours):
    """The base with this character's id, colours and size."""
    overrides = {}
    for name, body_type, shape, centre, size, parent, joint, limits, dress in PARTS[1:]:
        overrides[name] = {"components": {"SpriteRenderer": {"sprite": sprite(part_sprite_shape(shape), size,
                                                                               part_colour(colours, name, dress))}}}
    overrides["eye"] = {"components": {"SpriteRenderer": {"sprite": face(colours)[0]["components"][0]["sprite"]}}}
    overrides["eye/pupil"] = {"components": {"SpriteRenderer": {
        "sprite": face(colours)[0]["children"][0]["components"][0]["sprite"]}}}
    head = PARTS[0]
    doc = {"base": "Humans/HumanBase", "name": character,
           "components": {"HumanController": {"characterType": character},
                          "SpriteRenderer": {"sprite": sprite("circle", head[4], colours["skin"])}},
           "overrides": overrides}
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
    write("Humans/HumanBase", base_template(CHARACTERS["TomatoMan"]))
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
