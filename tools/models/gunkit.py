# Parametric low-poly guns for the model generators (run inside Blender).
#
# A gun's origin is its grip (where the right hand closes), its barrel is authored along Blender -Y (the game's
# forward after export, see modelkit.py) and its top is +Z (glTF +Y). Every gun carries the empties "Muzzle"
# (at the barrel's end, its game +Z along the barrel) and
# "ShellPoint" (the ejection port on its right side), and its magazine as a child mesh "Magazine" so that a reload
# clip or the game can move or hide it.
import math

import modelkit as mk

STEEL = (0.16, 0.16, 0.17)
DARK = (0.09, 0.09, 0.1)
WOOD = (0.45, 0.26, 0.12)
TAN = (0.66, 0.56, 0.4)
OLIVE = (0.33, 0.35, 0.25)
GOLD = (0.86, 0.68, 0.22)
GLASS = (0.25, 0.5, 0.62)


def _m(name, rgb, metal=False):
    return mk.material(name, rgb, metallic=0.6 if metal else 0.0, roughness=0.45 if metal else 0.8)


def spec(**kw):
    base = dict(kind="rifle", receiver=(0.05, 0.26, 0.07), receiver_back=0.1, barrel=0.3, barrel_r=0.011,
                handguard=(0.055, 0.2, 0.055), mag="straight", mag_size=(0.028, 0.07, 0.16), mag_tilt=12,
                stock="solid", stock_len=0.24, scope=False, body=STEEL, furniture=DARK, metal=DARK,
                mag_colour=None, carry=False, bipod=False, muzzle_brake=False, rails=False, sight=True)
    base.update(kw)
    return base


def build_gun(name, s):
    """Builds the gun of spec s and returns its root object (the receiver mesh)."""
    body = _m(name + "_Body", s["body"], metal=s["body"] in (STEEL, DARK, GOLD))
    furn = _m(name + "_Furniture", s["furniture"])
    metal = _m(name + "_Metal", s["metal"], metal=True)
    magm = _m(name + "_Mag", s["mag_colour"] or s["metal"], metal=True)
    glass = _m("Gun_Glass", GLASS)
    b = mk.MeshBuilder(name)
    mag = mk.MeshBuilder(name + "_Magazine")
    kind = s["kind"]
    rw, rl, rh = s["receiver"]
    back = s["receiver_back"]
    top = 0.02 + rh
    front = -(rl - back)
    muzzle_y = front - s["barrel"]
    bz = 0.02 + rh * 0.62  # barrel axis height
    if kind == "pistol":
        # slide over a frame, grip below
        b.box((0, front / 2 + back / 2, 0.02 + rh * 0.7), (rw, rl, rh * 0.6), body)
        b.box((0, front / 2 + back / 2 - 0.005, 0.02 + rh * 0.2), (rw * 0.9, rl * 0.95, rh * 0.4), furn)
        b.box((0, 0.012, -0.04), (rw * 0.95, 0.045, 0.12), furn, rot=(-14, 0, 0))
        b.box((0, -0.035, 0.0), (rw * 0.5, 0.03, 0.012), metal)  # trigger guard
        b.cylinder((0, front + 0.002, bz + rh * 0.08), (0, front - 0.006, bz + rh * 0.08), s["barrel_r"] * 1.2,
                   metal, sides=8)
        b.box((0, front + 0.01, top + 0.004), (0.006, 0.008, 0.008), metal)
        b.box((0, back - 0.01, top + 0.004), (0.016, 0.008, 0.008), metal)
        mag.box((0, 0.016, -0.1), (rw * 0.8, 0.032, 0.012), magm)
        muzzle_y = front - 0.006
        muzzle_z = bz + rh * 0.08
        shell = (-rw / 2, front * 0.4 + back * 0.6, top - 0.01)
    elif kind == "minigun":
        # six barrels in a cluster, a drum body and a carry handle
        b.box((0, back - rl / 2, 0.02 + rh / 2), (rw, rl, rh), body)
        b.cylinder((0, front, bz), (0, front - 0.03, bz), 0.055, metal, sides=10)
        for i in range(6):
            a = 2 * math.pi * i / 6
            ox, oz = 0.032 * math.cos(a), 0.032 * math.sin(a)
            b.cylinder((ox, front, bz + oz), (ox, muzzle_y, bz + oz), 0.009, metal, sides=6)
        for y in (front - s["barrel"] * 0.35, muzzle_y + 0.03):
            b.cylinder((0, y, bz), (0, y - 0.02, bz), 0.05, metal, sides=10)
        b.box((0, back - rl * 0.45, top + 0.06), (0.025, 0.16, 0.02), furn)
        b.box((0, back - rl * 0.3, top + 0.03), (0.02, 0.02, 0.05), furn)
        b.box((0, back - rl * 0.6, top + 0.03), (0.02, 0.02, 0.05), furn)
        b.box((0, 0.01, -0.04), (0.03, 0.04, 0.11), furn, rot=(-12, 0, 0))
        mag.box((rw / 2 + 0.06, back - rl * 0.5, 0.0), (0.1, 0.16, 0.14), magm)
        mag.cylinder((rw / 2 + 0.01, back - rl * 0.5, 0.04), (rw / 2 - 0.005, back - rl * 0.5, 0.06), 0.02,
                     magm, sides=6)
        muzzle_z = bz
        shell = (-rw / 2, back - rl * 0.4, bz)
    elif kind == "launcher":
        # a tube with a warhead, two grips and a sight
        r = s["barrel_r"]
        tube_back = back + 0.35
        b.cylinder((0, tube_back, bz), (0, muzzle_y, bz), r, body, sides=10)
        b.cylinder((0, tube_back, bz), (0, tube_back + 0.08, bz), r * 0.9, metal, sides=10, r2=r * 1.35)
        b.cylinder((0, muzzle_y + 0.25, bz), (0, muzzle_y + 0.04, bz), r * 1.15, furn, sides=10)
        b.box((0, 0.01, -0.02), (0.03, 0.04, 0.11), furn, rot=(-12, 0, 0))
        b.box((0, -0.25, -0.02), (0.03, 0.04, 0.11), furn, rot=(-5, 0, 0))
        b.box((-0.035, -0.12, bz + r + 0.03), (0.02, 0.06, 0.05), metal)
        # warhead (the loaded rocket) as the "magazine"
        mag.cylinder((0, muzzle_y, bz), (0, muzzle_y - 0.12, bz), r * 0.6, magm, sides=10, r2=r * 1.6)
        mag.cylinder((0, muzzle_y - 0.12, bz), (0, muzzle_y - 0.3, bz), r * 1.6, magm, sides=10, r2=0.005)
        muzzle_z = bz
        shell = (0, tube_back + 0.08, bz)
    else:
        # rifles, carbines, snipers, machine guns
        b.box((0, back - rl / 2, 0.02 + rh / 2), (rw, rl, rh), body)
        b.box((0, back - rl / 2 - 0.01, top + 0.006), (rw * 0.6, rl * 0.8, 0.012), metal)  # top cover
        hw, hl, hh = s["handguard"]
        if hl > 0:
            b.box((0, front - hl / 2, bz), (hw, hl, hh), furn, taper=(0.95, 1.0))
        b.cylinder((0, front, bz), (0, muzzle_y, bz), s["barrel_r"], metal, sides=8)
        if s["muzzle_brake"]:
            b.cylinder((0, muzzle_y + 0.05, bz), (0, muzzle_y, bz), s["barrel_r"] * 1.7, metal, sides=8)
        if s["sight"] and not s["scope"]:
            b.box((0, front - hl - 0.01, bz + 0.035), (0.01, 0.012, 0.035), metal)
            b.box((0, back - 0.03, top + 0.018), (0.018, 0.02, 0.025), metal)
        if s["carry"]:
            b.box((0, back - rl / 2, top + 0.04), (0.022, rl * 0.55, 0.018), metal)
            b.box((0, back - rl * 0.2, top + 0.02), (0.022, 0.02, 0.03), metal)
            b.box((0, back - rl * 0.8, top + 0.02), (0.022, 0.02, 0.03), metal)
        if s["rails"]:
            b.box((0, back - rl / 2 - hl / 2, top + 0.016), (0.022, rl + hl * 0.9, 0.01), metal)
        # pistol grip and trigger guard
        b.box((0, 0.012, -0.035), (0.03, 0.04, 0.1), furn, rot=(-18, 0, 0))
        b.box((0, -0.045, 0.005), (0.012, 0.05, 0.01), metal)
        # stock
        st = s["stock"]
        sl = s["stock_len"]
        if st == "solid":
            # a stock that drops and deepens toward the butt plate (a four-sided tube, corners at 45 degrees)
            k = 1 / math.cos(math.pi / 4)
            b.ring_tube([(0, back - 0.005, top - rh * 0.4), (0, back + sl * 0.55, top - rh * 0.62),
                         (0, back + sl, top - rh * 0.75)],
                        [(0.018 * k, rh * 0.32 * k), (0.02 * k, rh * 0.55 * k), (0.022 * k, rh * 0.8 * k)], furn,
                        sides=4, twist=0.0)
            b.box((0, back + sl + 0.006, top - rh * 0.75), (0.046, 0.012, rh * 1.62), metal)  # butt plate
        elif st == "thumbhole":
            b.box((0, back + sl / 2, top - 0.015), (0.04, sl, 0.03), furn)
            b.box((0, back + sl / 2, 0.0), (0.04, sl, 0.035), furn)
            b.box((0, back + sl - 0.03, 0.015), (0.044, 0.06, rh * 1.5), furn)
        elif st == "folding":
            b.box((0, back + sl / 2, top - 0.015), (0.012, sl, 0.012), metal)
            b.box((0, back + sl / 2, 0.03), (0.012, sl, 0.012), metal, rot=(-8, 0, 0))
            b.box((0, back + sl, 0.02 + rh * 0.4), (0.03, 0.015, rh * 1.2), metal)
        elif st == "tube":
            b.cylinder((0, back, top - 0.02), (0, back + sl, top - 0.02), 0.014, metal, sides=6)
            b.box((0, back + sl - 0.02, 0.02 + rh * 0.45), (0.04, 0.05, rh * 1.2), furn)
        # magazine
        mw, ml, mh = s["mag_size"]
        mtype = s["mag"]
        my = s.get("mag_y", -0.07)
        if mtype == "straight":
            mag.box((0, my, 0.02 - mh / 2), (mw, ml, mh), magm, rot=(s["mag_tilt"], 0, 0))
        elif mtype == "curved":
            mag.box((0, my, 0.02 - mh * 0.3), (mw, ml, mh * 0.6), magm, rot=(8, 0, 0))
            mag.box((0, my - 0.028, 0.02 - mh * 0.78), (mw, ml * 0.95, mh * 0.45), magm, rot=(28, 0, 0))
        elif mtype == "box":
            mag.box((0.0, my, 0.02 - mh / 2), (mw, ml, mh), magm)
        elif mtype == "drum":
            mag.cylinder((-mw / 2, my, 0.02 - mh / 2), (mw / 2, my, 0.02 - mh / 2), mh / 2, magm, sides=10)
        # scope
        if s["scope"]:
            sr = s.get("scope_r", 0.018)
            sy0, sy1 = back - 0.02, back - rl - 0.02
            sz = top + 0.045
            b.cylinder((0, sy0, sz), (0, sy1, sz), sr, metal, sides=10)
            b.cylinder((0, sy0 + 0.045, sz), (0, sy0, sz), sr * 1.35, metal, sides=10, r2=sr)
            b.cylinder((0, sy1, sz), (0, sy1 - 0.06, sz), sr, metal, sides=10, r2=sr * 1.5)
            b.cylinder((0, sy1 - 0.06, sz), (0, sy1 - 0.062, sz), sr * 1.4, glass, sides=10)
            b.cylinder((0, sy0 + 0.047, sz), (0, sy0 + 0.045, sz), sr * 1.3, glass, sides=10)
            b.cylinder((0, (sy0 + sy1) / 2, sz + sr), (0, (sy0 + sy1) / 2, sz + sr + 0.012), 0.008, metal, sides=6)
            for y in (sy0 - 0.03, sy1 + 0.03):
                b.box((0, y, top + 0.012), (0.016, 0.015, 0.03), metal)
        if s["bipod"]:
            for side in (-1, 1):
                b.cylinder((0, muzzle_y + s["barrel"] * 0.5, bz - 0.01),
                           (side * 0.05, muzzle_y + s["barrel"] * 0.45, bz - 0.2), 0.006, metal, sides=5)
        muzzle_z = bz
        shell = (-rw / 2, back - rl * 0.35, 0.02 + rh * 0.7)
    root = b.build_solid()
    magobj = mag.build_solid()
    magobj.parent = root
    mk.empty("Muzzle", (0, muzzle_y, muzzle_z), parent=root)
    mk.empty("ShellPoint", shell, parent=root)
    # names inside one file must be unique, and each weapon file holds one gun
    magobj.name = "Magazine"
    return root


# The soldiers' rifle: a plain assault rifle.
SOLDIER_RIFLE = spec(receiver=(0.048, 0.26, 0.065), barrel=0.3, mag="curved", furniture=DARK, body=STEEL,
                     handguard=(0.05, 0.18, 0.05), stock="solid", muzzle_brake=True)

# The player's weapons by table name, each recognisable by its kind.
WEAPONS = {
    "CZ83": spec(kind="pistol", receiver=(0.026, 0.16, 0.05), receiver_back=0.035, barrel_r=0.006, body=STEEL,
                 furniture=DARK),
    "DesertEagle": spec(kind="pistol", receiver=(0.034, 0.24, 0.062), receiver_back=0.04, barrel_r=0.009,
                        body=(0.62, 0.62, 0.64), furniture=DARK),
    "M4A1": spec(receiver=(0.045, 0.25, 0.065), barrel=0.26, handguard=(0.05, 0.18, 0.05), mag="straight",
                 mag_size=(0.026, 0.07, 0.16), stock="tube", stock_len=0.22, carry=True, body=DARK),
    "M4 PRO": spec(receiver=(0.045, 0.25, 0.065), barrel=0.28, handguard=(0.055, 0.22, 0.055), mag="straight",
                   mag_size=(0.026, 0.07, 0.16), stock="tube", stock_len=0.22, rails=True, body=TAN, furniture=DARK,
                   muzzle_brake=True, scope=True, scope_r=0.015),
    "MP5": spec(receiver=(0.045, 0.2, 0.06), barrel=0.1, handguard=(0.05, 0.13, 0.052), mag="curved",
                mag_size=(0.024, 0.05, 0.17), stock="folding", stock_len=0.2, body=DARK, mag_y=-0.05),
    "SCAR": spec(receiver=(0.05, 0.3, 0.075), barrel=0.25, handguard=(0.055, 0.2, 0.06), mag="straight",
                 mag_size=(0.028, 0.07, 0.15), stock="solid", stock_len=0.22, rails=True, body=TAN,
                 furniture=TAN, muzzle_brake=True),
    "AWM": spec(receiver=(0.05, 0.3, 0.07), barrel=0.55, barrel_r=0.012, handguard=(0.06, 0.3, 0.06), mag="box",
                mag_size=(0.03, 0.08, 0.06), stock="thumbhole", stock_len=0.3, scope=True, scope_r=0.022,
                body=OLIVE, furniture=OLIVE, muzzle_brake=True, bipod=True),
    "MK14": spec(receiver=(0.05, 0.3, 0.07), barrel=0.35, handguard=(0.055, 0.28, 0.06), mag="straight",
                 mag_size=(0.03, 0.07, 0.1), mag_tilt=4, stock="solid", stock_len=0.27, body=DARK,
                 furniture=WOOD, scope=True, scope_r=0.016, rails=True),
    "AUG": spec(receiver=(0.06, 0.45, 0.09), receiver_back=0.32, barrel=0.2, handguard=(0, 0, 0), mag="straight",
                mag_size=(0.028, 0.07, 0.13), mag_y=0.12, stock="none", body=(0.25, 0.3, 0.22),
                furniture=(0.25, 0.3, 0.22), carry=False, scope=True, scope_r=0.017, sight=False),
    "M40A5": spec(receiver=(0.045, 0.28, 0.065), barrel=0.6, barrel_r=0.011, handguard=(0.055, 0.32, 0.055),
                  mag="box", mag_size=(0.028, 0.07, 0.05), stock="solid", stock_len=0.3, scope=True,
                  scope_r=0.021, body=DARK, furniture=(0.55, 0.5, 0.36)),
    "AKMS": spec(receiver=(0.048, 0.27, 0.065), barrel=0.2, handguard=(0.05, 0.17, 0.052), mag="curved",
                 mag_size=(0.03, 0.075, 0.2), stock="folding", stock_len=0.24, body=STEEL, furniture=WOOD,
                 muzzle_brake=True),
    "AKMS PRO": spec(receiver=(0.048, 0.27, 0.065), barrel=0.22, handguard=(0.055, 0.2, 0.056), mag="curved",
                     mag_size=(0.03, 0.075, 0.2), stock="tube", stock_len=0.24, body=DARK, furniture=DARK,
                     rails=True, muzzle_brake=True, mag_colour=(0.55, 0.3, 0.14)),
    "RPD": spec(receiver=(0.055, 0.3, 0.07), barrel=0.42, barrel_r=0.013, handguard=(0.055, 0.22, 0.06),
                mag="drum", mag_size=(0.05, 0.0, 0.13), mag_y=-0.06, stock="solid", stock_len=0.27, body=STEEL,
                furniture=WOOD, bipod=True),
    "QBU88": spec(receiver=(0.055, 0.5, 0.085), receiver_back=0.34, barrel=0.4, barrel_r=0.01, handguard=(0, 0, 0),
                  mag="straight", mag_size=(0.026, 0.06, 0.09), mag_y=0.1, stock="none", scope=True,
                  scope_r=0.02, body=OLIVE, furniture=OLIVE, sight=False, bipod=True),
    "HK121": spec(receiver=(0.06, 0.34, 0.08), barrel=0.4, barrel_r=0.013, handguard=(0.06, 0.26, 0.065),
                  mag="box", mag_size=(0.09, 0.1, 0.09), stock="solid", stock_len=0.26, body=DARK, furniture=DARK,
                  bipod=True, carry=True, rails=True),
    "M134": spec(kind="minigun", receiver=(0.12, 0.34, 0.12), receiver_back=0.15, barrel=0.5, body=STEEL,
                 furniture=DARK, metal=DARK),
    "M134 GOLD": spec(kind="minigun", receiver=(0.12, 0.34, 0.12), receiver_back=0.15, barrel=0.5, body=GOLD,
                      furniture=DARK, metal=(0.7, 0.55, 0.18)),
    "RPG": spec(kind="launcher", receiver=(0.0, 0.0, 0.06), receiver_back=0.0, barrel=0.6, barrel_r=0.04,
                body=OLIVE, furniture=WOOD, metal=DARK, mag_colour=(0.35, 0.38, 0.3)),
}
