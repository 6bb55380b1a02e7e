#!/usr/bin/env python3
"""Writes the game-data tables under content/Resources/ from the item list below.

Run from the repository root: python3 tools/gen_tables.py
The tables are content: edit the values here and run again (the CSV files are committed).
"""
import csv
import io
import os
import re

import gen_explosives  # the explosives' and powers' rows and which of them are built
import gen_blades  # the blades' and saws' rows and which of them are built
import gen_weapons  # the guns' rows and which of them are built
import gen_toilets  # the toilet carriers and which of them are built
import gen_vehicles  # the vehicles' and the black-hole bomb's rows and which of them are built

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources")

# ObjectID order (the numbers are part of the file formats; None, 35, is not an item).
OBJECT_IDS = """Knife Katana Axe LightSaberBlue LightSaberRed Chainsaw CrossbowArrow PowerHammer IceSword Pistol Ak47
Shotgun Sniper PlasmaGun Crossbow MiniGun RocketLaucher Flamethrowers Grenade TimeBomb LandMine Firework Tomahawk
Bomb Wall Wood Steel TomatoMan PlasticMan MetalMan Rope WoodLath SteelBar Spring Elastic None WallHorz SteelHorz
Blast Pull Lightning Fire SyringeAcid SyringeDead SyringeZombie PetrolBomb DroneBomb Motobike PickupTruck
BaseballBat Pike Trident Glass Iron1ton BrickCube Ar15 PKM TeslaGun CeilingTurret GatlingTurret NavalTurret
SyringeRevive MilitaryVest Jetengine MilitaryTrousers MilitaryHelmet MilitaryBoots JohnwickVest JohnwickTrousers
JohnwickHelmet JohnwickBoots MedicalVest MedicalTrousers MedicalHelmet MedicalBoots RockmanArmor RockmanTrousers
RockmanHelmet RockmanBoots MotorArmor MotorTrousers MotorHelmet MotorBoots SmokeGrenade YonduArrow ClusterBomb
MiniClusterBomb SpringTable HydraulicLadder StoneWall Jeep SonicGun TankT90 RainbowBlue RainbowHuggy MommyLongLeg
RainbowGreen Freddy RainbowOrange Yellow OpticBlast Beowulf Aquila WoodMan2 PaperCanon2 AlienBug2 MetalWheel
WoodWheel GravityGun Trap RobotBomb Trebuchet Figure Seek ChainsawMan Javelin NuclearBomb BlueCathodeLight
RedCathodeLight ConveyorBelt LittleHelicopter Hwacha WoodenFloor WoodenStair WoodChair Magicbook WukongStaff
Parachute CyberpunkGun Grass JetPack Tree Excavator Yellow2 RainbowHuggy2 Red LevelWater LevelAcid LevelLava
ToiletMonster ToiletHydra CameraBlast SpeakerBlast SnowMan SpikeSaw Needle ThunderBolt ChristmasBall SineBlaster
CandyGun ZombieMan BlackholeBomb Skeleton SheepBomb InvisibleSteelLath TitanSpeakerMan TitanTiviMan
SkibidiPoliceJetpack ScientistSkibidi TitanCameraMan TitanClockMan TitanChainsawRex TitanGunMan TitanFanMan
JasonVoorheesToilet AppleCat2 BananaCat2 Excalibur TVBlast TVOctopus EBomb PizzaCutBomb WoolSheep AlienBug
RespiratorMask ShinSonic ShinShadow ShinNamy ShinTails ShinKnucles""".split() + ["Sprunki%d" % i for i in range(1, 21)]
assert len(OBJECT_IDS) == 200 and OBJECT_IDS[35] == "None" and OBJECT_IDS[136] == "LevelWater"

# Category, mass and damage by kind; a per-item override follows.
KINDS = {
    "Stabbing": (1.0, 35),
    "FireArm": (2.0, 20),
    "Explosive": (1.0, 120),
    "Material": (5.0, 0),
    "Power": (1.0, 60),
    "Tool": (0.2, 0),
    "Chemical": (0.3, 0),
    "Vehicle": (30.0, 40),
    "Clothes": (0.6, 0),
    "Mechanics": (8.0, 0),
    "Living": (10.0, 10),
}

CATEGORY = {}
def put(category, names):
    for n in names.split():
        assert n in OBJECT_IDS, n
        assert n not in CATEGORY, n
        CATEGORY[n] = category

put("Stabbing", "Knife Katana Axe LightSaberBlue LightSaberRed Chainsaw CrossbowArrow PowerHammer IceSword BaseballBat "
                "Pike Trident YonduArrow Magicbook WukongStaff SpikeSaw Needle Excalibur")
put("FireArm", "Pistol Ak47 Shotgun Sniper PlasmaGun Crossbow MiniGun RocketLaucher Flamethrowers Ar15 PKM TeslaGun "
               "CeilingTurret GatlingTurret NavalTurret SonicGun OpticBlast Beowulf Aquila GravityGun Javelin CyberpunkGun "
               "CameraBlast SpeakerBlast ThunderBolt SineBlaster CandyGun TVBlast TVOctopus PaperCanon2")
put("Explosive", "Grenade TimeBomb LandMine Firework Tomahawk Bomb PetrolBomb DroneBomb SmokeGrenade ClusterBomb "
                 "MiniClusterBomb RobotBomb NuclearBomb ChristmasBall BlackholeBomb SheepBomb EBomb PizzaCutBomb")
put("Material", "Wall Wood Steel WallHorz SteelHorz Glass Iron1ton BrickCube StoneWall MetalWheel WoodWheel Figure "
                "BlueCathodeLight RedCathodeLight WoodenFloor WoodenStair WoodChair Grass Tree")
put("Power", "Blast Pull Lightning Fire LevelWater LevelAcid LevelLava")
put("Tool", "Rope WoodLath SteelBar Spring Elastic InvisibleSteelLath")
put("Chemical", "SyringeAcid SyringeDead SyringeZombie SyringeRevive")
put("Vehicle", "Motobike PickupTruck Jeep TankT90 LittleHelicopter Hwacha Excavator")
put("Clothes", "MilitaryVest MilitaryTrousers MilitaryHelmet MilitaryBoots JohnwickVest JohnwickTrousers JohnwickHelmet "
               "JohnwickBoots MedicalVest MedicalTrousers MedicalHelmet MedicalBoots RockmanArmor RockmanTrousers "
               "RockmanHelmet RockmanBoots MotorArmor MotorTrousers MotorHelmet MotorBoots RespiratorMask")
put("Mechanics", "Jetengine SpringTable HydraulicLadder Trap Trebuchet ConveyorBelt Parachute JetPack")
LIVING = ("TomatoMan PlasticMan MetalMan RainbowBlue RainbowHuggy MommyLongLeg RainbowGreen Freddy RainbowOrange Yellow "
          "WoodMan2 AlienBug2 Seek ChainsawMan Yellow2 RainbowHuggy2 Red ToiletMonster ToiletHydra SnowMan "
          "ZombieMan Skeleton TitanSpeakerMan TitanTiviMan SkibidiPoliceJetpack ScientistSkibidi TitanCameraMan "
          "TitanClockMan TitanChainsawRex TitanGunMan TitanFanMan JasonVoorheesToilet AppleCat2 BananaCat2 "
          "WoolSheep AlienBug ShinSonic ShinShadow ShinNamy ShinTails ShinKnucles " +
          " ".join("Sprunki%d" % i for i in range(1, 21)))
put("Living", LIVING)
missing = [n for n in OBJECT_IDS if n != "None" and n not in CATEGORY]
assert not missing, missing

# Creatures and carriers: living things that share a human layer instead of taking one, and
# have no ragdoll body-part table.
# The toilet carriers take a human layer: their riders' shots pass through their own layer.
CREATURES = set("AlienBug AlienBug2 WoolSheep Seek".split())
CREATURES.add("ShinKnucles")  # tools/gen_characters.py

# (mass, damage) where the kind's default does not fit.
VALUES = {
    "Knife": (0.4, 25), "Katana": (0.8, 40), "Axe": (1.5, 45), "LightSaberBlue": (0.7, 60), "LightSaberRed": (0.7, 60),
    "Chainsaw": (3.0, 8), "CrossbowArrow": (0.2, 30), "PowerHammer": (6.0, 70), "IceSword": (1.2, 35),
    "BaseballBat": (1.0, 20), "Pike": (2.0, 40), "Trident": (2.2, 45), "YonduArrow": (0.2, 50), "Magicbook": (0.8, 30),
    "WukongStaff": (2.5, 50), "SpikeSaw": (4.0, 10), "Needle": (0.1, 15), "Excalibur": (1.8, 80),
    "Pistol": (0.9, 20), "Ak47": (3.5, 25), "Shotgun": (3.2, 12), "Sniper": (6.0, 90), "PlasmaGun": (4.0, 35),
    "Crossbow": (2.5, 40), "MiniGun": (12.0, 15), "RocketLaucher": (6.0, 150), "Flamethrowers": (5.0, 5),
    "Ar15": (3.0, 24), "PKM": (7.5, 28), "TeslaGun": (4.0, 30), "CeilingTurret": (15.0, 20), "GatlingTurret": (25.0, 18),
    "NavalTurret": (40.0, 120), "SonicGun": (3.0, 25), "OpticBlast": (0.5, 40), "Beowulf": (5.0, 80), "Aquila": (4.0, 45),
    "GravityGun": (4.0, 10), "Javelin": (9.0, 200), "CyberpunkGun": (2.0, 30), "CameraBlast": (1.0, 35),
    "SpeakerBlast": (1.5, 30), "ThunderBolt": (1.0, 25), "SineBlaster": (2.5, 30), "CandyGun": (2.0, 15), "TVBlast": (2.0, 35),
    "Grenade": (0.4, 150), "TimeBomb": (2.0, 250), "LandMine": (1.5, 200), "Firework": (0.5, 60), "Tomahawk": (1.0, 180),
    "Bomb": (3.0, 300), "PetrolBomb": (0.6, 80), "DroneBomb": (2.5, 220), "SmokeGrenade": (0.4, 0), "ClusterBomb": (2.5, 120),
    "MiniClusterBomb": (0.5, 80), "RobotBomb": (4.0, 250), "NuclearBomb": (20.0, 1000), "ChristmasBall": (0.3, 70),
    "BlackholeBomb": (3.0, 50), "SheepBomb": (2.0, 40), "EBomb": (2.0, 150), "PizzaCutBomb": (1.5, 120),
    "Wall": (20.0, 0), "Wood": (4.0, 0), "Steel": (25.0, 0), "WallHorz": (20.0, 0), "SteelHorz": (25.0, 0),
    "Glass": (6.0, 0), "Iron1ton": (100.0, 0), "BrickCube": (8.0, 0), "StoneWall": (30.0, 0), "MetalWheel": (6.0, 0),
    "WoodWheel": (3.0, 0), "Figure": (2.0, 0), "BlueCathodeLight": (1.0, 0), "RedCathodeLight": (1.0, 0),
    "WoodenFloor": (6.0, 0), "WoodenStair": (8.0, 0), "WoodChair": (2.5, 0), "Grass": (1.0, 0), "Tree": (40.0, 0),
    "Blast": (1.0, 80), "Pull": (1.0, 0), "Lightning": (1.0, 120), "Fire": (1.0, 5),
    "Motobike": (20.0, 30), "PickupTruck": (60.0, 50), "Jeep": (50.0, 45), "TankT90": (150.0, 200),
    "LittleHelicopter": (25.0, 20), "Hwacha": (30.0, 60), "Excavator": (120.0, 80),
    "Jetengine": (6.0, 0), "SpringTable": (10.0, 0), "HydraulicLadder": (30.0, 0), "Trap": (5.0, 60),
    "Trebuchet": (40.0, 100), "ConveyorBelt": (30.0, 0), "Parachute": (1.0, 0), "JetPack": (3.0, 0),
    "AlienBug": (3.0, 15), "AlienBug2": (15.0, 30), "WoolSheep": (2.0, 0), "Seek": (5.0, 20), "TVOctopus": (8.0, 20),
    "ToiletMonster": (20.0, 25), "ToiletHydra": (40.0, 35),
    "LevelWater": (1.0, 0), "LevelAcid": (1.0, 5), "LevelLava": (1.0, 10),
}

# Display names where splitting the identifier does not give the right words.
NAMES = {
    "Ak47": "AK-47", "Ar15": "AR-15", "PKM": "PKM", "RocketLaucher": "Rocket Launcher", "Flamethrowers": "Flamethrower",
    "LightSaberBlue": "Light Saber Blue", "LightSaberRed": "Light Saber Red", "TankT90": "Tank T-90",
    "Iron1ton": "Iron 1 Ton", "WallHorz": "Wall Horizontal", "SteelHorz": "Steel Horizontal", "EBomb": "E-Bomb",
    "TVBlast": "TV Blast", "TVOctopus": "TV Octopus", "WoodMan2": "Wood Man", "PaperCanon2": "Paper Canon",
    "AlienBug2": "Alien Bug Giant", "AppleCat2": "Apple Cat", "BananaCat2": "Banana Cat", "Yellow2": "Yellow Giant",
    "RainbowHuggy2": "Rainbow Huggy Giant", "LevelWater": "Water", "LevelAcid": "Acid", "LevelLava": "Lava",
    "Jetengine": "Jet Engine", "JetPack": "Jetpack", "Magicbook": "Magic Book", "ShinKnucles": "Shin Knuckles",
    "InvisibleSteelLath": "Invisible Steel Bar", "WoodLath": "Wood Lath", "Motobike": "Motorbike",
}

def display(n):
    if n in NAMES:
        return NAMES[n]
    m = re.match(r"Sprunki(\d+)$", n)
    if m:
        return "Sprunki " + m.group(1)
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", " ", n)

# Text parameters that the framework and play field read themselves; each item's own Part adds
# the rest when that item is built.
PARAS = {
    # Connection tools: break force, break torque.
    "Rope": ("2000", "", "", "", ""), "WoodLath": ("1500", "1500", "", "", ""), "SteelBar": ("6000", "6000", "", "", ""),
    "InvisibleSteelLath": ("6000", "6000", "", "", ""), "Spring": ("2500", "", "", "", ""), "Elastic": ("1500", "", "", "", ""),
    # Brick walls: health, break impulse, damage impulse. A wall landing flat from 2 units gives
    # its mass x 6.3 (Wall 126, StoneWall 188): both thresholds sit above that, far below the
    # iron block's 770 from 3 units.
    "Wall": ("300", "200", "140", "", ""), "WallHorz": ("300", "200", "140", "", ""),
    "BrickCube": ("150", "120", "60", "", ""), "StoneWall": ("500", "300", "200", "", ""),
    # Tree: health, unused, break damage. Wooden things: health, damage impulse, break impulse.
    "Tree": ("200", "", "150", "", ""), "Wood": ("150", "30", "100", "", ""),
    "WoodenFloor": ("120", "30", "90", "", ""), "WoodenStair": ("160", "30", "100", "", ""),
    "WoodChair": ("100", "30", "70", "", ""),
    # Sheep bomb: fewest sheep, most sheep (excluded), push speed.
    "SheepBomb": ("3", "7", "4", "", ""),
    # The gun template: fire rate, unused, bullets per shot.
    "Shotgun": ("0.8", "", "6", "", ""),
    # Characters whose own code reads their row: the fox's explosion radius and force scale; the
    # echidna creature's starting health and step force; the giant bug's leap range; the
    # carriers' driving force (and the scientist's sonic push).
    "ShinTails": ("1.5", "1", "", "", ""), "ShinKnucles": ("150", "40", "", "", ""),
    "AlienBug2": ("4", "", "", "", ""), "JasonVoorheesToilet": ("300", "", "", "", ""),
    "ScientistSkibidi": ("500", "30", "", "", ""),
}

# Clothes: the armour's health and its material, for the vest or armour, trousers, helmet and
# boots of each outfit.
CLOTHES = {
    "Military": [("100", "Metal"), ("40", "Fabric"), ("150", "Metal"), ("40", "Fabric")],
    "Johnwick": [("120", "Fabric"), ("80", "Fabric"), ("60", "Fabric"), ("40", "Fabric")],
    "Medical": [("30", "Fabric")] * 4,
    "Rockman": [("300", "Metal")] * 4,
    "Motor": [("120", "Plastic"), ("60", "Fabric"), ("200", "Plastic"), ("80", "Plastic")],
}
for outfit, rows in CLOTHES.items():
    top = outfit + ("Armor" if outfit + "Armor" in OBJECT_IDS else "Vest")
    for item, (health, material) in zip([top, outfit + "Trousers", outfit + "Helmet", outfit + "Boots"], rows):
        assert CATEGORY[item] == "Clothes", item
        PARAS[item] = (health, material, "", "", "")

# Body material of each ragdoll (para4); Meat unless named here. Only the six materials the
# humans have forces for: the stuffed and paper characters are plastic and wood.
HUMAN_MATERIALS = {"Meat", "Plastic", "Wood", "Metal", "Concrete", "Snow"}
BODY_MATERIAL = {
    "PlasticMan": "Plastic", "MetalMan": "Metal", "WoodMan2": "Wood", "SnowMan": "Snow", "Skeleton": "Concrete",
    "Freddy": "Metal", "TitanSpeakerMan": "Metal", "TitanTiviMan": "Metal", "TitanCameraMan": "Metal",
    "TitanClockMan": "Metal", "TitanChainsawRex": "Metal", "TitanGunMan": "Metal", "TitanFanMan": "Metal",
    "RainbowBlue": "Plastic", "RainbowGreen": "Plastic", "RainbowOrange": "Plastic",
    "RainbowHuggy": "Plastic", "RainbowHuggy2": "Plastic", "MommyLongLeg": "Plastic",
}
assert set(BODY_MATERIAL.values()) <= HUMAN_MATERIALS

# Items whose templates exist and work; the menus offer these.
READY = set("TomatoMan Yellow Yellow2 Red ZombieMan".split())
# The plastic, metal and snow people.
READY |= set("PlasticMan RainbowBlue RainbowGreen RainbowOrange RainbowHuggy RainbowHuggy2 MommyLongLeg MetalMan "
             "Freddy SnowMan".split())
READY |= set("SyringeAcid SyringeDead SyringeZombie SyringeRevive".split())
# The clothes sets (tools/gen_clothes.py).
READY |= {n for n in OBJECT_IDS if CATEGORY.get(n) == "Clothes" and n != "RespiratorMask"}
# Connection tools (tools/gen_mechanisms.py): a saved tool is rebuilt from its row, so the row
# names the tool's own template.
TOOLS = "Rope WoodLath SteelBar Spring Elastic InvisibleSteelLath".split()
READY |= set(TOOLS)
# Switchable mechanisms (tools/gen_mechanisms.py): belt speed, engine thrust, the spring table's
# hold on its roof.
MECHANISMS = "ConveyorBelt HydraulicLadder Jetengine SpringTable Trap".split()
READY |= set(MECHANISMS)
PARAS.update({"ConveyorBelt": ("1.5", "", "", "", ""), "Jetengine": ("120", "", "", "", ""),
              "SpringTable": ("600", "", "", "", "")})
# Worn mechanisms (tools/gen_mechanisms.py): the parachute's friction for wearers of materials
# without their own.
READY |= {"JetPack", "Parachute"}
PARAS["Parachute"] = ("450", "", "", "", "")
# The liquids are part of every map: their items only pick which one the level slider raises.
READY |= {"LevelWater", "LevelAcid", "LevelLava"}
READY |= gen_weapons.READY
READY |= gen_blades.READY
READY.add("RespiratorMask")  # tools/gen_accessories.py
READY.add("ChainsawMan")  # tools/gen_humans.py
READY |= {"Sprunki%d" % i for i in range(1, 21)}  # tools/gen_humans.py
READY |= {"ShinKnucles", "AlienBug2"}  # tools/gen_characters.py
# The fighters (tools/gen_humans.py); the shadow casts its hole from tools/gen_vehicles.py.
READY |= {"ShinSonic", "ShinNamy", "ShinTails", "ShinShadow"}
READY |= gen_toilets.READY
READY |= {"TitanCameraMan", "TitanTiviMan", "TitanChainsawRex", "TitanClockMan", "TitanFanMan", "TitanGunMan",
          "TitanSpeakerMan"}  # tools/gen_titans.py
PARAS.update(gen_weapons.PARAS)
READY |= gen_explosives.READY
PARAS.update(gen_explosives.PARAS)
PARAS.update(gen_blades.PARAS)
READY |= gen_vehicles.READY
PARAS.update(gen_vehicles.PARAS)

# Body-part rows (mass, health) by build; front and back limbs share their row.
BODY_TYPES = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot"]
BUILD = {
    "standard": ([1.0, 1.6, 1.4, 1.2, 0.5, 0.35, 0.8, 0.6, 1.0], [100, 150, 150, 150, 80, 60, 100, 90, 60]),
    "light": ([0.7, 1.1, 1.0, 0.9, 0.35, 0.25, 0.55, 0.45, 0.25], [80, 120, 120, 120, 60, 45, 80, 70, 45]),
    "metal": ([1.6, 2.6, 2.2, 2.0, 0.8, 0.55, 1.3, 1.0, 0.55], [180, 260, 260, 260, 140, 110, 180, 160, 110]),
    "titan": ([3.0, 4.5, 4.0, 3.6, 1.5, 1.0, 2.4, 1.8, 1.0], [300, 450, 450, 450, 240, 180, 300, 270, 180]),
    # A larger ordinary human: the standard build's proportions, which its walk is tuned on.
    "giant": ([2.5, 4.0, 3.5, 3.0, 1.25, 0.9, 2.0, 1.5, 2.5], [250, 375, 375, 375, 200, 150, 250, 225, 150]),
}
# Kilograms per unit of the builds above. The humans' crawl and sit pushes and the poison's jolts
# are fixed forces, which a body of the builds' own weight could not carry; their weight keeps a
# crawling human on the ground.
MASS_SCALE = 3


def build_of(n):
    if n == "Yellow2":
        return "giant"
    if n.startswith("Titan") or n in ("MommyLongLeg", "RainbowHuggy2"):
        return "titan"
    if n in ("MetalMan", "Skeleton", "Freddy"):
        return "metal"
    if n in ("PlasticMan", "AppleCat2", "BananaCat2") or n.startswith("Sprunki") or n.startswith("Shin"):
        return "light"
    return "standard"

MOD_TEMPLATES = {"TomatoMan", "PlasticMan", "MetalMan", "Shotgun"}

# Items whose templates exist (tools/gen_materials.py writes the materials').
BUILT = {n for n in OBJECT_IDS if CATEGORY.get(n) == "Material"}

def write_csv(path, header, rows):
    full = os.path.join(ROOT, path + ".csv")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(header)
    w.writerows(rows)
    with open(full, "w", encoding="utf-8", newline="") as f:
        f.write(buf.getvalue())

def num(v):
    return ("%g" % v)

def main():
    items = []
    for n in OBJECT_IDS:
        if n == "None":
            continue
        cat = CATEGORY[n]
        mass, damage = VALUES.get(n, KINDS[cat])
        paras = list(PARAS.get(n, ("", "", "", "", "")))
        if cat == "Living":
            takes_layer = n not in CREATURES
            paras[2] = "True" if takes_layer else "False"
            if takes_layer:
                table = "Characters/data" + n
                paras[3] = BODY_MATERIAL.get(n, "Meat")
                paras[4] = table
                masses, health = BUILD[build_of(n)]
                masses = [m * MASS_SCALE for m in masses]
                write_csv(table, ["bodyType", "mass", "health"],
                          [[bt, num(m), num(h)] for bt, m, h in zip(BODY_TYPES, masses, health)])
                mass = round(sum(masses), 2)
        rotation = gen_blades.ROTATION.get(n, 0)
        # Until an item's template exists its row is hidden, so the menus offer only what works.
        hidden = n not in BUILT | READY
        prefab_path = ("Tools/" if n in TOOLS else "Items/") + n
        items.append([n, display(n), num(mass), num(damage), cat, "Icons/" + n, prefab_path, num(rotation),
                      str(hidden), str(n in MOD_TEMPLATES)] + paras)
    write_csv("dataItems", ["id", "name", "mass", "damage", "groupType", "spriteUIPath", "prefabPath", "rotationSpawnZ",
                            "isHideItem", "isCanModEditor", "para1", "para2", "para3", "para4", "para5"], items)

    actions = [
        # actionId, name, category, isTwoState, isOfRound2, angleOfCircle. The category groups the
        # bar menu's buttons; every list's first action needs one other than None (a button lives
        # in a group), so each action names the group its button belongs to.
        ("Active", "Active", "Tool", True, False, 0), ("AutoAttack", "Auto Attack", "Tool", True, False, 0),
        ("AutoAim", "Auto Aim", "Tool", True, False, 0), ("Freeze", "Freeze", "Tool", True, False, 0),
        ("ChangeGravity", "Gravity", "Tool", True, False, 0), ("Record", "Record", "Tool", True, False, 0),
        ("CameraFollow", "Follow", "Tool", True, False, 0), ("Resize", "Resize", "Tool", True, False, 0),
        ("Clean", "Reset", "Tool", False, False, 0), ("SetTeam", "Team", "Tool", False, False, 0),
        ("Flip", "Flip", "Tool", False, False, 0), ("Walk", "Walk", "Anim", True, True, 30),
        ("Sit", "Sit", "Anim", True, True, 60), ("Crawl", "Crawl", "Anim", True, True, 90),
        ("CleanAnim", "Stand", "Anim", False, True, 120), ("QuickHoldWeapon", "Hand Over", "Tool", False, False, 0),
        ("Controll", "Control", "Tool", False, False, 0),
    ]
    write_csv("dataAction", ["actionId", "name", "spritePath", "category", "isTwoState", "isOfRound2", "angleOfCircle"],
              [[a, name, "Icons/Actions/" + a, c, str(t), str(r), num(ang)] for a, name, c, t, r, ang in actions])

    backgrounds = ["Default", "Autumn", "Christmas", "Halloween", "Brick", "Space", "Noen", "WildWest", "City"]
    write_csv("dataBackground", ["bgId", "prefixPrefabName", "iconUIPath"],
              [[b, "bg" + b + "_", "Icons/Backgrounds/" + b] for b in backgrounds])

    write_csv("dataWheather", ["id", "prefabPath", "iconUIPath"],
              [["None", "", ""], ["Rain", "Other/WheatherRain", "Icons/Wheather/Rain"],
               ["Snow", "Other/WheatherSnow", "Icons/Wheather/Snow"]])

    write_csv("dataCoinFree", ["reward", "probability"],
              [["10", "50"], ["20", "30"], ["50", "20"]])

if __name__ == "__main__":
    main()
