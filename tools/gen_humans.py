#!/usr/bin/env python3
"""Writes the ragdoll human template and its character variants under content/Resources/.

Run from the repository root: python3 tools/gen_humans.py
The template (Humans/HumanBase) is one object tree: the head as root with the human controller,
thirteen named parts hung from each other by limited hinges, the grip points, the team flag and
the range circle. Every body type the character tables list has its part here, laid out for a
human 1.8 units tall facing right. The characters below use it unchanged but for their colours
(and the giant's size); their variants are written as Items/<Character>. Characters of another
body material share a base of that material (Humans/HumanMetal, HumanPlastic, HumanSnow): the
same tree with the material's part component and effects.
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

# The part component and the base template of each body material (the item row's para4).
PART_COMPONENT = {"Meat": "BodyPartTomato", "Metal": "BodypartMetal", "Plastic": "BodyPartPlastic",
                  "Snow": "BodyPartSnow"}
BASE_PATH = {"Meat": "Humans/HumanBase", "Metal": "Humans/HumanMetal", "Plastic": "Humans/HumanPlastic",
             "Snow": "Humans/HumanSnow"}
# The look each material's base wears; the other characters of that material patch it.
BASE_LOOK = {"Meat": "TomatoMan", "Metal": "MetalMan", "Plastic": "PlasticMan", "Snow": "SnowMan"}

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
# bald head), whether a tomato's stem tops its head, and its root scale; optionally its body
# material (flesh unless named), the finish drawn over every part ("rivets" on steel, "gloss" on
# toys), the outline colour (a shade of each fill unless named), the eye's white and a carrot nose.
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
    # Toys: bright glossy plastic.
    "PlasticMan": {"skin": "#f5c542", "shirt": "#e23d2d", "trousers": "#2f6fd6", "shoes": "#2f9e44",
                   "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1, "material": "Plastic",
                   "finish": "gloss"},
    "RainbowBlue": {"skin": "#3f7fe0", "shirt": "#3f7fe0", "trousers": "#3570c8", "shoes": "#2a5aa6",
                    "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1, "material": "Plastic",
                    "finish": "gloss"},
    "RainbowGreen": {"skin": "#46b553", "shirt": "#46b553", "trousers": "#3c9f48", "shoes": "#2f8039",
                     "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1, "material": "Plastic",
                     "finish": "gloss"},
    "RainbowOrange": {"skin": "#f2912b", "shirt": "#f2912b", "trousers": "#dc7f1f", "shoes": "#b86616",
                      "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1, "material": "Plastic",
                      "finish": "gloss"},
    "RainbowHuggy": {"skin": "#2f63d8", "shirt": "#2f63d8", "trousers": "#2a58c2", "shoes": "#f0c63a",
                     "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1, "material": "Plastic",
                     "finish": "gloss"},
    "RainbowHuggy2": {"skin": "#2f63d8", "shirt": "#2f63d8", "trousers": "#2a58c2", "shoes": "#f0c63a",
                      "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1.2, "material": "Plastic",
                      "finish": "gloss"},
    "MommyLongLeg": {"skin": "#ea5aa0", "shirt": "#ea5aa0", "trousers": "#d24a8c", "shoes": "#b23a74",
                     "pupil": "#1f2430", "hair": None, "stem": False, "scale": 1.2, "material": "Plastic",
                     "finish": "gloss"},
    # Blue-tinted steel with rivets.
    "MetalMan": {"skin": "#a3b3c6", "shirt": "#8196ad", "trousers": "#62758c", "shoes": "#4b5b6e",
                 "pupil": "#2b7fd4", "hair": None, "stem": False, "scale": 1, "material": "Metal",
                 "finish": "rivets"},
    "Freddy": {"skin": "#8e9fb5", "shirt": "#6d819b", "trousers": "#52647c", "shoes": "#3e4c5e",
               "pupil": "#d9493a", "hair": None, "stem": False, "scale": 1, "material": "Metal",
               "finish": "rivets"},
    # White snow with a pale blue shade, coal eyes and a carrot nose.
    # Saws in the head and both fists (a full template of its own: its controller differs).
    "ChainsawMan": {"skin": "#e8b48f", "shirt": "#6b3f2a", "trousers": "#2f3640", "shoes": "#1f2226",
                    "pupil": "#8a1c1c", "hair": "#2a2523", "stem": False, "scale": 1,
                    "controller": "ChainsawManController", "saws": True},
    "SnowMan": {"skin": "#f7fafd", "shirt": "#f2f7fb", "trousers": "#edf3f9", "shoes": "#e6eef6",
                "pupil": "#26262b", "hair": None, "stem": False, "scale": 1, "material": "Snow",
                "outline": "#a9c6de", "eyeWhite": "#26262b", "nose": "#f08a24"},
}


def material_of(colours):
    return colours.get("material", "Meat")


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


def sprite(shape, size, fill, pivot=(0.5, 0.5), outline=None, finish=None):
    """A flat shape with a dark outline of its own colour and one soft shade band."""
    w, h = (int(round(s * 100)) for s in size)
    doc = {"shape": shape, "size": {"x": w, "y": h}, "fill": fill, "outline": outline or shade(fill, 0.55),
           "outlineWidth": 2, "shading": 0.25}
    if pivot != (0.5, 0.5):
        doc["pivot"] = vec(*pivot)
    marks = finish_marks(finish, w, h, fill)
    if marks:
        doc["marks"] = marks
    return doc


def finish_marks(finish, w, h, fill):
    """Rivets at the upper corners of a steel plate; a glossy highlight streak on a toy."""
    if finish == "rivets" and w >= 12 and h >= 12:
        rivet = shade(fill, 0.7)
        return [{"shape": "circle", "at": {"x": x, "y": h - 8}, "size": {"x": 4, "y": 4}, "fill": rivet}
                for x in (4, w - 8)]
    if finish == "gloss" and w >= 8 and h >= 8:
        return [{"shape": "capsule", "at": {"x": max(2, int(w * 0.2)), "y": int(h * 0.5)},
                 "size": {"x": max(3, int(w * 0.16)), "y": max(4, int(h * 0.32))}, "fill": "#ffffff73"}]
    return []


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
    return sprite(part_sprite_shape(shape), (w, h), part_colour(colours, name, dress), pivot,
                  colours.get("outline"), colours.get("finish"))


def renderer(part, colours):
    return {"type": "SpriteRenderer", "sprite": part_sprite(part, colours), "sortingLayerName": "Human",
            "sortingOrder": ORDER[part[0]]}


def base_template(character):
    colours = CHARACTERS[character]
    controller = colours.get("controller", "HumanController")
    part_component = colours.get("partComponent")
    material = material_of(colours)
    part_component = part_component or PART_COMPONENT[material]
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
            {"type": controller, "characterType": character, "delayChangeState": DELAY_CHANGE_STATE},
            {"type": part_component, "bodyType": "Head"},
        ],
        "children": material_effects(head, material),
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
        components.append({"type": part_component, "bodyType": body_type})
        node = {"name": name, "layer": "Human", "transform": {"position": vec(ox - hx, oy - hy)},
                "components": components, "children": []}
        if body_type in BONE_TYPES and material == "Meat":
            node["children"].append(bone(part))
        node["children"] += material_effects(part, material)
        if body_type == "Foot" and colours.get("footParticles"):
            node["children"].append(foot_particle(part, colours["footParticles"]))
        if body_type == "Hand":
            # The grip point: in the fist, at the lower end of the forearm.
            fist = cy - size[1] / 2 + 0.05
            node["children"].append({"name": "pointHoldWeapon", "transform": {"position": vec(0, fist - oy)}})
            if colours.get("saws"):
                # Along the forearm, out of the fist.
                add_saw(node, (0, fist - oy + 0.02), -90, ORDER[name] + 1)
        root["children"].append(node)
    for extra in colours.get("extras", []):
        root["children"].append(extra())
    if colours.get("saws"):
        # On top of the head, pointing ahead and a little up.
        add_saw(root, (0.06, 0.17), 15, ORDER["Head"] + 2)
    root["children"] += face(colours) + head_top(colours)
    if colours.get("nose"):
        root["children"].append(carrot(colours["nose"]))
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


# A built-in chainsaw: an orange housing and a bar along the node's +x; the chain runs while the
# animator is on. The blade's three colliders are tagged "Saw" by the game while it runs.
SAW_BAR = 0.42
SAW_CLIP = "Animations/Humans/SawBladeLoop"


def add_saw(node, at, angle, order):
    body = "#e0752a"
    bar = {"shape": "capsule", "size": {"x": int(SAW_BAR * 100), "y": 9}, "fill": "#a7b0b8",
           "outline": shade("#a7b0b8", 0.55), "outlineWidth": 2, "shading": 0.2, "pivot": vec(0, 0.5)}
    chain = {"shape": "box", "size": {"x": int(SAW_BAR * 100) - 4, "y": 3}, "fill": "#2b2f34",
             "marks": [{"shape": "box", "at": {"x": x, "y": 0}, "size": {"x": 2, "y": 3}, "fill": "#e3e6e8"}
                       for x in range(1, int(SAW_BAR * 100) - 6, 5)], "pivot": vec(0, 0.5)}
    blade_x = num(0.05 + SAW_BAR / 2)

    def blade(name, y, h):
        return {"name": name, "layer": "Human", "transform": {"position": vec(blade_x, y)},
                "components": [{"type": "BoxCollider2D", "size": vec(SAW_BAR - 0.04, h)}]}

    node["components"].append({"type": "ChainsawPartController"})
    node["children"].append({
        "name": "ContainSaw", "layer": "Human",
        "transform": {"position": vec(*at), "rotation": angle},
        "components": [
            {"type": "SpriteRenderer", "sprite": {"shape": "box", "size": {"x": 16, "y": 13}, "fill": body,
                                                  "outline": shade(body, 0.5), "outlineWidth": 2, "shading": 0.25,
                                                  "radius": 3},
             "sortingLayerName": "Human", "sortingOrder": order + 1},
            {"type": "Animator", "states": [{"name": "Run", "clip": SAW_CLIP}], "defaultState": "Run"},
        ],
        "children": [
            {"name": "bar", "transform": {"position": vec(0.05, 0)}, "components": [
                {"type": "SpriteRenderer", "sprite": bar, "sortingLayerName": "Human", "sortingOrder": order}]},
            {"name": "chain", "transform": {"position": vec(0.07, 0.045)}, "components": [
                {"type": "SpriteRenderer", "sprite": chain, "sortingLayerName": "Human", "sortingOrder": order}]},
            blade("saw", 0, 0.07), blade("saw_top", 0.04, 0.02), blade("saw_down", -0.04, 0.02),
        ],
    })


def particles(name, at, colour, rate=20, lifetime=0.5, speed=0.6, size=0.08, looping=True, gravity=0.0, radius=0.15,
              active=None, burst=None, duration=1):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": looping, "startLifetime": lifetime,
          "startSpeed": speed, "startSize": size, "startColor": colour, "gravityModifier": gravity,
          "simulationSpace": "World", "maxParticles": 60, "playOnAwake": False, "rateOverTime": rate,
          "shape": "Circle", "radius": radius, "sortingLayerName": "Effect", "sortingOrder": 6,
          "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 0.6, "color": "#ffffff"},
                                         {"time": 1, "color": "#ffffff00"}]}}
    if burst:
        ps["bursts"] = [{"time": 0, "count": burst}]
    n = {"name": name, "transform": {"position": vec(*at)}, "components": [ps]}
    if active is False:
        n["active"] = False
    return n


def foot_particle(part, colour):
    """Sparks at the sole, played when the foot sets off its blast."""
    (cx, cy) = part[3]
    ox, oy = origin_of(part)
    return particles("footParticle", (cx - ox, cy - oy - 0.04), colour, rate=0, lifetime=0.4, speed=1.2, size=0.07,
                     looping=False, gravity=-0.2, radius=0.08, burst=10)


def shinamy_points():
    """The chain the taper bullets leave from: an arc over the shoulders, each point aiming ahead."""
    pts = [(-0.34, -0.35, 20), (-0.3, -0.05, 10), (-0.14, 0.22, 0), (0.1, 0.3, -8)]
    return {"name": "containPointsSpawnBullet", "children": [
        {"name": "point%d" % i, "transform": {"position": vec(x, y), "rotation": r}} for i, (x, y, r) in enumerate(pts)]}


def shinamy_aura():
    return particles("particleAura", (0, -0.45), "#ff7ab8", rate=30, lifetime=0.6, speed=0.4, size=0.12,
                     looping=False, radius=0.35, duration=2)


def shadow_warning():
    """The dark swirl that shows for a second where the shadow hole will appear."""
    return {"name": "EffectPreSpawn", "transform": {"position": vec(0.55, -0.35)}, "components": [
        {"type": "SpriteRenderer", "sprite": {"shape": "circle", "size": {"x": 34, "y": 34}, "fill": "#2a1838c0",
                                              "outline": "#b02a4a", "outlineWidth": 2},
         "sortingLayerName": "Effect", "sortingOrder": 4}]}


def sonic_flash():
    return particles("ParticleFlash", (0, -0.55), "#8fd0ff", rate=40, lifetime=0.3, speed=1.5, size=0.1, radius=0.3)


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


# Molten plastic dripping off a part, and meltwater off snow.
SMELT_GRADIENT = {"keys": [{"time": 0, "color": "#4a4038e0"}, {"time": 1, "color": "#2a241f00"}]}
MELTWATER_GRADIENT = {"keys": [{"time": 0, "color": "#c8e6ffe0"}, {"time": 1, "color": "#9fcff500"}]}


def drip_effect(part, name, colour, gradient):
    """Drops falling from the whole part, switched off until it melts."""
    (cx, cy), size = part[3], part[4]
    ox, oy = origin_of(part)
    return {"name": name, "active": False, "layer": "Human",
            "transform": {"position": vec(cx - ox, cy - oy)},
            "components": [{"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.6,
                            "startSpeed": 0.15, "startSize": num(0.04 + 0.1 * min(size)), "startColor": colour,
                            "gravityModifier": 0.5, "simulationSpace": "World", "maxParticles": 20,
                            "playOnAwake": True, "rateOverTime": 8, "shape": "Circle",
                            "radius": num(max(size) / 2), "sortingLayerName": "Effect",
                            "sortingOrder": 4, "colorOverLifetime": gradient}]}


def material_effects(part, material):
    """The effect children a part of that material starts with, all switched off."""
    if material == "Meat":
        return [fire_particle(part)]
    if material == "Plastic":
        return [fire_particle(part), drip_effect(part, "plasticSmeltEffect", "#4a4038", SMELT_GRADIENT)]
    if material == "Snow":
        return [drip_effect(part, "snowSmeltEffect", "#c8e6ff", MELTWATER_GRADIENT)]
    return []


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


def carrot(colour):
    """A carrot nose pointing ahead from the middle of the face."""
    return {"name": "nose", "transform": {"position": vec(0.16, -0.01)}, "components": [
        {"type": "SpriteRenderer", "sprite": {
            "shape": "polygon", "size": {"x": 16, "y": 8},
            "points": [{"x": 0, "y": 0}, {"x": 16, "y": 4}, {"x": 0, "y": 8}], "fill": colour,
            "outline": shade(colour, 0.55), "outlineWidth": 2}, "sortingLayerName": "Human",
         "sortingOrder": ORDER_EYE}]}


def face(colours):
    """An eye near the front of the head; the pupil looks ahead."""
    return [{
        "name": "eye",
        "transform": {"position": vec(0.075, 0.04)},
        "components": [{"type": "SpriteRenderer",
                        "sprite": {"shape": "circle", "size": {"x": 11, "y": 12},
                                   "fill": colours.get("eyeWhite", "#fbfbf7"),
                                   "outline": shade(colours.get("outline") or colours["skin"], 0.45),
                                   "outlineWidth": 2},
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
    """The base with this character's id, colours and size; a character with a controller of its
    own is a whole template."""
    if colours.get("controller"):
        return base_template(character)
    overrides = {}
    for part in PARTS[1:]:
        overrides[part[0]] = {"components": {"SpriteRenderer": {"sprite": part_sprite(part, colours)}}}
    overrides["eye"] = {"components": {"SpriteRenderer": {"sprite": face(colours)[0]["components"][0]["sprite"]}}}
    overrides["eye/pupil"] = {"components": {"SpriteRenderer": {
        "sprite": face(colours)[0]["children"][0]["components"][0]["sprite"]}}}
    head = PARTS[0]
    material = material_of(colours)
    base_path = colours.get("base", BASE_PATH[material])
    controller = colours.get("baseController", "HumanController")
    doc = {"base": base_path, "name": character,
           "components": {controller: {"characterType": character, **colours.get("controllerFields", {})},
                          "SpriteRenderer": {"sprite": part_sprite(head, colours)}},
           "overrides": overrides}
    base = CHARACTERS[colours.get("baseLook", BASE_LOOK[material])]
    if base["stem"] and not colours["stem"]:
        doc["remove"] = ["stem"]
    if base["hair"] is None and colours["hair"]:
        doc["children"] = head_top({**colours, "stem": False})
    elif colours["hair"]:
        overrides["hair"] = {"components": {"SpriteRenderer": {"sprite": hair_cap(colours["hair"])}}}
    if colours["scale"] != 1:
        doc["transform"] = {"scale": colours["scale"]}
    return doc


# The mod editor's template of a character: every part a direct child, "Head" first, where it
# sits in play (the figure centred on the origin), unit scale, no rotation and no body. A part's
# painting canvas is 64 pixels square about its origin, so each picture keeps within 32 pixels
# of its pivot there.
MOD_HALF_CANVAS = 32
# The editable humans of the item table, each once its character is drawn here.
MOD_TEMPLATES = {c: "ModTemplate/templateMod" + ("Tomato" if c == "TomatoMan" else c)
                 for c in ("TomatoMan", "PlasticMan", "MetalMan") if c in CHARACTERS}


def mod_sprite(part, colours):
    doc = part_sprite(part, colours)
    w, h = doc["size"]["x"], doc["size"]["y"]
    pivot = doc.get("pivot", {"x": 0.5, "y": 0.5})
    left, bottom = pivot["x"] * w, pivot["y"] * h
    right, top = w - left, h - bottom
    left, right, bottom, top = (min(MOD_HALF_CANVAS, v) for v in (left, right, bottom, top))
    w2, h2 = int(round(left + right)), int(round(bottom + top))
    doc["size"] = {"x": w2, "y": h2}
    doc["pivot"] = vec(left / w2, bottom / h2)
    return doc


def mod_template(character, colours):
    by_order = sorted(PARTS[1:], key=lambda p: ORDER[p[0]])
    children = []
    for part in [PARTS[0]] + by_order:
        name, body_type, shape, (cx, cy), size = part[0], part[1], part[2], part[3], part[4]
        ox, oy = origin_of(part)
        offset = (0, 0) if name in AT_CENTRE else (round(cx - ox, 4), round(cy - oy, 4))
        children.append({
            "name": name, "layer": "Default", "transform": {"position": vec(ox, oy - 0.9)},
            "components": [
                {"type": "SpriteRenderer", "sprite": mod_sprite(part, colours), "sortingLayerName": "Human",
                 "sortingOrder": ORDER[name]},
                collider(shape, size, offset),
                {"type": "BodyPartMod", "bodyType": body_type, "isFront": name not in BACK},
            ]})
    return {"name": "templateMod" + character, "layer": "Default", "children": children}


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


# The fighters: Shin flesh, a controller each and the children their attack uses.
SHIN = {
    "ShinSonic": ({"skin": "#2f6fe0", "shirt": "#2f6fe0", "trousers": "#2a63c8", "shoes": "#d62828",
                   "pupil": "#2f8f3a", "hair": "#1f4fa8"}, "ShinSonicController", [sonic_flash]),
    "ShinShadow": ({"skin": "#2b2b33", "shirt": "#2b2b33", "trousers": "#25252c", "shoes": "#c8c8d0",
                    "pupil": "#c81e3a", "hair": "#b01e36"}, "ShinShadowController", [shadow_warning]),
    "ShinNamy": ({"skin": "#f07aa8", "shirt": "#d62f4a", "trousers": "#d62f4a", "shoes": "#c81e3a",
                  "pupil": "#2f8f3a", "hair": "#e0568e"}, "ShinamyController", [shinamy_points, shinamy_aura]),
    "ShinTails": ({"skin": "#f2a33a", "shirt": "#f2a33a", "trousers": "#e0922c", "shoes": "#d62828",
                   "pupil": "#2b5fb0", "hair": "#f7f0e0"}, "ShinTailsController", []),
}
for _name, (_colours, _controller, _extras) in SHIN.items():
    CHARACTERS[_name] = {**_colours, "stem": False, "scale": 1, "controller": _controller,
                         "partComponent": "BodyPartShin", "extras": _extras}
CHARACTERS["ShinTails"]["footParticles"] = "#ffcf5a"

# The beat characters: each its own colours and face, two synthesised clips of one period in
# the key of its mode (1 to 15 bright, 16 to 20 darker and slower), rising notes while it plays.
SPRUNKI_BASE = "Humans/HumanSprunki"
BEAT_PERIOD = {"Sprunki": 4.818, "HorrorSprunki": 6.856}
# C major pentatonic and A minor pentatonic, an octave of each.
SCALE = {"Sprunki": [261.6, 293.7, 329.6, 392.0, 440.0, 523.3],
         "HorrorSprunki": [220.0, 261.6, 293.7, 329.6, 392.0, 440.0]}
SPRUNKI_COLOURS = [
    "#f28c28", "#3f8fe0", "#5cc45a", "#e84a5f", "#9b59d0", "#f2d03b", "#2fc4b2", "#ff7eb6", "#8d6e63",
    "#b0bec5", "#ff5722", "#7cb342", "#00acc1", "#c0ca33", "#ab47bc", "#4a3f5c", "#5b2a2a", "#2f3b2f",
    "#3a3a48", "#4b2e45"]


def beat_clip(mode, index, variant):
    """Eight steps of a period: a kick on each, a note of the scale on most, an accent on the
    last; the two variants differ in their tune."""
    period = BEAT_PERIOD[mode]
    step = period / 8
    scale = SCALE[mode]
    layers = []
    wave = ["square", "triangle", "saw", "sine"][index % 4]
    for i in range(8):
        t = round(i * step, 4)
        layers.append({"type": "sweep", "wave": "sine", "frequency": 130 if mode == "Sprunki" else 90, "to": 45,
                       "start": t, "duration": 0.18, "decay": 0.16, "volume": 0.5})
        if (i + index + variant) % 3 != 2:
            note = scale[(index * 2 + i * (variant + 1) + variant * 3) % len(scale)]
            layers.append({"type": "tone", "wave": wave, "frequency": note, "start": round(t + step / 2, 4),
                           "duration": round(step * 0.45, 4), "attack": 0.01, "decay": round(step * 0.3, 4),
                           "volume": 0.22})
    return {"duration": period, "rate": 22050, "volume": 0.45, "layers": layers}


def music_particle():
    """Notes rising from the head, off until the beat plays."""
    note = {"shape": "circle", "size": {"x": 12, "y": 10}, "fill": "#ffffff", "outline": "#5a4a7a", "outlineWidth": 2,
            "name": "BeatNote"}
    return {"name": "musicParticle", "transform": {"position": vec(0, 0.3)},
            "components": [{"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 1.6,
                            "startSpeed": 0.6, "startSize": 0.16, "startColor": "#ffffff",
                            "gravityModifier": -0.05, "simulationSpace": "World", "maxParticles": 16,
                            "playOnAwake": False, "rateOverTime": 4, "shape": "Circle", "radius": 0.15,
                            "sortingLayerName": "Effect", "sortingOrder": 6, "sprite": note,
                            "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffe066"},
                                                           {"time": 0.6, "color": "#ff8fd8"},
                                                           {"time": 1, "color": "#8fd8ff00"}]}}]}


def sprunki(i):
    colour = SPRUNKI_COLOURS[i - 1]
    mode = "Sprunki" if i <= 15 else "HorrorSprunki"
    horror = mode == "HorrorSprunki"
    return {"skin": colour, "shirt": shade(colour, 0.9), "trousers": shade(colour, 0.75), "shoes": shade(colour, 0.5),
            "pupil": "#d62828" if horror else "#1f2430", "eyeWhite": "#e8e0d0" if horror else "#fbfbf7",
            "hair": None, "stem": False, "scale": 1, "base": SPRUNKI_BASE, "baseLook": "Sprunki1",
            "baseController": "BaseSprunkiCharacter",
            "controllerFields": {"modeBeat": mode, "clipBeats": [beat_clip(mode, i, 0), beat_clip(mode, i, 1)]}}


for _i in range(1, 21):
    CHARACTERS["Sprunki%d" % _i] = sprunki(_i)


def sprunki_base():
    doc = base_template("Sprunki1")
    for c in doc["components"]:
        if c["type"] == "HumanController":
            c["type"] = "BaseSprunkiCharacter"
            c.update(CHARACTERS["Sprunki1"]["controllerFields"])
    doc["components"].insert(0, {"type": "AudioSource", "playOnAwake": False})
    doc["children"].append(music_particle())
    return doc


def main():
    for material, look in BASE_LOOK.items():
        write(BASE_PATH[material], base_template(look))
    write(SPRUNKI_BASE, sprunki_base())
    for character, colours in CHARACTERS.items():
        check_table(character)
        write("Items/" + character, variant(character, colours))
    for character, path in MOD_TEMPLATES.items():
        write(path, mod_template(character, CHARACTERS[character]))
    with open(os.path.join(ROOT, "Animations", "Humans", "RangeShow.json"), "w", encoding="utf-8") as f:
        f.write(dumps({"loop": False, "length": 0.3,
                       "curves": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}))
        f.write("\n")
    with open(os.path.join(ROOT, SAW_CLIP + ".json"), "w", encoding="utf-8") as f:
        f.write(dumps({"loop": True, "length": 0.1,
                       "curves": [{"path": "chain", "property": "position.x", "keys": [[0, 0.06], [0.1, 0.11]]}]}))
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "Animations", "Humans"), exist_ok=True)
    main()
