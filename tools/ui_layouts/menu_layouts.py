"""The layouts of the main menu, the top bar, the settings, the player record and the small dialogs
(banner pop-up, advertisement wait, exit, feedback, gift and rating prompts), on the 1280 x 720
canvas with the helpers and rules of make_layouts.py: widgets are anchored to the edge or corner
they belong to, and the middle column stays within the 960 units a 4:3 screen shows. The top bar
takes the upper 110 units of every menu screen. make_layouts.py writes these beside its own.
"""
from make_layouts import (BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, GOLD, LEFT, RIGHT, STRETCH, TOP, TOP_LEFT,
                          TOP_RIGHT, WHITE, btn, button, dim, image, label, node, pic, screen, text)

LIGHT = "#A7D0F2"
TOP_BAR_HEIGHT = 110


def top_stretch(name, height, comps=(), children=()):
    """A strip across the whole top edge, whatever the screen's width."""
    r = {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, 0], "sizeDelta": [0, height]}
    n = {"name": name, "components": [r] + list(comps)}
    if children:
        n["children"] = list(children)
    return n


def literal(name, value, pos, size, anchor=CENTER, font=28, color=WHITE, align="MiddleCenter"):
    """A label that shows its text exactly as written (names typed by the player)."""
    t = text(value, font, color, align)
    t["richText"] = False
    return node(name, pos, size, anchor, [t])


def icon_button(name, glyph, pos, size=84, anchor=CENTER, children=(), active=True):
    return btn(name, f"UI/menus/btn_{glyph}", pos, (size, size), anchor, children=children, active=active)


def caption_under(name, value, y=-62, font=24):
    return label(name, value, (0, y), (170, 34), font=font)


def panel(name, pos, size, children, sprite="UI/hud/panel", raycast=True):
    return node(name, pos, size, CENTER, [image(sprite, raycast=raycast, imageType="Sliced")], children)


def popup(name, body, dim_alpha="#000000B4"):
    return screen(name, [dim(dim_alpha)] + list(body))


# --- the main menu -------------------------------------------------------------------------------

def mode_card(name, art, caption, x, lock=None):
    kids = [label(caption[0], caption[1], (0, -150), (280, 56), font=31, color=GOLD)]
    if lock:
        lock_name, txt_name, unlock_name = lock
        # Not a touch target: a tap on a locked card still reaches the card (its click, nothing more).
        kids.append(node(lock_name, anchor=STRETCH, comps=[image("UI/menus/card_shade")], children=[
            pic("LockIcon", "UI/menus/lock", (0, 70), (96, 96)),
            label(txt_name, "Watch 2 Ads To Unlock", (0, -8), (280, 40), font=20),
            btn(unlock_name, "UI/hud/button_orange", (0, -76), (230, 72), children=[
                pic("AdIcon", "UI/menus/btn_ad", (-78, 0), (52, 52)),
                label("Txt", "Unlock", (26, 0), (150, 56), font=28)])]))
    return btn(name, art, (x, 10), (290, 370), children=kids)


def main_menu():
    def nav(name, glyph, caption, x, extra=()):
        return btn(name, f"UI/menus/btn_{glyph}", (x, 112), (104, 104), BOTTOM, children=[
            caption_under(caption[0], caption[1])] + list(extra))
    return screen("ImgMainWindow", [
        mode_card("BtnCommon", "UI/menus/mode_common", ("TxtCommon", "Common"), -320),
        mode_card("BtnBomb", "UI/menus/mode_bomb", ("TxtBomb", "Bomb"), 0,
                  ("ImgBombLock", "TxtBombLock", "BtnBombUnLock")),
        mode_card("BtnHostile", "UI/menus/mode_hostage", ("TxtHostile", "Hostage"), 320,
                  ("ImgHostileLock", "TxtHostileLock", "BtnHostileUnLock")),
        nav("BtnTalent", "talent", ("TxtTalent", "Talent"), -420, [
            pic("ImgTalentUp", "UI/menus/badge", (40, 40), (36, 36), active=False)]),
        nav("BtnWeapon", "weapon", ("TxtWeapon", "Weapon"), -250),
        nav("BtnSignIn", "signin", ("TxtSignIn", "Sign In"), -80, [
            pic("ImgSignIn", "UI/menus/badge", (40, 40), (36, 36), active=False)]),
        nav("BtnRank", "rank", ("TxtRank", "Ranking"), 90),
        btn("BtnGift", "UI/hud/button_orange", (-170, 80), (280, 96), BOTTOM_RIGHT, children=[
            pic("Icon", "UI/menus/btn_ad", (-96, 0), (70, 70)),
            node("TxtGiftTime", (36, 0), (190, 60), comps=[text("+1K <color=#A7D0F2>Coin</color>", 32)])]),
    ], root_image=image("UI/menus/vignette"))


# --- the top bar ---------------------------------------------------------------------------------

def top_bar():
    # One row that fits the narrowest canvas (960 units on a 4:3 screen): the left group, the coin
    # pill a little left of the middle and five buttons from the right edge never meet.
    y = -TOP_BAR_HEIGHT / 2
    coin_pill = node("CoinPill", (-43, y), (190, 60), TOP, [image("UI/hud/plate", imageType="Sliced")], children=[
        pic("CoinIcon", "UI/hud/icon_coin", (-70, 0), (42, 42)),
        label("TxtCoin", "1000", (-2, 0), (92, 48), font=26, color=GOLD),
        icon_button("BtnGetCoin", "plus", (70, 0), 46)])
    cover = node("ImgShowUI", anchor=STRETCH, comps=[image(None, "#00000000")])
    return screen("ImgTopWindow", [
        top_stretch("ImgBar", TOP_BAR_HEIGHT + 20, [image("UI/menus/top_strip")]),
        icon_button("BtnExit", "back", (52, y), 76, TOP_LEFT),
        icon_button("BtnHome", "home", (52, y), 76, TOP_LEFT, active=False),
        icon_button("BtnPlayer", "player", (138, y), 76, TOP_LEFT),
        literal("TxtPlayerName", "Player", (262, y), (150, 50), TOP_LEFT, font=24, align="MiddleLeft"),
        coin_pill,
        icon_button("BtnAD", "ad", (-386, y), 76, TOP_RIGHT),
        icon_button("BtnStore", "store", (-302, y), 76, TOP_RIGHT),
        icon_button("BtnDate", "talent", (-218, y), 76, TOP_RIGHT, children=[
            pic("ImgTalentUp", "UI/menus/badge", (30, 30), (30, 30), active=False)]),
        icon_button("BtnWeapon", "weapon", (-134, y), 76, TOP_RIGHT),
        icon_button("BtnSetUp", "setup", (-50, y), 76, TOP_RIGHT),
        cover,
    ])


# --- the settings screen -------------------------------------------------------------------------

def setting_pair(caption, member, y, on, off, on_txt, off_txt):
    kids = [label(caption, member, (-250, 0), (240, 60), font=30, align="MiddleRight")]
    for name, x, cap, value in ((on, 20, on_txt, "On"), (off, 190, off_txt, "Off")):
        kids.append(btn(name, "UI/zanting/0", (x, 0), (150, 76), children=[
            label(cap, value, (0, 0), (140, 60), font=28)] if cap else []))
    return node(caption + "Row", (0, y), (760, 84), children=kids)


def settings():
    path = "ImgSetUpWindow/Panel/SliderSensitivity"
    return screen("ImgSetUpWindow", [
        panel("Panel", (0, -50), (860, 580), [
            label("TxtSetting", "Setting", (0, 245), (600, 60), font=44, color=GOLD),
            label("TxtSensitivity", "Sensitivity", (-250, 160), (240, 60), font=30, align="MiddleRight"),
            node("SliderSensitivity", (100, 160), (300, 30), comps=[
                image("UI/hud/bar_frame", raycast=True, imageType="Sliced"),
                {"type": "Slider", "fillRect": {"ref": path + "/Fill"}, "handleRect": {"ref": path + "/Handle"},
                 "minValue": 0, "maxValue": 1, "value": 0.25}],
                children=[node("Fill", (0, 0), (0, 0), comps=[image("UI/hud/bar_gold")]),
                          node("Handle", (0, 0), (44, 44), comps=[image("UI/hud/stick_knob")])]),
            label("TxtSensitivityValue", "X0.50 ", (330, 160), (120, 60), font=30, color=GOLD),
            setting_pair("TxtSound", "Sound", 75, "BtnSoundOn", "BtnSoundOff", "TxtSoundOn", "TxtSoundOff"),
            setting_pair("TxtMusic", "Music", -10, "BtnMusicOn", "BtnMusicOff", "TxtMusicOn", "TxtMusicOff"),
            node("AutoAimRow", (0, -95), (760, 84), children=[
                pic("AutoAimIcon", "UI/hud/btn_aim", (-185, 0), (70, 70)),
                btn("BtnAutoAimOn", "UI/zanting/0", (20, 0), (150, 76), children=[
                    pic("Glyph", "UI/hud/btn_aim", (0, 0), (56, 56))]),
                btn("BtnAutoAimOff", "UI/zanting/1", (190, 0), (150, 76), children=[
                    label("Glyph", "-", (0, 0), (60, 60), font=40)])]),
            btn("BtnPrivacy", "UI/hud/button_gray", (-170, -215), (300, 84), caption=("TxtPrivacy", "Privacy Policy"),
                font=26),
            btn("BtnReport", "UI/hud/button_gray", (170, -215), (300, 84), caption=("TxtReport", "Report"), font=26),
        ]),
    ], root_image=image("UI/hud/backdrop", raycast=True))


# --- the player record ---------------------------------------------------------------------------

def record():
    def stat(icon, value, rank, y):
        return node(value + "Row", (0, y), (420, 64), comps=[image("UI/hud/plate", "#FFFFFFB0", imageType="Sliced")],
                    children=[pic("Icon", icon, (-170, 0), (48, 48)),
                              label(value, "0", (-40, 0), (180, 50), font=32, color=GOLD, align="MiddleLeft"),
                              label(rank, "-", (150, 0), (90, 50), font=26)])
    entry = node("ImgMyWeapon", (0, 0), (170, 110), comps=[image("UI/gerenzhongxin/0", imageType="Simple")],
                 active=False, children=[pic("ImgIcon", "UI/wuqi/M4A1", (0, 12), (150, 72)),
                                         label("TxtName", "M4A1", (0, -36), (160, 30), font=20)])
    grid_path = "ImgDataWindow/WeaponPanel/WeaponView/WeaponGrid"
    rows = 6  # eighteen weapons in three columns
    grid = node("WeaponGrid", (0, 0), (560, rows * 110 + (rows - 1) * 12), TOP, [
        {"type": "GridLayoutGroup", "cellSize": [170, 110], "spacing": [12, 12], "constraint": "FixedColumnCount",
         "constraintCount": 3, "childAlignment": "UpperCenter"}], pivot=(0.5, 1))
    field = node("InputName", (0, 50), (380, 60), comps=[
        image("UI/hud/plate", raycast=True, imageType="Sliced"),
        {"type": "InputField", "textComponent": {"ref": "ImgDataWindow/ProfilePanel/InputName/TxtMyName"},
         "placeholder": {"ref": "ImgDataWindow/ProfilePanel/InputName/Placeholder"}}],
        children=[literal("TxtMyName", "", (0, 0), (350, 50), font=28, align="MiddleLeft"),
                  node("Placeholder", (0, 0), (350, 50), comps=[text("New name...", 26, "#FFFFFF80", "MiddleLeft",
                                                                     bold=False)])])
    return screen("ImgDataWindow", [
        panel("ProfilePanel", (-330, -50), (500, 560), [
            pic("Avatar", "UI/menus/btn_player", (-170, 200), (100, 100)),
            label("TxtName", "Name", (40, 225), (260, 40), font=26, color=GOLD, align="MiddleLeft"),
            literal("TxtShowName", "Player", (40, 180), (280, 50), font=34, align="MiddleLeft"),
            field,
            label("TxtTransition", "Record", (-60, -20), (300, 50), font=32, color=GOLD, align="MiddleLeft"),
            label("TxtRank", "Ranking", (150, -20), (140, 50), font=24),
            stat("UI/menus/btn_talent", "TxtScore", "TxtScoreRank", -85),
            stat("UI/hud/icon_kill", "TxtKill", "TxtKillRank", -160),
            stat("UI/hud/icon_headshot", "TxtHeadShoot", "TxtHeadShootRank", -235),
        ]),
        panel("WeaponPanel", (290, -50), (620, 560), [
            label("TxtWeapon", "Weapon", (0, 245), (400, 50), font=34, color=GOLD),
            entry,
            node("WeaponView", (0, -25), (580, 480), comps=[
                image(None, "#00000040", raycast=True), {"type": "RectMask"},
                {"type": "ScrollRect", "content": {"ref": grid_path}, "horizontal": False, "vertical": True,
                 "movementType": "Clamped"}], children=[grid]),
        ]),
    ], root_image=image("UI/hud/backdrop", raycast=True))


# --- the advertisement pop-ups -------------------------------------------------------------------

def banner_popup():
    # The network's banner (a medium rectangle) shows at the top in the middle: the frame holds
    # its place, with the close button under its corner.
    return popup("ImgNativeAdSWindow", [
        panel("ImgBg", (0, 150), (540, 440), [
            label("TxtTitle", "AD", (-235, 195), (60, 36), font=22, color=GOLD),
            node("BannerArea", (0, 10), (480, 400), comps=[image(None, "#00000055")]),
            icon_button("BtnClose", "close", (250, -200), 72)]),
    ])


def watch_ad_popup():
    return popup("ImgWatchADSWindow", [
        node("ImgBg", (0, 0), (420, 260), comps=[image("UI/hud/panel", imageType="Sliced", raycast=True)], children=[
            pic("ImgLoading", "UI/menus/spinner", (0, 30), (110, 110)),
            label("TxtExplain", "Loading...", (0, -80), (380, 50), font=30)]),
    ], dim_alpha="#00000080")


# --- exit, feedback, gift and rating -------------------------------------------------------------

def yes_no(yes, no, y=-120):
    return [btn(yes[0], "UI/hud/button_green", (150, y), (260, 84), caption=(yes[1], yes[2])),
            btn(no[0], "UI/hud/button_gray", (-150, y), (260, 84), caption=(no[1], no[2]))]


def exit_dialog():
    # Low on the screen: the banner it shows takes the top in the middle.
    return popup("ImgExitWindow", [
        panel("ImgBg", (0, -195), (700, 300), [
            label("TxtName", "Do you really want to quit the game?", (0, 70), (640, 90), font=32)]
            + yes_no(("BtnYes", "TxtYes", "Yes"), ("BtnNo", "TxtNo", "No"), -70)),
    ])


def feedback_dialog():
    name = label("TxtName", "Feedback", (0, 60), (580, 160), font=30)
    name["components"][1]["horizontalOverflow"] = "Wrap"
    return popup("ImgFeedbackWinodw", [
        panel("ImgBg", (0, 0), (640, 400), [name] + yes_no(("BtnSubmit", "TxtSubmit", "Report"),
                                                            ("BtnCancel", "TxtCancel", "Cancel"), -130)),
    ])


def gift_dialog():
    return popup("ImgGiftWindow", [
        panel("ImgBg", (0, -20), (640, 520), [
            label("TxtName", "Need more firepower?", (0, 205), (580, 60), font=36, color=GOLD),
            pic("ImgHeal", "UI/menus/gift_medkit", (-40, 40), (220, 220)),
            pic("ImgGrenade", "UI/menus/gift_grenade", (-40, 40), (220, 220), active=False),
            label("TxtX5", "x5", (130, 40), (110, 70), font=54, color=GOLD),
            btn("BtnConfirm", "UI/hud/button_orange", (150, -170), (260, 84), children=[
                pic("AdIcon", "UI/menus/btn_ad", (-90, 0), (56, 56)),
                label("TxtConfirm", "Get Now", (24, 0), (180, 60), font=30)]),
            btn("BtnCancel", "UI/hud/button_gray", (-150, -170), (260, 84), caption=("TxtCancel", "Cancel"))]),
    ])


def rate_dialog():
    stars = [btn(f"BtnStar{i}", "UI/menus/star_off", (-220 + i * 110, 10), (96, 96), children=[
        pic("Lit", "UI/menus/star_on", (0, 0), (96, 96), active=False)]) for i in range(5)]
    return popup("ImgRateWindow", [
        panel("ImgBg", (0, 0), (680, 440), [
            label("TxtExplain", "Rate Us", (0, 150), (600, 60), font=38, color=GOLD)] + stars
            + yes_no(("BtnSubmit", "TxtSubmit", "Submit"), ("BtnConfirm", "TxtConfirm", "Cancel"), -140)),
    ])


LAYOUTS = {"ImgMainWindow": main_menu, "ImgTopWindow": top_bar, "ImgSetUpWindow": settings, "ImgDataWindow": record,
           "ImgNativeAdSWindow": banner_popup, "ImgWatchADSWindow": watch_ad_popup, "ImgExitWindow": exit_dialog,
           "ImgFeedbackWinodw": feedback_dialog, "ImgGiftWindow": gift_dialog, "ImgRateWindow": rate_dialog}
