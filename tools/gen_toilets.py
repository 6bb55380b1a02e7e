#!/usr/bin/env python3
"""Writes the toilet men, their carriers and the toilet men's laser under content/Resources/.

Run from the repository root: python3 tools/gen_toilets.py (then python3 tools/gen_tables.py and
python3 tools/make_gameplay_ui.py for the icons).
A toilet man is a short ragdoll (head, neck and hips) whose head sticks out of a white porcelain
bowl; its carrier is the toilet itself, the object the player places. Each rider class has its
own template (Humans/Toiletman, Humans/ToiletPolice, Humans/ToiletScientist); a carrier holds
copies of its riders' trees, the rider's hips pinned into the bowl by a hinge on the carrier.
Drawings are at 100 pixels per unit. The output is content: edit the script and run it again.

  Humans/Toilet*.json        the rider templates
  Items/ToiletMonster.json   the hopping toilet with one rider
  Items/ToiletHydra.json     the wide hopping toilet with three
  Items/SkibidiPoliceJetpack.json  the flying police toilet with its jet and two rocket tubes
  Items/JasonVoorheesToilet.json   the driving toilet with a clawed arm, a saw and a gun
  Items/ScientistSkibidi.json      the walking toilet with a claw, a hand saw and a sonic emitter
  Bullets/laserBullet.json   the riders' laser shot
"""
import math

from content_files import vec, write_json
from gen_humans import fire_particle
from gen_materials import drawing, mark, node, shade

HEADER = "// Written by tools/gen_toilets.py; edit the script and run it again.\n"
SORT = "Human"

PORCELAIN = "#f4f6f8"
PORCELAIN_EDGE = "#9aa6b2"
WATER = "#8fc9e8"
SEAT = "#dfe4ea"

# Drawing order on the "Human" sorting layer: the tank behind the rider, the rider's trunk behind
# the bowl's front, its head over the rim.
ORDER_TANK, ORDER_HIPS, ORDER_NECK, ORDER_BOWL, ORDER_HEAD, ORDER_FACE = 4, 8, 10, 14, 20, 22
ORDER_FLAG = 60

# The rider's parts, from its head (the root): name, body type, position, collider size, the hinge
# anchor in the part's own space, the hinge limits and the part it hangs from.
RIDER_PARTS = [
    ("UpperBody", "UpperBody", (0, -0.25), (0.2, 0.24), (0, 0.1), (-25, 25), ".."),
    ("LowerBody", "LowerBody", (0, -0.47), (0.26, 0.18), (0, 0.08), (-15, 15), "../UpperBody"),
]
HEAD_RADIUS = 0.18

# Each rider: head skin, neck colour (the collar), pupil, and what it wears on its head.
RIDERS = {
    "Toiletman": {"controller": "ToiletmanController", "skin": "#f0c8a0", "neck": "#e8bd94", "pupil": "#2b2f3a",
                  "hat": None},
    "ToiletPolice": {"controller": "ToiletPoliceController", "skin": "#ecc29a", "neck": "#2c4a86",
                     "pupil": "#2b2f3a", "hat": "police"},
    "ToiletScientist": {"controller": "ToiletScientistController", "skin": "#f2cda8", "neck": "#f7f7f2",
                        "pupil": "#2b2f3a", "hat": "scientist"},
}


def renderer(sprite, order):
    return {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": SORT, "sortingOrder": order}


def outlined(shape, w, h, fill, shading=0.22, **kw):
    return drawing(shape, w, h, fill, shade(fill, 0.55), 2, shading, **kw)


def face(look):
    """Two wide eyes and a grin on the front of the head."""
    eye = lambda x: node("eye", x, 0.04, components=[renderer(
        outlined("circle", 11, 12, "#fbfbf7", 0, marks=[mark("circle", 5, 3, 5, 6, look["pupil"])]), ORDER_FACE)])
    mouth = node("mouth", 0.07, -0.07, components=[renderer(drawing("capsule", 16, 5, "#8a3a34", "#5a2420", 1, 0),
                                                            ORDER_FACE)])
    brows = node("brows", 0.06, 0.1, components=[renderer(drawing("box", 22, 3, shade(look["skin"], 0.45)),
                                                          ORDER_FACE)])
    return [eye(0.03), eye(0.11), mouth, brows]


def hat(kind):
    if kind == "police":
        cap = outlined("box", 38, 12, "#24365e", radius=4, marks=[mark("box", 14, 3, 8, 6, "#f2c94c")])
        peak = drawing("capsule", 20, 5, "#151f36", "#0c1220", 1, 0)
        return [node("cap", 0, 0.17, components=[renderer(cap, ORDER_FACE + 1)]),
                node("peak", 0.1, 0.12, components=[renderer(peak, ORDER_FACE + 1)])]
    if kind == "scientist":
        hair = outlined("capsule", 36, 10, "#e6e6e6", 0.1)
        glasses = drawing("box", 22, 6, "#bfe6ff80", "#39424d", 1.5, 0)
        return [node("hair", -0.02, 0.16, components=[renderer(hair, ORDER_FACE + 1)]),
                node("glasses", 0.07, 0.045, components=[renderer(glasses, ORDER_FACE + 1)])]
    return []


def rider(name, character, x=0.0, y=0.0, force=None):
    """The rider's tree: the head as root, its neck and hips hung below, the flag, the range circle
    and the muzzle between the eyes."""
    look = RIDERS[name]
    d = HEAD_RADIUS * 2 * 100
    controller = {"type": look["controller"], "characterType": character}
    if force:
        controller.update(force)
    head_part = ("Head", "Head", "circle", (0, 0), (HEAD_RADIUS * 2, HEAD_RADIUS * 2))
    children = []
    for part, body_type, (px, py), (w, h), anchor, limits, parent in RIDER_PARTS:
        fill = look["neck"] if part == "UpperBody" else shade(look["neck"], 0.8)
        order = ORDER_NECK if part == "UpperBody" else ORDER_HIPS
        children.append(node(part, px, py, layer=SORT, components=[
            {"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "size": vec(w, h), "sharedMaterial": {"friction": 0.5, "bounciness": 0}},
            renderer(outlined("capsule" if part == "UpperBody" else "box", w * 100, h * 100 + 4, fill, radius=5),
                     order),
            {"type": "HingeJoint2D", "connectedBody": parent, "anchor": vec(*anchor), "useLimits": True,
             "lowerAngle": limits[0], "upperAngle": limits[1]},
            {"type": "BodyPartTomato", "bodyType": body_type}],
            children=[fire_particle((part, body_type, "box", (0, 0), (w, h), None, (0, 0), None, None))]))
    children += face(look) + hat(look["hat"])
    children.append(node("pointSpawnBullet", 0.14, 0.04))
    children.append({"name": "teamFlag", "transform": {"position": vec(0, 0.34)},
                     "components": [{"type": "SpriteRenderer", "sortingLayerName": SORT, "sortingOrder": ORDER_FLAG,
                                     "enabled": False}]})
    children.append({"name": "goRangeAttack", "active": False, "transform": {"scale": 3}, "components": [
        {"type": "SpriteRenderer",
         "sprite": {"shape": "circle", "size": {"x": 200, "y": 200}, "fill": "#ffd24d14", "outline": "#ffd24db0",
                    "outlineWidth": 2},
         "sortingLayerName": "Effect", "sortingOrder": -1},
        {"type": "Animator", "states": [{"name": "Show", "clip": "Animations/Humans/RangeShow"}],
         "defaultState": "Show"}]})
    children.append(fire_particle(head_part + (None, (0, 0), None, None)))
    return node(name, x, y, layer=SORT, components=[
        {"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "radius": HEAD_RADIUS, "sharedMaterial": {"friction": 0.5, "bounciness": 0}},
        renderer(outlined("circle", d, d, look["skin"]), ORDER_HEAD),
        {"type": "ConstantForce2D"},
        # Before the head's part: the rider is built before any of its parts is enabled.
        controller,
        {"type": "BodyPartTomato", "bodyType": "Head"}], children=children)


def hips_hinge(rider_name, x, y):
    """The carrier's hinge holding a rider's hips in the bowl, anchored where the hips sit."""
    lx, ly = RIDER_PARTS[1][2]
    return {"type": "HingeJoint2D", "connectedBody": rider_name + "/LowerBody", "anchor": vec(x + lx, y + ly),
            "useLimits": True, "lowerAngle": -8, "upperAngle": 8}


def bowl_sprite(w):
    """The bowl seen from the side: a rounded basin on a pedestal, the seat and a line of water."""
    h = 46
    return outlined("box", w, h, PORCELAIN, 0.18, radius=18, marks=[
        mark("box", 4, h - 10, w - 8, 8, SEAT, shade(SEAT, 0.6), 1.5, radius=4),
        mark("box", 10, h - 14, w - 20, 4, WATER),
        mark("box", w * 0.15, 6, w * 0.7, 3, shade(PORCELAIN, 0.85))])


# The pedestal's share of the bowl's width: a wide foot keeps the swaying rider from tipping the
# toilet over.
PEDESTAL = 0.85


def carrier(item, controller, riders, width, pedestal_foot=True):
    """A toilet: the bowl on the root body, the tank behind on the left, the pedestal below; every
    rider sits in the bowl."""
    half = width / 2
    tank = outlined("box", 26, 58, PORCELAIN, 0.18, radius=6, marks=[mark("box", 14, 46, 8, 4, "#c3ccd5")])
    lid = outlined("box", 34, 8, SEAT, 0.1, radius=3)
    pedestal = outlined("box", width * 100 * PEDESTAL, 24, shade(PORCELAIN, 0.95), 0.2, radius=4)
    components = [
        {"type": "Rigidbody2D", "angularDrag": 2},
        {"type": "BoxCollider2D", "size": vec(width, 0.42), "offset": vec(0, -0.02),
         "sharedMaterial": {"friction": 0.6, "bounciness": 0}},
        {"type": "BoxCollider2D", "size": vec(0.24, 0.56), "offset": vec(-half - 0.08, 0.3),
         "sharedMaterial": {"friction": 0.6, "bounciness": 0}},
        renderer(bowl_sprite(width * 100), ORDER_BOWL),
        {"type": controller, "objectID": item},
    ]
    children = [node("tank", -half - 0.08, 0.3, components=[renderer(tank, ORDER_TANK)]),
                node("lid", -half - 0.08, 0.6, components=[renderer(lid, ORDER_TANK + 1)])]
    if pedestal_foot:
        components.insert(2, {"type": "BoxCollider2D", "size": vec(width * PEDESTAL, 0.22), "offset": vec(0, -0.33),
                              "sharedMaterial": {"friction": 0.6, "bounciness": 0}})
        children.append(node("pedestal", 0, -0.33, components=[renderer(pedestal, ORDER_BOWL - 1)]))
    for name, x, y, force in riders:
        components.append(hips_hinge(name, x, y))
        children.append(rider(name.split("#")[0], item, x, y, force))
    return node(item, layer=SORT, components=components, children=children)


GUN_METAL = "#4a5058"


def gun(name, x, y):
    """A short rocket tube turning about its mount; its muzzle at the far end."""
    tube = drawing("box", 40, 11, GUN_METAL, "#22262b", 1.5, 0.25, radius=3, pivot=vec(0.1, 0.5),
                   marks=[mark("box", 32, 1, 6, 9, "#c8322a")])
    return node(name, x, y, components=[renderer(tube, ORDER_BOWL + 2)],
                children=[node("pointSpawnBullet", 0.4, 0)])


def engine_flame():
    """The jet under the bowl: a short cone of flame spraying down, off until the toilet flies."""
    ps = {"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.25, "startSpeed": 2.2,
          "startSize": 0.16, "startColor": "#ffd27a", "gravityModifier": 0, "simulationSpace": "World",
          "maxParticles": 40, "playOnAwake": True, "rateOverTime": 70, "shape": "Cone", "radius": 0.06,
          "angle": 10, "sortingLayerName": "Effect", "sortingOrder": 4,
          "colorOverLifetime": {"keys": [{"time": 0, "color": "#fff3b0"}, {"time": 0.4, "color": "#ff9a3a"},
                                         {"time": 1, "color": "#c8402f00"}]}}
    return node("engineEffect", 0, -0.5, active=False, rotation={"x": 90, "y": 0, "z": 0}, components=[ps])


def police_jetpack():
    doc = carrier("SkibidiPoliceJetpack", "SkibidiPoliceJetpackController", [("ToiletPolice", 0.05, 0.5,
                                                                              PILOT_FORCE)], 0.7)
    next(c for c in doc["components"] if c["type"] == "SkibidiPoliceJetpackController")["deltaTimeFindTarget"] = 0.3
    doc["components"].append({"type": "ConstantForce2D"})
    nozzle = outlined("box", 22, 16, "#7d848c", 0.25, radius=3)
    doc["children"] += [
        node("jet", 0, -0.47, components=[renderer(nozzle, ORDER_BOWL - 2)]),
        engine_flame(),
        node("containGun", 0.2, 0, children=[gun("gunTop", 0.1, 0.1), gun("gunBottom", 0.12, -0.1)])]
    return doc


def saw_blade():
    """A round steel blade with teeth, spinning is left to the eye: the saw cuts while on."""
    r = 14

    points = []
    for i in range(24):
        a = math.radians(i * 15)
        rr = r if i % 2 == 0 else r - 3
        points.append((r + rr * math.cos(a), r + rr * math.sin(a)))
    return drawing("polygon", 2 * r, 2 * r, "#b9c2cc", "#5d6670", 1.5, 0.2, points=points,
                   marks=[mark("circle", r - 3, r - 3, 6, 6, "#5d6670")])


def claw_toilet():
    doc = carrier("JasonVoorheesToilet", "JasonVoorheesToiletController", [("ToiletPolice", 0.05, 0.5,
                                                                            RIDER_FORCE)], 0.7)
    doc["components"].append({"type": "ConstantForce2D"})
    arm = outlined("box", 34, 9, GUN_METAL, radius=3, pivot=vec(0.05, 0.5))
    claw = drawing("polygon", 16, 20, "#d9dde2", "#5d6670", 1.5, 0.2,
                   points=[(0, 4), (16, 0), (6, 10), (16, 20), (0, 16)])
    gun_body = drawing("box", 36, 12, GUN_METAL, "#22262b", 1.5, 0.25, radius=3, pivot=vec(0.2, 0.5))
    doc["children"] += [
        node("containClaw", 0.3, 0.1, components=[
            renderer(arm, ORDER_BOWL + 2),
            {"type": "Animator", "states": [{"name": "Claw", "clip": "Animations/Humans/ToiletClaw"}],
             "defaultState": "Claw"}],
            children=[node("claw", 0.33, 0, components=[renderer(claw, ORDER_BOWL + 3)])]),
        node("mainGun", -0.43, 0.66, components=[
            renderer(gun_body, ORDER_BOWL + 2),
            {"type": "BaseGunSeparateController", "ownerId": "JasonVoorheesToilet", "bulletPrefab": "BulletPistol",
             "shellsCasePrefab": "", "delaySpawnBullet": 0.35, "forceBack": 2, "recoilOnCarrier": True}],
            children=[node("pointSpawnBullet", 0.32, 0)]),
        node("sawFront", 0.36, -0.12, components=[{"type": "BaseSawSeparate", "damage": 12, "delayTakeDamage": 0.1}],
             children=[node("saw", components=[renderer(saw_blade(), ORDER_BOWL + 1),
                                               {"type": "CircleCollider2D", "radius": 0.13}])])]
    return doc


def leg(name, x, order):
    """A thin steel leg hung from the bowl: the thigh, and the shin whose foot ("bone2") is the
    toilet's only contact with the ground."""
    thigh = outlined("capsule", 8, 24, GUN_METAL, 0.2, pivot=vec(0.5, 0.9))
    shin = outlined("capsule", 8, 24, shade(GUN_METAL, 1.2), 0.2, pivot=vec(0.5, 0.9))
    foot = outlined("capsule", 18, 8, "#2f3439", 0.1)
    return node(name, x, 0, components=[renderer(thigh, order)], children=[
        node("bone2", 0, -0.2, components=[
            renderer(shin, order), {"type": "CircleCollider2D", "radius": 0.05, "offset": vec(0.02, -0.22),
                                    "sharedMaterial": {"friction": 0.9, "bounciness": 0}}],
            children=[node("foot", 0.03, -0.23, components=[renderer(foot, order + 1)])])])


def scientist_toilet():
    doc = carrier("ScientistSkibidi", "ScientistSkibidiController", [("ToiletScientist", 0.05, 0.5, RIDER_FORCE)],
                  0.7, pedestal_foot=False)
    doc["components"] += [
        {"type": "ConstantForce2D"},
        {"type": "Animator", "states": [{"name": n, "clip": "Animations/Humans/ScientistToilet" + n}
                                        for n in ("Idle", "Walk", "Dead")], "defaultState": "Idle"},
        {"type": "AudioSource", "playOnAwake": False, "clip": {"duration": 0.3, "volume": 0.5, "layers": [
            {"type": "sweep", "wave": "sine", "frequency": 240, "to": 900.0, "decay": 0.25, "volume": 0.5}]}}]
    arm = outlined("box", 30, 8, GUN_METAL, radius=3, pivot=vec(0.05, 0.5))
    pincer = drawing("polygon", 16, 18, "#d9dde2", "#5d6670", 1.5, 0.2,
                     points=[(0, 3), (16, 0), (7, 9), (16, 18), (0, 15)])
    speaker = outlined("circle", 20, 20, "#3a4048", 0.2, marks=[mark("circle", 5, 5, 10, 10, "#9aa6b2")])
    doc["children"] += [
        node("containLegs", 0, -0.2, children=[leg("legBack", -0.22, ORDER_BOWL - 3),
                                               leg("legFront", 0.22, ORDER_BOWL - 2)]),
        node("containClaw", 0.3, 0.05, components=[
            {"type": "Animator", "states": [{"name": n, "clip": "Animations/Humans/ScientistClaw" + n}
                                            for n in ("Idle", "Attack", "Dead")], "defaultState": "Idle"}],
            children=[node("claw", components=[renderer(arm, ORDER_BOWL + 2)], children=[
                node("leaf", 0.32, 0, components=[renderer(pincer, ORDER_BOWL + 3),
                                                  {"type": "BoxCollider2D", "size": vec(0.14, 0.12)}]),
                node("saw", 0.16, -0.08, components=[{"type": "BaseSawSeparate", "damage": 10,
                                                      "delayTakeDamage": 0.05}],
                     children=[node("saw", components=[renderer(saw_blade(), ORDER_BOWL + 1),
                                                       {"type": "CircleCollider2D", "radius": 0.13}])])])]),
        node("pointSpawnSound", -0.43, 0.42, components=[renderer(speaker, ORDER_TANK + 2)])]
    return doc


def swing(path, a, b, length):
    return {"path": path, "property": "rotation", "keys": [[0, a], [length / 2, b], [length, a]]}


SCIENTIST_CLIPS = {
    "ScientistToiletIdle": {"loop": True, "length": 1, "curves": [swing("containLegs/legFront", 0, 0, 1)]},
    "ScientistToiletWalk": {"loop": True, "length": 0.6, "curves": [swing("containLegs/legFront", -22, 22, 0.6),
                                                                    swing("containLegs/legBack", 22, -22, 0.6)]},
    "ScientistToiletDead": {"loop": False, "length": 0.4, "curves": [
        {"path": "containLegs/legFront", "property": "rotation", "keys": [[0, 0], [0.4, 55]]},
        {"path": "containLegs/legBack", "property": "rotation", "keys": [[0, 0], [0.4, -55]]}]},
    "ScientistClawIdle": {"loop": True, "length": 1, "curves": [swing("claw", 0, 0, 1)]},
    "ScientistClawAttack": {"loop": True, "length": 0.5, "curves": [swing("claw", 20, -30, 0.5)]},
    "ScientistClawDead": {"loop": False, "length": 0.3, "curves": [
        {"path": "claw", "property": "rotation", "keys": [[0, 0], [0.3, -50]]}]},
}


CLAW_CLIP = {"loop": True, "length": 0.6,
             "curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.3, -25], [0.6, 0]]},
                        {"path": "claw", "property": "rotation", "keys": [[0, 0], [0.15, 20], [0.3, -10], [0.6, 0]]}]}


def laser():
    beam = drawing("capsule", 30, 6, "#ff5a4a", "#ffd0c8", 1.5, 0, marks=[mark("capsule", 6, 2, 18, 2, "#fff2ee")])
    return node("LaserBullet", components=[
        {"type": "SpriteRenderer", "sprite": beam, "sortingLayerName": "Effect", "sortingOrder": 30},
        {"type": "BaseBulletController", "objectID": "ToiletMonster", "speedMove": 30, "distanceRaycast": 0.65,
         "scaleForceImpact": 0.08}])


# The sideways sway of a rider is kept small: its push acts half a unit above a narrow bowl and
# would tip the toilet over. Three riders share the hydra's lift: each hovers on less so that the
# toilet stays on the ground.
RIDER_FORCE = {"minForceX": -25, "maxForceX": 25}
HYDRA_FORCE = dict(RIDER_FORCE, minForceY=100, maxForceY=160)
# The flying toilet's rider only holds its own weight up: more would lift the toilet off its
# course.
PILOT_FORCE = dict(RIDER_FORCE, minForceY=90, maxForceY=130)


def templates():
    out = {"Humans/" + name: rider(name, "ToiletMonster") for name in RIDERS}
    out["Items/ToiletMonster"] = carrier("ToiletMonster", "ToiletMonsterController",
                                         [("Toiletman", 0.05, 0.5, RIDER_FORCE)], 0.7)
    hydra = carrier("ToiletHydra", "ToiletHydraController",
                    [("Toiletman", -0.3, 0.48, HYDRA_FORCE), ("Toiletman", 0.02, 0.66, HYDRA_FORCE),
                     ("Toiletman", 0.34, 0.48, HYDRA_FORCE)], 1.1)
    # The three riders are told apart by name: the carrier's hinges name them by path.
    for i, child in enumerate(c for c in hydra["children"] if c["name"] == "Toiletman"):
        child["name"] = "Toiletman%d" % (i + 1)
    hinges = [c for c in hydra["components"] if c["type"] == "HingeJoint2D"]
    for i, h in enumerate(hinges):
        h["connectedBody"] = "Toiletman%d/LowerBody" % (i + 1)
    out["Items/ToiletHydra"] = hydra
    out["Items/SkibidiPoliceJetpack"] = police_jetpack()
    out["Items/JasonVoorheesToilet"] = claw_toilet()
    out["Items/ScientistSkibidi"] = scientist_toilet()
    out["Bullets/laserBullet"] = laser()
    return out


# Items whose templates are built here; tools/gen_tables.py offers them.
READY = {"ToiletMonster", "ToiletHydra", "SkibidiPoliceJetpack", "JasonVoorheesToilet", "ScientistSkibidi"}


def main():
    for path, doc in templates().items():
        write_json(path, doc, HEADER)
    write_json("Animations/Humans/ToiletClaw", CLAW_CLIP)
    for name, clip in SCIENTIST_CLIPS.items():
        write_json("Animations/Humans/" + name, clip)


if __name__ == "__main__":
    main()
