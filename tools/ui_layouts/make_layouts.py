#!/usr/bin/env python3
"""Writes the layouts of the in-level HUD and the level-flow screens as JSON templates into
assets/Resources/UI (one file per screen class). The layouts are made for the 1280 x 720 canvas,
which keeps its height: wider screens (19.5:9) add width at the sides, narrower ones (4:3) take
it away, so every widget is anchored to the edge or corner it belongs to and the middle column
stays within the 960 units a 4:3 screen shows. The JSON is committed; run this again after
changing a layout (it also writes the level map's twinkle, Anim/UI/Twinkle.controller.json):

    python3 tools/ui_layouts/make_layouts.py [--out assets/Resources/UI]
"""
import argparse
import json
import os

WHITE, GOLD, DARK = "#FFFFFF", "#F3D27A", "#10161C"
CENTER, STRETCH = (0.5, 0.5), "stretch"
TOP_LEFT, TOP, TOP_RIGHT = (0, 1), (0.5, 1), (1, 1)
LEFT, RIGHT = (0, 0.5), (1, 0.5)
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = (0, 0), (0.5, 0), (1, 0)


def rect(pos=(0, 0), size=(100, 100), anchor=CENTER, pivot=None):
    r = {"type": "RectTransform"}
    if anchor == STRETCH:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0], anchoredPosition=[0, 0])
        return r
    r.update(anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(pos), sizeDelta=list(size))
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, pos=(0, 0), size=(100, 100), anchor=CENTER, comps=(), children=(), active=True, pivot=None):
    n = {"name": name, "components": [rect(pos, size, anchor, pivot)] + list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


# Sprites drawn as nine-slice images (their borders are in the art's .sheet.json files).
SLICED = {"UI/hud/plate", "UI/hud/panel", "UI/hud/bar_frame", "UI/hud/button_green", "UI/hud/button_orange",
          "UI/hud/button_gray"}


def image(sprite=None, color=WHITE, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        if sprite in SLICED:
            c["imageType"] = "Sliced"
    c.update(extra)
    return c


def filled(sprite, method="Horizontal", amount=1.0, color=WHITE):
    return image(sprite, color, imageType="Filled", fillMethod=method, fillOrigin=0 if method != "Radial360" else 2,
                 fillAmount=amount)


def text(value, size=28, color=WHITE, align="MiddleCenter", bold=True):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Overflow"}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def group(alpha=1.0):
    return {"type": "CanvasGroup", "alpha": alpha, "blocksRaycasts": False}


def button(click=None, press=None, release=None):
    b = {"type": "Button"}
    if click:
        b["onClick"] = click
    if press:
        b["onPress"] = press
    if release:
        b["onRelease"] = release
    return b


def label(name, value, pos=(0, 0), size=(300, 44), anchor=CENTER, font=28, color=WHITE, align="MiddleCenter",
          active=True):
    return node(name, pos, size, anchor, [text(value, font, color, align)], active=active)


def pic(name, sprite, pos=(0, 0), size=(100, 100), anchor=CENTER, color=WHITE, active=True, children=(), comps=()):
    return node(name, pos, size, anchor, [image(sprite, color)] + list(comps), children, active)


def btn(name, sprite, pos, size, anchor=CENTER, caption=None, font=30, children=(), active=True, click=None,
        press=None, release=None, color=WHITE):
    kids = list(children)
    if caption:
        kids.append(label(caption[0], caption[1], size=(size[0] - 16, size[1] - 8), font=font))
    return node(name, pos, size, anchor, [image(sprite, color, raycast=True), button(click, press, release)], kids,
                active)


def dim(alpha="#000000C8"):
    return node("Dim", anchor=STRETCH, comps=[image(None, alpha, raycast=True)])


def screen(name, children, root_image=None):
    comps = [rect(anchor=STRETCH)]
    if root_image:
        comps.append(root_image)
    return {"name": name, "components": comps, "children": children}


# --- the in-level HUD ----------------------------------------------------------------------------

def hud():
    talent_rows = []
    for i, (img, lv, add) in enumerate([("ImgDamege", "TxtDamegeLv", "TxtDamegeAddition"),
                                        ("ImgFireRate", "TxtFireRateLv", "TxtFireRateAddition"),
                                        ("ImgRobust", "TxtRobustLv", "TxtRobustAddition"),
                                        ("ImgClipSize", "TxtClipSizeLv", "TxtClipSizeAddition"),
                                        ("ImgGoldUpGrade", "TxtGoldUpGradeLv", "TxtGoldUpGradeAddition"),
                                        ("ImgReload", "TxtReloadLv", "TxtReloadAddition")]):
        icon = [0, 5, 3, 2, 1, 4][i]  # the talent art in talent order: damage, fire rate, ...
        talent_rows.append(pic(img, f"UI/tianfu/{icon}", (-70, 100 - i * 40), (36, 36), children=[
            label(lv, "Lv1", (70, 0), (90, 36), font=22, align="MiddleLeft"),
            label(add, "+10%", (150, 0), (90, 36), font=22, color=GOLD, align="MiddleLeft")]))
    star = [pic(f"Star{k}", "UI/hud/crosshair", p, s, a) for k, (p, s, a) in enumerate([
        ((0, -10), (4, 16), TOP), ((0, 10), (4, 16), BOTTOM), ((10, 0), (16, 4), LEFT), ((-10, 0), (16, 4), RIGHT)])]
    notice = lambda name, icon, caption, member: node(  # noqa: E731
        name, (0, -120), (260, 64), CENTER, [image("UI/hud/plate"), group(0)], [
            pic("Icon", f"UI/hud/icon_{icon}", (-90, 0), (44, 44)),
            label(member, caption, (30, 0), (180, 44), font=26)], active=False)
    weapon_item = lambda name, tint: node(  # noqa: E731
        name, (0, 0), (440, 141.6), TOP, [image("UI/hud/plate", tint, raycast=True), button()], [
            pic("ImgIcon", "UI/wuqi/M4A1", (-80, 0), (220, 110)),
            label("TxtName", "", (120, 0), (180, 44), font=26)], active=False)
    weapon_list = lambda grid, template, x, tint: node(  # noqa: E731
        grid + "View", (x, -40), (460, 520), CENTER,
        [image(None, "#00000066", raycast=True), {"type": "RectMask"},
         {"type": "ScrollRect", "content": {"ref": f"ImgGameWindow/BtnHideChangeWeapon/{grid}View/{grid}"},
          "horizontal": False, "vertical": True, "movementType": "Clamped"}],
        [node(grid, (0, 0), (0, 141.6), TOP, [
            {"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "UpperCenter"}],
            pivot=(0.5, 1)), weapon_item(template, tint)])
    controls = node("GameUI", anchor=STRETCH, children=[
        pic("ImgMovePoint", None, (210, 190), (10, 10), BOTTOM_LEFT, "#00000000"),
        pic("ImgMoveIcon", "UI/hud/stick_base", (210, 190), (220, 220), BOTTOM_LEFT),
        pic("ImgMoveRocker", "UI/hud/stick_knob", (210, 190), (100, 100), BOTTOM_LEFT),
        btn("BtnShootL", "UI/hud/btn_fire", (120, 420), (120, 120), BOTTOM_LEFT, press="FireStart", release="FireEnd"),
        btn("BtnShootR", "UI/hud/btn_fire", (-200, 200), (170, 170), BOTTOM_RIGHT, press="FireStart",
            release="FireEnd"),
        btn("BtnJump", "UI/hud/btn_jump", (-80, 330), (110, 110), BOTTOM_RIGHT),
        btn("BtnReload", "UI/hud/btn_reload", (-370, 90), (100, 100), BOTTOM_RIGHT),
        btn("BtnSquatDown", "UI/hud/btn_crouch", (-80, 90), (110, 110), BOTTOM_RIGHT),
        btn("BtnGrenade", "UI/hud/btn_grenade", (-340, 300), (96, 96), BOTTOM_RIGHT, children=[
            label("TxtGrenadeNum", "5", (30, -34), (60, 34), font=24, color=GOLD)]),
        btn("BtnHeal", "UI/hud/btn_medkit", (-460, 200), (96, 96), BOTTOM_RIGHT, children=[
            label("TxtHealNum", "3", (30, -34), (60, 34), font=24, color=GOLD)]),
        btn("BtnWeapon", "UI/hud/plate", (-210, -150), (240, 96), TOP_RIGHT, children=[
            pic("ImgWeaponIcon", "UI/wuqi/M4A1", (-20, 8), (170, 70)),
            label("TxtAmmo", "30/120", (40, -30), (150, 30), font=24, align="MiddleRight")]),
        btn("BtnChangeWaepon", "UI/hud/btn_weapon", (-50, -150), (70, 70), TOP_RIGHT),
        btn("BtnTestWeapon", "UI/hud/button_orange", (-210, -250), (200, 80), TOP_RIGHT, children=[
            pic("ImgTestWeapon", "UI/wuqi/AWM", (0, 0), (160, 70))], active=False),
        btn("BtnPause", "UI/hud/btn_pause", (-60, -60), (80, 80), TOP_RIGHT),
    ])
    change_weapon = node("BtnHideChangeWeapon", anchor=STRETCH,
                         comps=[image(None, "#000000B0", raycast=True), button()], active=False, children=[
        # The captions sit on plates of their own over the HUD's counters.
        pic("WeaponHeader", "UI/hud/plate", (-240, 262), (460, 60), children=[
            label("TxtWeapon", "Weapon", (0, 0), (440, 50), font=34, color=GOLD)]),
        pic("StoreHeader", "UI/hud/plate", (240, 262), (460, 60), children=[
            label("TxtStore", "Store", (0, 0), (440, 50), font=34, color=GOLD)]),
        weapon_list("GridUnLock", "BtnUnLockWeapon", -240, WHITE),
        weapon_list("GridLock", "BtnLockWeapon", 240, "#9AA3AD"),
    ])
    buy = node("ImgBuyEquipment", (0, 20), (520, 380), CENTER, [image("UI/hud/panel", raycast=True)], active=False,
               children=[pic("ImgGrenade", "UI/hud/btn_grenade", (0, 60), (170, 170)),
                         pic("ImgMekit", "UI/hud/btn_medkit", (0, 60), (170, 170), active=False),
                         label("TxtX5Offer", "x5", (120, 60), (90, 60), font=40, color=GOLD),
                         btn("BtnConfirm", "UI/hud/button_orange", (110, -110), (220, 80),
                             caption=("TxtBuyEquipment", "Get Now")),
                         btn("BtnCancel", "UI/hud/button_gray", (-110, -110), (220, 80),
                             caption=("TxtCancel", "Cancel"))])
    return screen("ImgGameWindow", [
        pic("ImgHit", "UI/hud/hit_flash", anchor=STRETCH, color="#FFFFFF00"),
        node("ImgAim", anchor=STRETCH, active=False, children=[
            pic("Scope", "UI/hud/aim_scope", (0, 0), (720, 720)),
            node("SideL", (-1360, 0), (2000, 720), comps=[image(None, "#000000")]),
            node("SideR", (1360, 0), (2000, 720), comps=[image(None, "#000000")])]),
        node("ImgStar", (0, 0), (40, 40), children=star),
        pic("ImgAimStar", None, (0, 0), (6, 6), color="#0BFD22"),
        node("ImgHitEnemy", (0, 0), (56, 56), comps=[image("UI/hud/hit_marker"), group(0)]),
        pic("ImgHeadShoot", "UI/hud/headshot", (0, 150), (300, 80), active=False),
        node("Injured", (0, 0), (0, 0), children=[
            node("ImgInjured", (0, 0), (0, 0), comps=[image(None, "#FFFFFF00")], active=False, children=[
                pic("Arrow", "UI/hud/injured", (0, 170), (72, 48))])]),
        label("TxtHurtNum", "100", (0, 0), (160, 44), font=32, color="#FFE14D", active=False),
        node("ImgRadarMask", (100, -100), (170, 170), TOP_LEFT, [image("UI/hud/radar")], children=[
            pic("EnemyPoint", "UI/hud/blip_enemy", size=(16, 16), active=False),
            pic("BombPoint", "UI/hud/blip_bomb", size=(18, 18), active=False),
            pic("HostagePoint", "UI/hud/blip_hostage", size=(18, 18), active=False)]),
        node("Hp", (170, -215), (250, 36), TOP_LEFT, [image("UI/hud/bar_frame")], children=[
            node("ImgHpValue", (0, 0), (236, 22), comps=[filled("UI/hud/bar_hp")]),
            pic("HpIcon", "UI/hud/icon_hp", (-146, 0), (36, 36)),
            label("TxtHp", "100", (0, 0), (200, 36), font=24)]),
        node("Status", (0, -50), (420, 90), TOP, children=[
            pic("ImgCountDown", "UI/hud/plate", (0, 8), (200, 60), children=[
                label("TxtCountDown", "1-1", (0, 0), (190, 56), font=36)]),
            pic("ImgKill", "UI/hud/icon_kill", (-150, -50), (36, 36), children=[
                label("TxtKillCount", "0/10", (70, 0), (110, 36), font=26, align="MiddleLeft")]),
            pic("ImgTarget", "UI/hud/icon_clock", (40, -50), (36, 36), children=[
                label("TxtSurplusTarget", "0:00", (70, 0), (110, 36), font=26, align="MiddleLeft")]),
            pic("ImgSurplusBomb", "UI/hud/icon_bomb", (-150, -92), (32, 32), active=False),
            pic("ImgSurplusHostage", "UI/hud/icon_hostage", (40, -92), (32, 32), active=False),
            pic("ImgBomb", "UI/hud/icon_bomb", (-250, 8), (44, 44), active=False),
            pic("ImgHostage", "UI/hud/icon_hostage", (250, 8), (44, 44), active=False)]),
        node("ImgReading", (0, -170), (360, 70), CENTER, [image("UI/hud/plate")], active=False, children=[
            label("TxtDefuseTime", "Defusing", (0, 16), (340, 30), font=22),
            node("ReadingFrame", (0, -14), (320, 20), comps=[image("UI/hud/bar_frame")], children=[
                node("ImgReadingValue", (0, 0), (310, 12), comps=[filled("UI/hud/bar_gold", amount=0)])])]),
        node("GetPoint", (0, -110), (10, 10), comps=[image(None, "#00000000")]),
        notice("GetCoin", "coin", "+Coin", "TxtCoinNotice"),
        notice("GetAmmo", "ammo", "Filled", "TxtFilled"),
        notice("GetHeal", "hp", "+HP", "TxtHealNotice"),
        label("TxtNoMagazine", "No more magazine", (0, -60), (600, 44), font=30, color="#FFFFFF00"),
        node("ImgTalent", (170, 40), (300, 280), LEFT, [image("UI/hud/plate", "#FFFFFFC0"), group(0)],
             active=False, children=talent_rows),
        node("PaymentCoin", (0, 0), (120, 120), CENTER, [image("UI/hud/icon_coin"), group(0)]),
        node("TxtX5", (0, 0), (120, 60), comps=[text("x5", 44, GOLD)], active=False, children=[
            pic("ImgGrenadeX5", "UI/hud/btn_grenade", (-80, 0), (60, 60)),
            pic("ImgMekitX5", "UI/hud/btn_medkit", (-80, 0), (60, 60))]),
        controls,
        change_weapon,
        buy,
    ])


# --- the level-flow screens ----------------------------------------------------------------------

def stat_bar(value, caption, y, member):
    return node(value + "Row", (60, y), (560, 40), children=[
        label(caption, member, (-210, 0), (160, 40), font=24, align="MiddleRight"),
        node("Frame", (80, 0), (380, 30), comps=[image("UI/hud/bar_frame")], children=[
            node(value, (0, 0), (364, 18), comps=[filled("UI/hud/bar_gold")])])])


def trial_offer():
    return screen("ImgTestWeaponWindow", [
        pic("Panel", "UI/hud/panel", (0, 10), (760, 560), children=[
            label("TxtWeaponName", "AWM", (0, 230), (600, 60), font=44, color=GOLD),
            pic("ImgWeaponIcon", "UI/wuqi/AWM", (0, 110), (400, 200)),
            stat_bar("ImgDamageValue", "TxtDamage", -20, "Damage"),
            stat_bar("ImgFireRateValue", "TxtFireRate", -70, "Fire Rate"),
            stat_bar("ImgClipSizeValue", "TxtClipSize", -120, "Clip Size"),
            stat_bar("ImgReloadValue", "TxtReload", -170, "Reload"),
            btn("BtnConfirm", "UI/hud/button_orange", (0, -250), (300, 90), caption=("TxtTryNow", "Try Now"))]),
        btn("BtnClose", "UI/hud/btn_close", (430, 250), (70, 70), active=False),
    ], root_image=image(None, "#000000C8", raycast=True))


def revive():
    return screen("ImgReviveWindow", [
        dim(),
        pic("Panel", "UI/hud/panel", (0, 20), (520, 460), children=[
            pic("Ring", "UI/hud/ring", (0, 70), (240, 240), color="#FFFFFF40"),
            node("ImgCountDownValue", (0, 70), (240, 240), comps=[filled("UI/hud/ring", "Radial360")]),
            label("TxtCountDownValue", "5", (0, 70), (200, 120), font=96),
            btn("BtnRevive", "UI/hud/button_orange", (0, -150), (320, 96), caption=("TxtContinue", "Continue"))]),
    ])


def switch_row(caption, member, y, on, off, on_txt=None, off_txt=None):
    kids = [label(caption, member, (-230, 0), (220, 60), font=30, align="MiddleRight")]
    for name, x, cap, value in ((on, 20, on_txt, "On"), (off, 190, off_txt, "Off")):
        kids.append(btn(name, "UI/zanting/0", (x, 0), (150, 80), children=[
            label(cap, value, (0, 0), (140, 60), font=28)] if cap else []))
    return node(caption + "Row", (0, y), (700, 90), children=kids)


def pause():
    slider_path = "ImgPauseWindow/Panel/SliderSensitivity"
    return screen("ImgPauseWindow", [
        dim(),
        pic("Panel", "UI/hud/panel", (0, 0), (800, 640), children=[
            label("TxtSetting", "Pause", (0, 270), (600, 60), font=44, color=GOLD),
            label("TxtSensitivity", "Sensitivity", (-230, 180), (220, 60), font=30, align="MiddleRight"),
            node("SliderSensitivity", (60, 180), (320, 30), comps=[
                image("UI/hud/bar_frame", raycast=True),
                {"type": "Slider", "fillRect": {"ref": slider_path + "/Fill"},
                 "handleRect": {"ref": slider_path + "/Handle"}, "minValue": 0, "maxValue": 1, "value": 0.25}],
                children=[node("Fill", (0, 0), (0, 0), comps=[image("UI/hud/bar_gold")]),
                          node("Handle", (0, 0), (44, 44), comps=[image("UI/hud/stick_knob")])]),
            label("TxtSensitivityValue", "X0.50 ", (280, 180), (120, 60), font=30, color=GOLD),
            switch_row("TxtSound", "Sound", 90, "BtnSoundOn", "BtnSoundOff", "TxtSoundOn", "TxtSoundOff"),
            switch_row("TxtMusic", "Music", 0, "BtnMusicOn", "BtnMusicOff", "TxtMusicOn", "TxtMusicOff"),
            node("AutoAimRow", (0, -90), (700, 90), children=[
                pic("AutoAimIcon", "UI/hud/btn_aim", (-290, 0), (70, 70)),
                btn("BtnAutoAimOn", "UI/zanting/0", (20, 0), (150, 80), children=[
                    pic("Glyph", "UI/hud/btn_aim", (0, 0), (56, 56))]),
                btn("BtnAutoAimOff", "UI/zanting/1", (190, 0), (150, 80), children=[
                    label("Glyph", "-", (0, 0), (60, 60), font=40)])]),
            btn("BtnCotinue", "UI/hud/button_green", (170, -230), (300, 90), caption=("TxtCotinue", "Continue")),
            btn("BtnMenu", "UI/hud/button_gray", (-170, -230), (300, 90), caption=("TxtMenu", "Menu"))]),
    ])


def item_dialog():
    return screen("ImgGetCommodityWindow", [
        dim(),
        pic("Panel", "UI/hud/panel", (0, 0), (560, 440), children=[
            label("TxtName", "Congratulations", (0, 170), (500, 60), font=40, color=GOLD),
            pic("ImgItemIcon", "UI/shangcheng/0", (0, 40), (180, 180)),
            label("TxtExplain", "X 1000", (0, -80), (500, 50), font=34),
            btn("BtnConfirm", "UI/hud/button_green", (0, -165), (280, 86), caption=("TxtConfirm", "Confirm"))]),
    ])


def twinkle(path):
    """The blink a level-map button starts after its WaitTwinkle delay: a disabled animator that
    plays the "Twinkle" clip on the button's "Glint" child, and the delay component pointing at it."""
    return [{"type": "Animator", "controller": "Anim/UI/Twinkle", "enabled": False},
            {"type": "WaitTwinkle", "myAnimator": {"ref": path}}]


def glint(pos, size):
    return node("Glint", pos, (size, size), comps=[image("UI/guanka/glint", "#FFFFFF00")])


# The level strip scrolls inside a framed window: nine level buttons (74.4 wide, 7 apart, the
# selected one 93) fill it, one spacing in from either edge, so its neighbours start just outside;
# the arrows beside it stay inside a 4:3 screen's 960 units.
LEVEL_VIEW_WIDTH = 9 * 74.4 + 8 * 7 + 18.6 + 2 * 7


def level_map():
    root = "ImgLevelWindow"
    card = node("BtnChapter", (0, 0), (276, 362), comps=[image("UI/guanka/0", raycast=True), button()]
                + twinkle(root + "/BtnChapter"), active=False, children=[
        pic("ImgSelect", None, (0, 0), (288, 374), color="#F3D27A60", active=False),
        label("TxtName", "Factory", (0, -141), (250, 44), font=30),
        node("ImgProgress", (0, 150), (240, 48), comps=[image("UI/hud/plate")], children=[
            node("ImgValue", (0, -8), (200, 12), comps=[filled("UI/hud/bar_gold")]),
            label("TxtValue", "0%", (70, 10), (90, 24), font=20, align="MiddleRight"),
            label("TxtLevel", "Completion", (-40, 10), (150, 24), font=20, align="MiddleLeft")]),
        glint((128, 172), 60),
        node("ImgLock", anchor=STRETCH, comps=[image(None, "#000000A0")], children=[
            btn("BtnUnLock", "UI/hud/button_orange", (0, 10), (210, 76), caption=("Txt", "Unlock")),
            label("TxtCondition", "Watch an ad to unlock", (0, -50), (250, 40), font=20)])])
    # The number stays the first child: the map writes it there.
    level = node("BtnLevel", (0, 0), (74.4, 74.4), comps=[image("UI/guanka/l0", raycast=True), button()]
                 + twinkle(root + "/BtnLevel"), active=False, children=[
        label("Num", "1", (0, 0), (70, 50), font=30, color=DARK),
        glint((24, 24), 34)])

    def strip(name, x, height, spacing):
        return node(name, (x, 0), (0, height), LEFT, [
            {"type": "HorizontalLayoutGroup", "spacing": spacing, "childControlWidth": False,
             "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
             "childAlignment": "MiddleLeft"},
            {"type": "EventTrigger", "beginDrag": "Drag" + name, "endDrag": "EndDrag" + name},
            image(None, "#00000001", raycast=True)], pivot=(0, 0.5))
    # The chapter cards run the width of the screen; the level buttons scroll in their window.
    chapter_view = node("ChapterView", (0, 70), (0, 380), comps=[], children=[strip("ChapterGrid", 60, 362, 30)])
    chapter_view["components"][0].update(anchorMin=[0, 0.5], anchorMax=[1, 0.5])
    level_view = node("LevelView", (0, -182), (LEVEL_VIEW_WIDTH, 120), comps=[
        image("UI/hud/plate", "#FFFFFFC0"), {"type": "RectMask"}], children=[strip("LevelGrid", 7, 93, 7)])
    return screen(root, [
        node("ImgBg", (0, 0), (1700, 956), comps=[image("UI/guanka/d0")]),
        chapter_view,
        level_view,
        card, level,
        btn("BtnLastLevel", "UI/hud/btn_left", (-LEVEL_VIEW_WIDTH / 2 - 50, -182), (80, 80)),
        btn("BtnNextLevel", "UI/hud/btn_right", (LEVEL_VIEW_WIDTH / 2 + 50, -182), (80, 80)),
        btn("BtnStart", "UI/hud/button_green", (0, -292), (300, 90), caption=("TxtStart", "Start")),
    ], root_image=image("UI/hud/backdrop", raycast=True))


def loading():
    return screen("ImgLoadWindow", [
        pic("Backdrop", "UI/boot/background", (0, 0), (1280, 1024)),
        node("BarFrame", (0, -200), (820, 44), comps=[image("UI/boot/bar_frame")], children=[
            node("ImgLoad", (0, 0), (800, 28), comps=[filled("UI/boot/bar_fill", amount=0)])]),
        label("TxtTips", "Tip", (0, -260), (900, 80), font=26, color="#F4EFE4"),
    ], root_image=image(None, "#000000", raycast=True))


def results():
    def row(num, score, icon, y, icon_name=None, active=True):
        return node(icon_name or (num + "Row"), (0, y), (620, 56),
                    comps=[image("UI/hud/plate", "#FFFFFFB0")], active=active, children=[
            pic("Icon", f"UI/hud/icon_{icon}", (-260, 0), (44, 44)),
            label(num, "X0", (-90, 0), (220, 50), font=30, align="MiddleLeft"),
            pic("CoinIcon", "UI/hud/icon_coin", (140, 0), (36, 36)),
            label(score, "0", (230, 0), (140, 50), font=30, color=GOLD, align="MiddleLeft")])
    mode_row = node("ModeRow", (0, -38), (620, 56), comps=[image("UI/hud/plate", "#FFFFFFB0")], children=[
        pic("ImgTimeBack", "UI/hud/icon_clock", (-260, 0), (44, 44)),
        pic("ImgBomb", "UI/hud/icon_bomb", (-260, 0), (44, 44), active=False),
        pic("ImgHostage", "UI/hud/icon_hostage", (-260, 0), (44, 44), active=False),
        label("TxtTimeBackNum", "0:00", (-90, 0), (220, 50), font=30, align="MiddleLeft"),
        pic("CoinIcon", "UI/hud/icon_coin", (140, 0), (36, 36)),
        label("TxtTimeBackScore", "0", (230, 0), (140, 50), font=30, color=GOLD, align="MiddleLeft")])
    return screen("ImgSettlementWindow", [
        pic("ImgBg", "UI/hud/backdrop", (0, 0), (1700, 956)),
        pic("ImgWin", "UI/hud/win", (0, 196), (384, 96)),
        pic("ImgFail", "UI/hud/fail", (0, 196), (384, 96), active=False),
        label("TxtSettlement", "Settlement", (0, 128), (500, 36), font=28, color=GOLD),
        row("TxtKillNum", "TxtKillScore", "kill", 78),
        row("TxtHeadShootNum", "TxtHeadShootScore", "headshot", 20),
        mode_row,
        row("TxtCoinNum", "TxtCoinScore", "coin", -96),
        node("TotalRow", (0, -162), (620, 64), comps=[image("UI/hud/plate")], children=[
            label("TxtTotal", "Total", (-180, 0), (200, 60), font=34, align="MiddleLeft"),
            pic("CoinIcon", "UI/hud/icon_coin", (40, 0), (48, 48)),
            label("TxtCoin", "0", (160, 0), (200, 60), font=40, color=GOLD, align="MiddleLeft")]),
        pic("ImgGoldUpGrade", "UI/tianfu/1", (420, -162), (90, 90), active=False, children=[
            label("TxtGoldUpGradeLv", "Lv1", (0, 64), (120, 36), font=24),
            label("TxtGoldUpGradeAddition", "+10%", (0, -64), (120, 36), font=24, color=GOLD)]),
        label("TxtExtraCoin", "+0", (420, -162), (160, 50), font=36, color=GOLD, active=False),
        btn("BtnWatchADS", "UI/hud/button_orange", (0, -236), (300, 64), children=[
            label("X2", "x2", (0, 0), (280, 56), font=38)]),
        btn("BtnBack", "UI/hud/button_gray", (-170, -310), (300, 72), caption=("TxtBack", "Back")),
        btn("BtnNext", "UI/hud/button_green", (170, -310), (300, 72), caption=("TxtNext", "Next")),
        btn("BtnWeapon", "UI/hud/button_gray", (-170, -310), (300, 72), caption=("TxtWeapon", "Weapon"),
            active=False),
        btn("BtnReStart", "UI/hud/button_green", (170, -310), (300, 72), caption=("TxtReStart", "Restart"),
            active=False),
    ], root_image=image(None, "#0B1016", raycast=True))


def twinkle_controller():
    """Anim/UI/Twinkle: the glint flares up and fades (0.5 s) and rests, every 2.5 s."""
    def curve(prop, keys):
        return {"path": "Glint", "property": prop, "keys": [[t, v, 0, 0] for t, v in keys]}
    flare = [(0, 0), (0.2, 1), (0.5, 0), (2.5, 0)]
    size = [(0, 0.3), (0.2, 1), (0.5, 0.3), (2.5, 0.3)]
    turn = [(0, 0), (0.5, 90), (2.5, 90)]
    clip = {"name": "Twinkle", "length": 2.5, "loop": True,
            "curves": [curve("Image.color.a", flare), curve("localScale.x", size), curve("localScale.y", size),
                       curve("localRotation.z", turn)]}
    return {"parameters": [], "states": [{"name": "Twinkle", "speed": 1, "clip": clip}]}


LAYOUTS = {"ImgGameWindow": hud, "ImgTestWeaponWindow": trial_offer, "ImgReviveWindow": revive,
           "ImgPauseWindow": pause, "ImgGetCommodityWindow": item_dialog, "ImgLevelWindow": level_map,
           "ImgLoadWindow": loading, "ImgSettlementWindow": results}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets", "Resources", "UI")))
    args = parser.parse_args()
    LAYOUTS.update(__import__("menu_layouts").LAYOUTS)  # the menu screens and dialogs (menu_layouts.py)
    LAYOUTS.update(__import__("shop_layouts").LAYOUTS)  # the arsenal, store, talents, sign-in (shop_layouts.py)
    files = {os.path.join(args.out, name + ".json"): make for name, make in LAYOUTS.items()}
    files[os.path.join(args.out, "..", "Anim", "UI", "Twinkle.controller.json")] = twinkle_controller
    for path, make in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
