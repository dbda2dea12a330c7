#!/usr/bin/env python3
"""Writes the six level scenes (assets/Scenes: Factory, Desert, Snow, CargoShip, SnowNight,
DesertNight) and the surface textures they use (assets/Resources/Textures).

Each level is a walled ground with its own cover (buildings, containers, crates, sandbags,
ramps, a ship's deck), light, sky and fog, explosive barrels and breakable crates, and the point
groups the level controller reads: "PlayerPoints" at one end, "EnemyPoints" and "BombPoints"
beyond the cover that hides them from the player's start, "FearPoint" with two escape points,
and the level's looping "Sound". Perimeter walls carry a layer-30 face for the soldiers'
dead-end turn. Everything stands on the ground at y = 0; the navigation mesh bakes from the
colliders when the scene loads.

Run from the repository root: python3 tools/missions_content/make_levels.py"""
import json
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(__file__)
ASSETS = os.path.join(HERE, "..", "..", "assets")
DEAD_END_LAYER = 30


# --- textures -------------------------------------------------------------------------------

def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def value_noise(seed, cells):
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]
    def at(u, v):
        x, y = u * cells, v * cells
        x0, y0 = int(x) % cells, int(y) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        fx, fy = x - int(x), y - int(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = grid[y0][x0] * (1 - fx) + grid[y0][x1] * fx
        b = grid[y1][x0] * (1 - fx) + grid[y1][x1] * fx
        return a * (1 - fy) + b * fy
    return at


def texture(name, base, spread, seed, pattern=None):
    size = 128
    coarse, fine = value_noise(seed, 8), value_noise(seed + 1, 32)
    def pixel(x, y):
        u, v = x / size, y / size
        n = 0.6 * coarse(u, v) + 0.4 * fine(u, v) - 0.5
        if pattern:
            n += pattern(x, y)
        return bytes(max(0, min(255, int(c + spread * n * 255))) for c in base)
    write_png(os.path.join(ASSETS, "Resources", "Textures", name + ".png"), size, pixel)


def planks(x, y):
    return -0.35 if y % 32 in (0, 1) or (x + (y // 32) * 40) % 128 in (0, 1) else 0.0


def bricks(x, y):
    row = y // 16
    return -0.3 if y % 16 in (0, 1) or (x + (row % 2) * 16) % 32 in (0, 1) else 0.0


def plates(x, y):
    return -0.25 if x % 64 in (0, 1) or y % 64 in (0, 1) else (0.15 if (x % 64, y % 64) in ((4, 4), (59, 4)) else 0)


def treads(x, y):
    return 0.12 if (x + y) % 16 < 3 else 0.0


TEXTURES = {
    "Concrete": ((150, 150, 145), 0.35, 11, None),
    "Asphalt": ((70, 72, 74), 0.3, 12, None),
    "Sand": ((196, 170, 122), 0.3, 13, None),
    "Snow": ((228, 234, 240), 0.16, 14, None),
    "Planks": ((132, 94, 58), 0.3, 15, planks),
    "Bricks": ((150, 78, 58), 0.3, 16, bricks),
    "Adobe": ((186, 150, 108), 0.25, 17, None),
    "MetalPlate": ((112, 118, 122), 0.25, 18, plates),
    "Deck": ((96, 102, 92), 0.25, 19, treads),
}


# --- scene pieces ---------------------------------------------------------------------------

def material(color, tex=None, tiling=0.5, lit=True):
    m = {"color": color, "lit": lit, "transparent": False, "doubleSided": False}
    if tex:
        m.update({"texture": "Textures/" + tex, "worldMapping": True, "tiling": [tiling, tiling]})
    return m


def block(name, pos, size, tex, tag, color="#FFFFFF", rot=0.0, layer=0, tiling=0.5):
    """A solid box standing on its base: pos is the centre of its footprint."""
    o = {"name": name, "tag": tag, "layer": layer, "position": [pos[0], pos[1] + size[1] / 2, pos[2]],
         "scale": list(size), "components": [
             {"type": "MeshRenderer", "mesh": "Cube", "material": material(color, tex, tiling)},
             {"type": "BoxCollider"}]}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


def prop(name, model, pos, size, tag, rot=0.0, extra=None, center_y=None):
    """A model prop with a box collider of its size (x, height, z)."""
    comps = [{"type": "CharacterModel", "model": "Models/Props/" + model},
             {"type": "BoxCollider", "size": list(size), "center": [0, size[1] / 2 if center_y is None else center_y, 0]}]
    comps += extra or []
    o = {"name": name, "tag": tag, "layer": 0, "position": list(pos), "components": comps}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


def container(name, pos, rot=0.0, stacked=0):
    return prop(name, "Container", [pos[0], pos[1] + stacked * 2.59, pos[2]], [2.44, 2.59, 6.06], "Metal", rot)


def crate(name, pos, breakable=False, rot=0.0):
    extra = [{"type": "BreakableObject", "hitPoints": 120}] if breakable else []
    return prop(name, "Crate", pos, [1, 1, 1], "Wood", rot, extra)


def explosive_barrel(name, pos):
    return {"name": name, "tag": "Metal", "layer": 0, "position": list(pos), "components": [
        {"type": "CharacterModel", "model": "Models/Props/ExplosiveBarrel"},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 0.9, "center": [0, 0.45, 0]},
        {"type": "ExplosiveObject", "hitPoints": 60, "explosionDamage": 200, "radius": 6, "blastForce": 15}]}


def sandbags(name, pos, rot=0.0):
    return prop(name, "Sandbags", pos, [1.7, 0.5, 0.5], "Dirt", rot)


def barrier(name, pos, rot=0.0):
    return prop(name, "WallBlock", pos, [2.0, 1.0, 0.5], "Stone", rot)


def lamp(name, pos, color="#FFD9A0", intensity=2.2, rng=14):
    return {"name": name, "tag": "Metal", "layer": 0, "position": list(pos), "components": [
        {"type": "CharacterModel", "model": "Models/Props/LampPost"},
        {"type": "BoxCollider", "size": [0.25, 4, 0.25], "center": [0, 2, 0]}],
        "children": [{"name": "Lamp Light", "position": [0, 3.8, 0.4], "components": [
            {"type": "Light", "lightType": "Point", "color": color, "intensity": intensity, "range": rng}]}]}


def ramp(name, x, z, angle, length, width, tex, tag, rot=0.0):
    a = math.radians(angle)
    thick = 0.4
    cy = math.sin(a) * length / 2 - math.cos(a) * thick / 2
    o = {"name": name, "tag": tag, "layer": 0, "position": [x, cy, z], "rotation": [-angle, rot, 0],
         "scale": [width, thick, length],
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": material("#FFFFFF", tex)},
                        {"type": "BoxCollider"}]}
    return o


def perimeter(half_x, half_z, tex, tag, height=4.0, color="#FFFFFF"):
    out = []
    for i, (px, pz, sx, sz, nx, nz) in enumerate((
            (0, half_z, 2 * half_x + 1, 1, 0, -1), (0, -half_z, 2 * half_x + 1, 1, 0, 1),
            (half_x, 0, 1, 2 * half_z + 1, -1, 0), (-half_x, 0, 1, 2 * half_z + 1, 1, 0))):
        out.append(block("Boundary %d" % i, [px, 0, pz], [sx, height, sz], tex, tag, color))
        # The soldiers' dead-end ray meets this face just inside the wall.
        out.append({"name": "Dead End %d" % i, "layer": DEAD_END_LAYER,
                    "position": [px + nx * 0.55, 1.5, pz + nz * 0.55],
                    "scale": [sx if sx > 1 else 0.1, 3, sz if sz > 1 else 0.1],
                    "components": [{"type": "BoxCollider"}]})
    return out


def points(group, pts):
    return {"name": group, "children": [{"name": "%s %d" % (group[:-6] or group, i), "position": [x, 0, z]}
                                        for i, (x, z) in enumerate(pts)]}


def common(name, settings, ground, objects, player_pts, enemy_pts, bomb_pts, fear_pts, ambience, sun):
    objs = [sun, ground]
    objs += objects
    objs.append(points("PlayerPoints", player_pts))
    objs.append(points("EnemyPoints", enemy_pts))
    objs.append(points("BombPoints", bomb_pts))
    objs.append({"name": "FearPoint", "children": [
        {"name": "Escape %d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(fear_pts)]})
    objs.append({"name": "Sound", "components": [
        {"type": "AudioSource", "clip": "Sounds/Ambience/" + ambience, "loop": True, "playOnAwake": True,
         "volume": 0.5, "spatialBlend": 0}]})
    objs.append({"name": "GameController", "components": [{"type": "GameController", "minDistance": 15}]})
    settings = dict(settings)
    settings["navigation"] = {"agentRadius": 0.35, "agentHeight": 1.8, "stepHeight": 0.4, "maxSlope": 40}
    return {"settings": settings, "objects": objs}


def ground(tex, tag, half_x, half_z, color="#FFFFFF", tiling=0.25):
    o = block("Ground", [0, -1, 0], [2 * half_x + 2, 1, 2 * half_z + 2], tex, tag, color, tiling=tiling)
    return o


def sky(top, horizon, bottom, fog, start, end, ambient, ambient_intensity):
    return {"render": {"ambientColor": ambient, "ambientIntensity": ambient_intensity, "maxDecals": 96,
                       "fog": {"mode": "Linear", "color": fog, "start": start, "end": end},
                       "sky": {"top": top, "horizon": horizon, "bottom": bottom}}}


def sun_light(pitch, yaw, color, intensity, name="Sun"):
    return {"name": name, "rotation": [pitch, yaw, 0],
            "components": [{"type": "Light", "lightType": "Directional", "color": color, "intensity": intensity}]}


# The shared plan of the open levels: the player starts at the south end (z = -34); a belt of
# cover across the middle hides the north half, where soldiers, bombs and hostages appear.
PLAYER = [(-4, -34), (0, -35), (5, -33)]
ENEMY = [(-26, 6), (-14, 14), (-4, 24), (8, 30), (20, 18), (27, 6), (-22, 30), (14, 4), (0, 10), (-8, 33),
         (24, 33), (-28, -8), (28, -10)]
BOMB = [(-18, 22), (4, 18), (20, 27), (-6, 30), (12, 12)]
FEAR = [(-30, 35), (30, 35)]
HALF_X, HALF_Z = 33, 38


def decor(name, pos, size, color, mesh_name="Cube", lit=True, rot=None):
    """A visible part without a collider (windows, doors, trims, pipes)."""
    o = {"name": name, "layer": 0, "position": list(pos), "scale": list(size),
         "components": [{"type": "MeshRenderer", "mesh": mesh_name, "material": material(color, lit=lit)}]}
    if rot:
        o["rotation"] = rot
    return o


def dress_building(name, x, z, w, d, h, theme):
    """Roof, windows, a door and, in the factory, pipes on a block building."""
    out = [block(name + " Roof", [x, h, z], [w + 0.6, 0.35, d + 0.6], None, theme["wall_tag"], theme["roof"])]
    glass = theme.get("glass", "#2B3642")
    rows = max(1, int((h - 1.0) // 2.2))
    for face in (-1, 1):
        fz = z + face * (d / 2 + 0.03)
        cols = max(1, int(w // 2.6))
        for r in range(rows):
            for c in range(cols):
                wx = x - w / 2 + (c + 0.5) * w / cols
                wy = 1.6 + r * 2.2
                if face < 0 and r == 0 and c == cols // 2:
                    out.append(decor(name + " Door", [wx, 1.1, fz], [1.4, 2.2, 0.06], theme.get("door", "#3E3A34")))
                    continue
                out.append(decor("%s Window %d %d %d" % (name, face + 1, r, c), [wx, wy, fz], [1.2, 1.0, 0.06], glass))
                out.append(decor("%s Sill %d %d %d" % (name, face + 1, r, c), [wx, wy - 0.56, fz + face * 0.04],
                                 [1.4, 0.12, 0.1], theme["roof"]))
    if theme.get("pipes"):
        px = x + w / 2 + 0.25
        out.append(decor(name + " Pipe", [px, h / 2, z - d / 4], [0.35, h / 2, 0.35], "#8A6A3A", "Cylinder"))
        out.append(decor(name + " Pipe Bend", [px, h - 0.3, z], [0.3, d / 4, 0.3], "#8A6A3A", "Cylinder",
                         rot=[90, 0, 0]))
    return out


def yard_cover(theme, seed):
    """Cover shared by the open levels, in the theme's materials."""
    rnd = random.Random(seed)
    t = theme
    out = []
    # The middle belt: buildings with gaps between them.
    for i, (x, w, d, h) in enumerate(((-24, 10, 7, t["height"]), (-8, 8, 6, t["height"] + 1.5),
                                      (9, 9, 7, t["height"]), (25, 8, 8, t["height"] + 0.5))):
        z = -6 + rnd.uniform(-1.5, 1.5)
        out.append(block("%s %d" % (t["building"], i), [x, 0, z], [w, h, d], t["wall"], t["wall_tag"], tiling=0.5))
        out += dress_building("%s %d" % (t["building"], i), x, z, w, d, h, t)
    # Containers and crates beyond it.
    for i, (x, z, r) in enumerate(((-14, 6, 90), (3, 24, 0), (18, 10, 90), (-20, 20, 0), (12, 34, 90))):
        out.append(container("Container %d" % i, [x, 0, z], r))
    out.append(container("Container Top", [-14, 0, 6], 90, stacked=1))
    crates = [(-3, 2), (-2, 2), (-3, 3), (22, 24), (23, 24), (-11, 28), (6, 6), (29, 22)]
    for i, (x, z) in enumerate(crates):
        out.append(crate("Crate %d" % i, [x, 0, z], breakable=i % 3 == 0, rot=rnd.uniform(-20, 20)))
    out.append(crate("Crate Stacked", [-2.5, 1, 2.5]))
    # Low cover in the south half for the player.
    for i, (x, z, r) in enumerate(((-10, -22, 0), (8, -24, 0), (-20, -14, 90), (20, -16, 90), (0, -18, 0))):
        out.append(t["low"]("Low Cover %d" % i, [x, 0, z], r))
    for i, (x, z) in enumerate(((-6, -20), (15, 20), (-18, 12), (26, -4))):
        out.append(explosive_barrel("Explosive Barrel %d" % i, [x, 0, z]))
    out.append(ramp("Ramp", 30, -26, 18, 7, 3, t["wall"], t["wall_tag"], rot=0))
    out.append(block("Platform", [30, 0, -19.5], [3, 2.2, 6], t["wall"], t["wall_tag"]))
    return out


def open_level(name, theme, settings, sun, extra, ambience, seed):
    objs = perimeter(HALF_X, HALF_Z, theme["wall"], theme["wall_tag"], color=theme.get("wall_color", "#FFFFFF"))
    objs += yard_cover(theme, seed)
    objs += extra
    return common(name, settings, ground(theme["ground"], theme["ground_tag"], HALF_X, HALF_Z,
                                          theme.get("ground_color", "#FFFFFF")),
                  objs, PLAYER, ENEMY, BOMB, FEAR, ambience, sun)


def factory():
    theme = {"ground": "Asphalt", "ground_tag": "Stone", "wall": "Bricks", "wall_tag": "Stone", "building": "Shed",
             "height": 6.0, "low": barrier, "roof": "#4A4C50", "pipes": True}
    extra = [block("Machine %d" % i, [x, 0, z], [3, 2.5, 2], "MetalPlate", "Metal")
             for i, (x, z) in enumerate(((-28, 26), (-2, 36), (29, 28)))]
    extra += [block("Chimney", [-31, 0, -34], [2.5, 14, 2.5], "Bricks", "Stone")]
    for side in (-1, 1):
        extra.append(block("Gantry Leg %d" % (side + 1), [side * 9, 0, 18], [0.6, 8, 0.6], "MetalPlate", "Metal",
                           "#D8A020"))
    extra.append(block("Gantry Beam", [0, 7.4, 18], [18.6, 0.8, 0.8], "MetalPlate", "Metal", "#D8A020"))
    extra.append(decor("Gantry Hook", [2, 5.5, 18], [0.08, 1.9, 0.08], "#303030", "Cylinder"))
    extra.append(decor("Stripe North", [0, 0.01, 36], [40, 0.02, 0.4], "#D8C020", lit=False))
    extra.append(decor("Stripe South", [0, 0.01, -28], [40, 0.02, 0.4], "#D8C020", lit=False))
    extra += [lamp("Lamp %d" % i, [x, 0, z], intensity=1.2) for i, (x, z) in enumerate(((-12, -30), (12, -30)))]
    settings = sky("#6E7F92", "#B8BDB8", "#4E4A44", "#9DA3A4", 30, 110, "#8A8E96", 0.55)
    return open_level("Factory", theme, settings, sun_light(48, -30, "#FFF0DC", 1.05), extra, "Machines", 2)


def desert(night=False):
    theme = {"ground": "Sand", "ground_tag": "Dirt", "wall": "Adobe", "wall_tag": "Stone", "building": "House",
             "height": 4.0, "low": sandbags, "roof": "#8A7452", "door": "#5A3A22"}
    extra = [sandbags("Sandbags %d" % i, [x, 0, z], r) for i, (x, z, r) in
             enumerate(((-4, 8, 0), (-2.3, 8, 0), (16, 30, 90), (-26, 14, 0)))]
    if night:
        extra += [lamp("Lamp %d" % i, [x, 0, z]) for i, (x, z) in
                  enumerate(((-16, -28), (14, -28), (-4, 4), (20, 22), (-22, 26), (6, 32), (28, -8)))]
        settings = sky("#070B18", "#1D2234", "#0D0C0A", "#141826", 12, 70, "#2A3450", 0.35)
        return open_level("DesertNight", theme, settings, sun_light(40, 160, "#9AA8D8", 0.25, "Moon"), extra,
                          "Wind", 7)
    settings = sky("#3C78C8", "#E8D6B0", "#B89A6A", "#E2CFA6", 45, 140, "#B0A48E", 0.6)
    return open_level("Desert", theme, settings, sun_light(60, -50, "#FFF2D6", 1.25), extra, "Wind", 3)


def snow(night=False):
    theme = {"ground": "Snow", "ground_tag": "Dirt", "wall": "Planks", "wall_tag": "Wood", "building": "Cabin",
             "height": 4.5, "low": barrier, "roof": "#E8EEF4", "door": "#4A3020", "glass": "#F0C070"}
    trees = []
    rnd = random.Random(41)
    for i in range(14):
        x, z = rnd.uniform(-30, 30), rnd.uniform(-36, 36)
        if abs(z + 34) < 6 or abs(z + 6) < 6:
            continue
        trees.append({"name": "Pine %d" % i, "tag": "Wood", "layer": 0, "position": [x, 0, z], "components": [
            {"type": "CapsuleCollider", "radius": 0.3, "height": 5, "center": [0, 2.5, 0]}], "children": [
            {"name": "Trunk", "position": [0, 1.0, 0], "scale": [0.4, 1.0, 0.4],
             "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": material("#4A3626")}]},
            {"name": "Crown", "position": [0, 3.2, 0], "scale": [2.4, 2.6, 2.4],
             "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": material("#2E4A3A")}]}]})
    # Snow falls around the player's camera wherever it goes.
    trees.append({"name": "Snowfall", "template": "FX/Weather/Snow"})
    if night:
        lamps = [lamp("Lamp %d" % i, [x, 0, z], color="#CFE0FF") for i, (x, z) in
                 enumerate(((-14, -30), (14, -30), (0, 4), (-22, 22), (20, 26), (28, -12)))]
        settings = sky("#060A16", "#1B2438", "#202630", "#1A2232", 10, 60, "#34405C", 0.4)
        return open_level("SnowNight", theme, settings, sun_light(35, 120, "#A8B8E8", 0.3, "Moon"), trees + lamps,
                          "Wind", 6)
    settings = sky("#8AA4C0", "#E4EAF0", "#C8D0D8", "#DCE4EC", 25, 90, "#B8C4D4", 0.7)
    return open_level("Snow", theme, settings, sun_light(30, -40, "#F2F6FF", 0.9), trees, "Wind", 4)


def cargo_ship():
    """A long deck between railings, stacked containers, a bridge house at the stern, the sea below."""
    half_x, half_z = 13, 48
    objs = []
    objs.append(block("Sea", [0, -6, 0], [400, 1, 400], None, "Water", "#1E4258"))
    objs.append(block("Hull", [0, -4.5, 0], [2 * half_x + 2, 4, 2 * half_z + 2], "MetalPlate", "Metal", "#5A2A22"))
    for side in (-1, 1):
        objs.append(block("Railing %d" % (side + 1), [side * (half_x + 0.5), 0, 0], [0.3, 1.1, 2 * half_z], "MetalPlate",
                          "Metal", "#C8C8C8"))
        objs.append({"name": "Dead End Side %d" % (side + 1), "layer": DEAD_END_LAYER,
                     "position": [side * (half_x + 0.25), 1.5, 0], "scale": [0.1, 3, 2 * half_z],
                     "components": [{"type": "BoxCollider"}]})
        objs.append(block("Bulwark %d" % (side + 1), [side * (half_x + 0.9), 0, 0], [0.5, 3, 2 * half_z], None,
                          "Metal", "#5A2A22"))
    for end in (-1, 1):
        objs.append(block("End Wall %d" % (end + 1), [0, 0, end * (half_z + 0.5)], [2 * half_x + 2, 3, 1], "MetalPlate",
                          "Metal", "#5A2A22"))
        objs.append({"name": "Dead End %d" % (end + 1), "layer": DEAD_END_LAYER,
                     "position": [0, 1.5, end * (half_z - 0.05)], "scale": [2 * half_x, 3, 0.1],
                     "components": [{"type": "BoxCollider"}]})
    objs.append(block("Bridge House", [0, 0, -40], [16, 7, 8], "MetalPlate", "Metal", "#E6E2D8"))
    objs.append(block("Bridge Top", [0, 7, -40], [10, 3, 6], "MetalPlate", "Metal", "#E6E2D8"))
    # Container rows with lanes between them.
    rows = [(-8, -18), (8, -18), (-7, -2), (7, 4), (-8, 14), (8, 20), (0, 30), (-8, 36)]
    for i, (x, z) in enumerate(rows):
        objs.append(container("Container %d" % i, [x, 0, z], 0))
        if i % 2 == 0:
            objs.append(container("Container %d Top" % i, [x, 0, z], 0, stacked=1))
    objs.append(container("Container Across", [0, 0, 8], 90))
    for i, (x, z) in enumerate(((-3, -26), (3, -10), (-2, 22), (10, 32), (-11, 26))):
        objs.append(crate("Crate %d" % i, [x, 0, z], breakable=i % 2 == 0))
    for i, (x, z) in enumerate(((4, -24), (-10, 6), (10, 28))):
        objs.append(explosive_barrel("Explosive Barrel %d" % i, [x, 0, z]))
    objs.append(block("Hatch", [0, 0, -14], [4, 0.6, 4], "MetalPlate", "Metal", "#6C6E5A"))
    objs.append(ramp("Gangway", -10, -26, 20, 6, 2, "Deck", "Metal"))
    objs += [lamp("Deck Lamp %d" % i, [x, 0, z], intensity=1.0) for i, (x, z) in
             enumerate(((-12, -30), (12, -30), (-12, 10), (12, 10), (-12, 40), (12, 40)))]
    player = [(-4, -33), (4, -33), (0, -34)]
    enemy = [(-11, -8), (11, -8), (0, 4), (-3, 12), (11, 14), (-11, 20), (4, 26), (-4, 33), (11, 38), (0, 44),
             (-11, 44), (5, 14)]
    bomb = [(0, 16), (-11, 30), (11, 26), (3, 40), (-4, 6)]
    fear = [(-10, 46), (10, 46)]
    settings = sky("#5A86B8", "#C6D8E6", "#2A4A60", "#B4C6D2", 35, 120, "#9AA8B6", 0.6)
    return common("CargoShip", settings, block("Deck", [0, -1, 0], [2 * half_x, 1, 2 * half_z], "Deck", "Metal",
                                              tiling=0.3),
                  objs, player, enemy, bomb, fear, "Machines", sun_light(52, 25, "#FFF4E4", 1.1))


def main():
    for name, (base, spread, seed, pattern) in TEXTURES.items():
        texture(name, base, spread, seed, pattern)
    scenes = {"Factory": factory(), "Desert": desert(), "Snow": snow(), "CargoShip": cargo_ship(),
              "SnowNight": snow(night=True), "DesertNight": desert(night=True)}
    for name, scene in scenes.items():
        with open(os.path.join(ASSETS, "Scenes", name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
