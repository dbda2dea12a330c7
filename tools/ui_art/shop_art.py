"""The economy screens' marks and badges (arsenal, store, sign-in, talents), drawn in the look of
the rest of the UI art: white glyphs, the gold rim, green for owned and chosen, orange for ads.
make_ui_art.py adds these to its ART table; the PNGs land in UI/shop."""


def art(svg, grad):
    gold, green, orange = "#f3d27a", "#3fc46b", "#f2853f"
    out = {}
    out["shop/lock"] = svg(96, 96,
        '<rect x="20" y="42" width="56" height="44" rx="8" fill="#2a2e34" stroke="%s" stroke-width="4"/>'
        '<path d="M32 42 v-10 a16 16 0 0 1 32 0 v10" stroke="%s" stroke-width="8" fill="none"/>'
        '<circle cx="48" cy="62" r="6" fill="%s"/><rect x="45" y="64" width="6" height="12" fill="%s"/>'
        % (gold, gold, gold, gold))
    out["shop/check"] = svg(96, 96,
        '<circle cx="48" cy="48" r="42" fill="%s" stroke="#ffffff" stroke-width="5"/>'
        '<path d="M28 50 l14 14 l26 -30" stroke="#ffffff" stroke-width="10" fill="none" stroke-linecap="round" '
        'stroke-linejoin="round"/>' % green)
    out["shop/select"] = svg(160, 160,
        '<rect x="6" y="6" width="148" height="148" rx="22" fill="%s" fill-opacity="0.18" stroke="%s" '
        'stroke-width="8"/>' % (gold, gold))
    out["shop/arrow"] = svg(64, 64, '<polygon points="32,4 60,52 4,52" fill="#ffffff" stroke="%s" stroke-width="3"/>'
                            % gold)
    out["shop/arrow_down"] = svg(64, 64, '<polygon points="32,60 60,12 4,12" fill="#ffffff" stroke="%s" '
                                 'stroke-width="3"/>' % gold)
    out["shop/ad"] = svg(96, 64,
        '<rect x="4" y="4" width="88" height="56" rx="14" fill="%s" stroke="#ffffff" stroke-width="4"/>'
        '<polygon points="38,18 62,32 38,46" fill="#ffffff"/>' % orange)
    out["shop/badge"] = svg(48, 48, '<circle cx="24" cy="24" r="18" fill="#ef4b4b" stroke="#ffffff" stroke-width="4"/>'
                            '<rect x="21" y="12" width="6" height="15" rx="2" fill="#fff"/>'
                            '<circle cx="24" cy="33" r="3.5" fill="#fff"/>')
    out["shop/day"] = svg(200, 240,
        '<rect x="6" y="6" width="188" height="228" rx="20" fill="url(#d)" stroke="#8ec5ff" stroke-width="4"/>'
        '<rect x="6" y="6" width="188" height="46" rx="20" fill="#10161c" fill-opacity="0.45"/>',
        grad("d", "#3d6f9e", "#1d3550"))
    out["shop/day7"] = svg(420, 240,
        '<rect x="6" y="6" width="408" height="228" rx="20" fill="url(#d)" stroke="%s" stroke-width="5"/>'
        '<rect x="6" y="6" width="408" height="46" rx="20" fill="#10161c" fill-opacity="0.45"/>' % gold,
        grad("d", "#8a5a2b", "#3a2412"))
    out["shop/talent_slot"] = svg(220, 220,
        '<rect x="6" y="6" width="208" height="208" rx="26" fill="url(#t)" stroke="#6b7179" stroke-width="4"/>',
        grad("t", "#2f3a48", "#151a22"))
    out["shop/offer"] = svg(320, 400,
        '<rect x="6" y="6" width="308" height="388" rx="24" fill="url(#o)" stroke="%s" stroke-width="5"/>'
        '<rect x="6" y="6" width="308" height="64" rx="24" fill="#10161c" fill-opacity="0.5"/>' % gold,
        grad("o", "#3d6f9e", "#1d3550"))
    return out
