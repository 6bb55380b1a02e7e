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
import gen_weapons as weapons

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
    "TitanClockMan": {
        "colours": {"skin": "#c9a44a", "shirt": "#6b4e2a", "trousers": "#3f3322", "shoes": "#2a2218",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanClockManController",
        # The arms' push, tuned to this ragdoll's masses (a titan's hand weighs 3 kg).
        "fields": {"forceHandup": 250},
    },
    "TitanFanMan": {
        "colours": {"skin": "#7f97a8", "shirt": "#3f5566", "trousers": "#2e3e4a", "shoes": "#1f2a33",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanFanManController",
        "fields": {},
    },
    "TitanGunMan": {
        "colours": {"skin": "#5d6a5a", "shirt": "#3c4a3a", "trousers": "#2c3529", "shoes": "#1d231b",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanGunManController",
        "fields": {},
    },
    "TitanSpeakerMan": {
        "colours": {"skin": "#4a4d55", "shirt": "#2b2d33", "trousers": "#222429", "shoes": "#17181c",
                    "pupil": "#2b2f3a", "hair": None, "stem": False, "scale": SCALE, "material": "Metal"},
        "controller": "TitanSpeakerManController",
        # The arms' push, tuned to this ragdoll's masses (a titan's hand weighs 3 kg).
        "fields": {"forceHandup": 200, "deltaTimeFindTarget": 0.5},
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


def clock_head():
    """A round brass clock face with its hands at ten past ten."""
    return sprite("circle", 42, 42, "#d8b64e", outline="#7a5a18", marks=[
        mark("circle", 5, 5, 32, 32, "#f6efd8", "#8a6a28"),
        {"shape": "line", "points": [vec(21, 21), vec(13, 28)], "width": 3, "fill": "#2b2f3a", "clip": False},
        {"shape": "line", "points": [vec(21, 21), vec(31, 30)], "width": 2, "fill": "#2b2f3a", "clip": False},
        mark("circle", 19, 19, 4, 4, "#b0302a"),
    ])


def fan_head():
    """A round fan guard with three blades behind it."""
    blade = "#c8d6e0"
    return sprite("circle", 44, 44, "#9fb2c0", outline="#46586a", marks=[
        mark("circle", 4, 4, 36, 36, "#2e3e4a", "#46586a"),
        {"shape": "polygon", "points": [vec(22, 22), vec(18, 38), vec(26, 38)], "fill": blade, "clip": False},
        {"shape": "polygon", "points": [vec(22, 22), vec(6, 12), vec(9, 6)], "fill": blade, "clip": False},
        {"shape": "polygon", "points": [vec(22, 22), vec(38, 12), vec(35, 6)], "fill": blade, "clip": False},
        mark("circle", 18, 18, 8, 8, "#e0e8ee", "#46586a"),
    ])


def gun_head():
    """An armoured turret head, its gun barrel ahead."""
    return sprite("box", 44, 36, "#6c7a68", outline="#2c3529", radius=8, marks=[
        mark("box", 6, 20, 22, 8, "#2c3529"),
        mark("box", 8, 22, 18, 4, "#7fffb0"),
    ])


def speaker_head():
    """A loudspeaker cabinet: a big woofer below, a tweeter above."""
    return sprite("box", 40, 48, "#3a3d45", outline="#16171b", radius=5, marks=[
        mark("circle", 6, 4, 28, 28, "#1d1e22", "#60646e", 3),
        mark("circle", 15, 13, 10, 10, "#60646e"),
        mark("circle", 14, 34, 12, 12, "#1d1e22", "#60646e", 2),
    ])


HEADS = {"TitanSpeakerMan": speaker_head, "TitanCameraMan": camera_head, "TitanTiviMan": tv_head, "TitanChainsawRex": chainsaw_head,
         "TitanClockMan": clock_head, "TitanFanMan": fan_head, "TitanGunMan": gun_head}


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


def built_in_gun(name, owner, at, rotation, order, controller="BaseGunSeparateController", delay=0.35, barrel=0.4,
                 children=(), sprite_doc=None):
    """A gun built into the titan (no body of its own): the spawn point at the muzzle along its +x,
    the casing port above the grip and a flash turned, not mirrored, when the titan turns."""
    muzzle = weapons.muzzle_particle()
    for n in [muzzle] + muzzle["children"]:
        n["components"][0]["mirrorWithHierarchy"] = False
    muzzle["transform"]["position"] = vec(barrel, 0.03)
    picture = sprite_doc or sprite("box", barrel * 100 + 8, 12, "#3a3f46", radius=3, pivot=(0.1, 0.5), marks=[
        mark("box", 2, 7, int(barrel * 40), 3, "#6a7078")])
    n = {"name": name, "layer": "Human", "transform": {"position": vec(*at)},
         "components": [renderer(picture, order),
                        {"type": "AudioSource", "clip": weapons.shot(480, 0.14, 5), "playOnAwake": False},
                        {"type": controller, "ownerId": owner, "bulletPrefab": "BulletPistol",
                         "shellsCasePrefab": "ShellsCasingPistol", "delaySpawnBullet": delay, "forceBack": 4,
                         "isSpawnShellBullet": True}],
         "children": [{"name": "pointSpawnBullet", "transform": {"position": vec(barrel, 0.03)}},
                      {"name": "pointSpawnShells", "transform": {"position": vec(0.02, 0.06)}}, muzzle] + list(children)}
    if rotation:
        n["transform"]["rotation"] = rotation
    return n


def glow_dot(name, x, y, size, colour, order, extra=None):
    n = {"name": name, "transform": {"position": vec(x, y)},
         "components": [renderer(sprite("circle", size, size, colour, outline=colour, shading=0), order)]}
    n.update(extra or {})
    return n


def titan(name, entry):
    colours = entry["colours"]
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
            c["type"] = entry["controller"]
            c.update(entry["fields"])
        if c["type"] == "SpriteRenderer":
            c["sprite"] = HEADS[name]()
    # The head is the thing itself: no face on it.
    root["children"] = [c for c in root["children"] if c["name"] not in ("eye",)]
    if name == "TitanCameraMan":
        find(root, "MiddleBody")["children"].append(laser())
        find(root, "HandFront")["children"].append(hammer())
    if name in ("TitanClockMan", "TitanSpeakerMan"):
        # A pistol in each fist, its barrel along the forearm past the fist, so that the raised
        # arms point it ahead.
        for hand in ("HandFront", "HandBack"):
            find(root, hand)["children"].append(
                built_in_gun("gun" + hand, name, (0, fist_of(hand)), -90, humans.ORDER[hand] + 1, delay=0.4))
    if name == "TitanSpeakerMan":
        # The jet under its hips, burning down while it flies.
        flame = {"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.3, "startSpeed": 3,
                 "startSize": 0.18, "startColor": "#ffb347", "gravityModifier": 0, "simulationSpace": "World",
                 "maxParticles": 60, "playOnAwake": False, "rateOverTime": 60, "shape": "Cone", "radius": 0.06,
                 "angle": 10, "sortingLayerName": "Effect", "sortingOrder": 6,
                 "colorOverLifetime": {"keys": [{"time": 0, "color": "#fff3b0"}, {"time": 0.5, "color": "#ff7a1a"},
                                                {"time": 1, "color": "#6a3b3000"}]}}
        find(root, "LowerBody")["children"].append(
            {"name": "ParticleEngine", "transform": {"position": vec(-0.12, -0.12), "rotation": {"x": 90, "y": 0, "z": 0}},
             "components": [flame]})
    if name == "TitanFanMan":
        upper = find(root, "UpperBody")
        upper["children"].append(built_in_gun("gunFront", name, (0.17, -0.02), 0, humans.ORDER["UpperBody"] + 1,
                                              controller="GunTitanFanManController", delay=0.5, barrel=0.32))
        # The engine on its back: a housing and four glowing vents, lit from the bottom.
        housing = sprite("box", 14, 30, "#46586a", radius=4)
        vents = [glow_dot("vent%d" % i, -0.02, 0.1 - 0.065 * i, 8, "#7fd8ff", humans.ORDER["UpperBody"] - 1)
                 for i in range(4)]
        for v in vents:
            v["components"][0]["sortingLayerName"] = "Human"
        upper["children"].append({"name": "engineHousing", "transform": {"position": vec(-0.2, 0)},
                                  "components": [renderer(housing, humans.ORDER["UpperBody"] - 2)]})
        upper["children"].append({"name": "engine", "transform": {"position": vec(-0.2, 0)}, "children": vents})
    if name == "TitanGunMan":
        glow = "#7fffb0"
        order = humans.ORDER_EYE
        barrel = [glow_dot("glow%d" % (i + 1), 0.08 + 0.06 * i, 0.045, 6, glow, order + 1,
                           {"active": False}) for i in range(4)]
        root["children"].append(built_in_gun("gunnose", name, (0.14, -0.05), 0, order, delay=0.3, barrel=0.34,
                                             children=barrel))
        # Glowing seams on the chest, the belly and both arms, faded out at death.
        for i, part in enumerate(("UpperBody", "MiddleBody", "ArmFront", "ArmBack")):
            p = next(x for x in humans.PARTS if x[0] == part)
            (cx, cy), size = p[3], p[4]
            ox, oy = humans.origin_of(p)
            seam = {"name": "glowParent%d" % (i + 1), "transform": {"position": vec(cx - ox, cy - oy)},
                    "children": [glow_dot("seam%d" % k, 0, size[1] * (0.25 - 0.25 * k), 5, glow,
                                          humans.ORDER[part] + 1) for k in range(3)]}
            find(root, part)["children"].append(seam)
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
    for name, entry in TITANS.items():
        humans.check_table(name)
        write("Items/" + name, titan(name, copy.deepcopy(entry)))
    for path, doc in SPRITES.items():
        write(path, doc)


if __name__ == "__main__":
    main()
