#!/usr/bin/env python3
"""Writes the firearms' drawings, templates, icons, projectiles, casings and hit effects under
content/Resources/, and the guns' item-row numbers that tools/gen_tables.py takes from here.

Run from the repository root: python3 tools/gen_weapons.py (then python3 tools/gen_tables.py).
The output is content: edit the shapes, colours and numbers here and run again (the JSON is
committed). Drawings are at 100 pixels per unit. Every gun is a variant of one base template
(Weapons/GunBase): the variant appends its controller, colliders and sound to the root and
moves the base's points by child path. Later weapon issues add their rows to GUNS.

  Weapons/GunBase.json                  the base every gun template patches
  Sprites/Weapons/<Item>.json           drawings (shape sprites)
  Items/<Item>.json, Icons/<Item>.json  guns and their menu icons (the gun's own drawing)
  Bullets/*.json, ShellsCase/*.json     projectiles and casings
  Effects/*.json                        sparks, splashes, blasts, confetti
  Animations/Weapons/*.json             the blasters' beam clips
"""
from content_files import vec, write_json
from gen_materials import CLEAR, alpha, burst, drawing, line, mark, node, renderer, shade

PPU = 100
GUN_PPU = 180  # guns are drawn finer than they stand in the world: an AK-47 is half a man long
ITEM_LAYER = "Weapon"
CASING_LAYER = "TriggerGround"  # casings fall onto the ground only
SORT = "Object"
HEADER = "// Written by tools/gen_weapons.py; edit the script and run it again.\n"

TEMPLATES = {}
SPRITES = {}
ICONS = {}


def sprite_file(name, d):
    path = "Sprites/Weapons/" + name
    SPRITES[path] = d
    return path


def box(w, h, ox=0.0, oy=0.0):
    c = {"type": "BoxCollider2D", "size": vec(w, h)}
    if ox or oy:
        c["offset"] = vec(ox, oy)
    return c


# ---------------------------------------------------------------------------------------------
# Guns. A gun is drawn from a few shapes in pixels of its w x h drawing (origin at the bottom
# left); the body collider covers the receiver and barrel, the spawn point sits just past the
# muzzle, outside every collider.

METAL = "#4a5058"
METAL_EDGE = "#22262b"
WOOD = "#8a5a2e"
WOOD_EDGE = "#4f3117"
POLYMER = "#30343a"


def gun_marks(w, h, kind, colours):
    body, edge, accent = colours
    bh = h * 0.38  # receiver height
    by = h - bh - 2
    marks = [mark("box", w * 0.16, by, w * 0.56, bh, fill=body, outline=edge, width=2, radius=3, clip=False),
             mark("box", w * 0.70, by + bh * 0.25, w * 0.30 - 1, bh * 0.42, fill=shade(body, 0.85), outline=edge,
                  width=2, clip=False),
             mark("polygon", points=[(w * 0.28, by + 1), (w * 0.40, by + 1), (w * 0.34, 2), (w * 0.22, 2)],
                  fill=accent, outline=edge, width=2, clip=False)]
    if kind in ("rifle", "machine", "sniper"):
        marks.append(mark("polygon", points=[(w * 0.17, by + bh - 2), (w * 0.17, by + 2), (1, by - h * 0.12),
                                             (1, by + bh * 0.6)], fill=accent, outline=edge, width=2, clip=False))
        marks.append(mark("polygon", points=[(w * 0.46, by + 1), (w * 0.56, by + 1), (w * 0.60, by - h * 0.3),
                                             (w * 0.50, by - h * 0.32)], fill=shade(body, 0.7), outline=edge,
                          width=2, clip=False))
    if kind == "machine":
        marks.append(mark("box", w * 0.40, by - h * 0.26, w * 0.16, h * 0.26, fill="#6b6f45", outline=edge,
                          width=2, clip=False))
    if kind == "sniper":
        marks.append(mark("box", w * 0.32, h - 9, w * 0.26, 8, fill="#1b1e22", outline=edge, width=2, radius=3,
                          clip=False))
    if kind == "tube":
        marks = [mark("box", 1, h * 0.30, w - 2, h * 0.48, fill=body, outline=edge, width=2, radius=4, clip=False),
                 mark("box", w - 10, h * 0.26, 9, h * 0.56, fill=shade(body, 0.8), outline=edge, width=2, clip=False),
                 mark("box", w * 0.38, 2, w * 0.08, h * 0.3, fill=accent, outline=edge, width=2, clip=False)]
    if kind == "energy":
        marks.append(mark("circle", w * 0.42, by + bh * 0.2, bh * 0.6, bh * 0.6, fill=accent, outline=edge, width=1,
                          clip=False))
        marks.append(line([(w * 0.72, by + bh * 0.46), (w - 2, by + bh * 0.46)], 2, alpha(accent, 0.9), clip=False))
    marks.append(line([(w * 0.2, h - 4), (w * 0.66, h - 4)], 2, alpha("#ffffff", 0.25), clip=False))
    return marks


def shot(freq, length=0.18, seed=3, wave="square"):
    return {"duration": length, "volume": 0.7,
            "layers": [{"type": "noise", "attack": 0.001, "decay": length * 0.8, "volume": 0.8, "seed": seed},
                       {"type": "sweep", "wave": wave, "frequency": freq, "to": freq / 4, "decay": length * 0.5,
                        "volume": 0.35}]}


# name: (controller, kind, w px, h px, colours, para1 fire delay, para2 half recoil, bullet, casing, two hands,
#        shot sound)
GUNS = {
    "Pistol": ("PistolGunController", "pistol", 54, 30, (METAL, METAL_EDGE, POLYMER), "0.25", "3", "BulletPistol",
               "ShellsCasingPistol", False, shot(520, 0.14, 1)),
    "Ak47": ("Ak47Controller", "rifle", 150, 44, (METAL, METAL_EDGE, WOOD), "0.1", "4", "BulletAk47",
             "ShellsCasingAK47", True, shot(380, 0.16, 2)),
    "Ar15": ("Ar15Controller", "rifle", 140, 42, (POLYMER, METAL_EDGE, "#3b3f45"), "0.12", "4", "BulletAr15",
             "ShellsCasingAR15", True, shot(460, 0.15, 4)),
    "MiniGun": ("MinigunController", "machine", 170, 52, ("#5d6268", METAL_EDGE, "#3c4046"), "0.05", "3",
                "BulletMinigun", "ShellsCasingPKM", True, shot(300, 0.1, 5)),
    "PKM": ("PKMController", "machine", 165, 46, (METAL, METAL_EDGE, WOOD), "0.08", "5", "BulletPKM",
            "ShellsCasingPKM", True, shot(340, 0.16, 6)),
    "PlasmaGun": ("PlasmaGunController", "energy", 120, 44, ("#3a4a66", "#1b2437", "#6cf0ff"), "0.2", "3",
                  "BulletPlasma", None, True, shot(900, 0.2, 7, "sine")),
    "SineBlaster": ("SineBlasterGunController", "energy", 110, 40, ("#5b3a66", "#2a1833", "#ff8cf0"), "0.25", "3",
                    "BulletSine", None, True, shot(700, 0.22, 8, "sine")),
    "Sniper": ("SniperController", "sniper", 190, 40, ("#3f4a3a", "#1f261c", "#5a4a32"), "1", "12", "BulletSniper",
               None, True, shot(240, 0.3, 9)),
    "RocketLaucher": ("RocketLauncherController", "tube", 150, 56, ("#55603f", "#2a3020", "#3a3f2c"), "1.2", "20",
                      "Rocket", None, True, shot(160, 0.35, 10, "saw")),
    "CyberpunkGun": ("CyberpunkGunController", "energy", 100, 40, ("#2b2f3f", "#11131c", "#ffd800"), "0.3", "3",
                     "RubberBullet", None, True, shot(600, 0.16, 11)),
    "CandyGun": ("CandyGunController", "energy", 100, 42, ("#ff7fb5", "#a8336a", "#fff27a"), "0.3", "2",
                 "BulletCandy", None, True, shot(820, 0.12, 12, "triangle")),
    "Shotgun": ("ShotgunController", "rifle", 150, 40, ("#3b3d42", METAL_EDGE, "#7a4a24"), "0.8", "6", "BulletPistol",
                "ShellsCasingShotgun", True, shot(220, 0.28, 13)),
    "SonicGun": ("SonicGunController", "energy", 120, 46, ("#3f5a6b", "#1c2a33", "#9fe8ff"), "0.6", "4",
                 "BulletSonicGun", None, True, shot(180, 0.3, 14, "sine")),
    "Javelin": ("JavelinController", "tube", 160, 48, ("#59663f", "#2a3020", "#3a3f2c"), "2", "10",
                "BulletJavelin", None, True, shot(150, 0.4, 15, "saw")),
    "TeslaGun": ("TeslaGunController", "energy", 130, 46, ("#3a3f5c", "#191c2e", "#9fd8ff"), "0.35", "2",
                 "", None, True, shot(1200, 0.2, 16, "saw")),
}
# A third number of a gun's row: the shotgun's pellets per shot, the sonic gun's push, the
# javelin's scan radius, the tesla's bolt length.
PARA3 = {"Shotgun": "6", "SonicGun": "500", "Javelin": "14", "TeslaGun": "6"}

FLYING_BLADES = {"BulletCandy"}
# The guns and worn blasters whose templates pass the content check; tools/gen_tables.py offers
# their rows (the candy gun's candy is drawn by tools/gen_blades.py).
READY = set(GUNS) | {"PaperCanon2"} | {"Beowulf", "CameraBlast", "OpticBlast", "SpeakerBlast", "TVBlast",
                                       "TVOctopus"}
# The weapons' own numbers in their item rows: para1 fire delay (s), para2 half the recoil.
PARAS = {n: (g[5], g[6], PARA3.get(n, ""), "", "") for n, g in GUNS.items()}
PARAS["PaperCanon2"] = ("0.6", "", "", "", "")


def gun_base():
    """The nodes every gun has; variants move them and add to the root."""
    muzzle = muzzle_particle()
    TEMPLATES["Weapons/GunBase"] = node("GunBase", layer=ITEM_LAYER, children=[
        node("mainSprite", components=[renderer("Sprites/Weapons/Pistol", order=2)]),
        node("pointSpawnBullet", 0.4, 0.1),
        node("pointSpawnShells", 0.0, 0.12),
        node("pointHandHold", -0.1, -0.05),
        muzzle,
    ])


def muzzle_particle():
    """A flash that follows the gun's mirror: a core burst along +x and two child bursts. A cycle is
    shorter than the fastest fire delay, so that every shot restarts it."""
    def ps(count, speed, life, size, colour, angle, order):
        return {"type": "ParticleSystem", "duration": 0.03, "looping": False, "startLifetime": life,
                "startSpeed": speed, "startSize": size, "startColor": colour, "simulationSpace": "World",
                "maxParticles": count * 4, "playOnAwake": False, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": count}], "shape": "Cone", "radius": 0.02, "angle": angle,
                "sortingLayerName": "Effect", "sortingOrder": order,
                "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 0.6, "color": "#ffffff"},
                                               {"time": 1, "color": "#ffffff00"}]}}
    aim = {"x": 0, "y": 90, "z": 0}  # the cone's axis (+z) along the barrel (+x)
    return node("MuzzleParticle", 0.4, 0.1, rotation=aim, components=[ps(8, 2.0, 0.09, 0.22, "#ffe03a", 12, 21)],
                children=[node("flash", components=[ps(5, 0.8, 0.08, 0.34, "#ff7a10", 35, 20)]),
                          node("smoke", components=[ps(5, 0.6, 0.45, 0.14, "#b9b9b9a0", 25, 19)])])


def gun(name, entry):
    controller, kind, w, h, colours, _, _, _, casing, two_hands, sound = entry
    marks = gun_marks(w, h, kind, colours)
    d = drawing("box", w, h, CLEAR, shading=0, marks=marks)
    d["pixelsPerUnit"] = GUN_PPU
    path = sprite_file(name, d)
    wu, hu = w / GUN_PPU, h / GUN_PPU
    by = (h - h * 0.38 - 2) / GUN_PPU  # receiver bottom in units from the drawing's bottom
    top = hu / 2
    barrel_y = round(top - (h * 0.38 * 0.55) / GUN_PPU - 0.01, 3) if kind != "tube" else 0.02
    muzzle_x = round(wu / 2 + 0.04, 3)
    # The pieces under the receiver reach down to the magazine's foot.
    foot = (0.32 * h - 2) / GUN_PPU - hu / 2
    rest_y = (by - hu / 2 + foot) / 2
    rest_h = by - hu / 2 - foot
    comps = [{"type": "Rigidbody2D"},
             box(round(wu * 0.9, 3), round(hu * 0.45, 3), 0, round(top - hu * 0.45 / 2 - 0.01, 3)),
             # Grip and magazine end level, so a gun on the ground lies with its barrel flat.
             box(round(wu * 0.12, 3), round(rest_h, 3), round(-wu * 0.19, 3), round(rest_y, 3)),
             box(round(wu * 0.12, 3), round(rest_h, 3), round(wu * 0.03, 3), round(rest_y, 3)),
             {"type": "AudioSource", "clip": sound, "playOnAwake": False},
             dict({"type": controller, "objectID": name}, **({"isSpawnShellBullet": True} if casing else {}))]
    grip = (round(-wu * 0.16, 3), round(by - hu / 2 + 0.02, 3))
    overrides = {
        "mainSprite": {"components": {"SpriteRenderer": {"sprite": path}}},
        "pointSpawnBullet": {"transform": dict({"position": vec(muzzle_x, barrel_y)}, **(
            # A blade that flies goes along its up axis: the point turns it onto the barrel.
            {"rotation": {"x": 0, "y": 0, "z": -90}} if entry[7] in FLYING_BLADES else {}))},
        "MuzzleParticle": {"transform": {"position": vec(muzzle_x, barrel_y)}},
        "pointSpawnShells": {"transform": {"position": vec(round(wu * 0.05, 3), round(top - 0.02, 3))}},
        "pointHandHold": {"transform": {"position": vec(*grip)}},
    }
    doc = {"base": "Weapons/GunBase", "name": name, "components": comps, "overrides": overrides}
    if two_hands:
        doc["children"] = [node("pointHandHold2", round(wu * 0.2, 3), round(by - hu / 2 + 0.05, 3))]
    if controller == "TeslaGunController":
        doc["children"].append(lightning(muzzle_x, barrel_y))
    if controller == "JavelinController":
        # A one-unit beam from its left end: its x scale is the distance to the target.
        beam = sprite_file("JavelinLaser", dict(drawing("box", 100, 3, "#ff2a2aa0", shading=0), pivot=vec(0, 0.5)))
        doc["children"].append(node("laser", muzzle_x, barrel_y, active=False,
                                    components=[renderer(beam, order=25, layer="Effect")]))
    TEMPLATES["Items/" + name] = doc
    ICONS["Icons/" + name] = {"from": path}


# ---------------------------------------------------------------------------------------------
# Projectiles: a tracer drawing, no collider; the row is the firing item's.

def tracer(name, length, width, core, glow):
    return sprite_file(name, drawing("capsule", length, width, glow, shading=0, marks=[
        mark("capsule", length * 0.35, width * 0.25, length * 0.62, width * 0.5, fill=core)]))


# name: (template path, item, speed, length px, width px, core, glow). The ray reaches past a
# 50 fps frame's flight at scale 1, so only larger or slower frames need the longer sweep.
BULLETS = {
    "BulletPistol": ("Bullets/bulletPistol", "Pistol", 45, 22, 6, "#fff8d8", "#ffcf5a"),
    "BulletAk47": ("Bullets/bulletAk47", "Ak47", 55, 28, 6, "#fff8d8", "#ffb84a"),
    "BulletAr15": ("Bullets/bulletAr15", "Ar15", 55, 28, 6, "#fff8d8", "#ffc65a"),
    "BulletMinigun": ("Bullets/bulletMinigun", "MiniGun", 55, 24, 5, "#fff8d8", "#ffa43a"),
    "BulletPKM": ("Bullets/bulletPKM", "PKM", 55, 28, 7, "#fff8d8", "#ffb84a"),
    "BulletPlasma": ("Bullets/bulletPlasma", "PlasmaGun", 30, 34, 14, "#e8ffff", "#3fd8ff"),
    "BulletSine": ("Bullets/sineProjectile", "SineBlaster", 28, 26, 14, "#fff0ff", "#ff6ce8"),
    "BulletSniper": ("Bullets/bulletSniper", "Sniper", 80, 40, 6, "#ffffff", "#ffe08a"),
    "BulletCeilingTurret": ("Bullets/bulletCeilingTurret", "CeilingTurret", 50, 26, 6, "#fff8d8", "#ff9a4a"),
}


# Physical and explosive projectiles: (template path, controller, item, fields, colliders)
def rocket(path, name, controller, item, speed, length, width, colour, fields):
    marks = [mark("polygon", points=[(length - 12, 1), (length - 1, width / 2), (length - 12, width - 1)],
                  fill="#c8322a", outline="#5a1410", width=1, clip=False),
             mark("polygon", points=[(1, 0), (9, width * 0.3), (9, width * 0.7), (1, width)], fill="#3a3f2c",
                  clip=False)]
    sprite = sprite_file(name, drawing("box", length, width * 0.6, colour, shade(colour, 0.5), 1.5, 0.3, radius=3,
                                       marks=marks))
    flame = burst("flame", -length / 2 / PPU, 0, 0, 0.6, 0.2, 0.12, "#ffb03a", 0, 0.02)
    flame["components"][0].update({"rateOverTime": 60, "looping": True, "playOnAwake": True, "bursts": []})
    TEMPLATES[path] = node(name, children=[flame], components=[
        renderer(sprite, order=30, layer="Effect"),
        dict({"type": controller, "objectID": item, "speedMove": speed,
              "distanceRaycast": round(speed / 50 + 0.1, 2)}, **fields)])


def specials():
    blast = {"radiusEffect": 2.2, "maxForceExplosion": 9000, "upwardForce": 900}
    rocket("Bullets/rocketM72", "Rocket", "BulletRocketLauncher", "RocketLaucher", 22, 44, 16, "#6b7a4a", blast)
    rocket("Bullets/BulletNaval", "BulletNavalTurret", "BulletNaval", "NavalTurret", 26, 40, 18, "#7d848c",
           dict(blast, radiusEffect=2.6))
    rocket("Bullets/bulletJavalin", "BulletJavelin", "BulletJavelinController", "Javelin", 16, 50, 16, "#59663f",
           dict(blast, radiusEffect=2.8, soundExplosionID="BombExplosion"))
    ball = sprite_file("RubberBullet", drawing("circle", 14, 14, "#ffd800", "#8a6d00", 1.5, 0.35))
    TEMPLATES["Bullets/RubberBullet"] = node("RubberBullet", components=[
        renderer(ball, order=30, layer="Effect"), {"type": "Rigidbody2D", "mass": 0.05},
        {"type": "CircleCollider2D", "radius": 0.07}, {"type": "RubberBulletController", "speedMove": 14},
        {"type": "AutoDespawnLeaveGame"}])
    wave = sprite_file("SonicWave", drawing("capsule", 18, 70, "#9fe8ff50", "#dff8ff", 3, 0))
    TEMPLATES["Bullets/sonicWave"] = node("BulletSonicGun", layer=ITEM_LAYER, components=[
        renderer(wave, order=30, layer="Effect"), {"type": "Rigidbody2D", "gravityScale": 0},
        dict(box(0.18, 0.7), isTrigger=True), {"type": "SonicBulletController", "lifeTime": 0.8, "baseSpeed": 12},
        {"type": "AutoDespawnLeaveGame"}])


# Newtons of push for one physics step.
PUSH = {"BulletPistol": 140, "BulletMinigun": 150, "BulletSniper": 600, "BulletPlasma": 260}


def bullet(name, entry):
    path, item, speed, length, width, core, glow = entry
    ray = round(speed / 50 + 0.05, 2)
    # The push is speed x 80 x this: a body part (a few kg) takes a shove, not a launch.
    push = PUSH.get(name, 200)
    sprite = tracer(name, length, width, core, glow)
    TEMPLATES[path] = node(name, components=[
        renderer(sprite, order=30, layer="Effect"),
        {"type": "BaseBulletController", "objectID": item, "speedMove": speed, "distanceRaycast": ray,
         "scaleForceImpact": round(push / (speed * 80.0), 4)}])


# ---------------------------------------------------------------------------------------------
# Casings: brass that falls to the ground and goes at its first contact.

CASINGS = {
    "ShellsCasingPistol": (8, 4, "#d9a441"),
    "ShellsCasingAK47": (12, 4, "#c9963a"),
    "ShellsCasingAR15": (11, 4, "#d8b04c"),
    "ShellsCasingPKM": (13, 5, "#b98834"),
    "ShellsCasingShotgun": (14, 7, "#c8402f"),
}


def casing(name, entry):
    w, h, colour = entry
    sprite = sprite_file(name, drawing("box", w, h, colour, shade(colour, 0.6), 1, 0.3, radius=1))
    TEMPLATES["ShellsCase/" + name] = node(name, layer=CASING_LAYER, components=[
        renderer(sprite, order=3), {"type": "Rigidbody2D", "mass": 0.02}, box(w / PPU, h / PPU),
        {"type": "ShellsCasingController"}, {"type": "AutoDespawnLeaveGame"}])


# ---------------------------------------------------------------------------------------------
# Hit effects: short bursts that return themselves to their pool.

def effect(path, name, children, seconds):
    TEMPLATES[path] = node(name, children=children, components=[{"type": "AutoDeSpawn", "timeDelay": seconds},
                                                                {"type": "AutoDespawnLeaveGame"}])


def blasts():
    smoke = drawing("circle", 40, 40, "#5a5a5ab0", shading=0, name="BlastSmoke")
    kinds = {"RocketExplosion": ("#ffd35a", "#ff7a1a", 1.0), "TimeBombExplosion": ("#fff0a0", "#ff5a1a", 1.2),
             "BombExplosion": ("#ffe08a", "#e2401a", 1.4)}
    for name, (core, fire, size) in kinds.items():
        effect("Effects/" + name, name, [
            burst("flash", 0, 0, 10, 2.0 * size, 0.25, 0.55 * size, core, 0, 0.1, fade=0.3, order=22),
            burst("fire", 0, 0, 18, 3.5 * size, 0.5, 0.3 * size, fire, -0.2, 0.2, fade=0.4, order=21),
            burst("smoke", 0, 0.1, 10, 1.2 * size, 1.2, 0.5 * size, "#ffffff", -0.15, 0.3, sprite=smoke, order=20),
            burst("debris", 0, 0, 12, 5.0 * size, 0.9, 0.06, "#3a2f28", 1.5, 0.1, order=23)], 1.5)


def paper_canon():
    w, h = 46, 120
    marks = [mark("polygon", points=[(4, 1), (42, 1), (45, h - 1), (1, h - 1)], fill="#f4e9d0", outline="#8a7a5a",
                  width=2, clip=False)]
    for i, c in enumerate(["#ff5a7a", "#5ac8ff", "#ffd24a", "#7ad86a"]):
        y = 14 + i * 26
        marks.append(mark("box", 3, y, w - 6, 9, fill=alpha(c, 0.85), clip=True))
    marks.append(mark("box", 0, h - 10, w, 10, fill="#d8c8a0", outline="#8a7a5a", width=2, clip=False))
    d = drawing("box", w, h, CLEAR, shading=0, marks=marks)
    d["pixelsPerUnit"] = GUN_PPU
    path = sprite_file("PaperCanon2", d)
    colours = ["#ff4f6a", "#4fc3ff", "#ffd23a", "#6ad85a", "#c86aff"]
    paper = drawing("box", 8, 5, "#ffffff", shading=0, name="Confetti")

    def confetti(name, colour):
        b = burst(name, 0, 0, 14, 6.5, 2.4, 0.09, colour, 0.34, 0.1, sprite=paper, fade=0.75, order=24, stretch=0.6)
        b["components"][0].update({"shape": "Cone", "angle": 28, "playOnAwake": False})
        return b
    particle = confetti("particle", colours[0])
    particle["transform"] = {"position": vec(0, h / 2 / GUN_PPU), "rotation": {"x": -90, "y": 0, "z": 0}}
    particle["children"] = [confetti("confetti%d" % i, c) for i, c in enumerate(colours[1:])]
    comps = [{"type": "Rigidbody2D"}, box((w - 4) / GUN_PPU, (h - 4) / GUN_PPU),
             {"type": "PaperCanonController", "objectID": "PaperCanon2"}]
    TEMPLATES["Items/PaperCanon2"] = node("PaperCanon2", layer=ITEM_LAYER, components=comps, children=[
        node("mainSprite", components=[renderer(path, order=2)]),
        node("pointHandHold", 0, -0.14), node("pointHandHold2", 0, 0.11), particle])
    ICONS["Icons/PaperCanon2"] = {"from": path}


def effects():
    sparks = {
        "BloodSpark": ("Effects/bloodSparkParticle", "#b0121b", "#6e0a10", 1.4),
        "PlasticSpark": ("Effects/plasticSparkParticle", "#f2f2f2", "#c9c9c9", 0.9),
        "WoodSpark": ("Effects/woodSparkParticle", "#b07a44", "#6b4522", 1.1),
        "MetalSpark": ("Effects/metalSparkParticle", "#fff3b0", "#ffb23a", 0.5),
        "BrickSpark": ("Effects/brickSparkParticle", "#c7a88c", "#8f6a52", 1.2),
        "SnowSpark": ("Effects/snowSparkParticle", "#ffffff", "#dbe9f5", 0.6),
    }
    for name, (path, a, b, gravity) in sparks.items():
        effect(path, name, [burst("bits", 0, 0, 9, 2.4, 0.45, 0.06, a, gravity, 0.03),
                            burst("dust", 0, 0, 5, 0.9, 0.35, 0.11, b, gravity * 0.4, 0.05, fade=0.3)], 0.6)
    splashes = {
        "WaterSplash": ("Effects/waterSplash", "#9fd8ff", "#e8f6ff"),
        "AcidSplash": ("Effects/acidSplash", "#8cff5a", "#dfffc8"),
        "LavaSplash": ("Effects/lavaSplash", "#ff6a1a", "#ffd24a"),
    }
    for name, (path, a, b) in splashes.items():
        effect(path, name, [burst("drops", 0, 0, 14, 3.2, 0.7, 0.08, a, 1.4, 0.05),
                            burst("spray", 0, 0.05, 6, 1.4, 0.4, 0.14, b, 0.6, 0.08, fade=0.4)], 0.9)


# ---------------------------------------------------------------------------------------------
# Turrets: a base that stays and a gun part ("containGun") that turns about its pivot. The
# spawn point and flash sit at the gun's muzzle, along its +x.

# name: (controller, para1 fire delay, para2 half recoil, para3 search radius, para4 health,
#        gun length px, gun width px, gun colour, base (w, h) px, base colour, ceiling, casings, sound)
TURRETS = {
    "CeilingTurret": ("CeilingTurretController", "0.25", "1", "9", "100", 56, 14, "#596069", (70, 22), "#3b4047",
                      True, False, shot(480, 0.12, 21)),
    "GatlingTurret": ("GatlingTurretController", "0.1", "1", "10", "150", 70, 18, "#4f5a44", (74, 40), "#3a4233",
                      False, True, shot(360, 0.1, 22)),
    "NavalTurret": ("NavalTurretController", "1.5", "6", "16", "300", 90, 22, "#7d848c", (100, 44), "#5b6168",
                    False, False, shot(130, 0.45, 23, "saw")),
}
for _n, _t in TURRETS.items():
    PARAS[_n] = (_t[1], _t[2], _t[3], _t[4], "")
READY |= set(TURRETS)


def turret(name, entry):
    controller, _, _, _, _, glen, gwid, gcol, (bw, bh), bcol, ceiling, casings, sound = entry
    edge = shade(gcol, 0.5)
    gun = sprite_file(name + "Gun", drawing("box", glen, gwid, gcol, edge, 2, 0.25, radius=3, pivot=vec(0.12, 0.5),
                                            marks=[mark("box", glen * 0.75, 2, glen * 0.25 - 2, gwid - 4,
                                                        fill=shade(gcol, 0.7))]))
    base = sprite_file(name + "Base", drawing("box", bw, bh, bcol, shade(bcol, 0.5), 2, 0.3, radius=5, marks=[
        mark("circle", bw / 2 - bh * 0.3, bh * 0.2 if not ceiling else bh * 0.2, bh * 0.6, bh * 0.6,
             fill=shade(bcol, 1.3))]))
    bwu, bhu = bw / PPU, bh / PPU
    muzzle = round(glen * 0.88 / PPU + 0.03, 3)
    # The gun turns about a pivot under the ceiling plate, or on top of the ground base.
    pivot_y = round(-bhu / 2 - 0.04, 3) if ceiling else round(bhu / 2 - 0.02, 3)
    flash = muzzle_particle()
    flash["transform"]["position"] = vec(muzzle, 0)
    gun_children = [node("gunSprite", components=[renderer(gun, order=3)]), node("pointSpawnBullet", muzzle, 0),
                    flash]
    if casings:
        gun_children.append(node("pointSpawnShells", 0.05, 0.06))
    smoke = burst("smoke", 0, 0, 8, 0.5, 1.6, 0.3, "#5a5a5aa0", -0.15, 0.15, fade=0.4, order=25)
    smoke["components"][0].update({"looping": True, "rateOverTime": 6, "bursts": []})
    comps = [{"type": "Rigidbody2D", "mass": 1.0}, box(round(bwu, 3), round(bhu, 3)),
             {"type": "AudioSource", "clip": sound, "playOnAwake": False}, {"type": controller, "objectID": name}]
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=comps, children=[
        node("mainSprite", components=[renderer(base, order=4)]),
        node("containGun", 0, pivot_y, children=gun_children),
        node("breakEffect", 0, 0, active=False, children=[smoke]),
        node("pointHandHold", 0, 0)])
    ICONS["Icons/" + name] = {"from": base}


def lightning(x, y):
    """One particle whose quad the gun stretches to the hit: the bolt is drawn from the quad's
    centre to its top edge, so the quad is twice the bolt; start size x 0.85 / 2 is one unit."""
    w = 64
    pts = [(w / 2, w / 2)]
    for i in range(1, 9):
        pts.append((w / 2 + (3 if i % 2 else -3), w / 2 + i * (w / 2) / 8))
    bolt = drawing("box", w, w, CLEAR, shading=0, name="TeslaBolt",
                   marks=[line(pts, 2, "#e8f8ff", clip=False)])
    ps = {"type": "ParticleSystem", "duration": 0.12, "looping": False, "startLifetime": 0.12, "startSpeed": 0,
          "startSize": round(2 * 2 / 0.85, 4), "startColor": "#9fd8ff", "simulationSpace": "Local",
          "maxParticles": 2, "playOnAwake": False, "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
          "shape": "Circle", "radius": 0, "sprite": bolt, "mirrorWithHierarchy": False, "alignment": "Local",
          "sortingLayerName": "Effect", "sortingOrder": 24}
    return node("Lightning", x, y, rotation={"x": 90, "y": 90, "z": -90}, components=[ps])


def gun_separate_test():
    """A gun built into a character, as the character templates will carry one on a body part: no
    body or collider of its own, and a flash that is turned, not mirrored, when the character turns."""
    muzzle = muzzle_particle()
    for n in [muzzle] + muzzle["children"]:
        n["components"][0]["mirrorWithHierarchy"] = False
    muzzle["transform"]["position"] = vec(0.3, 0.06)
    TEMPLATES["Weapons/GunSeparateTest"] = node("GunSeparateTest", components=[
        renderer("Sprites/Weapons/Pistol", order=2),
        {"type": "AudioSource", "clip": shot(520, 0.14, 1), "playOnAwake": False},
        {"type": "BaseGunSeparateController", "ownerId": "Red", "bulletPrefab": "BulletPistol",
         "shellsCasePrefab": "ShellsCasingPistol", "delaySpawnBullet": 0.25, "forceBack": 6,
         "isSpawnShellBullet": True}],
        children=[node("pointSpawnBullet", 0.3, 0.06), node("pointSpawnShells", 0.0, 0.1), muzzle])


def mod_shotgun():
    """The mod editor's gun: the drawing to paint over as child 0 at the origin, unit scale, no body,
    and the three points the editor moves, direct children of the root, where the shotgun has them."""
    item = TEMPLATES["Items/Shotgun"]
    over = item["overrides"]
    at = {k: over[k]["transform"]["position"] for k in ("pointSpawnBullet", "MuzzleParticle", "pointSpawnShells")}
    main = {"type": "SpriteRenderer", "sprite": "Sprites/Weapons/Shotgun", "sortingLayerName": SORT, "sortingOrder": 2}
    body = [c for c in item["components"] if c["type"] == "BoxCollider2D"][0]
    TEMPLATES["ModTemplate/templateModShotgun"] = {"name": "templateModShotgun", "layer": "Default", "children": [
        {"name": "Shotgun", "layer": "Default", "components": [main, dict(body)]},
        {"name": "bulletPosition", "transform": {"position": at["pointSpawnBullet"]}},
        {"name": "muzzlePosition", "transform": {"position": at["MuzzleParticle"]}},
        {"name": "shellPosition", "transform": {"position": at["pointSpawnShells"]}}]}
# Worn blasters: small gadgets a human wears on the head or a hand. Each aims along its +x; the
# beam origins sit past the front edge, outside the gadget's collider and the head it rides on
# (a ray that starts inside the wearer meets him first and counts as a miss).

ANIMATIONS = {}
BLASTER_PARAS = {
    # glove: blast radius, push at the centre, upward push
    "Beowulf": ("1.1", "6000", "600", "", ""),
    # camera: seconds between beams, unused, reach
    "CameraBlast": ("1", "", "6", "", ""),
    # laser eyes: seconds between damage ticks, reach
    "OpticBlast": ("0.4", "8", "", "", ""),
    # speaker: seconds between bursts, unused, push of each wave
    "SpeakerBlast": ("1.5", "", "500", "", ""),
    # TV: seconds between flashes, unused, seconds from losing control to death
    "TVBlast": ("2", "", "3", "", ""),
    "TVOctopus": ("2.5", "", "3", "", ""),
}
PARAS.update(BLASTER_PARAS)
BEAM_LENGTH = 5.18  # world length of the camera's beam picture at scale 1


def blaster_item(name, controller, sprite, w, h, children, sound=None, extra=None):
    comps = [{"type": "Rigidbody2D"}, box(round(w / PPU * 0.9, 3), round(h / PPU * 0.9, 3))]
    if sound:
        comps.append(dict({"type": "AudioSource", "clip": sound, "playOnAwake": False}, **(extra or {})))
    comps.append({"type": controller, "objectID": name})
    TEMPLATES["Items/" + name] = node(name, layer=ITEM_LAYER, components=comps, children=[
        node("mainSprite", components=[renderer(sprite, order=2)])] + children)
    ICONS["Icons/" + name] = {"from": sprite}


def blasters():
    # The glove: a heavy gauntlet with a glowing knuckle plate.
    glove = sprite_file("Beowulf", drawing("box", 26, 30, "#6b4a2e", "#2e1e10", 2, 0.25, radius=6, marks=[
        mark("box", 3, 18, 20, 9, fill="#ffb03a", outline="#8a4a10", width=1, radius=3, clip=False)]))
    blaster_item("Beowulf", "BeowulfController", glove, 26, 30, [])
    # The camera: a dark box with a lens at the front.
    camera = sprite_file("CameraBlast", drawing("box", 30, 22, "#3a3f48", "#15181c", 2, 0.25, radius=3, marks=[
        mark("circle", 18, 4, 12, 14, fill="#6cf0ff", outline="#15181c", width=2, clip=False),
        mark("box", 4, 16, 8, 4, fill="#c8322a", clip=False)]))
    beam = sprite_file("CameraBeam", drawing("capsule", int(BEAM_LENGTH * PPU), 40, "#9fe8ff", shading=0, marks=[
        mark("capsule", 10, 14, int(BEAM_LENGTH * PPU) - 20, 12, fill="#ffffff")]))
    ANIMATIONS["Animations/Weapons/LightningStrike"] = {
        "loop": False, "length": 0.35, "curves": [{"path": "picture", "property": "alpha",
                                                   "keys": [[0, 1], [0.2, 0.9], [0.35, 0]]}]}
    ANIMATIONS["Animations/Weapons/LightningIdle"] = {
        "loop": False, "length": 0.01, "curves": [{"path": "picture", "property": "alpha", "keys": [[0, 0]]}]}
    lightning = node("LightningAnim", 0.25, 0.0, components=[
        {"type": "Animator", "states": [{"name": "Idle", "clip": "Animations/Weapons/LightningIdle"},
                                        {"name": "LightningStrike", "clip": "Animations/Weapons/LightningStrike"}],
         "defaultState": "Idle"}], children=[
        node("picture", BEAM_LENGTH / 2, 0, components=[renderer(beam, order=25, layer="Effect",
                                                                 color="#ffffff00")])])
    blaster_item("CameraBlast", "CameraBlastController", camera, 30, 22, [lightning], shot(1200, 0.25, 13, "sine"))
    # The laser eyes: a visor with a red lens; the beam is one unit long and pivoted at the eye.
    visor = sprite_file("OpticBlast", drawing("capsule", 34, 14, "#2b2f3f", "#11131c", 2, 0.2, marks=[
        mark("capsule", 18, 3, 13, 8, fill="#ff3a3a", clip=False)]))
    laser = sprite_file("OpticLaser", drawing("box", PPU, 10, "#ff3a3a", shading=0, pivot=vec(0, 0.5), marks=[
        mark("box", 0, 3, PPU, 4, fill="#ffd0d0")]))
    glow = sprite_file("OpticGlow", drawing("circle", 22, 22, "#ff6a6ab0", shading=0, marks=[
        mark("circle", 6, 6, 10, 10, fill="#ffffff")]))
    hum = {"duration": 0.5, "volume": 0.4, "layers": [{"type": "tone", "wave": "saw", "frequency": 180,
                                                       "volume": 0.5}]}
    blaster_item("OpticBlast", "OpticBlastController", visor, 34, 14, [
        node("laser", 0.25, 0, active=False, components=[renderer(laser, order=25, layer="Effect")]),
        node("particleHead", 0.25, 0, components=[renderer(glow, order=26, layer="Effect")]),
        node("particleEnd", 1.0, 0, active=False, components=[renderer(glow, order=26, layer="Effect")])],
        hum, {"loop": True})
    # The speaker: a round loudspeaker cone facing forward.
    speaker = sprite_file("SpeakerBlast", drawing("box", 28, 28, "#4a4f58", "#1b1e22", 2, 0.25, radius=5, marks=[
        mark("circle", 5, 5, 18, 18, fill="#1b1e22", clip=False),
        mark("circle", 10, 10, 8, 8, fill="#8a8f98", clip=False)]))
    blaster_item("SpeakerBlast", "SpeakerBlastController", speaker, 28, 28, [node("pointSpawnBullet", 0.2, 0)],
                 shot(260, 0.3, 14, "sine"))
    # The TV: an old set with a pale screen; its light is a wide fan ahead of the screen, a
    # trigger that is on only for the flash.
    tv = sprite_file("TVBlast", drawing("box", 36, 30, "#6b5a48", "#2e241a", 2, 0.25, radius=4, marks=[
        mark("box", 5, 5, 22, 20, fill="#cfe8ff", outline="#2e241a", width=2, radius=3, clip=False),
        mark("box", 29, 8, 4, 4, fill="#c8322a", clip=False)]))
    fan = sprite_file("TVLight", drawing("polygon", 400, 220, "#f4fbffd0", shading=0,
                                         points=[(0, 100), (400, 0), (400, 220), (0, 120)]))
    ANIMATIONS["Animations/Weapons/TVLightActive"] = {
        "loop": False, "length": 0.45, "curves": [{"path": "", "property": "alpha",
                                                   "keys": [[0, 0.9], [0.15, 0.8], [0.45, 0]]}]}
    light = node("lightTV", 2.15, 0, components=[
        renderer(fan, order=25, layer="Effect", color="#ffffff00"),
        {"type": "Animator", "states": [{"name": "Active", "clip": "Animations/Weapons/TVLightActive"}]},
        {"type": "PolygonCollider2D", "isTrigger": True,
         "paths": [[vec(-2.0, -0.1), vec(2.0, -1.1), vec(2.0, 1.1), vec(-2.0, 0.1)]]}])
    blaster_item("TVBlast", "TVBlastController", tv, 36, 30, [light], shot(900, 0.3, 15, "sine"))
    # The octopus: four small sets on arms around a hub worn on the chest, all screens forward.
    small = sprite_file("TVOctopusTV", drawing("box", 24, 20, "#6b5a48", "#2e241a", 2, 0.25, radius=3, marks=[
        mark("box", 3, 3, 15, 14, fill="#cfe8ff", outline="#2e241a", width=1, radius=2, clip=False)]))
    hub = sprite_file("TVOctopus", drawing("circle", 30, 30, "#4a4f58", "#1b1e22", 2, 0.3))
    arms = []
    for i, (x, y) in enumerate([(0.12, 0.22), (0.2, 0.07), (0.2, -0.08), (0.12, -0.23)]):
        tv_light = node("lightTV", 0.9, 0, scale=0.5, components=[
            renderer(fan, order=25, layer="Effect", color="#ffffff00"),
            {"type": "Animator", "states": [{"name": "Active", "clip": "Animations/Weapons/TVLightActive"}]},
            {"type": "PolygonCollider2D", "isTrigger": True,
             "paths": [[vec(-1.6, -0.12), vec(1.6, -0.7), vec(1.6, 0.7), vec(-1.6, 0.12)]]}])
        arms.append(node("arm%d" % i, x, y, children=[
            node("tv%d" % i, components=[renderer(small, order=3)], children=[tv_light])]))
    TEMPLATES["Items/TVOctopus"] = node("TVOctopus", layer=ITEM_LAYER, components=[
        renderer(hub, order=2), {"type": "Rigidbody2D"}, box(0.4, 0.5, 0.08, 0),
        {"type": "AudioSource", "clip": shot(700, 0.3, 16, "sine"), "playOnAwake": False},
        {"type": "TVOctopusController", "objectID": "TVOctopus"}], children=arms)
    ICONS["Icons/TVOctopus"] = {"from": hub}
    # The glove's blast: an orange flash and sparks, smaller than a grenade's.
    effect("Effects/BeowulfBlastExplosion", "BeowulfBlastExplosion", [
        burst("flash", 0, 0, 8, 1.6, 0.2, 0.45, "#ffe08a", 0, 0.08, fade=0.3, order=22),
        burst("fire", 0, 0, 12, 2.8, 0.35, 0.22, "#ff7a1a", -0.2, 0.15, fade=0.4, order=21)], 1.0)


# ---------------------------------------------------------------------------------------------

def write(path, doc):
    write_json(path, doc, HEADER)


def main():
    gun_base()
    for name, entry in GUNS.items():
        gun(name, entry)
    for name, entry in BULLETS.items():
        bullet(name, entry)
    for name, entry in CASINGS.items():
        casing(name, entry)
    specials()
    effects()
    blasts()
    paper_canon()
    mod_shotgun()
    gun_separate_test()
    for name, entry in TURRETS.items():
        turret(name, entry)
    blasters()
    for table in (SPRITES, TEMPLATES, ICONS):
        for path, doc in table.items():
            write(path, doc)
    for path, doc in ANIMATIONS.items():
        write_json(path, doc)  # clips are plain JSON, without the header line


if __name__ == "__main__":
    main()
