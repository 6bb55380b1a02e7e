#!/usr/bin/env python3
"""Writes the play-field backgrounds and the icons of the background and weather menus.

Run from the repository root: python3 tools/make_backgrounds.py
The output is content (committed JSON): edit the colours and shapes here and run again.

  Backgrounds/bg<Kind>_<map>.json    one look per kind, sized to each of the four maps
  Icons/Backgrounds/<Kind>.json      the menu icon of each kind (and of the map's own, Default)
  Icons/Wheather/<Kind>.json         the rain and snow icons

A background replaces the map's sky and scenery: it is drawn in front of them (orders -56 to
-50) and behind the map's ground, platforms and walls (orders from -6 up), from below the
ground's top edge (y = -1) to above the top of the map's box. The maps are 44, 48, 40 and 46
units wide; a background reaches 20 units past each side wall, as the maps' own skies do.
"""
import math
import random

from content_files import RESOURCES as ROOT, vec, write_json

HEADER = "// Written by tools/make_backgrounds.py; edit the script and run it again.\n"
MAP_WIDTHS = {1: 44, 2: 48, 3: 40, 4: 46}
GROUND_TOP = -1.0
SKY_BOTTOM = -3.0
SKY_TOP = 25.0
CLEAR = "#00000000"
ORDER_SKY, ORDER_FAR, ORDER_MID, ORDER_NEAR = -56, -54, -52, -50


def r3(v):
    return round(v, 3)


def write(path, doc):
    write_json(path, doc, HEADER)


def node(name, x=0.0, y=0.0, components=None, children=None):
    n = {"name": name, "transform": {"position": vec(x, y)}}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def renderer(sprite, order, size=None, mode=None):
    r = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if mode:
        r["drawMode"] = mode
    if size:
        r["size"] = vec(*size)
    return r


def shape(kind, w, h, fill, outline=None, width=2, shading=0.0, ppu=None, points=None, pivot=None, border=None,
          marks=None, radius=None):
    s = {"shape": kind, "size": {"x": int(round(w)), "y": int(round(h))}, "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    if shading:
        s["shading"] = shading
    if ppu:
        s["pixelsPerUnit"] = ppu
    if points:
        s["points"] = [vec(px, py) for px, py in points]
    if pivot:
        s["pivot"] = pivot
    if border:
        s["border"] = {"left": border, "bottom": border, "right": border, "top": border}
    if marks:
        s["marks"] = marks
    if radius:
        s["radius"] = radius
    return s


def sky(width, fill, shading=0.35):
    """A sliced column stretched over the whole background: lighter at the top."""
    h = SKY_TOP - SKY_BOTTOM
    return node("sky", 0, (SKY_TOP + SKY_BOTTOM) / 2,
                [renderer(shape("box", 8, 128, fill, shading=shading), ORDER_SKY, (width + 40, h), "Sliced")])


def polygon(name, points, fill, outline, order, ppu=30, width=2, shading=0.15):
    """Points in world units; the node sits at the lower-left corner of their box."""
    x0 = min(p[0] for p in points)
    y0 = min(p[1] for p in points)
    w = max(p[0] for p in points) - x0
    h = max(p[1] for p in points) - y0
    px = [((p[0] - x0) * ppu + 1, (p[1] - y0) * ppu + 1) for p in points]
    s = shape("polygon", w * ppu + 2, h * ppu + 2, fill, outline, width if outline else 0, shading, ppu, px,
              {"x": 0, "y": 0})
    return node(name, x0 - 1.0 / ppu, y0 - 1.0 / ppu, [renderer(s, order)])


def ellipse(name, x, y, w, h, fill, outline=None, order=ORDER_MID, ppu=40, width=2, shading=0.12):
    return node(name, x, y, [renderer(shape("circle", w * ppu, h * ppu, fill, outline, width, shading, ppu), order)])


def block(name, x, y, w, h, fill, outline=None, order=ORDER_MID, shading=0.15, children=None, radius=None):
    s = shape("box", 48, 48, fill, outline, 3, shading, border=12, radius=radius)
    return node(name, x, y, [renderer(s, order, (w, h), "Sliced")], children)


def hills(name, width, base, height, bumps, seed, fill, order, piece=8.0, ppu=30):
    """A line of soft hills cut into pieces a few units wide (one very wide sprite is slow to draw)."""
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, math.tau) for _ in range(3)]
    x_from, x_to = -width / 2 - 22, width / 2 + 22

    def at(x):
        t = (x - x_from) / (x_to - x_from)
        wave = sum(math.sin(t * math.tau * (bumps + k) + phases[k]) / (k + 1) for k in range(3))
        return base + height * (0.62 + 0.28 * wave)

    kids = []
    x, i = x_from, 0
    while x < x_to - 1e-6:
        x1 = min(x + piece, x_to)
        a, b = x - 0.1, x1 + 0.1
        xs = [a + (b - a) * k / 16 for k in range(17)]
        pts = [(a, SKY_BOTTOM)] + [(px, at(px)) for px in xs] + [(b, SKY_BOTTOM)]
        kids.append(polygon(f"{name}{i}", pts, fill, None, order, ppu, 0, 0))
        x, i = x1, i + 1
    return node(name, children=kids)


def stars(width, count, seed, colours=("#ffffff", "#fff3c4", "#cfe3ff"), low=2.0):
    rnd = random.Random(seed)
    kids = []
    for i in range(count):
        s = rnd.choice([0.06, 0.08, 0.1, 0.14])
        kids.append(ellipse(f"star{i}", rnd.uniform(-width / 2 - 18, width / 2 + 18), rnd.uniform(low, SKY_TOP - 1),
                            s, s, rnd.choice(colours), None, ORDER_FAR, 100, 0, 0))
    return node("stars", children=kids)


def spread(width, step, jitter, seed):
    """x positions across the background, about step apart."""
    rnd = random.Random(seed)
    x, out = -width / 2 - 18, []
    while x < width / 2 + 18:
        out.append(x + rnd.uniform(-jitter, jitter))
        x += step
    return out


# ---------------------------------------------------------------------------------------------
# The kinds.

def autumn(width):
    rnd = random.Random(1)
    kids = [sky(width, "#f4b870"),
            ellipse("sun", 6, 4.6, 2.4, 2.4, "#fff0c4", "#f6cf7e", ORDER_FAR, 40),
            hills("hillsFar", width, GROUND_TOP - 0.4, 4.5, 2, 3, "#d98a45", ORDER_FAR),
            hills("hillsNear", width, GROUND_TOP - 0.4, 2.2, 4, 4, "#b65a2c", ORDER_MID)]
    for i, x in enumerate(spread(width, 4.5, 1.2, 5)):
        h = rnd.uniform(1.6, 2.6)
        colour = rnd.choice(["#e0612c", "#f0a030", "#c8402a", "#e88a2a"])
        kids.append(node(f"tree{i}", x, GROUND_TOP, children=[
            block("trunk", 0, h * 0.3, 0.24, h * 0.6, "#6b4228", "#3f2616", ORDER_NEAR),
            ellipse("canopy", 0, h * 0.78, 1.6, 1.3, colour, "#7a3418", ORDER_NEAR + 1, 40),
            ellipse("canopyTop", 0.25, h * 1.0, 1.0, 0.9, colour, "#7a3418", ORDER_NEAR + 2, 40)]))
    for i in range(int(width)):
        kids.append(ellipse(f"leaf{i}", rnd.uniform(-width / 2, width / 2), rnd.uniform(0.2, 6), 0.16, 0.1,
                            rnd.choice(["#e0612c", "#f0a030", "#c8402a"]), None, ORDER_NEAR, 100, 0, 0))
    return kids


def christmas(width):
    rnd = random.Random(2)
    kids = [sky(width, "#1d2b5a", 0.45), stars(width, int(width * 2.5), 7),
            ellipse("moon", -5, 5.2, 1.6, 1.6, "#f6f1d8", "#d8cfa6", ORDER_FAR, 40),
            hills("snowFar", width, GROUND_TOP - 0.4, 3.0, 2, 8, "#c9dceb", ORDER_FAR),
            hills("snowNear", width, GROUND_TOP - 0.4, 1.4, 3, 9, "#eef5fb", ORDER_MID)]
    lights = ["#ff4d4d", "#ffd24d", "#4dd2ff", "#7dff6b"]
    for i, x in enumerate(spread(width, 3.6, 1.0, 10)):
        s = rnd.uniform(0.8, 1.3)
        tiers = []
        for k, (w, y) in enumerate([(1.6, 0.35), (1.2, 1.0), (0.8, 1.6)]):
            tiers.append(polygon(f"tier{k}", [(-w / 2 * s, y * s), (w / 2 * s, y * s), (0, (y + 0.95) * s)],
                                 "#1f6b45", "#123f29", ORDER_NEAR + k, 40))
            for j in range(3):
                lx = (-w / 2 + 0.15 + j * (w - 0.3) / 2) * s * 0.8
                tiers.append(ellipse(f"light{k}_{j}", lx, (y + 0.12) * s, 0.1, 0.1, rnd.choice(lights), None,
                                     ORDER_NEAR + 4, 100, 0, 0))
        tiers.insert(0, block("trunk", 0, 0.2 * s, 0.2 * s, 0.4 * s, "#5a3a24", "#3a2616", ORDER_NEAR))
        tiers.append(polygon("star", [(0, 2.75 * s), (0.12 * s, 2.45 * s), (-0.12 * s, 2.45 * s)], "#ffd24d",
                             None, ORDER_NEAR + 5, 60))
        kids.append(node(f"pine{i}", x, GROUND_TOP, children=tiers))
    return kids


def halloween(width):
    rnd = random.Random(3)
    kids = [sky(width, "#3a2157", 0.4), stars(width, int(width), 11, ("#d9c8ff", "#ffffff")),
            ellipse("moon", 4.5, 4.6, 3.0, 3.0, "#f7a23a", "#c8641e", ORDER_FAR, 30),
            hills("hillsFar", width, GROUND_TOP - 0.4, 3.2, 2, 12, "#24143a", ORDER_FAR),
            hills("hillsNear", width, GROUND_TOP - 0.4, 1.4, 4, 13, "#150b22", ORDER_MID)]
    for i, x in enumerate(spread(width, 5.0, 1.4, 14)):
        h = rnd.uniform(2.0, 3.0)
        lean = rnd.uniform(-0.2, 0.2)
        trunk = [(-0.18, 0), (0.18, 0), (0.1 + lean, h), (-0.05 + lean, h)]
        branches = [[(0.0 + lean * 0.6, h * 0.6), (0.8, h * 0.85), (0.85, h * 0.8), (0.05 + lean * 0.6, h * 0.5)],
                    [(0.0 + lean * 0.7, h * 0.72), (-0.7, h * 0.95), (-0.75, h * 0.9), (-0.05 + lean * 0.7, h * 0.62)]]
        parts = [polygon("trunk", trunk, "#0c0712", None, ORDER_NEAR, 40)]
        parts += [polygon(f"branch{k}", b, "#0c0712", None, ORDER_NEAR, 40) for k, b in enumerate(branches)]
        kids.append(node(f"deadTree{i}", x, GROUND_TOP, children=parts))
    for i, x in enumerate(spread(width, 6.0, 2.0, 15)):
        kids.append(node(f"pumpkin{i}", x + 2, GROUND_TOP + 0.05, children=[
            ellipse("body", 0, 0.25, 0.7, 0.5, "#f07a1a", "#9a4210", ORDER_NEAR + 1, 60),
            block("stem", 0, 0.55, 0.08, 0.14, "#3f6b2a", None, ORDER_NEAR + 2, 0)]))
    for i in range(int(width / 4)):
        x, y = rnd.uniform(-width / 2, width / 2), rnd.uniform(1.5, 6.5)
        bat = [(-0.4, 0.1), (-0.2, 0.0), (-0.1, 0.08), (0, -0.05), (0.1, 0.08), (0.2, 0.0), (0.4, 0.1), (0.05, -0.12),
               (-0.05, -0.12)]
        kids.append(polygon(f"bat{i}", [(x + px, y + py) for px, py in bat], "#0c0712", None, ORDER_MID, 60))
    return kids


def brick(width):
    rnd = random.Random(4)
    h = SKY_TOP - SKY_BOTTOM
    # One tile holds four rows of bricks, so the wall needs few tiles (a renderer draws at most 4096).
    marks = []
    for row in range(4):
        shift = 25 if row % 2 else 0
        for col in range(-1, 4):
            x = col * 50 + shift
            if min(x + 48, 200) - max(x + 2, 0) <= 0:
                continue
            marks.append({"shape": "box", "at": vec(max(x + 2, 0), row * 25 + 2),
                          "size": vec(min(x + 48, 200) - max(x + 2, 0), 21), "radius": 2,
                          "fill": ["#a9553f", "#b35f47", "#9f4f3a"][(row + col) % 3], "shading": 0.2})
    bricks = shape("box", 200, 100, "#d8c4a8", marks=marks)
    # A mortar-coloured backing fills the hairlines between tiles (a box leaves its edge pixels clear).
    kids = [block("mortar", 0, (SKY_TOP + SKY_BOTTOM) / 2, width + 40, h, "#d8c4a8", None, ORDER_SKY, 0),
            node("wall", 0, (SKY_TOP + SKY_BOTTOM) / 2, [renderer(bricks, ORDER_SKY + 1, (width + 40, h), "Tiled")]),
            block("shadow", 0, GROUND_TOP + 0.4, width + 40, 1.2, "#00000040", None, ORDER_FAR, 0)]
    for i, x in enumerate(spread(width, 7.0, 1.0, 16)):
        win = [block("frame", 0, 0, 1.8, 2.2, "#4a2d22", "#2a1812", ORDER_MID, 0.1),
               block("glass", 0, 0, 1.5, 1.9, "#f6cf6a", "#b8863a", ORDER_MID + 1, 0.35),
               block("barV", 0, 0, 0.1, 1.9, "#4a2d22", None, ORDER_MID + 2, 0),
               block("barH", 0, 0, 1.5, 0.1, "#4a2d22", None, ORDER_MID + 2, 0)]
        kids.append(node(f"window{i}", x, 3.0 + rnd.uniform(-0.3, 0.3), children=win))
        kids.append(node(f"lamp{i}", x + 3.5, 1.6, children=[
            block("arm", 0, 0.3, 0.1, 0.6, "#2a2a2a", None, ORDER_MID, 0),
            ellipse("glow", 0, 0, 1.4, 1.4, "#ffd24d30", None, ORDER_MID, 40, 0, 0),
            ellipse("bulb", 0, 0, 0.3, 0.3, "#fff2b0", "#c8a040", ORDER_MID + 1, 80)]))
    return kids


def space(width):
    rnd = random.Random(5)
    kids = [sky(width, "#0b1030", 0.5), stars(width, int(width * 4), 21, low=-1.0),
            ellipse("nebula", -7, 5, 7, 3.5, "#7a3fb01c", None, ORDER_FAR, 10, 0, 0),
            ellipse("nebula2", 9, 6, 6, 3, "#3fa0b018", None, ORDER_FAR, 10, 0, 0),
            node("planet", 5.5, 4.2, children=[
                ellipse("ringBack", 0, 0, 4.4, 1.1, CLEAR, "#d9b87a", ORDER_MID, 40, 5, 0),
                ellipse("ball", 0, 0, 2.4, 2.4, "#c77a4a", "#7a4226", ORDER_MID + 1, 40, 2, 0.35),
                ellipse("band", 0, 0.2, 2.2, 0.35, "#e0a070", None, ORDER_MID + 2, 40, 0, 0)]),
            ellipse("moonlet", -4, 2.4, 0.7, 0.7, "#b0b8c8", "#6a7288", ORDER_MID, 60, 2, 0.3),
            hills("craters", width, GROUND_TOP - 0.4, 1.0, 5, 22, "#3a3f55", ORDER_NEAR)]
    for i in range(int(width / 3)):
        kids.append(ellipse(f"rock{i}", rnd.uniform(-width / 2, width / 2), GROUND_TOP + 0.05, rnd.uniform(0.3, 0.8),
                            rnd.uniform(0.15, 0.3), "#555b72", "#2c3044", ORDER_NEAR + 1, 60))
    return kids


def neon(width):
    kids = [sky(width, "#1a0b33", 0.45), stars(width, int(width * 1.5), 31, ("#ff9ee8", "#9ef0ff", "#ffffff")),
            node("sun", 0, 3.2, children=[ellipse("disc", 0, 0, 4.0, 4.0, "#ff4fa3", "#ffb0d8", ORDER_FAR, 30, 3, 0.4)] + [
                block(f"cut{k}", 0, -0.4 - k * 0.42, 4.2, 0.12 + k * 0.04, "#1a0b33", None, ORDER_FAR + 1, 0)
                for k in range(4)])]
    peaks = []
    x = -width / 2 - 22
    rnd = random.Random(32)
    while x < width / 2 + 22:
        peaks.append((x, GROUND_TOP - 0.4))
        peaks.append((x + 1.5, GROUND_TOP + rnd.uniform(1.2, 2.6)))
        x += 3.0
    peaks.append((width / 2 + 22, GROUND_TOP - 0.4))
    for i in range(0, len(peaks) - 2, 2):
        pts = [peaks[i], peaks[i + 1], peaks[i + 2]]
        kids.append(polygon(f"peak{i // 2}", pts, "#2a0f4a", "#39e6ff", ORDER_MID, 30, 3, 0))
    for k in range(8):
        y = GROUND_TOP + 0.05 + k * 0.02
        kids.append(block(f"glow{k}", 0, GROUND_TOP + 0.2 + k * 0.3, width + 40, 0.04, "#ff4fa3" + "%02x" % (180 - k * 20),
                          None, ORDER_NEAR, 0))
    return kids


def wildwest(width):
    rnd = random.Random(6)
    mesa = lambda x0, x1, top: [(x0, GROUND_TOP - 0.5), (x0 + 0.7, top), (x1 - 0.7, top), (x1, GROUND_TOP - 0.5)]
    kids = [sky(width, "#f28c4c", 0.4),
            ellipse("sun", -3, 2.2, 3.4, 3.4, "#ffe6a8", "#f7c070", ORDER_FAR, 30),
            hills("dunes", width, GROUND_TOP - 0.4, 1.3, 3, 41, "#e0a060", ORDER_MID)]
    x, i = -width / 2 - 20, 0
    while x < width / 2 + 20:
        w = rnd.uniform(5, 10)
        kids.append(polygon(f"mesa{i}", mesa(x, x + w, GROUND_TOP + rnd.uniform(2.0, 4.5)), "#a8452e", "#6e2a1c",
                            ORDER_FAR, 30, 2))
        x += w + rnd.uniform(2, 6)
        i += 1
    for i, x in enumerate(spread(width, 5.5, 1.5, 42)):
        s = rnd.uniform(0.8, 1.2)
        kids.append(node(f"cactus{i}", x, GROUND_TOP + 0.6 * s, children=[
            node("stem", components=[renderer(shape("capsule", 24 * s, 110 * s, "#3f7a3a", "#244a22", 3, 0.2),
                                              ORDER_NEAR)]),
            node("armL", -0.22 * s, 0.1 * s, [renderer(shape("capsule", 16 * s, 50 * s, "#3f7a3a", "#244a22", 3, 0.2),
                                                       ORDER_NEAR - 1)]),
            node("armR", 0.22 * s, 0.25 * s, [renderer(shape("capsule", 16 * s, 44 * s, "#3f7a3a", "#244a22", 3, 0.2),
                                                       ORDER_NEAR - 1)])]))
    return kids


def city(width):
    rnd = random.Random(7)
    kids = [sky(width, "#8fcdf0", 0.3)]
    for i, x in enumerate(spread(width, 6, 2, 51)):
        kids.append(node(f"cloud{i}", x, rnd.uniform(4, 8), children=[
            ellipse("a", -0.6, 0, 1.4, 0.8, "#ffffff", "#dbe8f2", ORDER_FAR, 40, 2, 0.1),
            ellipse("b", 0.2, 0.25, 1.6, 1.1, "#ffffff", "#dbe8f2", ORDER_FAR, 40, 2, 0.1),
            ellipse("c", 1.0, 0, 1.2, 0.75, "#ffffff", "#dbe8f2", ORDER_FAR, 40, 2, 0.1)]))

    def row(prefix, heights, body, outline, window, order):
        # The windows of a building are one tiled sprite: a cell 0.5 by 0.7 with a pane in it.
        cell = shape("box", 20, 28, CLEAR, marks=[{"shape": "box", "at": vec(5, 6), "size": vec(10, 15),
                                                   "fill": window, "shading": 0.3, "clip": False}])
        x, i = -width / 2 - 20, 0
        while x < width / 2 + 20:
            cols, rows = rnd.randint(3, 6), rnd.randint(int(heights[0] / 0.7), int(heights[1] / 0.7))
            bw, bh = cols * 0.5 + 0.4, rows * 0.7 + 0.5
            wins = node("windows", 0, 0.1, [renderer(dict(cell, pixelsPerUnit=40), order + 1,
                                                     (cols * 0.5, rows * 0.7), "Tiled")])
            kids.append(block(f"{prefix}{i}", x + bw / 2, GROUND_TOP - 0.3 + bh / 2, bw, bh, body, outline, order, 0.12,
                              [wins]))
            x += bw + rnd.uniform(0.05, 0.4)
            i += 1

    row("tower", (4.0, 8.0), "#7f95ab", "#5a6d80", "#bfe3f7", ORDER_FAR)
    row("building", (1.6, 3.6), "#5f7389", "#42515f", "#e8f4fb", ORDER_MID)
    return kids


KINDS = {"Autumn": autumn, "Christmas": christmas, "Halloween": halloween, "Brick": brick, "Space": space,
         "Noen": neon, "WildWest": wildwest, "City": city}


# ---------------------------------------------------------------------------------------------
# Icons: a 64-pixel square scene, drawn with marks (platform/render/ShapeSprite.h).

def icon(sky_fill, marks, outline="#1b232b"):
    return {"shape": "box", "size": vec(64, 64), "fill": sky_fill, "outline": outline, "outlineWidth": 2,
            "radius": 8, "shading": 0.3, "marks": marks}


def m_box(x, y, w, h, fill, radius=0):
    m = {"shape": "box", "at": vec(x, y), "size": vec(w, h), "fill": fill}
    if radius:
        m["radius"] = radius
    return m


def m_circle(x, y, w, fill, h=None, outline=None, width=0):
    m = {"shape": "circle", "at": vec(x, y), "size": vec(w, h or w), "fill": fill}
    if outline:
        m["outline"] = outline
        m["outlineWidth"] = width
    return m


def m_poly(points, fill):
    return {"shape": "polygon", "points": [vec(px, py) for px, py in points], "fill": fill}


def m_line(points, width, fill):
    return {"shape": "line", "points": [vec(px, py) for px, py in points], "width": width, "fill": fill}


def hill_marks(fill, base, heights):
    pts = [(0, 0)] + [(i * 64 / (len(heights) - 1), base + h) for i, h in enumerate(heights)] + [(64, 0)]
    return m_poly(pts, fill)


ICONS = {
    "Default": icon("#7cc3ee", [m_circle(42, 40, 12, "#ffe27a"), hill_marks("#6fb556", 14, [6, 12, 4, 10, 6]),
                                m_box(0, 0, 64, 16, "#8b5a36"), m_box(0, 14, 64, 5, "#6cc04a")]),
    "Autumn": icon("#f4b870", [m_circle(40, 38, 14, "#fff0c4"), hill_marks("#b65a2c", 10, [8, 14, 6, 12, 8]),
                               m_box(14, 12, 4, 14, "#6b4228"), m_circle(6, 22, 20, "#e0612c"),
                               m_box(44, 12, 4, 12, "#6b4228"), m_circle(36, 20, 20, "#f0a030")]),
    "Christmas": icon("#1d2b5a", [m_circle(10, 44, 10, "#f6f1d8"), m_circle(40, 50, 3, "#ffffff"),
                                  m_circle(52, 40, 3, "#ffffff"), m_circle(28, 54, 2, "#ffffff"),
                                  hill_marks("#eef5fb", 8, [4, 8, 3, 7, 4]),
                                  m_poly([(22, 12), (42, 12), (32, 30)], "#1f6b45"),
                                  m_poly([(25, 24), (39, 24), (32, 40)], "#1f6b45"),
                                  m_circle(29, 40, 6, "#ffd24d"), m_circle(27, 16, 4, "#ff4d4d"),
                                  m_circle(35, 26, 4, "#4dd2ff")]),
    "Halloween": icon("#3a2157", [m_circle(28, 26, 30, "#f7a23a"), hill_marks("#150b22", 8, [4, 10, 2, 8, 4]),
                                  m_poly([(10, 12), (14, 12), (13, 40), (11, 40)], "#0c0712"),
                                  m_line([(12, 30), (22, 38)], 3, "#0c0712"), m_line([(12, 34), (4, 40)], 3, "#0c0712"),
                                  m_circle(40, 8, 14, "#f07a1a", 10)]),
    "Brick": icon("#a9553f", [m_box(2 + (i % 2) * 10 + c * 20, 4 + i * 10, 18, 8, "#b8644c", 1)
                              for i in range(6) for c in range(3)] + [m_box(20, 22, 24, 24, "#f6cf6a", 2),
                                                                      m_box(31, 22, 2, 24, "#4a2d22"),
                                                                      m_box(20, 33, 24, 2, "#4a2d22")]),
    "Space": icon("#0b1030", [m_circle(8, 50, 3, "#ffffff"), m_circle(50, 54, 2, "#ffffff"), m_circle(14, 20, 2, "#fff3c4"),
                              m_circle(56, 14, 3, "#cfe3ff"), m_circle(20, 16, 30, CLEAR, 12, "#d9b87a", 3),
                              m_circle(25, 12, 20, "#c77a4a"), m_circle(6, 40, 8, "#b0b8c8")]),
    "Noen": icon("#1a0b33", [m_circle(16, 22, 32, "#ff4fa3"), m_box(14, 30, 36, 3, "#1a0b33"),
                             m_box(14, 25, 36, 3, "#1a0b33"), m_poly([(0, 0), (14, 22), (26, 8), (40, 24), (64, 0)], "#2a0f4a"),
                             m_line([(0, 2), (14, 22), (26, 8), (40, 24), (64, 2)], 2, "#39e6ff"),
                             m_box(0, 0, 64, 4, "#ff4fa3")]),
    "WildWest": icon("#f28c4c", [m_circle(20, 24, 24, "#ffe6a8"), m_poly([(2, 8), (6, 30), (24, 30), (28, 8)], "#a8452e"),
                                 m_poly([(36, 8), (40, 22), (58, 22), (62, 8)], "#a8452e"), m_box(0, 0, 64, 10, "#e0a060"),
                                 m_box(44, 8, 6, 22, "#3f7a3a", 3), m_box(38, 16, 5, 10, "#3f7a3a", 2),
                                 m_box(51, 18, 5, 8, "#3f7a3a", 2)]),
    "City": icon("#8fcdf0", [m_circle(36, 44, 16, "#ffffff", 9), m_circle(44, 47, 12, "#ffffff", 9),
                             m_box(4, 6, 14, 38, "#7f95ab"), m_box(20, 6, 12, 28, "#5f7389"), m_box(34, 6, 12, 34, "#7f95ab"),
                             m_box(48, 6, 12, 22, "#5f7389")] +
                            [m_box(7 + c * 5, 12 + r * 7, 3, 4, "#e8f4fb") for r in range(4) for c in range(2)] +
                            [m_box(37 + c * 5, 12 + r * 7, 3, 4, "#e8f4fb") for r in range(3) for c in range(2)]),
}

WHEATHER_ICONS = {
    "Rain": {"shape": "box", "size": vec(64, 64), "fill": CLEAR, "marks": [
        m_circle(6, 30, 22, "#ffffff"), m_circle(18, 36, 28, "#ffffff"), m_circle(36, 30, 22, "#ffffff"),
        m_box(16, 30, 30, 12, "#ffffff"), m_line([(18, 24), (14, 10)], 4, "#2f7fd0"),
        m_line([(32, 24), (28, 8)], 4, "#2f7fd0"), m_line([(46, 24), (42, 12)], 4, "#2f7fd0")]},
    "Snow": {"shape": "box", "size": vec(64, 64), "fill": CLEAR, "marks": [
        m_line([(32, 6), (32, 58)], 5, "#ffffff"), m_line([(9, 19), (55, 45)], 5, "#ffffff"),
        m_line([(9, 45), (55, 19)], 5, "#ffffff"), m_line([(26, 52), (32, 46), (38, 52)], 3, "#ffffff"),
        m_line([(26, 12), (32, 18), (38, 12)], 3, "#ffffff"), m_circle(26, 26, 12, "#ffffff")]},
}


def unclipped(doc):
    """Marks drawn on a clear square are not clipped to it."""
    return dict(doc, marks=[dict(m, clip=False) for m in doc["marks"]])


def main():
    for kind, build in KINDS.items():
        for number, width in MAP_WIDTHS.items():
            name = f"bg{kind}_{number}"
            write("Backgrounds/" + name, node(name, children=build(width)))
    for kind, doc in ICONS.items():
        write("Icons/Backgrounds/" + kind, doc)
    for kind, doc in WHEATHER_ICONS.items():
        write("Icons/Wheather/" + kind, unclipped(doc))


if __name__ == "__main__":
    main()
