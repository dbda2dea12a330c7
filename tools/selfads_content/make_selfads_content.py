#!/usr/bin/env python3
"""Makes the cross-promotion content under assets/Resources/SelfAds: the shipped games list
(SelfAds.xml), the pictures of the maker's other games and the default pictures (drawn as SVG and
rasterised with rsvg-convert, Debian's librsvg2-bin), and the layouts of the cross-promotion views:
the canvases with their panels (landscape H and portrait V) and the icon and banner buttons. Also
the SDK's two test scenes in assets/Scenes: SDKTest (the button panel of every SDK feature) and
SDKTestDialogs (the more-games panel and the consent and terms dialogs at their first frame). The
outputs are committed; run this again after changing a drawing or a layout:

    python3 tools/selfads_content/make_selfads_content.py
"""
import argparse
import json
import os
import subprocess
import tempfile

# name, package, colour top, colour bottom, motif, weight
GAMES = [
    ("Rooftop Run", "com.sortiegames.rooftop", "#ff8a3d", "#ffd166", "rooftop", "3"),
    ("Tank Line", "com.sortiegames.tankline", "#4f772d", "#90a955", "tank", "2"),
    ("Harbor Master", "com.sortiegames.harbor", "#1d3557", "#457b9d", "harbor", "2"),
    ("Sky Race", "com.sortiegames.skyrace", "#48cae4", "#caf0f8", "plane", "1.5"),
    ("Block Builder", "com.sortiegames.blocks", "#7b2cbf", "#c77dff", "blocks", "1"),
]
# The game itself is on the maker's shared list too; the catalogue leaves it out.
OWN = ("Sortie", "com.sortie.game", "#333333", "#777777", "none", "1")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>')


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def motif(kind, s):
    """The game's picture inside a square of side s (scaled from a 100-unit drawing)."""
    k = s / 100.0
    shapes = {
        "rooftop": '<rect x="5" y="55" width="22" height="45" fill="#5a3a22"/><rect x="30" y="40" width="26" height="60" '
                   'fill="#6b4429"/><rect x="60" y="60" width="35" height="40" fill="#5a3a22"/>'
                   '<circle cx="43" cy="24" r="6" fill="#222"/><path d="M43 30 L40 44 L32 52 M40 44 L48 52 M41 34 '
                   'L52 30 M41 34 L32 38" stroke="#222" stroke-width="4" fill="none" stroke-linecap="round"/>',
        "tank": '<rect x="12" y="58" width="76" height="18" rx="9" fill="#2d3a1a"/><rect x="22" y="44" width="50" '
                'height="16" rx="4" fill="#3a5a1e"/><rect x="60" y="48" width="34" height="6" fill="#2d3a1a"/>'
                '<circle cx="24" cy="67" r="6" fill="#90a955"/><circle cx="42" cy="67" r="6" fill="#90a955"/>'
                '<circle cx="60" cy="67" r="6" fill="#90a955"/><circle cx="78" cy="67" r="6" fill="#90a955"/>',
        "harbor": '<rect x="0" y="74" width="100" height="26" fill="#0b2545"/><path d="M15 62 L85 62 L75 78 L25 78 Z" '
                  'fill="#e63946"/><rect x="30" y="50" width="14" height="12" fill="#f1faee"/><rect x="46" y="50" '
                  'width="14" height="12" fill="#a8dadc"/><path d="M78 20 L78 62 M78 22 L50 22 M58 22 L58 40" '
                  'stroke="#f4a261" stroke-width="4" fill="none"/>',
        "plane": '<ellipse cx="30" cy="75" rx="22" ry="8" fill="#ffffff"/><ellipse cx="72" cy="30" rx="18" ry="6" '
                 'fill="#ffffff"/><path d="M20 50 L80 42 L86 46 L24 56 Z" fill="#d62828"/><path d="M48 46 L36 26 '
                 'L44 26 L60 45 Z M50 52 L42 68 L50 68 L62 50 Z M22 52 L14 42 L20 42 L28 50 Z" fill="#9d0208"/>',
        "blocks": '<rect x="12" y="66" width="26" height="26" fill="#ffbe0b"/><rect x="40" y="66" width="26" '
                  'height="26" fill="#fb5607"/><rect x="68" y="66" width="26" height="26" fill="#3a86ff"/>'
                  '<rect x="26" y="38" width="26" height="26" fill="#8338ec"/><rect x="54" y="38" width="26" '
                  'height="26" fill="#ff006e"/><rect x="40" y="10" width="26" height="26" fill="#06d6a0"/>',
        "none": '',
        "default": '<circle cx="50" cy="50" r="30" fill="none" stroke="#ffffff" stroke-width="8"/>'
                   '<circle cx="50" cy="50" r="8" fill="#ffffff"/>',
    }
    return f'<g transform="scale({k})">{shapes[kind]}</g>'


def icon_svg(top, bottom, kind):
    return svg(128, 128, f'<rect width="128" height="128" rx="24" fill="url(#g)"/>'
                         f'<g transform="translate(14 14)">{motif(kind, 100)}</g>', grad("g", top, bottom))


def image_svg(top, bottom, kind, title):
    body = (f'<rect width="640" height="360" fill="url(#g)"/>'
            f'<g transform="translate(340 40)">{motif(kind, 280)}</g>'
            f'<rect x="24" y="250" width="300" height="86" rx="14" fill="#00000055"/>'
            f'<text x="44" y="305" font-family="DejaVu Sans" font-weight="bold" font-size="38" '
            f'fill="#ffffff">{title}</text>')
    return svg(640, 360, body, grad("g", top, bottom))


def ring_svg():
    return svg(128, 128, '<circle cx="64" cy="64" r="54" fill="none" stroke="#ffffff" stroke-width="14"/>')


def close_svg():
    return svg(64, 64, '<circle cx="32" cy="32" r="30" fill="#00000088"/><path d="M20 20 L44 44 M44 20 L20 44" '
                       'stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')


def raster(svg_text, path):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        name = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", path, name], check=True)
    finally:
        os.unlink(name)


def file_base(package):
    return package.split(".")[-1]


def games_xml():
    rows = []
    for name, package, _, _, _, weight in [OWN] + GAMES:
        base = file_base(package)
        rows.append(f"    <Game>\n      <Name>{name}</Name>\n      <Pacakge>{package}</Pacakge>\n"
                    f"      <Icon>Icon_{base}</Icon>\n      <Image>Image_{base}</Image>\n"
                    f"      <Weight>{weight}</Weight>\n    </Game>\n")
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!-- The maker\'s games shown by the cross-promotion views. -->\n'
            '<GamesConfig>\n  <Version>1</Version>\n  <Games>\n' + "".join(rows) + "  </Games>\n</GamesConfig>\n")


# --- layouts -----------------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), amin=None, amax=None, pivot=None):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if amin is not None:
        r["anchorMin"], r["anchorMax"] = list(amin), list(amax)
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(color="#FFFFFF", sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(t, size, color="#FFFFFF", align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, t, size, pos=(0, 0), box=(300, 60), color="#FFFFFF", align="MiddleCenter", bold=False):
    return node(name, [rect(pos, box), text(t, size, color, align, bold)])


def button(name, pos, size, color, children, sprite=None):
    return node(name, [rect(pos, size), image(color, sprite), {"type": "Button"}], children)


def picture_button(name, pos, size):
    inner = (size[0] - 12, size[1] - 12)
    return button(name, pos, size, "#FFFFFF", [node("Img", [rect((0, 0), inner), image(raycast=False)])])


def icon_button(pos, size=96):
    return button("BtnSelfAd", pos, (size, size), "#FFFFFF",
                  [node("ImgIcon", [rect((0, 0), (size - 8, size - 8)), image(raycast=False)])])


def full_panel(name, portrait):
    W, H = (720, 1280) if portrait else (1280, 720)
    if portrait:
        bg_size, g1, g2, gsize = (660, 940), (0, 215), (0, -185), (600, 338)
    else:
        bg_size, g1, g2, gsize = (1180, 540), (-290, -20), (290, -20), (548, 308)
    half_w, half_h = W / 2, H / 2
    close = (half_w - 60, half_h - 60)
    ring = (close[0] - 96, close[1])
    return node(name, [stretch(), image("#0E1620F2")], [
        node("ImgBg", [rect((0, -30), bg_size), image("#1E2A38")], [
            label("TxtTitle", "More Games You May Like", 34, (0, bg_size[1] / 2 - 50), (bg_size[0] - 40, 60), bold=True),
            picture_button("BtnGame1", g1, gsize),
            picture_button("BtnGame2", g2, gsize),
        ]),
        icon_button((-half_w + 80, half_h - 70)),
        button("BtnClose", close, (72, 72), "#FFFFFF", [], sprite="SelfAds/Image/Close"),
        node("CloseDisable", [rect(close, (72, 72)), image("#0E1620D0")]),
        node("ImgCountDown", [rect(ring, (76, 76)), image("#00000080", raycast=False)], [
            node("ImgCountDownBg", [rect((0, 0), (68, 68)), image("#FFFFFF30", "SelfAds/Image/Ring", raycast=False)], [
                node("ImgCountDown", [rect((0, 0), (68, 68)),
                                      image("#FFD54A", "SelfAds/Image/Ring", raycast=False, imageType="Filled",
                                            fillMethod="Radial360", fillOrigin=2, fillClockwise=False)]),
            ]),
            label("TxtCountDown", "5", 28, (0, 0), (68, 68), bold=True),
        ]),
        node("ImgConfirmWindow", [stretch(), image("#000000B0")], [
            node("ImgBg", [rect((0, 0), (620, 320)), image("#FFFFFF")], [
                label("TxtTip", "Close now and the reward is lost. Keep watching?", 28, (0, 60), (560, 120),
                      "#283040"),
                button("BtnResume", (-140, -90), (230, 70), "#2EAF5A", [label("Txt", "Resume", 28, box=(230, 70))]),
                button("BtnClose", (140, -90), (230, 70), "#8A93A0", [label("Txt", "Close", 28, box=(230, 70))]),
            ]),
        ], active=False),
    ], active=False)


def center_panel(name, portrait):
    card = (640, 620) if portrait else (760, 620)
    img = (card[0] - 40, int((card[0] - 40) * 9 / 16))
    img_y = card[1] / 2 - 20 - img[1] / 2
    row_y = img_y - img[1] / 2 - 65
    return node(name, [stretch(), image("#0E1620E6")], [
        node("BtnGame1", [rect((0, 0), card), image("#FFFFFF"), {"type": "Button"}], [
            node("Img", [rect((0, img_y), img), image(raycast=False)]),
            node("ImgIcon", [rect((-card[0] / 2 + 80, row_y), (100, 100)), image(raycast=False)]),
            label("TxtName", "", 36, (50, row_y), (card[0] - 220, 70), "#283040", "MiddleLeft", True),
            label("TxtPlay", "Tap to play", 22, (50, row_y - 48), (card[0] - 220, 36), "#6A7380", "MiddleLeft"),
        ]),
        button("BtnClose", (card[0] / 2 + 10, card[1] / 2 + 10), (64, 64), "#FFFFFF", [],
               sprite="SelfAds/Image/Close"),
    ], active=False)


def more_panel(name, portrait):
    W, H = (720, 1280) if portrait else (1280, 720)
    if portrait:
        bg, g1, g2, gs, exit_pos = (660, 1080), (0, 250), (0, -130), (600, 338), (0, -440)
    else:
        bg, g1, g2, gs, exit_pos = (1180, 620), (-290, 10), (290, 10), (548, 308), (0, -240)
    return node(name, [stretch(), image("#0E1620F2")], [
        node("ImgBg", [rect((0, -20), bg), image("#1E2A38")], [
            label("TxtTitle", "More Games", 40, (0, bg[1] / 2 - 50), (bg[0] - 40, 60), bold=True),
            picture_button("BtnGame1", g1, gs),
            picture_button("BtnGame2", g2, gs),
            button("BtnExit", exit_pos, (260, 74), "#D64545", [label("Txt", "Exit Game", 30, box=(260, 74))]),
        ]),
        icon_button((-W / 2 + 80, H / 2 - 70)),
        button("BtnClose", (W / 2 - 60, H / 2 - 60), (72, 72), "#FFFFFF", [], sprite="SelfAds/Image/Close"),
    ], active=False)


def canvas(name, portrait, children, order):
    ref = [720, 1280] if portrait else [1280, 720]
    return node(name, [{"type": "RectTransform"},
                       {"type": "Canvas", "sortingOrder": order, "referenceWidth": ref[0], "referenceHeight": ref[1]}],
                children)


def banner_canvas(name, portrait):
    return canvas(name, portrait, [node("Panel", [stretch()])], 240)


def banner_button(name, size, show_name):
    children = [node("ImgIcon", [rect((-size[0] / 2 + size[1] / 2, 0), (size[1] - 8, size[1] - 8)),
                                 image(sprite="SelfAds/Image/DefaultIcon", raycast=False)])]
    if show_name:
        children.append(label("TxtName", "", 26, (size[1] / 2, 0), (size[0] - size[1] - 20, size[1]), "#283040",
                              "MiddleLeft", True))
        children.append(label("TxtAd", "AD", 14, (size[0] / 2 - 18, size[1] / 2 - 12), (30, 20), "#8A93A0"))
    return node(name, [rect((0, 0), size), image("#FFFFFF"), {"type": "Button"}], children)


def big_banner_button(name):
    size = (600, 500)
    return node(name, [rect((0, 0), size), image("#FFFFFF"), {"type": "Button"}], [
        node("ImgIcon", [rect((0, 60), (580, 326)), image(sprite="SelfAds/Image/DefaultImage1", raycast=False)]),
        label("TxtName", "", 34, (0, -160), (560, 60), "#283040", bold=True),
        label("TxtAd", "AD", 16, (size[0] / 2 - 20, size[1] / 2 - 14), (30, 20), "#8A93A0"),
    ])


def icon_only_button(name):
    return node(name, [rect((0, 0), (120, 120)), image("#FFFFFF"), {"type": "Button"}],
                [node("ImgIcon", [rect((0, 0), (110, 110)), image(sprite="SelfAds/Image/DefaultIcon", raycast=False)])])


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# The test panel's buttons: the action each runs (the TestSDK method of that name) and its caption.
TEST_BUTTONS = [
    "Rate", "ShowSelfFullAds", "ShowFullSelfAds", "ShowSelfRewardAds", "ShowBannerSelfAds", "ShowBigBannerSelfAds",
    "ShowBannerSelfAdsCanvas", "ShowIconSelfAds", "ShowMoreSelfAds", "ShowFullCenterSelfAds", "ShowSelfAdMarket",
    "ShowFullads", "ShowReward", "ShowAppOpen", "ShowBanner", "ShowBanner2", "HideBanner", "GDPR", "TermService",
    "ShowPrivacy", "GDPRAccpetTrue", "GDPRAccpetFalse", "EnableEvent", "DisableEvent", "EnableMediationTestSuite",
    "LoadPlayScene", "LoadMenuScene", "FetchRemoteConfig",
]


def test_scene():
    columns, cell, gap = 4, (290, 56), (14, 12)
    buttons = []
    for i, action in enumerate(TEST_BUTTONS):
        col, row = i % columns, i // columns
        x = (col - (columns - 1) / 2) * (cell[0] + gap[0])
        y = 250 - row * (cell[1] + gap[1])
        buttons.append(node(action, [rect((x, y), cell), image("#2A6DD9"), {"type": "Button", "onClick": action}],
                            [label("Txt", action, 20, box=cell)]))
    panel = node("TestSDK", [stretch(), image("#15202B"),
                             {"type": "TestSDK", "Panel": {"ref": "Canvas/TestSDK/Panel"},
                              "txtResult": {"ref": "Canvas/TestSDK/TxtResult"}}],
                 [label("TxtTitle", "SDK test panel", 34, (0, 315), (900, 50), bold=True),
                  *buttons,
                  label("TxtResult", "", 20, (0, -320), (1200, 40), "#A0AAB8"),
                  node("Panel", [stretch()])])
    return {"settings": {}, "objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}],
         "children": [panel]},
        {"name": "TestFirebase", "components": [{"type": "TestFirebase"}]},
    ]}


def dialogs_scene():
    return {"settings": {}, "objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}],
         "children": [node("Background", [stretch(), image("#15202B")],
                           [label("TxtTitle", "SDK test dialogs", 34, (0, 315), (900, 50), bold=True)])]},
        {"name": "TestSelfAds", "components": [{"type": "TestSelfAds"}]},
        {"name": "Test", "components": [{"type": "Test"}]},
    ]}


def main():
    p = argparse.ArgumentParser()
    root = os.path.join(os.path.dirname(__file__), "../../assets")
    p.add_argument("--out", default=os.path.join(root, "Resources/SelfAds"))
    p.add_argument("--scenes", default=os.path.join(root, "Scenes"))
    args = p.parse_args()
    out = os.path.abspath(args.out)
    write_json(os.path.join(os.path.abspath(args.scenes), "SDKTest.json"), test_scene())
    write_json(os.path.join(os.path.abspath(args.scenes), "SDKTestDialogs.json"), dialogs_scene())
    img = os.path.join(out, "Image")
    os.makedirs(img, exist_ok=True)
    for name, package, top, bottom, kind, _ in GAMES:
        base = file_base(package)
        raster(icon_svg(top, bottom, kind), os.path.join(img, f"Icon_{base}.png"))
        raster(image_svg(top, bottom, kind, name), os.path.join(img, f"Image_{base}.png"))
    raster(icon_svg("#6c757d", "#adb5bd", "default"), os.path.join(img, "DefaultIcon.png"))
    raster(image_svg("#264653", "#2a9d8f", "default", "More Games"), os.path.join(img, "DefaultImage1.png"))
    raster(image_svg("#6d597a", "#b56576", "default", "New Games"), os.path.join(img, "DefaultImage2.png"))
    raster(ring_svg(), os.path.join(img, "Ring.png"))
    raster(close_svg(), os.path.join(img, "Close.png"))
    with open(os.path.join(out, "SelfAds.xml"), "w") as f:
        f.write(games_xml())
    for suffix, portrait, orient in (("H", False, "Horizontal"), ("V", True, "Vertical")):
        write_json(os.path.join(out, f"FullAdsCanvas{suffix}.json"),
                   canvas(f"FullAdsCanvas{suffix}", portrait,
                          [full_panel(f"FullSelfAdsPanel{orient}", portrait),
                           center_panel(f"FullCenterSelfAdsPanel{orient}", portrait)], 260))
        write_json(os.path.join(out, f"MoreAdsCanvas{suffix}.json"),
                   canvas(f"MoreAdsCanvas{suffix}", portrait, [more_panel(f"MoreSelfAdsPanel{orient}", portrait)], 260))
        write_json(os.path.join(out, f"BannerSelfAdsCanvas{suffix}.json"),
                   banner_canvas(f"BannerSelfAdsCanvas{suffix}", portrait))
    write_json(os.path.join(out, "BtnIconSelfAds.json"), icon_only_button("BtnIconSelfAds"))
    write_json(os.path.join(out, "BtnBannerSelfAds1.json"), banner_button("BtnBannerSelfAds1", (640, 100), True))
    write_json(os.path.join(out, "BtnBannerSelfAds2.json"), big_banner_button("BtnBannerSelfAds2"))


if __name__ == "__main__":
    main()
