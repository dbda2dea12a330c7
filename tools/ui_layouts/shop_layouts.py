"""Layouts of the menu economy: the arsenal, the store, the daily sign-in, the talents with their
two pop-ups, and the buy-weapon, coin-insufficient and confirm dialogs. make_layouts.py writes
them with its own screens; the same canvas rules hold (1280 x 720, anchored to the edge each
widget belongs to, the top 90 units left to the top bar)."""
from make_layouts import (CENTER, GOLD, LEFT, RIGHT, STRETCH, TOP, btn, button, dim, filled, image,
                          label, node, pic, screen)

WEAPONS = ["CZ83", "M4A1", "DesertEagle", "MP5", "SCAR", "AWM", "MK14", "M4 PRO", "AUG", "M40A5", "AKMS",
           "AKMS PRO", "RPD", "QBU88", "HK121", "M134", "M134 GOLD", "RPG"]
BLUE = "#A7D0F2"


def panel(name, pos, size, anchor=CENTER, children=(), tint="#FFFFFF"):
    return node(name, pos, size, anchor, [image("UI/hud/panel", tint)], children)


def coin_price(name, pos, font=30):
    return node(name + "Row", pos, (200, 50), children=[
        pic("CoinIcon", "UI/hud/icon_coin", (-66, 0), (40, 40)),
        label(name, "0", (44, 0), (150, 50), font=font, color=GOLD, align="MiddleLeft")])


def bar_row(value, caption, y, member):
    return node(value + "Row", (0, y), (350, 40), children=[
        label(caption, member, (-92, 0), (150, 40), font=22, align="MiddleRight"),
        node("Frame", (82, 0), (180, 28), comps=[image("UI/hud/bar_frame")], children=[
            node(value, (0, 0), (166, 16), comps=[filled("UI/hud/bar_gold")])])])


# --- arsenal -------------------------------------------------------------------------------------
# The list at the left edge and the weapon's panel at the right edge leave the middle to the
# turning model (the drag area); both stay below the top bar.

def arsenal():
    path = "ImgWeaponWindow/WeaponView/WeaponGrid"
    item = node("ImgWeapon", (0, 0), (306, 141), TOP, [image("UI/hud/plate", "#FFFFFFD0", raycast=True), button()],
                active=False, children=[
        pic("ImgWeaponIcon", "UI/wuqi/M4A1", (-52, 6), (190, 95)),
        label("TxtName", "M4A1", (70, -44), (160, 34), font=22, align="MiddleRight"),
        pic("ImgUnLock", "UI/shop/lock", (118, 32), (44, 44)),
        pic("ImgUse", "UI/shop/check", (118, 32), (44, 44), active=False)])
    view = node("WeaponView", (184, -92), (328, 480), LEFT,
                [image(None, "#0000004C", raycast=True), {"type": "RectMask"},
                 {"type": "ScrollRect", "content": {"ref": path}, "horizontal": False, "vertical": True,
                  "movementType": "Clamped"}],
                [node("WeaponGrid", (0, -6), (0, 141), TOP, [
                    {"type": "VerticalLayoutGroup", "spacing": 3, "childControlWidth": False,
                     "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
                     "childAlignment": "UpperCenter"}], pivot=(0.5, 1))])
    types = [pic(n, f"UI/wuqi/{w}", (80, 0), (130, 65), active=n == "ImgRifle")
             for n, w in (("ImgSniper", "AWM"), ("ImgRifle", "M4A1"), ("ImgPistol", "CZ83"),
                          ("ImgSubmachine", "MP5"))]
    stats = panel("StatPanel", (-200, -70), (370, 520), RIGHT, children=[
        node("NamePlate", (0, 212), (330, 60), comps=[image("UI/hud/plate")], children=[
            label("TxtWeaponName", "M4A1", (0, 0), (320, 56), font=36, color=GOLD)]),
        node("TypeRow", (0, 136), (340, 72), children=[
            label("TxtType", "Type", (-80, 0), (160, 44), font=26, align="MiddleLeft")] + types),
        bar_row("ImgDamageValue", "TxtDamage", 70, "Damage"),
        bar_row("ImgFireRateValue", "TxtFireRate", 24, "Fire Rate"),
        bar_row("ImgClipSizeValue", "TxtClipSize", -22, "Clip Size"),
        bar_row("ImgReloadValue", "TxtReload", -68, "Reload"),
        btn("BtnBuyCoin", "UI/hud/button_orange", (0, -160), (290, 92), children=[
            coin_price("TxtPriceCoin", (0, 0), font=34)]),
        btn("BtnEquipped", "UI/hud/button_green", (0, -160), (290, 92), caption=("TxtEquip", "Equip"), active=False),
        label("TxtSignIn", "Sign in to get", (0, -230), (340, 40), font=22, color=GOLD, active=False)])
    return screen("ImgWeaponWindow", [
        node("ListHeader", (184, 182), (328, 56), LEFT, comps=[image("UI/hud/plate")], children=[
            label("TxtWeapon", "Weapon", (0, 0), (320, 50), font=30, color=GOLD)]),
        view, item,
        node("DragArea", (0, -70), (520, 520), comps=[
            image(None, "#00000001", raycast=True), {"type": "EventTrigger", "drag": "Drag"}]),
        stats,
    ])


# --- store ---------------------------------------------------------------------------------------

def store():
    count = lambda name, icon, x: node(name + "Card", (x, 0), (260, 300), comps=[  # noqa: E731
        image("UI/shop/talent_slot")], children=[
        pic("Icon", icon, (0, 20), (170, 170)),
        label(name, "0", (0, -110), (220, 56), font=40, color=GOLD)])
    offer = btn("BtnCoin0", "UI/shop/offer", (-120, -26), (290, 386), children=[
        label("TxtName", "Gold Coin", (0, 164), (280, 50), font=30, color=GOLD),
        pic("ImgIcon", "UI/shangcheng/2", (0, 40), (200, 200)),
        label("TxtNum", "X 1000", (0, -80), (280, 50), font=34),
        node("PriceRow", (0, -150), (260, 60), comps=[image("UI/hud/button_orange")], children=[
            pic("ImgAD", "UI/shop/ad", (-96, 0), (60, 40)),
            label("TxtPrice", "1000Coin", (26, 0), (180, 50), font=26)]),
        label("TxtTip", "Watch an ad to get", (0, -212), (300, 36), font=22, color=BLUE)])
    return screen("ImgStoreWindow", [
        pic("ImgBg", "UI/hud/backdrop", (0, 0), (1700, 956)),
        panel("EquipmentPanel", (-300, -70), (620, 500), children=[
            node("Counts", (0, -10), (600, 320), children=[
                count("TxtGrenadeNum", "UI/7tian/0", -150), count("TxtMedkitNum", "UI/7tian/1", 150)])]),
        panel("CoinPanel", (340, -70), (560, 500), children=[
            label("TxtCoin", "Coin", (0, 212), (400, 50), font=32, color=GOLD),
            offer,
            btn("BtnGetCoin", "UI/hud/button_orange", (150, 40), (200, 110), children=[
                pic("ImgAD", "UI/shop/ad", (0, 26), (54, 36)),
                label("TxtGetCoin", "+1K Coin", (0, -22), (190, 44), font=28)])]),
    ], root_image=image(None, "#0B1016", raycast=True))


# --- daily sign-in -------------------------------------------------------------------------------

SIGN_IN_ICONS = {  # day: (first-week icon, later-week icon), or the one icon of a coin day
    1: "UI/shangcheng/0", 2: ("UI/wuqi/AWM", "UI/7tian/0"), 3: "UI/shangcheng/1",
    4: ("UI/wuqi/SCAR", "UI/7tian/1"), 5: "UI/shangcheng/2", 6: ("UI/wuqi/DesertEagle", "UI/7tian/2"),
    7: ("UI/wuqi/RPG", "UI/7tian/3")}


def sign_in_day(day, pos):
    wide = day == 7
    w = 420 if wide else 200
    icon = SIGN_IN_ICONS[day]
    kids = [label("TxtReceived", f"Day {day}", (0, 96), (w - 20, 40), font=26, color=GOLD)]
    if isinstance(icon, tuple):
        size = (300, 150) if wide else (170, 120)
        kids += [pic("ImgItemIcon", icon[0], (0, 10), size),
                 pic("ImgLoopItemIcon", icon[1], (0, 10), (130, 130), active=False)]
    else:
        kids.append(pic("ImgIcon", icon, (0, 10), (130, 130)))
    kids += [label("TxtItemName", "", (0, -78), (w - 20, 64), font=22),
             pic("ImgSelect", "UI/shop/select", (0, 0), (w + 18, 258), active=False),
             node("ImgLock", anchor=STRETCH, comps=[image(None, "#000000A0")], active=False, children=[
                 pic("Check", "UI/shop/check", (0, 10), (90, 90))])]
    return btn(f"BtnSignInDate{day}", "UI/shop/day7" if wide else "UI/shop/day", pos, (w, 240), children=kids)


def sign_in():
    xs = [-330, -110, 110, 330]
    cells = [sign_in_day(d + 1, (xs[d], 128)) for d in range(4)]
    cells += [sign_in_day(5, (-330, -128)), sign_in_day(6, (-110, -128)), sign_in_day(7, (220, -128))]
    return screen("ImgSignInWindow", [
        dim(),
        panel("Panel", (0, -10), (1000, 660), children=[
            label("TxtName", "Daily Reward", (0, 284), (600, 56), font=40, color=GOLD),
            node("ImgSignInBoard", (0, 0), (880, 500), children=cells),
            label("TxtNextReward", "Next reward: 00:00:00", (0, -290), (700, 44), font=28, color=BLUE,
                  active=False)]),
        btn("BtnClose", "UI/hud/btn_close", (470, 284), (76, 76)),
    ])


# --- talents -------------------------------------------------------------------------------------

TALENTS = ["Reload", "GoldUpGrade", "ClipSize", "Robust", "FireRate", "Damage"]


def talent_card(i, key):
    x, y = (-450 if i % 2 == 0 else -230), (96 - (i // 2) * 178)
    return btn(f"Btn{key}", "UI/shop/talent_slot", (x, y), (168, 168), children=[
        pic("ImgUp", "UI/shop/select", (0, 0), (188, 188), active=False),
        pic(f"Img{key}Icon", f"UI/tianfu/{i}", (0, 22), (104, 104)),
        label(f"Txt{key}", key, (0, -48), (176, 34), font=22),
        label(f"Txt{key}Lv", "LV:0", (0, -76), (176, 30), font=22, color=GOLD),
        node(f"Img{key}Lock", anchor=STRETCH, comps=[image(None, "#00000090")], children=[
            pic("Lock", "UI/shop/lock", (0, 22), (70, 70))])])


def talents():
    return screen("ImgTalentWindow", [
        pic("ImgBg", "UI/hud/backdrop", (0, 0), (1700, 956)),
        label("TxtTalent", "Talent", (-340, 206), (400, 44), font=34, color=GOLD),
        *[talent_card(i, k) for i, k in enumerate(TALENTS)],
        panel("UpGradePanel", (300, -70), (520, 500), children=[
            node("LevelRow", (0, 170), (440, 90), comps=[image("UI/hud/plate")], children=[
                label("TxtLevelCaption", "LV", (-150, 0), (120, 60), font=34, color=GOLD),
                label("TxtLevel", "0", (60, 0), (240, 70), font=48)]),
            node("ScoreRow", (0, 60), (440, 90), comps=[image("UI/hud/plate")], children=[
                pic("ScoreIcon", "UI/tianfu/5", (-150, 0), (64, 64)),
                label("TxtLevelScore", "0", (60, 0), (240, 70), font=48)]),
            btn("BtnUpGrade", "UI/hud/button_green", (0, -110), (360, 130), children=[
                label("TxtUpGrade", "Upgrade", (0, 26), (320, 50), font=34),
                coin_price("TxtPrice", (0, -28), font=30),
                pic("ImgBuy", "UI/shop/badge", (160, 52), (44, 44))]),
            btn("BtnUpGradeADS", "UI/hud/button_orange", (0, -110), (360, 130), active=False, children=[
                label("TxtUpGradeADS", "Upgrade", (0, 26), (320, 50), font=34),
                node("FreeRow", (0, -28), (200, 50), children=[
                    pic("ImgAD", "UI/shop/ad", (-50, 0), (60, 40)),
                    label("TxtFree", "AD", (30, 0), (100, 50), font=30)]),
                pic("ImgBuyADS", "UI/shop/badge", (160, 52), (44, 44))])]),
    ], root_image=image(None, "#0B1016", raycast=True))


def step_row(name, caption, caption_text, y, before, after):
    kids = [label(before, "0", (40, 0), (120, 44), font=28),
            label(name + "Arrow", ">", (130, 0), (50, 44), font=28, color=GOLD),
            label(after, "1", (220, 0), (120, 44), font=28, color=GOLD)]
    if caption:
        kids.insert(0, label(caption, caption_text, (-140, 0), (200, 44), font=26, align="MiddleLeft"))
    return node(name, (0, y), (520, 48), children=kids)


def talent_preview():
    arrows = [pic("ImgUp", "UI/shop/arrow", (0, 190), (40, 40), active=False),
              pic("ImgUpLeft", "UI/shop/arrow", (-190, 190), (40, 40), active=False),
              pic("ImgDown", "UI/shop/arrow_down", (0, -190), (40, 40), active=False),
              pic("ImgDownLeft", "UI/shop/arrow_down", (-190, -190), (40, 40), active=False)]
    for a in arrows:  # each arrow's position is its tip, just outside the body
        a["components"][0]["pivot"] = [0.5, 1] if a["name"].startswith("ImgUp") else [0.5, 0]
    return screen("ImgTalentPreviewWindow", [
        btn("BtnClose", None, (0, 0), (0, 0), STRETCH, color="#00000060"),
        node("ImgBg", (0, 0), (560, 300), comps=[image("UI/hud/panel")], children=[
            label("TxtName", "Reload", (0, 112), (500, 44), font=32, color=GOLD),
            label("TxtIntroduce", "", (0, 66), (500, 40), font=20),
            step_row("LevelStep", None, "", 12, "TxtUpBeforeLevel", "TxtUpAfterLevel"),
            step_row("TalentStep", "TxtTalent", "Reload", -42, "TxtUpBeforeTalent", "TxtUpAfterTalent"),
            step_row("ScoreStep", "TxtScore", "Score", -96, "TxtUpBeforeScore", "TxtUpAfterScore"),
            *arrows]),
    ])


def talent_result():
    return screen("ImgGetTalentWindow", [
        dim(),
        panel("Panel", (0, 0), (620, 540), children=[
            label("TxtName", "Reload", (0, 218), (500, 50), font=38, color=GOLD),
            pic("ImgIcon", "UI/tianfu/0", (0, 110), (140, 140)),
            label("TxtIntroduce", "", (0, 18), (560, 40), font=22),
            step_row("LevelStep", "TxtLevel", "LV", -36, "TxtUpBeforeLevel", "TxtUpAfterLevel"),
            step_row("TalentStep", "TxtTalent", "Reload", -88, "TxtUpBeforeTalent", "TxtUpAfterTalent"),
            step_row("ScoreStep", "TxtScore", "Score", -140, "TxtUpBeforeScore", "TxtUpAfterScore"),
            btn("BtnClose", "UI/hud/button_green", (0, -218), (260, 80), caption=("TxtClose", "OK"))]),
    ])


# --- economy dialogs -----------------------------------------------------------------------------

def dialog(name, body, size=(600, 440)):
    return screen(name, [dim(), node("ImgBg", (0, 0), size, comps=[image("UI/hud/panel")], children=body)])


def buy_weapon():
    return dialog("ImgBuyWeaponWindow", [
        label("TxtName", "Congratulations", (0, 170), (520, 56), font=40, color=GOLD),
        pic("ImgWeaponIcon", "UI/wuqi/AWM", (0, 50), (320, 160)),
        label("TxtWeaponName", "AWM", (0, -60), (500, 50), font=34),
        btn("BtnConfirm", "UI/hud/button_gray", (-140, -160), (250, 84), caption=("TxtConfirm", "Confirm")),
        btn("BtnEquip", "UI/hud/button_green", (140, -160), (250, 84), caption=("TxtEquip", "Equip"))])


def coin_insufficient():
    return dialog("ImgCoinInsufficientWindow", [
        pic("CoinIcon", "UI/shangcheng/1", (0, 80), (170, 170)),
        label("TxtName", "Want more coins?", (0, -40), (540, 60), font=34),
        btn("BtnNo", "UI/hud/button_gray", (-140, -150), (250, 84), caption=("TxtNo", "No")),
        btn("BtnYes", "UI/hud/button_green", (140, -150), (250, 84), caption=("TxtYes", "Yes"))], (600, 420))


def confirm():
    return dialog("ImgConfirmWindow", [
        label("TxtName", "Congratulations", (0, 170), (520, 56), font=40, color=GOLD),
        pic("ImgItemIcon", "UI/shangcheng/2", (0, 50), (180, 180), comps=[]),
        label("TxtItemName", "X1000", (0, -80), (520, 80), font=32),
        btn("BtnConfirm", "UI/hud/button_green", (0, -165), (280, 86), caption=("TxtConfirm", "Confirm"))])


LAYOUTS = {"ImgWeaponWindow": arsenal, "ImgStoreWindow": store, "ImgSignInWindow": sign_in,
           "ImgTalentWindow": talents, "ImgTalentPreviewWindow": talent_preview, "ImgGetTalentWindow": talent_result,
           "ImgBuyWeaponWindow": buy_weapon, "ImgCoinInsufficientWindow": coin_insufficient,
           "ImgConfirmWindow": confirm}
