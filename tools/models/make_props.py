# Makes the level props, the bomb, the loot, the hand grenade, the launcher's rocket and the spent case the
# guns eject, one .glb each under Props/.
#
#   blender -b --python tools/models/make_props.py -- OUT_DIR [--only NAME]
#
# Props stand on y = 0 with their origin at the centre of their footprint, in metres; the grenade and the rocket
# have their origin at their centre, and the rocket flies along the game's +Z (glTF -Z, as every model faces;
# see modelkit.py). Named nodes the game may look up:
# Bomb "Display" (the count-down panel), LampPost "Light" (where the lamp's light goes), Rocket "Exhaust" (its
# tail, for the smoke trail).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import modelkit as mk  # noqa: E402

WOOD = (0.58, 0.42, 0.24)
WOOD_DARK = (0.4, 0.28, 0.15)
STEEL = (0.35, 0.37, 0.4)
DARK = (0.1, 0.1, 0.11)
OLIVE = (0.3, 0.34, 0.22)
RED = (0.72, 0.12, 0.08)
YELLOW = (0.9, 0.72, 0.1)
CONCRETE = (0.62, 0.61, 0.58)


def m(name, rgb, metal=False, emission=None):
    return mk.material(name, rgb, metallic=0.5 if metal else 0.0, roughness=0.5 if metal else 0.85,
                       emission=emission)


def crate():
    b = mk.MeshBuilder("Crate")
    body, frame = m("Crate_Boards", WOOD), m("Crate_Frame", WOOD_DARK)
    s = 1.0
    b.box((0, 0, s / 2), (s - 0.04, s - 0.04, s - 0.04), body)
    e = 0.08
    for x in (-1, 1):
        for y in (-1, 1):
            b.box((x * (s - e) / 2, y * (s - e) / 2, s / 2), (e, e, s), frame)
    for z in (e / 2, s - e / 2):
        for x in (-1, 1):
            b.box((x * (s - e) / 2, 0, z), (e, s, e), frame)
        for y in (-1, 1):
            b.box((0, y * (s - e) / 2, z), (s, e, e), frame)
    for y in (-1, 1):  # diagonal braces on two faces
        b.box((0, y * (s / 2 - 0.015), s / 2), (0.07, 0.03, s * 1.25), frame, rot=(0, 45, 0))
    for x in (-1, 1):
        b.box((x * (s / 2 - 0.015), 0, s / 2), (0.03, 0.07, s * 1.25), frame, rot=(45, 0, 0))
    b.build_solid()


def barrel_shape(name, body, band, ring, band_height=None):
    b = mk.MeshBuilder(name)
    r, h = 0.29, 0.88
    b.cylinder((0, 0, 0), (0, 0, h), r, body, sides=14)
    for z in (0.02, h * 0.33, h * 0.66, h - 0.02):
        b.cylinder((0, 0, z - 0.015), (0, 0, z + 0.015), r + 0.012, ring, sides=14)
    if band_height:
        b.cylinder((0, 0, band_height[0]), (0, 0, band_height[1]), r + 0.004, band, sides=14)
    b.cylinder((0.15, 0.05, h), (0.15, 0.05, h + 0.015), 0.035, ring, sides=8)  # bung
    return b


def barrel():
    barrel_shape("Barrel", m("Barrel_Body", (0.2, 0.32, 0.45), metal=True), None,
                 m("Barrel_Ring", (0.16, 0.25, 0.35), metal=True)).build_solid()


def explosive_barrel():
    b = barrel_shape("ExplosiveBarrel", m("ExplosiveBarrel_Body", RED, metal=True),
                     m("ExplosiveBarrel_Band", YELLOW), m("ExplosiveBarrel_Ring", (0.5, 0.08, 0.05), metal=True),
                     band_height=(0.4, 0.56))
    sign = m("ExplosiveBarrel_Sign", DARK)
    for a in (0, 120, 240):  # flame marks on the band
        ang = math.radians(a)
        b.box((math.cos(ang) * 0.3, math.sin(ang) * 0.3, 0.48), (0.01, 0.08, 0.1), sign, rot=(0, 0, a))
    b.build_solid()


def container():
    b = mk.MeshBuilder("Container")
    body = m("Container_Body", (0.72, 0.3, 0.12), metal=True)
    rib = m("Container_Rib", (0.6, 0.24, 0.09), metal=True)
    frame = m("Container_Frame", (0.25, 0.22, 0.2), metal=True)
    length, width, height = 6.06, 2.44, 2.59
    b.box((0, 0, height / 2), (width - 0.04, length - 0.1, height - 0.1), body)
    # corrugated long walls
    n = 22
    for i in range(n):
        y = -length / 2 + 0.3 + i * (length - 0.6) / (n - 1)
        for x in (-1, 1):
            b.box((x * (width / 2 - 0.01), y, height / 2), (0.04, 0.12, height - 0.3), rib)
    # frame: corner posts and rails
    for x in (-1, 1):
        for y in (-1, 1):
            b.box((x * (width / 2 - 0.08), y * (length / 2 - 0.08), height / 2), (0.16, 0.16, height), frame)
    for z in (0.08, height - 0.08):
        for x in (-1, 1):
            b.box((x * (width / 2 - 0.08), 0, z), (0.16, length, 0.16), frame)
        for y in (-1, 1):
            b.box((0, y * (length / 2 - 0.08), z), (width, 0.16, 0.16), frame)
    # doors at the back (Blender +Y as authored): two leaves with locking bars
    for x in (-0.55, -0.25, 0.25, 0.55):
        b.cylinder((x, length / 2 + 0.02, 0.2), (x, length / 2 + 0.02, height - 0.2), 0.025, frame, sides=6)
    b.box((0, length / 2 - 0.01, height / 2), (0.03, 0.04, height - 0.3), frame)
    b.build_solid()


def sandbags():
    """A low wall of sandbags, three courses, each bag a stuffed pillow laid across the wall's length."""
    b = mk.MeshBuilder("Sandbags")
    cloth = m("Sandbags_Cloth", (0.66, 0.58, 0.42))
    cloth2 = m("Sandbags_ClothDark", (0.58, 0.5, 0.36))
    half, h = 0.29, 0.085
    for r in range(3):
        count = 3 - (r % 2)
        for i in range(count):
            x = (i - (count - 1) / 2) * 0.56
            for depth in (-0.15, 0.15) if r < 2 else (0.0,):
                z = h + r * 0.16
                b.ring_tube([(x - half, depth, z), (x - half + 0.05, depth, z), (x + half - 0.05, depth, z),
                             (x + half, depth, z)], [(0.1, 0.045), (0.16, 0.09), (0.16, 0.09), (0.1, 0.045)],
                            cloth if (i + r) % 2 else cloth2, sides=8)
    b.build_solid()


def wall_block():
    """A concrete barrier block, 2 m long: a wide foot, sloped faces and a narrow top."""
    b = mk.MeshBuilder("WallBlock")
    conc = m("WallBlock_Concrete", CONCRETE)
    stripe = m("WallBlock_Stripe", (0.85, 0.75, 0.2))
    L = 2.0
    b.box((0, 0, 0.08), (L, 0.6, 0.16), conc)
    b.box((0, 0, 0.3), (L, 0.6, 0.28), conc, taper=(1.0, 0.5))
    b.box((0, 0, 0.62), (L, 0.3, 0.36), conc, taper=(1.0, 0.75))
    for y in (-1, 1):
        b.box((0, y * 0.118, 0.66), (L * 0.98, 0.01, 0.06), stripe, rot=(y * 4, 0, 0))
    b.build_solid()


def lamp_post():
    b = mk.MeshBuilder("LampPost")
    pole = m("LampPost_Pole", (0.22, 0.23, 0.25), metal=True)
    lamp = m("LampPost_Lamp", (1.0, 0.92, 0.7), emission=(1.0, 0.9, 0.65))
    b.cylinder((0, 0, 0), (0, 0, 0.3), 0.12, pole, sides=8, r2=0.09)
    b.cylinder((0, 0, 0.3), (0, 0, 4.0), 0.07, pole, sides=8, r2=0.05)
    b.cylinder((0, 0, 3.95), (0, -0.9, 4.15), 0.04, pole, sides=6)
    b.box((0, -1.05, 4.12), (0.26, 0.5, 0.1), pole, taper=(0.7, 0.8))
    b.box((0, -1.05, 4.05), (0.22, 0.42, 0.03), lamp)
    obj = b.build_solid()
    mk.empty("Light", (0, -1.05, 4.0), parent=obj)


def bomb():
    b = mk.MeshBuilder("Bomb")
    case = m("Bomb_Case", (0.22, 0.24, 0.2), metal=True)
    stick = m("Bomb_Dynamite", (0.75, 0.2, 0.12))
    tape = m("Bomb_Tape", (0.12, 0.12, 0.12))
    wire_r, wire_b, wire_y = m("Bomb_WireRed", RED), m("Bomb_WireBlue", (0.1, 0.25, 0.7)), m("Bomb_WireYellow",
                                                                                            YELLOW)
    b.box((0, 0, 0.03), (0.5, 0.32, 0.06), case)
    for i in range(5):  # a bundle of sticks lying on the plate
        x = (i - 2) * 0.075
        b.cylinder((x, -0.14, 0.1), (x, 0.14, 0.1), 0.036, stick, sides=8)
    for y in (-0.08, 0.08):
        b.box((0, y, 0.1), (0.4, 0.04, 0.08), tape)
    b.box((0.0, -0.02, 0.175), (0.2, 0.14, 0.06), case)  # timer housing
    for i, (mat, dx) in enumerate(((wire_r, -0.08), (wire_b, 0.0), (wire_y, 0.08))):
        b.ring_tube([(dx, 0.05, 0.17), (dx * 1.4, 0.12, 0.2), (dx * 1.8, 0.16, 0.14)], [0.006] * 3, mat, sides=4)
    root = b.build_solid()
    d = mk.MeshBuilder("Display")
    screen = m("Bomb_Display", (0.9, 0.08, 0.05), emission=(1.0, 0.1, 0.05))
    d.box((0, -0.096, 0.18), (0.15, 0.012, 0.045), screen)
    disp = d.build_solid()
    disp.parent = root


def coin():
    b = mk.MeshBuilder("Coin")
    gold = m("Coin_Gold", (0.95, 0.75, 0.2), metal=True)
    rim = m("Coin_Rim", (0.8, 0.58, 0.12), metal=True)
    r = 0.15
    b.cylinder((0, -0.015, r), (0, 0.015, r), r, rim, sides=16)
    b.cylinder((0, -0.02, r), (0, 0.02, r), r * 0.78, gold, sides=16)
    for a in range(5):  # a star on both faces
        ang = math.radians(90 + a * 72)
        b.box((math.cos(ang) * 0.04, 0, r + math.sin(ang) * 0.04), (0.03, 0.05, 0.07), rim,
              rot=(0, -(a * 72), 0))
    b.build_solid()


def first_aid_kit():
    b = mk.MeshBuilder("FirstAidKit")
    white = m("FirstAidKit_Case", (0.92, 0.92, 0.9))
    red = m("FirstAidKit_Cross", (0.85, 0.1, 0.1))
    grey = m("FirstAidKit_Handle", (0.3, 0.3, 0.32))
    w, d, h = 0.42, 0.14, 0.3
    b.box((0, 0, h / 2), (w, d, h), white)
    for y in (-1, 1):
        b.box((0, y * (d / 2 + 0.003), h / 2), (0.18, 0.006, 0.06), red)
        b.box((0, y * (d / 2 + 0.003), h / 2), (0.06, 0.006, 0.18), red)
    b.box((0, 0, h + 0.03), (0.16, 0.03, 0.02), grey)
    for x in (-0.07, 0.07):
        b.box((x, 0, h + 0.012), (0.02, 0.03, 0.03), grey)
    b.build_solid()


def ammo_box():
    b = mk.MeshBuilder("AmmoBox")
    body = m("AmmoBox_Body", OLIVE, metal=True)
    lid = m("AmmoBox_Lid", (0.26, 0.3, 0.19), metal=True)
    mark = m("AmmoBox_Marking", YELLOW)
    metal = m("AmmoBox_Latch", DARK, metal=True)
    w, d, h = 0.32, 0.16, 0.2
    b.box((0, 0, h / 2), (w, d, h), body)
    b.box((0, 0, h + 0.015), (w + 0.01, d + 0.01, 0.03), lid)
    b.box((0, 0, h + 0.045), (0.14, 0.03, 0.015), metal)
    for y in (-1, 1):
        b.box((0, y * (d / 2 + 0.002), h * 0.55), (w * 0.7, 0.004, 0.03), mark)
    b.box((w / 2 + 0.01, 0, h * 0.8), (0.02, 0.06, 0.06), metal)
    b.build_solid()


def grenade():
    b = mk.MeshBuilder("Grenade")
    body = m("Grenade_Body", (0.3, 0.34, 0.2))
    metal = m("Grenade_Fuse", (0.45, 0.45, 0.45), metal=True)
    b.sphere((0, 0, 0), 0.033, body, segments=10, rings=6, scale=(1, 1, 1.25))
    b.cylinder((0, 0, 0.036), (0, 0, 0.055), 0.012, metal, sides=8)
    b.box((0.0, 0.018, 0.02), (0.012, 0.008, 0.07), metal, rot=(-10, 0, 0))  # lever
    b.ring_tube([(0.018, -0.012, 0.05), (0.03, -0.012, 0.062), (0.042, -0.012, 0.05), (0.03, -0.012, 0.038),
                 (0.018, -0.012, 0.05)], [0.0025] * 5, metal, sides=4)  # pin ring
    b.build_solid()


def rocket():
    b = mk.MeshBuilder("Rocket")
    head = m("Rocket_Warhead", (0.35, 0.38, 0.3), metal=True)
    motor = m("Rocket_Motor", (0.22, 0.22, 0.2), metal=True)
    fin = m("Rocket_Fin", DARK, metal=True)
    # authored along Blender -Y, its forward: nose at -0.45, tail at +0.45
    b.cylinder((0, -0.45, 0), (0, -0.25, 0), 0.004, head, sides=10, r2=0.045)
    b.cylinder((0, -0.25, 0), (0, -0.08, 0), 0.045, head, sides=10, r2=0.03)
    b.cylinder((0, -0.08, 0), (0, 0.42, 0), 0.022, motor, sides=8)
    for a in range(4):
        ang = math.radians(a * 90 + 45)
        b.box((math.cos(ang) * 0.04, 0.36, math.sin(ang) * 0.04), (0.004, 0.1, 0.05), fin, rot=(0, a * 90 + 45, 0))
    obj = b.build_solid()
    mk.empty("Exhaust", (0, 0.45, 0), parent=obj)


def shell():
    """A spent rifle case lying along the forward axis, its mouth forward, origin at its centre."""
    b = mk.MeshBuilder("Shell")
    brass = m("Shell_Brass", (0.85, 0.66, 0.3), metal=True)
    b.ring_tube([(0, 0.02, 0), (0, 0.017, 0), (0, -0.008, 0), (0, -0.013, 0), (0, -0.02, 0)],
                [0.0055, 0.0048, 0.0052, 0.0035, 0.0033], brass, sides=8)
    b.build_solid()


PROPS = {"Crate": crate, "Barrel": barrel, "ExplosiveBarrel": explosive_barrel, "Container": container,
         "Sandbags": sandbags, "WallBlock": wall_block, "LampPost": lamp_post, "Bomb": bomb, "Coin": coin,
         "FirstAidKit": first_aid_kit, "AmmoBox": ammo_box, "Grenade": grenade, "Rocket": rocket, "Shell": shell}


def main():
    args = mk.script_args()
    out = args[0]
    only = args[args.index("--only") + 1] if "--only" in args else None
    for name, fn in PROPS.items():
        if only is not None and name != only:
            continue
        mk.reset_scene()
        fn()
        mk.cull_back_faces()  # every prop is made of closed solids
        mk.export_glb(os.path.join(out, "Props", name + ".glb"))


main()
