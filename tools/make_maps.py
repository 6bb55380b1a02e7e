#!/usr/bin/env python3
"""Writes the four map templates content/Resources/Maps/map1.json .. map4.json.

Run from the repository root: python3 tools/make_maps.py
The maps are content: edit the shapes and colours here and run again (the JSON is committed).

Every map is an arena wider than the screen: a ground whose top edge is at y = -1, a wall at
each side, platforms and slopes, all colliders on the "Ground" layer; behind them the map's own
sky and scenery, which have no colliders (the play field measures its box from colliders only).
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources", "Maps")

GROUND_TOP = -1.0
GROUND_BOTTOM = -7.0
WALL_TOP = 15.0
# The floor reaches this far past each wall, so the map's box is wider than the widest view (size
# 10 on a 2400 x 1080 screen shows 44.4 units) and the view never runs off the ground's edge.
GROUND_PAST_WALLS = 3.0
PPU = 100


def r2(v):
    return round(v, 3)


def vec(x, y):
    return {"x": r2(x), "y": r2(y)}


def node(name, x=0.0, y=0.0, components=None, children=None, layer=None, tag=None, rotation=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    t = {"position": {"x": r2(x), "y": r2(y)}}
    if rotation:
        t["rotation"] = rotation
    n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def shape(kind, w_px, h_px, fill, outline=None, width=3, shading=0.25, border=None, pivot=None, ppu=None,
          points=None):
    s = {"shape": kind, "size": {"x": int(w_px), "y": int(h_px)}, "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    if shading:
        s["shading"] = shading
    if border:
        s["border"] = {"left": border, "bottom": border, "right": border, "top": border}
    if pivot:
        s["pivot"] = pivot
    if ppu:
        s["pixelsPerUnit"] = ppu
    if points:
        s["points"] = [vec(px, py) for px, py in points]
    return s


def renderer(sprite, order, size=None, mode=None, layer="Default"):
    r = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if layer != "Default":
        r["sortingLayerName"] = layer
    if mode:
        r["drawMode"] = mode
    if size:
        r["size"] = vec(*size)
    return r


def panel(fill, outline, shading=0.25, border=12, width=3):
    """A box sprite drawn sliced, so the outline keeps its width at any size."""
    return shape("box", 64, 64, fill, outline, width, shading, border)


def solid(name, x, y, w, h, fill, outline, order=0, sprite=None, mode="Sliced", children=None):
    """A static block of the arena: a box collider on the ground layer, drawn at its size."""
    return node(name, x, y, layer="Ground", tag="Ground",
                components=[renderer(sprite or panel(fill, outline), order, (w, h), mode),
                            {"type": "BoxCollider2D", "size": vec(w, h)}],
                children=children)


def deco_box(name, x, y, w, h, fill, outline=None, order=-1, shading=0.2, width=3):
    return node(name, x, y, components=[renderer(shape("box", 64, 64, fill, outline, width, shading, 12), order,
                                                  (w, h), "Sliced")])


def ellipse(name, x, y, w, h, fill, outline=None, order=-50, ppu=PPU, width=3, shading=0.15):
    return node(name, x, y, components=[renderer(shape("circle", w * ppu, h * ppu, fill, outline, width, shading,
                                                       ppu=ppu), order)])


def polygon_sprite(points, fill, outline, order, ppu=PPU, width=3, shading=0.2):
    """Points in world units; the node sits at the lower-left corner of their box."""
    x0 = min(p[0] for p in points)
    y0 = min(p[1] for p in points)
    w = max(p[0] for p in points) - x0
    h = max(p[1] for p in points) - y0
    px = [((p[0] - x0) * ppu + 1, (p[1] - y0) * ppu + 1) for p in points]
    sprite = shape("polygon", w * ppu + 2, h * ppu + 2, fill, outline, width, shading, pivot={"x": 0, "y": 0},
                   ppu=ppu, points=px)
    # The pivot is the texture's corner, one pixel outside the points.
    return x0 - 1.0 / ppu, y0 - 1.0 / ppu, renderer(sprite, order)


def scenery_polygon(name, points, fill, outline, order, ppu=30, width=2, shading=0.15):
    x, y, r = polygon_sprite(points, fill, outline, order, ppu, width, shading)
    return node(name, x, y, components=[r])


def skyline(name, x_from, x_to, base, height, bumps, seed, fill, order, piece=8.0, ppu=30):
    """Soft hills cut into pieces a few units wide (one very wide sprite is slow to draw); the pieces
    overlap a little and have no outline or shading, so no seam shows."""
    at = ridge_height(x_from, x_to, base, height, bumps, seed)
    kids = []
    x = x_from
    i = 0
    while x < x_to - 1e-6:
        x1 = min(x + piece, x_to)
        a, b = x - 0.1, x1 + 0.1
        xs = [a + (b - a) * k / 16 for k in range(17)]
        pts = [(a, base)] + [(px, at(px)) for px in xs] + [(b, base)]
        px, py, r = polygon_sprite(pts, fill, None, order, ppu, 0, 0)
        kids.append(node(f"{name}{i}", px, py, components=[r]))
        x = x1
        i += 1
    return node(name, children=kids)


def slope(name, points, fill, outline, order=1):
    """A solid polygon (a ramp or a mound) with its collider on the ground layer."""
    x, y, r = polygon_sprite(points, fill, outline, order)
    local = [vec(px - x, py - y) for px, py in points]
    return node(name, x, y, layer="Ground", tag="Ground",
                components=[r, {"type": "PolygonCollider2D", "paths": [local]}])


def ridge_height(x_from, x_to, base, height, bumps, seed):
    """The height of a line of soft hills between two x values, as a function of x."""
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, math.tau) for _ in range(3)]

    def at(x):
        t = (x - x_from) / (x_to - x_from)
        wave = sum(math.sin(t * math.tau * (bumps + k) + phases[k]) / (k + 1) for k in range(3))
        return base + height * (0.62 + 0.28 * wave)

    return at


def ridge(x_from, x_to, base, height, bumps, seed, steps=24):
    """A closed skyline of soft hills between two x values."""
    at = ridge_height(x_from, x_to, base, height, bumps, seed)
    xs = [x_from + (x_to - x_from) * i / steps for i in range(steps + 1)]
    return [(x_from, base)] + [(x, at(x)) for x in xs] + [(x_to, base)]


def sky(width, fill, order=-100):
    return node("sky", 0, 6, components=[renderer(shape("box", 8, 128, fill, shading=0.35), order,
                                                     (width + 40, 34), "Sliced")])


def ground(width, body_fill, body_outline, top_fill, top_outline, top_height, top_shading=0.3, band=None,
           pebbles=None, seed=1):
    """The floor: a body down to the bottom of the box with a distinct top edge; optionally a darker
    band of deeper earth and scattered stones (decoration, no colliders). It reaches past the walls."""
    width += 2 * GROUND_PAST_WALLS
    half = (GROUND_TOP - GROUND_BOTTOM) / 2
    kids = [node("groundTop", 0, half - top_height / 2 + 0.08,
                 components=[renderer(panel(top_fill, top_outline, top_shading, 10), 2, (width, top_height),
                                      "Sliced")])]
    if band:
        kids.append(deco_box("deepBand", 0, half - 2.6, width - 0.1, 1.4, band, None, 1, 0.1))
    if pebbles:
        rnd = random.Random(seed)
        sizes = [(0.34, 0.2), (0.22, 0.14), (0.5, 0.26)]
        for i in range(int(width * 0.9)):
            w, h = sizes[rnd.randrange(len(sizes))]
            x = rnd.uniform(-width / 2 + 0.8, width / 2 - 0.8)
            y = rnd.uniform(half - 5.6, half - 0.7)
            kids.append(ellipse(f"stone{i}", x, y, w, h, pebbles[0], pebbles[1], 1, width=2, shading=0.3))
    return solid("ground", 0, (GROUND_TOP + GROUND_BOTTOM) / 2, width, GROUND_TOP - GROUND_BOTTOM, body_fill,
                 body_outline, order=0, children=kids)


def walls(width, sprite, mode="Sliced", thickness=1.0):
    h = WALL_TOP - GROUND_BOTTOM
    y = (WALL_TOP + GROUND_BOTTOM) / 2
    x = width / 2 - thickness / 2
    return [node("wallLeft", -x, y, layer="Ground", tag="Ground",
                 components=[renderer(sprite, 3, (thickness, h), mode), {"type": "BoxCollider2D",
                                                                         "size": vec(thickness, h)}]),
            node("wallRight", x, y, layer="Ground", tag="Ground",
                 components=[renderer(sprite, 3, (thickness, h), mode), {"type": "BoxCollider2D",
                                                                         "size": vec(thickness, h)}])]


# The liquids the item menu shows and the level slider raises: one level object per kind (its
# local y scale is the level, 0 to 1), each holding its liquid, a trigger filling the liquid body
# between the walls, with its surface marked by "pointSurface".
LIQUID_HEIGHT = 6.0
LIQUIDS = [("Water", "WaterPoolController", "#3f92e6a8", "#2a6fb8", "#bfe3ff"),
           ("Acid", "AcidPoolController", "#74d63cb8", "#3f8a1e", "#d9ff9e"),
           ("Lava", "LavaPoolController", "#ff6a1ee6", "#b8360c", "#ffd35a")]


def liquids(width, wall=1.0):
    inner = width - 2 * wall
    out = []
    for kind, controller, fill, edge, surface in LIQUIDS:
        body = shape("box", 64, 64, fill, edge, 2, 0.25, 8)
        band = shape("box", 64, 16, surface, None, 0, 0.0, 4)
        liquid = node(kind.lower(), 0, LIQUID_HEIGHT / 2, layer="Water", tag=kind, components=[
            renderer(body, 5, (inner, LIQUID_HEIGHT), "Sliced", layer="Effect"),
            {"type": "BoxCollider2D", "isTrigger": True, "size": vec(inner, LIQUID_HEIGHT)},
            {"type": controller}],
            children=[node("pointSurface", 0, LIQUID_HEIGHT / 2,
                           components=[renderer(band, 6, (inner, 0.12), "Sliced", layer="Effect")])])
        out.append(node("level" + kind, 0, GROUND_TOP - 0.2, children=[liquid]))
    return out


def cloud(name, x, y, scale=1.0, fill="#ffffff", outline="#dbe8f2", order=-85):
    parts = [(-0.7, 0, 1.4, 0.8), (0.1, 0.25, 1.5, 1.1), (0.9, -0.05, 1.2, 0.75), (0.1, -0.2, 2.4, 0.6)]
    kids = [ellipse(f"puff{i}", dx * scale, dy * scale, w * scale, h * scale, fill, outline, order, ppu=50, width=2,
                    shading=0.1) for i, (dx, dy, w, h) in enumerate(parts)]
    return node(name, x, y, children=kids)


def tree(name, x, trunk, leaves, leaf_outline, height=2.2, order=-60):
    kids = [deco_box("trunk", 0, height * 0.3, 0.28, height * 0.6, trunk, "#4a3220", order),
            ellipse("canopy", 0, height * 0.75, 1.5, 1.3, leaves, leaf_outline, order + 1, ppu=50),
            ellipse("canopyTop", 0.2, height * 0.98, 1.0, 0.9, leaves, leaf_outline, order + 2, ppu=50)]
    return node(name, x, GROUND_TOP, children=kids)


def tufts(width, fill, outline, seed, order=3):
    """Blades of grass standing on the ground's top edge."""
    rnd = random.Random(seed)
    kids = []
    for i in range(int(width * 0.7)):
        x = rnd.uniform(-width / 2 + 1.2, width / 2 - 1.2)
        h = rnd.uniform(0.2, 0.36)
        pts = [(-0.17, 0), (-0.1, h * 0.8), (-0.04, 0.06), (0.0, h), (0.05, 0.06), (0.11, h * 0.7), (0.17, 0)]
        px, py, r = polygon_sprite(pts, fill, outline, order, PPU, 1, 0)
        kids.append(node(f"tuft{i}", x + px, GROUND_TOP + 0.06 + py, components=[r]))
    return node("tufts", children=kids)


def pine(name, x, dark, snow, scale=1.0, order=-60):
    kids = [deco_box("trunk", 0, 0.25 * scale, 0.22 * scale, 0.5 * scale, "#5a4030", "#3a2a1e", order)]
    for i, (w, y) in enumerate([(1.5, 0.45), (1.15, 1.05), (0.8, 1.6)]):
        pts = [(-w / 2 * scale, y * scale), (w / 2 * scale, y * scale), (0, (y + 0.9) * scale)]
        px, py, r = polygon_sprite(pts, dark, "#1f4636", order + 1 + i, ppu=50, width=2)
        kids.append(node(f"tier{i}", px, py, components=[r]))
    cap = [(-0.25 * scale, 2.2 * scale), (0.25 * scale, 2.2 * scale), (0, 2.5 * scale)]
    px, py, r = polygon_sprite(cap, snow, "#c8d8e6", order + 5, ppu=50, width=2)
    kids.append(node("snowCap", px, py, components=[r]))
    return node(name, x, GROUND_TOP, children=kids)


def plank(name, x, y, w, h, fill, outline, posts=None, post_fill=None):
    """A floating platform, optionally with posts down to the ground (posts have no colliders)."""
    kids = []
    if posts:
        for i, px in enumerate(posts):
            length = y - GROUND_TOP
            kids.append(deco_box(f"post{i}", px, -length / 2, 0.22, length, post_fill or outline, outline, -2))
    return solid(name, x, y, w, h, fill, outline, order=4, children=kids)


# ---------------------------------------------------------------------------------------------
# The four arenas.


def map1():
    """Meadow: blue sky, green hills, grass on brown earth, wooden platforms and a grassy mound."""
    w = 44
    ch = [sky(w, "#7cc3ee"),
          ellipse("sun", 7.6, 3.9, 1.6, 1.6, "#ffe27a", "#f2b640", -95, ppu=50),
          cloud("cloud1", -6.5, 3.6, 1.1), cloud("cloud2", 1.5, 4.3, 0.8), cloud("cloud3", 12, 3.4, 1.2),
          cloud("cloud4", -16, 4.2, 0.9),
          skyline("hillsFar", -w / 2 - 4, w / 2 + 4, GROUND_TOP - 0.5, 5.0, 2, 11, "#9ccf84", -80),
          skyline("hillsNear", -w / 2 - 4, w / 2 + 4, GROUND_TOP - 0.5, 2.6, 4, 12, "#6fb556", -70),
          tree("tree1", -12, "#7a5134", "#4f9e3c", "#367a2a"), tree("tree2", -8.3, "#7a5134", "#5aa844", "#367a2a",
                                                                    1.7),
          tree("tree3", 17, "#7a5134", "#4f9e3c", "#367a2a", 2.5),
          ground(w, "#8b5a36", "#5e3b22", "#6cc04a", "#3f8a2c", 0.4, band="#7a4e2e", pebbles=("#a58a6e", "#6e5640"),
                 seed=1),
          tufts(w, "#5fb03f", "#3f8a2c", 2),
          plank("platformLeft", -5, 1.6, 4.2, 0.35, "#c08745", "#7a5126", posts=[-1.6, 1.6], post_fill="#8d5f32"),
          plank("platformRight", 4.8, 3.0, 3.4, 0.35, "#c08745", "#7a5126"),
          slope("mound", [(8.5, GROUND_TOP), (11, 0.4), (13, 1.1), (15.5, 1.1), (18.5, GROUND_TOP)], "#6cc04a",
                "#3f8a2c"),
          solid("stoneLow", -15.5, -0.35, 2.6, 1.3, "#9aa5ad", "#5f6a72", 4),
          solid("stoneHigh", -16.1, 0.85, 1.4, 1.1, "#a9b3ba", "#5f6a72", 4),
          ] + walls(w, panel("#8d99a3", "#56616a", 0.3)) + liquids(w)
    return node("map1", children=ch)


def map2():
    """Canyon: warm sky, red mesas, sand, a sandstone ramp, a ledge and a kicker."""
    w = 48
    mesa = lambda x0, x1, top: [(x0, GROUND_TOP - 0.5), (x0 + 0.6, top), (x1 - 0.6, top), (x1, GROUND_TOP - 0.5)]
    ch = [sky(w, "#f1a55e"),
          ellipse("sun", -6.5, 3.4, 2.2, 2.2, "#fff1c2", "#f7d48a", -95, ppu=50),
          scenery_polygon("mesaA", mesa(-26, -14, 5.5), "#c0603f", "#8f4330", -82),
          scenery_polygon("mesaB", mesa(3.5, 10.5, 3.4), "#b4563a", "#8f4330", -82),
          scenery_polygon("mesaC", mesa(12, 27, 6.2), "#c0603f", "#8f4330", -82),
          skyline("dunes", -w / 2 - 4, w / 2 + 4, GROUND_TOP - 0.5, 1.8, 3, 21, "#e9b56c", -70),
          ground(w, "#d9a760", "#a77a3e", "#f0cf8f", "#c49a56", 0.35, band="#cf9a55", pebbles=("#b9824d", "#8a5a33"),
                 seed=2),
          slope("ramp", [(-12.5, GROUND_TOP), (-12.5, 1.6), (-8, 1.6), (-3.2, GROUND_TOP)], "#d0874e", "#94582c"),
          solid("ledge", 4.2, 2.4, 4.0, 0.6, "#c77b46", "#8a522a", 4),
          slope("kicker", [(7, GROUND_TOP), (10.2, 0.9), (10.9, 0.9), (10.9, GROUND_TOP)], "#d0874e", "#94582c"),
          solid("rockBlock", 17, 0.1, 3.0, 2.2, "#b86a40", "#82482a", 4),
          ] + [node(f"cactus{i}", x, GROUND_TOP + 0.55, children=[
              node("stem", components=[renderer(shape("capsule", 28, 120, "#4f9a4a", "#2f6b2f", 3, 0.2), -5)]),
              node("arm", 0.22, 0.15, components=[renderer(shape("capsule", 18, 56, "#4f9a4a", "#2f6b2f", 3, 0.2),
                                                            -6)])]) for i, x in enumerate([-1.2, 13.5, -18])
               ] + walls(w, panel("#c9794a", "#8a4d2a", 0.3)) + liquids(w)
    return node("map2", children=ch)


def map3():
    """Snowfield: pale sky, snowy peaks and pines, snow over frozen earth, ice ledges and a drift."""
    w = 40
    base = GROUND_TOP - 0.5
    peaks = [(-18, 4.2, 5.0), (-5, 5.2, 5.5), (9, 4.8, 5.0), (21, 4.0, 4.5), (-26, 3.4, 4.0), (1.5, 3.2, 4.0),
             (15, 3.6, 4.0), (-11, 3.0, 3.5)]
    mountains = []
    caps = []
    for i, (x, y, half) in enumerate(peaks):
        far = i >= 4
        mountains.append(scenery_polygon(f"mountain{i}", [(x - half, base), (x - half * 0.3, y - 1.2), (x, y),
                                                          (x + half * 0.4, y - 1.5), (x + half, base)],
                                         "#9bb2c8" if far else "#8aa3bb", "#6d879f", -84 if far else -80))
        caps.append(scenery_polygon(f"snowCap{i}", [(x - 1.2, y - 1.5), (x, y), (x + 1.1, y - 1.5), (x, y - 1.0)],
                                    "#f4f8fc", "#c7d6e4", -83 if far else -79))
    ch = [sky(w, "#a9c8e6"),
          ] + mountains + caps + [
          skyline("drifts", -w / 2 - 4, w / 2 + 4, GROUND_TOP - 0.5, 1.6, 3, 31, "#dfeaf4", -70),
          pine("pine1", -13, "#2f6a4f", "#f4f8fc", 1.2), pine("pine2", -10.8, "#2b6148", "#f4f8fc", 0.9),
          pine("pine3", 13, "#2f6a4f", "#f4f8fc", 1.3), pine("pine4", 15.3, "#2b6148", "#f4f8fc", 1.0),
          ground(w, "#6d7f8f", "#4a5866", "#f5f9fc", "#c5d6e4", 0.55, 0.15, band="#5f7282",
                 pebbles=("#8ea2b3", "#55687a"), seed=3),
          slope("drift", [(1.5, GROUND_TOP), (4, 0.3), (6, 0.8), (8, 0.6), (10.5, GROUND_TOP)], "#eef5fb",
                "#b9cee0"),
          solid("iceLow", -5.2, 1.9, 3.6, 0.4, "#a9e3f3", "#5fb4cf", 4),
          solid("iceHigh", -10.8, 3.6, 3.0, 0.4, "#b9ebf7", "#5fb4cf", 4),
          solid("iceBlock", 15, 0, 2.0, 2.0, "#a9e3f3", "#5fb4cf", 4),
          ] + walls(w, panel("#cde9f3", "#84bcd3", 0.3)) + liquids(w)
    return node("map3", children=ch)


def map4():
    """Dusk city: violet sky, skyline with lit windows, concrete yard, steel girders and a ramp."""
    w = 46
    rnd = random.Random(44)
    ch = [sky(w, "#5b4185"),
          node("glowTop", 0, 2.3, components=[renderer(shape("box", 8, 64, "#e98a6b1c", shading=0), -98,
                                                         (w + 40, 2.0), "Sliced")]),
          node("glowHigh", 0, 1.3, components=[renderer(shape("box", 8, 64, "#e98a6b30", shading=0), -97,
                                                          (w + 40, 2.0), "Sliced")]),
          node("glow", 0, 0.3, components=[renderer(shape("box", 8, 64, "#e98a6b50", shading=0), -96,
                                                      (w + 40, 2.0), "Sliced")]),
          ellipse("moon", 7.6, 4.3, 1.2, 1.2, "#f5efd0", "#d8cfa6", -95, ppu=50)]

    def skyline_row(prefix, heights, body, outline, window, lit, order):
        x = -w / 2 - 4
        i = 0
        while x < w / 2 + 4:
            bw = rnd.uniform(1.8, 3.6)
            bh = rnd.uniform(*heights)
            kids = []
            for row in range(int((bh - 0.7) / 0.75)):
                for col in range(int((bw - 0.5) / 0.55)):
                    if rnd.random() < lit:
                        kids.append(deco_box(f"w{row}_{col}", -bw / 2 + 0.45 + col * 0.55,
                                             -bh / 2 + 0.55 + row * 0.75, 0.24, 0.32, window, None, order + 1, 0.1))
            ch.append(node(f"{prefix}{i}", x + bw / 2, GROUND_TOP - 0.3 + bh / 2,
                           components=[renderer(panel(body, outline, 0.15), order, (bw, bh), "Sliced")],
                           children=kids))
            x += bw + rnd.uniform(0.05, 0.5)
            i += 1

    skyline_row("tower", (2.8, 5.5), "#3d3468", "#2c2550", "#b89a5a", 0.18, -86)
    skyline_row("building", (1.1, 2.8), "#2a2446", "#1b1731", "#ffd24d", 0.4, -80)
    dashes = [deco_box(f"dash{k}", -w / 2 + 1.5 + k * 2.0, GROUND_TOP - 0.18, 0.9, 0.08, "#ffd24d", None, 3, 0)
              for k in range(int((w - 2) / 2.0))]
    brick = shape("box", 50, 25, "#a4523d", "#6e3426", 2, 0.2)
    ch += [ground(w, "#8e959c", "#5d646b", "#4b5057", "#33373c", 0.45, 0.1, band="#858c93",
                  pebbles=("#a3a9af", "#6c737a"), seed=4),
           node("roadMarks", children=dashes),
           solid("girderLow", -4.6, 1.8, 5.0, 0.4, "#5f7d96", "#3b5064", 4),
           solid("girderHigh", 4.4, 3.4, 3.2, 0.4, "#6b8aa3", "#3b5064", 4),
           node("girderPosts", children=[deco_box("postA", -6.6, 0.4, 0.25, 2.8, "#4e6678", "#33485a", -2),
                                         deco_box("postB", -2.6, 0.4, 0.25, 2.8, "#4e6678", "#33485a", -2)]),
           slope("ramp", [(7.2, GROUND_TOP), (12, 1.8), (15.5, 1.8), (15.5, GROUND_TOP)], "#7b838b", "#4f565d"),
           solid("brickLow", -15, -0.2, 3.0, 1.6, "#a4523d", "#6e3426", 4, sprite=brick, mode="Tiled"),
           ] + walls(w, brick, mode="Tiled") + liquids(w)
    return node("map4", children=ch)


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, build in [("map1", map1), ("map2", map2), ("map3", map3), ("map4", map4)]:
        text = "// Written by tools/make_maps.py; edit the script and run it again.\n"
        text += json.dumps(build(), separators=(",", ":")) + "\n"
        with open(os.path.join(ROOT, name + ".json"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
