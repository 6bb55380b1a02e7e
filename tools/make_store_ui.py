#!/usr/bin/env python3
"""Writes the store's popups under content/Resources/, in the look of the in-game screen
(tools/make_gameplay_ui.py, whose drawing helpers it uses, and the fields of
tools/make_mod_editor.py):

  UI/PopupStore.json            the store browser: sort dropdowns with their titles, search,
                                coins, login / account, and the scrolled grid "ContentItem"
                                (empty, 2 rows)
  UI/itemMobStore.json          one tile of the grid: picture, name, author, counts, the
                                "priceCoin" and "rewardVideo" badges and the "loading" spinner
  UI/PopupDetailItemStore.json  one item: picture, texts, like, report, get, import, installed
  UI/PopupLogin.json            log in or register; the guest button
  UI/PopupQuestAccount.json     the guest account
  UI/PopupAccount.json          the account: avatar button, name and e-mail fields, password
                                change, sign out, delete
  UI/PopupChangePass.json       the old password and the new one twice
  UI/PopupReport.json           a complaint: the reason dropdown and its title, the message
  UI/PopupRewardGeneral.json    "+" the amount received, with its picture
  UI/PopupShop.json             the coin shop: "buttonTabs" (each with its "active" mark) over
                                "contentTabs"; the coins tab's free-coin button and counter
  UI/defIconItem.json           the tile's picture until its thumbnail arrives
  UI/rCoin.json                 the coin

Password fields are of password content type. Run from the repository root:
python3 tools/make_store_ui.py
"""
import make_gameplay_ui as ui
from make_gameplay_ui import (ACCENT, CLEAR, DARK, GLYPH, GLYPH_DIM, PANEL, S_BUTTON, S_BUTTON_ACCENT, S_PANEL,
                              S_PANEL_EDGED, S_TILE, button, image, m_box, m_circle, m_line, m_poly, node, rect,
                              sliced_image, sprite, stretch, text, vec)
from make_hud_popups import dim_background, label_button
from make_mod_editor import S_FIELD, dropdown

OURS = set()


def own_sprite(name, doc):
    path = sprite(name, doc)
    OURS.add(path)
    return path


COIN_DOC = {"shape": "circle", "size": vec(64, 64), "fill": "#f4c430", "outline": "#b8912a", "outlineWidth": 5,
            "shading": 0.25, "marks": [m_box(26, 16, 12, 32, "#fff1b0", radius=4)]}
DEF_ICON_DOC = {"shape": "box", "size": vec(128, 128), "fill": "#3a4c5c", "marks": [
    m_circle(40, 62, 48, fill="#5a6e80"), m_box(34, 18, 60, 44, "#5a6e80", radius=10),
    m_poly([(16, 16), (52, 60), (76, 36), (92, 52), (112, 16)], "#4b5d6e")]}

G_VIDEO = own_sprite("GlyphVideo", ui.glyph([m_box(4, 14, 40, 36, radius=6), m_poly([(46, 32), (60, 18), (60, 46)])]))
G_HEART = own_sprite("GlyphHeart", ui.glyph([m_circle(6, 24, 28), m_circle(30, 24, 28),
                                             m_poly([(8, 36), (32, 6), (56, 36)])]))
G_DOWN = own_sprite("GlyphDownload", ui.glyph([m_poly([(32, 12), (54, 34), (40, 34), (40, 58), (24, 58), (24, 34),
                                                       (10, 34)]), m_box(8, 2, 48, 7, radius=3)]))
G_FLAG = own_sprite("GlyphFlag", ui.glyph([m_box(10, 4, 6, 56), m_poly([(16, 58), (56, 48), (16, 30)], "#e4513f")]))
G_SEARCH = own_sprite("GlyphSearch", ui.glyph([m_circle(6, 22, 36, fill=CLEAR, outline="#ffffff", width=7),
                                               m_line([(36, 26), (58, 4)], 9)]))
G_USER = own_sprite("GlyphUser", ui.glyph([m_circle(20, 34, 24), m_box(10, 4, 44, 26, radius=12)]))
G_SPIN = own_sprite("GlyphSpinner", ui.glyph([m_circle(6, 6, 52, fill=CLEAR, outline="#ffffff55", width=8),
                                              m_poly([(32, 32), (32, 64), (64, 64), (64, 32)], CLEAR),
                                              m_line([(32, 58), (50, 52), (58, 34)], 8, ACCENT)]))
G_CHECK = own_sprite("GlyphInstalled", ui.glyph([m_line([(12, 32), (26, 18), (52, 46)], 9, DARK)]))
S_BADGE = own_sprite("Badge", ui.box_sprite(32, 16, "#ffffff", None, radius=7, border=7))
S_COIN = "UI/rCoin"
S_DEF_ICON = "UI/defIconItem"


def close_button(rt):
    return node("bt_close", rt, [image(ui.S_ROUND, raycast=True, aspect=True), button()],
                [node("icon", stretch((14, 14, 14, 14)), [image(ui.G_CROSS, aspect=True)])])


def field(name, rt, placeholder, password=False):
    comp = {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder", "text": ""}
    if password:
        comp["contentType"] = "Password"
    return node(name, rt, [sliced_image(S_FIELD, raycast=True), comp], [
        node("Placeholder", stretch((12, 2, 12, 2)), [text(placeholder, 19, GLYPH_DIM, "MiddleLeft")]),
        node("Text", stretch((12, 2, 12, 2)), [text("", 19, "#ffffff", "MiddleLeft")])])


def spinner(name, rt, active=False):
    return node(name, rt, [image(None, "#1e2630b4")], [
        node("icon", rect(size=(44, 44)), [image(G_SPIN, aspect=True)])], active=active)


def coin_bar(name, rt):
    return node(name, rt, [sliced_image(S_FIELD, raycast=True), button()], [
        node("icon", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (22, 0), (30, 30)), [image(S_COIN, aspect=True)]),
        node("txtCoin", stretch((42, 0, 34, 0)), [text("0", 20, ACCENT, "MiddleLeft", True)]),
        node("plus", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-18, 0), (26, 26)), [sliced_image(S_BUTTON_ACCENT)],
             [node("label", stretch(), [text("+", 20, DARK, bold=True)])])])


def count(glyph_path, name, rt, size=16):
    return node(name + "_row", rt, [], [
        node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (size + 2, size + 2)), [image(glyph_path, aspect=True)]),
        node(name, stretch((size + 6, 0, 0, 0)), [text("0", size, GLYPH, "MiddleLeft")])])


# ---------------------------------------------------------------------------------------------
# The browser and its tile.

CELL_W, CELL_H, SPACING = 180, 200, 12
VIEW_W, VIEW_H = 1000, 2 * CELL_H + SPACING


def sort_dropdown(name, title_name, title, x, width, options):
    d = dropdown(name, rect((0, 1), (0, 1), (0, 0.5), (x, -92), (width, 38)), options)
    # The caption is hidden until the player touches the dropdown; the title shows in its place.
    d["children"][0]["active"] = False
    d["children"].append(node(title_name, stretch((10, 0, 30, 0)), [text(title, 17, GLYPH_DIM, "MiddleLeft", fit=11)]))
    return d


def store_popup():
    view = node("Scroll View", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (VIEW_W, VIEW_H)),
                [{"type": "ScrollRect", "content": "Viewport/ContentItem", "viewport": "Viewport",
                  "horizontal": True, "vertical": False, "movementType": "Elastic"}], [
                    node("Viewport", stretch(), [{"type": "RectMask2D"}, image(None, "#ffffff00", raycast=True)], [
                        node("ContentItem", rect((0, 1), (0, 1), (0, 1), (0, 0), (VIEW_W, VIEW_H)),
                             [{"type": "GridLayoutGroup", "cellSize": vec(CELL_W, CELL_H),
                               "spacing": vec(SPACING, SPACING), "startAxis": 1, "constraint": "FixedRowCount",
                               "constraintCount": 2, "childAlignment": "UpperLeft"},
                              {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])])])
    panel = node("panel", stretch((24, 14, 24, 14)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0, 1), (0, 1), (0, 0.5), (28, -36), (240, 44)),
             [text("STORE", 32, ACCENT, "MiddleLeft", True)]),
        coin_bar("coinBar", rect((1, 1), (1, 1), (1, 0.5), (-312, -36), (150, 42))),
        label_button("bt_login", "LOG IN", rect((1, 1), (1, 1), (1, 0.5), (-86, -36), (210, 46)), accent=True, size=20),
        node("bt_account", rect((1, 1), (1, 1), (1, 0.5), (-86, -36), (210, 46)),
             [sliced_image(S_BUTTON, raycast=True), button()],
             [node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (28, 28)), [image(G_USER, aspect=True)]),
              node("label", stretch((40, 0, 0, 0)), [text("ACCOUNT", 20, "#ffffff", bold=True, fit=12)])],
             active=False),
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-42, -36), (58, 58))),
        sort_dropdown("DropdownNew", "titleDefDropdownNew", "Sort", 28, 180,
                      ["All", "Top New", "Top Download", "Top Like"]),
        sort_dropdown("DropdownCategory", "titleDefDropdownType", "Category", 220, 180, ["All"]),
        sort_dropdown("DropdownPopular", "titleDefDropdownPopular", "Popular", 412, 180,
                      ["All", "Most Popular", "Most Recent"]),
        node("search", rect((1, 1), (1, 1), (1, 0.5), (-28, -92), (420, 38)), [], [
            field("InputFieldSearch", stretch((0, 0, 44, 0)), "Search items"),
            node("icon", rect((1, 0.5), (1, 0.5), (1, 0.5), (-4, 0), (32, 32)), [image(G_SEARCH, GLYPH_DIM,
                                                                                          aspect=True)])]),
        view,
        spinner("goLoading", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (VIEW_W, VIEW_H)), active=True),
    ])
    return node("PopupStore", stretch(), [{"type": "PopupStore"}], [dim_background(), panel])


def store_tile():
    price = node("priceCoin", rect((0, 0), (0, 0), (0, 0), (8, 8), (84, 28)), [sliced_image(S_BADGE, "#1e2630")], [
        node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (4, 0), (22, 22)), [image(S_COIN, aspect=True)]),
        node("txt_price", stretch((30, 0, 4, 0)), [text("0", 17, ACCENT, "MiddleLeft", True)])])
    free = node("rewardVideo", rect((0, 0), (0, 0), (0, 0), (8, 8), (84, 28)), [sliced_image(S_BADGE, ACCENT)], [
        node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (22, 22)), [image(G_VIDEO, DARK, aspect=True)]),
        node("label", stretch((30, 0, 4, 0)), [text("FREE", 15, DARK, "MiddleLeft", True)])], active=False)
    return node("itemMobStore", rect(size=(CELL_W, CELL_H)), [sliced_image(S_TILE, raycast=True), button()], [
        node("img_icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (164, 104)), [image(S_DEF_ICON, aspect=True)]),
        node("txt_itemname", rect((0, 1), (1, 1), (0.5, 1), (0, -114), (-12, 24)),
             [text("", 18, "#ffffff", bold=True, fit=11)]),
        node("txt_author", rect((0, 1), (1, 1), (0.5, 1), (0, -136), (-12, 20)), [text("", 14, GLYPH_DIM, fit=10)]),
        price, free,
        count(G_DOWN, "txt_cntdownload", rect((1, 0), (1, 0), (1, 0), (-48, 10), (44, 24)), 14),
        count(G_HEART, "txt_cntlike", rect((1, 0), (1, 0), (1, 0), (-4, 10), (42, 24)), 14),
        spinner("loading", stretch((2, 2, 2, 2))),
    ])


# ---------------------------------------------------------------------------------------------
# The item detail.

def detail_popup():
    download = node("bt_download", rect((1, 0), (1, 0), (1, 0), (-30, 26), (280, 64)),
                    [sliced_image(S_BUTTON_ACCENT, raycast=True), button()], [
                        node("label", stretch((0, 0, 100, 0)), [text("GET", 26, DARK, bold=True)]),
                        node("goAds", rect((1, 0.5), (1, 0.5), (1, 0.5), (-12, 0), (92, 40)),
                             [sliced_image(S_BADGE, DARK)],
                             [node("icon", rect(size=(36, 36)), [image(G_VIDEO, ACCENT, aspect=True)])]),
                        node("goPriceCoin", rect((1, 0.5), (1, 0.5), (1, 0.5), (-12, 0), (92, 40)),
                             [sliced_image(S_BADGE, DARK)], [
                                 node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (28, 28)),
                                      [image(S_COIN, aspect=True)]),
                                 node("txt_price", stretch((38, 0, 6, 0)), [text("0", 20, ACCENT, "MiddleLeft",
                                                                                  True)])], active=False),
                        node("imgFillDownload", rect((0, 0), (1, 0), (0.5, 0), (0, 4), (-16, 8)),
                             [{"type": "Image", "color": "#3f7fc4", "raycastTarget": False, "imageType": "Filled",
                               "fillMethod": "Horizontal", "fillAmount": 0}], active=False)])
    imported = label_button("bt_Import", "IMPORT", rect((1, 0), (1, 0), (1, 0), (-30, 26), (280, 64)), accent=True,
                            size=26)
    imported["active"] = False
    installed = node("go_downloaded", rect((1, 0), (1, 0), (1, 0), (-30, 26), (280, 64)),
                     [sliced_image(S_PANEL, "#4f9a3a")], [
                         node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (36, 36)),
                              [image(G_CHECK, aspect=True)]),
                         node("label", stretch((50, 0, 0, 0)), [text("INSTALLED", 24, DARK, bold=True)])],
                     active=False)
    panel = node("panel", rect(size=(860, 500)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("frame", rect((0, 1), (0, 1), (0, 1), (28, -28), (380, 380)), [sliced_image(S_FIELD)], [
            node("img_icon", stretch((8, 8, 8, 8)), [image(None, aspect=True)])]),
        node("txt_itemname", rect((0, 1), (1, 1), (0, 1), (430, -28), (-500, 44)),
             [text("", 30, ACCENT, "MiddleLeft", True, fit=16)]),
        node("txt_author", rect((0, 1), (1, 1), (0, 1), (430, -76), (-460, 28)),
             [text("", 19, GLYPH_DIM, "MiddleLeft", fit=12)]),
        node("txt_description", rect((0, 1), (1, 1), (0, 1), (430, -150), (-460, 150)),
             [text("", 19, "#ffffff", "UpperLeft", fit=12)]),
        count(G_DOWN, "txt_cntdownload", rect((0, 1), (0, 1), (0, 1), (430, -114), (110, 26)), 19),
        count(G_HEART, "txt_cntlike", rect((0, 1), (0, 1), (0, 1), (550, -114), (110, 26)), 19),
        node("bt_like", rect((0, 0), (0, 0), (0, 0), (430, 108), (150, 50)), [sliced_image(S_BUTTON, raycast=True),
                                                                              button()], [
            node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (28, 28)), [image(G_HEART, "#e4513f",
                                                                                         aspect=True)]),
            node("label", stretch((40, 0, 0, 0)), [text("LIKE", 19, "#ffffff", bold=True)])]),
        node("bt_report", rect((0, 0), (0, 0), (0, 0), (594, 108), (150, 50)), [sliced_image(S_BUTTON, raycast=True),
                                                                                button()], [
            node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (28, 28)), [image(G_FLAG, aspect=True)]),
            node("label", stretch((40, 0, 0, 0)), [text("REPORT", 19, "#ffffff", bold=True)])]),
        node("coin", rect((0, 0), (0, 0), (0, 0), (28, 40), (150, 40)), [sliced_image(S_FIELD)], [
            node("icon", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (22, 0), (28, 28)), [image(S_COIN, aspect=True)]),
            node("txtCoin", stretch((42, 0, 8, 0)), [text("0", 20, ACCENT, "MiddleLeft", True)])]),
        download, imported, installed,
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (58, 58))),
    ])
    return node("PopupDetailItemStore", stretch(), [{"type": "PopupDetailItemStore"}], [dim_background(), panel])


# ---------------------------------------------------------------------------------------------
# Login and the guest account.

def account_panel(title, children, height):
    return node("panel", rect(size=(500, height)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -20), (380, 44)), [text(title, 30, ACCENT,
                                                                                          bold=True)]),
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (58, 58))),
        node("lb_name", rect((0, 1), (0, 1), (0, 0.5), (40, -90), (300, 24)), [text("Account name", 17, GLYPH_DIM,
                                                                                   "MiddleLeft")]),
        field("InputFieldAccName", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -124), (420, 46)), "Account name"),
        node("lb_password", rect((0, 1), (0, 1), (0, 0.5), (40, -168), (300, 24)), [text("Password", 17, GLYPH_DIM,
                                                                                       "MiddleLeft")]),
        field("InputFieldPassword", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -202), (420, 46)), "Password",
              password=True),
    ] + children)


def login_popup():
    panel = account_panel("LOG IN", [
        label_button("bt_login", "LOG IN", rect((0.5, 0), (0.5, 0), (0.5, 0), (-108, 92), (200, 54)), accent=True),
        label_button("bt_register", "REGISTER", rect((0.5, 0), (0.5, 0), (0.5, 0), (108, 92), (200, 54))),
        node("bt_guest", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (416, 48)), [sliced_image(S_BUTTON, raycast=True),
                                                                                  button()], [
            node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (28, 28)), [image(G_USER, aspect=True)]),
            node("label", stretch((40, 0, 0, 0)), [text("PLAY AS A GUEST", 19, "#ffffff", bold=True)])]),
    ], 400)
    return node("PopupLogin", stretch(), [{"type": "PopupLogin"}], [dim_background(), panel])


def guest_popup():
    panel = account_panel("GUEST ACCOUNT", [
        node("txt_hint", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 96), (420, 30)),
             [text("Keep the name or change it, then choose a password", 15, GLYPH_DIM, fit=11)]),
        label_button("bt_enter", "ENTER", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 26), (240, 56)), accent=True),
    ], 360)
    return node("PopupQuestAccount", stretch(), [{"type": "PopupQuestAccount"}], [dim_background(), panel])


# ---------------------------------------------------------------------------------------------
# The account and the password change.

def account_popup():
    avatar = node("bt_account", rect((0, 1), (0, 1), (0, 1), (40, -84), (150, 150)),
                  [sliced_image(S_FIELD, raycast=True), button()], [
                      node("placeholder", stretch((30, 30, 30, 30)), [image(G_USER, GLYPH_DIM, aspect=True)]),
                      node("imgAvatar", stretch((6, 6, 6, 6)), [image(None, aspect=True)]),
                      node("label", rect((0, 0), (1, 0), (0.5, 1), (0, -6), (0, 24)),
                           [text("Change picture", 15, GLYPH_DIM)])])
    panel = node("panel", rect(size=(600, 420)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -20), (380, 44)), [text("ACCOUNT", 30, ACCENT,
                                                                                           bold=True)]),
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (58, 58))),
        avatar,
        node("lb_name", rect((0, 1), (0, 1), (0, 0.5), (220, -96), (300, 24)),
             [text("Account name", 17, GLYPH_DIM, "MiddleLeft")]),
        field("InputFieldAccName", rect((0, 1), (0, 1), (0, 0.5), (220, -128), (340, 44)), "Account name"),
        node("lb_email", rect((0, 1), (0, 1), (0, 0.5), (220, -170), (300, 24)),
             [text("E-mail", 17, GLYPH_DIM, "MiddleLeft")]),
        field("InputFieldEmail", rect((0, 1), (0, 1), (0, 0.5), (220, -202), (340, 44)), "E-mail"),
        label_button("bt_changePass", "CHANGE PASSWORD", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 96), (520, 50)),
                     size=19),
        label_button("bt_signout", "SIGN OUT", rect((0.5, 0), (0.5, 0), (0.5, 0), (-134, 28), (252, 52)),
                     accent=True, size=20),
        node("bt_deleteAcc", rect((0.5, 0), (0.5, 0), (0.5, 0), (134, 28), (252, 52)),
             [sliced_image(S_BUTTON, "#e4513f", raycast=True), button()],
             [node("label", stretch(), [text("DELETE ACCOUNT", 19, "#ffffff", bold=True, fit=12)])]),
    ])
    return node("PopupAccount", stretch(), [{"type": "PopupAccount"}], [dim_background(), panel])


def change_pass_popup():
    rows = []
    for i, (name, label) in enumerate([("InputFieldOldPassword", "Old password"),
                                       ("InputFieldNewPassword", "New password"),
                                       ("InputFieldRePassword", "New password again")]):
        y = -90 - 78 * i
        rows += [node("lb_" + name, rect((0, 1), (0, 1), (0, 0.5), (40, y), (300, 24)),
                      [text(label, 17, GLYPH_DIM, "MiddleLeft")]),
                 field(name, rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, y - 32), (420, 44)), label, password=True)]
    panel = node("panel", rect(size=(500, 420)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -20), (380, 44)), [text("PASSWORD", 30, ACCENT,
                                                                                            bold=True)]),
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (58, 58)))] + rows + [
        label_button("bt_ok", "OK", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (240, 56)), accent=True)])
    return node("PopupChangePass", stretch(), [{"type": "PopupChangePassword"}], [dim_background(), panel])


# ---------------------------------------------------------------------------------------------
# Report, reward and the coin shop.

def report_popup():
    reasons = ["CopyRight", "Insult", "Cruelty", "Deception", "Other"]
    d = dropdown("DropdownTitle", rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -104), (420, 44)), reasons)
    d["children"][0]["active"] = False
    d["children"].append(node("title_defaul_dropdown", stretch((10, 0, 30, 0)),
                              [text("Choose a reason", 18, GLYPH_DIM, "MiddleLeft")]))
    message = field("InputFieldMessage", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -146), (420, 120)),
                    "Tell us what is wrong")
    message["components"][2]["lineType"] = "MultiLineNewline"
    for child in message["children"]:
        child["components"][1]["alignment"] = "UpperLeft"
        child["components"][0] = stretch((12, 8, 12, 8))
    panel = node("panel", rect(size=(500, 400)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -20), (380, 44)), [text("REPORT", 30, ACCENT,
                                                                                          bold=True)]),
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (58, 58))),
        d, message,
        label_button("bt_send", "SEND", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 26), (240, 56)), accent=True),
    ])
    return node("PopupReport", stretch(), [{"type": "PopupReport"}], [dim_background(), panel])


def reward_popup():
    overlay = node("overlay", stretch(), [image(None, "#000000b4", raycast=True), button()])
    panel = node("panel", rect(size=(400, 330)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -18), (340, 44)), [text("REWARD", 30, ACCENT,
                                                                                          bold=True)]),
        node("img_reward", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -74), (110, 110)), [image(S_COIN, aspect=True)]),
        node("txtReward", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -192), (300, 50)), [text("+0", 40, ACCENT,
                                                                                           bold=True)]),
        label_button("bt_claim", "CLAIM", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 22), (220, 56)), accent=True),
    ])
    return node("PopupRewardGeneral", stretch(), [{"type": "PopupRewardGeneral"}], [overlay, panel])


def shop_popup():
    overlay = node("overlay", stretch(), [image(None, "#000000b4", raycast=True), button()])
    tab = node("tabCoins", rect(size=(200, 46)), [sliced_image(S_BUTTON, raycast=True), button()], [
        node("active", stretch(), [sliced_image(S_BUTTON_ACCENT)], active=False),
        node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (28, 28)), [image(S_COIN, aspect=True)]),
        node("label", stretch((40, 0, 0, 0)), [text("COINS", 20, "#ffffff", bold=True)])])
    coins = node("contentCoins", stretch(), [], [
        node("icon", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -10), (90, 90)), [image(S_COIN, aspect=True)]),
        node("txtDescriptionFreeCoin", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (460, 34)),
             [text("", 20, "#ffffff", fit=12)]),
        node("bt_ads_coin", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 54), (300, 64)),
             [sliced_image(S_BUTTON_ACCENT, raycast=True), button()], [
                 node("icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (40, 40)), [image(G_VIDEO, DARK,
                                                                                             aspect=True)]),
                 node("label", stretch((60, 0, 0, 0)), [text("FREE COINS", 24, DARK, bold=True)])]),
        node("txt_cnt_free", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (200, 30)), [text("0/5", 18, GLYPH_DIM)]),
    ], active=False)
    panel = node("panel", rect(size=(560, 420)), [sliced_image(S_PANEL_EDGED, raycast=True)], [
        node("txt_title", rect((0, 1), (0, 1), (0, 0.5), (28, -36), (200, 44)), [text("SHOP", 30, ACCENT,
                                                                                       "MiddleLeft", True)]),
        node("coin", rect((1, 1), (1, 1), (1, 0.5), (-80, -36), (150, 42)), [sliced_image(S_FIELD)], [
            node("icon", rect((0, 0.5), (0, 0.5), (0.5, 0.5), (22, 0), (30, 30)), [image(S_COIN, aspect=True)]),
            node("txtCoin", stretch((42, 0, 8, 0)), [text("0", 20, ACCENT, "MiddleLeft", True)])]),
        close_button(rect((1, 1), (1, 1), (0.5, 0.5), (-6, -6), (58, 58))),
        node("buttonTabs", rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-56, 50)),
             [{"type": "HorizontalLayoutGroup", "spacing": 10, "childControlWidth": False,
               "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
               "childAlignment": "MiddleLeft"}], [tab]),
        node("contentTabs", stretch((28, 20, 28, 130)), [sliced_image(S_FIELD)], [coins]),
    ])
    return node("PopupShop", stretch(), [{"type": "PopupShop"}], [overlay, panel])


def main():
    templates = {"UI/PopupStore": store_popup(), "UI/itemMobStore": store_tile(),
                 "UI/PopupDetailItemStore": detail_popup(), "UI/PopupLogin": login_popup(),
                 "UI/PopupQuestAccount": guest_popup(), "UI/PopupReport": report_popup(),
                 "UI/PopupAccount": account_popup(), "UI/PopupChangePass": change_pass_popup(),
                 "UI/PopupRewardGeneral": reward_popup(), "UI/PopupShop": shop_popup(), S_COIN: COIN_DOC, S_DEF_ICON: DEF_ICON_DOC}
    for path, doc in templates.items():
        ui.write(path, doc)
    for path in sorted(OURS):
        ui.write(path, ui.SPRITES[path])


if __name__ == "__main__":
    main()
