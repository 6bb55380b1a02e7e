#!/usr/bin/env python3
"""Writes the vehicles, the black-hole bomb and the attracting holes under content/Resources/,
and the item-row numbers that tools/gen_tables.py takes from here.

Run from the repository root: python3 tools/gen_vehicles.py (then python3 tools/gen_tables.py).
The output is content: edit the shapes, colours and numbers here and run again (the JSON is
committed). Drawings are at 100 pixels per unit.

  Sprites/Vehicles/<Item>.json          drawings (shape sprites)
  Items/<Item>.json, Icons/<Item>.json  vehicles and the bomb with their menu icons
  Other/BlackHole*.json                 the holes
  Animations/Vehicles/*.json            the guns' recoil clips
"""
from content_files import vec, write_json
from gen_materials import CLEAR, alpha, burst, circle, drawing, line, mark, node, renderer, shade, box

ITEM_LAYER = "Weapon"
HEADER = "// Written by tools/gen_vehicles.py; edit the script and run it again.\n"

TEMPLATES = {}
SPRITES = {}
CLIPS = {}
ICONS = {}

# Item rows: para1 drive force, para4 health; the bomb's para2, para3 are its hole's pull and
# radius. A vehicle's top speed is about para1 / (mass x drag): see bench/VehicleBench.cpp.
PARAS = {
    "PickupTruck": ("420", "", "", "", ""),
    "Motobike": ("160", "", "", "", ""),
    "TankT90": ("700", "", "", "1500", ""),
    "Excavator": ("650", "", "", "1200", ""),
    "LittleHelicopter": ("", "", "", "400", ""),
    # Hwacha: cool-down (s), arrows a volley, arrow speed. Trebuchet: no drive, the stone's launch
    # speed and its flight time (their product of at least 12 reaches the farthest target).
    "Hwacha": ("2", "10", "14", "", ""),
    "Trebuchet": ("0", "11", "1.6", "", ""),
    "BlackholeBomb": ("", "60", "5", "", ""),
}
READY = set(PARAS)

TYRE = "#2e3238"
TYRE_EDGE = "#15181c"
RIM = "#9aa7b4"
RIM_EDGE = "#5c6878"
STEEL_EDGE = "#4c5763"
OLIVE = "#5f6b3a"
OLIVE_EDGE = "#343c1e"


def sprite_file(name, d):
    path = "Sprites/Vehicles/" + name
    SPRITES[path] = d
    return path


def part(material="Metal", mass=3.0, object_id=None):
    return {"type": "VehiclePart", "objectID": object_id, "materialType": material, "fixedMass": mass}


def hinge(anchor_to=None, break_force=30000, limits=None):
    j = {"type": "HingeJoint2D", "connectedBody": "..", "breakForce": break_force}
    if limits:
        j.update({"useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1]})
    return j


def wheel_sprite(name, d):
    hub = [mark("circle", d * 0.28, d * 0.28, d * 0.44, d * 0.44, fill=RIM, outline=RIM_EDGE, width=2, clip=False),
           line([(d / 2, d * 0.3), (d / 2, d * 0.7)], 2, RIM_EDGE, clip=False),
           line([(d * 0.3, d / 2), (d * 0.7, d / 2)], 2, RIM_EDGE, clip=False)]
    return sprite_file(name, drawing("circle", d, d, TYRE, TYRE_EDGE, 3, 0.15, marks=hub))


def wheel(name, x, y, r, sprite, object_id, mass, friction_torque, material="Metal"):
    comps = [renderer(sprite, order=4), {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.2},
             circle(r), hinge(), part(material, mass, object_id)]
    if friction_torque:
        # Rolling resistance against the chassis; resize scales it with the vehicle.
        comps.append({"type": "FrictionJoint2D", "connectedBody": "..", "maxForce": 0, "maxTorque": friction_torque})
    return node(name, x, y, components=comps, layer=ITEM_LAYER)


def seat(name, x, y, w, object_id, colour, edge):
    """A seat that sits down the first living human that lands on it."""
    cushion = drawing("box", w * 100, 16, colour, edge, 2, 0.2, radius=5)
    back = drawing("box", 14, 40, colour, edge, 2, 0.2, radius=5)
    return node(name, x, y, layer=ITEM_LAYER, components=[
        renderer(cushion, order=5), {"type": "Rigidbody2D", "mass": 1},
        box(w, 0.16), {"type": "FixedJoint2D", "connectedBody": "..", "breakForce": 30000},
        {"type": "ChairBusController", "objectID": object_id, "materialType": "Fabric", "fixedMass": 1}], children=[
        node("back", -w / 2 + 0.07, 0.22, components=[renderer(back, order=5)]),
        node("pointSit", 0, 0.3)])


def smoke(name="breakEffect", y=0.3):
    puff = drawing("circle", 40, 40, "#3a3a3ac0", shading=0, name="BreakSmoke")
    s = burst(name, 0, y, 0, 0.8, 1.6, 0.45, "#ffffff", -0.15, 0.25, sprite=puff, fade=0.5, order=20)
    s["components"][0].update({"looping": True, "rateOverTime": 10, "bursts": [], "maxParticles": 30})
    s["active"] = False
    return s


def vehicle(name, controller, body_sprite, colliders, children, drag, extra=None, icon=None):
    ctrl = {"type": controller, "objectID": name}
    if extra:
        ctrl.update(extra)
    comps = [renderer(body_sprite, order=3), {"type": "Rigidbody2D", "drag": drag, "angularDrag": 0.5}] + colliders + [
        {"type": "ConstantForce2D"}, ctrl]
    TEMPLATES["Items/" + name] = node(name, components=comps, children=children, layer=ITEM_LAYER)
    ICONS["Icons/" + name] = {"from": icon or body_sprite}


# ---------------------------------------------------------------------------------------------
# Pickup truck: cab and bed on one chassis, two wheels, a seat on the bed, a tailgate that
# can be knocked off.

def pickup_truck():
    w, h = 340, 120
    red, red_edge = "#c8432f", "#7a2418"
    marks = [mark("box", 2, 26, 336, 50, fill=red, outline=red_edge, width=2, radius=10, clip=False),
             mark("polygon", points=[(190, 74), (214, 116), (300, 116), (326, 74)], fill=red, outline=red_edge, width=2,
                  clip=False),
             mark("polygon", points=[(210, 78), (224, 106), (252, 106), (252, 78)], fill="#a9dff0", outline="#4d7f92",
                  width=2, clip=False),
             mark("polygon", points=[(260, 78), (260, 106), (294, 106), (312, 78)], fill="#a9dff0", outline="#4d7f92",
                  width=2, clip=False),
             line([(12, 60), (330, 60)], 3, alpha("#ffffff", 0.25), clip=False),
             mark("box", 320, 42, 16, 12, fill="#ffe08a", outline="#a07a12", width=1, clip=False),
             mark("box", 4, 44, 10, 12, fill="#ff5a4a", outline="#7a2418", width=1, clip=False),
             mark("box", 2, 24, 336, 8, fill="#3a3f45", radius=3, clip=False)]
    path = sprite_file("PickupTruck", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    tyre = wheel_sprite("PickupWheel", 64)
    gate = drawing("box", 12, 44, red, red_edge, 2, 0.2, radius=3)
    children = [
        wheel("wheelBack", -1.05, -0.55, 0.32, tyre, "PickupTruck", 4, 6),
        wheel("wheelFront", 1.05, -0.55, 0.32, tyre, "PickupTruck", 4, 6),
        seat("seat", -0.45, 0.02, 0.6, "PickupTruck", "#6b4a2b", "#3a2614"),
        node("tailgate", -1.64, 0.0, layer=ITEM_LAYER, components=[
            renderer(gate, order=4), {"type": "Rigidbody2D", "mass": 1}, box(0.12, 0.44),
            {"type": "HingeJoint2D", "connectedBody": "..", "anchor": vec(0, -0.2), "breakForce": 4000,
             "useLimits": True, "lowerAngle": -5, "upperAngle": 5}, part(mass=1, object_id="PickupTruck")]),
    ]
    vehicle("PickupTruck", "PickupTruck", path, [box(3.3, 0.5, 0, -0.1), box(1.3, 0.42, 0.9, 0.36)], children, 1.0)


def motobike():
    w, h = 200, 110
    blue, blue_edge = "#2f6fc8", "#183d74"
    marks = [mark("polygon", points=[(40, 40), (70, 80), (140, 80), (170, 46), (120, 36)], fill=blue, outline=blue_edge,
                  width=2, clip=False),
             mark("box", 70, 76, 60, 12, fill="#2b2f34", outline="#15181c", width=2, radius=5, clip=False),
             line([(166, 46), (182, 96)], 5, "#5c6878", clip=False),
             line([(176, 96), (196, 96)], 5, "#2b2f34", clip=False),
             mark("box", 80, 30, 40, 14, fill="#8f9eb0", outline="#4c5763", width=1, radius=4, clip=False)]
    path = sprite_file("Motobike", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    tyre = wheel_sprite("MotobikeWheel", 56)
    children = [wheel("wheelBack", -0.62, -0.4, 0.28, tyre, "Motobike", 2, 2),
                wheel("wheelFront", 0.72, -0.4, 0.28, tyre, "Motobike", 2, 2),
                seat("seat", -0.05, 0.33, 0.5, "Motobike", "#2b2f34", "#15181c")]
    vehicle("Motobike", "MotobikeController", path, [box(1.2, 0.35, 0.05, -0.1)], children, 1.0)


# ---------------------------------------------------------------------------------------------
# Tank: hull on two real wheels; the eight small wheels and the track strips only turn and
# slide with them. Two guns on the turret aim by themselves.

def recoil_clip(name, back):
    CLIPS["Animations/Vehicles/" + name] = {"loop": False, "length": 0.25, "curves": [
        {"path": "barrel", "property": "position.x", "keys": [[0, 0], [0.05, -back], [0.25, 0]]}]}
    return "Animations/Vehicles/" + name


def gun_node(name, x, y, length, thick, colour, edge, clip, sound):
    barrel = drawing("box", length * 100, thick * 100, colour, edge, 2, 0.2, radius=3, pivot=vec(0, 0.5))
    muzzle = flash(length)
    return node(name, x, y, components=[
        {"type": "AudioSource", "clip": sound, "playOnAwake": False},
        {"type": "Animator", "states": [{"name": "Idle", "clip": clip}, {"name": "Attack", "clip": clip}],
         "defaultState": "Idle"}], children=[
        node("barrel", components=[renderer(barrel, order=2)]),
        node("pointSpawnBullet", length + 0.05, 0),
        muzzle])


def flash(x):
    def ps(count, speed, life, size, colour, angle, order):
        return {"type": "ParticleSystem", "duration": 0.03, "looping": False, "startLifetime": life,
                "startSpeed": speed, "startSize": size, "startColor": colour, "simulationSpace": "World",
                "maxParticles": count * 4, "playOnAwake": False, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": count}], "shape": "Cone", "radius": 0.02, "angle": angle,
                "sortingLayerName": "Effect", "sortingOrder": order,
                "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 0.6, "color": "#ffffff"},
                                               {"time": 1, "color": "#ffffff00"}]}}
    return node("MuzzleParticle", x, 0, rotation={"x": 0, "y": 90, "z": 0},
                components=[ps(10, 2.5, 0.1, 0.3, "#ffe03a", 14, 21)],
                children=[node("smoke", components=[ps(6, 0.7, 0.5, 0.2, "#b9b9b9a0", 25, 19)])])


def shot(freq, length, seed):
    return {"duration": length, "volume": 0.6,
            "layers": [{"type": "noise", "attack": 0.001, "decay": length * 0.8, "volume": 0.8, "seed": seed},
                       {"type": "sweep", "wave": "square", "frequency": freq, "to": freq / 4, "decay": length * 0.5,
                        "volume": 0.3}]}


def tank():
    w, h = 420, 130
    marks = [mark("polygon", points=[(20, 30), (400, 30), (418, 62), (2, 62)], fill=OLIVE, outline=OLIVE_EDGE, width=2,
                  clip=False),
             mark("polygon", points=[(120, 62), (300, 62), (280, 104), (150, 104)], fill=shade(OLIVE, 1.1),
                  outline=OLIVE_EDGE, width=2, clip=False),
             mark("box", 170, 100, 40, 12, fill=shade(OLIVE, 0.85), outline=OLIVE_EDGE, width=2, radius=3, clip=False),
             line([(30, 46), (390, 46)], 3, alpha("#ffffff", 0.18), clip=False),
             mark("circle", 196, 72, 20, 20, fill="#c9b23a", outline="#6a5a10", width=1, clip=False)]
    path = sprite_file("TankT90", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    road = wheel_sprite("TankWheel", 44)
    small = wheel_sprite("TankSmallWheel", 36)
    tread = drawing("box", 27, 16, "#2b2f34", "#15181c", 1, 0, pivot=vec(0, 0.5),
                    marks=[mark("box", 0, 0, 9, 16, fill="#4a5058", clip=False)])
    def strip(name, x, y, length, rot=0):
        return node(name, x, y, rotation={"x": 0, "y": 0, "z": rot}, children=[node("strip", components=[
            {"type": "SpriteRenderer", "sprite": tread, "drawMode": "Tiled", "size": vec(length, 0.16),
             "sortingLayerName": "Object", "sortingOrder": 1}])])
    smalls = [node("midWheel%d" % i, -1.25 + 0.5 * i, -0.62, components=[renderer(small, order=4)]) for i in range(6)]
    children = [
        wheel("midWheelFirst", -1.55, -0.58, 0.22, road, "TankT90", 8, 0),
        wheel("midWheelLast", 1.55, -0.58, 0.22, road, "TankT90", 8, 0),
    ] + smalls + [
        node("backWheel", -1.85, -0.35, components=[renderer(small, order=4)]),
        node("frontWheel", 1.85, -0.35, components=[renderer(small, order=4)]),
        strip("midChain", -2.0, -0.84, 4.0),
        strip("frontChain", 1.6, -0.85, 0.62, 48),
        strip("backChain", -2.05, -0.4, 0.62, -48),
        gun_node("mainGun", 0.3, 0.3, 1.7, 0.14, shade(OLIVE, 0.9), OLIVE_EDGE, recoil_clip("MainGunRecoil", 0.18),
                 shot(140, 0.45, 31)),
        gun_node("mingun", -0.1, 0.58, 0.6, 0.06, "#5c6878", "#2b3138", recoil_clip("MiniGunRecoil", 0.05),
                 shot(420, 0.1, 32)),
        node("pointFindTarget", 9, 0),
        smoke(),
    ]
    vehicle("TankT90", "TankT90Controller", path, [box(4.1, 0.5, 0, -0.15), box(1.7, 0.42, 0.05, 0.3)], children, 1.6,
            extra={"minAngleMainGun": -8, "maxAngleMainGun": 25, "minAngleMiniGun": -25, "maxAngleMiniGun": 40})


# ---------------------------------------------------------------------------------------------
# Excavator: a yellow cab on a track frame; its arm swings the bucket down while it digs.

YELLOW = "#f2b630"
YELLOW_EDGE = "#9a6c10"


def excavator():
    w, h = 260, 120
    marks = [mark("box", 20, 40, 220, 34, fill=YELLOW, outline=YELLOW_EDGE, width=2, radius=6, clip=False),
             mark("box", 30, 72, 100, 46, fill=YELLOW, outline=YELLOW_EDGE, width=2, radius=8, clip=False),
             mark("box", 44, 80, 70, 30, fill="#a9dff0", outline="#4d7f92", width=2, radius=4, clip=False),
             mark("box", 150, 72, 70, 20, fill=shade(YELLOW, 0.85), outline=YELLOW_EDGE, width=2, radius=4,
                  clip=False),
             line([(26, 56), (234, 56)], 3, alpha("#ffffff", 0.25), clip=False)]
    path = sprite_file("Excavator", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    frame = drawing("box", 250, 50, "#3a3f45", "#1f2328", 2, 0.1, radius=24)
    arm = drawing("box", 130, 22, YELLOW, YELLOW_EDGE, 2, 0.2, radius=8, pivot=vec(0, 0.5))
    bucket = drawing("polygon", 44, 44, "#7d8894", "#444d57", 2, 0.2,
                     points=[(2, 42), (42, 42), (40, 10), (22, 2), (4, 16)])
    road = wheel_sprite("ExcavatorWheel", 40)
    small = wheel_sprite("ExcavatorSmallWheel", 28)
    tread = drawing("box", 24, 10, "#2b2f34", "#15181c", 1, 0, pivot=vec(0, 0.5),
                    marks=[mark("box", 0, 0, 8, 10, fill="#4a5058", clip=False)])
    def strip(name, y):
        return node(name, 0, y, children=[node("tread", -1.3, 0, components=[
            {"type": "SpriteRenderer", "sprite": tread, "drawMode": "Tiled", "size": vec(2.6, 0.1),
             "sortingLayerName": "Object", "sortingOrder": 5}])])
    children = [
        node("frameWheel", 0, -0.55, components=[renderer(frame, order=2)]),
        wheel("mainWheel", -1.0, -0.55, 0.2, road, "Excavator", 8, 0),
        wheel("mainWheel2", 1.0, -0.55, 0.2, road, "Excavator", 8, 0),
    ] + [node(n, x, -0.55, components=[renderer(small, order=4)])
         for n, x in (("smallWheel", -0.5), ("smallWheel_1", -0.15), ("smallWheel_2", 0.2), ("smallWheel_3", 0.55))] + [
        strip("chainTop", -0.32), strip("chainBottom", -0.78),
        node("excavator cut_8", 0.85, 0.25, rotation={"x": 0, "y": 0, "z": 10},
             components=[renderer(arm, order=4)], children=[
                 node("excavator cut_1", 1.3, -0.1, components=[renderer(bucket, order=5), box(0.42, 0.42)])]),
        node("pointRaycast", 2.55, -0.35),
        smoke(y=0.6),
    ]
    vehicle("Excavator", "ExcavatorController", path, [box(2.3, 0.5, 0, -0.1), box(1.0, 0.46, -0.5, 0.35)],
            children, 1.5)
    TEMPLATES["Items/Excavator"]["components"].insert(-1, {
        "type": "Animator", "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Animations/Vehicles/ExcavatorIdle"},
                   {"name": "Dig", "clip": "Animations/Vehicles/ExcavatorDig"}],
        "parameters": [{"name": "Attack", "type": "Bool"}],
        "transitions": [{"from": "Idle", "to": "Dig", "conditions": [{"parameter": "Attack", "mode": "If"}]},
                        {"from": "Dig", "to": "Idle", "conditions": [{"parameter": "Attack", "mode": "IfNot"}]}]})
    arm_path = "excavator cut_8"
    CLIPS["Animations/Vehicles/ExcavatorIdle"] = {"loop": True, "length": 1, "curves": [
        {"path": arm_path, "property": "rotation", "keys": [[0, 10], [1, 10]]}]}
    # The bucket strikes on the way down and is harmless on the way back up.
    CLIPS["Animations/Vehicles/ExcavatorDig"] = {"loop": True, "length": 1.2, "curves": [
        {"path": arm_path, "property": "rotation", "keys": [[0, 10], [0.5, -22], [1.2, 10]]},
        {"path": arm_path + "/excavator cut_1", "property": "rotation", "keys": [[0, 0], [0.5, 30], [1.2, 0]]}],
        "events": [{"time": 0.1, "function": "StartAttackAnimEvent"}, {"time": 0.55, "function": "StopAttackAnimEvent"}]}


# ---------------------------------------------------------------------------------------------
# Little helicopter: one body that flies by setting its own velocity. Its gravity scale of 1.22
# makes the hover goals (7.5 below the hover height, about 6.3 above it) rise and sink slowly.

def little_helicopter():
    w, h = 200, 90
    grey, grey_edge = "#55606b", "#2b3138"
    marks = [mark("capsule", 50, 14, 110, 56, fill=grey, outline=grey_edge, width=2, clip=False),
             mark("polygon", points=[(4, 44), (60, 36), (60, 54), (4, 50)], fill=grey, outline=grey_edge, width=2,
                  clip=False),
             mark("polygon", points=[(2, 40), (14, 64), (22, 64), (12, 40)], fill=shade(grey, 0.8), outline=grey_edge,
                  width=2, clip=False),
             mark("polygon", points=[(120, 30), (156, 30), (150, 58), (120, 58)], fill="#a9dff0", outline="#4d7f92",
                  width=2, clip=False),
             line([(70, 6), (150, 6)], 4, "#2b3138", clip=False), line([(80, 6), (110, 14)], 3, "#2b3138", clip=False),
             line([(130, 6), (110, 14)], 3, "#2b3138", clip=False)]
    path = sprite_file("LittleHelicopter", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    rotor = drawing("box", 180, 8, "#2b3138", "#15181c", 1, 0, radius=3)
    children = [
        node("rotor", 0.1, 0.42, components=[renderer(rotor, order=4)]),
        gun_node("mainGun", 0.15, -0.32, 0.45, 0.1, "#3a3f45", "#1f2328", recoil_clip("RocketPodRecoil", 0.06),
                 shot(220, 0.3, 33)),
        gun_node("mingun", 0.55, -0.25, 0.35, 0.05, "#5c6878", "#2b3138", recoil_clip("HeliMiniGunRecoil", 0.03),
                 shot(460, 0.09, 34)),
        smoke(y=0.2),
    ]
    comps = [renderer(path, order=3), {"type": "Rigidbody2D", "gravityScale": 1.22, "angularDrag": 2},
             box(1.3, 0.55, 0.05, -0.02),
             {"type": "Animator", "defaultState": "Fly",
              "states": [{"name": "Fly", "clip": "Animations/Vehicles/RotorSpin"}]},
             {"type": "LittleHelicopterController", "objectID": "LittleHelicopter", "forceImpulseMainGun": 400,
              "forceImpulseMiniGun": 40, "minAngleMainGun": -45, "maxAngleMainGun": 5, "minAngleMiniGun": -70,
              "maxAngleMiniGun": 15}]
    TEMPLATES["Items/LittleHelicopter"] = node("LittleHelicopter", components=comps, children=children,
                                               layer=ITEM_LAYER)
    ICONS["Icons/LittleHelicopter"] = {"from": path}
    # The blades seen edge-on: the rotor narrows and widens as it turns.
    CLIPS["Animations/Vehicles/RotorSpin"] = {"loop": True, "length": 0.12, "curves": [
        {"path": "rotor", "property": "scale.x", "keys": [[0, 1], [0.06, 0.15], [0.12, 1]]}]}


# ---------------------------------------------------------------------------------------------
# Hwacha and trebuchet: wooden carts whose Active fires once; they carry no drive.

WOOD = "#a8743e"
WOOD_EDGE = "#6a4522"


def icon(marks):
    return {"shape": "box", "size": vec(96, 96), "fill": CLEAR, "marks": marks}


def cart_icon(top):
    """The cart with its two wheels under what it carries."""
    return icon(top + [mark("box", 8, 30, 80, 14, fill=WOOD, outline=WOOD_EDGE, width=2, radius=3, clip=False),
                       mark("circle", 10, 10, 26, 26, fill=WOOD, outline=WOOD_EDGE, width=3, clip=False),
                       mark("circle", 60, 10, 26, 26, fill=WOOD, outline=WOOD_EDGE, width=3, clip=False)])


def cart(name, controller, w, children, extra_components=None):
    marks = [mark("box", 2, 10, w - 4, 22, fill=WOOD, outline=WOOD_EDGE, width=2, radius=4, clip=False),
             line([(8, 21), (w - 8, 21)], 2, shade(WOOD, 0.8), clip=False)]
    path = sprite_file(name, drawing("box", w, 40, CLEAR, shading=0, marks=marks))
    tyre = sprite_file(name + "Wheel", drawing("circle", 50, 50, WOOD, WOOD_EDGE, 3, 0.15, marks=[
        line([(25, 4), (25, 46)], 3, WOOD_EDGE, clip=False), line([(4, 25), (46, 25)], 3, WOOD_EDGE, clip=False)]))
    wheels = [wheel("wheelBack", -w / 250, -0.22, 0.25, tyre, name, 2, 3, "Wood"),
              wheel("wheelFront", w / 250, -0.22, 0.25, tyre, name, 2, 3, "Wood")]
    comps = [renderer(path, order=3), {"type": "Rigidbody2D", "drag": 0.5, "angularDrag": 0.5},
             box(w / 100 - 0.04, 0.22, 0, 0.01)] + (extra_components or []) + [{"type": controller, "objectID": name}]
    TEMPLATES["Items/" + name] = node(name, components=comps, children=wheels + children, layer=ITEM_LAYER)


def hwacha():
    tubes = [mark("box", 4, 4 + 12 * i, 112, 10, fill="#5a3d22", outline="#3a2614", width=1, radius=3, clip=False)
             for i in range(4)]
    tips = [mark("polygon", points=[(112, 5 + 12 * i), (122, 9 + 12 * i), (112, 13 + 12 * i)], fill="#c9d3de",
                 clip=False) for i in range(4)]
    rack = drawing("box", 124, 56, CLEAR, shading=0, marks=tubes + tips, pivot=vec(0.1, 0.2))
    cart("Hwacha", "HwachaController", 150, [
        node("rack", -0.45, 0.2, rotation={"x": 0, "y": 0, "z": 30}, components=[renderer(rack, order=4)], children=[
            node("pointSpawn1", 1.05, 0.0),
            node("pointSpawn2", 0.1, 0.38)])])
    ICONS["Icons/Hwacha"] = cart_icon(
        [mark("polygon", points=[(14, 44), (86, 84), (80, 92), (8, 52)], fill="#5a3d22", outline="#3a2614", width=2,
              clip=False)] +
        [line([(22 + 12 * i, 56 + 6 * i), (34 + 12 * i, 76 + 6 * i)], 3, "#c9d3de", clip=False) for i in range(4)])


def trebuchet():
    column = drawing("box", 180, 16, WOOD, WOOD_EDGE, 2, 0.2, radius=5, pivot=vec(0.3, 0.5))
    sling = drawing("circle", 30, 30, "#6a4522", "#3a2614", 2, 0.2)
    post = drawing("polygon", 60, 110, CLEAR, shading=0, marks=[
        line([(4, 4), (30, 104)], 8, WOOD_EDGE, clip=False), line([(56, 4), (30, 104)], 8, WOOD_EDGE, clip=False),
        line([(4, 4), (30, 104)], 5, WOOD, clip=False), line([(56, 4), (30, 104)], 5, WOOD, clip=False)],
        points=[(0, 0), (60, 0), (60, 110), (0, 110)])
    cart("Trebuchet", "TrebuchetController", 180, [
        node("post", 0, 0.62, components=[renderer(post, order=2)]),
        node("column", 0, 1.12, rotation={"x": 0, "y": 0, "z": 200}, components=[renderer(column, order=4)],
             children=[node("stone", 1.2, 0, components=[renderer(sling, order=5)])])],
        [{"type": "Animator", "defaultState": "Idle",
          "states": [{"name": "Idle", "clip": "Animations/Vehicles/TrebuchetIdle"},
                     {"name": "Attack", "clip": "Animations/Vehicles/TrebuchetAttack"}]}])
    ICONS["Icons/Trebuchet"] = cart_icon([
        line([(30, 44), (48, 80)], 6, WOOD_EDGE, clip=False), line([(66, 44), (48, 80)], 6, WOOD_EDGE, clip=False),
        line([(20, 56), (84, 92)], 6, WOOD, clip=False),
        mark("circle", 12, 48, 16, 16, fill="#6a4522", outline="#3a2614", width=2, clip=False)])
    CLIPS["Animations/Vehicles/TrebuchetIdle"] = {"loop": True, "length": 1, "curves": [
        {"path": "column", "property": "rotation", "keys": [[0, 200], [1, 200]]}]}
    # The arm swings over the top; the stone leaves near the top of the swing.
    CLIPS["Animations/Vehicles/TrebuchetAttack"] = {"loop": False, "length": 1.3, "curves": [
        {"path": "column", "property": "rotation", "keys": [[0, 200], [0.45, 70], [0.7, 60], [1.3, 200]]}],
        "events": [{"time": 0.4, "function": "SpawnProjectile"}]}
    marks = [mark("circle", 2, 2, 36, 36, fill="#8a8f96", outline="#4b5058", width=2, clip=False),
             line([(10, 14), (18, 10)], 2, "#b9bec4", clip=False), line([(20, 26), (28, 22)], 2, "#5c6168", clip=False)]
    stone = sprite_file("StoneProjectile", drawing("box", 40, 40, CLEAR, shading=0, marks=marks))
    TEMPLATES["Other/StoneProjectile"] = node("StoneProjectile", layer=ITEM_LAYER, components=[
        renderer(stone, order=4), {"type": "Rigidbody2D", "mass": 8}, circle(0.19)])


# ---------------------------------------------------------------------------------------------
# The black-hole bomb and its holes.

VOID = "#14101e"
PURPLE = "#8a4dff"


def blackhole_bomb():
    marks = [mark("circle", 2, 2, 56, 56, fill="#2b2238", outline="#120c1c", width=3, clip=False),
             mark("circle", 14, 14, 32, 32, fill=VOID, outline=PURPLE, width=3, clip=False),
             line([(18, 40), (30, 30), (42, 36)], 3, "#c9a8ff", clip=False),
             mark("box", 24, 56, 12, 8, fill="#9aa3ab", outline="#4d555c", width=1, clip=False)]
    path = sprite_file("BlackholeBomb", drawing("box", 60, 64, CLEAR, shading=0, marks=marks))
    TEMPLATES["Items/BlackholeBomb"] = node("BlackholeBomb", layer=ITEM_LAYER, components=[
        renderer(path, order=2), {"type": "Rigidbody2D"}, circle(0.28, 0, -0.02),
        {"type": "BlackholeBombController", "objectID": "BlackholeBomb"}])
    ICONS["Icons/BlackholeBomb"] = {"from": path}


def hole(name, controller, size, extra=None):
    """A dark core in a purple ring with a slow swirl of dust falling in."""
    marks = [mark("circle", 0, 0, size, size, fill=alpha(PURPLE, 0.35), clip=False),
             mark("circle", size * 0.12, size * 0.12, size * 0.76, size * 0.76, fill=alpha(PURPLE, 0.7), clip=False),
             mark("circle", size * 0.22, size * 0.22, size * 0.56, size * 0.56, fill=VOID, outline="#d9c8ff", width=3,
                  clip=False)]
    sprite = sprite_file(name, drawing("box", size, size, CLEAR, shading=0, marks=marks))
    dust = burst("swirl", 0, 0, 0, -1.6, 0.9, 0.1, "#c9a8ff", 0, size / 100 * 1.6, fade=0.5, order=22)
    dust["components"][0].update({"looping": True, "rateOverTime": 30, "bursts": []})
    ctrl = {"type": controller}
    if extra:
        ctrl.update(extra)
    TEMPLATES["Other/" + name] = node(name, layer=ITEM_LAYER, components=[
        renderer(sprite, order=30, layer="Effect"), {"type": "Rigidbody2D", "bodyType": 1},
        dict(circle(size / 100 * 0.22), isTrigger=True), ctrl], children=[dust])


def main():
    pickup_truck()
    motobike()
    tank()
    excavator()
    little_helicopter()
    hwacha()
    trebuchet()
    blackhole_bomb()
    hole("BlackHole", "BlackholeController", 120)
    hole("BlackHoleShinshadow", "BlackholeShinShadow", 90,
         {"forceAttract": 40, "radiusEffect": 3, "speed": 5})
    for table in (SPRITES, TEMPLATES, ICONS):
        for path, doc in table.items():
            write_json(path, doc, HEADER)
    for path, doc in CLIPS.items():
        write_json(path, doc)


if __name__ == "__main__":
    main()
