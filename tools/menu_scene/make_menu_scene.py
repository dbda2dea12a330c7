#!/usr/bin/env python3
"""Writes the menu scene, assets/Scenes/Menu.json, and the arsenal's preview templates,
assets/Resources/Weapon/<name>.json. Plain Python; the weapon models' sizes are read from their
.glb files. The outputs are committed; run this again after changing the scene or a model:

    python3 tools/menu_scene/make_menu_scene.py

The scene holds the UI root, the sound player, the weapon preview stage and the backdrop. The
stage ("WeponScene", far below the yard) has the preview camera, drawn over the backdrop, and
under its "WeponPoint" one child per weapon, placed so that the weapon's model, turned side on,
has its middle on the point and a length that fits the arsenal's preview area. The backdrop is a
walled depot yard under a low sun: textured ground and walls, containers, crates, sandbags, lamp
posts. Its camera turns slowly round the middle of the yard; nothing stands within the band it
travels, and the walls lie well behind it, so it never passes into or behind anything.
"""
import json
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WEAPONS = ["CZ83", "M4A1", "DesertEagle", "MP5", "SCAR", "AWM", "MK14", "M4 PRO", "AUG", "M40A5", "AKMS",
           "AKMS PRO", "RPD", "QBU88", "HK121", "M134", "M134 GOLD", "RPG"]
PISTOLS = {"CZ83", "DesertEagle"}
PREVIEW_LENGTH, PISTOL_LENGTH = 0.95, 0.6  # metres along the barrel, at the 1280 x 720 shape


# --- model sizes ---------------------------------------------------------------------------------

def quat_rotate(q, v):
    x, y, z, w = q
    vx, vy, vz = v
    tx, ty, tz = 2 * (y * vz - z * vy), 2 * (z * vx - x * vz), 2 * (x * vy - y * vx)
    return (vx + w * tx + (y * tz - z * ty), vy + w * ty + (z * tx - x * tz), vz + w * tz + (x * ty - y * tx))


def glb_bounds(path):
    """The box of every mesh vertex bound of the model, in glTF space."""
    with open(path, "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + length])
    lo, hi = [math.inf] * 3, [-math.inf] * 3

    def visit(index, transform):
        node = doc["nodes"][index]
        t, r, s = node.get("translation", [0, 0, 0]), node.get("rotation", [0, 0, 0, 1]), node.get("scale", [1, 1, 1])

        def apply(p):
            p = (p[0] * s[0], p[1] * s[1], p[2] * s[2])
            p = quat_rotate(r, p)
            return transform((p[0] + t[0], p[1] + t[1], p[2] + t[2]))
        if "mesh" in node:
            for prim in doc["meshes"][node["mesh"]]["primitives"]:
                acc = doc["accessors"][prim["attributes"]["POSITION"]]
                a, b = acc["min"], acc["max"]
                for corner in ((x, y, z) for x in (a[0], b[0]) for y in (a[1], b[1]) for z in (a[2], b[2])):
                    p = apply(corner)
                    for k in range(3):
                        lo[k], hi[k] = min(lo[k], p[k]), max(hi[k], p[k])
        for c in node.get("children", []):
            visit(c, apply)
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        visit(root, lambda p: p)
    return lo, hi


def weapon_slot(name):
    """The child of the weapon point for `name`: turned so the barrel (the game's +Z) points right,
    scaled to the preview length and moved so the model's middle sits on the point."""
    lo, hi = glb_bounds(os.path.join(ROOT, "assets", "Resources", "Models", "Weapons", name + ".glb"))
    # glTF's -Z is the game's +Z (the loader mirrors z).
    cx, cy, cz = (lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, -(lo[2] + hi[2]) / 2
    barrel = hi[2] - lo[2]
    s = (PISTOL_LENGTH if name in PISTOLS else PREVIEW_LENGTH) / max(barrel, 1e-3)
    # Euler (0, 90, 0) takes (x, y, z) to (z, y, -x).
    pos = [-s * cz, -s * cy, s * cx]
    return {"name": name, "position": [round(v, 4) for v in pos], "rotation": [0, 90, 0],
            "scale": [round(s, 4)] * 3}


def weapon_template(name):
    return {"name": name, "components": [{"type": "WeaponModel", "path": "Models/Weapons/" + name}],
            "children": [{"name": "Model"}]}


# --- the backdrop --------------------------------------------------------------------------------

def material(color, tex=None, tiling=0.5):
    m = {"color": color, "lit": True}
    if tex:
        m.update({"texture": "Textures/" + tex, "worldMapping": True, "tiling": [tiling, tiling]})
    return m


def block(name, pos, size, tex, color="#FFFFFF", rot=0.0, tiling=0.5):
    o = {"name": name, "position": [pos[0], pos[1] + size[1] / 2, pos[2]], "scale": list(size),
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": material(color, tex, tiling)}]}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


def prop(name, model, pos, rot=0.0):
    o = {"name": name, "position": list(pos), "components": [{"type": "CharacterModel", "model": "Models/Props/" + model}]}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


def polar(r, deg):
    a = math.radians(deg)
    return [round(r * math.sin(a), 3), 0, round(r * math.cos(a), 3)]


CAMERA_RADIUS = 10  # the backdrop camera's distance from the middle of the yard
CLEAR_FROM, CLEAR_TO = 6.5, 13  # nothing stands at these distances from the middle


def backdrop():
    half = 27
    kids = [block("Ground", [0, -0.2, 0], [2 * half + 20, 0.2, 2 * half + 20], "Asphalt", "#B9B9B4", tiling=0.25),
            block("Pad", [0, 0, 0], [5, 0.04, 5], "Concrete", "#D8D4C8", tiling=0.5),
            block("Pad Ring", [0, 0, 0], [5.5, 0.03, 5.5], None, "#C9A23A")]
    for i, (x, z, w, d) in enumerate(((0, half, 2 * half, 1), (0, -half, 2 * half, 1), (half, 0, 1, 2 * half),
                                      (-half, 0, 1, 2 * half))):
        kids.append(block(f"Wall {i}", [x, 0, z], [w, 5, d], "Bricks", "#C8A894", tiling=0.35))
        kids.append(block(f"Wall Cap {i}", [x, 5, z], [w + 0.4, 0.3, d + 0.4], "Concrete", "#9C9890"))
    # A hangar front and sheds along the walls, seen across the yard from every side.
    kids += [block("Hangar", [0, 0, 21], [22, 9, 10], "MetalPlate", "#8FA0AE", tiling=0.3),
             block("Hangar Door", [0, 0, 15.9], [12, 7, 0.3], "MetalPlate", "#5E6B76", tiling=0.6),
             block("Shed East", [21.5, 0, -8], [9, 4.5, 14], "Concrete", "#B8B2A2", tiling=0.4),
             block("Shed West", [-21.5, 0, 6], [9, 4, 16], "Planks", "#C09A70", tiling=0.4),
             block("Office", [-14, 0, -22], [16, 6, 8], "Bricks", "#B09080", tiling=0.35)]
    ring = [("Container", 20, 40, 90), ("Container", 21, 62, 100), ("Container", 22, 135, 20),
            ("Container", 20, 230, 70), ("Container", 23, 300, 10), ("Crate", 18, 20, 15), ("Crate", 18.6, 24, 40),
            ("Crate", 19, 160, 0), ("Crate", 19.6, 163, 25), ("Barrel", 18, 190, 0), ("Barrel", 18.4, 193, 0),
            ("ExplosiveBarrel", 18.8, 196, 0), ("Sandbags", 18, 100, 80), ("Sandbags", 18, 260, 100),
            ("Sandbags", 18.5, 330, 60), ("WallBlock", 19, 210, 110), ("WallBlock", 19, 280, 70),
            ("Crate", 18, 350, 30), ("Barrel", 24, 120, 0), ("Crate", 25, 250, 10)]
    ring += [("Container", 22, 42, 90), ("Crate", 19.4, 350, 55), ("Sandbags", 17.5, 140, 10),
             ("Barrel", 17, 305, 0), ("ExplosiveBarrel", 17.4, 308, 0), ("Crate", 17, 75, 30)]
    for i, (model, r, deg, rot) in enumerate(ring):
        kids.append(prop(f"{model} {i}", model, polar(r - 2, deg), rot))
    kids.append(prop("Stacked Container", "Container", [round(v, 3) for v in polar(19.5, 64)], 100))
    kids[-1]["position"][1] = 2.6
    kids += [prop("Centre Crate", "Crate", [1.2, 0, -0.8], 20), prop("Centre Crate 2", "Crate", [1.9, 0, 0.2], 5),
             prop("Centre Barrel", "Barrel", [-1.6, 0, 1.0])]
    for i, deg in enumerate((0, 90, 180, 270)):
        # Unlit by day: a point light in reach makes every pixel of the backdrop take the
        # per-pixel light path, which the software renderer cannot hold at 60 frames a second.
        kids.append(prop(f"Lamp {i}", "LampPost", polar(19, deg + 45), deg + 45 + 180))
    kids.append({"name": "Sun", "rotation": [38, -35, 0], "components": [
        {"type": "Light", "lightType": "Directional", "color": "#FFE6C4", "intensity": 1.05}]})
    kids.append({"name": "CameraPivot", "components": [{"type": "Animator", "controller": "Anim/MenuOrbit"}],
                 "children": [{"name": "Backdrop Camera", "tag": "MainCamera", "position": [0, 3.0, -CAMERA_RADIUS],
                               "rotation": [8, 0, 0], "components": [
                                   {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 160,
                                    "clearFlags": "Skybox", "depth": 0}]}]})
    return {"name": "MenuBackdrop", "children": kids}


PROP_RADIUS = {"Container": 3.3, "WallBlock": 1.1, "Sandbags": 0.9, "LampPost": 0.3}


def check_clear(objects):
    """Nothing of the yard in the band the camera travels."""
    for o in objects:
        if "position" not in o or o["name"].startswith(("Ground", "Pad", "Wall", "Sun")):
            continue
        x, z = o["position"][0], o["position"][2]
        if "scale" in o:  # a block: the nearest and farthest points of its footprint
            hx, hz = o["scale"][0] / 2, o["scale"][2] / 2
            near = math.hypot(max(abs(x) - hx, 0), max(abs(z) - hz, 0))
            far = math.hypot(abs(x) + hx, abs(z) + hz)
        else:
            model = o["components"][0]["model"].split("/")[-1]
            r, e = math.hypot(x, z), PROP_RADIUS.get(model, 0.7)
            near, far = r - e, r + e
        if far > CLEAR_FROM and near < CLEAR_TO:
            raise SystemExit(f"make_menu_scene: {o['name']} stands in the camera's band ({near:.1f} to {far:.1f} m)")


# --- the scene -----------------------------------------------------------------------------------

def scene():
    ui_root = {"name": "UIController", "components": [{"type": "UIController"}]}
    audio = {"name": "AudioController", "components": [{
        "type": "AudioController", "musicAudio": {"ref": "AudioController/Music"},
        "soundAudio": {"ref": "AudioController/Sound"}, "click": "Sounds/click", "talentJump": "Sounds/talentJump",
        "talentUpgrade": "Sounds/talentUpgrade", "win": "Sounds/win", "fail": "Sounds/fail",
        "headshoot": "Sounds/headshoot", "explosion": "Sounds/explosion"}], "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/menuMusic", "loop": True, "volume": 0.6,
                                          "playOnAwake": True}]},
        {"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": False}]}]}
    stage = {"name": "WeponScene", "position": [0, -100, 0], "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.1, "farClipPlane": 50, "clearFlags": "Depth",
             "backgroundColor": "#1A2230", "depth": 1},
            {"type": "AudioListener"}],
         "children": [{"name": "WeponPoint", "position": [0, 0.12, 3],
                       "children": [weapon_slot(n) for n in WEAPONS]}]},
        {"name": "Key Light", "rotation": [25, -60, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#FFF4E0", "intensity": 0.9}]},
        {"name": "Fill Light", "rotation": [-10, 120, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": "#9FC4FF", "intensity": 0.45}]}]}
    yard = backdrop()
    check_clear(yard["children"])
    settings = {"render": {"ambientColor": "#8E96A4", "ambientIntensity": 0.6,
                           "fog": {"mode": "Linear", "color": "#C2C6C4", "start": 30, "end": 120},
                           "sky": {"top": "#5C86B8", "horizon": "#D9D6C8", "bottom": "#7A7464"}}}
    return {"settings": settings, "objects": [ui_root, audio, stage, yard]}


def main():
    menu = scene()
    with open(os.path.join(ROOT, "assets", "Scenes", "Menu.json"), "w", encoding="utf-8") as f:
        json.dump(menu, f, indent=1)
        f.write("\n")
    for name in WEAPONS:
        with open(os.path.join(ROOT, "assets", "Resources", "Weapon", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(weapon_template(name), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
