# Renders preview images of the exported models, read back from the .glb files (so what is checked is what the
# game loads): each character clip at four moments, and line-ups of the weapons and of the props.
#
#   blender -b --python tools/models/render_previews.py -- MODELS_DIR PREVIEW_DIR
#       [--only CHARACTER [--size PX] [--azim DEG]]
#
# The models face Blender +Y (glTF -Z), so the cameras look at them from there (azimuth 180 is straight
# at the face). The images are for looking at the models; contact_sheet.py puts them together. Nothing here is committed.
import glob
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
import numpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import modelkit as mk  # noqa: E402


if not hasattr(numpy, "bool"):
    numpy.bool = bool  # the bundled glTF importer still uses the alias that newer numpy removed


def import_glb(path):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    return [o for o in bpy.data.objects if o not in before]


def characters(models, out, only=None, px=240, azim=215):
    for path in sorted(glob.glob(os.path.join(models, "Characters", "*.glb"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if only and name != only:
            continue
        mk.reset_scene()
        objs = import_glb(path)
        arm = next(o for o in objs if o.type == 'ARMATURE')
        arms_rig = name.startswith("Arms")
        if arms_rig:
            held = "DesertEagle" if name == "ArmsPistol" else "AKMS"
            for gpath in glob.glob(os.path.join(models, "Weapons", held + ".glb")):
                gun = [o for o in import_glb(gpath) if o.parent is None]
                mount = next(o for o in objs if o.name.startswith("WeaponMount"))
                for g in gun:
                    g.parent = mount
                    g.matrix_parent_inverse.identity()
                    g.location = (0, 0, 0)
                    g.rotation_mode = 'XYZ'
                    g.rotation_euler = (0, 0, 0)
        for action in sorted(bpy.data.actions, key=lambda a: a.name):
            clip = action.name.split("_Soldier")[0].split("_" + name)[0]
            arm.animation_data.action = action
            start, end = action.frame_range
            for i, frac in enumerate((0.0, 0.33, 0.66, 1.0)):
                bpy.context.scene.frame_set(int(round(start + frac * (end - start))))
                if arms_rig:
                    mk.render_preview(os.path.join(out, "%s_%s_%d.png" % (name, clip, i)), target=(0, 1, 0),
                                      distance=1.0, azim=0, elev=0, size=(320, 180), lens=18)
                else:
                    mk.render_preview(os.path.join(out, "%s_%s_%d.png" % (name, clip, i)), target=(0, 0, 0.85),
                                      distance=3.3, azim=azim, elev=10, size=(px, px))


def lineup(models, kind, out, spacing, columns, ortho, azim=90, elev=15):
    mk.reset_scene()
    paths = sorted(glob.glob(os.path.join(models, kind, "*.glb")))
    if not paths:
        return
    rows = math.ceil(len(paths) / columns)
    right = Vector((math.cos(math.radians(azim)), math.sin(math.radians(azim)), 0))
    for i, path in enumerate(paths):
        objs = import_glb(path)
        for o in objs:
            if o.parent is None:
                o.location = right * ((i % columns) * spacing[0]) + Vector((0, 0, -(i // columns) * spacing[1]))
    centre = right * ((columns - 1) * spacing[0] / 2) + Vector((0, 0, -(rows - 1) * spacing[1] / 2))
    mk.render_preview(os.path.join(out, "%s.png" % kind), target=centre, distance=30, azim=azim, elev=elev,
                      size=(1600, int(1600 * rows * spacing[1] / (columns * spacing[0])) + 40), ortho=ortho)


def closeups(models, kind, out):
    """One image per model, the camera fitted to its size."""
    for path in sorted(glob.glob(os.path.join(models, kind, "*.glb"))):
        mk.reset_scene()
        objs = import_glb(path)
        corners = [o.matrix_world @ Vector(c) for o in objs if o.type == 'MESH' for c in o.bound_box]
        lo = Vector([min(c[i] for c in corners) for i in range(3)])
        hi = Vector([max(c[i] for c in corners) for i in range(3)])
        size = max((hi - lo).length, 0.05)
        name = os.path.splitext(os.path.basename(path))[0].replace(" ", "_")
        mk.render_preview(os.path.join(out, "%s-%s.png" % (kind, name)), target=(lo + hi) / 2, distance=size * 2.2,
                          azim=220, elev=25, size=(256, 256))


def main():
    args = mk.script_args()
    models, out = args[:2]
    only = args[args.index("--only") + 1] if "--only" in args else None
    os.makedirs(out, exist_ok=True)
    px = int(args[args.index("--size") + 1]) if "--size" in args else 240
    azim = float(args[args.index("--azim") + 1]) if "--azim" in args else 215
    characters(models, out, only, px, azim)
    if only:
        return
    lineup(models, "Weapons", out, (1.6, 0.5), 3, 5.2, azim=90, elev=8)
    lineup(models, "Props", out, (7.0, 5.0), 4, 30, azim=210, elev=20)
    closeups(models, "Props", out)
    closeups(models, "Weapons", out)


main()
