#!/usr/bin/env python3
"""Writes the mod library, the template chooser and the mod editor under content/Resources/, in
the look of the in-game screen (tools/make_gameplay_ui.py, whose drawing helpers it uses):

  UI/UIScreenModData.json       the library of user-made items: rows, create, import, back, and
                                the delete question "panelDeleteFile"
  UI/itemFileModBar.json        one row of the library
  UI/UIChooseTemplate.json      the template chooser
  UI/CategoryModPrefab.json     one category group of the chooser
  UI/UIModEditor.json           the editor: tab column, the five panels, save, back and the two
                                questions (shrink a picture, save over a file)
  UI/ScrollViewCollider.json    one part's collider list ("ContentListCollider")
  UI/<Kind>ColliderPanel.json   one row of a collider list (box, circle, capsule)
  Other/AreaDrawing.json        a part's painting area: frame and collider on "UI", canvas child
  Other/<Kind>ColliderEdit.json a collider outline: line and four handles on "Ground"
  Objects/defIconMob.json       the icon of an item without one

The mod templates themselves come from the scripts that draw the characters and the gun
(tools/gen_humans.py), so their parts sit where they sit in play.
Run from the repository root: python3 tools/make_mod_editor.py
"""
import colorsys

import make_gameplay_ui as ui
from make_gameplay_ui import (ACCENT, ACCENT_EDGE, BG, CLEAR, DARK, GLYPH, GLYPH_DIM, PANEL, PANEL_EDGE, S_BUTTON,
                              S_BUTTON_ACCENT, S_PANEL_EDGED, S_ROUND, S_TILE, button, glyph_node, image, m_box,
                              m_circle, m_line, m_poly, node, rect, sliced_image, sprite, stretch, text, vec)
from make_hud_popups import dim_background, label_button, round_button

OURS = set()


def own_sprite(name, doc):
    path = sprite(name, doc)
    OURS.add(path)
    return path


G_PAINT = own_sprite("GlyphPaint", ui.glyph([m_poly([(10, 54), (16, 60), (50, 26), (44, 20)]),
                                             m_poly([(40, 16), (48, 24), (56, 8), (52, 4)], ACCENT)]))
G_ITEM = own_sprite("GlyphItem", ui.glyph([m_box(8, 8, 48, 48, radius=8, fill=CLEAR, outline=GLYPH, width=5),
                                           m_poly([(14, 16), (28, 34), (36, 24), (50, 16)], ACCENT)]))
G_SHAPE = own_sprite("GlyphShape", ui.glyph([m_box(8, 8, 48, 48, fill=CLEAR, outline=GLYPH, width=4),
                                             m_box(4, 4, 10, 10, ACCENT), m_box(50, 4, 10, 10, ACCENT),
                                             m_box(50, 50, 10, 10, ACCENT), m_box(4, 50, 10, 10, ACCENT)]))
G_GUN = own_sprite("GlyphGunSetting", ui.glyph([m_box(6, 34, 52, 14, radius=3),
                                                m_poly([(14, 34), (26, 34), (22, 10), (10, 10)])]))
G_CHECK = own_sprite("GlyphCheck", ui.glyph([m_line([(12, 32), (26, 18), (52, 46)], 9, ACCENT)]))
G_TRASH = ui.G_TRASH
S_FIELD = own_sprite("Field", ui.box_sprite(64, 64, "#141b21", "#0d1216", 2, radius=8, border=12))

def hls_hex(h, l, s):
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return "#%02x%02x%02x" % tuple(round(c * 255) for c in (r, g, b))


# The colour pad: flat swatches, hue across (the last column greys), light at the top and dark at
# the bottom; the editor reads the swatch under the knob from this texture.
PAD_COLUMNS, PAD_ROWS, PAD_CELL = 16, 8, (6, 8)
PAD_LIGHTNESS = [0.86 - 0.1 * i for i in range(PAD_ROWS)]
S_COLOUR_PAD = own_sprite("ColourPad", {
    "shape": "box", "size": vec(PAD_COLUMNS * PAD_CELL[0], PAD_ROWS * PAD_CELL[1]), "fill": "#808080", "marks": [
        dict(m_box(c * PAD_CELL[0], (PAD_ROWS - 1 - r) * PAD_CELL[1], PAD_CELL[0], PAD_CELL[1],
                   hls_hex(c / (PAD_COLUMNS - 1), PAD_LIGHTNESS[r], 0 if c == PAD_COLUMNS - 1 else 0.62)),
             clip=False)
        for r in range(PAD_ROWS) for c in range(PAD_COLUMNS)]})
# The palette buttons: skin tones, shirt and trouser colours, steel grey, white and near black.
PALETTE = ["#f2c49b", "#e5b089", "#e4513f", "#c62e2e", "#f4c430", "#3f7fe0", "#46b553", "#3e5f8a", "#6b4f3a",
           "#8196ad", "#ffffff", "#2b2f3a"]


def title(value, pos=(0, -28), size=30):
    return node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 0.5), pos, (600, 44)), [text(value, size, ACCENT, bold=True)])


def field(name, rt, value="", placeholder="", limit=0):
    comp = {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder", "text": value}
    if limit:
        comp["characterLimit"] = limit
    return node(name, rt, [sliced_image(S_FIELD, raycast=True), comp], [
        node("Placeholder", stretch((10, 2, 10, 2)), [text(placeholder, 18, GLYPH_DIM, "MiddleLeft")]),
        node("Text", stretch((10, 2, 10, 2)), [text(value, 18, "#ffffff", "MiddleLeft")])])


def labelled_field(name, label, y, value="", width=268):
    return [node("lb_" + name, rect((0, 1), (0, 1), (0, 0.5), (16, y), (120, 30)),
                 [text(label, 17, GLYPH_DIM, "MiddleLeft")]),
            field(name, rect((1, 1), (1, 1), (1, 0.5), (-16, y), (width - 140, 36)), value)]


def dropdown(name, rt, options):
    return node(name, rt, [sliced_image(S_FIELD, raycast=True),
                           {"type": "Dropdown", "options": [{"text": o} for o in options], "captionText": "Label",
                            "itemHeight": 34}],
                [node("Label", stretch((10, 0, 30, 0)), [text(options[0] if options else "", 17, "#ffffff",
                                                               "MiddleLeft", fit=11)]),
                 node("Arrow", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-15, 0), (18, 18)),
                      [image(ui.G_CHEVRON, GLYPH_DIM, aspect=True)], rotation={"x": 0, "y": 0, "z": -90})])


def slider(name, lo, hi, value, y):
    s = ui.slider(name, lo, hi, value)
    s["components"][0] = rect((0, 1), (1, 1), (0.5, 0.5), (0, y), (-40, 36))
    return s


def side_panel(name, label, height, children):
    kids = [node("title", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-24, 28)), [text(label, 20, ACCENT, "MiddleLeft",
                                                                                      True)])] + children
    return node(name, rect((1, 0.5), (1, 0.5), (1, 0.5), (-12, -10), (300, height)),
                [sliced_image(S_PANEL_EDGED, raycast=True)], kids, active=False)


def question(name, message, cancel, ok, ok_label):
    panel = node("panel", rect(size=(460, 230)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_message", rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-40, 110)), [text(message, 22, "#ffffff",
                                                                                        fit=14)]),
        label_button(cancel, "CANCEL", rect((0.5, 0), (0.5, 0), (0.5, 0), (-110, 26), (190, 56))),
        label_button(ok, ok_label, rect((0.5, 0), (0.5, 0), (0.5, 0), (110, 26), (190, 56)), accent=True)])
    return node(name, stretch(), [], [dim_background(), panel], active=False)


def check_button(name, label, y, on=False):
    return node(name, rect((0, 1), (1, 1), (0.5, 0.5), (0, y), (-32, 40)), [image(None, "#ffffff00", raycast=True),
                                                                             button()], [
        node("mark", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (20, 0), (34, 34)), [image(G_CHECK, aspect=True)],
             active=on),
        node("box", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (20, 0), (34, 34)), [sliced_image(S_FIELD)]),
        node("label", stretch((48, 0, 0, 0)), [text(label, 18, "#ffffff", "MiddleLeft")])])


def vertical_list(content_name, spacing=8, inset=(0, 0, 0, 0)):
    return node("Scroll View", stretch(inset),
                [{"type": "ScrollRect", "content": "Viewport/" + content_name, "viewport": "Viewport",
                  "horizontal": False, "movementType": "Elastic"}], [
                    node("Viewport", stretch(), [{"type": "RectMask2D"}, image(None, "#ffffff00", raycast=True)], [
                        node(content_name, rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                             [{"type": "VerticalLayoutGroup", "spacing": spacing, "childControlWidth": True,
                               "childControlHeight": False, "childForceExpandWidth": True,
                               "childForceExpandHeight": False, "padding": {"top": 4, "bottom": 4}},
                              {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])])


# ---------------------------------------------------------------------------------------------
# The library.

def library():
    delete = question("panelDeleteFile", "Delete this item and its files?", "bt_cancel", "bt_ok", "DELETE")
    return node("UIScreenModData", stretch(), [{"type": "UIScreenMobData"}], [
        node("bg", stretch(), [image(None, BG, raycast=True)]),
        title("MY ITEMS"),
        label_button("bt_back", "BACK", rect((0, 1), (0, 1), (0, 0.5), (16, -30), (130, 50))),
        label_button("bt_load", "IMPORT", rect((1, 1), (1, 1), (1, 0.5), (-206, -30), (140, 50))),
        label_button("bt_create_new", "CREATE NEW", rect((1, 1), (1, 1), (1, 0.5), (-16, -30), (180, 50)),
                     accent=True),
        vertical_list("ContentMobFile", inset=(60, 16, 60, 66)),
        delete])


def library_row():
    return node("itemFileModBar", rect(size=(900, 84)),
                [sliced_image(S_PANEL_EDGED, raycast=True), {"type": "LayoutElement", "preferredHeight": 84,
                                                             "minHeight": 84}], [
        node("iconTile", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (48, 0), (70, 70)), [sliced_image(S_TILE)]),
        node("img_icon", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (48, 0), (60, 60)), [image(None, aspect=True)]),
        node("txt_file_name", stretch((100, 0, 330, 0)), [text("", 24, "#ffffff", "MiddleLeft", True, fit=14)]),
        node("bt_select", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-282, 0), (56, 56)),
             [sliced_image(S_FIELD, raycast=True), button()],
             [node("v_selected", stretch((6, 6, 6, 6)), [image(G_CHECK, aspect=True)])]),
        label_button("bt_edit", "EDIT", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-178, 0), (120, 52))),
        round_button("bt_delete", G_TRASH, rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-64, 0), (58, 58)), inset=13)])


# ---------------------------------------------------------------------------------------------
# The template chooser.

def chooser():
    return node("UIChooseTemplate", stretch(), [{"type": "UIChooseTemplate"}], [
        node("bg", stretch(), [image(None, BG, raycast=True)]),
        title("CHOOSE A TEMPLATE"),
        round_button("bt_close", ui.G_CROSS, rect((1, 1), (1, 1), (0.5, 0.5), (-40, -30), (56, 56)), inset=14),
        vertical_list("Content", 14, inset=(60, 16, 60, 66))])


def category_group():
    return node("CategoryModPrefab", rect(size=(900, 150)),
                [{"type": "LayoutElement", "preferredHeight": 150, "minHeight": 150}], [
        node("txt_category", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-12, 34)),
             [text("", 22, ACCENT, "MiddleLeft", True)]),
        node("content", stretch((0, 0, 0, 38)),
             [{"type": "GridLayoutGroup", "cellSize": vec(100, 100), "spacing": vec(12, 12),
               "constraint": "FixedRowCount", "constraintCount": 1}])])


# ---------------------------------------------------------------------------------------------
# The editor.

TABS = [("bt_set_item_setting", "ITEM", G_ITEM), ("bt_select_texture", "PAINT", G_PAINT),
        ("bt_set_collider", "SHAPE", G_SHAPE), ("bt_set_properties", "GUN", G_GUN),
        ("bt_set_human_setting", "HUMAN", ui.G_LIVING)]
CATEGORIES = ["Living", "Stabbing", "FireArm", "Explosive", "Material", "Chemical", "Vehicle", "Mechanics"]


def tab_button(i, name, label, glyph_path):
    return node(name, rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -i * 86), (78, 78)),
                [sliced_image(S_BUTTON, raycast=True), button()], [
                    glyph_node("icon", glyph_path, 0, rotation=None) | {"components": [
                        rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (42, 42)), image(glyph_path, aspect=True)]},
                    node("label", rect((0, 0), (1, 0), (0.5, 0), (0, 4), (0, 22)),
                         [text(label, 14, "#ffffff", bold=True)])], active=name != "bt_set_human_setting")


def editor():
    tabs = node("ContentLeftButton", rect((0, 0.5), (0, 0.5), (0, 0.5), (12, -10), (78, 420)), [],
                [tab_button(i, *t) for i, t in enumerate(TABS)])
    item = side_panel("panelItemSetting", "ITEM", 400, [
        node("lb_name", rect((0, 1), (0, 1), (0, 0.5), (16, -58), (200, 26)), [text("Name", 17, GLYPH_DIM, "MiddleLeft")]),
        field("InputFieldName", rect((0, 1), (1, 1), (0.5, 0.5), (0, -90), (-32, 40)), "Untitled", "Name", 40),
        node("lb_type", rect((0, 1), (0, 1), (0, 0.5), (16, -128), (200, 26)), [text("Menu", 17, GLYPH_DIM, "MiddleLeft")]),
        dropdown("dropDownType", rect((0, 1), (1, 1), (0.5, 0.5), (0, -160), (-32, 40)), CATEGORIES),
        node("iconTile", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -252), (116, 116)), [sliced_image(S_TILE)]),
        node("item_icon", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -252), (100, 100)), [image(None, aspect=True)]),
        label_button("bt_load_icon", "IMPORT ICON", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (220, 50)))])
    texture = side_panel("panelSelectTexture", "PAINT", 300, [
        node("lb_scale", rect((0, 1), (0, 1), (0, 0.5), (16, -56), (240, 26)),
             [text("Picture size", 17, GLYPH_DIM, "MiddleLeft")]),
        slider("SliderScaleTexture", 0.15, 1.85, 1, -90),
        label_button("bt_load_texture", "IMPORT PICTURE", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 84), (240, 50))),
        label_button("bt_edit", "DRAW", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 20), (240, 50)), accent=True)])
    colours = node("ContentListColor", rect((0, 1), (1, 1), (0.5, 1), (0, -214), (-32, 62)),
                   [{"type": "GridLayoutGroup", "cellSize": vec(38, 28), "spacing": vec(6, 6),
                     "constraint": "FixedColumnCount", "constraintCount": 6}],
                   [node("colour%d" % i, rect(size=(38, 28)), [image(ui.S_PANEL, c, raycast=True), button()])
                    for i, c in enumerate(PALETTE)])
    draw = side_panel("panelDrawItem", "DRAW", 420, [
        round_button("bt_back_draw", ui.G_CHEVRON, rect((1, 1), (1, 1), (0.5, 0.5), (-96, -24), (40, 40)), inset=9)
        | {"transform": {"rotation": {"x": 0, "y": 0, "z": 180}}},
        round_button("bt_undo_draw", ui.G_UNDO, rect((1, 1), (1, 1), (0.5, 0.5), (-44, -24), (40, 40)), inset=9),
        node("panelColor", rect((0, 1), (0, 1), (0, 1), (16, -52), (156, 104)),
             [image(S_COLOUR_PAD, raycast=True), {"type": "PanelColorController"}], [
            node("Background", stretch(), []),
            node("Knob", rect(size=(20, 20)), [image(ui.S_ROUND_ON, aspect=True)],
                 [node("knobColor", stretch((4, 4, 4, 4)), [image(ui.S_KNOB, aspect=True)])])]),
        node("imgColorPreview", rect((1, 1), (1, 1), (1, 1), (-16, -70), (96, 96)), [image(ui.S_PANEL, "#e4513f")]),
        colours,
        node("lb_opacity", rect((0, 1), (0, 1), (0, 0.5), (16, -300), (160, 26)),
             [text("Opacity", 17, GLYPH_DIM, "MiddleLeft")]),
        slider("SliderOpacity", 0, 100, 100, -334) | {},
        node("txt_opacity", rect((1, 1), (1, 1), (1, 0.5), (-16, -300), (90, 26)), [text("100%", 18, ACCENT,
                                                                                         "MiddleRight", True)])])
    collider = side_panel("panelSetCollider", "SHAPE", 420, [
        node("containScrollviewCollider", stretch((8, 70, 8, 44)), []),
        label_button("bt_add_collider", "ADD BOX", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (200, 48)),
                     accent=True)])
    properties = side_panel("panelSetProperties", "GUN", 400,
                            labelled_field("InputFieldDamage", "Damage", -58, "12", 300)
                            + labelled_field("InputFieldFirerate", "Shot delay", -104, "0.8", 300)
                            + labelled_field("InputFieldBulletPerShot", "Bullets", -150, "6", 300)
                            + [check_button("bt_muzzle_flash", "Muzzle flash", -206, True),
                               check_button("bt_bullet_shell", "Bullet shells", -254, True),
                               check_button("bt_canburn", "Can burn", -302, True)])
    resize = question("panelResize", "The picture is larger than allowed. Shrink it to fit?", "bt_cancel_resize",
                      "bt_ok_resize", "SHRINK")
    override = question("panelOverrideFile", "An item with this name exists. Save over it?", "bt_cancel_override",
                        "bt_ok_override", "SAVE OVER")
    return node("UIModEditor", stretch(), [{"type": "UIModEditor"}], [
        node("topBar", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 64)), [image(None, "#1e2630d0", raycast=True)]),
        label_button("bt_back", "BACK", rect((0, 1), (0, 1), (0, 0.5), (16, -32), (130, 48))),
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -32), (400, 40)),
             [text("ITEM EDITOR", 26, ACCENT, bold=True)]),
        label_button("bt_save", "SAVE", rect((1, 1), (1, 1), (1, 0.5), (-16, -32), (150, 48)), accent=True),
        tabs, item, texture, draw, collider, properties, resize, override])


def collider_list():
    return node("ScrollViewCollider", stretch(), [], [vertical_list("ContentListCollider", 6)])


def collider_row(name, fields):
    kids = [dropdown("dropDownCollider", rect((0, 1), (1, 1), (0, 0.5), (8, -22), (-64, 34)), ["Box", "Circle",
                                                                                                  "Capsule"]),
            round_button("bt_remove_collider", G_TRASH, rect((1, 1), (1, 1), (0.5, 0.5), (-26, -22), (38, 38)),
                         inset=8),
            node("colour", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (6, -8)), [image(ui.S_PANEL)])]
    width = 1.0 / len(fields)
    for i, (field_name, label) in enumerate(fields):
        lo, hi = i * width, (i + 1) * width
        kids.append(node("lb_" + field_name, rect((lo, 0), (hi, 0), (0.5, 0), (0, 44), (-6, 18)),
                         [text(label, 13, GLYPH_DIM)]))
        kids.append(field(field_name, rect((lo, 0), (hi, 0), (0.5, 0), (0, 6), (-8, 36)), "0"))
    return node(name, rect(size=(280, 110)), [sliced_image(S_TILE, raycast=True),
                                             {"type": "LayoutElement", "preferredHeight": 110, "minHeight": 110}],
                kids)


def area_drawing():
    frame = {"shape": "box", "size": vec(66, 66), "fill": "#ffffff0a", "outline": "#ffd24d90", "outlineWidth": 1}
    return {"name": "AreaDrawing", "layer": "UI",
            "components": [{"type": "SpriteRenderer", "sprite": frame, "sortingLayerName": "Object",
                            "sortingOrder": 0},
                           {"type": "BoxCollider2D", "size": vec(0.64, 0.64)}],
            "children": [{"name": "canvas", "layer": "UI",
                          "components": [{"type": "SpriteRenderer", "sortingLayerName": "Object",
                                          "sortingOrder": 1}]}]}


HANDLE = {"shape": "circle", "size": vec(4, 4), "fill": "#ffffff", "outline": "#1e2630", "outlineWidth": 1}


def collider_edit(kind, handles):
    return {"name": kind + "ColliderEdit", "layer": "Ground",
            "components": [{"type": "LineRenderer", "startWidth": 0.004, "endWidth": 0.004, "useWorldSpace": True,
                            "sortingLayerName": "Effect", "sortingOrder": 40},
                           {"type": kind + "ColliderVisualize"}],
            "children": [{"name": "point%d" % i, "layer": "Ground", "transform": {"position": vec(*p)},
                          "components": [{"type": "SpriteRenderer", "sprite": HANDLE, "sortingLayerName": "Effect",
                                          "sortingOrder": 41},
                                         {"type": "CircleCollider2D", "radius": 0.02}]}
                         for i, p in enumerate(handles)]}


def default_icon():
    return {"shape": "box", "size": vec(96, 96), "fill": TILE_FILL, "outline": PANEL_EDGE, "outlineWidth": 3,
            "radius": 14, "marks": [m_circle(30, 50, 36, fill="#aebdca"), m_box(26, 14, 44, 34, "#aebdca", radius=12),
                                    m_poly([(64, 70), (80, 86), (86, 80), (70, 64)], ACCENT)]}


TILE_FILL = "#3a4c5c"


def main():
    templates = {
        "UI/UIScreenModData": library(), "UI/itemFileModBar": library_row(), "UI/UIChooseTemplate": chooser(),
        "UI/CategoryModPrefab": category_group(), "UI/UIModEditor": editor(), "UI/ScrollViewCollider": collider_list(),
        "UI/BoxColliderPanel": collider_row("BoxColliderPanel", [("inputFieldX", "X"), ("inputFieldY", "Y"),
                                                                  ("inputFieldWidth", "W"), ("inputFieldHeight", "H")]),
        "UI/CircleColliderPanel": collider_row("CircleColliderPanel", [("inputFieldX", "X"), ("inputFieldY", "Y"),
                                                                        ("inputFieldRadius", "R")]),
        "UI/CapsuleColliderPanel": collider_row("CapsuleColliderPanel", [("inputFieldX", "X"), ("inputFieldY", "Y"),
                                                                          ("inputFieldWidth", "W"),
                                                                          ("inputFieldHeight", "H")]),
        "Other/AreaDrawing": area_drawing(),
        "Other/BoxColliderEdit": collider_edit("Box", [(-0.05, -0.05), (0.05, -0.05), (0.05, 0.05), (-0.05, 0.05)]),
        "Other/CircleColliderEdit": collider_edit("Circle", [(-0.05, 0), (0, -0.05), (0.05, 0), (0, 0.05)]),
        "Other/CapsuleColliderEdit": collider_edit("Capsule", [(-0.05, 0), (0, -0.08), (0.05, 0), (0, 0.08)]),
        "Objects/defIconMob": default_icon(),
    }
    for path, doc in templates.items():
        ui.write(path, doc)
    for path in sorted(OURS):
        ui.write(path, ui.SPRITES[path])


if __name__ == "__main__":
    main()
