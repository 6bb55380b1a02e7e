#!/usr/bin/env python3
"""Writes the parts of the action menus under content/Resources/ that the screen's layout does not
hold: the icon of every action (the "dataAction" table's spritePath), the ring piece laid behind
an outer-ring button of an action circle, and the two mini-action bars.

Run from the repository root: python3 tools/gen_action_ui.py
The output is content: edit the drawings and sizes here and run again (the JSON is committed).

  Icons/Actions/<Action>.json    the 17 action icons: white glyphs (a button's image tints them;
                                 the circle menu shows its on state as the same glyph in yellow)
  UI/partRound2Action.json       ring piece behind an outer-ring button
  UI/leftMenuAction.json         a mini-action bar on the left of the screen
  UI/rightMenuAction.json        the same on the right
"""
import math

from content_files import RESOURCES as ROOT, rect, vec, write_json

HEADER = "// Written by tools/gen_action_ui.py; edit the script and run it again.\n"
CLEAR = "#00000000"

# The dark theme of the in-game screen.
PANEL = "#2c3a46"
PANEL_EDGE = "#18212a"
ACCENT = "#ffd24d"
GLYPH = "#eef3f7"
GLYPH_DIM = "#aebdca"
SHADOW = "#1e2630"
ICE = "#9fdcf5"
RED = "#e0604a"

# Icons are drawn on a 64-unit grid and written at this many pixels a unit, so that they stay
# crisp on the largest button that shows them (56 units on a canvas up to twice the reference).
SCALE = 1.5

# The circle menu's geometry (the screen places its buttons): the outer ring's radius, and the
# angle between two outer-ring actions.
OUTER_RADIUS = 213
OUTER_STEP = 30
BUTTON = 72


def write(path, doc):
    write_json(path, doc, HEADER)


# ---------------------------------------------------------------------------------------------
# Marks on the 64-unit grid (platform/render/ShapeSprite.h), bottom-left origin. Every glyph mark
# is drawn over a darker copy a little larger, so that the white reads on light tiles too.

def s(v):
    return v * SCALE


def p(x, y):
    return vec(s(x), s(y))


def line(points, width, fill=GLYPH):
    return [{"shape": "line", "points": [p(x, y) for x, y in points], "width": s(width + 3), "fill": SHADOW},
            {"shape": "line", "points": [p(x, y) for x, y in points], "width": s(width), "fill": fill}]


def circle(cx, cy, r, fill=GLYPH, ring=0):
    """A disc, or a ring of that width when ring is given."""
    if ring:
        return [{"shape": "circle", "at": p(cx - r, cy - r), "size": p(2 * r, 2 * r), "fill": CLEAR,
                 "outline": SHADOW, "outlineWidth": s(ring + 3)},
                {"shape": "circle", "at": p(cx - r + 1.5, cy - r + 1.5), "size": p(2 * r - 3, 2 * r - 3), "fill": CLEAR,
                 "outline": fill, "outlineWidth": s(ring)}]
    return [{"shape": "circle", "at": p(cx - r, cy - r), "size": p(2 * r, 2 * r), "fill": fill, "outline": SHADOW,
             "outlineWidth": s(1.5)}]


def poly(points, fill=GLYPH):
    return [{"shape": "polygon", "points": [p(x, y) for x, y in points], "fill": fill, "outline": SHADOW,
             "outlineWidth": s(1.5)}]


def box(x, y, w, h, fill=GLYPH, radius=0):
    m = {"shape": "box", "at": p(x, y), "size": p(w, h), "fill": fill, "outline": SHADOW, "outlineWidth": s(1.5)}
    if radius:
        m["radius"] = s(radius)
    return [m]


def arc(cx, cy, r, start, end, steps=14):
    """Points of an arc, degrees counter-clockwise from +x."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def arrow_head(tip, direction, size=9, fill=GLYPH):
    """A filled triangle pointing along direction (degrees) with its tip at tip."""
    a = math.radians(direction)
    bx, by = tip[0] - size * math.cos(a), tip[1] - size * math.sin(a)
    nx, ny = -math.sin(a) * size * 0.7, math.cos(a) * size * 0.7
    return poly([tip, (bx + nx, by + ny), (bx - nx, by - ny)], fill)


def icon(*groups):
    # The base square is clear: marks drawn inside it would be clipped to nothing.
    marks = [dict(m, clip=False) for g in groups for m in g]
    return {"shape": "box", "size": p(64, 64), "fill": CLEAR, "marks": marks}


def figure(head, body, limbs, width=5):
    """A stick figure: a head disc, a body line and limb polylines."""
    out = []
    for limb in limbs:
        out += line(limb, width)
    out += line(body, width + 1)
    out += circle(head[0], head[1], 7)
    return out


# ---------------------------------------------------------------------------------------------
# The icons. Each action has a shape of its own, so a player tells them apart at a glance.

def icons():
    out = {}
    # Switch on: the power sign.
    out["Active"] = icon(line(arc(32, 29, 20, 125, 415, 18), 6), line([(32, 34), (32, 58)], 6))
    # Attack by itself: a sword with a circling arrow.
    out["AutoAttack"] = icon(
        line(arc(32, 32, 25, 200, 480, 20), 3, ACCENT), arrow_head((32 + 25 * math.cos(math.radians(480)),
                                                                    32 + 25 * math.sin(math.radians(480))), 570, 13, ACCENT),
        poly([(29, 22), (35, 22), (35, 54), (32, 60), (29, 54)]), box(21, 17, 22, 5, GLYPH_DIM, 2),
        box(29, 6, 6, 11, "#c98d52", 2))
    # Aim by itself: cross hairs.
    out["AutoAim"] = icon(circle(32, 32, 20, ring=4), line([(32, 2), (32, 18)], 4), line([(32, 46), (32, 62)], 4),
                          line([(2, 32), (18, 32)], 4), line([(46, 32), (62, 32)], 4), circle(32, 32, 4, RED))
    # Freeze: a snowflake.
    flake = []
    for k in range(3):
        a = math.radians(90 + 60 * k)
        dx, dy = 26 * math.cos(a), 26 * math.sin(a)
        flake += line([(32 - dx, 32 - dy), (32 + dx, 32 + dy)], 4, ICE)
        for sign in (1, -1):
            ex, ey = 32 + sign * dx * 0.62, 32 + sign * dy * 0.62
            for turn in (40, -40):
                b = a + math.radians(turn) + (0 if sign > 0 else math.pi)
                flake += line([(ex, ey), (ex + 9 * math.cos(b), ey + 9 * math.sin(b))], 3, ICE)
    out["Freeze"] = icon(flake)
    # Gravity: a weight above the ground, an arrow pulling it down.
    out["ChangeGravity"] = icon(
        poly([(14, 30), (50, 30), (44, 54), (20, 54)], GLYPH_DIM), line(arc(32, 54, 7, 0, 180, 8), 3, GLYPH_DIM),
        line([(32, 26), (32, 12)], 5, ACCENT), arrow_head((32, 4), 270, 10), box(6, 2, 52, 3, GLYPH, 1))
    # Record: a red dot in a ring.
    out["Record"] = icon(circle(32, 32, 24, ring=4), circle(32, 32, 13, RED))
    # Follow with the camera: a camera.
    out["CameraFollow"] = icon(
        box(6, 14, 52, 34, GLYPH, 6), box(16, 48, 14, 6, GLYPH, 2), circle(34, 31, 12, SHADOW),
        circle(34, 31, 7, "#7cc3ee"), box(46, 40, 7, 4, RED, 1))
    # Resize: a small square inside a large one and the arrow between their corners.
    out["Resize"] = icon(
        [{"shape": "box", "at": p(6, 6), "size": p(52, 52), "fill": CLEAR, "outline": GLYPH_DIM,
          "outlineWidth": s(3), "radius": s(4)}],
        box(8, 8, 20, 20, GLYPH, 2), line([(26, 26), (48, 48)], 4, ACCENT), arrow_head((56, 56), 45, 12))
    # Reset: a circular arrow around a spark.
    out["Clean"] = icon(
        line(arc(32, 32, 22, 110, 400, 20), 5), arrow_head((32 + 22 * math.cos(math.radians(400)),
                                                            32 + 22 * math.sin(math.radians(400))), 490, 14),
        poly([(32, 44), (35, 35), (44, 32), (35, 29), (32, 20), (29, 29), (20, 32), (29, 35)], ACCENT))
    # Team: a flag.
    out["SetTeam"] = icon(line([(16, 4), (16, 60)], 5), poly([(18, 58), (54, 48), (18, 36)], RED))
    # Flip: two mirrored halves about a dashed line.
    out["Flip"] = icon(
        poly([(6, 12), (26, 12), (26, 52)]), poly([(58, 12), (38, 12), (38, 52)], GLYPH_DIM),
        box(30, 4, 4, 10, ACCENT), box(30, 22, 4, 10, ACCENT), box(30, 40, 4, 10, ACCENT),
        box(30, 54, 4, 8, ACCENT))
    # The poses: walking, sitting on a stool, crawling, standing up straight.
    out["Walk"] = icon(figure((34, 54), [(32, 44), (29, 26)],
                              [[(29, 26), (20, 14), (14, 4)], [(29, 26), (36, 14), (46, 6)],
                               [(32, 40), (22, 32), (18, 24)], [(32, 40), (42, 34), (48, 26)]]))
    out["Sit"] = icon(box(30, 18, 26, 6, "#c98d52", 2), line([(34, 18), (34, 4)], 4, "#c98d52"),
                      line([(52, 18), (52, 4)], 4, "#c98d52"),
                      figure((24, 54), [(26, 44), (30, 26)],
                             [[(30, 26), (14, 26), (14, 6)], [(27, 40), (16, 34), (10, 40)]]))
    out["Crawl"] = icon(box(2, 4, 60, 3, GLYPH_DIM, 1),
                        figure((50, 36), [(42, 30), (18, 28)],
                               [[(18, 28), (12, 18), (10, 8)], [(18, 28), (24, 18), (20, 8)],
                                [(40, 30), (44, 18), (46, 8)], [(38, 30), (34, 18), (32, 8)]]))
    out["CleanAnim"] = icon(figure((32, 54), [(32, 44), (32, 24)],
                                   [[(32, 24), (26, 4)], [(32, 24), (38, 4)],
                                    [(32, 40), (22, 24)], [(32, 40), (42, 24)]]))
    # Hand over: an item passing to a figure's hand.
    out["QuickHoldWeapon"] = icon(
        figure((48, 52), [(48, 42), (48, 22)], [[(48, 22), (42, 4)], [(48, 22), (54, 4)],
                                                [(46, 38), (36, 30)], [(50, 38), (56, 26)]]),
        poly([(4, 34), (20, 34), (22, 38), (20, 42), (4, 42)], GLYPH_DIM), box(10, 26, 5, 8, "#c98d52", 1),
        line([(12, 50), (26, 50)], 3, ACCENT), arrow_head((34, 50), 0, 8))
    # Take control: a game pad.
    out["Controll"] = icon(
        [{"shape": "capsule", "at": p(4, 16), "size": p(56, 30), "fill": GLYPH, "outline": SHADOW,
          "outlineWidth": s(1.5)}],
        box(13, 28, 14, 6, SHADOW, 1), box(17, 24, 6, 14, SHADOW, 1),
        circle(44, 35, 4, RED), circle(51, 28, 4, ACCENT))
    return out


# ---------------------------------------------------------------------------------------------
# Templates.

def ring_piece():
    """An annulus sector centred on the button's place. Its concave side faces +x: the screen
    turns it by -(angle + 90) degrees, which points +x at the circle's centre."""
    half = (OUTER_STEP - 2) / 2
    inner, outer = OUTER_RADIUS - BUTTON / 2 - 6, OUTER_RADIUS + BUTTON / 2 + 6
    steps = 10
    # Around the circle's centre at (OUTER_RADIUS, 0) in the piece's own space.
    pts = [(OUTER_RADIUS + outer * math.cos(math.radians(180 - half + 2 * half * i / steps)),
            outer * math.sin(math.radians(180 - half + 2 * half * i / steps))) for i in range(steps + 1)]
    pts += [(OUTER_RADIUS + inner * math.cos(math.radians(180 + half - 2 * half * i / steps)),
             inner * math.sin(math.radians(180 + half - 2 * half * i / steps))) for i in range(steps + 1)]
    pad = 3
    left = math.floor(min(x for x, _ in pts)) - pad
    right = math.ceil(max(x for x, _ in pts)) + pad
    top = math.ceil(max(y for _, y in pts)) + pad
    width, height = right - left, 2 * top
    drawing = {"shape": "polygon", "size": vec(width, height),
               "points": [vec(x - left, y + top) for x, y in pts],
               "fill": PANEL + "e6", "outline": ACCENT + "88", "outlineWidth": 3, "shading": 0.12}
    pivot = (-left / width, 0.5)
    return {"name": "partRound2Action", "layer": "UI", "components": [
        rect(pivot=pivot, size=(width, height)),
        {"type": "Image", "sprite": "Sprites/UI/Actions/RingPiece", "color": "#ffffff", "raycastTarget": False}]}, \
        drawing


def mini_bar(name):
    """A column of mini-action buttons filling its holder, centred on its height. The grid gives
    every button one cell whatever the button template's own size."""
    return {"name": name, "layer": "UI", "components": [
        rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
        {"type": "GridLayoutGroup", "cellSize": vec(64, 68), "spacing": vec(0, 6), "constraint": "FixedColumnCount",
         "constraintCount": 1, "childAlignment": "MiddleCenter"}]}


def main():
    for action, drawing in icons().items():
        write("Icons/Actions/" + action, drawing)
    piece, drawing = ring_piece()
    write("Sprites/UI/Actions/RingPiece", drawing)
    write("UI/partRound2Action", piece)
    write("UI/leftMenuAction", mini_bar("leftMenuAction"))
    write("UI/rightMenuAction", mini_bar("rightMenuAction"))


if __name__ == "__main__":
    main()
