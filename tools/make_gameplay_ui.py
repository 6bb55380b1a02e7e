#!/usr/bin/env python3
"""Writes the in-game screen under content/Resources/: its layout, the templates of its menus and
buttons, the drawings of its glyphs and the menu icons of the items that have none of their own.

Run from the repository root: python3 tools/make_gameplay_ui.py
The output is content: edit the shapes, colours and places here and run again (the JSON is
committed). Places are canvas units of the 1100-wide reference canvas, whose height follows the
window (600 at 1100 x 600, 495 at 2400 x 1080), so everything hangs from an edge or a corner.

  UI/UIGameplay.json                  the screen's layout
  UI/<template>.json                  menus, item buttons, action menus
  Sprites/UI/<glyph>.json             tiles, marks and glyphs (shape sprites)
  Icons/<Item>.json                   icons of offered items that lack one (the humans, from the
                                      drawings of their own template)
"""
import csv
import json
import math
import os
import re

from content_files import RESOURCES as ROOT, rect, vec, write_json

HEADER = "// Written by tools/make_gameplay_ui.py; edit the script and run it again.\n"
CLEAR = "#00000000"

# The dark theme of the home screen.
BG = "#1e2630"
PANEL = "#2c3a46"
PANEL_EDGE = "#18212a"
TILE = "#3a4c5c"
TILE_EDGE = "#26333e"
ACCENT = "#ffd24d"
ACCENT_EDGE = "#b8912a"
GLYPH = "#eef3f7"
GLYPH_DIM = "#aebdca"
DARK = "#1e2630"

# Grid of the item menus: three columns of 78 with 5 between (rows are 83 apart).
CELL = 78
GAP = 5


def write(path, doc):
    write_json(path, doc, HEADER)


# ---------------------------------------------------------------------------------------------
# Drawings (platform/render/ShapeSprite.h): a base shape with marks over it, in texture pixels
# from the bottom-left.

def box_sprite(w, h, fill, outline=None, width=2, radius=0, shading=0.0, border=None):
    s = {"shape": "box", "size": vec(w, h), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    if radius:
        s["radius"] = radius
    if shading:
        s["shading"] = shading
    if border:
        s["border"] = {"left": border, "bottom": border, "right": border, "top": border}
    return s


def glyph(marks, size=64):
    """A transparent square with marks drawn on it (marks are not clipped to the clear square)."""
    return {"shape": "box", "size": vec(size, size), "fill": CLEAR, "marks": [dict(m, clip=False) for m in marks]}


def m_box(x, y, w, h, fill=GLYPH, radius=0, outline=None, width=0):
    m = {"shape": "box", "at": vec(x, y), "size": vec(w, h), "fill": fill}
    if radius:
        m["radius"] = radius
    if outline:
        m["outline"] = outline
        m["outlineWidth"] = width
    return m


def m_circle(x, y, w, h=None, fill=GLYPH, outline=None, width=0):
    m = {"shape": "circle", "at": vec(x, y), "size": vec(w, h or w), "fill": fill}
    if outline:
        m["outline"] = outline
        m["outlineWidth"] = width
    return m


def m_capsule(x, y, w, h, fill=GLYPH):
    return {"shape": "capsule", "at": vec(x, y), "size": vec(w, h), "fill": fill}


def m_poly(points, fill=GLYPH, outline=None, width=0):
    m = {"shape": "polygon", "points": [vec(px, py) for px, py in points], "fill": fill}
    if outline:
        m["outline"] = outline
        m["outlineWidth"] = width
    return m


def m_line(points, width, fill=GLYPH):
    return {"shape": "line", "points": [vec(px, py) for px, py in points], "width": width, "fill": fill}


def gear_points(cx, cy, outer, inner, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.tau * i / (teeth * 4) + math.pi / (teeth * 4)
        r = outer if (i % 4) in (1, 2) else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(n * 2):
        a = math.pi / 2 + math.pi * i / n
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


SPRITES = {}


def sprite(name, doc):
    SPRITES["Sprites/UI/" + name] = doc
    return "Sprites/UI/" + name


# Tiles and marks, drawn sliced so their outline keeps its width at any size.
S_PANEL = sprite("Panel", box_sprite(64, 64, "#ffffff", None, radius=12, border=16))
S_PANEL_EDGED = sprite("PanelEdged", box_sprite(64, 64, PANEL, PANEL_EDGE, 2, radius=12, shading=0.08, border=16))
S_TILE = sprite("Tile", box_sprite(64, 64, TILE, TILE_EDGE, 2, radius=10, shading=0.18, border=14))
S_BUTTON = sprite("Button", box_sprite(64, 64, PANEL, PANEL_EDGE, 2, radius=12, shading=0.15, border=16))
S_BUTTON_ACCENT = sprite("ButtonAccent", box_sprite(64, 64, ACCENT, ACCENT_EDGE, 2, radius=12, shading=0.2,
                                                    border=16))
S_CHOSEN = sprite("MarkChosen", box_sprite(64, 64, "#ffd24d1c", ACCENT, 4, radius=10, border=14))
S_TAB_ON = sprite("MarkTab", box_sprite(64, 64, "#ffd24d24", ACCENT, 3, radius=10, border=14))
S_DOT = sprite("Dot", {"shape": "circle", "size": vec(16, 16), "fill": ACCENT, "outline": ACCENT_EDGE,
                       "outlineWidth": 1})
S_PILL = sprite("Pill", box_sprite(32, 16, ACCENT, ACCENT_EDGE, 1, radius=7, border=7))
S_ROUND = sprite("Round", {"shape": "circle", "size": vec(64, 64), "fill": PANEL, "outline": PANEL_EDGE,
                          "outlineWidth": 2, "shading": 0.15})
S_ROUND_ON = sprite("RoundOn", {"shape": "circle", "size": vec(64, 64), "fill": CLEAR, "outline": ACCENT,
                               "outlineWidth": 4})
S_TRACK = sprite("SliderTrack", box_sprite(32, 12, "#141b21", "#0d1216", 1, radius=5, border=6))
S_FILL = sprite("SliderFill", box_sprite(32, 12, ACCENT, ACCENT_EDGE, 1, radius=5, border=6))
S_KNOB = sprite("SliderKnob", {"shape": "circle", "size": vec(32, 32), "fill": "#f4f7fa", "outline": "#6b7b88",
                               "outlineWidth": 2, "shading": 0.2})
S_BAR = sprite("ResizeBar", box_sprite(32, 10, ACCENT, ACCENT_EDGE, 2, radius=4, border=5))
S_HANDLE = sprite("ResizeKnob", box_sprite(32, 32, "#f4f7fa", ACCENT_EDGE, 2, radius=6, shading=0.2))

# Glyphs, white on the dark buttons (an image's colour tints them).
G_LIVING = sprite("GlyphLiving", glyph([
    m_circle(23, 44, 18), m_capsule(25, 20, 14, 26), m_capsule(12, 34, 40, 9),
    m_capsule(24, 4, 8, 22), m_capsule(32, 4, 8, 22)]))
G_STABBING = sprite("GlyphStabbing", glyph([
    m_poly([(24, 26), (52, 58), (58, 60), (56, 52), (30, 20)]),
    m_poly([(16, 22), (24, 14), (40, 30), (32, 38)], GLYPH_DIM),
    m_poly([(6, 12), (14, 4), (24, 14), (16, 22)], "#c98d52")]))
G_FIREARM = sprite("GlyphFireArm", glyph([
    m_box(8, 36, 50, 14, radius=3), m_box(54, 40, 6, 6, GLYPH_DIM),
    m_poly([(12, 38), (28, 38), (24, 10), (10, 10)]),
    m_line([(28, 34), (34, 26), (30, 22)], 3, GLYPH_DIM)]))
G_EXPLOSIVE = sprite("GlyphExplosive", glyph([
    m_circle(8, 4, 42), m_box(24, 42, 12, 8, GLYPH_DIM, 2),
    m_line([(30, 50), (38, 58), (48, 56)], 3, GLYPH_DIM), m_circle(44, 50, 12, fill=ACCENT)]))
G_MATERIAL = sprite("GlyphMaterial", glyph([
    m_box(4, 6, 27, 15, "#e08a6a", 2), m_box(33, 6, 27, 15, "#d97b5b", 2),
    m_box(4, 24, 12, 15, "#d97b5b", 2), m_box(18, 24, 27, 15, "#e08a6a", 2), m_box(47, 24, 13, 15, "#e08a6a", 2),
    m_box(4, 42, 27, 15, "#e08a6a", 2), m_box(33, 42, 27, 15, "#d97b5b", 2)]))
G_CHEMICAL = sprite("GlyphChemical", glyph([
    m_poly([(25, 60), (39, 60), (39, 40), (56, 8), (8, 8), (25, 40)]),
    m_poly([(17, 24), (47, 24), (53, 12), (11, 12)], "#6fdc7f"),
    m_box(22, 56, 20, 6, GLYPH_DIM, 2)]))
G_VEHICLE = sprite("GlyphVehicle", glyph([
    m_box(4, 18, 56, 16, radius=6), m_poly([(14, 32), (22, 48), (42, 48), (52, 32)]),
    m_poly([(22, 34), (26, 44), (31, 44), (31, 34)], DARK), m_poly([(35, 34), (35, 44), (40, 44), (46, 34)], DARK),
    m_circle(9, 6, 18, fill=DARK, outline=GLYPH, width=4), m_circle(37, 6, 18, fill=DARK, outline=GLYPH, width=4)]))
G_CLOTHES = sprite("GlyphClothes", glyph([
    m_poly([(18, 6), (46, 6), (46, 36), (54, 32), (60, 46), (42, 58), (37, 52), (27, 52), (22, 58), (4, 46),
            (10, 32), (18, 36)])]))
G_GEAR = sprite("GlyphGear", glyph([m_poly(gear_points(32, 32, 28, 20, 8)), m_circle(22, 22, 20, fill=DARK)]))
G_NEW = sprite("GlyphNew", glyph([m_poly(star_points(32, 30, 28, 12), ACCENT)]))
G_SAVE = sprite("GlyphSave", glyph([
    m_box(8, 6, 48, 52, radius=5), m_box(18, 40, 26, 18, DARK), m_box(34, 44, 6, 10, GLYPH),
    m_box(15, 10, 34, 20, GLYPH_DIM, 2)]))
G_POWER = sprite("GlyphPower", glyph([m_poly([(38, 62), (14, 30), (30, 30), (22, 2), (50, 36), (34, 36), (44, 62)],
                                             ACCENT)]))
G_TOOL = sprite("GlyphTool", glyph([
    m_circle(2, 26, 12), m_circle(50, 26, 12),
    m_line([(12, 32), (18, 48), (24, 16), (30, 48), (36, 16), (42, 48), (48, 16), (52, 32)], 5)]))
G_BACKGROUND = sprite("GlyphBackground", glyph([
    m_box(4, 8, 56, 48, CLEAR, 4, GLYPH, 4), m_poly([(8, 12), (24, 36), (34, 24), (42, 32), (56, 12)]),
    m_circle(40, 38, 12, fill=ACCENT)]))
G_WHEATHER = sprite("GlyphWheather", glyph([
    m_circle(6, 26, 24), m_circle(20, 32, 28), m_circle(36, 26, 24), m_box(14, 26, 34, 12),
    m_line([(16, 20), (12, 8)], 4, "#7cc3ee"), m_line([(30, 20), (26, 8)], 4, "#7cc3ee"),
    m_line([(44, 20), (40, 8)], 4, "#7cc3ee")]))
G_TRASH = sprite("GlyphTrash", glyph([
    m_poly([(14, 46), (50, 46), (46, 6), (18, 6)]), m_box(8, 48, 48, 6, radius=2), m_box(24, 54, 16, 6, radius=2),
    m_box(24, 12, 4, 28, DARK), m_box(36, 12, 4, 28, DARK)]))
G_BROOM = sprite("GlyphClearAll", glyph([
    m_line([(44, 60), (30, 28)], 6, "#c98d52"), m_poly([(14, 30), (40, 24), (44, 4), (4, 6)], ACCENT),
    m_line([(12, 8), (18, 26)], 2, ACCENT_EDGE), m_line([(24, 6), (28, 25)], 2, ACCENT_EDGE),
    m_line([(36, 6), (38, 24)], 2, ACCENT_EDGE)]))
G_UNDO = sprite("GlyphUndo", glyph([
    m_line([(20, 38), (38, 38), (50, 30), (52, 18), (44, 8), (26, 8)], 7), m_poly([(4, 38), (24, 54), (24, 22)])]))
G_ARROW_UP = sprite("GlyphArrowUp", glyph([m_poly([(32, 56), (56, 28), (42, 28), (42, 8), (22, 8), (22, 28),
                                                   (8, 28)])]))
G_CHEVRON = sprite("GlyphChevron", glyph([m_poly([(20, 56), (46, 32), (20, 8), (14, 14), (34, 32), (14, 50)])]))
G_EYE = sprite("GlyphEye", glyph([m_circle(4, 16, 56, 32), m_circle(12, 20, 40, 24, DARK), m_circle(23, 23, 18)]))
G_EYE_OFF = sprite("GlyphEyeOff", glyph([
    m_circle(4, 16, 56, 32, GLYPH_DIM), m_circle(12, 20, 40, 24, DARK), m_circle(23, 23, 18, fill=GLYPH_DIM),
    m_line([(10, 6), (54, 58)], 6)]))
G_PAUSE = sprite("GlyphPause", glyph([m_box(14, 8, 13, 48, radius=3), m_box(37, 8, 13, 48, radius=3)]))
G_PLAY = sprite("GlyphPlay", glyph([m_poly([(16, 6), (56, 32), (16, 58)])]))
G_SLOW = sprite("GlyphSlow", glyph([
    m_poly([(12, 58), (52, 58), (52, 54), (36, 32), (52, 10), (52, 6), (12, 6), (12, 10), (28, 32), (12, 54)]),
    m_poly([(20, 12), (44, 12), (32, 24)], DARK), m_box(8, 56, 48, 6, radius=2), m_box(8, 2, 48, 6, radius=2)]))
G_FLIP = sprite("GlyphFlip", glyph([
    m_poly([(6, 10), (26, 10), (26, 52)]), m_poly([(58, 10), (38, 10), (38, 52)], GLYPH_DIM),
    m_box(30, 4, 4, 10, ACCENT), m_box(30, 22, 4, 10, ACCENT), m_box(30, 40, 4, 10, ACCENT),
    m_box(30, 54, 4, 8, ACCENT)]))
G_SWORDS = sprite("GlyphAttackAll", glyph([
    m_line([(10, 10), (52, 52)], 6), m_line([(54, 10), (12, 52)], 6),
    m_line([(6, 22), (22, 6)], 5, "#e0604a"), m_line([(42, 6), (58, 22)], 5, "#e0604a")]))
G_SHOP = sprite("GlyphShop", glyph([
    m_poly([(10, 40), (54, 40), (50, 4), (14, 4)], ACCENT), m_line([(22, 40), (22, 50), (32, 58), (42, 50), (42, 40)],
                                                                  5, ACCENT),
    m_circle(26, 14, 12, fill=DARK)]))
G_NONE = sprite("GlyphNoWheather", glyph([m_circle(6, 6, 52, fill=CLEAR, outline="#ffffff", width=7),
                                           m_line([(16, 16), (48, 48)], 7, "#ffffff")]))
G_CROSS = sprite("GlyphCross", glyph([m_line([(16, 16), (48, 48)], 9), m_line([(48, 16), (16, 48)], 9)]))
G_RESIZE = sprite("GlyphResize", glyph([
    m_poly([(6, 6), (28, 6), (20, 14), (32, 26), (26, 32), (14, 20), (6, 28)]),
    m_poly([(58, 58), (36, 58), (44, 50), (32, 38), (38, 32), (50, 44), (58, 36)])]))


# ---------------------------------------------------------------------------------------------
# Template nodes.

def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, inset by (left, bottom, right, top)."""
    left, bottom, right, top = inset
    return rect((0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2, (bottom - top) / 2), (-left - right, -bottom - top))


def node(name, rt, components=None, children=None, active=True, rotation=None):
    n = {"name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    if rotation is not None:
        n["transform"] = {"rotation": rotation}
    n["components"] = [rt] + (components or [])
    if children:
        n["children"] = children
    return n


def image(sprite_path=None, color="#ffffff", raycast=False, aspect=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite_path:
        c["sprite"] = sprite_path
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value, size=20, color="#ffffff", align="MiddleCenter", bold=False, fit=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if fit:
        c["resizeTextForBestFit"] = True
        c["resizeTextMinSize"] = fit
        c["resizeTextMaxSize"] = size
    return c


BUTTON_COLORS = {"normalColor": "#e6e6e6", "highlightedColor": "#f2f2f2", "pressedColor": "#ffffff",
                 "disabledColor": "#8c8c8c80"}


def button():
    return {"type": "Button", "colors": BUTTON_COLORS}


def glyph_node(name, sprite_path, inset=8, active=True, color="#ffffff", rotation=None):
    return node(name, stretch((inset, inset, inset, inset)), [image(sprite_path, color, aspect=True)],
                active=active, rotation=rotation)


def mark_node(name="active", sprite_path=S_CHOSEN, active=False, inset=0):
    return node(name, stretch((inset, inset, inset, inset)), [sliced_image(sprite_path)], active=active)


def sliced_image(sprite_path, color="#ffffff", raycast=False):
    return {"type": "Image", "sprite": sprite_path, "color": color, "raycastTarget": raycast, "imageType": "Sliced"}


def tag_new(pos=(-17, -9), size=(34, 16), active=False):
    return node("tagnew", rect((1, 1), (1, 1), (0.5, 0.5), pos, size), [sliced_image(S_PILL)],
                [node("label", stretch(), [text("NEW", 11, DARK, bold=True)])], active=active)


def tool_button(name, rt, glyph_path, extra=None, sprite_path=S_BUTTON, glyph_inset=10, rotation=None):
    """A rounded toolbar button with a glyph named "icon"."""
    kids = [glyph_node("icon", glyph_path, glyph_inset, rotation=rotation)]
    return node(name, rt, [sliced_image(sprite_path, raycast=True), button()], kids + (extra or []))


# ---------------------------------------------------------------------------------------------
# The layout.

TAB_GLYPHS = {
    "bt_tabNew": G_NEW, "tabLive": G_LIVING, "tabStabbing": G_STABBING, "tabGun": G_FIREARM,
    "tabExplosive": G_EXPLOSIVE, "tabMaterial": G_MATERIAL, "tabChemical": G_CHEMICAL, "tabVehicle": G_VEHICLE,
    "tabClothes": G_CLOTHES, "tabMechanics": G_GEAR, "bt_tabSave": G_SAVE,
}
LEFT_TABS = ["bt_tabNew", "tabLive", "tabStabbing", "tabGun", "tabExplosive", "tabMaterial", "tabChemical",
             "tabVehicle", "tabClothes", "tabMechanics", "bt_tabSave"]
RIGHT_TABS = [("bt_power", G_POWER, True), ("bt_tool", G_TOOL, True), ("bt_background", G_BACKGROUND, False),
              ("bt_wheather", G_WHEATHER, False)]

LEFT_WIDTH = 327          # the left panel: tabs and the item grid
LEFT_BOTTOM = 68          # it ends above the bottom toolbar
TOOL = 52                 # toolbar buttons
EDGE = 8


def tag_dot(pos=(-7, -7)):
    """The new mark of a tab: a yellow dot in its corner."""
    return node("tagnew", rect((1, 1), (1, 1), (0.5, 0.5), pos, (12, 12)), [image(S_DOT)], active=False)


def tab(name, glyph_path, has_new=True):
    kids = [glyph_node("icon", glyph_path, 5), mark_node("active", S_TAB_ON)]
    if has_new:
        kids.append(tag_dot())
    return node(name, rect(size=(60, 40)), [sliced_image(S_TILE, raycast=True), button()], kids)


def slider(name, lo, hi, value, label_name=None, label_text=""):
    kids = [node("Background", stretch((0, 12, 0, 12)), [sliced_image(S_TRACK)]),
            node("Fill Area", stretch((6, 12, 6, 12)), children=[
                node("Fill", stretch(), [sliced_image(S_FILL)])]),
            node("Handle Slide Area", stretch((10, 0, 10, 0)), children=[
                node("Handle", rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (30, 0)),
                     [image(S_KNOB, aspect=True, raycast=True)])])]
    rt = rect((0, 0), (1, 0), (0.5, 0), (-30, 10), (-92, 36))
    if label_name:
        kids.append(node(label_name, rect((1, 0.5), (1, 0.5), (0, 0.5), (10, 0), (64, 30)),
                         [text(label_text, 18, ACCENT, "MiddleLeft", True)]))
    return node(name, rt, [{"type": "Slider", "fillRect": "Fill Area/Fill", "handleRect": "Handle Slide Area/Handle",
                            "minValue": lo, "maxValue": hi, "value": value}], kids)


def control_panel(name, title, height, children, active=False):
    kids = [node("title", rect((0, 1), (1, 1), (0.5, 1), (0, -6), (-24, 26)),
                 [text(title, 18, "#ffffff", "MiddleLeft", True)])] + children
    return node(name, rect(size=(300, height)), [sliced_image(S_PANEL_EDGED, raycast=True)], kids, active=active)


def team_button(name, colour):
    return node(name, rect(size=(58, 58)), [image(S_ROUND, raycast=True), button()],
                [node("colour", stretch((12, 12, 12, 12)), [image(sprite("Team" + name, {
                    "shape": "circle", "size": vec(48, 48), "fill": colour, "outline": "#00000040",
                    "outlineWidth": 2, "shading": 0.25}), aspect=True)]),
                 node("active", stretch((-3, -3, -3, -3)), [image(S_ROUND_ON, aspect=True)], active=False)])


def layout():
    tabs = [tab(n, TAB_GLYPHS[n]) for n in LEFT_TABS]
    left = node("left", rect((0, 0), (0, 1), (245 / LEFT_WIDTH, 1), (245, 0), (LEFT_WIDTH, -LEFT_BOTTOM)), children=[
        node("bgLeft", stretch(), [sliced_image(S_PANEL, "#161d24f0", raycast=True)]),
        node("containTabItem", rect((0, 0), (0, 1), (0, 1), (6, -6), (60, -12)),
             [{"type": "VerticalLayoutGroup", "spacing": 4, "childControlWidth": True, "childControlHeight": True,
               "childForceExpandWidth": True, "childForceExpandHeight": True}], tabs),
        node("containMenuItem", stretch((72, 6, 6, 6))),
        tool_button("bt_flip", rect((1, 1), (1, 1), (1, 1), (-12, -11), (34, 34)), G_FLIP, glyph_inset=5),
    ])

    menu_action = node("containMenuAction", rect((0, 0), (0, 1), (0, 1), (78, -6), (249, -80)), children=[
        node("bt_save", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 6), (150, 46)),
             [sliced_image(S_BUTTON_ACCENT, raycast=True), button()],
             [node("label", stretch(), [text("SAVE", 22, DARK, bold=True)])], active=False),
        node("containPanelController", rect((0, 0), (0, 1), (0, 1), (380, 0), (300, 0)),
             [{"type": "VerticalLayoutGroup", "spacing": 8, "childControlWidth": True, "childControlHeight": False,
               "childForceExpandWidth": True, "childForceExpandHeight": False}], [
                 control_panel("panelChangeGravity", "Gravity", 92, [
                     slider("SliderGravity", 0, 2, 1, "txt_gravityScale", "100%")]),
                 control_panel("panelChangeRangeAttack", "Attack range", 92, [
                     slider("SliderRangeAttack", 3, 8, 3),
                     node("txt_radiusAttack", rect((1, 0), (1, 0), (1, 0), (-12, 13), (64, 30)),
                          [text("3", 18, ACCENT, "MiddleLeft", True)])]),
                 node("panelSetTeam", rect(size=(300, 76)), [
                     sliced_image(S_PANEL_EDGED, raycast=True),
                     {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleCenter",
                      "padding": {"left": 12, "right": 12, "top": 9, "bottom": 9}}],
                      [team_button("Red", "#e0483c"), team_button("Green", "#4cbf56"),
                       team_button("Yellow", "#f2c938"), team_button("None", "#9aa6b1")], active=False),
             ]),
    ], active=False)

    right_tabs = []
    for name, g, has_new in RIGHT_TABS:
        kids = [glyph_node("icon", g, 10), mark_node("active", S_TAB_ON)]
        if has_new:
            kids.append(tag_dot())
        right_tabs.append(node(name, rect(size=(66, 58)), [sliced_image(S_TILE, raycast=True), button()], kids))
    right_height = 4 * 58 + 3 * 6

    top_right_x = -EDGE - TOOL - 8
    children = [
        node("containMiniAction", stretch(), [
            {"type": "CanvasGroup"},
            {"type": "UIAnimator", "states": [
                {"name": "Show", "duration": 0.15, "ease": "OutQuad", "alpha": {"from": 0, "to": 1},
                 "scale": {"from": vec(0.92, 0.92), "to": vec(1, 1)}},
                {"name": "Hide", "duration": 0.15, "ease": "InQuad", "alpha": {"from": 1, "to": 0},
                 "deactivateAtEnd": True}]}], [
            node("containLeftBar", rect((0, 0.5), (0, 0.5), (0, 0.5), (LEFT_WIDTH + 48, 34), (64, 290))),
            node("containRightBar", rect((1, 0.5), (1, 0.5), (1, 0.5), (-96, 34), (64, 290)))]),
        node("panelResizeObject", rect((0, 0), (0, 0), (0.5, 0.5), (550, 300), (44, 44)),
             [image(S_HANDLE, raycast=True), {"type": "PivotScaleEventController"}], [
                 node("pivotX", rect((0.5, 0.5), (0.5, 0.5), (0, 0.5), (0, 0), (120, 10)), [sliced_image(S_BAR)],
                      [node("end", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (18, 18)), [image(S_KNOB)])]),
                 node("pivotY", rect((0.5, 0.5), (0.5, 0.5), (0, 0.5), (0, 0), (120, 10)), [sliced_image(S_BAR)],
                      [node("end", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (18, 18)), [image(S_KNOB)])],
                      rotation=90),
                 node("grip", stretch((6, 6, 6, 6)), [image(G_RESIZE, "#5b6a77", aspect=True)])], active=False),
        left,
        tool_button("bt_ShowHideLeftContent", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (347, LEFT_BOTTOM / 2), (36, 76)),
                    G_ARROW_UP, glyph_inset=4, rotation=90),
        menu_action,
        node("containMenuRight", rect((1, 0), (1, 1), (1, 1), (-86, -70), (262, -70 - 74))),
        node("containRightContent", rect((1, 0.5), (1, 0.5), (1, 0.5), (-EDGE, 0), (66, right_height)),
             [{"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": True, "childControlHeight": True,
               "childForceExpandWidth": True, "childForceExpandHeight": True}], right_tabs),
        tool_button("bt_ShowHideTabRight", rect((1, 0.5), (1, 0.5), (1, 0), (-EDGE, right_height / 2 + 6), (66, 28)),
                    G_CHEVRON, glyph_inset=3),
        node("topRight", rect((1, 1), (1, 1), (1, 1), (top_right_x, -EDGE), (TOOL, TOOL)), children=[
            tool_button("bt_autoAttackAll", stretch(), G_SWORDS, [mark_node("active", S_TAB_ON)])]),
        node("bt_ShowHideAll", rect((1, 1), (1, 1), (1, 1), (-EDGE, -EDGE), (TOOL, TOOL)),
             [sliced_image(S_BUTTON, raycast=True), button()],
             [glyph_node("icon_show", G_EYE, 9, active=False), glyph_node("icon_hide", G_EYE_OFF, 9)]),
        node("bottomLeft", rect((0, 0), (0, 0), (0, 0), (EDGE, EDGE), (4 * TOOL + 3 * 8, TOOL)),
             [{"type": "HorizontalLayoutGroup", "spacing": 8, "childControlWidth": True, "childControlHeight": True,
               "childForceExpandWidth": True, "childForceExpandHeight": True}], [
                 tool_button("bt_setting", rect(), G_GEAR), tool_button("bt_clearLiving", rect(), G_TRASH),
                 tool_button("bt_clearAll", rect(), G_BROOM), tool_button("bt_undo", rect(), G_UNDO)]),
        node("bt_Shop", rect((0, 0), (0, 0), (0, 0), (4 * TOOL + 4 * 8 + EDGE, EDGE), (LEFT_WIDTH - 4 * TOOL - 4 * 8 - 6, TOOL)),
             [sliced_image(S_BUTTON, raycast=True), button()],
             [node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (4, 0), (26, 26)), [image(G_SHOP, aspect=True)]),
              node("label", rect((0, 0), (1, 1), (0.5, 0.5), (15, 0), (-34, 0)),
                   [dict(text("SHOP", 14, ACCENT, bold=True), horizontalOverflow="Overflow")])]),
        node("bottomRight", rect((1, 0), (1, 0), (1, 0), (-EDGE, EDGE), (2 * TOOL + 8, TOOL)),
             [{"type": "HorizontalLayoutGroup", "spacing": 8, "childControlWidth": True, "childControlHeight": True,
               "childForceExpandWidth": True, "childForceExpandHeight": True}], [
                 tool_button("bt_SlowMotion", rect(), G_SLOW),
                 node("bt_PauseResume", rect(), [sliced_image(S_BUTTON, raycast=True), button()],
                      [glyph_node("icon_pause", G_PAUSE, 12), glyph_node("icon_resume", G_PLAY, 12, active=False)])]),
        control_panel("panelChangeLevel", "Liquid level", 86, [slider("SliderLevelWater", 0, 1, 0)]),
        node("Toast", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -84), (440, 54)), [
            sliced_image(S_PANEL, "#0e1419e0"),
            {"type": "UIAnimator", "states": [
                {"name": "Show", "duration": 1.6, "ease": "OutBack", "scale": {"from": vec(0.6, 0.6), "to": vec(1, 1)},
                 "deactivateAtEnd": True}]}],
             [node("txt_toast", stretch((14, 4, 14, 4)), [text("", 24, ACCENT, bold=True, fit=14)])], active=False),
        node("posBanner", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (320, 50))),
    ]
    # The liquid panel hangs at the top centre, clear of the left panel and the right toolbar.
    liquid = next(c for c in children if c["name"] == "panelChangeLevel")
    liquid["components"][0] = rect((0.5, 1), (0.5, 1), (0.5, 1), (20, -EDGE), (320, 86))
    return node("UIGameplay", stretch(), [{"type": "UIGameplay"}], children)


# ---------------------------------------------------------------------------------------------
# Menu and button templates.

def menu_panel(name):
    """A category's panel: its title, and a scroll view over the grid "GroupItem" (whose height
    follows its buttons)."""
    return node(name, stretch(), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_group", rect((0, 1), (1, 1), (0.5, 1), (0, -5), (-20, 32)), [text("", 22, ACCENT, bold=True,
                                                                                     fit=14)]),
        node("Scroll View", stretch((0, 4, 0, 42)),
             [{"type": "ScrollRect", "content": "Viewport/Content/GroupItem", "viewport": "Viewport",
               "horizontal": False, "movementType": "Elastic"}], [
                 node("Viewport", stretch(), [{"type": "RectMask2D"}, image(None, "#ffffff00", raycast=True)], [
                     node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150)), children=[
                         node("GroupItem", rect((0, 1), (1, 1), (0.5, 1), (0, -2), (0, 50)),
                              [{"type": "GridLayoutGroup", "cellSize": vec(CELL, CELL), "spacing": vec(GAP, GAP),
                                "constraint": "FixedColumnCount", "constraintCount": 3,
                                "childAlignment": "UpperCenter"},
                               {"type": "AutoSizeMenuItem"}])])])])])


def item_button(name, drag=True):
    comps = [sliced_image(S_TILE, raycast=True), button()]
    if drag:
        comps.append({"type": "ItemUIEventController"})
    return node(name, rect(size=(CELL, CELL)), comps, [
        node("icon", stretch((9, 9, 9, 9)), [image(None, aspect=True)]),
        mark_node("active"),
        tag_new()])


def action_templates():
    bar = node("menuActionPrefab", stretch(), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("Scroll View", stretch((0, 58, 0, 6)),
             [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False}], [
                 node("Viewport", stretch(), [{"type": "RectMask2D"}, image(None, "#ffffff00", raycast=True)], [
                     node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 300)),
                          [{"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": True,
                            "childControlHeight": False, "childForceExpandWidth": True,
                            "childForceExpandHeight": False}])])])])
    group = node("GroupActionItem", rect(size=(240, 156)), [
        {"type": "GridLayoutGroup", "cellSize": vec(74, 106), "spacing": vec(6, 10), "constraint": "FixedColumnCount",
         "constraintCount": 3, "childAlignment": "UpperCenter", "padding": {"top": 30, "bottom": 10}}])
    action = node("ItemActionPrefab", rect(size=(74, 106)), [sliced_image(S_TILE, raycast=True), button()], [
        node("icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (56, 56)), [image(None, aspect=True)]),
        node("txt_item", rect((0, 0), (1, 0), (0.5, 0), (0, 4), (-6, 36)), [text("", 16, "#ffffff", fit=11)]),
        mark_node("active")])
    circle = node("menuActionCirclePrefab", stretch(), [], [
        node("ring", stretch((40, 40, 40, 40)), [image(sprite("ActionRing", {
            "shape": "circle", "size": vec(256, 256), "fill": "#1e263066", "outline": "#ffd24d55",
            "outlineWidth": 6}), aspect=True)])])
    # Ten buttons share the inner ring (radius 130, 80 between centres): a 60 disc and a label
    # on a dark pill under it keep neighbours and their names apart over any scene.
    label_pill = sprite("ActionLabel", box_sprite(32, 16, "#1e2630c8", None, radius=7, border=7))
    circle_button = node("ItemActionPrefabCircle", rect(size=(60, 60)), [image(S_ROUND, raycast=True), button()], [
        node("icon", stretch((10, 10, 10, 10)), [image(None, aspect=True)]),
        node("active", stretch((10, 10, 10, 10)), [image(None, ACCENT, aspect=True)], active=False),
        node("label", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, 0), (84, 19)), [sliced_image(label_pill)], [
            node("txt_item", stretch((3, 0, 3, 0)), [text("", 15, "#ffffff", bold=True, fit=10)]),
            node("txt_item_active", stretch((3, 0, 3, 0)), [text("", 15, ACCENT, bold=True, fit=10)],
                 active=False)])])
    return {"UI/menuActionPrefab": bar, "UI/GroupActionItem": group, "UI/ItemActionPrefab": action,
            "UI/menuActionCirclePrefab": circle, "UI/ItemActionPrefabCircle": circle_button}


def templates():
    out = {"UI/UIGameplay": layout(), "UI/menuItemPrefab": menu_panel("menuItemPrefab")}
    out["UI/menuToolPrefab"] = {"base": "UI/menuItemPrefab", "name": "menuToolPrefab"}
    out["UI/ItemPrefab"] = item_button("ItemPrefab")
    out["UI/ItemToolPrefab"] = {"base": "UI/ItemPrefab", "name": "ItemToolPrefab"}
    save = item_button("ItemSavePrefab", drag=False)
    save["children"] = [c for c in save["children"] if c["name"] != "tagnew"]
    save["children"][0]["components"][0] = stretch((5, 5, 5, 5))
    save["children"].append(node("bt_delete", rect((1, 1), (1, 1), (0.5, 0.5), (-10, -10), (26, 26)),
                                 [image(sprite("DeleteRound", {"shape": "circle", "size": vec(32, 32),
                                                               "fill": "#d9483b", "outline": "#8a241b",
                                                               "outlineWidth": 2, "shading": 0.2}), raycast=True),
                                  button()], [glyph_node("icon_delete", G_CROSS, 6)]))
    out["UI/ItemSavePrefab"] = save
    bg = item_button("ItemBgPrefab", drag=False)
    bg["children"][0]["components"][0] = stretch((5, 5, 5, 5))
    out["UI/ItemBgPrefab"] = bg
    wh = item_button("ItemWheatherPrefab", drag=False)
    wh["components"][1] = sliced_image(sprite("TileSky", box_sprite(64, 64, "#9cc4e0", "#5d88a8", 2, radius=10,
                                                                    shading=0.18, border=14)), raycast=True)
    wh["children"][0]["components"][1] = image(G_NONE, aspect=True)
    out["UI/ItemWheatherPrefab"] = wh
    out.update(action_templates())
    return out


# ---------------------------------------------------------------------------------------------
# Icons of offered items that have none: drawn from the shape sprites of the item's own template
# (its upper parts where they stand, back parts a little aside so both arms show), as marks on
# one clear square.

def read_json(path):
    full = os.path.join(ROOT, path + ".json")
    if not os.path.exists(full):
        return None
    with open(full) as f:
        return json.loads(re.sub(r"^\s*//.*$", "", f.read(), flags=re.M))


def patch_components(target, patch):
    for type_name, fields in patch.items():
        for c in target.setdefault("components", []):
            if c.get("type") == type_name:
                c.update(fields)
                break
        else:
            target["components"].append(dict(fields, type=type_name))


def find_path(root, path):
    n = root
    for name in path.split("/"):
        n = next((c for c in n.get("children", []) if c.get("name") == name), None)
        if n is None:
            return None
    return n


def resolved(path, depth=0):
    """A template tree with its base chain applied (the keys the item templates use)."""
    doc = read_json(path)
    if doc is None or depth > 8:
        return None
    if "base" not in doc:
        return doc
    root = resolved(doc["base"], depth + 1)
    if root is None:
        return None
    if "components" in doc:
        patch_components(root, doc["components"])
    for key in ("name", "transform"):
        if key in doc:
            root[key] = doc[key]
    for target, patch in doc.get("overrides", {}).items():
        n = find_path(root, target)
        if n is None:
            continue
        if "components" in patch:
            patch_components(n, patch["components"])
        n.setdefault("children", []).extend(patch.get("children", []))
        if "active" in patch:
            n["active"] = patch["active"]
    for target in doc.get("remove", []):
        parent = find_path(root, target.rsplit("/", 1)[0]) if "/" in target else root
        if parent is not None:
            parent["children"] = [c for c in parent.get("children", []) if c.get("name") != target.split("/")[-1]]
    root.setdefault("children", []).extend(doc.get("children", []))
    return root


def drawn_parts(n, x=0.0, y=0.0, out=None):
    """(order, world x, world y, sprite) of every drawn shape, ignoring turns and scales."""
    out = [] if out is None else out
    if n.get("active", True) is False:
        return out
    pos = n.get("transform", {}).get("position", {})
    x, y = x + pos.get("x", 0), y + pos.get("y", 0)
    for c in n.get("components", []):
        if c.get("type") == "SpriteRenderer" and isinstance(c.get("sprite"), dict):
            back = "Back" in n.get("name", "")
            out.append((c.get("sortingOrder", 0), x + (-0.05 if back else 0.03), y, c["sprite"], n.get("name", "")))
    for child in n.get("children", []):
        drawn_parts(child, x, y, out)
    return out


def item_icon(template_path, size=96, margin=4, bust=True):
    root = resolved(template_path)
    if root is None:
        return None
    # A bust reads better on a small tile than a whole thin figure: legs, feet and hands stay out,
    # and so do the bones drawn under the flesh. Clothes show whole.
    parts = [p for p in drawn_parts(root) if p[3].get("shape") in ("box", "circle", "capsule", "polygon")
             and not (bust and any(k in p[4] for k in ("Leg", "Foot", "Hand"))) and p[4] != "bone"]
    if not parts:
        return None
    boxes = []
    for order, x, y, spr, _ in parts:
        w, h = spr["size"]["x"], spr["size"]["y"]
        ppu = spr.get("pixelsPerUnit", 100)
        pivot = spr.get("pivot", {"x": 0.5, "y": 0.5})
        left, bottom = x * 100 - pivot["x"] * w * 100 / ppu, y * 100 - pivot["y"] * h * 100 / ppu
        boxes.append((order, left, bottom, w * 100 / ppu, h * 100 / ppu, spr))
    lo_x = min(b[1] for b in boxes)
    lo_y = min(b[2] for b in boxes)
    hi_x = max(b[1] + b[3] for b in boxes)
    hi_y = max(b[2] + b[4] for b in boxes)
    k = (size - 2 * margin) / max(hi_x - lo_x, hi_y - lo_y)
    ox = (size - (hi_x - lo_x) * k) / 2 - lo_x * k
    oy = (size - (hi_y - lo_y) * k) / 2 - lo_y * k
    marks = []
    for order, left, bottom, w, h, spr in sorted(boxes, key=lambda b: b[0]):
        m = {"shape": spr["shape"], "fill": spr.get("fill", "#ffffff"), "clip": False}
        if spr.get("outline"):
            m["outline"] = spr["outline"]
            m["outlineWidth"] = max(1, round(spr.get("outlineWidth", 0) * k, 2))
        if spr.get("shading"):
            m["shading"] = spr["shading"]
        if spr.get("radius"):
            m["radius"] = round(spr["radius"] * k, 2)
        if spr["shape"] == "polygon":
            sx, sy = w / spr["size"]["x"], h / spr["size"]["y"]
            m["points"] = [vec(ox + (left + p["x"] * sx) * k, oy + (bottom + p["y"] * sy) * k) for p in spr["points"]]
        else:
            m["at"] = vec(ox + left * k, oy + bottom * k)
            m["size"] = vec(max(1, w * k), max(1, h * k))
        marks.append(m)
    return {"shape": "box", "size": vec(size, size), "fill": CLEAR, "marks": marks}


def missing_icons():
    """Icons of the rows the menus offer whose icon resource does not exist."""
    out = {}
    with open(os.path.join(ROOT, "dataItems.csv"), newline="") as f:
        for row in csv.DictReader(f):
            path = row["spriteUIPath"]
            if row["isHideItem"] == "True" or not path or os.path.exists(os.path.join(ROOT, path + ".json")) \
                    and not is_ours(path):
                continue
            doc = item_icon(row["prefabPath"], bust=row["groupType"] != "Clothes")
            if doc:
                out[path] = doc
    return out


def is_ours(path):
    full = os.path.join(ROOT, path + ".json")
    with open(full) as f:
        return f.readline().startswith(HEADER.strip())


def main():
    for path, doc in missing_icons().items():
        write(path, doc)
    for path, doc in templates().items():
        write(path, doc)
    for path, doc in SPRITES.items():
        write(path, doc)


if __name__ == "__main__":
    main()
