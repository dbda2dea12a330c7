"""Writes whether each clip loops into a .glb file (standard library only).

Blender's glTF exporter does not say whether an animation loops, so every clip would read as looping. After the
export, this adds `"extras": {"loop": true|false}` to each named animation of the file, which the game's model
reader takes as the clip's loop flag (a clip that does not loop plays once and holds its last pose).

    python3 tools/models/glb_clip_loops.py FILE.glb NAME=true|false ...
"""
import json
import struct
import sys

JSON_CHUNK = 0x4E4F534A


def set_clip_loops(path, loops):
    """loops: clip name -> bool. Clips of the file not named keep what they have. Returns the names set."""
    data = open(path, "rb").read()
    if len(data) < 20 or data[:4] != b"glTF":
        raise ValueError("%s: not a glTF binary" % path)
    version, _ = struct.unpack_from("<II", data, 4)
    jlen, jtype = struct.unpack_from("<II", data, 12)
    if version != 2 or jtype != JSON_CHUNK or 20 + jlen > len(data):
        raise ValueError("%s: no glTF 2.0 JSON chunk" % path)
    gltf = json.loads(data[20:20 + jlen])
    done = []
    for anim in gltf.get("animations", []):
        name = anim.get("name", "")
        if name in loops:
            anim.setdefault("extras", {})["loop"] = bool(loops[name])
            done.append(name)
    text = json.dumps(gltf, separators=(",", ":")).encode("utf-8")
    text += b" " * (-len(text) % 4)  # chunks are 4-byte aligned; JSON pads with spaces
    rest = data[20 + jlen:]
    out = b"glTF" + struct.pack("<II", 2, 20 + len(text) + len(rest)) + struct.pack("<II", len(text), JSON_CHUNK)
    with open(path, "wb") as f:
        f.write(out + text + rest)
    return done


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    loops = {}
    for arg in argv[1:]:
        name, _, value = arg.rpartition("=")
        if value not in ("true", "false") or not name:
            print("bad argument %r (NAME=true or NAME=false)" % arg)
            return 2
        loops[name] = value == "true"
    done = set_clip_loops(argv[0], loops)
    missing = sorted(set(loops) - set(done))
    if missing:
        print("%s has no clips %s" % (argv[0], missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
