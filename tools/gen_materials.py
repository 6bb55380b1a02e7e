#!/usr/bin/env python3
"""Writes the material items' drawings, templates, icons and effects under content/Resources/.

Run from the repository root: python3 tools/gen_materials.py
The output is content: edit the shapes, colours and numbers here and run again (the JSON is
committed). Everything is drawn at 100 pixels per unit; the pieces a wall or a wooden thing
falls apart into are cut from its own drawing.

  Sprites/Materials/<Item>[Crack<n>].json   drawings (shape sprites)
  Items/<Item>.json                         item templates
  Icons/<Item>.json                         menu icons (the item's own drawing)
  Effects/*.json, Other/SheepWool.json      break effects and the wool sheep
"""
import math
import random

from content_files import RESOURCES as ROOT, vec, write_json

PPU = 100
ITEM_LAYER = "Weapon"       # placed items: selectable, they hit humans and each other
PIECE_LAYER = "TriggerGround"  # broken-off pieces only lie on the ground
SORT = "Object"
GROUND_MASK = 1 << 8          # the "Ground" physics layer
CLEAR = "#00000000"


def r3(v):
    return round(v, 3)


# ---------------------------------------------------------------------------------------------
# Colours.

def rgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)], (h[6:8] if len(h) == 8 else "")


def shade(h, f):
    """f < 1 darker, f > 1 lighter (toward white)."""
    c, a = rgb(h)
    if f <= 1:
        c = [int(v * f) for v in c]
    else:
        c = [int(v + (255 - v) * (f - 1)) for v in c]
    return "#" + "".join("%02x" % max(0, min(255, v)) for v in c) + a


def alpha(h, a):
    c, _ = rgb(h)
    return "#" + "".join("%02x" % v for v in c) + "%02x" % int(a * 255)


# ---------------------------------------------------------------------------------------------
# Drawings: a base shape with marks over it (see platform/render/ShapeSprite.h).

def drawing(shape, w, h, fill, outline=None, width=2, shading=0.22, radius=None, marks=None, points=None,
            name=None, pivot=None):
    d = {"shape": shape, "size": {"x": int(w), "y": int(h)}, "fill": fill}
    if name:
        d["name"] = name
    if outline:
        d["outline"] = outline
        d["outlineWidth"] = width
    if shading:
        d["shading"] = shading
    if radius:
        d["radius"] = radius
    if points:
        d["points"] = [vec(x, y) for x, y in points]
    if pivot:
        d["pivot"] = pivot
    if marks:
        d["marks"] = marks
    return d


def mark(shape, x=0, y=0, w=0, h=0, fill="#ffffff", outline=None, width=1, radius=None, clip=True, points=None,
         line=None, shading=None):
    m = {"shape": shape, "fill": fill}
    if shape in ("box", "circle", "capsule"):
        m["at"] = vec(x, y)
        m["size"] = vec(w, h)
    if points:
        m["points"] = [vec(px, py) for px, py in points]
    if line is not None:
        m["width"] = line
    if outline:
        m["outline"] = outline
        m["outlineWidth"] = width
    if radius:
        m["radius"] = radius
    if shading:
        m["shading"] = shading
    if not clip:
        m["clip"] = False
    return m


def line(points, width, fill, clip=True):
    return mark("line", points=points, line=width, fill=fill, clip=clip)


def crack_lines(rng, w, h, origin, branches, length, colour):
    """Jagged dark lines from one point: a crack."""
    out = []
    ox, oy = origin
    for _ in range(branches):
        pts = [(ox, oy)]
        x, y = ox, oy
        ang = rng.uniform(0, 6.283)
        for _ in range(rng.randint(3, 5)):
            ang += rng.uniform(-0.7, 0.7)
            step = length * rng.uniform(0.18, 0.32)
            x = min(max(x + math.cos(ang) * step, 1), w - 1)
            y = min(max(y + math.sin(ang) * step, 1), h - 1)
            pts.append((r3(x), r3(y)))
        out.append(line(pts, 2, colour))
    return out


SPRITES = {}


def sprite_file(name, d):
    """A drawing resource; returns its path."""
    path = "Sprites/Materials/" + name
    SPRITES[path] = d
    return path


# ---------------------------------------------------------------------------------------------
# Template nodes.

def node(name, x=0.0, y=0.0, components=None, children=None, layer=None, tag=None, active=None, rotation=None,
         scale=None):
    n = {"name": name}
    if active is False:
        n["active"] = False
    if layer:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    t = {}
    if x or y:
        t["position"] = vec(x, y)
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def renderer(sprite, order=0, layer=SORT, color=None):
    r = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": layer}
    if order:
        r["sortingOrder"] = order
    if color:
        r["color"] = color
    return r


def body(mass=None):
    b = {"type": "Rigidbody2D"}
    if mass is not None:
        b["mass"] = mass
    return b


def box(w, h, ox=0.0, oy=0.0):
    c = {"type": "BoxCollider2D", "size": vec(w, h)}
    if ox or oy:
        c["offset"] = vec(ox, oy)
    return c


def circle(r, ox=0.0, oy=0.0):
    c = {"type": "CircleCollider2D", "radius": r3(r)}
    if ox or oy:
        c["offset"] = vec(ox, oy)
    return c


def polygon(points):
    return {"type": "PolygonCollider2D", "paths": [[vec(x, y) for x, y in points]]}


def pieces(sprite_path, w, h, rects, mass):
    """Hidden pieces cut from the drawing: rects in drawing pixels (x, y, width, height)."""
    children = []
    for i, (x, y, pw, ph) in enumerate(rects):
        cx = (x + pw / 2 - w / 2) / PPU
        cy = (y + ph / 2 - h / 2) / PPU
        cut = {"from": sprite_path, "cut": {"x": x, "y": y, "width": pw, "height": ph}}
        children.append(node("piece%d" % i, cx, cy, layer=PIECE_LAYER,
                             components=[renderer(cut), body(mass), box(pw / PPU, ph / PPU)]))
    return node("containPartBreak", active=False, children=children)


def grid(w, h, cols, rows):
    cw, rh = w / cols, h / rows
    return [(int(c * cw), int(r * rh), int((c + 1) * cw) - int(c * cw), int((r + 1) * rh) - int(r * rh))
            for r in range(rows) for c in range(cols)]


def fire(radius, x=0.0, y=0.0, rate=28, size=0.24):
    """The flames of a burning thing: hidden until it burns."""
    ps = {"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.7, "startSpeed": 1.2,
          "startSize": size, "startColor": "#ffe9a0", "gravityModifier": -0.15, "simulationSpace": "World",
          "maxParticles": 120, "playOnAwake": True, "rateOverTime": rate, "shape": "Cone", "radius": radius,
          "angle": 12, "sortingLayerName": "Effect", "sortingOrder": 5,
          "colorOverLifetime": {"keys": [{"time": 0, "color": "#fff3b0"}, {"time": 0.35, "color": "#ffa43a"},
                                         {"time": 0.7, "color": "#e2502acc"}, {"time": 1, "color": "#6a3b3000"}]}}
    return node("fireParticle", x, y, active=False, rotation={"x": -90, "y": 0, "z": 0}, components=[ps])


TEMPLATES = {}
ICONS = {}


# Long thin things show a section of themselves in the menu: fitted whole, a pole is a line of
# 2 to 4 pixels, and the four of them cannot be told apart. Section in drawing pixels.
ICON_SECTION = {"Steel": (0, 0, 30, 90), "SteelHorz": (0, 0, 120, 30), "Glass": (0, 0, 15, 50),
                "WallHorz": (0, 0, 120, 40)}


def item(name, controller, drawing_path, colliders, children=None, tag=None, extra=None, icon=None):
    comps = [renderer(drawing_path), body()] + colliders + [dict({"type": controller, "objectID": name}, **(extra or {}))]
    TEMPLATES["Items/" + name] = node(name, components=comps, children=children, layer=ITEM_LAYER, tag=tag)
    ICONS["Icons/" + name] = {"from": icon or drawing_path}
    if name in ICON_SECTION:
        x, y, w, h = ICON_SECTION[name]
        ICONS["Icons/" + name]["cut"] = {"x": x, "y": y, "width": w, "height": h}


# ---------------------------------------------------------------------------------------------
# Brick and stone walls: rows of bricks in mortar, three crack stages, pieces cut along rows.

BRICK = "#b65a3e"
MORTAR = "#d8c4a8"
BRICK_LINE = "#7c3522"
CRACK = "#4a1f14"


def brick_marks(rng, w, h, brick_w, brick_h, fill):
    marks = []
    rows = int(round(h / brick_h))
    bh = h / rows
    for r in range(rows):
        y0 = r * bh
        offset = (brick_w / 2) if r % 2 else 0
        x = -offset
        while x < w:
            bx0, bx1 = max(x, 0), min(x + brick_w, w)
            if bx1 - bx0 > 2:
                tone = shade(fill, rng.uniform(0.88, 1.08))
                marks.append(mark("box", bx0 + 1, y0 + 1, bx1 - bx0 - 2, bh - 2, fill=tone, radius=1.5))
                # one soft highlight band along the top of each brick
                marks.append(mark("box", bx0 + 2, y0 + bh - 4, bx1 - bx0 - 4, 2, fill=alpha("#ffffff", 0.18)))
            x += brick_w
    return marks


def wall_family(name, w, h, brick_w, brick_h, cols, rows, seed, fill=BRICK, mortar=MORTAR, edge=BRICK_LINE,
                crack=CRACK, stones=False):
    rng = random.Random(seed)
    if stones:
        marks = stone_marks(rng, w, h, fill)
    else:
        marks = brick_marks(rng, w, h, brick_w, brick_h, fill)
    base = drawing("box", w, h, mortar, edge, 2, 0.2, radius=2, marks=marks)
    intact = sprite_file(name, base)
    # Cracks grow from one impact point: each stage keeps the earlier cracks.
    origin = (w * rng.uniform(0.35, 0.65), h * rng.uniform(0.4, 0.6))
    stages, cracks = [], []
    for n, (branches, length) in enumerate([(2, min(w, h) * 0.9 + max(w, h) * 0.15),
                                            (3, max(w, h) * 0.3), (4, max(w, h) * 0.45)], start=1):
        cracks = cracks + crack_lines(rng, w, h, origin, branches, length, crack)
        stage = dict(base, marks=marks + cracks)
        stages.append(sprite_file(name + "Crack%d" % n, stage))
    # Index 0 is never shown; the last entry is the first crack to appear.
    sprite_state = [intact, stages[2], stages[1], stages[0]]
    percent = [0, 0.3, 0.55, 0.8]
    # Light enough that the break's push (80 to 119) throws them clear: a heap, not a column.
    parts = pieces(stages[2], w, h, grid(w, h, cols, rows), 8)
    item(name, "BrickwallController", intact, [box((w - 2) / PPU, (h - 2) / PPU)], children=[parts],
         extra={"spriteState": sprite_state, "percentHealthChangeState": percent})


def stone_marks(rng, w, h, fill):
    marks = []
    y = 0
    while y < h - 4:
        rh = min(rng.randint(22, 34), h - y)
        if h - (y + rh) < 14:
            rh = h - y
        split = rng.uniform(0.35, 0.65) if w > 30 and rng.random() < 0.75 else None
        spans = [(0, w)] if split is None else [(0, w * split), (w * split, w)]
        for x0, x1 in spans:
            tone = shade(fill, rng.uniform(0.9, 1.12))
            marks.append(mark("box", x0 + 1.5, y + 1.5, x1 - x0 - 3, rh - 3, fill=tone, outline=shade(fill, 0.7),
                              width=1.5, radius=4, shading=0.25))
        y += rh
    return marks


# ---------------------------------------------------------------------------------------------
# Wood: crate, floor, stair, chair, wheel.

WOOD = "#c68a4c"
WOOD_DARK = "#8f5a2b"
WOOD_LINE = "#6b4220"


def grain(rng, x0, y0, x1, y1, horizontal, n, colour):
    out = []
    for _ in range(n):
        if horizontal:
            y = rng.uniform(y0 + 2, y1 - 2)
            xa = rng.uniform(x0, x0 + (x1 - x0) * 0.4)
            xb = rng.uniform(xa + (x1 - x0) * 0.2, x1)
            out.append(line([(xa, y), (xb, y + rng.uniform(-1, 1))], 1, colour))
        else:
            x = rng.uniform(x0 + 2, x1 - 2)
            ya = rng.uniform(y0, y0 + (y1 - y0) * 0.4)
            yb = rng.uniform(ya + (y1 - y0) * 0.2, y1)
            out.append(line([(x, ya), (x + rng.uniform(-1, 1), yb)], 1, colour))
    return out


def crate():
    rng = random.Random(3)
    w = h = 80
    marks = []
    for i in range(4):  # four boards
        y = i * 20
        marks.append(mark("box", 0, y, w, 20, fill=shade(WOOD, rng.uniform(0.92, 1.06))))
        marks.append(line([(0, y), (w, y)], 2, WOOD_LINE))
        marks += grain(rng, 8, y, w - 8, y + 20, True, 2, alpha(WOOD_DARK, 0.55))
    # frame and brace
    frame = shade(WOOD, 0.86)
    for fx, fy, fw, fh in [(0, 0, w, 9), (0, h - 9, w, 9), (0, 0, 9, h), (w - 9, 0, 9, h)]:
        marks.append(mark("box", fx, fy, fw, fh, fill=frame, outline=WOOD_LINE, width=1.5))
    marks.append(mark("polygon", points=[(9, 16), (16, 9), (71, 64), (64, 71)], fill=frame, outline=WOOD_LINE,
                      width=1.5))
    for nx, ny in [(4.5, 4.5), (75.5, 4.5), (4.5, 75.5), (75.5, 75.5)]:
        marks.append(mark("circle", nx - 2, ny - 2, 4, 4, fill="#4a4f55"))
    path = sprite_file("Wood", drawing("box", w, h, WOOD, WOOD_LINE, 2, 0.22, radius=3, marks=marks))
    parts = pieces(path, w, h, grid(w, h, 1, 4), 1.2)
    item("Wood", "WoodBoxController", path, [box(0.78, 0.78)], children=[parts, fire(0.3)])


def floor():
    rng = random.Random(5)
    w, h = 300, 20
    light = "#d49a5c"
    marks = []
    for i in range(4):
        x = i * 75
        marks.append(mark("box", x, 0, 75, h, fill=shade(light, rng.uniform(0.92, 1.06))))
        marks.append(line([(x, 0), (x, h)], 2, WOOD_LINE))
        marks += grain(rng, x + 4, 0, x + 71, h, True, 3, alpha(WOOD_DARK, 0.5))
        marks.append(mark("circle", x + 4, 8, 4, 4, fill="#4a4f55"))
    marks.append(mark("box", 0, h - 5, w, 3, fill=alpha("#ffffff", 0.22)))
    path = sprite_file("WoodenFloor", drawing("box", w, h, light, WOOD_LINE, 2, 0.2, radius=2, marks=marks))
    parts = pieces(path, w, h, [(i * 75, 0, 75, h) for i in range(4)], 1.5)
    item("WoodenFloor", "WoodBoxController", path, [box(2.98, 0.18)], children=[parts, fire(1.2, rate=40)])


def stair():
    rng = random.Random(7)
    step, n = 30, 4
    w = h = step * n
    pts = [(0, 0), (w, 0)]
    for i in range(n - 1, -1, -1):
        pts += [((i + 1) * step, (i + 1) * step), (i * step, (i + 1) * step)]
    pts = [(min(max(x, 1), w - 1), min(max(y, 1), h - 1)) for x, y in pts]
    marks = []
    for i in range(n):
        x0, top = i * step, (i + 1) * step
        marks.append(mark("box", x0, 0, step, top, fill=shade(WOOD, rng.uniform(0.9, 1.05))))
        marks.append(line([(x0, 0), (x0, top)], 2, WOOD_LINE))
        marks.append(mark("box", x0, top - 7, step, 7, fill=shade(WOOD, 1.12), outline=WOOD_LINE, width=1.5))
        marks += grain(rng, x0 + 3, 2, x0 + step - 3, top - 9, False, 2, alpha(WOOD_DARK, 0.5))
    path = sprite_file("WoodenStair", drawing("polygon", w, h, WOOD, WOOD_LINE, 2, 0.2, marks=marks, points=pts))
    rects = [(i * step, 0, step, (i + 1) * step) for i in range(n)]
    colliders = [box(step / PPU, (i + 1) * step / PPU, ((i + 0.5) * step - w / 2) / PPU,
                     ((i + 1) * step / 2 - h / 2) / PPU) for i in range(n)]
    parts = pieces(path, w, h, rects, 2)
    item("WoodenStair", "WoodBoxController", path, colliders, children=[parts, fire(0.5, rate=34)])


def chair():
    rng = random.Random(9)
    w, h = 50, 90
    pts = [(1, 1), (9, 1), (9, 42), (41, 42), (41, 1), (49, 1), (49, 51), (12, 51), (12, 89), (1, 89)]
    fill = "#b8793f"
    marks = grain(rng, 2, 4, 10, 86, False, 2, alpha(WOOD_DARK, 0.55))
    marks.append(mark("box", 12, 46, 37, 5, fill=alpha("#ffffff", 0.2)))
    marks.append(mark("box", 2, 62, 9, 4, fill=shade(fill, 0.8)))
    marks.append(mark("box", 2, 76, 9, 4, fill=shade(fill, 0.8)))
    marks.append(mark("box", 9, 16, 32, 4, fill=shade(fill, 0.85), outline=WOOD_LINE, width=1, clip=False))
    path = sprite_file("WoodChair", drawing("polygon", w, h, fill, WOOD_LINE, 2, 0.2, marks=marks, points=pts))
    rects = [(0, 0, 12, 90), (12, 42, 38, 10), (40, 0, 10, 42)]
    colliders = [box(0.1, 0.88, -0.19, 0), box(0.38, 0.09, 0.06, 0.015), box(0.08, 0.41, 0.21, -0.235)]
    parts = pieces(path, w, h, rects, 0.8)
    item("WoodChair", "WoodBoxController", path, colliders, children=[parts, fire(0.2)], tag="Chair")


def wheel(name, controller, tire, tire_edge, rim, rim_edge, spokes, extra=None):
    d = 60
    marks = [mark("circle", 7, 7, 46, 46, fill=rim, outline=rim_edge, width=2, shading=0.2)]
    for i in range(spokes):
        a = i * 2 * math.pi / spokes
        marks.append(line([(30, 30), (30 + math.cos(a) * 21, 30 + math.sin(a) * 21)], 4, rim_edge))
    marks.append(mark("circle", 22, 22, 16, 16, fill=shade(rim, 1.1), outline=rim_edge, width=2))
    marks.append(mark("circle", 27, 27, 6, 6, fill=rim_edge))
    marks.append(mark("capsule", 14, 44, 14, 5, fill=alpha("#ffffff", 0.25)))
    path = sprite_file(name, drawing("circle", d, d, tire, tire_edge, 2, 0.25, marks=marks))
    item(name, controller, path, [circle(0.29)], extra=extra)


# ---------------------------------------------------------------------------------------------
# Metal: beams, the one-ton weight.

STEEL = "#8e9db0"
STEEL_EDGE = "#4c5867"


def beam(name, w, h):
    vertical = h > w
    marks = []
    if vertical:
        marks.append(mark("box", 5, 0, 5, h, fill=alpha("#ffffff", 0.28)))
        marks.append(mark("box", w - 8, 0, 4, h, fill=alpha("#1c2530", 0.18)))
        for y in list(range(12, h - 6, 48)) + [h - 12]:
            marks.append(mark("circle", w / 2 - 3, y - 3, 6, 6, fill=shade(STEEL, 1.15), outline=STEEL_EDGE, width=1))
    else:
        marks.append(mark("box", 0, h - 10, w, 5, fill=alpha("#ffffff", 0.28)))
        marks.append(mark("box", 0, 4, w, 4, fill=alpha("#1c2530", 0.18)))
        for x in list(range(12, w - 6, 48)) + [w - 12]:
            marks.append(mark("circle", x - 3, h / 2 - 3, 6, 6, fill=shade(STEEL, 1.15), outline=STEEL_EDGE, width=1))
    path = sprite_file(name, drawing("box", w, h, STEEL, STEEL_EDGE, 2, 0.3, radius=2, marks=marks))
    item(name, "SteelObjectController", path, [box((w - 2) / PPU, (h - 2) / PPU)])


def iron():
    iron_fill, edge, letters = "#555e69", "#2e343b", "#cfd6de"
    w = h = 100
    body_pts = [(8, 2), (92, 2), (79, 72), (21, 72)]
    marks = [
        mark("circle", 33, 64, 34, 34, fill=CLEAR, outline=edge, width=8, clip=False),
        mark("polygon", points=body_pts, fill=iron_fill, outline=edge, width=2, clip=False, shading=0.3),
        mark("polygon", points=[(16, 6), (27, 6), (32, 68), (25, 68)], fill=alpha("#ffffff", 0.16)),
        line([(36, 22), (36, 54), (30, 48)], 5, letters, clip=False),
        line([(46, 54), (66, 54)], 5, letters, clip=False),
        line([(56, 54), (56, 22)], 5, letters, clip=False),
    ]
    path = sprite_file("Iron1ton", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    collider = polygon([((x - 50) / PPU, (y - 50) / PPU) for x, y in body_pts])
    item("Iron1ton", "SteelObjectController", path, [collider, box(0.3, 0.26, 0, 0.33)])


# ---------------------------------------------------------------------------------------------
# Glass and the cathode lamps.

def glass():
    w, h = 16, 200
    marks = [line([(4, 130), (11, 152)], 2, alpha("#ffffff", 0.85)),
             line([(4, 120), (8, 132)], 1.5, alpha("#ffffff", 0.7)),
             line([(5, 40), (11, 58)], 2, alpha("#ffffff", 0.8)),
             mark("box", 3, 0, 2, h, fill=alpha("#ffffff", 0.35))]
    path = sprite_file("Glass", drawing("box", w, h, "#bdeaf6a8", "#6fa9bd", 2, 0.15, radius=2, marks=marks))
    item("Glass", "GlassObjectController", path, [box(0.15, 1.98)])


def lamp(name, core, glow, glass):
    w, h = 120, 18
    caps = "#7d8894"
    marks = [mark("box", 0, 0, 12, h, fill=caps, outline=STEEL_EDGE, width=1.5, shading=0.3),
             mark("box", w - 12, 0, 12, h, fill=caps, outline=STEEL_EDGE, width=1.5, shading=0.3),
             line([(12, 9), (108, 9)], 1.5, alpha(shade(core, 0.6), 0.8)),
             mark("box", 14, 12, 92, 2, fill=alpha("#ffffff", 0.6))]
    tube_drawing = drawing("capsule", w, h, glass, "#8fa2b0", 2, 0.15, marks=marks)
    tube = sprite_file(name, tube_drawing)
    lit = drawing("capsule", 96, 12, core, shade(core, 0.9), 1, 0.1, name=name + "Core")
    halo = drawing("capsule", 150, 56, alpha(glow, 0.22), shading=0, name=name + "Glow",
                   marks=[mark("capsule", 12, 14, 126, 28, fill=alpha(glow, 0.35))])
    light = node("active", active=False, children=[
        node("glow", components=[renderer(halo, -1)]),
        node("core", components=[renderer(lit, 1)]),
    ])
    # The menu shows the lamp lit.
    lit_icon = dict(tube_drawing, shape="box", size={"x": 150, "y": 56}, fill=CLEAR, shading=0, outlineWidth=0,
                    marks=[mark("capsule", 0, 0, 150, 56, fill=alpha(glow, 0.22), clip=False),
                           mark("capsule", 12, 14, 126, 28, fill=alpha(glow, 0.35), clip=False),
                           mark("capsule", 15, 19, w, h, fill=glass, outline="#8fa2b0", width=2, clip=False)] +
                    [dict(m, at=vec(m["at"]["x"] + 15, m["at"]["y"] + 19), clip=False) if "at" in m else
                     dict(m, points=[vec(p["x"] + 15, p["y"] + 19) for p in m["points"]], clip=False) for m in marks] +
                    [mark("capsule", 27, 22, 96, 12, fill=core, clip=False)])
    lit_icon.pop("outline", None)
    item(name, "BaseCathodeLight", tube, [box(1.18, 0.16)], children=[light],
         icon=sprite_file(name + "Icon", lit_icon))


# ---------------------------------------------------------------------------------------------
# Plastic figure, grass turf, tree.

def figure():
    plastic, edge = "#5f9d49", "#365f28"
    w, h = 40, 90
    parts = [
        mark("box", 3, 1, 34, 8, fill=shade(plastic, 0.85), outline=edge, width=2, radius=2, clip=False),
        mark("box", 12, 8, 7, 34, fill=plastic, outline=edge, width=2, radius=2, clip=False),
        mark("box", 21, 8, 7, 34, fill=plastic, outline=edge, width=2, radius=2, clip=False),
        mark("box", 5, 42, 6, 22, fill=plastic, outline=edge, width=2, radius=3, clip=False),
        mark("box", 29, 42, 6, 22, fill=plastic, outline=edge, width=2, radius=3, clip=False),
        mark("box", 10, 38, 20, 29, fill=plastic, outline=edge, width=2, radius=4, clip=False, shading=0.25),
        mark("circle", 11, 66, 18, 18, fill=plastic, outline=edge, width=2, clip=False, shading=0.25),
        mark("box", 9, 79, 22, 5, fill=shade(plastic, 0.8), outline=edge, width=1.5, radius=2, clip=False),
        mark("box", 13, 50, 3, 14, fill=alpha("#ffffff", 0.25)),
    ]
    path = sprite_file("Figure", drawing("box", w, h, CLEAR, shading=0, marks=parts))
    item("Figure", "BaseMaterialObject", path, [box(0.34, 0.08, 0, -0.4), box(0.3, 0.58, 0, -0.07),
                                              circle(0.09, 0, 0.3)], extra={"materialType": "Plastic"})


def grass():
    rng = random.Random(11)
    w, h = 100, 50
    pts = [(1, 1), (99, 1), (99, 22)]
    x = 99
    while x > 1:
        tip = rng.uniform(34, 49)
        lean = rng.uniform(-2.5, 2.5)
        pts += [(x - 3 + lean, tip), (max(x - 6, 1), 22)]
        x -= 6
    pts.append((1, 22))
    soil, soil_edge, green = "#8a5a34", "#5e3b20", "#63b446"
    marks = [mark("box", 0, 0, w, 19, fill=soil, shading=0.2),
             mark("box", 0, 17, w, 3, fill=shade(green, 0.75))]
    for _ in range(5):
        px, py = rng.uniform(6, 90), rng.uniform(3, 12)
        marks.append(mark("circle", px, py, 6, 4, fill="#b8a48c", outline="#7f6a52", width=1))
    path = sprite_file("Grass", drawing("polygon", w, h, green, "#3f8a2c", 2, 0.15, marks=marks, points=pts))
    item("Grass", "BaseMaterialObject", path, [box(0.98, 0.22, 0, -0.14)])


TREE_LEAVES = [(-0.55, 1.35, 0.95), (0.5, 1.4, 0.95), (0.0, 1.75, 1.05), (-0.35, 2.2, 0.85), (0.4, 2.15, 0.85),
               (0.0, 1.2, 0.8), (-0.75, 1.85, 0.7), (0.75, 1.85, 0.7), (0.05, 2.5, 0.7)]
LEAF_GREENS = ["#4f9a3a", "#5aa845", "#63b24d", "#4a9136"]
LEAF_EDGE = "#2f6524"


def tree():
    rng = random.Random(13)
    w, h = 80, 250   # trunk with its root flare; the pivot is the trunk's centre
    bark, bark_edge = "#86582f", "#553518"
    pts = [(1, 1), (79, 1), (62, 12), (52, 26), (50, 249), (30, 249), (28, 26), (18, 12)]
    marks = [line([(36, 30), (35, 120), (37, 200)], 2, alpha(bark_edge, 0.7)),
             line([(44, 60), (45, 150)], 2, alpha(bark_edge, 0.6)),
             line([(40, 170), (41, 240)], 1.5, alpha(bark_edge, 0.6)),
             mark("box", 31, 20, 4, 229, fill=alpha("#ffffff", 0.15))]
    trunk = sprite_file("Tree", drawing("polygon", w, h, bark, bark_edge, 2, 0.2, marks=marks, points=pts))
    leaves = []
    for i, (lx, ly, d) in enumerate(TREE_LEAVES):
        fill = LEAF_GREENS[i % len(LEAF_GREENS)]
        px = int(d * PPU)
        leaf = drawing("circle", px, px, fill, LEAF_EDGE, 2, 0.25, name="Leaf%d" % i,
                       marks=[mark("circle", px * 0.22, px * 0.55, px * 0.32, px * 0.22, fill=alpha("#ffffff", 0.2))])
        leaves.append(node("leaf%d" % i, lx, ly, components=[renderer(leaf, 2 + i % 3)]))
    colliders = [box(0.2, 2.3, 0, 0.08), box(0.76, 0.12, 0, -1.18)]
    item("Tree", "TreeController", trunk, colliders,
         children=[node("containLeaf", children=leaves), fire(0.35, 0, 1.2, rate=45, size=0.32)],
         icon=sprite_file("TreeIcon", tree_icon(trunk_pts=pts)))


def tree_icon(trunk_pts):
    """Trunk and crown in one picture for the menu."""
    w, h = 260, 420
    ox, oy = 90, 0
    marks = [mark("polygon", points=[(x + ox, y + oy) for x, y in trunk_pts], fill="#86582f", outline="#553518",
                  width=2, clip=False)]
    for i, (lx, ly, d) in enumerate(TREE_LEAVES):
        px = d * PPU
        cx, cy = ox + 40 + lx * PPU, oy + 125 + ly * PPU
        marks.append(mark("circle", cx - px / 2, cy - px / 2, px, px, fill=LEAF_GREENS[i % len(LEAF_GREENS)],
                          outline=LEAF_EDGE, width=2, clip=False, shading=0.25))
    return drawing("box", w, h, CLEAR, shading=0, marks=marks)


# ---------------------------------------------------------------------------------------------
# The wool sheep and the sheep bomb stand-in.

WOOL, WOOL_EDGE, SHEEP_FACE = "#f4f1ea", "#b9b2a6", "#3c3a3f"


def wool_puffs(cx, cy, rx, ry, n, size):
    out = []
    for i in range(n):
        a = i * 2 * math.pi / n
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        out.append(mark("circle", x - size / 2, y - size / 2, size, size, fill=WOOL, outline=WOOL_EDGE, width=2,
                        clip=False))
    out.append(mark("circle", cx - rx, cy - ry, 2 * rx, 2 * ry, fill=WOOL, clip=False))
    return out


def sheep():
    w, h = 70, 56
    marks = [mark("box", 18, 1, 6, 18, fill=SHEEP_FACE, radius=2, clip=False),
             mark("box", 40, 1, 6, 18, fill=SHEEP_FACE, radius=2, clip=False)]
    marks += wool_puffs(32, 30, 18, 11, 9, 16)
    marks += [mark("circle", 50, 26, 18, 22, fill=SHEEP_FACE, outline="#232126", width=2, clip=False),
              mark("capsule", 46, 42, 10, 6, fill=SHEEP_FACE, outline="#232126", width=1.5, clip=False),
              mark("circle", 60, 38, 4, 4, fill="#ffffff", clip=False)]
    path = sprite_file("SheepWool", drawing("box", w, h, CLEAR, shading=0, marks=marks))
    comps = [renderer(path), body(), circle(0.2, -0.03, 0.02), box(0.3, 0.16, -0.03, -0.18),
             {"type": "WoolSheepController", "objectID": "WoolSheep"}]
    TEMPLATES["Other/SheepWool"] = node("SheepWool", components=comps, layer=ITEM_LAYER, tag="Sheep")


# ---------------------------------------------------------------------------------------------
# Break effects: short bursts that return to their pool by themselves.

def burst(name, x, y, count, speed, lifetime, size, colour, gravity, radius, sprite=None, fade=0.7, order=10,
          stretch=1.0, ground=False):
    """count particles at once; size in world units, stretch its height to width."""
    ps = {"type": "ParticleSystem", "duration": 1, "looping": False, "startLifetime": lifetime,
          "startSpeed": speed, "startSize": size, "startSizeYMultiplier": stretch, "startColor": colour,
          "gravityModifier": gravity,
          "simulationSpace": "World", "maxParticles": max(count * 2, 8), "playOnAwake": True, "rateOverTime": 0,
          "bursts": [{"time": 0, "count": count}], "shape": "Circle", "radius": radius,
          "sortingLayerName": "Effect", "sortingOrder": order,
          "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffffff"}, {"time": fade, "color": "#ffffff"},
                                         {"time": 1, "color": "#ffffff00"}]}}
    if sprite:
        ps["sprite"] = sprite
    if ground:  # come to rest on the ground (where the game casts particles against it)
        ps.update({"collisionEnabled": True, "collidesWith": GROUND_MASK, "bounce": 0.2, "dampen": 0.6})
    return node(name, x, y, components=[ps])


def effect(path, children, seconds):
    TEMPLATES[path] = node(path.split("/")[-1], children=children,
                           components=[{"type": "AutoDeSpawn", "timeDelay": seconds}])


def effects():
    shard = drawing("polygon", 28, 36, "#a9e4f3", "#5b9fb6", 3, 0.3, points=[(2, 2), (26, 10), (12, 34)],
                    name="GlassShard", marks=[line([(9, 9), (13, 24)], 3, alpha("#ffffff", 0.8))])
    sliver = drawing("polygon", 16, 40, "#bdebf6", "#5b9fb6", 3, 0.3, points=[(2, 2), (14, 6), (6, 38)],
                     name="GlassSliver")
    shards = []
    for i, y in enumerate([-0.8, -0.4, 0.0, 0.4, 0.8]):
        shards.append(burst("shards%d" % i, 0, y, 5, 1.4 + 0.5 * (i % 2), 1.4, 0.15 if i % 2 else 0.08, "#ffffff",
                            1.3, 0.1, sprite=shard if i % 2 else sliver, stretch=1.3 if i % 2 else 2.5,
                            ground=True))
    effect("Effects/GlassBreakEffect", shards, 1.6)

    spark = drawing("circle", 10, 10, "#f2fbff", "#9fd8ff", 2, 0, name="CathodeSpark")
    bits = [burst("sparks%d" % i, x, 0, 6, 2.2, 0.55, 0.07, "#e8f7ff", 0.6, 0.08, sprite=spark, fade=0.4)
            for i, x in enumerate([-0.45, 0.0, 0.45])]
    bits.append(burst("glass", 0, 0, 8, 1.2, 0.9, 0.06, "#ffffff", 1.3, 0.4, sprite=sliver, stretch=2.5))
    effect("Effects/CathodeBreakEffect", bits, 1.2)

    leaf = drawing("circle", 14, 9, "#5aa845", LEAF_EDGE, 1.5, 0.2, name="FallingLeaf")
    effect("Effects/LeafBreakEffect",
           [burst("leaves", 0, 0, 3, 0.7, 1.5, 0.15, "#ffffff", 0.35, 0.2, sprite=leaf, stretch=0.65)], 1.8)

    chip = drawing("box", 12, 7, "#a06a38", "#5e3b1c", 1.5, 0.2, name="WoodChip")
    dust = drawing("circle", 24, 24, "#d8c7ad80", shading=0, name="TreeDust")
    effect("Effects/treeBreakParticle", [
        burst("dust", 0, -0.9, 8, 0.8, 0.9, 0.4, "#ffffff", -0.05, 0.4, sprite=dust, fade=0.3, order=8),
        burst("chips", 0, -0.2, 12, 2.6, 1.3, 0.13, "#ffffff", 1.2, 0.6, sprite=chip, stretch=0.6),
        burst("leaves", 0, 1.7, 18, 1.6, 1.8, 0.16, "#ffffff", 0.35, 0.8, sprite=leaf, stretch=0.65),
    ], 2.2)


# ---------------------------------------------------------------------------------------------

HEADER = "// Written by tools/gen_materials.py; edit the script and run it again.\n"


def write(path, doc, header=True):
    write_json(path, doc, HEADER if header else None)


def main():
    wall_family("Wall", 40, 300, 20, 15, 2, 5, 1)
    wall_family("WallHorz", 300, 40, 30, 13.33, 6, 1, 2)
    wall_family("BrickCube", 50, 50, 25, 12.5, 2, 2, 4)
    wall_family("StoneWall", 50, 300, 0, 0, 2, 5, 6, fill="#a3a6aa", mortar="#7d8085", edge="#55585c",
                crack="#2f3134", stones=True)
    crate()
    floor()
    stair()
    chair()
    wheel("MetalWheel", "SteelObjectController", "#3b4149", "#23272c", "#aab6c3", "#5b6876", 6)
    wheel("WoodWheel", "BaseMaterialObject", "#8f5a2b", "#5a3516", "#c68a4c", WOOD_LINE, 8,
          extra={"materialType": "Wood"})
    beam("Steel", 30, 300)
    beam("SteelHorz", 300, 30)
    iron()
    glass()
    # Unlit, the glass keeps its colour: the lamp on the field is the lamp of its icon.
    lamp("BlueCathodeLight", "#bdf0ff", "#4fc8ff", "#a6daf4d8")
    lamp("RedCathodeLight", "#ffc4c4", "#ff4f64", "#f4aab6d8")
    figure()
    grass()
    tree()
    sheep()
    effects()
    for path, doc in SPRITES.items():
        write(path, doc)
    for path, doc in TEMPLATES.items():
        write(path, doc)
    for path, doc in ICONS.items():
        write(path, doc)


if __name__ == "__main__":
    main()
