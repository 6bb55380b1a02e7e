#!/usr/bin/env python3
"""Writes the blades' and saws' drawings, templates, icons and looping cut effects under
content/Resources/, and their item-row numbers that tools/gen_tables.py takes from here.

Run from the repository root: python3 tools/gen_blades.py (then python3 tools/gen_tables.py).
Drawings are at 100 pixels per unit. A blade stands along its local +y: the handle at the bottom
holds "pointHandHold", the blade above it carries its own collider on a child tagged "Blade"
(only that child stabs). A saw's teeth are the direct children "saw" (and "saw_top",
"saw_down"), tagged "Saw" by the game while it runs.

  Items/<Item>.json, Icons/<Item>.json   blades and saws and their menu icons
  Sprites/Weapons/<Item>.json            drawings
  Effects/*Loop.json, Effects/bloodSplash.json   effects shown for as long as a saw cuts
"""
from content_files import vec, write_json
from gen_materials import CLEAR, burst, drawing, fire, line, mark, node, renderer, shade

PPU = 100
SAW_PPU = 200  # saws are drawn finer than they stand in the world: a chainsaw is half a man long
ITEM_LAYER = "Weapon"
HEADER = "// Written by tools/gen_blades.py; edit the script and run it again.\n"

TEMPLATES = {}
SPRITES = {}
ICONS = {}

STEEL = "#c9d2da"
STEEL_EDGE = "#6d7780"
GRIP = "#3a2a22"
GUARD = "#b8923a"


def box(w, h, ox=0.0, oy=0.0):
    c = {"type": "BoxCollider2D", "size": vec(w, h)}
    if ox or oy:
        c["offset"] = vec(ox, oy)
    return c


def sprite_file(name, d):
    path = "Sprites/Weapons/" + name
    SPRITES[path] = d
    return path


# name: (handle length, blade length, blade width, handle width, guard width, blade colour, edge,
#        slide: min, max, break, friction force, torque)
BLADES = {
    "Knife": (0.10, 0.18, 0.05, 0.04, 0.08, STEEL, STEEL_EDGE, (0.03, 1.0, 0.95, 40, 20)),
    "Katana": (0.18, 0.58, 0.045, 0.04, 0.10, "#e3e8ee", STEEL_EDGE, (0.04, 1.0, 0.95, 60, 30)),
    "Excalibur": (0.20, 0.62, 0.055, 0.045, 0.14, "#f0f4ff", "#8a7a3a", (0.04, 1.0, 0.95, 60, 30)),
    "Needle": (0.04, 0.26, 0.02, 0.03, 0.03, STEEL, STEEL_EDGE, (0.02, 1.0, 0.95, 30, 15)),
    "IceSword": (0.18, 0.55, 0.07, 0.045, 0.12, "#bfefff", "#4aa8d0", (0.04, 1.0, 0.95, 60, 30)),
    "Trident": (1.00, 0.30, 0.16, 0.04, 0.16, "#d9b64a", "#7a5a1a", (0.03, 1.0, 0.95, 60, 30)),
    "Pike": (0.95, 0.30, 0.08, 0.04, 0.10, STEEL, STEEL_EDGE, (0.03, 1.0, 0.95, 60, 30)),
}


CONTROLLERS = {"Needle": "NeedleController", "Excalibur": "ExcaliburController", "IceSword": "IceSwordController",
               "Trident": "TridentController"}


def blade_sprite(name, hl, bl, bw, hw, gw, colour, edge):
    """The whole weapon in one drawing, handle at the bottom, the point at the top."""
    w, h = int(max(bw, hw, gw) * PPU) + 4, int((hl + bl) * PPU) + 4
    cx = w / 2
    hp, bp = hl * PPU + 2, bl * PPU
    marks = [mark("box", cx - hw * PPU / 2, 2, hw * PPU, hp - 2, fill=GRIP, outline=shade(GRIP, 0.5), width=1,
                  radius=2, clip=False),
             mark("polygon", points=[(cx - bw * PPU / 2, hp), (cx + bw * PPU / 2, hp), (cx + bw * PPU / 2, hp + bp * 0.85),
                                     (cx, hp + bp), (cx - bw * PPU / 2, hp + bp * 0.85)],
                  fill=colour, outline=edge, width=1, clip=False),
             line([(cx, hp + 2), (cx, hp + bp * 0.85)], 1, shade(colour, 0.8), clip=False),
             mark("box", cx - gw * PPU / 2, hp - 3, gw * PPU, 5, fill=GUARD, outline=shade(GUARD, 0.5), width=1,
                  clip=False)]
    return sprite_file(name, drawing("box", w, h, CLEAR, shading=0, marks=marks, pivot=vec(0.5, hl * 0.5 / (hl + bl))))


def blade(name, entry):
    hl, bl, bw, hw, gw, colour, edge, (lo, hi, brk, force, torque) = entry
    path = blade_sprite(name, hl, bl, bw, hw, gw, colour, edge)
    # The origin is the middle of the handle: the hand's point; the blade starts at hl / 2.
    base = hl / 2
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=[
        {"type": "Rigidbody2D"}, box(max(hw, 0.05), hl, 0, 0),
        {"type": "SwordController", "objectID": name, "minLimitSlider": round(base + lo, 3),
         "maxLimitSlider": round(base + hi * bl, 3) if hi <= 1 else round(base + bl, 3),
         "jointTranslationBreak": round(base + brk * bl, 3) if brk <= 1 else round(base + bl, 3),
         "maxForce": force, "maxTorque": torque}], children=[
        node("mainSprite", components=[renderer(path, order=2)]),
        node("pointHandHold", 0, 0),
        node("blade", 0, round(base + bl / 2, 3), tag="Blade", components=[box(round(bw * 0.8, 3), round(bl, 3))]),
    ])
    ICONS["Icons/" + name] = {"from": path}
    doc = TEMPLATES["Items/" + name]
    doc["components"][2]["type"] = CONTROLLERS.get(name, "SwordController")
    if name == "Needle":
        doc["children"].append(node("tail", 0, -hl / 2))
    if name == "Trident":
        doc["children"].append(node("pointHandHold2", 0, round(hl * 0.3, 3)))
    if name == "Excalibur":
        flames = fire(0.1, 0, round(base + bl / 2, 3), rate=36, size=0.14)
        flames.pop("active")  # it flames from the start
        sparkles = burst("Sparkles", 0, round(base + bl / 2, 3), 4, 0.6, 0.6, 0.05, "#fff6c0", -0.1, 0.2)
        sparkles["components"][0].update({"looping": True, "rateOverTime": 10, "bursts": []})
        doc["children"] += [flames, sparkles]


def light_saber(name, colour):
    hilt = sprite_file("LightSaberHilt", drawing("box", 6, 24, "#3a3f45", "#1b1e22", 1, 0.3, radius=2))
    glow = sprite_file(name, drawing("capsule", 7, 70, colour, shade(colour, 0.7), 1, 0, marks=[
        mark("capsule", 2, 3, 3, 64, fill="#ffffff", clip=False)]))
    hum = {"duration": 0.35, "volume": 0.6, "layers": [
        {"type": "sweep", "wave": "saw", "frequency": 90, "to": 180, "decay": 0.3, "volume": 0.5},
        {"type": "noise", "attack": 0.01, "decay": 0.25, "volume": 0.2, "seed": 41}]}
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=[
        {"type": "Rigidbody2D"}, box(0.06, 0.24), {"type": "AudioSource", "clip": hum, "playOnAwake": False},
        {"type": "LightSaberController", "objectID": name, "minLimitSlider": 0.14, "maxLimitSlider": 0.82,
         "jointTranslationBreak": 0.8}], children=[
        node("mainSprite", components=[renderer(hilt, order=2)]),
        node("pointHandHold", 0, 0),
        # Grows from the hilt: the blade's pivot is its bottom.
        node("light_blade", 0, 0.12, children=[
            node("blade", 0, 0.35, tag="Blade", components=[renderer(glow, order=3, layer="Effect"),
                                                           box(0.06, 0.7)])])])
    ICONS["Icons/" + name] = {"from": glow}


def saw_sound(freq, seed):
    return {"duration": 0.5, "volume": 0.5,
            "layers": [{"type": "noise", "attack": 0.01, "decay": 0.5, "volume": 0.6, "seed": seed},
                       {"type": "sweep", "wave": "saw", "frequency": freq, "to": freq, "decay": 0.5, "volume": 0.3}]}


def chainsaw():
    name = "Chainsaw"
    w, h = 150, 44
    marks = [mark("box", 2, 6, 56, 34, fill="#e0752a", outline="#6a3210", width=2, radius=6, clip=False),
             mark("box", 10, 30, 28, 12, fill="#30343a", outline="#111111", width=2, radius=5, clip=False),
             mark("box", 56, 14, 92, 18, fill="#9aa3ab", outline="#4b535a", width=2, radius=9, clip=False)]
    d = drawing("box", w, h, CLEAR, shading=0, marks=marks)
    d["pixelsPerUnit"] = SAW_PPU
    path = sprite_file(name, d)
    c = drawing("box", 92, 6, "#2b2f34", shading=0, marks=[
        mark("box", x, 0, 4, 6, fill="#d9dde0", clip=False) for x in range(2, 90, 8)])
    c["pixelsPerUnit"] = SAW_PPU
    chain = sprite_file("ChainsawChain", c)
    k = PPU / SAW_PPU
    wu, hu = w / SAW_PPU, h / SAW_PPU
    bar_x = (56 + 46 - w / 2) / SAW_PPU
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=[
        {"type": "Rigidbody2D"}, box(0.56 * k, 0.34 * k, round(-wu / 2 + 0.30 * k, 3), round((0.23 - h / 2 / PPU) * k, 3)),
        {"type": "AudioSource", "clip": saw_sound(110, 21), "playOnAwake": False, "loop": True},
        {"type": "Animator", "states": [{"name": "Run", "clip": "Animations/Weapons/ChainRun"}]},
        {"type": "ChainSawController", "objectID": name}], children=[
        node("mainSprite", components=[renderer(path, order=2)]),
        node("pointHandHold", round(-wu / 2 + 0.22 * k, 3), round((0.12 - h / 2 / PPU) * k, 3)),
        node("chain", round(bar_x, 3), round((0.32 - h / 2 / PPU) * k, 3), components=[renderer(chain, order=3)]),
        node("saw", round(bar_x, 3), round((0.23 - h / 2 / PPU) * k, 3), components=[box(0.92 * k, 0.2 * k)]),
    ])
    ICONS["Icons/" + name] = {"from": path}


def spike_saw():
    name = "SpikeSaw"
    d = 90
    teeth = [(45 + 44 * c, 45 + 44 * s) for c, s in
             [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)]]
    marks = [mark("circle", 6, 6, d - 12, d - 12, fill="#aeb6bd", outline="#4b535a", width=3, clip=False),
             mark("circle", 36, 36, 18, 18, fill="#4b535a", clip=False)]
    marks += [mark("circle", x - 5, y - 5, 10, 10, fill="#dfe4e8", outline="#4b535a", width=1, clip=False)
              for x, y in teeth]
    dd = drawing("box", d, d, CLEAR, shading=0, marks=marks)
    hd = drawing("box", 16, 70, GRIP, shade(GRIP, 0.5), 2, 0.2, radius=4)
    dd["pixelsPerUnit"] = hd["pixelsPerUnit"] = SAW_PPU
    disc = sprite_file("SpikeSawDisc", dd)
    handle = sprite_file(name, hd)
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=[
        {"type": "Rigidbody2D"}, box(0.07, 0.35),
        {"type": "AudioSource", "clip": saw_sound(150, 22), "playOnAwake": False, "loop": True},
        {"type": "Animator", "states": [{"name": "Run", "clip": "Animations/Weapons/SpikeSpin"}]},
        {"type": "SpikeSawController", "objectID": name}], children=[
        node("mainSprite", components=[renderer(handle, order=2)]),
        node("pointHandHold", 0, -0.1),
        node("head", 0, 0.31, children=[
            node("saw", components=[renderer(disc, order=3), {"type": "CircleCollider2D", "radius": 0.21}])]),
    ])
    ICONS["Icons/" + name] = {"from": disc}


# Blunt and thrown weapons: a handle along +y from the hand's point, a head above it whose
# collider (a child tagged "Blade") is the only one that strikes.
# name: (controller, handle length, handle colour, head w, head h, head x, head colour, edge, fields)
MELEE = {
    "Axe": ("AxeController", 0.55, "#8a5a2e", 0.22, 0.16, 0.06, STEEL, STEEL_EDGE, {}),
    "BaseballBat": ("BaseballBatController", 0.30, "#c89a5a", 0.09, 0.42, 0, "#d8ae6e", "#7a5630", {}),
    "PowerHammer": ("ThorHammerController", 0.42, "#6b4a2e", 0.30, 0.18, 0, "#8c96a0", "#3c434a",
                    {"delayExplosion": 1.0}),
}


def melee(name, entry):
    controller, hl, hc, w, h, hx, colour, edge, fields = entry
    handle = sprite_file(name + "Handle", drawing("box", 5, int(hl * PPU), hc, shade(hc, 0.5), 1, 0.2, radius=2))
    head = sprite_file(name, drawing("box", int(w * PPU), int(h * PPU), colour, edge, 2, 0.25, radius=3))
    comps = [{"type": "Rigidbody2D"}, box(0.05, hl, 0, hl / 2 - 0.08)]
    children = [node("mainSprite", 0, hl / 2 - 0.08, components=[renderer(handle, order=2)]),
                node("pointHandHold", 0, 0),
                node("head", hx, round(hl - 0.08 + h / 2 - 0.02, 3), tag="Blade",
                     components=[renderer(head, order=3), box(w, h)])]
    if controller == "ThorHammerController":
        comps.append({"type": "AudioSource", "clip": {"duration": 0.6, "volume": 0.8, "layers": [
            {"type": "noise", "attack": 0.001, "decay": 0.5, "volume": 0.9, "seed": 31},
            {"type": "sweep", "wave": "square", "frequency": 900, "to": 60, "decay": 0.4, "volume": 0.4}]},
            "playOnAwake": False})
    comps.append(dict({"type": controller, "objectID": name}, **fields))
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=comps, children=children)
    ICONS["Icons/" + name] = {"from": head}


def aquila():
    name = "Aquila"
    marks = [mark("polygon", points=[(2, 6), (30, 2), (58, 10), (40, 12), (30, 26), (20, 12)], fill=STEEL,
                  outline=STEEL_EDGE, width=1, clip=False),
             mark("circle", 26, 6, 8, 8, fill=GUARD, clip=False)]
    path = sprite_file(name, drawing("box", 60, 28, CLEAR, shading=0, marks=marks))
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=[
        {"type": "Rigidbody2D"}, box(0.56, 0.12), {"type": "AquilaController", "objectID": name}], children=[
        node("mainSprite", components=[renderer(path, order=2)]), node("pointHandHold", -0.04, -0.04)])
    ICONS["Icons/" + name] = {"from": path}


def lightning():
    TEMPLATES["Effects/ElectricShock"] = node("LightningExplosion", children=[
        burst("flash", 0, 0, 10, 1.6, 0.25, 0.5, "#e8f4ff", 0, 0.1, fade=0.3, order=22),
        burst("bolts", 0, 0, 16, 5.0, 0.35, 0.07, "#7fd0ff", 0, 0.05, order=23, stretch=4),
        burst("fire", 0, 0, 12, 2.2, 0.5, 0.25, "#ff9a3a", -0.2, 0.2, fade=0.4, order=21)],
        components=[{"type": "AutoDeSpawn", "timeDelay": 1.0}, {"type": "AutoDespawnLeaveGame"}])


# Arrows and candies: blades that fly along their up axis, their point a child tagged "Blade".
# template: (name, controller, item, shaft length, width, colour, point colour, speed)
ARROWS = {
    "Bullets/arrow": ("Arrow", "ArrowController", "CrossbowArrow", 0.50, 0.025, "#a0703a", STEEL, 24),
    "Bullets/crossbowArrow": ("CrossbowArrow", "ArrowController", "CrossbowArrow", 0.36, 0.03, "#5a4a3a", STEEL, 30),
    "Bullets/hwachaArrow": ("HwachaArrow", "HwachaArrowController", "CrossbowArrow", 0.56, 0.025, "#8a5a2e", STEEL,
                            22),
    "Bullets/BulletCandy": ("BulletCandy", "BulletCandy", "CandyGun", 0.16, 0.09, "#ff7fb5", "#fff27a", 16),
}


def arrow(path, entry):
    name, controller, item, length, width, colour, point, speed = entry
    shaft = sprite_file(name, drawing("box", max(3, int(width * PPU)), int(length * PPU), colour, shade(colour, 0.5),
                                      1, 0.2, radius=1))
    tip = sprite_file(name + "Tip", drawing("polygon", 10, 12, point, shade(point, 0.5), 1, 0.2,
                                            points=[(0, 0), (10, 0), (5, 12)]))
    tip_h = 0.1
    TEMPLATES[path] = node(name, layer=ITEM_LAYER, components=[
        renderer(shaft, order=4), {"type": "Rigidbody2D", "mass": 0.1}, box(max(width, 0.03), length),
        {"type": controller, "objectID": item, "speed": speed, "minLimitSlider": round(length / 2, 3),
         "maxLimitSlider": round(length / 2 + tip_h, 3), "jointTranslationBreak": round(length / 2 + tip_h * 0.9, 3),
         "maxForce": 30, "maxTorque": 15}], children=[
        node("tip", 0, round(length / 2 + tip_h / 2 - 0.01, 3), tag="Blade",
             components=[renderer(tip, order=5), box(0.06, tip_h)])])


def clips():
    return {
        "Animations/Weapons/ChainRun": {"loop": True, "length": 0.1, "curves": [
            {"path": "chain", "property": "position.x", "keys": [[0, -0.01], [0.1, 0.07]]}]},
        "Animations/Weapons/SpikeSpin": {"loop": True, "length": 0.3, "curves": [
            {"path": "head/saw", "property": "rotation", "keys": [[0, 0], [0.3, -360]]}]},
    }


def loop_effect(path, name, colour, dust, gravity):
    """Sparks or blood that keep coming while the saw stays on; the saw returns it to its pool."""
    bits = burst("bits", 0, 0, 6, 2.6, 0.4, 0.06, colour, gravity, 0.03)
    bits["components"][0].update({"looping": True, "rateOverTime": 40, "bursts": []})
    puff = burst("dust", 0, 0, 3, 0.9, 0.35, 0.11, dust, gravity * 0.4, 0.05, fade=0.3)
    puff["components"][0].update({"looping": True, "rateOverTime": 12, "bursts": []})
    TEMPLATES[path] = node(name, children=[bits, puff], components=[{"type": "AutoDespawnLeaveGame"}])


def loop_effects():
    loop_effect("Effects/bloodSplash", "BloodSplash", "#b0121b", "#6e0a10", 1.4)
    loop_effect("Effects/plasticSparkParticleLoop", "PlasticSparkLoop", "#f2f2f2", "#c9c9c9", 0.9)
    loop_effect("Effects/woodSparkParticleLoop", "WoodSparkLoop", "#b07a44", "#6b4522", 1.1)
    loop_effect("Effects/metalSparkParticleLoop", "MetalSparkLoop", "#fff3b0", "#ffb23a", 0.5)
    loop_effect("Effects/brickSparkParticleLoop", "BrickSparkLoop", "#c7a88c", "#8f6a52", 1.2)
    loop_effect("Effects/snowSparkParticleLoop", "SnowSparkLoop", "#ffffff", "#dbe9f5", 0.6)


# The rows tools/gen_tables.py offers, and their numbers: para1 of a saw is its damage tick (s).
READY = set(BLADES) | set(MELEE) | {"Chainsaw", "SpikeSaw", "Aquila", "LightSaberBlue", "LightSaberRed"}
# Dropped from the menu point first, so that a blade let fall onto someone stabs him.
ROTATION = {n: 180 for n in BLADES}
# Needle para1: rope length; Aquila para1: throw speed; PowerHammer para1: blast radius, para2: push.
PARAS = {"Chainsaw": ("0.2", "", "", "", ""), "SpikeSaw": ("0.15", "", "", "", ""),
         "Aquila": ("12", "", "", "", ""), "Needle": ("1.5", "", "", "", ""), "PowerHammer": ("1.2", "6000", "", "", "")}


def main():
    for name, entry in BLADES.items():
        blade(name, entry)
    chainsaw()
    spike_saw()
    light_saber("LightSaberBlue", "#5ad2ff")
    light_saber("LightSaberRed", "#ff4a4a")
    for name, entry in MELEE.items():
        melee(name, entry)
    aquila()
    lightning()
    for path, entry in ARROWS.items():
        arrow(path, entry)
    loop_effects()
    for table in (SPRITES, TEMPLATES, ICONS):
        for path, doc in table.items():
            write_json(path, doc, HEADER)
    for path, doc in clips().items():
        write_json(path, doc)  # clips are plain JSON


if __name__ == "__main__":
    main()
