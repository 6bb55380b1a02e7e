#!/usr/bin/env python3
"""Draws the makers' service seed: three user-made humans, two guns and one saved group, with
thumbnails in three sizes and a manifest, into server/seed/. Flat shapes with a darker outline
and one highlight band, as the game's own art. Run from the repository root."""
import json
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server", "seed")

TOMATO_MAN = 27  # ObjectID of the human template
SHOTGUN = 11     # ObjectID of the gun template
BODY = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "UpperLeg", "LowerLeg", "Foot"]
LIMBS = ("Arm", "Hand", "UpperLeg", "LowerLeg", "Foot")
BOX, CIRCLE = 0, 1


def png(w, h, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = list(bg) * (w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = list(c) + [255] if len(c) == 3 else list(c)

    def shape(self, x0, y0, x1, y1, fill, radius=0, outline=2):
        """A rounded rectangle (an ellipse when radius is large) with a darker outline and a
        lighter band across its upper third."""
        dark = tuple(max(0, int(v * 0.55)) for v in fill)
        light = tuple(min(255, int(v + (255 - v) * 0.35)) for v in fill)
        r = min(radius, (x1 - x0) // 2, (y1 - y0) // 2)

        def inside(x, y, shrink):
            ax0, ay0, ax1, ay1 = x0 + shrink, y0 + shrink, x1 - shrink, y1 - shrink
            rr = max(0, r - shrink)
            if x < ax0 or x >= ax1 or y < ay0 or y >= ay1:
                return False
            cx = min(max(x + 0.5, ax0 + rr), ax1 - rr)
            cy = min(max(y + 0.5, ay0 + rr), ay1 - rr)
            return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= rr * rr + 0.01

        for y in range(y0, y1):
            for x in range(x0, x1):
                if not inside(x, y, 0):
                    continue
                if not inside(x, y, outline):
                    self.put(x, y, dark)
                elif y < y0 + outline + (y1 - y0) // 4:
                    self.put(x, y, light)
                else:
                    self.put(x, y, fill)

    def scaled(self, size):
        c = Canvas(size, size)
        for y in range(size):
            for x in range(size):
                sx, sy = x * self.w // size, y * self.h // size
                i = (sy * self.w + sx) * 4
                c.px[(y * size + x) * 4:(y * size + x) * 4 + 4] = self.px[i:i + 4]
        return c

    def png(self):
        return png(self.w, self.h, self.px)


def vec(x, y):
    return {"x": x, "y": y}


def collider(kind, a, b, c, d=0.0):
    return {"type": kind, "colorCollider": {"r": 0.0, "g": 1.0, "b": 0.0, "a": 0.5},
            "para1": a, "para2": b, "para3": c, "para4": d, "para5": 0.0}


# Part sizes in pixels (100 per unit) and how each is coloured: skin, shirt or trousers.
PARTS = {"Head": (32, 32, "skin"), "UpperBody": (28, 30, "shirt"), "MiddleBody": (26, 22, "shirt"),
         "LowerBody": (26, 20, "trousers"), "Arm": (12, 28, "shirt"), "Hand": (12, 12, "skin"),
         "UpperLeg": (14, 30, "trousers"), "LowerLeg": (12, 28, "trousers"), "Foot": (20, 10, "shoes")}


def human(name, file_name, colours):
    parts = []
    for body, kind in enumerate(BODY):
        w, h, role = PARTS[kind]
        c = Canvas(w, h)
        radius = w // 2 if kind in ("Head", "Hand") else 4
        c.shape(0, 0, w, h, colours[role], radius)
        if kind == "Head":  # eyes
            for ex in (w // 3, 2 * w // 3):
                c.shape(ex - 2, h // 3, ex + 2, h // 3 + 5, (40, 40, 48), 2, 1)
        cols = ([collider(CIRCLE, 0.0, 0.0, w / 200.0)] if kind in ("Head", "Hand")
                else [collider(BOX, 0.0, 0.0, w / 100.0, h / 100.0)])
        # The trunk and head are front parts; each limb is drawn on both sides.
        sides = (False, True) if kind in LIMBS else (True,)
        for front in sides:
            parts.append({"bodyType": body, "isFront": front, "scaleTexture": 1.0,
                          "textureData": list(c.png()), "pivotSprite": vec(0.5, 0.5), "colliders": cols})
    icon = human_icon(colours, 256)
    record = {"idItem": TOMATO_MAN, "fileName": file_name, "itemName": name, "iconData": list(icon.scaled(128).png()),
              "category": 0, "isCanBurn": True, "isUsing": True, "isReplacedIcon": False, "parts": parts}
    return record, icon


def human_icon(colours, size):
    c = Canvas(size, size, (44, 58, 70, 255))
    s = size / 256.0

    def box(x0, y0, x1, y1, role, r):
        c.shape(int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s), colours[role], int(r * s), max(2, int(3 * s)))

    box(98, 20, 158, 80, "skin", 30)
    box(92, 80, 164, 150, "shirt", 10)
    box(66, 84, 92, 150, "shirt", 8)
    box(164, 84, 190, 150, "shirt", 8)
    box(92, 150, 164, 172, "trousers", 6)
    box(96, 172, 126, 230, "trousers", 6)
    box(130, 172, 160, 230, "trousers", 6)
    box(88, 226, 128, 242, "shoes", 5)
    box(128, 226, 168, 242, "shoes", 5)
    for ex in (116, 140):
        box(ex - 5, 40, ex + 5, 54, "eyes", 4)
    return c


def gun(name, file_name, body, stock, damage, rate, shots):
    w, h = 64, 24
    c = Canvas(w, h)
    c.shape(0, 6, 22, 22, stock, 5)       # stock
    c.shape(18, 5, 46, 15, body, 3)       # receiver
    c.shape(40, 7, 64, 12, (130, 140, 160), 2)  # barrel
    icon = Canvas(256, 256, (44, 58, 70, 255))
    icon.shape(20, 110, 100, 170, stock, 16, 4)
    icon.shape(80, 100, 190, 140, body, 10, 4)
    icon.shape(170, 108, 246, 128, (130, 140, 160), 6, 4)
    record = {"idItem": SHOTGUN, "fileName": file_name, "itemName": name, "iconData": list(icon.scaled(128).png()),
              "category": 0, "isCanBurn": False, "isUsing": True, "isReplacedIcon": False, "scaleTexture": 1.0,
              "textureData": list(c.png()), "pivotSprite": vec(0.5, 0.5),
              "colliders": [collider(BOX, 0.0, 0.0, w / 100.0, h / 100.0)], "damageBullet": damage,
              "fireRate": rate, "maxBulletPerShot": shots, "isMuzzleFlash": True, "isShellBullet": True,
              "bulletPos": vec(0.32, 0.02), "muzzlePos": vec(0.34, 0.02), "shellPos": vec(0.0, 0.02)}
    return record, icon


def group():
    icon = Canvas(256, 256, (44, 58, 70, 255))
    for i, (x, y) in enumerate([(40, 150), (130, 150), (85, 60)]):
        icon.shape(x, y, x + 86, y + 86, (176, 120, 70), 8, 4)
        icon.shape(x + 10, y + 38, x + 76, y + 46, (120, 80, 44), 2, 1)
    def obj(name, oid, x, y):
        return {"id": oid, "objectName": name, "objectType": "ObjectID", "pos": vec(x, y),
                "rot": {"x": 0.0, "y": 0.0, "z": 0.0}, "scale": {"x": 1, "y": 1, "z": 1}, "gravityScale": 1.0,
                "mass": 4.0, "childObjects": [], "listActiveActions": [], "paras": []}
    record = {"name": "Crate Tower", "iconTextureData": list(icon.scaled(128).png()),
              "objects": [obj("10001", "Wood", -0.5, 0.0), obj("10002", "Wood", 0.5, 0.0),
                          obj("10003", "Wood", 0.0, 1.0)]}
    return record, icon


def main():
    os.makedirs(OUT, exist_ok=True)
    tomato = {"skin": (226, 70, 52), "shirt": (58, 122, 200), "trousers": (60, 66, 84), "shoes": (92, 60, 40),
              "eyes": (40, 40, 48)}
    lime = {"skin": (150, 206, 74), "shirt": (236, 196, 64), "trousers": (84, 96, 60), "shoes": (70, 52, 40),
            "eyes": (40, 40, 48)}
    grape = {"skin": (134, 78, 170), "shirt": (200, 70, 90), "trousers": (48, 52, 70), "shoes": (40, 40, 52),
             "eyes": (240, 240, 240)}
    entries = [
        ("tomato_knight", "Tomato Knight", "Sally Sprout", "A tomato in a blue shirt, every part painted.", 0, 1, 1,
         human("Tomato Knight", "tomato_knight", tomato)),
        ("lime_runner", "Lime Runner", "Sally Sprout", "Quick on its feet and very green.", 10, 1, 1,
         human("Lime Runner", "lime_runner", lime)),
        ("grape_brute", "Grape Brute", "Otto Brass", "Heavy, purple and proud of it.", 25, 1, 1,
         human("Grape Brute", "grape_brute", grape)),
        ("sawed_off", "Sawed-off Shotgun", "Otto Brass", "Short barrel, wide spread.", 15, 3, 1,
         gun("Sawed-off Shotgun", "sawed_off", (96, 100, 116), (150, 98, 56), 12.0, 0.6, 6)),
        ("golden_boomstick", "Golden Boomstick", "Mina Bolt", "A shotgun for special occasions.", 40, 3, 1,
         gun("Golden Boomstick", "golden_boomstick", (214, 170, 60), (120, 70, 40), 20.0, 0.9, 8)),
        ("crate_tower", "Crate Tower", "Mina Bolt", "Three wooden crates, stacked.", 0, 5, 0, group()),
    ]
    items = []
    for i, (key, name, author, text, price, category, is_mod, (record, icon)) in enumerate(entries):
        ext = ".ragdollmob" if is_mod else ".ragdollsav"
        with open(os.path.join(OUT, key + ext), "w") as f:
            f.write(json.dumps(record, separators=(",", ":")))
        thumbs = {}
        for size_name, size in (("full", 256), ("small", 128), ("extra_small", 64)):
            file_name = "%s_%s.png" % (key, size_name)
            with open(os.path.join(OUT, file_name), "wb") as f:
                f.write((icon if size == 256 else icon.scaled(size)).png())
            thumbs[size_name] = file_name
        items.append({"name": name, "author": author, "description": text, "price": price, "type": category,
                      "is_mod_file": is_mod, "is_hot": 1 if i in (0, 3) else 0, "trending": len(entries) - i,
                      "file": key + ext, "thumbs": thumbs})
    manifest = {"authors": sorted({e[2] for e in entries}), "items": items}
    with open(os.path.join(OUT, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
