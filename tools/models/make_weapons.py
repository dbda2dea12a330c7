# Makes the player's 18 weapons, one .glb each, named as the weapon table names them (Weapons/AKMS.glb...).
#
#   blender -b --python tools/models/make_weapons.py -- OUT_DIR [--only NAME]
#
# Each gun has its origin at the grip, points along the game's +Z (glTF -Z) and carries "Muzzle", "ShellPoint" and "Magazine"
# (see gunkit.py for the shapes and modelkit.py for the axes).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gunkit  # noqa: E402
import modelkit as mk  # noqa: E402


def main():
    args = mk.script_args()
    out = args[0]
    only = args[args.index("--only") + 1] if "--only" in args else None
    for name, s in gunkit.WEAPONS.items():
        if only is not None and name != only:
            continue
        mk.reset_scene()
        gunkit.build_gun(name, s)
        mk.cull_back_faces()  # every gun is made of closed solids
        mk.export_glb(os.path.join(out, "Weapons", name + ".glb"))


main()
