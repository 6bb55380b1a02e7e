#!/usr/bin/env python3
"""Writes the popups and panels of play under content/Resources/, in the look of the in-game
screen (tools/make_gameplay_ui.py, whose drawing helpers it uses):

  UI/PopupSettingGameplay.json   the pause popup ("bt_continue", "bt_quit")
  UI/UIControllHuman.json        the control panel of a human taken over: joystick, aim pad,
                                 "bt_jump", "bt_active" with its "active" mark, "bt_close"
  UI/UITutorial.json             the tutorial popup: twelve picture pages, dots, paging, close,
                                 its "show" and "hide" animations
  UI/dotUI.json                  one page dot (its first child is the mark of the page shown)
  UI/PopupMaintain.json          the maintenance notice
  Sprites/UI/Tut<Page>.json      the picture of each tutorial page

Run from the repository root: python3 tools/make_hud_popups.py
"""
import make_gameplay_ui as ui
from make_gameplay_ui import (ACCENT, ACCENT_EDGE, CLEAR, DARK, GLYPH, GLYPH_DIM, PANEL, PANEL_EDGE, S_BUTTON,
                              S_BUTTON_ACCENT, S_PANEL, S_PANEL_EDGED, S_ROUND, S_ROUND_ON, button, glyph_node,
                              image, m_box, m_capsule, m_circle, m_line, m_poly, node, rect, sliced_image, sprite,
                              stretch, text, vec)

OURS = set()


def own_sprite(name, doc):
    path = sprite(name, doc)
    OURS.add(path)
    return path


def dim_background():
    return node("bg", stretch(), [image(None, "#000000b4", raycast=True)])


def label_button(name, label, rt, accent=False, size=22):
    return node(name, rt, [sliced_image(S_BUTTON_ACCENT if accent else S_BUTTON, raycast=True), button()],
                [node("label", stretch(), [text(label, size, DARK if accent else "#ffffff", bold=True, fit=14)])])


def round_button(name, glyph_path, rt, extra=None, inset=12):
    return node(name, rt, [image(S_ROUND, raycast=True, aspect=True), button()],
                [glyph_node("icon", glyph_path, inset)] + (extra or []))


# ---------------------------------------------------------------------------------------------
# The pause popup.

G_PAUSED = own_sprite("GlyphPaused", ui.glyph([m_box(14, 8, 13, 48, ACCENT, radius=3),
                                               m_box(37, 8, 13, 48, ACCENT, radius=3)]))
G_HOME = own_sprite("GlyphHome", ui.glyph([m_poly([(32, 60), (60, 32), (52, 32), (52, 4), (12, 4), (12, 32),
                                                   (4, 32)]), m_box(26, 4, 12, 20, DARK)]))


def pause_popup():
    panel = node("panel", rect(size=(440, 300)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -22), (54, 54)), [image(G_PAUSED, aspect=True)]),
        node("txt_title", rect((0, 1), (1, 1), (0.5, 1), (0, -82), (-40, 40)), [text("PAUSED", 34, ACCENT, bold=True)]),
        label_button("bt_continue", "CONTINUE", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 98), (300, 58)), accent=True,
                     size=24),
        node("bt_quit", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 26), (300, 58)),
             [sliced_image(S_BUTTON, raycast=True), button()],
             [node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (18, 0), (32, 32)), [image(G_HOME, aspect=True)]),
              node("label", stretch((40, 0, 0, 0)), [text("QUIT TO HOME", 22, "#ffffff", bold=True, fit=14)])]),
    ])
    return node("PopupSettingGameplay", stretch(), [{"type": "PopupSettingGameplay"}], [dim_background(), panel])


# ---------------------------------------------------------------------------------------------
# The human control panel.

G_JUMP = own_sprite("GlyphJump", ui.glyph([m_poly([(32, 60), (58, 32), (42, 32), (42, 14), (22, 14), (22, 32),
                                                   (6, 32)]), m_box(14, 2, 36, 7, GLYPH_DIM, radius=3)]))
G_HAND = own_sprite("GlyphHand", ui.glyph([
    m_capsule(10, 26, 10, 26), m_capsule(21, 30, 10, 30), m_capsule(32, 30, 10, 28), m_capsule(43, 26, 10, 24),
    m_box(10, 6, 43, 34, radius=12), m_poly([(10, 22), (2, 36), (8, 40), (16, 30)])]))
G_AIM = own_sprite("GlyphAim", ui.glyph([
    m_circle(8, 8, 48, fill=CLEAR, outline="#ffffff", width=4), m_circle(24, 24, 16, fill=ACCENT),
    m_box(30, 0, 4, 16), m_box(30, 48, 4, 16), m_box(0, 30, 16, 4), m_box(48, 30, 16, 4)], 64))
S_PAD = own_sprite("JoystickPad", {"shape": "circle", "size": vec(128, 128), "fill": "#1e263099",
                                    "outline": "#eef3f780", "outlineWidth": 4})
S_KNOB = own_sprite("JoystickKnob", {"shape": "circle", "size": vec(64, 64), "fill": "#eef3f7", "outline": "#6b7b88",
                                      "outlineWidth": 3, "shading": 0.25})
S_AIM_PAD = own_sprite("AimPad", {"shape": "circle", "size": vec(128, 128), "fill": "#1e263066",
                                   "outline": "#ffd24d80", "outlineWidth": 4})


def control_panel():
    joystick = node("joystick", rect((0, 0), (0, 0), (0.5, 0.5), (150, 140), (250, 250)),
                    [image(None, "#ffffff00", raycast=True), {"type": "VirtualJoystick", "offset": 0.75}], [
                        node("Background", rect(size=(180, 180)), [image(S_PAD, aspect=True)], [
                            node("Knob", rect(size=(76, 76)), [image(S_KNOB, aspect=True)])])])
    aim = node("aimPad", rect((1, 0), (1, 0), (0.5, 0.5), (-150, 140), (200, 200)),
               [image(S_AIM_PAD, raycast=True, aspect=True), {"type": "RangeAimWeaponController"}],
               [node("icon", rect(size=(70, 70)), [image(G_AIM, aspect=True)]),
                node("label", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -4), (160, 24)),
                     [text("HOLD TO AIM", 16, GLYPH, bold=True)])])
    children = [
        joystick, aim,
        round_button("bt_jump", G_JUMP, rect((1, 0), (1, 0), (0.5, 0.5), (-300, 90), (84, 84))),
        round_button("bt_active", G_HAND, rect((1, 0), (1, 0), (0.5, 0.5), (-300, 190), (84, 84)),
                     [node("active", stretch((-4, -4, -4, -4)), [image(S_ROUND_ON, aspect=True)], active=False)]),
        round_button("bt_close", ui.G_CROSS, rect((1, 1), (1, 1), (0.5, 0.5), (-40, -40), (60, 60)), inset=14),
        # On a dark backing, so that it reads over any sky.
        node("hintBacking", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (460, 36)),
             [sliced_image(S_PANEL, "#0e1419c8")],
             [node("txt_hint", stretch((10, 2, 10, 2)), [text("Walk with the stick, jump, pick up and aim", 18, GLYPH)])]),
    ]
    return node("UIControllHuman", stretch(), [{"type": "UIControllHuman"}], children)


# ---------------------------------------------------------------------------------------------
# Tutorial pictures: small scenes on a 560 x 300 card, drawn with the game's own shapes.

W, H = 560, 300
SKY = "#3b5368"
GROUND = "#5c8a4a"
GROUND_EDGE = "#3f6633"
SKIN = "#f0c39a"
SHIRT = "#3f7fc4"
TROUSERS = "#2d3e52"
WOOD = "#b9824f"
WOOD_EDGE = "#7d5530"
STEEL = "#9aa9b8"
RED = "#e0483c"


def scene(marks):
    base = [m_box(0, 0, W, H, SKY, radius=14), m_box(0, 0, W, 60, GROUND, radius=14), m_box(0, 54, W, 8, GROUND_EDGE)]
    return {"shape": "box", "size": vec(W, H), "fill": CLEAR, "marks": [dict(m, clip=False) for m in base + marks]}


def human(x, y=60, shirt=SHIRT, head=SKIN, facing=1, s=1.0):
    """A standing ragdoll of about 150 px, feet at (x, y)."""
    f = facing
    return [
        m_capsule(x - 14 * s, y, 12 * s, 58 * s, TROUSERS), m_capsule(x + 2 * s, y, 12 * s, 58 * s, TROUSERS),
        m_capsule(x - 18 * s, y + 52 * s, 36 * s, 60 * s, shirt),
        m_capsule(x + (4 if f > 0 else -14) * s, y + 64 * s, 10 * s, 44 * s, SKIN),
        m_circle(x - 17 * s, y + 110 * s, 34 * s, fill=head, outline="#00000040", width=2),
        m_circle(x + (6 if f > 0 else -12) * s, y + 128 * s, 6 * s, fill=DARK),
    ]


def finger(x, y, taps=0):
    """A pointing finger whose tip is at (x, y), with tap ripples."""
    marks = [m_circle(x - 10 - 16 * i, y - 10 - 16 * i, 20 + 32 * i, fill=CLEAR, outline=ACCENT, width=3)
             for i in range(taps)]
    return marks + [
        m_capsule(x - 7, y - 46, 14, 48, "#f6d3b3"),
        m_box(x - 14, y - 86, 40, 46, "#f6d3b3", radius=12),
        m_capsule(x + 6, y - 62, 12, 26, "#f6d3b3"),
        m_box(x - 14, y - 96, 40, 12, "#c9a07c", radius=4),
    ]


def crate(x, y, size=60):
    return [m_box(x, y, size, size, WOOD, radius=4, outline=WOOD_EDGE, width=3),
            m_line([(x + 6, y + 6), (x + size - 6, y + size - 6)], 4, WOOD_EDGE),
            m_line([(x + 6, y + size - 6), (x + size - 6, y + 6)], 4, WOOD_EDGE)]


def arrow(points, colour=ACCENT, width=6):
    (x0, y0), (x1, y1) = points[-2], points[-1]
    dx, dy = x1 - x0, y1 - y0
    n = max(1e-6, (dx * dx + dy * dy) ** 0.5)
    ux, uy = dx / n, dy / n
    head = [(x1 + ux * 14, y1 + uy * 14), (x1 - uy * 12, y1 + ux * 12), (x1 + uy * 12, y1 - ux * 12)]
    return [m_line(points, width, colour), m_poly(head, colour)]


def mini_button(x, y, glyph_marks_colour=GLYPH, on=False, r=22):
    marks = [m_circle(x - r, y - r, 2 * r, fill=PANEL, outline=ACCENT if on else PANEL_EDGE, width=4 if on else 2)]
    return marks


def gun(x, y, facing=1):
    f = facing
    return [m_box(x if f > 0 else x - 70, y, 70, 16, STEEL, radius=3, outline="#5e6d7b", width=2),
            m_poly([(x + 8 * f, y + 2), (x + 24 * f, y + 2), (x + 20 * f, y - 24), (x + 6 * f, y - 24)], "#5e6d7b")]


def knife(x, y):
    return [m_poly([(x, y), (x + 60, y + 8), (x + 60, y + 14), (x, y + 14)], "#dfe6ec", outline="#8a98a5", width=2),
            m_box(x - 26, y + 2, 28, 12, "#8c5a33", radius=3)]


PICTURES = {
    "DropItem": [m_box(24, 90, 110, 180, PANEL, radius=10, outline=PANEL_EDGE, width=3),
                 m_box(36, 196, 40, 40, "#3a4c5c", radius=6), m_box(82, 196, 40, 40, "#3a4c5c", radius=6),
                 m_box(36, 146, 40, 40, ACCENT, radius=6), m_box(82, 146, 40, 40, "#3a4c5c", radius=6),
                 m_box(44, 154, 24, 24, WOOD, radius=3)]
                + crate(330, 150, 64) + [m_line([(318, 226), (318, 256)], 4, GLYPH_DIM),
                                         m_line([(362, 230), (362, 270)], 4, GLYPH_DIM),
                                         m_line([(406, 226), (406, 256)], 4, GLYPH_DIM)]
                + finger(362, 110, 2),
    "HoldAndUseMiniBar": [m_box(40, 70, 56, 200, PANEL, radius=12, outline=PANEL_EDGE, width=3),
                          m_box(464, 70, 56, 200, PANEL, radius=12, outline=PANEL_EDGE, width=3)]
                         + mini_button(68, 230, on=True) + mini_button(68, 170) + mini_button(68, 110)
                         + mini_button(492, 230) + mini_button(492, 170, on=True) + mini_button(492, 110)
                         + gun(230, 160) + finger(262, 164, 0),
    "ShowMenuAction": human(280, 60) + [
        m_circle(280 + 100 * dx - 20, 150 + 100 * dy - 20, 40, fill=PANEL, outline=ACCENT, width=3)
        for dx, dy in ((0, 1.15), (0.95, 0.5), (0.95, -0.5), (-0.95, 0.5), (-0.95, -0.5))] + finger(300, 190, 2),
    "HumanHoldWeapon": human(220, 60) + knife(262, 124)
                       + arrow([(360, 130), (300, 130)]) + mini_button(460, 200, on=True)
                       + [m_poly([(452, 186), (468, 196), (452, 214)], ACCENT)] + finger(470, 196, 1),
    "MultilSelect": crate(150, 62, 56) + crate(230, 62, 56) + crate(190, 118, 56)
                    + [m_box(124, 44, 222, 164, "#ffd24d22", outline=ACCENT, width=3)]
                    + [m_line([(346, 208), (420, 250)], 3, GLYPH_DIM)] + finger(346, 208, 1)
                    + [m_circle(420, 226, 60, fill=CLEAR, outline=GLYPH, width=4),
                       m_line([(450, 256), (450, 276)], 4, GLYPH), m_line([(450, 256), (464, 248)], 4, GLYPH)],
    "HumanAutoAttack": human(150, 60, SHIRT) + human(410, 60, RED, facing=-1) + knife(190, 124)
                       + [m_line([(250, 230), (310, 290)], 7, GLYPH), m_line([(310, 230), (250, 290)], 7, GLYPH),
                          m_line([(244, 246), (262, 228)], 5, RED), m_line([(298, 228), (316, 246)], 5, RED)],
    "UseConnectTool": crate(90, 62, 70) + [m_box(360, 180, 120, 26, STEEL, radius=4, outline="#5e6d7b", width=2)]
                      + [m_line([(160, 130), (220, 160), (300, 180), (370, 193)], 5, "#d6b25e"),
                         m_circle(150, 120, 20, fill=ACCENT), m_circle(360, 183, 20, fill=ACCENT)]
                      + finger(370, 193, 1),
    "ResizeObject": [m_box(180, 62, 150, 150, "#ffd24d18", outline=ACCENT, width=3)] + crate(190, 62, 90)
                    + [m_box(300, 182, 30, 30, "#f4f7fa", radius=6, outline=ACCENT_EDGE, width=2)]
                    + arrow([(290, 150), (330, 190)]) + finger(318, 196, 0),
    "UsePower": human(420, 60, SHIRT, facing=-1)
                + [m_poly([(236, 300), (200, 200), (236, 200), (206, 80), (286, 224), (246, 224), (276, 300)], ACCENT,
                          outline=ACCENT_EDGE, width=3),
                   m_circle(176, 56, 120, 30, "#ffd24d66")] + finger(240, 70, 2),
    "ActiveSyringe": human(420, 60, SHIRT, head="#e0483c", facing=-1)
                     + [m_box(120, 150, 90, 22, "#e9f4fb", radius=6, outline="#8a98a5", width=2),
                        m_box(150, 152, 50, 18, "#6fdc7f", radius=4), m_box(96, 156, 26, 10, STEEL, radius=2),
                        m_line([(210, 161), (240, 161)], 3, "#8a98a5")]
                     + arrow([(250, 164), (320, 180), (372, 196)], GLYPH_DIM, 4),
    "WearClothes": human(380, 60, "#9aa6b1")
                   + [m_poly([(110, 150), (170, 150), (170, 210), (186, 202), (198, 230), (162, 250), (152, 240),
                              (128, 240), (118, 250), (82, 230), (94, 202), (110, 210)], SHIRT,
                             outline="#274f7a", width=3)]
                   + arrow([(214, 200), (290, 190), (350, 172)]) + finger(150, 196, 0),
    "UseYonduArrow": human(130, 60, SHIRT) + human(450, 60, RED, facing=-1)
                     + [m_line([(176, 168), (260, 250), (360, 250), (420, 180)], 3, "#e0604a"),
                        m_poly([(420, 180), (404, 206), (430, 196)], "#e0604a"),
                        m_box(166, 150, 34, 10, "#5b6a77", radius=3)],
}
TUTORIAL_ORDER = ["DropItem", "HoldAndUseMiniBar", "ShowMenuAction", "HumanHoldWeapon", "MultilSelect",
                  "HumanAutoAttack", "UseConnectTool", "ResizeObject", "UsePower", "ActiveSyringe", "WearClothes",
                  "UseYonduArrow"]


S_DOT_OFF = own_sprite("DotOff", {"shape": "circle", "size": vec(16, 16), "fill": "#5b6a77"})


def tutorial_popup():
    pages = []
    for name in TUTORIAL_ORDER:
        picture = own_sprite("Tut" + name, scene(PICTURES[name]))
        pages.append(node("page" + name, rect(size=(W, H)),
                          [image(picture, aspect=True), {"type": "ItemUITutorialType", "tutType": name}]))
    panel = node("panel", rect(size=(660, 470)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-120, 40)), [text("HOW TO PLAY", 28, ACCENT,
                                                                                   bold=True)]),
        node("viewport", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -52), (W, H)), [{"type": "RectMask2D"}], [
            node("contentTut", rect(size=(W, H)), children=pages)]),
        node("txtDesciptionTut", rect((0, 0), (1, 0), (0.5, 0), (0, 46), (-100, 64)),
             [text("", 22, "#ffffff", bold=True, fit=14)]),
        node("containDots", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (300, 20)),
             [{"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter",
               "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
               "childForceExpandHeight": False}]),
        round_button("bt_prev", ui.G_CHEVRON, rect((0, 0.5), (0, 0.5), (0.5, 0.5), (0, 20), (56, 56)), inset=12),
        round_button("bt_next", ui.G_CHEVRON, rect((1, 0.5), (1, 0.5), (0.5, 0.5), (0, 20), (56, 56)), inset=12),
        round_button("bt_close", ui.G_CROSS, rect((1, 1), (1, 1), (0.5, 0.5), (-10, -10), (54, 54)), inset=14),
    ])
    # The previous button's chevron points left.
    prev = next(c for c in panel["children"] if c["name"] == "bt_prev")
    prev["children"][0]["transform"] = {"rotation": 180}
    animator = {"type": "UIAnimator", "states": [
        {"name": "show", "duration": 0.25, "ease": "OutBack", "alpha": {"from": 0, "to": 1},
         "scale": {"from": vec(0.85, 0.85), "to": vec(1, 1)}},
        {"name": "hide", "duration": 0.2, "ease": "InQuad", "alpha": {"from": 1, "to": 0},
         "scale": {"from": vec(1, 1), "to": vec(0.9, 0.9)}}]}
    return node("UITutorial", stretch(), [{"type": "CanvasGroup"}, animator, {"type": "UITutorial"}],
                [dim_background(), panel])


def dot():
    return node("dotUI", rect(size=(16, 16)), [image(S_DOT_OFF, aspect=True)],
                [node("mark", stretch(), [image(ui.S_DOT, aspect=True)], active=False)])


# ---------------------------------------------------------------------------------------------
# The maintenance notice.

G_WRENCH = own_sprite("GlyphMaintain", ui.glyph([
    m_line([(14, 12), (44, 42)], 10, GLYPH), m_circle(36, 34, 26, fill=GLYPH),
    m_circle(44, 42, 12, fill=PANEL), m_poly([(52, 40), (62, 50), (50, 62), (40, 52)], PANEL)]))


def maintain_popup():
    def row(label, name, y):
        return [node("label" + name, rect((0, 1), (0, 1), (0, 1), (40, y), (110, 30)),
                     [text(label, 20, GLYPH_DIM, "MiddleLeft", True)]),
                node(name, rect((0, 1), (1, 1), (0, 1), (150, y), (-190, 30)), [text("", 20, "#ffffff", "MiddleLeft")])]
    panel = node("panel", rect(size=(520, 340)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (-150, -18), (44, 44)), [image(G_WRENCH, aspect=True)]),
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 1), (20, -18), (300, 44)),
             [text("MAINTENANCE", 30, ACCENT, bold=True)])]
        + row("From", "txt_timeStart", -84) + row("Until", "txt_timeEnd", -120) + [
        node("txt_message", rect((0, 0), (1, 1), (0.5, 0.5), (0, -30), (-80, -250)),
             [text("", 20, "#ffffff", "UpperLeft", fit=14)]),
        label_button("bt_close", "OK", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 20), (200, 54)), accent=True)])
    return node("PopupMaintain", stretch(), [{"type": "PopupServerMaintain"}], [dim_background(), panel])


def main():
    templates = {"UI/PopupSettingGameplay": pause_popup(), "UI/UIControllHuman": control_panel(),
                 "UI/UITutorial": tutorial_popup(), "UI/dotUI": dot(), "UI/PopupMaintain": maintain_popup()}
    for path, doc in templates.items():
        ui.write(path, doc)
    for path in sorted(OURS):
        ui.write(path, ui.SPRITES[path])


if __name__ == "__main__":
    main()
