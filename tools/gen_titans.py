#!/usr/bin/env python3
"""Writes the titans' templates under content/Resources/Items/.

Run from the repository root: python3 tools/gen_titans.py
A titan is the ragdoll human of tools/gen_humans.py at 1.6 times its size, its parts of the titan
metal (BodyPartTitanMan), its head drawn after the thing it is named for, and the weapons that
belong to its template hung from its parts: the camera titan's chest laser ("MiddleBody"/
"LaserFront"/"laser") and the hammer jointed to its front hand ("HandFront"/"Hammer").
The output is content: edit the values here and run again (the JSON files are committed).
"""
import copy

import gen_humans as humans

SCALE = 1.6
PART_COMPONENT = "BodyPartTitanMan"
HEADER_FILE = "tools/gen_titans.py"

# Each titan: suit colours (as tools/gen_humans.py's characters), its controller and the root
# fields that controller reads.
TITANS = {
    "TitanCameraMan": {
        "colours": {"skin": "#59606b", "shirt": "#2f3540", "trousers": "#262b33", "shoes": "#1d2026",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanCameraManController",
        # The hammer's lift and slam, in newtons on the hammer's body, facing right.
        "fields": {"forceJump": {"x": 120, "y": 450}, "forceStomp": {"x": 150, "y": -700}},
    },
    "TitanChainsawRex": {
        "colours": {"skin": "#8a6a4a", "shirt": "#b85a1e", "trousers": "#3b3a38", "shoes": "#24231f",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanChainSawRexController",
        # The arms' raising torque, tuned to this ragdoll's masses (a titan's hand weighs 3 kg).
        "fields": {"forceHandup": 250},
    },
    "TitanTiviMan": {
        "colours": {"skin": "#6d6480", "shirt": "#3d3552", "trousers": "#2c2740", "shoes": "#1f1b2c",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanTiviManController",
        "fields": {},
    },
}


def num(v):
    return round(v, 4)


def vec(x, y):
    return {"x": num(x), "y": num(y)}


def find(node, name):
    for child in node.get("children", []):
        if child["name"] == name:
            return child
    return None


def sprite(shape, w, h, fill, outline=None, shading=0.25, marks=None, pivot=None, radius=None):
    d = {"shape": shape, "size": {"x": int(w), "y": int(h)}, "fill": fill,
         "outline": outline or humans.shade(fill, 0.55), "outlineWidth": 2}
    if shading:
        d["shading"] = shading
    if marks:
        d["marks"] = marks
    if pivot:
        d["pivot"] = vec(*pivot)
    if radius:
        d["radius"] = radius
    return d


def mark(shape, x, y, w, h, fill, outline=None, width=2):
    m = {"shape": shape, "at": {"x": x, "y": y}, "size": {"x": w, "y": h}, "fill": fill}
    if outline:
        m["outline"] = outline
        m["outlineWidth"] = width
    return m


def renderer(d, order, layer="Human"):
    return {"type": "SpriteRenderer", "sprite": d, "sortingLayerName": layer, "sortingOrder": order}


def camera_head():
    """A boxy camera with a big lens looking ahead and a red record light."""
    body, lens = "#3b4048", "#1b1e24"
    return sprite("box", 46, 38, body, radius=6, marks=[
        mark("box", 30, 8, 16, 22, "#2a2e35", "#16181c"),
        mark("circle", 14, 8, 22, 22, lens, "#4d5560", 3),
        mark("circle", 20, 14, 10, 10, "#4f7fb8"),
        mark("circle", 22, 19, 4, 4, "#d8e8ff"),
        mark("circle", 5, 28, 6, 6, "#e23b3b"),
    ])


def tv_head():
    """An old television: a wooden-grey cabinet, a glowing screen facing ahead, two antennae."""
    return sprite("box", 50, 42, "#5b5368", radius=6, marks=[
        mark("box", 14, 7, 32, 28, "#bfe9ff", "#2d2838", 3),
        mark("box", 18, 22, 10, 8, "#eafaff"),
        mark("circle", 4, 8, 6, 6, "#e0c24a"),
        mark("circle", 4, 20, 6, 6, "#9a90aa"),
        {"shape": "line", "points": [vec(20, 41), vec(12, 52)], "width": 2, "fill": "#2d2838", "clip": False},
        {"shape": "line", "points": [vec(30, 41), vec(40, 54)], "width": 2, "fill": "#2d2838", "clip": False},
    ])


def chainsaw_head():
    """A chainsaw's engine block: orange housing, a dark pull handle and an exhaust grille."""
    return sprite("box", 46, 38, "#e0752a", outline="#6a3210", radius=7, marks=[
        mark("box", 6, 24, 22, 9, "#30343a", "#111111"),
        mark("box", 30, 6, 12, 22, "#30343a"),
        mark("box", 32, 9, 8, 3, "#6a6f76"),
        mark("box", 32, 15, 8, 3, "#6a6f76"),
        mark("box", 32, 21, 8, 3, "#6a6f76"),
        mark("circle", 8, 6, 12, 12, "#f2c14a", "#8a5a12"),
    ])


HEADS = {"TitanCameraMan": camera_head, "TitanTiviMan": tv_head, "TitanChainsawRex": chainsaw_head}


def hum():
    """The laser's steady hum: a low buzz with a rising whine, looped."""
    return {"duration": 0.6, "volume": 0.25,
            "layers": [{"type": "sweep", "wave": "saw", "frequency": 95, "to": 95, "attack": 0.02, "decay": 0.6,
                        "volume": 0.35},
                       {"type": "sweep", "wave": "sine", "frequency": 880, "to": 900, "attack": 0.02,
                        "decay": 0.6, "volume": 0.2}]}


def clang():
    """The hammer's blast: a metal clang over a crackle."""
    return {"duration": 0.5, "volume": 0.5,
            "layers": [{"type": "noise", "attack": 0.005, "decay": 0.35, "volume": 0.6, "seed": 45},
                       {"type": "sweep", "wave": "square", "frequency": 220, "to": 90, "decay": 0.4, "volume": 0.3}]}


def glow(name, x, y, size, colour, order, active=True):
    n = {"name": name, "transform": {"position": vec(x, y)},
         "components": [renderer(sprite("circle", size, size, colour, outline=colour, shading=0), order, "Effect")]}
    if not active:
        n["active"] = False
    return n


def laser():
    """The chest laser: a lens on the chest's front, the beam container just outside the chest's
    collider (a ray starting inside a collider reports it first) with a beam one unit long along
    its x axis, and the glows at the muzzle and where the beam stops."""
    middle = next(p for p in humans.PARTS if p[0] == "MiddleBody")
    (cx, cy), (w, h) = middle[3], middle[4]
    ox, oy = humans.origin_of(middle)
    front, y = cx + w / 2 - ox, cy - oy
    beam = sprite("box", 100, 7, "#ff4040", outline="#ffb0a0", shading=0, pivot=(0, 0.5))
    return {"name": "LaserFront", "transform": {"position": vec(front, y)},
            "components": [renderer(sprite("circle", 11, 11, "#30343c", shading=0.3, marks=[
                mark("circle", 3, 3, 5, 5, "#ff5a4a")]), humans.ORDER["MiddleBody"] + 1)],
            "children": [{
                "name": "laser",
                "components": [{"type": "AudioSource", "clip": hum(), "playOnAwake": False, "loop": True},
                               {"type": "LaserController"}],
                "children": [
                    {"name": "contain", "active": False, "transform": {"position": vec(0.04, 0)},
                     "children": [{"name": "beam", "components": [renderer(beam, 30, "Effect")]}]},
                    glow("particleHead", 0.04, 0, 14, "#ff8a7acc", 31),
                    {"name": "particleEnd", "active": False, "components": [
                        renderer(sprite("circle", 18, 18, "#ffd0a0cc", outline="#ff6a4a", shading=0), 31, "Effect"),
                        {"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.25,
                         "startSpeed": 1.5, "startSize": 0.05, "startColor": "#ffb060", "gravityModifier": 0.3,
                         "simulationSpace": "World", "maxParticles": 16, "playOnAwake": True, "rateOverTime": 30,
                         "shape": "Circle", "radius": 0.03, "sortingLayerName": "Effect", "sortingOrder": 32}]},
                ]}]}


def hammer():
    """A sledgehammer held in the front fist: a handle down from the grip, a steel head at its
    end whose collider (tagged "Blade") is the one that sets off the blast."""
    hand = next(p for p in humans.PARTS if p[0] == "HandFront")
    (cx, cy), size = hand[3], hand[4]
    oy = humans.origin_of(hand)[1]
    fist = cy - size[1] / 2 + 0.05 - oy
    handle_len, head_w, head_h = 0.6, 0.34, 0.18
    order = humans.ORDER["HandFront"] - 1
    return {"name": "Hammer", "layer": "Human", "transform": {"position": vec(0, fist)},
            "components": [
                {"type": "Rigidbody2D"},
                {"type": "BoxCollider2D", "size": vec(0.06, handle_len), "offset": vec(0, -handle_len / 2)},
                {"type": "ConstantForce2D"},
                {"type": "FixedJoint2D", "connectedBody": ".."},
                {"type": "AudioSource", "clip": clang(), "playOnAwake": False},
                {"type": "HammerTitanCameraManController", "objectID": "PowerHammer", "delayExplosion": 0.6,
                 "radiusEffect": 0.6, "forceExplosionScale": 900, "markForceExplosion": 4}],
            "children": [
                {"name": "mainSprite", "transform": {"position": vec(0, -handle_len / 2)},
                 "components": [renderer(sprite("box", 7, int(handle_len * 100), "#6b4a2e", radius=3), order)]},
                {"name": "head", "tag": "Blade", "layer": "Human",
                 "transform": {"position": vec(0, -handle_len)},
                 "components": [{"type": "BoxCollider2D", "size": vec(head_w, head_h)},
                                renderer(sprite("box", head_w * 100, head_h * 100, "#8c96a0", radius=4, marks=[
                                    mark("box", 3, 3, 5, int(head_h * 100) - 6, "#b7c0c8"),
                                    mark("box", int(head_w * 100) - 8, 3, 5, int(head_h * 100) - 6, "#b7c0c8")]),
                                         order)]},
            ]}


# The TV light: a cone from the screen (inside the head's collider) ahead and downward, in the
# titan's own units; its bottom edge reaches an ordinary man's head from about one titan-length
# away.
LIGHT_CONE = [(0, -0.1), (2.2, -1.3), (2.2, 0.4), (0, 0.1)]
FLASH_CLIP = "Animations/Titans/TvFlash"
# A drawing of its own, so that the menu icon (drawn from the inline pictures) leaves it out.
LIGHT_SPRITE = "Sprites/Titans/TvLight"
SPRITES = {}


def tv_light():
    """The light of the screen: its picture fades out over the flash, its collider (a trigger,
    off between flashes) is the shape the titan's code tests for living things."""
    lo = min(y for _, y in LIGHT_CONE)
    hi = max(y for _, y in LIGHT_CONE)
    w, h = 220, int(round((hi - lo) * 100))
    points = [vec(x * 100, (y - lo) * 100) for x, y in LIGHT_CONE]
    picture = {"shape": "polygon", "size": {"x": w, "y": h}, "points": points, "fill": "#e6f6ffb0",
               "outline": "#bfe9ff", "outlineWidth": 2, "pivot": vec(0, -lo / (hi - lo))}
    SPRITES[LIGHT_SPRITE] = picture
    return {"name": "lightTV", "transform": {"position": vec(0.12, 0)},
            "components": [
                {**renderer(LIGHT_SPRITE, 28, "Effect"), "color": "#ffffff00"},
                {"type": "PolygonCollider2D", "paths": [[vec(x, y) for x, y in LIGHT_CONE]], "isTrigger": True},
                {"type": "Animator", "states": [{"name": "Active", "clip": FLASH_CLIP}]}]}


def violet_sword(hand_name):
    """A double violet blade held across the fist (the grip in the middle), so that it reads the
    same when the titan turns and the sword is flipped along its length."""
    hand = next(p for p in humans.PARTS if p[0] == hand_name)
    (cx, cy), size = hand[3], hand[4]
    oy = humans.origin_of(hand)[1]
    fist = cy - size[1] / 2 + 0.05 - oy
    length = 0.8
    order = humans.ORDER[hand_name] + 1
    blade = sprite("capsule", 9, int(length * 100), "#b46cff", outline="#6a2fb0", shading=0.3, marks=[
        mark("box", 2, int(length * 50) - 9, 5, 18, "#2b2238")])
    return {"name": "violetSword", "layer": "Human", "transform": {"position": vec(0, fist), "rotation": -90},
            "components": [
                {"type": "Rigidbody2D"},
                {"type": "FixedJoint2D", "connectedBody": ".."},
                {"type": "SwordTitianTvMan", "objectID": "Katana", "minLimitSlider": 0.1, "maxLimitSlider": 0.5,
                 "jointTranslationBreak": 0.5, "maxForce": 60, "maxTorque": 30}],
            "children": [
                {"name": "mainSprite", "components": [renderer(blade, order)]},
                {"name": "blade", "tag": "Blade", "layer": "Human",
                 "components": [{"type": "BoxCollider2D", "size": vec(0.05, length)}]}]}


def saw_whine(freq, seed):
    return {"duration": 0.5, "volume": 0.35,
            "layers": [{"type": "noise", "attack": 0.01, "decay": 0.5, "volume": 0.5, "seed": seed},
                       {"type": "sweep", "wave": "saw", "frequency": freq, "to": freq, "decay": 0.5, "volume": 0.3}]}


def saw(name, at, length, order, seed, rotation=0):
    """A chainsaw bar built into the titan: the saw component on its object, the bar's teeth the
    direct child "saw" (its collider), pointing along the object's -y."""
    w = 0.1
    teeth = [mark("box", 1, y, int(w * 100) - 2, 3, "#30343a") for y in range(4, int(length * 100) - 4, 8)]
    bar = sprite("box", w * 100, length * 100, "#9aa3ab", outline="#4b535a", radius=5, marks=teeth)
    n = {"name": name, "layer": "Human", "transform": {"position": vec(*at)},
         "components": [{"type": "AudioSource", "clip": saw_whine(120 + seed, seed), "playOnAwake": False,
                         "loop": True},
                        {"type": "BaseSawSeparate"}],
         "children": [{"name": "saw", "layer": "Human", "transform": {"position": vec(0, -length / 2)},
                       "components": [{"type": "BoxCollider2D", "size": vec(w * 0.9, length)},
                                      renderer(bar, order)]}]}
    if rotation:
        n["transform"]["rotation"] = rotation
    return n


def fist_of(hand_name):
    hand = next(p for p in humans.PARTS if p[0] == hand_name)
    (cx, cy), size = hand[3], hand[4]
    return cy - size[1] / 2 + 0.05 - humans.origin_of(hand)[1]


def titan(name, spec):
    colours = spec["colours"]
    humans.CHARACTERS[name] = colours
    humans.PART_COMPONENT["Metal"] = PART_COMPONENT
    try:
        root = humans.base_template(name)
    finally:
        humans.PART_COMPONENT["Metal"] = "BodypartMetal"
    root["name"] = name
    root["transform"] = {"scale": SCALE}
    for c in root["components"]:
        if c["type"] == "HumanController":
            c["type"] = spec["controller"]
            c.update(spec["fields"])
        if c["type"] == "SpriteRenderer":
            c["sprite"] = HEADS[name]()
    # The head is the thing itself: no face on it.
    root["children"] = [c for c in root["children"] if c["name"] not in ("eye",)]
    if name == "TitanCameraMan":
        find(root, "MiddleBody")["children"].append(laser())
        find(root, "HandFront")["children"].append(hammer())
    if name == "TitanChainsawRex":
        # A bar standing up from the head like a crest, and one out of each fist.
        root["children"].append(saw("sawHead", (0, 0.12), 0.34, humans.ORDER["Head"] - 1, 31, rotation=180))
        for hand, seed in (("HandFront", 32), ("HandBack", 33)):
            node = find(root, hand)
            node["components"].append({"type": "HandChainSawRexController"})
            node["children"].append(saw("saw" + hand, (0, fist_of(hand)), 0.42, humans.ORDER[hand] + 1, seed))
    if name == "TitanTiviMan":
        root["children"].append(tv_light())
        for hand in ("HandFront", "HandBack"):
            find(root, hand)["children"].append(violet_sword(hand))
    return root


def write(path, doc):
    full = humans.os.path.join(humans.ROOT, path + ".json")
    humans.os.makedirs(humans.os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Written by tools/gen_titans.py: edit the script and run it again.\n")
        f.write(humans.dumps(doc))
        f.write("\n")


def main():
    clip = {"loop": False, "length": 0.3, "curves": [{"path": "", "property": "alpha", "keys": [[0, 0.9], [0.3, 0]]}]}
    humans.os.makedirs(humans.os.path.join(humans.ROOT, "Animations", "Titans"), exist_ok=True)
    with open(humans.os.path.join(humans.ROOT, FLASH_CLIP + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(humans.dumps(clip))
        f.write("\n")
    for name, spec in TITANS.items():
        humans.check_table(name)
        write("Items/" + name, titan(name, copy.deepcopy(spec)))
    for path, doc in SPRITES.items():
        write(path, doc)


if __name__ == "__main__":
    main()
