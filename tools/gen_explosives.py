#!/usr/bin/env python3
"""Writes the explosives' and touch powers' drawings, templates, icons and blast effects under
content/Resources/, and the item-row numbers that tools/gen_tables.py takes from here.

Run from the repository root: python3 tools/gen_explosives.py (then python3 tools/gen_tables.py).
The output is content: edit the shapes, colours and numbers here and run again (the JSON is
committed). Drawings are at 100 pixels per unit.

  Sprites/Explosives/<Item>.json        drawings (shape sprites)
  Items/<Item>.json, Icons/<Item>.json  explosives and powers with their menu icons
  Effects/*.json                        the explosives' blasts
  Animations/Explosives/*.json          the sheep bomb's clips
"""
import math

from content_files import write_json
from gen_materials import SHEEP_FACE, CLEAR, alpha, body, burst, circle, drawing, line, mark, node, renderer, shade, \
    wool_puffs
from gen_weapons import box

ITEM_LAYER = "Weapon"
HEADER = "// Written by tools/gen_explosives.py; edit the script and run it again.\n"
# Humans, their own layers and the weapons: what a flame sets alight.
BURNABLE_MASK = sum(1 << i for i in range(9, 24))

TEMPLATES = {}
SPRITES = {}
CLIPS = {}
ICONS = {}

# Item rows: radius, push at the centre, upward push (para1..para3).
PARAS = {
    "Grenade": ("2.5", "900", "150", "", ""),
    "LandMine": ("3", "2500", "400", "", ""),
    "PetrolBomb": ("2.2", "1200", "200", "", ""),
    "Tomahawk": ("3.5", "2500", "400", "", ""),
    "Firework": ("1.8", "600", "100", "", ""),
    "TimeBomb": ("3.5", "2500", "400", "", ""),
    "Bomb": ("4.5", "4000", "600", "", ""),
    "NuclearBomb": ("9", "9000", "1500", "", ""),
    "ChristmasBall": ("2.5", "900", "150", "", ""),
    "EBomb": ("3.5", "1500", "250", "", ""),
    # Smoke grenade: seconds of smoke (it never blasts).
    "SmokeGrenade": ("6", "", "", "", ""),
    # Sheep bomb: fewest sheep, most sheep (excluded), push speed.
    "SheepBomb": ("3", "7", "4", "", ""),
    "Blast": ("3", "1500", "250", "", ""),
    "Lightning": ("3", "1500", "250", "", ""),
    "Fire": ("1", "", "", "", ""),
    "Pull": ("4", "600", "", "", ""),
    "ClusterBomb": ("3", "1800", "300", "", ""),
    "MiniClusterBomb": ("1.3", "350", "60", "", ""),
    "PizzaCutBomb": ("", "", "", "", ""),  # its beams use the item's damage only
    "DroneBomb": ("3", "2000", "300", "", ""),
    # Robot bomb: blast, then its walking push and its health.
    "RobotBomb": ("3.5", "2500", "400", "45", "100"),
}
# The minis come only out of a cluster bomb: they have a row and a template, not a menu slot.
READY = set(PARAS) - {"MiniClusterBomb"}


def sprite_file(name, d):
    path = "Sprites/Explosives/" + name
    SPRITES[path] = d
    return path


def explosive(name, controller, path, colliders, children=None, mass=None):
    comps = [renderer(path, order=2), body(mass)] + colliders + [{"type": controller, "objectID": name}]
    TEMPLATES["Items/" + name] = node(name, components=comps, children=children, layer=ITEM_LAYER)
    ICONS["Icons/" + name] = {"from": path}


def grenade():
    w, h = 40, 52
    marks = [mark("circle", 2, 2, 36, 38, fill="#4f6b34", outline="#2b3b1c", width=2, clip=False),
             line([(8, 14), (32, 14)], 2, "#2b3b1c"), line([(8, 26), (32, 26)], 2, "#2b3b1c"),
             line([(20, 4), (20, 38)], 2, "#2b3b1c"),
             mark("box", 13, 38, 14, 10, fill="#9aa3ab", outline="#4d555c", width=2, clip=False),
             mark("box", 25, 42, 14, 4, fill="#b5bcc2", outline="#4d555c", width=1, clip=False),
             mark("circle", 4, 44, 8, 8, fill=CLEAR, outline="#b5bcc2", width=2, clip=False)]
    path = sprite_file("Grenade", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    explosive("Grenade", "GrenadeController", path, [circle(0.18, 0, -0.05)])


def land_mine():
    w, h = 90, 26
    marks = [mark("box", 2, 2, 86, 14, fill="#5a6048", outline="#2f3326", width=2, radius=6, clip=False),
             line([(10, 9), (80, 9)], 2, alpha("#ffffff", 0.2))]
    path = sprite_file("LandMine", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    button = sprite_file("LandMineButton", drawing("box", 30, 8, "#c0392b", "#6e1f17", 2, 0.2, radius=3))
    explosive("LandMine", "LandMineController", path, [box(0.86, 0.14, 0, -0.04)], children=[
        node("landmineButton", 0, 0.07, components=[renderer(button, order=3), box(0.3, 0.06)])])


def petrol_bomb():
    w, h = 36, 70
    marks = [mark("box", 4, 2, 28, 44, fill=alpha("#6fa84a", 0.85), outline="#3c5e26", width=2, radius=8, clip=False),
             mark("box", 6, 6, 24, 24, fill=alpha("#e0a030", 0.8), radius=6, clip=False),
             mark("box", 12, 44, 12, 16, fill=alpha("#6fa84a", 0.85), outline="#3c5e26", width=2, clip=False),
             mark("box", 13, 58, 10, 10, fill="#e9e0c8", outline="#8a7a5a", width=1, clip=False)]
    path = sprite_file("PetrolBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    wick = burst("fireParticle", 0, 0.33, 0, 1.0, 0.35, 0.12, "#ffa12a", -0.5, 0.03, fade=0.3, order=22)
    wick["components"][0].update({"looping": True, "rateOverTime": 25, "bursts": []})
    explosive("PetrolBomb", "PetrolBombController", path, [box(0.28, 0.62, 0, -0.02)], children=[wick])


def time_bomb():
    w, h = 80, 50
    marks = [mark("box", 2, 2, 76, 18, fill="#b8452e", outline="#6e2214", width=2, radius=6, clip=False),
             mark("box", 2, 22, 76, 18, fill="#b8452e", outline="#6e2214", width=2, radius=6, clip=False),
             mark("box", 26, 8, 28, 38, fill="#2b3036", outline="#111418", width=2, radius=3, clip=False),
             line([(10, 40), (30, 46), (50, 46), (70, 40)], 2, "#d9c040")]
    path = sprite_file("TimeBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    led = sprite_file("TimeBombLed", drawing("circle", 10, 10, "#ffffff", "#6e2214", 1, 0))
    tick = {"duration": 0.04, "volume": 0.5, "layers": [{"type": "tone", "wave": "square", "frequency": 1800,
                                                           "decay": 0.03, "volume": 0.5}]}
    explosive("TimeBomb", "TimeBombController", path, [box(0.76, 0.4, 0, -0.03)], children=[
        node("led_warning", 0, 0.06, components=[renderer(led, order=4)])])
    TEMPLATES["Items/TimeBomb"]["components"].insert(2, {"type": "AudioSource", "clip": tick, "playOnAwake": False})


def bomb(name, w, h, body_colour, edge, fin):
    marks = [mark("capsule", 2, 12, w - 4, h - 22, fill=body_colour, outline=edge, width=3, clip=False),
             mark("polygon", points=[(w * 0.3, h - 12), (w * 0.7, h - 12), (w - 2, h - 2), (2, h - 2)], fill=fin,
                  outline=edge, width=2, clip=False),
             line([(w * 0.2, h * 0.45), (w * 0.8, h * 0.45)], 3, alpha("#ffffff", 0.3))]
    path = sprite_file(name, drawing("box", w, h, CLEAR, shading=0, marks=marks))
    wu, hu = w / 100, h / 100
    falling = {"duration": 1.2, "volume": 0.3, "layers": [{"type": "sweep", "wave": "sine", "frequency": 1400,
                                                            "to": 500, "decay": 1.2, "volume": 0.4}]}
    explosive(name, name + "Controller", path, [box(wu * 0.9, hu * 0.7, 0, hu * 0.1)], children=[
        node("headCollider", 0, -hu / 2 + 0.08, components=[box(wu * 0.6, 0.12)])])
    TEMPLATES["Items/" + name]["components"].insert(2, {"type": "AudioSource", "clip": falling, "playOnAwake": False})


def christmas_ball():
    marks = [mark("circle", 2, 2, 46, 46, fill="#d8283c", outline="#7a1020", width=2, clip=False),
             line([(6, 22), (44, 22)], 3, "#f2d24a"), line([(8, 32), (42, 32)], 2, "#ffffff"),
             mark("box", 19, 46, 12, 8, fill="#f2d24a", outline="#8a6a12", width=1, clip=False)]
    path = sprite_file("ChristmasBall", drawing("box", 50, 56, CLEAR, shading=0, marks=marks))
    explosive("ChristmasBall", "ChristmasBallController", path, [circle(0.23, 0, -0.03)])


def e_bomb():
    w, h = 70, 70
    marks = [mark("box", 2, 2, 66, 56, fill="#3a4a66", outline="#1b2437", width=3, radius=8, clip=False),
             mark("polygon", points=[(38, 8), (24, 32), (34, 32), (28, 52), (46, 26), (36, 26)], fill="#6cf0ff",
                  clip=False)]
    path = sprite_file("EBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    light = sprite_file("EBombLight", drawing("circle", 10, 10, "#6cf0ff", "#1b2437", 1, 0))
    lights = [node("light%d" % i, -0.24 + 0.16 * i, 0.3, components=[renderer(light, order=4)], active=False)
              for i in range(4)]
    explosive("EBomb", "EBombController", path, [box(0.66, 0.56, 0, -0.05)], children=lights)


def smoke_grenade():
    marks = [mark("box", 4, 2, 28, 44, fill="#6a7480", outline="#363c44", width=2, radius=4, clip=False),
             mark("box", 4, 20, 28, 8, fill="#e8e8e8", clip=False),
             mark("box", 10, 46, 16, 8, fill="#9aa3ab", outline="#4d555c", width=1, clip=False)]
    path = sprite_file("SmokeGrenade", drawing("box", 36, 56, CLEAR, shading=0, marks=marks))
    puff = drawing("circle", 40, 40, "#ffffffc0", shading=0, name="SmokePuff")
    smoke = burst("particleSmoke", 0, 0.25, 0, 1.0, 3.0, 0.7, "#ffffff", -0.1, 0.1, sprite=puff, fade=0.5, order=20)
    smoke["components"][0].update({"looping": True, "rateOverTime": 14, "bursts": [], "playOnAwake": False,
                                   "maxParticles": 60})
    explosive("SmokeGrenade", "SmokeGrenadeController", path, [box(0.28, 0.5, 0, -0.02)], children=[smoke])
    TEMPLATES["Items/SmokeGrenade"]["components"][-1]["colorsSmoke"] = [
        "#e84a4a", "#4ac86a", "#4a8ae8", "#f2d24a", "#c86ae8"]


def sheep_bomb():
    w, h = 60, 70
    marks = wool_puffs(30, 28, 17, 17, 10, 14)
    marks += [mark("circle", 22, 20, 16, 16, fill=SHEEP_FACE, clip=False),
              mark("circle", 25, 28, 3, 3, fill="#ffffff", clip=False),
              mark("circle", 32, 28, 3, 3, fill="#ffffff", clip=False),
              line([(30, 48), (33, 58), (40, 62)], 3, "#6b4a2b", clip=False),
              mark("circle", 37, 59, 8, 8, fill="#ffb02e", outline="#e2572a", width=2, clip=False)]
    path = sprite_file("SheepBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    # The wool sheep turn what they touch into this bomb: the tag keeps them from turning it back.
    comps = [body(), circle(0.25, 0, -0.07),
             {"type": "Animator", "states": [{"name": "Idle", "clip": "Animations/Explosives/SheepBombIdle"},
                                             {"name": "Active", "clip": "Animations/Explosives/SheepBombActive"}],
              "defaultState": "Idle"},
             {"type": "SheepBombController", "objectID": "SheepBomb"}]
    TEMPLATES["Items/SheepBomb"] = node("SheepBomb", components=comps, layer=ITEM_LAYER, tag="Sheep", children=[
        node("mainSprite", components=[renderer(path, order=2)])])
    ICONS["Icons/SheepBomb"] = {"from": path}
    rot = lambda keys: {"path": "mainSprite", "property": "rotation", "keys": keys}
    CLIPS["Animations/Explosives/SheepBombIdle"] = {"loop": True, "length": 1.6, "curves": [
        rot([[0, 0], [0.8, 4], [1.6, 0]])]}
    # It shakes harder and harder, then bursts at the end.
    CLIPS["Animations/Explosives/SheepBombActive"] = {"loop": False, "length": 1.2, "curves": [
        rot([[0, 0], [0.2, -8], [0.4, 8], [0.55, -12], [0.7, 12], [0.8, -16], [0.9, 16], [1.0, -20], [1.1, 20],
             [1.2, 0]])], "events": [{"time": 1.2, "function": "Explosion"}]}


def gas():
    """A poison puff (a drifting trigger) and a cloud that keeps emitting puffs."""
    puff = drawing("circle", 60, 60, "#8fd14fa0", shading=0, name="GasPuff")
    TEMPLATES["Effects/GasPuff"] = node("GasPuff", components=[
        renderer(sprite_file("GasPuff", puff), order=5, layer="Effect"),
        {"type": "Rigidbody2D", "gravityScale": -0.03, "drag": 1.5},
        dict(circle(0.3), isTrigger=True), {"type": "GasSmokeController"},
        {"type": "AutoDeSpawn", "timeDelay": 2.5}, {"type": "AutoDespawnLeaveGame"}])
    cloud = burst("cloud", 0, 0, 0, 0, 1, 0.1, "#00000000", 0, 0.8)
    cloud["components"][0].update({"looping": True, "playOnAwake": False})
    cloud["components"].append({"type": "MySpawnParticle", "particlePrefab": "Effects/GasPuff", "minEmision": 2,
                                "maxEmision": 3, "isLoop": True})
    cloud["children"] = [node("spawnPoint")]  # moved to a random point of the disc for each puff
    TEMPLATES["Effects/GasCloud"] = cloud


def rocket(name, controller, w, h, body_colour, edge, nose, head, sound, tail_x=0.0):
    marks = [mark("capsule", 4, 10, w - 8, h - 24, fill=body_colour, outline=edge, width=2, clip=False),
             mark("polygon", points=[(4, h - 16), (w - 4, h - 16), (w / 2, h - 1)], fill=nose, outline=edge, width=2,
                  clip=False),
             mark("polygon", points=[(0, 2), (w / 2, 16), (w, 2)], fill=shade(body_colour, 0.7), outline=edge,
                  width=2, clip=False)]
    path = sprite_file(name, drawing("box", w, h, CLEAR, shading=0, marks=marks))
    hu = h / 100
    tail = burst("effectTail", tail_x, -hu / 2 - 0.05, 0, 2.5, 0.35, 0.14, "#ffb13b", 0, 0.03, fade=0.3, order=1)
    tail["components"][0].update({"looping": True, "rateOverTime": 50, "bursts": [], "shape": "Cone", "angle": 10})
    tail["transform"]["rotation"] = {"x": 90, "y": 0, "z": 0}
    children = [tail]
    if head:
        children.append(node("headCollider", 0, hu / 2 - 0.08, components=[box(w / 100 * 0.6, 0.12)]))
    explosive(name, controller, path, [box(w / 100 * 0.8, hu * 0.75, 0, -0.05)], children=children)
    TEMPLATES["Items/" + name]["components"].insert(2, {"type": "AudioSource", "clip": sound, "playOnAwake": False})


def cluster_bomb():
    """A finned canister whose nose and two shell halves fly off at the burst (pieces cut from its
    drawing), and the bomblets it releases."""
    w, h = 44, 130
    shell, edge, band = "#6a7a48", "#33401f", "#d9c040"
    marks = [mark("polygon", points=[(0, 2), (12, 26), (12, 2)], fill=shade(shell, 0.7), outline=edge, width=2,
                  clip=False),
             mark("polygon", points=[(w, 2), (w - 12, 26), (w - 12, 2)], fill=shade(shell, 0.7), outline=edge,
                  width=2, clip=False),
             mark("box", 8, 10, 14, 90, fill=shell, outline=edge, width=2, clip=False),
             mark("box", 22, 10, 14, 90, fill=shade(shell, 0.85), outline=edge, width=2, clip=False),
             mark("box", 8, 52, 28, 6, fill=band, clip=False),
             mark("polygon", points=[(8, 100), (36, 100), (22, 128)], fill="#c8403a", outline=edge, width=2,
                  clip=False)]
    path = sprite_file("ClusterBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    # Pieces: (drawing rectangle, point name) -- the left half, the right half, the nose.
    rects = [(8, 10, 14, 90), (22, 10, 14, 90), (8, 100, 28, 29)]
    points = []
    for i, (x, y, pw, ph) in enumerate(rects):
        cx, cy = (x + pw / 2 - w / 2) / 100, (y + ph / 2 - h / 2) / 100
        points.append(node("point%d" % (i + 1), cx, cy))
        piece = {"from": path, "cut": {"x": x, "y": y, "width": pw, "height": ph}}
        TEMPLATES["Other/ClusterBombPart%d" % (i + 1)] = node(
            "ClusterBombPart%d" % (i + 1), layer="TriggerGround",
            components=[renderer(piece, order=2), body(40), box(pw / 100, ph / 100)])
    hu = h / 100
    tail = burst("effectTail", 0, -hu / 2 - 0.05, 0, 2.5, 0.35, 0.16, "#ffb13b", 0, 0.04, fade=0.3, order=1)
    tail["components"][0].update({"looping": True, "rateOverTime": 50, "bursts": [], "shape": "Cone", "angle": 10})
    tail["transform"]["rotation"] = {"x": 90, "y": 0, "z": 0}
    hiss = {"duration": 1.0, "volume": 0.3, "layers": [{"type": "noise", "attack": 0.05, "decay": 0.9, "volume": 0.5,
                                                         "seed": 23}]}
    explosive("ClusterBomb", "ClusterBombController", path, [box(0.3, hu * 0.75, 0, -0.05)], children=[
        tail, node("headCollider", 0, hu / 2 - 0.1, components=[box(0.2, 0.12)]),
        node("containPartBreak", children=points), node("pointExplosion", 0, 0.1)])
    TEMPLATES["Items/ClusterBomb"]["components"].insert(2, {"type": "AudioSource", "clip": hiss,
                                                            "playOnAwake": False})
    # A bomblet falls nose down: its head is at the bottom.
    mw, mh = 16, 26
    mini = [mark("capsule", 2, 2, 12, 16, fill="#c8403a", outline="#5a1a16", width=2, clip=False),
            mark("box", 3, 16, 10, 8, fill="#6a7a48", outline="#33401f", width=1, clip=False),
            line([(2, 25), (14, 25)], 2, "#33401f", clip=False)]
    mpath = sprite_file("MiniClusterBomb", drawing("box", mw, mh, CLEAR, shading=0, marks=mini))
    explosive("MiniClusterBomb", "MiniClusterBomb", mpath, [box(0.12, 0.18, 0, 0.03)], children=[
        node("headCollider", 0, -0.09, components=[box(0.1, 0.08)])])


def pizza_cut_bomb():
    """A pizza with a red light that, stuck to a human, fires six beams along its slice cuts."""
    w = h = 44
    marks = [mark("circle", 2, 2, 40, 40, fill="#e0a040", outline="#8a5a1a", width=3, clip=False),
             mark("circle", 7, 7, 30, 30, fill="#f2d24a", clip=False)]
    for x, y in [(12, 24), (24, 28), (20, 12), (29, 17)]:
        marks.append(mark("circle", x, y, 7, 7, fill="#c8403a", outline="#7a1a16", width=1, clip=False))
    for a in range(0, 360, 60):
        r = math.radians(a)
        marks.append(line([(22, 22), (22 + 19 * math.cos(r), 22 + 19 * math.sin(r))], 1, "#8a5a1a", clip=False))
    path = sprite_file("PizzaCutBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    light = sprite_file("PizzaCutLight", drawing("circle", 12, 12, "#ff3a2a", "#7a1a16", 1, 0))
    # A beam is one unit long from its pivot (its left end) at x scale 1: the ray reads its length
    # from that scale. Its height is animated from nothing.
    beam = sprite_file("PizzaCutBeam", drawing("box", 100, 10, "#ff4a6acc", shading=0, pivot={"x": 0, "y": 0.5},
                                               marks=[mark("box", 0, 3, 100, 4, fill="#ffe0e8", clip=False)]))
    beams = [node("laser%d" % i, rotation={"x": 0, "y": 0, "z": a}, scale={"x": 2.5, "y": 0, "z": 1},
                  components=[renderer(beam, order=6, layer="Effect")]) for i, a in enumerate(range(30, 390, 60))]
    explosive("PizzaCutBomb", "PizzaCutBombController", path, [circle(0.21)], children=[
        node("containLasers", children=beams, active=False),
        node("lightActive", 0, 0, components=[renderer(light, order=4)], active=False)])


def robot_bomb():
    """A little tin robot carrying a bomb on its belly; it walks on two swinging legs and its
    head light blinks while it hunts."""
    w, h = 56, 64
    metal, edge = "#9aa3ab", "#4d555c"
    marks = [mark("box", 6, 10, 44, 34, fill=metal, outline=edge, width=2, radius=5, clip=False),
             mark("circle", 15, 12, 26, 26, fill="#2b3036", outline="#111418", width=2, clip=False),
             line([(34, 34), (40, 40)], 2, "#d9c040", clip=False),
             mark("box", 14, 44, 28, 18, fill=metal, outline=edge, width=2, radius=4, clip=False),
             mark("circle", 19, 50, 6, 6, fill="#1b2437", clip=False),
             mark("circle", 31, 50, 6, 6, fill="#1b2437", clip=False)]
    path = sprite_file("RobotBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    leg = sprite_file("RobotBombLeg", drawing("box", 10, 22, metal, edge, 2, 0.2, radius=3, pivot={"x": 0.5, "y": 1}))
    led = sprite_file("RobotBombLed", drawing("circle", 10, 10, "#6a1a16", "#2b0a08", 1, 0))
    glow = sprite_file("RobotBombGlow", drawing("circle", 16, 16, "#ff4a3a", shading=0))
    legs = [node(name, x, -0.22, components=[renderer(leg, order=1)]) for name, x in (("legLeft", -0.12),
                                                                                      ("legRight", 0.12))]
    light = node("led", 0, 0.3, components=[
        renderer(led, order=4),
        {"type": "Animator", "states": [{"name": "Default", "clip": "Animations/Explosives/RobotLedDefault"},
                                        {"name": "Active", "clip": "Animations/Explosives/RobotLedActive"}],
         "defaultState": "Default"}],
        children=[node("glow", components=[renderer(glow, order=5)], active=False)])
    comps = [renderer(path, order=2), dict(body(), freezeRotation=True), box(0.42, 0.74, 0, -0.07),
             {"type": "ConstantForce2D"},
             {"type": "Animator", "states": [{"name": "Idle", "clip": "Animations/Explosives/RobotIdle"},
                                             {"name": "Walk", "clip": "Animations/Explosives/RobotWalk"}],
              "defaultState": "Idle"},
             {"type": "RobotBombController", "objectID": "RobotBomb"}]
    TEMPLATES["Items/RobotBomb"] = node("RobotBomb", components=comps, layer=ITEM_LAYER, children=legs + [light])
    ICONS["Icons/RobotBomb"] = {"from": path}
    rot = lambda part, keys: {"path": part, "property": "rotation", "keys": keys}
    CLIPS["Animations/Explosives/RobotIdle"] = {"loop": True, "length": 1.0, "curves": [
        rot("legLeft", [[0, 0], [1.0, 0]]), rot("legRight", [[0, 0], [1.0, 0]])]}
    CLIPS["Animations/Explosives/RobotWalk"] = {"loop": True, "length": 0.5, "curves": [
        rot("legLeft", [[0, 25], [0.25, -25], [0.5, 25]]), rot("legRight", [[0, -25], [0.25, 25], [0.5, -25]])]}
    CLIPS["Animations/Explosives/RobotLedDefault"] = {"loop": False, "length": 0.1, "curves": [
        {"path": "glow", "property": "active", "keys": [[0, 0], [0.1, 0]]}]}
    CLIPS["Animations/Explosives/RobotLedActive"] = {"loop": True, "length": 0.4, "curves": [
        {"path": "glow", "property": "active", "keys": [[0, 1], [0.2, 0], [0.4, 1]]}]}
    blast_effect("Effects/RobotBombExplosion", "RobotBombExplosion", "#fff0a0", "#ff5a1a", 1.5)


def drone_bomb():
    """A small quadcopter with a bomb slung below; its two rotors spin while it flies."""
    w, h = 90, 50
    marks = [mark("box", 8, 26, 74, 10, fill="#3a4048", outline="#15181c", width=2, radius=4, clip=False),
             mark("box", 30, 30, 30, 14, fill="#5a6470", outline="#15181c", width=2, radius=5, clip=False),
             mark("circle", 40, 34, 10, 8, fill="#6cf0ff", clip=False),
             line([(45, 26), (45, 20)], 2, "#15181c", clip=False),
             mark("circle", 31, 0, 28, 22, fill="#2b3036", outline="#111418", width=2, clip=False),
             mark("box", 41, 18, 8, 6, fill="#d9c040", clip=False),
             line([(12, 36), (12, 44)], 3, "#15181c", clip=False), line([(78, 36), (78, 44)], 3, "#15181c",
                                                                          clip=False)]
    path = sprite_file("DroneBomb", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    rotor = sprite_file("DroneRotor", drawing("box", 40, 6, alpha("#c8d0d8", 0.85), "#4d555c", 1, 0, radius=3))
    wings = [node(name, x, 0.22, components=[
        renderer(rotor, order=3),
        {"type": "Animator", "states": [{"name": "Spin", "clip": "Animations/Explosives/DroneRotor"}],
         "defaultState": "Spin"}]) for name, x in (("wingLeft", -0.33), ("wingRight", 0.33))]
    explosive("DroneBomb", "DroneBombController", path, [box(0.8, 0.14, 0, 0.06), circle(0.13, 0, -0.14)],
              children=wings)
    # A spinning rotor seen from the side: it narrows and widens.
    CLIPS["Animations/Explosives/DroneRotor"] = {"loop": True, "length": 0.1, "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 1], [0.05, 0.15], [0.1, 1]]}]}


def remnant():
    spark = drawing("circle", 10, 10, "#e8f7ff", "#6cf0ff", 2, 0, name="ElectricSpark")
    TEMPLATES["Effects/ElectricRemnant"] = node("ElectricRemnant", children=[
        burst("sparks", 0, 0, 10, 1.6, 0.5, 0.08, "#e8f7ff", 0, 0.2, sprite=spark, fade=0.4, order=24)],
        components=[{"type": "AutoDeSpawn", "timeDelay": 0.8}, {"type": "AutoDespawnLeaveGame"}])


def blast_effect(path, name, core, fire, size, seconds=1.4):
    smoke = drawing("circle", 40, 40, "#5a5a5ab0", shading=0, name="BlastSmoke")
    TEMPLATES[path] = node(name, children=[
        burst("flash", 0, 0, 10, 2.0 * size, 0.25, 0.55 * size, core, 0, 0.1, fade=0.3, order=22),
        burst("fire", 0, 0, 18, 3.5 * size, 0.5, 0.3 * size, fire, -0.2, 0.2, fade=0.4, order=21),
        burst("smoke", 0, 0.1, 10, 1.2 * size, 1.2, 0.5 * size, "#ffffff", -0.15, 0.3, sprite=smoke, order=20),
        burst("debris", 0, 0, 12, 5.0 * size, 0.9, 0.06, "#3a2f28", 1.5, 0.1, order=23)],
        components=[{"type": "AutoDeSpawn", "timeDelay": seconds}, {"type": "AutoDespawnLeaveGame"}])


def power(name, controller, children, icon_marks, seconds=None):
    comps = [{"type": controller, "objectID": name}]
    if seconds:  # blast and lightning return themselves once their effect has played
        comps.append({"type": "AutoDeSpawn", "timeDelay": seconds})
    TEMPLATES["Items/" + name] = node(name, components=comps, children=children)
    path = sprite_file(name + "Icon", drawing("box", 100, 100, CLEAR, shading=0, marks=icon_marks))
    ICONS["Icons/" + name] = {"from": path}


def powers():
    star = [mark("polygon", points=[(50, 4), (62, 36), (96, 38), (68, 58), (80, 94), (50, 72), (20, 94), (32, 58),
                                    (4, 38), (38, 36)], fill="#ffb02e", outline="#b5501a", width=3, clip=False),
            mark("circle", 36, 36, 28, 28, fill="#fff0a0", clip=False)]
    power("Blast", "BlastItemController", [
        burst("flash", 0, 0, 10, 2.0, 0.25, 0.6, "#ffe08a", 0, 0.1, fade=0.3, order=22),
        burst("fire", 0, 0, 18, 3.8, 0.5, 0.32, "#ff7a1a", -0.2, 0.2, fade=0.4, order=21),
        burst("debris", 0, 0, 12, 5.0, 0.9, 0.06, "#3a2f28", 1.5, 0.1, order=23)], star, 1.2)
    bolt = [mark("polygon", points=[(58, 4), (22, 56), (46, 56), (36, 96), (80, 38), (54, 38)], fill="#fff36a",
                 outline="#8a7a12", width=3, clip=False)]
    power("Lightning", "LightningItemController", [
        burst("bolt", 0, 0, 14, 4.0, 0.3, 0.12, "#e8f7ff", 0, 0.1, fade=0.2, order=23, stretch=4),
        burst("glow", 0, 0, 8, 1.2, 0.4, 0.7, "#9fd8ff", 0, 0.1, fade=0.3, order=22)], bolt, 1.0)
    flame = burst("flame", 0, 0, 0, 5.0, 0.5, 0.4, "#ff8a1a", -0.4, 0.05, fade=0.35, order=22)
    ps = flame["components"][0]
    ps.update({"looping": True, "rateOverTime": 90, "maxParticles": 80, "bursts": [], "shape": "Cone", "angle": 12,
               "collisionEnabled": True, "collidesWith": BURNABLE_MASK, "sendCollisionMessages": True,
               "bounce": 0.1, "dampen": 0.8})
    flame["transform"] = {"rotation": {"x": -90, "y": 0, "z": 0}}
    flame["components"].append({"type": "FirePaticleController"})
    fire = [mark("polygon", points=[(50, 4), (80, 50), (70, 90), (50, 96), (30, 90), (20, 50)], fill="#ff7a1a",
                 outline="#a83a0a", width=3, clip=False),
            mark("polygon", points=[(50, 40), (64, 66), (58, 88), (42, 88), (36, 66)], fill="#ffe08a", clip=False)]
    power("Fire", "FireItemController", [flame], fire)
    swirl = burst("swirl", 0, 0, 0, -1.5, 0.8, 0.12, "#b58aff", 0, 1.2, fade=0.5, order=22)
    swirl["components"][0].update({"looping": True, "rateOverTime": 30, "bursts": []})
    magnet = [mark("circle", 10, 10, 80, 80, fill=CLEAR, outline="#8a5aff", width=6, clip=False),
              mark("circle", 30, 30, 40, 40, fill=CLEAR, outline="#b58aff", width=5, clip=False),
              mark("circle", 44, 44, 12, 12, fill="#e0d0ff", clip=False)]
    power("Pull", "PullItemController", [swirl], magnet)


def main():
    grenade()
    land_mine()
    petrol_bomb()
    time_bomb()
    bomb("Bomb", 60, 120, "#4a5560", "#22282e", "#6a7480")
    bomb("NuclearBomb", 90, 170, "#d9c040", "#6a5a10", "#2b3036")
    christmas_ball()
    e_bomb()
    smoke_grenade()
    sheep_bomb()
    hiss = {"duration": 1.0, "volume": 0.3, "layers": [{"type": "noise", "attack": 0.05, "decay": 0.9, "volume": 0.5,
                                                         "seed": 21}]}
    rocket("Tomahawk", "TomahawkController", 30, 130, "#8f9eb0", "#4c5763", "#d04a3a", True, hiss)
    rocket("Firework", "FireworkController", 22, 90, "#e84a4a", "#7a1a1a", "#f2d24a", False, hiss, 0.02)
    cluster_bomb()
    pizza_cut_bomb()
    robot_bomb()
    drone_bomb()
    gas()
    remnant()
    blast_effect("Effects/PetrolBombExplosion", "PetrolBombExplosion", "#ffd35a", "#ff5a1a", 1.0)
    blast_effect("Effects/fireworkExplosion", "FireworkExplosion", "#fff36a", "#ff4fa0", 1.2)
    blast_effect("Effects/TomahawkExplosion", "TomahawkExplosion", "#ffe08a", "#e2401a", 1.6)
    blast_effect("Effects/NuclearBombExplosion", "NuclearBombExplosion", "#ffffff", "#ff8a2a", 3.2, 2.5)
    blast_effect("Effects/ChristmasBallExplosion", "ChristmasBallExplosion", "#e8f7ff", "#9fd8ff", 1.0)
    blast_effect("Effects/EBombExplosion", "EBombExplosion", "#e8f7ff", "#6cf0ff", 1.3)
    blast_effect("Effects/GrenadeExplosion", "GrenadeExplosion", "#fff0a0", "#ff7a1a", 1.1)
    blast_effect("Effects/LandmineExplosion", "LandmineExplosion", "#ffe08a", "#e2401a", 1.3)
    powers()
    for table in (SPRITES, TEMPLATES, ICONS):
        for path, doc in table.items():
            write_json(path, doc, HEADER)
    for path, doc in CLIPS.items():
        write_json(path, doc)


if __name__ == "__main__":
    main()
