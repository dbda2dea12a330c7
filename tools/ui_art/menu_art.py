"""The art of the main menu, the top bar, the settings, the player record and the small dialogs,
in the look of the rest of the game (dark plates with a gold rim, white glyphs, orange for ads and
rewards, green for go). make_ui_art.py adds these drawings to its own and rasterises them; run
that script after changing one.
"""
import make_ui_art as base

WHITE = "#fff"


def emblem(kind, cx, cy, s):
    """A white emblem of a game mode centred on (cx, cy), s units across."""
    r = s / 2
    if kind == "common":  # a reticle
        return (f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62}" fill="none" stroke="{WHITE}" stroke-width="{s * 0.07}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{s * 0.06}" fill="#ef4b4b"/>'
                f'<path d="M{cx} {cy - r} v{r * 0.55} M{cx} {cy + r} v{-r * 0.55} M{cx - r} {cy} h{r * 0.55} '
                f'M{cx + r} {cy} h{-r * 0.55}" stroke="{WHITE}" stroke-width="{s * 0.07}"/>')
    if kind == "bomb":
        return (f'<circle cx="{cx - r * 0.1}" cy="{cy + r * 0.15}" r="{r * 0.7}" fill="#2b2f35" stroke="{WHITE}" '
                f'stroke-width="{s * 0.05}"/>'
                f'<rect x="{cx + r * 0.2}" y="{cy - r * 0.62}" width="{r * 0.34}" height="{r * 0.26}" fill="#8a8f96" '
                f'transform="rotate(35 {cx + r * 0.37} {cy - r * 0.5})"/>'
                f'<path d="M{cx + r * 0.5} {cy - r * 0.62} q{r * 0.3} {-r * 0.4} {r * 0.45} {-r * 0.15}" '
                f'stroke="#f2853f" stroke-width="{s * 0.05}" fill="none"/>'
                f'<circle cx="{cx + r * 0.95}" cy="{cy - r * 0.78}" r="{s * 0.07}" fill="#f6c945"/>'
                f'<rect x="{cx - r * 0.45}" y="{cy}" width="{r * 0.7}" height="{r * 0.3}" rx="{r * 0.06}" fill="#ef4b4b"/>')
    # hostage: a figure with a rope across it
    return (f'<circle cx="{cx}" cy="{cy - r * 0.5}" r="{r * 0.3}" fill="{WHITE}"/>'
            f'<path d="M{cx - r * 0.62} {cy + r} q0 {-r * 1.1} {r * 0.62} {-r * 1.1} q{r * 0.62} 0 {r * 0.62} {r * 1.1} z" '
            f'fill="{WHITE}"/>'
            f'<path d="M{cx - r * 0.75} {cy + r * 0.25} L{cx + r * 0.75} {cy + r * 0.55} M{cx - r * 0.75} {cy + r * 0.55} '
            f'L{cx + r * 0.75} {cy + r * 0.25}" stroke="#f2853f" stroke-width="{s * 0.06}"/>')


def mode_card(kind, sky_top, sky_bottom, ground, feature):
    w, h = 360, 460
    inner = base.scenery(w, h, sky_top, sky_bottom, ground, feature)
    body = (f'<clipPath id="c"><rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="26"/></clipPath>'
            f'<g clip-path="url(#c)">{inner}<rect width="{w}" height="{h}" fill="#0b1016" opacity="0.25"/>'
            f'<rect y="{h * 0.74}" width="{w}" height="{h * 0.26}" fill="#000" opacity="0.5"/></g>'
            f'<circle cx="{w / 2}" cy="{h * 0.38}" r="{w * 0.25}" fill="#10161c" fill-opacity="0.55" '
            f'stroke="{base.GOLD}" stroke-width="5"/>{emblem(kind, w / 2, h * 0.38, w * 0.38)}'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="26" fill="none" stroke="{base.GOLD}" '
            f'stroke-width="8"/>')
    return base.svg(w, h, body, base.grad("sky", sky_top, sky_bottom))


def card_shade():
    """The dark cover of a locked mode card, with the card's rounded corners."""
    return base.svg(290, 370, '<rect x="4" y="4" width="282" height="362" rx="22" fill="#000" fill-opacity="0.66"/>')


def padlock(size=128, colour="#f3d27a"):
    c = size / 2
    return base.svg(size, size, f'<path d="M{c - 24} {c - 4} v-16 a24 24 0 0 1 48 0 v16" stroke="{colour}" '
                                f'stroke-width="10" fill="none"/><rect x="{c - 36}" y="{c - 6}" width="72" height="56" '
                                f'rx="10" fill="{colour}"/><circle cx="{c}" cy="{c + 18}" r="8" fill="#3a2a10"/>'
                                f'<rect x="{c - 3}" y="{c + 20}" width="6" height="16" fill="#3a2a10"/>')


def badge():
    return base.svg(48, 48, '<circle cx="24" cy="24" r="20" fill="#ef4b4b" stroke="#fff" stroke-width="4"/>'
                            '<rect x="21" y="11" width="6" height="17" rx="3" fill="#fff"/>'
                            '<circle cx="24" cy="34" r="3.5" fill="#fff"/>')


GLYPHS = {
    "talent": '<polygon points="64,22 75,50 105,51 81,69 90,98 64,81 38,98 47,69 23,51 53,50" fill="#f6c945" '
              'stroke="#fff" stroke-width="4" stroke-linejoin="round"/><path d="M64 78 v-30 M52 58 l12 -12 12 12" '
              'stroke="#10161c" stroke-width="7" fill="none" stroke-linecap="round"/>',
    "weapon": base.GLYPHS["weapon"],
    "signin": '<rect x="30" y="34" width="68" height="62" rx="8" fill="#fff"/><rect x="30" y="34" width="68" '
              'height="18" rx="6" fill="#ef4b4b"/><rect x="42" y="26" width="8" height="18" rx="4" fill="#fff"/>'
              '<rect x="78" y="26" width="8" height="18" rx="4" fill="#fff"/><path d="M46 74 l12 12 24 -24" '
              'stroke="#2e9e3c" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>',
    "rank": '<path d="M42 30 h44 v18 a22 22 0 0 1 -44 0 z" fill="#f6c945"/><path d="M42 36 h-12 a12 14 0 0 0 14 '
            '20 M86 36 h12 a12 14 0 0 1 -14 20" stroke="#f6c945" stroke-width="6" fill="none"/><rect x="58" y="70" '
            'width="12" height="14" fill="#f6c945"/><rect x="44" y="84" width="40" height="12" rx="3" fill="#fff"/>',
    "gift": '<rect x="28" y="54" width="72" height="46" rx="6" fill="#f2853f"/><rect x="24" y="40" width="80" '
            'height="18" rx="5" fill="#ffd45c"/><rect x="58" y="40" width="12" height="60" fill="#ef4b4b"/>'
            '<path d="M64 40 c-10 -20 -34 -16 -24 0 M64 40 c10 -20 34 -16 24 0" stroke="#ef4b4b" stroke-width="7" '
            'fill="none"/>',
    "back": base.GLYPHS["left"],
    "home": '<path d="M64 28 l38 32 h-12 v36 h-18 v-22 h-16 v22 h-18 v-36 h-12 z" fill="#fff" '
            'stroke-linejoin="round"/>',
    "store": '<path d="M24 36 h14 l10 40 h44 l10 -30 h-58" stroke="#fff" stroke-width="8" fill="none" '
             'stroke-linejoin="round" stroke-linecap="round"/><circle cx="52" cy="92" r="7" fill="#fff"/>'
             '<circle cx="86" cy="92" r="7" fill="#fff"/>',
    "setup": ''.join(f'<rect x="58" y="22" width="12" height="22" rx="3" fill="#fff" transform="rotate({a} 64 64)"/>'
                     for a in range(0, 360, 45)) +
             '<circle cx="64" cy="64" r="26" fill="#fff"/><circle cx="64" cy="64" r="11" fill="#10161c"/>',
    "ad": '<rect x="24" y="34" width="80" height="56" rx="10" fill="#fff"/><polygon points="56,48 80,62 56,76" '
          'fill="#f2853f"/><path d="M50 100 h28" stroke="#fff" stroke-width="7" stroke-linecap="round"/>',
    "player": '<circle cx="64" cy="50" r="20" fill="#fff"/><path d="M30 102 q0 -32 34 -32 q34 0 34 32 z" '
              'fill="#fff"/><path d="M42 44 q22 -26 44 0" stroke="#4d5a3c" stroke-width="10" fill="none"/>',
    "plus": '<path d="M64 34 v60 M34 64 h60" stroke="#fff" stroke-width="16" stroke-linecap="round"/>',
    "close": base.GLYPHS["close"],
}


def star(lit):
    fill, edge = ("#f6c945", "#fff3b0") if lit else ("#3b424a", "#6b7480")
    return base.svg(96, 96, f'<polygon points="48,6 60,36 92,37 67,57 76,89 48,71 20,89 29,57 4,37 36,36" '
                            f'fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>')


def spinner():
    dots = "".join(f'<circle cx="64" cy="18" r="{5 + i * 0.9}" fill="#f3d27a" opacity="{0.25 + i * 0.09}" '
                   f'transform="rotate({i * 45} 64 64)"/>' for i in range(8))
    return base.svg(128, 128, dots)


def top_strip():
    return base.svg(256, 128, '<rect width="256" height="128" fill="url(#g)"/>'
                              '<rect y="124" width="256" height="4" fill="#e0a030" opacity="0.0"/>',
                    '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0b1016" '
                    'stop-opacity="0.92"/><stop offset="0.7" stop-color="#0b1016" stop-opacity="0.55"/>'
                    '<stop offset="1" stop-color="#0b1016" stop-opacity="0"/></linearGradient>')


def gift_picture(kind):
    body = base.medkit(110, 110, 150) if kind == "medkit" else base.grenade(110, 122, 66)
    return base.svg(220, 220, f'<circle cx="110" cy="110" r="104" fill="#f3d27a" opacity="0.18"/>{body}')


def menu_backdrop():
    """A soft dark vignette over the 3D backdrop behind the main menu's cards."""
    return base.svg(640, 360, '<rect width="640" height="360" fill="url(#v)"/>',
                    '<radialGradient id="v" cx="0.5" cy="0.45" r="0.75"><stop offset="0.35" stop-color="#000" '
                    'stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.7"/></radialGradient>')


def art():
    out = {
        "menus/mode_common": mode_card("common", "#6f8fb3", "#c9d6e3", "#5b5f66", "factory"),
        "menus/mode_bomb": mode_card("bomb", "#f0a35e", "#f8deb0", "#c9964f", "dunes"),
        "menus/mode_hostage": mode_card("hostage", "#0d1b33", "#2c4468", "#b9c8dc", "pines_night"),
        "menus/lock": padlock(),
        "menus/card_shade": card_shade(),
        "menus/badge": badge(),
        "menus/star_on": star(True),
        "menus/star_off": star(False),
        "menus/spinner": spinner(),
        "menus/top_strip": top_strip(),
        "menus/gift_medkit": gift_picture("medkit"),
        "menus/gift_grenade": gift_picture("grenade"),
        "menus/vignette": menu_backdrop(),
    }
    for key, glyph in GLYPHS.items():
        fill = "#2e9e3c" if key == "plus" else ("#d9822b" if key in ("gift", "ad") else base.PLATE)
        out[f"menus/btn_{key}"] = base.round_button(glyph, fill=fill, opacity="0.8" if key != "plus" else "1")
    return out
