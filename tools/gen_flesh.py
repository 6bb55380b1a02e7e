#!/usr/bin/env python3
"""Writes the effects of the flesh under content/Resources/.

Run from the repository root: python3 tools/gen_flesh.py
  Effects/effectBlood.json          the blood drips a wounded part carries (template BloodEffect)
  Effects/BloodSplash1..4.json      the pooled blood decals left at a wound
  Other/freeze.png                  the frost pattern laid over a frozen part, 5 overlay pixels
                                    per part pixel: 320 pixels covers the largest painted part
The output is content: edit the shapes, colours and numbers here and run again (the files are
committed). The random shapes come from a fixed seed, so a run writes the same files.
"""
import math
import os
import random
import struct
import zlib

from content_files import RESOURCES as ROOT, vec, write_json

GROUND_MASK = 1 << 8  # the "Ground" physics layer
DEFAULT_MASK = 1 << 0
BLOOD = "#b3121c"
BLOOD_DARK = "#7a0a12"
FREEZE_SIZE = 320


def r3(v):
    return round(v, 3)


def blood_drips():
    """Drops that run from the wound, fall and lie a moment where they land."""
    drop = {"shape": "capsule", "size": {"x": 6, "y": 9}, "fill": BLOOD, "name": "BloodDrop",
            "outline": BLOOD_DARK, "outlineWidth": 1}
    return {"name": "effectBlood", "components": [{
        "type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 2.2, "startSpeed": 0.08,
        "startSize": 0.06, "startSizeYMultiplier": 1.4, "startColor": "#ffffff", "gravityModifier": 0.9,
        "simulationSpace": "World", "maxParticles": 16, "playOnAwake": True, "rateOverTime": 4, "shape": "Circle",
        "radius": 0.02, "sortingLayerName": "Effect", "sortingOrder": 15, "sprite": drop,
        "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 0.8, "color": "#ffffff"},
                                       {"time": 1, "color": "#ffffff00"}]},
        "collisionEnabled": True, "collidesWith": GROUND_MASK | DEFAULT_MASK, "bounce": 0, "dampen": 1,
        "sendCollisionMessages": False}]}


def splash_sprite(index, rng):
    """A splat: a ragged blob with a few drops flung around it."""
    size = 64
    c = size / 2
    points = []
    n = 14
    for i in range(n):
        a = 2 * math.pi * i / n
        r = rng.uniform(9, 17) if i % 2 == 0 else rng.uniform(13, 21)
        points.append(vec(c + r * math.cos(a), c + r * math.sin(a)))
    marks = []
    for _ in range(6):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(21, 28)
        s = rng.uniform(3, 6)
        marks.append({"shape": "circle", "fill": BLOOD, "at": vec(c + d * math.cos(a) - s / 2, c + d * math.sin(a) - s / 2),
                      "size": vec(s, s), "clip": False})
    marks.append({"shape": "circle", "fill": BLOOD_DARK + "99", "at": vec(c - 7, c - 6), "size": vec(12, 10)})
    return {"shape": "polygon", "size": {"x": size, "y": size}, "points": points, "fill": BLOOD,
            "name": "BloodSplash%d" % index, "marks": marks}


def blood_splash(index, rng):
    return {"name": "BloodSplash%d" % index, "components": [
        {"type": "SpriteRenderer", "sprite": splash_sprite(index, rng), "sortingLayerName": "Effect",
         "sortingOrder": 4},
        {"type": "BloodSplashController"}]}


def freeze_pixels(rng):
    """Pale ice with white needles and glints; rows bottom-up, RGBA."""
    w = h = FREEZE_SIZE
    px = [[None] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            wave = 0.5 + 0.25 * math.sin(x * 0.11 + y * 0.07) + 0.25 * math.sin(x * 0.05 - y * 0.13)
            n = rng.random() * 0.25
            t = min(1.0, wave * 0.75 + n)
            r = int(170 + 60 * t)
            g = int(215 + 30 * t)
            b = 255
            a = int(150 + 80 * t)
            px[y][x] = [r, g, b, a]
    # Needles: short straight strokes branching once.
    for _ in range(240):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        a = rng.choice([0, 60, 120]) + rng.uniform(-8, 8)
        length = rng.uniform(6, 18)
        for k in range(int(length)):
            for off, branch in ((0, 0), (k * 0.4, 1)):
                if branch and k < length / 2:
                    continue
                aa = math.radians(a + (30 if branch else 0))
                xx = int(x + k * math.cos(aa)) % w
                yy = int(y + k * math.sin(aa)) % h
                px[yy][xx] = [245, 252, 255, 240]
    for _ in range(160):
        x, y = rng.randrange(w), rng.randrange(h)
        px[y][x] = [255, 255, 255, 255]
    return px


def write_png(path, px):
    h, w = len(px), len(px[0])
    raw = bytearray()
    for y in range(h - 1, -1, -1):  # PNG rows go top-down; ours are bottom-up
        raw.append(0)
        for p in px[y]:
            raw.extend(bytes(p))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write(path, doc):
    write_json(path, doc, "// Written by tools/gen_flesh.py; edit the script and run it again.\n")


def main():
    rng = random.Random(25)
    write("Effects/effectBlood", blood_drips())
    for i in range(1, 5):
        write("Effects/BloodSplash%d" % i, blood_splash(i, rng))
    os.makedirs(os.path.join(ROOT, "Other"), exist_ok=True)
    write_png(os.path.join(ROOT, "Other", "freeze.png"), freeze_pixels(rng))


if __name__ == "__main__":
    main()
