#!/usr/bin/env python3
"""Checks the generated .glb models against what the game expects of them (standard library only).

    python3 tools/models/check_models.py assets/Resources/Models

For every file: a well-formed glTF 2.0 binary whose buffer views and accessors lie inside the binary chunk,
indices inside their vertex range, finite positions, a triangle count and a file size within the budget. For
characters: the bone names (the "Bip001 " prefix, the head "Bip001 Head"), at most four weights per vertex that
sum to one, joints inside the skin, the clip names and lengths and which clips loop. Every closed model has
one-sided materials. For weapons: the "Muzzle" and "ShellPoint"
nodes. The soldier's five looks name its own materials. Exits non-zero with one line per fault.
"""
import json
import math
import os
import struct
import sys

COMPONENTS = {5120: ("b", 1), 5121: ("B", 1), 5122: ("h", 2), 5123: ("H", 2), 5125: ("I", 4), 5126: ("f", 4)}
WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}

HUMANOID_BONES = ["Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Neck", "Bip001 Head"] + [
    "Bip001 %s %s" % (side, part) for side in "LR"
    for part in ("Clavicle", "UpperArm", "Forearm", "Hand", "Thigh", "Calf", "Foot")]
ARMS_BONES = ["Bip001", "Bip001 Spine1"] + ["Bip001 %s %s" % (side, part) for side in "LR"
                                            for part in ("Clavicle", "UpperArm", "Forearm", "Hand")]

# clip name: (least, greatest) length in seconds
CHARACTERS = {
    "Characters/Soldier.glb": (HUMANOID_BONES, {
        "idle": (1.5, 3), "walk": (0.8, 1.5), "run": (0.5, 1), "strafe_left": (0.5, 1.2),
        "strafe_right": (0.5, 1.2), "aim": (0.5, 2), "shoot": (0.1, 0.5), "reload": (1.5, 3), "hit": (0.2, 0.8),
        "death_0": (0.8, 2), "death_1": (0.8, 2), "death_2": (0.8, 2), "look_around": (2, 4),
        "aim_up": (0.5, 2), "aim_down": (0.5, 2), "walk_back": (0.8, 1.5)}, ["Weapon", "Muzzle"]),
    "Characters/Hostage.glb": (HUMANOID_BONES, {"crouch": (1, 3), "run": (0.4, 1)}, []),
    "Characters/Zombie.glb": (HUMANOID_BONES, {"walk": (1, 2.5), "attack": (0.6, 2), "hit": (0.2, 0.8),
                                               "death": (0.8, 2.5)}, []),
}
ARMS_CLIPS = {"idle": (1, 3), "fire": (0.05, 0.4), "reload": (1.2, 3), "ready": (0.2, 1), "sprint": (0.4, 1.2),
              "switch": (0.2, 1)}
CHARACTERS["Characters/Arms.glb"] = (ARMS_BONES, ARMS_CLIPS, ["WeaponMount"])
CHARACTERS["Characters/ArmsPistol.glb"] = (ARMS_BONES, ARMS_CLIPS, ["WeaponMount"])
# the clips that loop (the animation's extras say "loop": true); every other clip plays once and holds its end
LOOPING = {
    "Characters/Soldier.glb": {"idle", "walk", "walk_back", "run", "strafe_left", "strafe_right", "aim", "aim_up",
                               "aim_down", "shoot"},
    "Characters/Hostage.glb": {"crouch", "run"},
    "Characters/Zombie.glb": {"walk", "attack"},
    "Characters/Arms.glb": {"idle", "sprint"},
    "Characters/ArmsPistol.glb": {"idle", "sprint"},
}
# Every model is made of closed solids, whose back faces can never be seen, so its materials are one-sided: the
# renderer then skips the back faces and lights each face from its own side. A model with open surfaces (a card,
# a flat sign, a fence) would be listed here, and only its materials could be double-sided.
OPEN_MODELS = set()
WEAPON_NAMES = ["CZ83", "M4A1", "DesertEagle", "MP5", "SCAR", "AWM", "MK14", "M4 PRO", "AUG", "M40A5", "AKMS",
                "AKMS PRO", "RPD", "QBU88", "HK121", "M134", "M134 GOLD", "RPG"]
PROP_NAMES = ["Crate", "Barrel", "ExplosiveBarrel", "Container", "Sandbags", "WallBlock", "LampPost", "Bomb",
              "Coin", "FirstAidKit", "AmmoBox", "Grenade", "Rocket", "Shell"]
PROP_NODES = {"Bomb": ["Display"], "LampPost": ["Light"], "Rocket": ["Exhaust"]}

MAX_TRIANGLES = {"Characters": 6000, "Weapons": 2500, "Props": 2000}
MAX_BYTES = {"Characters": 1_200_000, "Weapons": 150_000, "Props": 120_000}
MAX_TOTAL_BYTES = 6_000_000


class Glb:
    def __init__(self, path):
        self.path = path
        data = open(path, "rb").read()
        self.size = len(data)
        if len(data) < 20 or data[:4] != b"glTF":
            raise ValueError("not a glTF binary")
        version, length = struct.unpack_from("<II", data, 4)
        if version != 2 or length != len(data):
            raise ValueError("header version %d, length %d of %d bytes" % (version, length, len(data)))
        jlen, jtype = struct.unpack_from("<II", data, 12)
        if jtype != 0x4E4F534A or 20 + jlen > len(data):
            raise ValueError("first chunk is not JSON")
        self.gltf = json.loads(data[20:20 + jlen])
        self.bin = b""
        off = 20 + jlen
        if off + 8 <= len(data):
            blen, btype = struct.unpack_from("<II", data, off)
            if btype != 0x004E4942 or off + 8 + blen > len(data):
                raise ValueError("second chunk is not BIN")
            self.bin = data[off + 8:off + 8 + blen]
        if self.gltf.get("asset", {}).get("version") != "2.0":
            raise ValueError("asset version is not 2.0")

    def accessor(self, index):
        acc = self.gltf["accessors"][index]
        fmt, size = COMPONENTS[acc["componentType"]]
        width = WIDTHS[acc["type"]]
        count = acc["count"]
        view = self.gltf["bufferViews"][acc["bufferView"]]
        stride = view.get("byteStride", size * width)
        start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        end = start + stride * (count - 1) + size * width if count else start
        if view.get("buffer", 0) != 0 or end > view.get("byteOffset", 0) + view["byteLength"] or end > len(self.bin):
            raise ValueError("accessor %d runs past its buffer view" % index)
        out = []
        for i in range(count):
            vals = struct.unpack_from("<" + fmt * width, self.bin, start + i * stride)
            if acc.get("normalized"):
                peak = float((1 << (size * 8 - (1 if fmt.islower() else 0))) - 1)
                vals = tuple(v / peak for v in vals)
            out.append(vals)
        return out

    def node_names(self):
        return [n.get("name", "") for n in self.gltf.get("nodes", [])]


def check_file(path, rel, faults):
    def fault(msg):
        faults.append("%s: %s" % (rel, msg))

    try:
        glb = Glb(path)
    except (ValueError, KeyError, struct.error, json.JSONDecodeError) as err:
        fault(str(err))
        return 0
    kind = rel.split("/")[0]
    g = glb.gltf
    triangles = 0
    skinned = False
    for mesh in g.get("meshes", []):
        for prim in mesh["primitives"]:
            attrs = prim["attributes"]
            pos = glb.accessor(attrs["POSITION"])
            if not all(math.isfinite(c) for p in pos for c in p):
                fault("mesh %s has a non-finite position" % mesh.get("name"))
            if prim.get("mode", 4) != 4:
                fault("mesh %s is not triangles" % mesh.get("name"))
            idx = [i[0] for i in glb.accessor(prim["indices"])] if "indices" in prim else list(range(len(pos)))
            if len(idx) % 3 or (idx and max(idx) >= len(pos)):
                fault("mesh %s has indices outside its vertices" % mesh.get("name"))
            triangles += len(idx) // 3
            if "JOINTS_0" in attrs:
                skinned = True
                joints = glb.accessor(attrs["JOINTS_0"])
                weights = glb.accessor(attrs["WEIGHTS_0"])
                if "JOINTS_1" in attrs or "WEIGHTS_1" in attrs:
                    fault("mesh %s has more than four weights per vertex" % mesh.get("name"))
                for j, w in zip(joints, weights):
                    if abs(sum(w) - 1.0) > 0.01:
                        fault("mesh %s has a vertex whose weights sum to %.3f" % (mesh.get("name"), sum(w)))
                        break
                joint_limit = max(len(s["joints"]) for s in g.get("skins", [{"joints": []}]))
                if any(jj >= joint_limit for j in joints for jj in j):
                    fault("mesh %s names a joint outside its skin" % mesh.get("name"))
    if rel not in OPEN_MODELS:
        for mat in g.get("materials", []):
            if mat.get("doubleSided", False):
                fault("material %s is double-sided, but the model is closed" % mat.get("name"))
    names = glb.node_names()
    budget_tris = MAX_TRIANGLES[kind]
    if triangles == 0 or triangles > budget_tris:
        fault("%d triangles (budget %d)" % (triangles, budget_tris))
    if glb.size > MAX_BYTES[kind]:
        fault("%d bytes (budget %d)" % (glb.size, MAX_BYTES[kind]))
    if kind == "Characters":
        bones, clips, extra_nodes = CHARACTERS.get(rel, (None, None, None))
        if bones is None:
            fault("is not a known character")
            return glb.size
        if not skinned or len(g.get("skins", [])) != 1:
            fault("has no single skin")
            return glb.size
        joint_names = [names[j] for j in g["skins"][0]["joints"]]
        missing = [b for b in bones if b not in joint_names]
        if missing:
            fault("misses bones %s" % missing)
        if any(not n.startswith("Bip001") for n in joint_names):
            fault("has bones without the Bip001 prefix")
        for n in extra_nodes:
            if n not in names:
                fault("misses node %s" % n)
        found = {}
        for anim in g.get("animations", []):
            length = 0.0
            for s in anim["samplers"]:
                length = max(length, g["accessors"][s["input"]]["max"][0])
            found[anim.get("name", "")] = length
            loop = anim.get("extras", {}).get("loop")
            if loop is not (anim.get("name", "") in LOOPING.get(rel, set())):
                fault("clip %s has loop %s" % (anim.get("name", ""), loop))
        for clip, (lo, hi) in clips.items():
            if clip not in found:
                fault("misses clip %s" % clip)
            elif not lo <= found[clip] <= hi:
                fault("clip %s lasts %.2f s (expected %.2f to %.2f)" % (clip, found[clip], lo, hi))
        stray = sorted(set(found) - set(clips))
        if stray:
            fault("has unexpected clips %s" % stray)
    elif kind == "Weapons":
        for n in ("Muzzle", "ShellPoint", "Magazine"):
            if names.count(n) != 1:
                fault("has %d nodes named %s" % (names.count(n), n))
        muzzle = g["nodes"][names.index("Muzzle")] if "Muzzle" in names else {}
        ahead = muzzle.get("translation", [0, 0, 0])[2] < 0  # the models face glTF -Z
        if not ahead or muzzle.get("rotation", [0, 0, 0, 1]) != [0, 0, 0, 1]:
            fault("Muzzle is not ahead of the grip along -Z with no rotation of its own")
    elif kind == "Props":
        for n in PROP_NODES.get(os.path.splitext(os.path.basename(rel))[0], []):
            if n not in names:
                fault("misses node %s" % n)
    return glb.size


def check_looks(root, faults):
    """The five soldier looks name only materials of the soldier and give them finite RGBA colours."""
    path = os.path.join(root, "Characters", "SoldierLooks.json")
    try:
        looks = json.load(open(path))
        names = {m.get("name") for m in Glb(os.path.join(root, "Characters", "Soldier.glb")).gltf["materials"]}
    except (OSError, ValueError, KeyError) as err:
        faults.append("Characters/SoldierLooks.json: %s" % err)
        return
    if sorted(looks) != ["Bandit%02d" % i for i in range(5)]:
        faults.append("Characters/SoldierLooks.json: looks %s, expected Bandit00 to Bandit04" % sorted(looks))
    for look, colours in looks.items():
        for mat, rgba in colours.items():
            if mat not in names:
                faults.append("Characters/SoldierLooks.json: %s names %s, not a soldier material" % (look, mat))
            if len(rgba) != 4 or not all(isinstance(c, (int, float)) and 0 <= c <= 1 for c in rgba):
                faults.append("Characters/SoldierLooks.json: %s gives %s a bad colour" % (look, mat))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets/Resources/Models"
    faults = []
    expected = list(CHARACTERS) + ["Weapons/%s.glb" % n for n in WEAPON_NAMES] + [
        "Props/%s.glb" % n for n in PROP_NAMES]
    total = 0
    for rel in expected:
        path = os.path.join(root, rel)
        if not os.path.exists(path):
            faults.append("%s: missing" % rel)
            continue
        try:
            total += check_file(path, rel, faults)
        except (ValueError, KeyError, IndexError, TypeError, struct.error) as err:
            faults.append("%s: unreadable (%s: %s)" % (rel, type(err).__name__, err))
    check_looks(root, faults)
    if total > MAX_TOTAL_BYTES:
        faults.append("models take %d bytes (budget %d)" % (total, MAX_TOTAL_BYTES))
    for f in faults:
        print(f)
    print("checked %d models, %d bytes, %s" % (len(expected), total, "ok" if not faults else "%d faults" % len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
