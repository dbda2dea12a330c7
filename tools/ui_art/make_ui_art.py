#!/usr/bin/env python3
"""Draws the game's UI art as SVG and rasterises it with rsvg-convert (Debian's librsvg2-bin)
into assets/Resources/UI. The PNGs are committed; run this again after changing a drawing:

    python3 tools/ui_art/make_ui_art.py [--out assets/Resources/UI]
"""
import argparse
import os
import subprocess
import sys
import tempfile

WEAPONS = [  # name, kind, accent
    ("CZ83", "pistol", None), ("M4A1", "rifle", None), ("DesertEagle", "pistol_big", None),
    ("MP5", "smg", None), ("SCAR", "rifle_long", None), ("AWM", "sniper", None),
    ("MK14", "dmr", None), ("M4 PRO", "rifle", "#e0a030"), ("AUG", "bullpup", None),
    ("M40A5", "sniper", None), ("AKMS", "ak", None), ("AKMS PRO", "ak", "#e0a030"),
    ("RPD", "lmg", None), ("QBU88", "bullpup_sniper", None), ("HK121", "lmg", None),
    ("M134", "minigun", None), ("M134 GOLD", "minigun", "#f2c94c"), ("RPG", "rpg", None),
]
CHAPTERS = [  # name, sky top, sky bottom, ground, feature
    ("Factory", "#6f8fb3", "#c9d6e3", "#5b5f66", "factory"),
    ("Desert", "#f0a35e", "#f8deb0", "#c9964f", "dunes"),
    ("Snowfield", "#9fc4e8", "#eef5fb", "#e8eef4", "pines"),
    ("Cargo Ship", "#4d7ea8", "#a9cbe6", "#2f5d80", "ship"),
    ("Snow Night", "#0d1b33", "#2c4468", "#b9c8dc", "pines_night"),
    ("Desert Night", "#141030", "#4b3a6b", "#6e5a4a", "dunes_night"),
]


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>')


def grad(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


# --- weapons -----------------------------------------------------------------------------------

def weapon_shapes(kind, metal, dark, accent):
    """Side view facing right in a 256 x 128 box."""
    s = []
    def rect(x, y, w, h, fill, rx=2):
        s.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"/>')
    def poly(points, fill):
        s.append(f'<polygon points="{points}" fill="{fill}"/>')
    wood = "#8a5a2b"
    if kind in ("pistol", "pistol_big"):
        big = kind == "pistol_big"
        rect(70, 40, 120 if big else 100, 26 if big else 22, metal, 4)
        rect(70, 44, 124 if big else 104, 8, dark, 2)
        poly("84,62 118,62 110,106 80,106" if big else "84,60 112,60 106,100 80,100", dark)
        rect(112, 62, 16, 12, "none")
        s.append('<path d="M112 62 q8 18 -2 20" stroke="%s" stroke-width="4" fill="none"/>' % dark)
    elif kind == "rpg":
        rect(30, 52, 200, 18, "#5c6b3a", 8)
        poly("226,61 200,36 182,36 182,86 200,86", "#7b8a52")
        poly("246,61 226,44 226,78", "#3d4526")
        rect(100, 70, 14, 30, dark, 3)
        rect(150, 70, 12, 22, dark, 3)
        rect(120, 38, 30, 14, dark, 3)
    elif kind == "minigun":
        for i, y in enumerate((46, 54, 62, 70)):
            rect(120, y, 120, 6, metal if i % 2 else dark, 3)
        rect(60, 40, 70, 44, dark, 8)
        rect(236, 42, 8, 40, metal, 2)
        rect(80, 84, 14, 28, dark, 3)
        rect(40, 50, 24, 20, metal, 4)
    else:
        long_ = kind in ("sniper", "dmr", "rifle_long", "lmg", "bullpup_sniper")
        barrel_end = 244 if long_ else 226
        body_x, body_w = (70, 110) if kind not in ("bullpup", "bullpup_sniper") else (40, 120)
        rect(body_x, 48, body_w, 24, metal, 4)
        rect(body_x + body_w - 4, 54, barrel_end - body_x - body_w, 8, dark, 2)
        if kind in ("ak",):
            rect(body_x + body_w - 6, 50, 40, 10, wood, 3)
            poly("20,52 70,50 70,72 26,82", wood)
            poly("118,72 134,72 144,108 128,110", dark)
        elif kind in ("sniper", "bullpup_sniper", "dmr"):
            poly("14,50 70,50 70,72 22,84", wood if kind == "sniper" else dark)
            rect(96, 30, 64, 12, dark, 5)
            rect(90, 28, 10, 16, dark, 3)
            rect(156, 28, 10, 16, dark, 3)
            rect(118, 72, 16, 20, dark, 3)
        elif kind == "lmg":
            poly("18,52 70,50 70,72 24,80", dark)
            rect(100, 72, 40, 30, "#4d5a3c", 6)
            poly("220,62 232,62 240,96 236,96 226,70", dark)
            poly("206,62 218,62 204,96 200,96", dark)
        elif kind == "smg":
            rect(30, 52, 42, 10, dark, 3)
            rect(30, 52, 8, 24, dark, 3)
            rect(124, 72, 12, 34, dark, 3)
        else:  # rifle, rifle_long, bullpup
            if kind != "bullpup":
                poly("20,50 70,50 70,70 28,78", dark)
            rect(110 if kind != "bullpup" else 120, 72, 16, 30, dark, 3)
            rect(92, 40, 46, 8, dark, 3)
        grip_x = body_x + (20 if kind in ("bullpup", "bullpup_sniper") else 16)
        poly(f"{grip_x},72 {grip_x + 16},72 {grip_x + 10},104 {grip_x - 6},102", dark)
    if accent:
        s.append(f'<rect x="60" y="56" width="150" height="4" rx="2" fill="{accent}"/>')
    return "".join(s)


def weapon_icon(name, kind, accent):
    metal = "#f2c94c" if "GOLD" in name else "#9aa5b1"
    dark = "#b8912e" if "GOLD" in name else "#3b424a"
    body = weapon_shapes(kind, metal, dark, accent)
    shadow = f'<g transform="translate(3,4)" opacity="0.35" filter="url(#blur)">{weapon_shapes(kind, "#000", "#000", None)}</g>'
    defs = '<filter id="blur"><feGaussianBlur stdDeviation="2"/></filter>'
    return svg(256, 128, shadow + body, defs)


# --- menu pieces ---------------------------------------------------------------------------------

def panel(w, h, top, bottom, border, radius=18, inner=""):
    return svg(w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{radius}" fill="url(#g)" '
                     f'stroke="{border}" stroke-width="5"/>{inner}', grad("g", top, bottom))


def switch_button(chosen):
    top, bottom, border = ("#6fd36f", "#2f9a3a", "#e9ffe0") if chosen else ("#6b7480", "#3f4650", "#9aa3ad")
    # The caption sits on the button: the chosen one only glows.
    glow = '<rect x="14" y="12" width="100" height="14" rx="7" fill="#fff" opacity="0.35"/>' if chosen else ""
    return panel(128, 96, top, bottom, border, 20, glow)


def level_icon(state):
    colours = {0: ("#ffd45c", "#f29a18", "#fff3c4"), 1: ("#7fe07a", "#2e9e3c", "#ffffff"),
               2: ("#7a818a", "#474c53", "#a8aeb5")}
    top, bottom, ring = colours[state]
    # A locked level keeps its number readable in the middle: the padlock is a badge on the rim.
    lock = ('<circle cx="98" cy="98" r="26" fill="#2b2f35" stroke="#a8aeb5" stroke-width="4"/>'
            '<rect x="86" y="96" width="24" height="18" rx="3" fill="#d9dde2"/>'
            '<path d="M91 96 v-6 a7 7 0 0 1 14 0 v6" stroke="#d9dde2" stroke-width="4" fill="none"/>') if state == 2 else ""
    glow = '<circle cx="64" cy="64" r="60" fill="none" stroke="#fff" stroke-width="4" opacity="0.8"/>' if state == 1 else ""
    return svg(128, 128, f'{glow}<circle cx="64" cy="64" r="52" fill="url(#g)" stroke="{ring}" stroke-width="6"/>{lock}',
               grad("g", top, bottom))


def scenery(w, h, sky_top, sky_bottom, ground, feature, sun=(0.8, 0.2)):
    s = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    night = feature.endswith("_night")
    if night:
        for i in range(40):
            x, y = (i * 97) % w, (i * 53) % int(h * 0.55)
            s.append(f'<circle cx="{x}" cy="{y}" r="{1 + i % 2}" fill="#fff" opacity="0.8"/>')
        s.append(f'<circle cx="{w * (sun[0] - 0.02)}" cy="{h * (sun[1] - 0.02)}" r="{h * 0.07}" fill="#f4f1d0"/>')
    else:
        s.append(f'<circle cx="{w * sun[0]}" cy="{h * sun[1]}" r="{h * 0.08}" fill="#fff7d6" opacity="0.9"/>')
    gy = h * 0.68
    base = feature.replace("_night", "")
    if base == "factory":
        for i, (x, bw, bh) in enumerate([(0.05, 0.2, 0.3), (0.28, 0.16, 0.42), (0.47, 0.25, 0.26), (0.75, 0.2, 0.36)]):
            s.append(f'<rect x="{w * x}" y="{gy - h * bh}" width="{w * bw}" height="{h * bh}" fill="#{"454a52" if i % 2 else "3a3e45"}"/>')
        s.append(f'<rect x="{w * 0.33}" y="{gy - h * 0.6}" width="{w * 0.035}" height="{h * 0.2}" fill="#30343a"/>')
        s.append(f'<rect x="{w * 0.85}" y="{gy - h * 0.52}" width="{w * 0.03}" height="{h * 0.16}" fill="#30343a"/>')
    elif base == "dunes":
        s.append(f'<path d="M0 {gy} Q{w * 0.25} {gy - h * 0.16} {w * 0.5} {gy} T{w} {gy - h * 0.05} V{h} H0 Z" fill="{ground}" opacity="0.8"/>')
        s.append(f'<rect x="{w * 0.62}" y="{gy - h * 0.18}" width="{w * 0.14}" height="{h * 0.16}" fill="#8c6a3f"/>')
    elif base == "pines":
        for i in range(9):
            x = w * (0.04 + i * 0.115)
            th = h * (0.22 + 0.06 * (i % 3))
            col = "#1f3b2c" if not night else "#16283a"
            s.append(f'<polygon points="{x},{gy - th} {x - w * 0.045},{gy} {x + w * 0.045},{gy}" fill="{col}"/>')
    elif base == "ship":
        s.append(f'<rect x="0" y="{gy - h * 0.02}" width="{w}" height="{h}" fill="#2f5d80"/>')
        s.append(f'<polygon points="{w * 0.08},{gy - h * 0.12} {w * 0.92},{gy - h * 0.12} {w * 0.84},{gy + h * 0.06} {w * 0.14},{gy + h * 0.06}" fill="#7a2e24"/>')
        for i, c in enumerate(["#d9822b", "#2d7bbf", "#c0392b", "#3f9a55", "#d9822b"]):
            s.append(f'<rect x="{w * (0.16 + i * 0.13)}" y="{gy - h * 0.24}" width="{w * 0.12}" height="{h * 0.12}" fill="{c}" stroke="#222" stroke-width="1"/>')
    s.append(f'<rect x="0" y="{gy}" width="{w}" height="{h - gy}" fill="{ground}"/>')
    if night:
        s.append(f'<rect width="{w}" height="{h}" fill="#0a0f24" opacity="0.25"/>')
    return "".join(s)


def chapter_card(index):
    name, top, bottom, ground, feature = CHAPTERS[index]
    w, h = 320, 420
    # The progress plate covers the top sixth of the card and the name sits on the dark band at
    # its foot, so the sun goes below the plate's right end. The card carries no number: which
    # chapter a card shows depends on the player (the map exchanges cards 0 and 2).
    inner = scenery(w, h, top, bottom, ground, feature, sun=(0.74, 0.3))
    body = (f'<clipPath id="c"><rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="22"/></clipPath>'
            f'<g clip-path="url(#c)">{inner}<rect y="{h * 0.78}" width="{w}" height="{h * 0.22}" fill="#000" opacity="0.45"/></g>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="22" fill="none" stroke="#f3d27a" stroke-width="8"/>')
    return svg(w, h, body, grad("sky", top, bottom))


def chapter_background(index):
    name, top, bottom, ground, feature = CHAPTERS[index]
    w, h = 640, 360
    return svg(w, h, scenery(w, h, top, bottom, ground, feature) +
               f'<rect width="{w}" height="{h}" fill="#000" opacity="0.2"/>', grad("sky", top, bottom))


def glint():
    """The twinkle of the level map's cards and buttons: a four-pointed star with a soft halo."""
    defs = ('<radialGradient id="halo"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>'
            '<stop offset="0.35" stop-color="#fff3c4" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#fff3c4" stop-opacity="0"/></radialGradient>')
    star = "M64 4 Q70 58 124 64 Q70 70 64 124 Q58 70 4 64 Q58 58 64 4 Z"
    return svg(128, 128, f'<circle cx="64" cy="64" r="60" fill="url(#halo)"/><path d="{star}" fill="#fff"/>', defs)


def coins(count, w=200, h=200):
    s = []
    for i in range(count):
        x = w * 0.5 + ((i * 37) % 70 - 35)
        y = h * 0.72 - (i // 3) * 18 - (i % 3) * 4
        s.append(f'<ellipse cx="{x}" cy="{y + 4}" rx="34" ry="14" fill="#b7791f"/>'
                 f'<ellipse cx="{x}" cy="{y}" rx="34" ry="14" fill="#f6c945" stroke="#fff1b0" stroke-width="2"/>')
    return svg(w, h, "".join(s))


def grenade(x, y, r):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.8}" ry="{r}" fill="#4e6b3a" stroke="#2c3d20" stroke-width="3"/>'
            f'<rect x="{x - r * 0.3}" y="{y - r * 1.25}" width="{r * 0.6}" height="{r * 0.35}" fill="#8a8f96"/>'
            f'<path d="M{x + r * 0.3} {y - r * 1.15} q{r * 0.6} 0 {r * 0.5} {r * 0.6}" stroke="#c9ced4" stroke-width="4" fill="none"/>'
            f'<path d="M{x - r * 0.8} {y} h{r * 1.6} M{x} {y - r} v{r * 2}" stroke="#2c3d20" stroke-width="2" opacity="0.6"/>')


def medkit(x, y, size):
    return (f'<rect x="{x - size / 2}" y="{y - size * 0.38}" width="{size}" height="{size * 0.76}" rx="10" fill="#f4f4f4" stroke="#c9c9c9" stroke-width="3"/>'
            f'<rect x="{x - size * 0.12}" y="{y - size * 0.28}" width="{size * 0.24}" height="{size * 0.56}" fill="#e0403a"/>'
            f'<rect x="{x - size * 0.28}" y="{y - size * 0.12}" width="{size * 0.56}" height="{size * 0.24}" fill="#e0403a"/>')


def sign_in_item(index):
    body = {0: grenade(100, 110, 46) + grenade(60, 130, 30),
            1: medkit(100, 110, 120),
            2: grenade(62, 110, 38) + medkit(130, 112, 90),
            3: grenade(50, 120, 32) + grenade(150, 120, 32) + medkit(100, 100, 100) +
               '<path d="M100 20 l10 22 24 2 -18 16 6 24 -22 -13 -22 13 6 -24 -18 -16 24 -2z" fill="#f6c945"/>'}[index]
    return svg(200, 200, body)


def talent_icon(index):
    colours = ["#3fa9f5", "#f6c945", "#9b6cf2", "#3fc46b", "#f2853f", "#ef4b4b"]
    glyphs = [
        '<path d="M64 34 a30 30 0 1 1 -26 15" stroke="#fff" stroke-width="10" fill="none"/><polygon points="30,40 52,44 38,60" fill="#fff"/>',
        '<circle cx="64" cy="64" r="28" fill="#fff3b0" stroke="#fff" stroke-width="5"/><text x="64" y="76" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" fill="#b7791f">$</text>',
        ''.join(f'<rect x="{40 + i * 14}" y="36" width="10" height="56" rx="4" fill="#fff"/>' for i in range(4)),
        '<path d="M64 96 C20 66 34 30 64 48 C94 30 108 66 64 96 Z" fill="#fff"/>',
        '<polygon points="70,24 40,70 62,70 54,104 90,52 68,52" fill="#fff"/>',
        '<circle cx="64" cy="64" r="28" stroke="#fff" stroke-width="7" fill="none"/><circle cx="64" cy="64" r="7" fill="#fff"/><path d="M64 24 v20 M64 84 v20 M24 64 h20 M84 64 h20" stroke="#fff" stroke-width="7"/>',
    ]
    c = colours[index]
    return svg(128, 128, f'<rect x="6" y="6" width="116" height="116" rx="26" fill="url(#g)" stroke="#ffffff" stroke-width="4"/>{glyphs[index]}',
               grad("g", c, "#1d2230"))


def record_entry(owned):
    top, bottom, border = ("#3d6f9e", "#1d3550", "#8ec5ff") if owned else ("#4a4f57", "#2a2e34", "#6b7179")
    return panel(300, 180, top, bottom, border, 16)


ART = {}
for n, kind, accent in WEAPONS:
    ART[f"wuqi/{n}"] = weapon_icon(n, kind, accent)
for i in range(2):
    ART[f"zanting/{i}"] = switch_button(i == 0)
for i in range(6):
    ART[f"guanka/{i}"] = chapter_card(i)
    ART[f"guanka/d{i}"] = chapter_background(i)
    ART[f"tianfu/{i}"] = talent_icon(i)
ART["guanka/glint"] = glint()
for i in range(3):
    ART[f"guanka/l{i}"] = level_icon(i)
    ART[f"shangcheng/{i}"] = coins([3, 7, 12][i])
for i in range(4):
    ART[f"7tian/{i}"] = sign_in_item(i)
for i in range(2):
    ART[f"gerenzhongxin/{i}"] = record_entry(i == 0)


# --- in-level HUD and level-flow screens ------------------------------------------------------
# One look with the menus: dark translucent plates with the gold rim of the chapter cards, white
# glyphs, green for go, orange for ads and rewards, red for danger.

GOLD, PLATE, PLATE_EDGE = "#f3d27a", "#10161c", "#e0a030"


def round_button(glyph, fill="#10161c", opacity="0.55", rim="#f3d27a", size=128):
    c = size / 2
    return svg(size, size, f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="{fill}" fill-opacity="{opacity}" '
                           f'stroke="{rim}" stroke-width="5"/>{glyph}')


GLYPHS = {
    "fire": '<circle cx="64" cy="64" r="26" stroke="#fff" stroke-width="7" fill="none"/>'
            '<path d="M64 24 v24 M64 80 v24 M24 64 h24 M80 64 h24" stroke="#fff" stroke-width="7"/>'
            '<circle cx="64" cy="64" r="6" fill="#ef4b4b"/>',
    "jump": '<path d="M64 28 l30 34 h-18 v34 h-24 v-34 h-18 z" fill="#fff"/>',
    "reload": '<path d="M64 32 a32 32 0 1 1 -28 17" stroke="#fff" stroke-width="9" fill="none"/>'
              '<polygon points="26,36 50,42 34,60" fill="#fff"/>',
    "crouch": '<circle cx="64" cy="38" r="11" fill="#fff"/><path d="M50 54 h26 l6 22 h-12 l-4 -10 -8 0 4 16 '
              'h18 l4 18 h-12 l-2 -8 h-20 l-8 -22 z" fill="#fff"/>',
    "pause": '<rect x="46" y="40" width="12" height="48" rx="3" fill="#fff"/><rect x="70" y="40" width="12" '
             'height="48" rx="3" fill="#fff"/>',
    "weapon": '<path d="M24 58 h70 v-8 h10 v8 h6 v12 h-48 l-6 20 h-14 l4 -20 h-22 z" fill="#fff"/>',
    "left": '<path d="M78 34 l-32 30 l32 30" stroke="#fff" stroke-width="14" fill="none" stroke-linecap="round" '
            'stroke-linejoin="round"/>',
    "right": '<path d="M50 34 l32 30 l-32 30" stroke="#fff" stroke-width="14" fill="none" stroke-linecap="round" '
             'stroke-linejoin="round"/>',
    "close": '<path d="M42 42 l44 44 M86 42 l-44 44" stroke="#fff" stroke-width="12" stroke-linecap="round"/>',
    "aim": '<circle cx="64" cy="64" r="30" stroke="#fff" stroke-width="6" fill="none"/>'
           '<circle cx="64" cy="64" r="12" stroke="#fff" stroke-width="6" fill="none"/>',
}


def stick_base():
    return svg(256, 256, '<circle cx="128" cy="128" r="120" fill="#10161c" fill-opacity="0.35" stroke="#f3d27a" '
                         'stroke-opacity="0.8" stroke-width="6"/>'
                         + "".join(f'<polygon points="{p}" fill="#fff" opacity="0.6"/>' for p in
                                   ("128,22 142,40 114,40", "128,234 142,216 114,216",
                                    "22,128 40,114 40,142", "234,128 216,114 216,142")))


def stick_knob():
    return svg(128, 128, '<circle cx="64" cy="64" r="56" fill="url(#g)" stroke="#fff3c4" stroke-width="5"/>',
               grad("g", "#ffd45c", "#d9822b"))


def radar():
    rings = "".join(f'<circle cx="128" cy="128" r="{r}" fill="none" stroke="#7fe07a" stroke-opacity="0.35" '
                    f'stroke-width="2"/>' for r in (40, 80))
    return svg(256, 256, f'<circle cx="128" cy="128" r="122" fill="#0b1a12" fill-opacity="0.6" stroke="#f3d27a" '
                         f'stroke-width="5"/>{rings}<path d="M128 8 v240 M8 128 h240" stroke="#7fe07a" '
                         f'stroke-opacity="0.3" stroke-width="2"/><polygon points="128,112 140,140 128,134 116,140" '
                         f'fill="#fff"/>')


def blip(fill, shape):
    if shape == "dot":
        body = f'<circle cx="16" cy="16" r="11" fill="{fill}" stroke="#fff" stroke-width="3"/>'
    elif shape == "square":
        body = f'<rect x="5" y="5" width="22" height="22" rx="4" fill="{fill}" stroke="#fff" stroke-width="3"/>'
    else:
        body = f'<polygon points="16,3 29,27 3,27" fill="{fill}" stroke="#fff" stroke-width="3"/>'
    return svg(32, 32, body)


def crosshair_piece():
    return svg(8, 32, '<rect x="1" y="1" width="6" height="30" rx="3" fill="#fff"/>')


def aim_scope():
    return svg(720, 720, '<path d="M0 0 H720 V720 H0 Z M360 60 a300 300 0 1 0 0.1 0 Z" fill="#000" '
                         'fill-rule="evenodd"/><circle cx="360" cy="360" r="300" fill="none" stroke="#111" '
                         'stroke-width="10"/><path d="M60 360 h260 M400 360 h260 M360 60 v260 M360 400 v260" '
                         'stroke="#000" stroke-width="3"/><circle cx="360" cy="360" r="3" fill="#ef4b4b"/>')


def hit_flash():
    return svg(320, 180, '<rect width="320" height="180" fill="url(#v)"/>',
               '<radialGradient id="v" cx="0.5" cy="0.5" r="0.7"><stop offset="0.55" stop-color="#c0181b" '
               'stop-opacity="0"/><stop offset="1" stop-color="#c0181b" stop-opacity="0.85"/></radialGradient>')


def injured_arrow():
    return svg(96, 64, '<path d="M48 4 L92 56 Q48 36 4 56 Z" fill="#ef4b4b" stroke="#fff" stroke-width="3" '
                       'stroke-opacity="0.7"/>')


def hit_marker():
    return svg(64, 64, '<path d="M10 10 l16 16 M54 10 l-16 16 M10 54 l16 -16 M54 54 l-16 -16" stroke="#fff" '
                       'stroke-width="6" stroke-linecap="round"/>')


def headshot_badge():
    return svg(360, 96, '<rect x="4" y="10" width="352" height="76" rx="38" fill="#7a1214" fill-opacity="0.85" '
                        'stroke="#f3d27a" stroke-width="5"/><circle cx="56" cy="48" r="24" fill="none" stroke="#fff" '
                        'stroke-width="5"/><circle cx="56" cy="48" r="6" fill="#fff"/><text x="200" y="62" '
                        'font-family="DejaVu Sans" font-weight="bold" font-size="40" text-anchor="middle" '
                        'fill="#fff">HEADSHOT</text>')


def plate(w, h, radius=18, opacity="0.8"):
    return svg(w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{radius}" fill="{PLATE}" '
                     f'fill-opacity="{opacity}" stroke="{PLATE_EDGE}" stroke-width="4"/>')


def bar(w, h, top, bottom):
    return svg(w, h, f'<rect width="{w}" height="{h}" rx="{h / 2}" fill="url(#g)"/><rect x="4" y="3" '
                     f'width="{w - 8}" height="{h / 3}" rx="{h / 6}" fill="#fff" opacity="0.3"/>',
               grad("g", top, bottom, vertical=False))


def ring():
    return svg(256, 256, '<circle cx="128" cy="128" r="110" fill="none" stroke="url(#g)" stroke-width="22"/>',
               grad("g", "#7fe07a", "#2e9e3c"))


def result_banner(win):
    colour, word = ("#f29a18", "VICTORY") if win else ("#8d1f22", "DEFEAT")
    return svg(640, 160, f'<polygon points="20,20 620,20 590,80 620,140 20,140 50,80" fill="{colour}" '
                         f'stroke="{GOLD}" stroke-width="6"/><text x="320" y="104" font-family="DejaVu Sans" '
                         f'font-weight="bold" font-size="64" text-anchor="middle" fill="#fff" stroke="#1a1208" '
                         f'stroke-width="3" paint-order="stroke" letter-spacing="8">{word}</text>')


def small_icon(kind):
    if kind == "coin":
        body = '<circle cx="32" cy="32" r="26" fill="#f6c945" stroke="#b7791f" stroke-width="5"/>' \
               '<text x="32" y="43" font-family="DejaVu Sans" font-weight="bold" font-size="30" ' \
               'text-anchor="middle" fill="#b7791f">$</text>'
    elif kind == "kill":
        body = '<path d="M32 8 a22 22 0 0 1 22 22 v10 h-8 v10 h-28 v-10 h-8 v-10 a22 22 0 0 1 22 -22 z" fill="#fff"/>' \
               '<circle cx="24" cy="30" r="6" fill="#10161c"/><circle cx="40" cy="30" r="6" fill="#10161c"/>'
    elif kind == "headshot":
        body = '<circle cx="32" cy="32" r="22" fill="none" stroke="#ef4b4b" stroke-width="5"/>' \
               '<circle cx="32" cy="32" r="6" fill="#ef4b4b"/><path d="M32 4 v12 M32 48 v12 M4 32 h12 M48 32 h12" ' \
               'stroke="#ef4b4b" stroke-width="5"/>'
    elif kind == "clock":
        body = '<circle cx="32" cy="32" r="25" fill="#fff" stroke="#3b424a" stroke-width="5"/>' \
               '<path d="M32 16 v16 l12 8" stroke="#3b424a" stroke-width="5" fill="none" stroke-linecap="round"/>'
    elif kind == "bomb":
        body = '<circle cx="30" cy="36" r="22" fill="#2b2f35" stroke="#fff" stroke-width="3"/>' \
               '<path d="M42 18 q8 -10 14 -4" stroke="#f2853f" stroke-width="5" fill="none"/>' \
               '<circle cx="57" cy="12" r="5" fill="#f6c945"/>'
    elif kind == "hostage":
        body = '<circle cx="32" cy="18" r="11" fill="#fff"/><path d="M14 58 q0 -26 18 -26 q18 0 18 26 z" fill="#fff"/>' \
               '<path d="M20 44 h24" stroke="#f2853f" stroke-width="6"/>'
    elif kind == "hp":
        body = '<rect x="24" y="8" width="16" height="48" rx="3" fill="#ef4b4b"/>' \
               '<rect x="8" y="24" width="48" height="16" rx="3" fill="#ef4b4b"/>'
    else:  # ammo
        body = "".join(f'<rect x="{10 + i * 16}" y="14" width="10" height="40" rx="5" fill="#f6c945" '
                       f'stroke="#b7791f" stroke-width="2"/>' for i in range(3))
    return svg(64, 64, body)


def wide_button(top, bottom, w=300, h=96):
    return panel(w, h, top, bottom, "#fff3c4", 30)


def screen_backdrop():
    return svg(640, 360, '<rect width="640" height="360" fill="url(#g)"/>'
                         + "".join(f'<path d="M{x} 0 L{x - 200} 360" stroke="#fff" stroke-opacity="0.04" '
                                   f'stroke-width="40"/>' for x in range(0, 900, 120)),
               grad("g", "#1c2a36", "#0b1016"))


# Plates and buttons stretch to any width as nine-slice images: their rounded corners stay round.
SLICED = {"hud/plate": 26, "hud/panel": 34, "hud/bar_frame": 18, "hud/button_green": 34, "hud/button_orange": 34,
          "hud/button_gray": 34}

for key, glyph in GLYPHS.items():
    ART[f"hud/btn_{key}"] = round_button(glyph, fill="#7a1214" if key == "fire" else PLATE)
ART["hud/btn_grenade"] = round_button(grenade(64, 70, 28))
ART["hud/btn_medkit"] = round_button(medkit(64, 64, 64))
ART["hud/stick_base"] = stick_base()
ART["hud/stick_knob"] = stick_knob()
ART["hud/radar"] = radar()
ART["hud/blip_enemy"] = blip("#ef4b4b", "dot")
ART["hud/blip_bomb"] = blip("#f2853f", "square")
ART["hud/blip_hostage"] = blip("#3fa9f5", "triangle")
ART["hud/crosshair"] = crosshair_piece()
ART["hud/aim_scope"] = aim_scope()
ART["hud/hit_flash"] = hit_flash()
ART["hud/injured"] = injured_arrow()
ART["hud/hit_marker"] = hit_marker()
ART["hud/headshot"] = headshot_badge()
ART["hud/plate"] = plate(256, 96)
ART["hud/panel"] = plate(512, 384, 28, "0.92")
ART["hud/bar_frame"] = plate(400, 40, 20, "0.85")
ART["hud/bar_hp"] = bar(400, 40, "#ef4b4b", "#7fe07a")
ART["hud/bar_gold"] = bar(400, 40, "#f6c945", "#d9822b")
ART["hud/ring"] = ring()
ART["hud/win"] = result_banner(True)
ART["hud/fail"] = result_banner(False)
ART["hud/button_green"] = wide_button("#7fe07a", "#2e9e3c")
ART["hud/button_orange"] = wide_button("#ffd45c", "#d9822b")
ART["hud/button_gray"] = wide_button("#6b7480", "#3f4650")
ART["hud/backdrop"] = screen_backdrop()
for kind in ("coin", "kill", "headshot", "clock", "bomb", "hostage", "hp", "ammo"):
    ART[f"hud/icon_{kind}"] = small_icon(kind)


# --- boot screen ---------------------------------------------------------------------------------

# The title art is laid out for the boot scene's layout root, which is 1280 units wide and scaled
# to the screen's width: every screen shape shows its whole width, and 1280 / aspect units of its
# height around the middle (960 at 4:3, 720 at 16:9, 533 at 2.4:1). The drawing is made on the
# 720-unit-high stage of 16:9 and bleeds 152 units above and below it (1280 x 1024), so that 5:4
# and 4:3 screens show sky and ground instead of black bars; the name, the subtitle, the bar and
# its caption stay within the 533 units that the widest phones show. Nothing is drawn behind the
# name: the skyline on its side stays low, and the reticle sits above it.
BOOT_BLEED = 152


def boot_background():
    w, h = 1280, 720 + 2 * BOOT_BLEED
    s = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>', f'<g transform="translate(0,{BOOT_BLEED})">']
    # distant ridge, a low skyline under the name and a taller one behind the soldier
    s.append('<path d="M0 470 L120 440 L260 458 L420 420 L560 445 L700 415 L860 450 L1020 395 L1160 430 L1280 410 '
             'V520 H0 Z" fill="#1c2a36"/>')
    for x, bw, bh in [(40, 70, 70), (122, 46, 84), (180, 92, 62), (290, 54, 50),
                      (840, 60, 150), (915, 110, 110), (1040, 45, 200), (1100, 80, 130)]:
        s.append(f'<rect x="{x}" y="{470 - bh}" width="{bw}" height="{bh}" fill="#15202a"/>')
        for k in range(3):
            s.append(f'<rect x="{x + 10 + k * 14}" y="{470 - bh + 16}" width="6" height="8" fill="#bfd6e6" '
                     'opacity="0.45"/>')
    s.append(f'<rect x="0" y="468" width="1280" height="{720 + BOOT_BLEED - 468}" fill="#0e151c"/>')
    # soldier silhouette on the right with a rifle, standing on the ground line
    s.append('<g fill="#06090d" transform="translate(930,150)">'
             '<circle cx="90" cy="40" r="30"/><path d="M55 30 q35 -32 72 0 v8 h-72 z"/>'
             '<path d="M40 80 q50 -20 100 0 l20 140 h-40 l-10 100 h-40 l-8 -100 -10 100 h-40 l10 -110 z"/>'
             '<rect x="-120" y="118" width="250" height="16" rx="4"/><rect x="-40" y="132" width="24" height="46" rx="4"/>'
             '<rect x="40" y="132" width="18" height="36" rx="3"/><rect x="-20" y="104" width="60" height="12" rx="4"/>'
             '</g>')
    # a reticle above the name, clear of its letters
    s.append('<g stroke="#f2c14e" stroke-width="4" fill="none" opacity="0.85">'
             '<circle cx="440" cy="140" r="30"/><circle cx="440" cy="140" r="4" fill="#f2c14e"/>'
             '<path d="M440 96 v24 M440 160 v24 M396 140 h24 M460 140 h24"/></g>')
    s.append('<text x="440" y="300" font-family="DejaVu Sans" font-weight="bold" font-size="120" text-anchor="middle" '
             'fill="#f4efe4" stroke="#1a1208" stroke-width="4" letter-spacing="12">SORTIE</text>')
    s.append('<text x="440" y="352" font-family="DejaVu Sans" font-weight="bold" font-size="28" text-anchor="middle" '
             'fill="#f2c14e" stroke="#1a1208" stroke-width="3" paint-order="stroke" letter-spacing="10">'
             'FRONTLINE OPERATIONS</text>')
    s.append('</g>')
    s.append(f'<rect width="{w}" height="{h}" fill="url(#vignette)"/>')
    horizon = (BOOT_BLEED + 470) / h
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#18222d"/>'
            f'<stop offset="{BOOT_BLEED / h:.3f}" stop-color="#2d3e50"/>'
            f'<stop offset="{horizon:.3f}" stop-color="#c8743a"/></linearGradient>'
            '<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75"><stop offset="0.6" stop-color="#000" '
            'stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.65"/></radialGradient>')
    return svg(w, h, "".join(s), defs)


def bar_frame():
    return svg(820, 44, '<rect x="2" y="2" width="816" height="40" rx="20" fill="#10161c" fill-opacity="0.85" '
                        'stroke="#e0a030" stroke-width="3"/>')


def bar_fill():
    return svg(800, 28, '<rect width="800" height="28" rx="14" fill="url(#g)"/>'
                        '<rect x="6" y="4" width="788" height="8" rx="4" fill="#fff" opacity="0.35"/>',
               grad("g", "#f6c945", "#d9822b", vertical=False))


ART["boot/background"] = boot_background()
ART["boot/bar_frame"] = bar_frame()
ART["boot/bar_fill"] = bar_fill()

ART.update(__import__("shop_art").art(svg, grad))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Resources", "UI"))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--extra", default=None, help="python module with more ART entries")
    args = parser.parse_args()
    ART.update(__import__("menu_art").art())  # the menu screens' art (menu_art.py)
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in sorted(ART.items()):
            src = os.path.join(tmp, "art.svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(text)
            dst = os.path.join(args.out, name + ".png")
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            subprocess.run(["rsvg-convert", "-o", dst, src], check=True)
    for name, border in SLICED.items():
        with open(os.path.join(args.out, name + ".sheet.json"), "w", encoding="utf-8") as f:
            f.write('{"border": [%d, %d, %d, %d]}\n' % (border, border, border, border))
    print(f"make_ui_art: wrote {len(ART)} images to {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
