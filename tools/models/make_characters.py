# Makes the skinned characters: the soldier (with its rifle), the hostage, the zombie and the player's
# first-person arms, each with its clips, as .glb files.
#
#   blender -b --python tools/models/make_characters.py -- OUT_DIR [--only NAME]
#
# The humanoids share one skeleton whose bones carry the "Bip001 " prefix (the head is "Bip001 Head"); they are
# about 1.8 m tall, stand on y = 0 and face the game's +Z (glTF -Z, see modelkit.py). Skins are built per part with one bone
# each, blended with the parent bone near the joints, so no vertex has more than two influences.
# The clips are authored as key poses about the character's own axes (X its left, Y its back, Z up); arms that
# hold a gun are solved with two-bone IK against the gun, so the gun stays in both hands.
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

import modelkit as mk  # noqa: E402
from modelkit import euler, merge  # noqa: E402
import gunkit  # noqa: E402

SIDES = (("L", 1.0), ("R", -1.0))


def humanoid_bones(scale=1.0):
    s = scale
    bones = [
        ("Bip001", (0, 0, 0), (0, 0, 0.15), None),
        ("Bip001 Pelvis", (0, 0, 0.95 * s), (0, 0, 1.05 * s), "Bip001"),
        ("Bip001 Spine", (0, 0, 1.05 * s), (0, 0, 1.22 * s), "Bip001 Pelvis"),
        ("Bip001 Spine1", (0, 0, 1.22 * s), (0, 0, 1.42 * s), "Bip001 Spine"),
        ("Bip001 Neck", (0, 0, 1.47 * s), (0, 0, 1.57 * s), "Bip001 Spine1"),
        ("Bip001 Head", (0, 0, 1.57 * s), (0, 0, 1.80 * s), "Bip001 Neck"),
    ]
    for side, x in SIDES:
        p = "Bip001 " + side + " "
        bones += [
            (p + "Clavicle", (0.04 * x, 0, 1.42 * s), (0.17 * x, 0, 1.44 * s), "Bip001 Spine1"),
            (p + "UpperArm", (0.19 * x, 0, 1.42 * s), (0.21 * x, 0, 1.14 * s), p + "Clavicle"),
            (p + "Forearm", (0.21 * x, 0, 1.14 * s), (0.225 * x, 0, 0.89 * s), p + "UpperArm"),
            (p + "Hand", (0.225 * x, 0, 0.89 * s), (0.23 * x, 0, 0.80 * s), p + "Forearm"),
            (p + "Thigh", (0.10 * x, 0, 0.93 * s), (0.11 * x, 0, 0.50 * s), "Bip001 Pelvis"),
            (p + "Calf", (0.11 * x, 0, 0.50 * s), (0.11 * x, 0.02, 0.09 * s), p + "Thigh"),
            (p + "Foot", (0.11 * x, 0.02, 0.09 * s), (0.11 * x, -0.13, 0.02), p + "Calf"),
        ]
    return bones


def build_body(name, look):
    """A humanoid mesh over the shared skeleton; look names its colours and its kit."""
    m = {k: mk.material(name + "_" + k, rgb) for k, rgb in look["colours"].items()}
    b = mk.MeshBuilder(name)
    shirt, trousers, skin, boots = m["Shirt"], m["Trousers"], m["Skin"], m["Boots"]
    hands = m.get("Gloves", skin)
    # hips and trunk
    b.box((0, 0, 0.95), (0.34, 0.21, 0.2), trousers, "Bip001 Pelvis")
    b.box((0, 0, 1.135), (0.31, 0.19, 0.19), shirt, "Bip001 Spine", blend=("Bip001 Pelvis", (0, 0, 1.05), 0.12),
          taper=(1.08, 1.05))
    b.box((0, 0, 1.33), (0.36, 0.215, 0.24), shirt, "Bip001 Spine1", blend=("Bip001 Spine", (0, 0, 1.22), 0.12),
          taper=(1.1, 1.0))
    if "Belt" in m:
        b.box((0, 0, 1.05), (0.35, 0.22, 0.05), m["Belt"], "Bip001 Pelvis")
    if "Vest" in m:
        b.box((0, -0.005, 1.3), (0.38, 0.25, 0.3), m["Vest"], "Bip001 Spine1",
              blend=("Bip001 Spine", (0, 0, 1.22), 0.1), taper=(1.04, 1.0))
        for px in (-0.11, 0.0, 0.11):
            b.box((px, -0.135, 1.22), (0.085, 0.05, 0.1), m["Pouch"], "Bip001 Spine1")
    # neck and head
    b.cylinder((0, 0, 1.44), (0, 0, 1.6), 0.055, skin, sides=6, bone="Bip001 Neck")
    b.sphere((0, -0.005, 1.68), 0.115, skin, segments=10, rings=7, scale=(0.88, 0.98, 1.06), bone="Bip001 Head")
    b.box((0, -0.11, 1.665), (0.03, 0.04, 0.05), skin, "Bip001 Head", rot=(15, 0, 0))  # nose
    for ex in (-0.04, 0.04):
        b.box((ex, -0.1, 1.7), (0.028, 0.02, 0.014), m["Eyes"], "Bip001 Head")
    kit = look.get("head", "")
    if kit == "helmet":
        b.sphere((0, 0.0, 1.74), 0.135, m["Helmet"], segments=10, rings=6, scale=(0.96, 1.02, 0.72),
                 bone="Bip001 Head")
        b.box((0, -0.005, 1.715), (0.265, 0.262, 0.035), m["Helmet"], "Bip001 Head")
        b.box((0, -0.06, 1.595), (0.2, 0.1, 0.09), m["Mask"], "Bip001 Head")  # face scarf
    elif kit == "hair":
        b.sphere((0, 0.02, 1.72), 0.12, m["Hair"], segments=10, rings=6, scale=(0.92, 0.95, 0.8), bone="Bip001 Head")
    elif kit == "bald":
        b.box((0, -0.07, 1.59), (0.13, 0.09, 0.05), m["Jaw"], "Bip001 Head", rot=(-10, 0, 0))
    for side, x in SIDES:
        p = "Bip001 " + side + " "
        # arms
        b.sphere((0.185 * x, 0, 1.4), 0.075, shirt, segments=8, rings=5, bone=p + "UpperArm",
                 blend=(p + "Clavicle", (0.15 * x, 0, 1.42), 0.08))
        b.cylinder((0.19 * x, 0, 1.41), (0.21 * x, 0, 1.14), 0.06, shirt, sides=7, r2=0.05, bone=p + "UpperArm",
                   blend=(p + "Clavicle", (0.19 * x, 0, 1.42), 0.1))
        sleeve = m.get("Sleeve", shirt)
        b.cylinder((0.21 * x, 0, 1.15), (0.225 * x, 0, 0.9), 0.048, sleeve, sides=7, r2=0.036, bone=p + "Forearm",
                   blend=(p + "UpperArm", (0.21 * x, 0, 1.14), 0.07))
        b.box((0.228 * x, -0.005, 0.84), (0.045, 0.085, 0.11), hands, p + "Hand", taper=(1.0, 0.8))
        b.box((0.228 * x, -0.035, 0.86), (0.04, 0.03, 0.05), hands, p + "Hand")  # thumb
        # legs
        b.cylinder((0.1 * x, 0, 0.95), (0.11 * x, 0, 0.5), 0.09, trousers, sides=8, r2=0.062, bone=p + "Thigh",
                   blend=("Bip001 Pelvis", (0.1 * x, 0, 0.93), 0.14))
        b.cylinder((0.11 * x, 0, 0.52), (0.11 * x, 0.015, 0.14), 0.064, trousers, sides=8, r2=0.048,
                   bone=p + "Calf", blend=(p + "Thigh", (0.11 * x, 0, 0.5), 0.08))
        b.cylinder((0.11 * x, 0.015, 0.2), (0.11 * x, 0.02, 0.06), 0.055, boots, sides=8, bone=p + "Calf")
        b.box((0.11 * x, -0.045, 0.045), (0.105, 0.26, 0.09), boots, p + "Foot", taper=(0.95, 0.9))
        if "Kneepad" in m:
            b.box((0.11 * x, -0.06, 0.5), (0.09, 0.04, 0.1), m["Kneepad"], p + "Calf")
        if "Torn" in m:  # ragged patches for the zombie
            b.box((0.2 * x, -0.03, 1.05), (0.05, 0.04, 0.12), m["Torn"], p + "Forearm", rot=(0, 0, 20 * x))
            b.box((0.11 * x, -0.05, 0.72), (0.1, 0.06, 0.12), m["Torn"], p + "Thigh")
    b.drop_buried_faces()
    return b.build()


def make_humanoid(name, look):
    arm = mk.make_armature(name + "_Armature", humanoid_bones())
    arm.name = name
    body = build_body(name + "Body", look)
    mk.skin(body, arm)
    return arm, body


# --- poses shared by the humanoid clips -----------------------------------------------------------------------

def walk_cycle(t, stride, lift, arm_swing, bounce, lean=0.0, knee=None):
    """The pose at phase t (0..1) of a walk or run: legs swing by stride, knees lift, arms counter-swing."""
    w = 2 * math.pi * t
    s = math.sin(w)
    c = math.cos(w)
    knee = lift if knee is None else knee
    pose = {
        "Bip001 Pelvis": ((0, 0, 4 * s), (0, 0, -bounce * abs(c))),
        "Bip001 Spine": (lean, 0, -3 * s),
        "Bip001 L Thigh": (stride * s, 0, 0),
        "Bip001 R Thigh": (-stride * s, 0, 0),
        "Bip001 L Calf": (knee * max(0.0, math.sin(w + 1.2)) + 5, 0, 0),
        "Bip001 R Calf": (knee * max(0.0, math.sin(w + 1.2 + math.pi)) + 5, 0, 0),
        "Bip001 L Foot": (-8 * max(0.0, -s), 0, 0),
        "Bip001 R Foot": (-8 * max(0.0, s), 0, 0),
        "Bip001 L UpperArm": (-arm_swing * s, -6, 0),
        "Bip001 R UpperArm": (arm_swing * s, 6, 0),
        "Bip001 L Forearm": (-25, 0, 0),
        "Bip001 R Forearm": (-25, 0, 0),
    }
    return pose


def cycle(fn, length, steps=8):
    return [(length * i / steps, fn(i / steps)) for i in range(steps + 1)]


# --- the soldier ----------------------------------------------------------------------------------------------

SOLDIER_LOOK = {
    "colours": {
        "Shirt": (0.36, 0.40, 0.28), "Sleeve": (0.36, 0.40, 0.28), "Trousers": (0.30, 0.33, 0.24),
        "Skin": (0.78, 0.6, 0.47), "Boots": (0.14, 0.12, 0.1), "Gloves": (0.16, 0.15, 0.14),
        "Vest": (0.24, 0.26, 0.19), "Pouch": (0.2, 0.22, 0.16), "Helmet": (0.3, 0.33, 0.23),
        "Mask": (0.18, 0.18, 0.17), "Eyes": (0.08, 0.08, 0.08), "Belt": (0.12, 0.11, 0.09),
        "Kneepad": (0.15, 0.15, 0.14),
    },
    "head": "helmet",
}

# The rifle in the standing stance, in armature space: where the right hand grips it and where the left hand
# holds the fore-end. The stance turns the chest to the right (left shoulder forward, as a rifleman stands);
# the gun follows the chest's turn away from the stance, so it swings with a look or a flinch.
GRIP = Vector((-0.1, -0.3, 1.28))
FORE_END = Vector((0.06, -0.22, 0.03))
STANCE = {
    "Bip001 Pelvis": (0, 0, -12),
    "Bip001 Spine": (4, 0, -4),
    "Bip001 Spine1": (2, 0, -6),
    "Bip001 Neck": (0, 0, 10),
    "Bip001 Head": (6, 0, 10),
    "Bip001 L Thigh": (-6, -4, 10),
    "Bip001 R Thigh": (5, 4, 8),
    "Bip001 L Calf": (8, 0, 0),
    "Bip001 R Calf": (5, 0, 0),
    "Bip001 L Foot": (0, 0, 5),
    "Bip001 R Foot": (0, 0, 25),
}


# Walking and running: hips square to the path, the chest turned as in the stance.
MOVING = {"Bip001 Spine": (4, 0, -9), "Bip001 Spine1": (2, 0, -10), "Bip001 Neck": (0, 0, 8),
          "Bip001 Head": (6, 0, 10)}


def stance(extra=None):
    return merge(STANCE, extra or {})


def gun_world(rig, pose, pitch=0.0, yaw=0.0, offset=(0, 0, 0), roll=0.0):
    """The rifle's orientation and the positions of its grip and fore-end for a pose, in armature space."""
    follow = rig.delta(pose, "Bip001 Spine1") @ rig.delta(STANCE, "Bip001 Spine1").inverted()
    chest = rig.head_posed(pose, "Bip001 Spine1")
    rest_chest = rig.head_posed(STANCE, "Bip001 Spine1")
    gq = follow @ euler(pitch, roll, yaw)
    grip = chest + follow @ (GRIP + Vector(offset) - rest_chest)
    return gq, grip, grip + gq @ FORE_END


def hold_gun(rig, pose, pitch=0.0, yaw=0.0, offset=(0, 0, 0), roll=0.0, left_free=None):
    """Solves both arms to hold the rifle; left_free, when given, is a target for the left hand instead."""
    gq, grip, fore = gun_world(rig, pose, pitch, yaw, offset, roll)
    hand_q = gq @ euler(-80, 0, 0)  # the hand bone points forward along the gun, palm in
    rig.solve_two_bone(pose, "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand",
                       grip + gq @ Vector((0, 0.04, 0.06)), pole=Vector((-0.6, 0.3, -1)), end_delta=hand_q)
    ltarget = fore + gq @ Vector((0.0, 0.0, -0.02)) if left_free is None else Vector(left_free)
    rig.solve_two_bone(pose, "Bip001 L UpperArm", "Bip001 L Forearm", "Bip001 L Hand", ltarget,
                       pole=Vector((0.5, 0.2, -1)), end_delta=gq @ euler(-80, 0, -30))
    return pose


def soldier_clips(arm):
    rig = mk.Rig(arm)
    clips = {}

    def held(pose, **kw):
        return hold_gun(rig, dict(pose), **kw)

    def idle(t):
        br = math.sin(2 * math.pi * t)
        return held(stance({"Bip001 Spine1": (1.5 * br, 0, 0), "Bip001 Head": (-2 * br, 0, 3 * br)}),
                    pitch=-15, yaw=18, offset=(0.03, 0.08, -0.08))
    clips["idle"] = (cycle(idle, 2.0, 4), True)

    def aim(t, extra=None, offset=(0, 0, 0), pitch=0.0):
        br = math.sin(2 * math.pi * t)
        pose = stance(merge({"Bip001 Spine1": (0.8 * br, 0, 0), "Bip001 Head": (4, 0, 6)}, extra or {}))
        return held(pose, pitch=pitch + 0.5 * br, yaw=0, offset=offset)
    clips["aim"] = (cycle(aim, 1.0, 4), True)
    # aiming 45 degrees up and down, for a blend over the aim angle; the rifle follows the chest
    clips["aim_up"] = (cycle(lambda t: aim(t, {"Bip001 Spine": (-20, 0, 0), "Bip001 Spine1": (-25, 0, 0)}), 1.0, 4),
                       True)
    clips["aim_down"] = (cycle(lambda t: aim(t, {"Bip001 Spine": (20, 0, 0), "Bip001 Spine1": (25, 0, 0),
                                                 "Bip001 Pelvis": ((0, 0, 0), (0, 0.04, -0.02))}), 1.0, 4), True)
    clips["shoot"] = ([(0.0, aim(0)), (0.05, aim(0, {"Bip001 Spine1": (-3, 0, 0)}, (0, 0.05, 0.01), 6)),
                       (0.3, aim(0))], True)

    def walk(t, stride=28, lift=40, bounce=0.03, lean=4):
        pose = merge(MOVING, walk_cycle(t, stride, lift, 0, bounce, lean))
        return held(pose, pitch=-12, yaw=12, offset=(0.02, 0.06, -0.06))
    clips["walk"] = (cycle(walk, 1.1), True)
    clips["walk_back"] = (cycle(lambda t: walk(1.0 - t, stride=22, lift=35), 1.2), True)

    def run(t):
        pose = merge(MOVING, {"Bip001 Spine": (6, 0, 0)}, walk_cycle(t, 42, 75, 0, 0.06, 6, knee=85))
        return held(pose, pitch=-18, yaw=25, offset=(0.03, 0.08, -0.04))
    clips["run"] = (cycle(run, 0.7), True)

    def strafe(t, direction):
        w = 2 * math.pi * t
        s, c = math.sin(w), math.cos(w)
        d = direction
        legs = {
            "Bip001 Pelvis": ((0, 0, 0), (0, 0, -0.03 * abs(c))),
            "Bip001 L Thigh": (-6 * c, -14 * s * d, 0),
            "Bip001 R Thigh": (6 * c, -14 * s * d, 0),
            "Bip001 L Calf": (12 + 18 * max(0, s), 0, 0),
            "Bip001 R Calf": (12 + 18 * max(0, -s), 0, 0),
        }
        return held(merge(stance(), legs), pitch=0, yaw=0)
    clips["strafe_left"] = (cycle(lambda t: strafe(t, 1), 0.8), True)
    clips["strafe_right"] = (cycle(lambda t: strafe(t, -1), 0.8), True)

    def reload_pose(lift, tilt):
        pose = stance({"Bip001 Head": (12, 0, 4)})
        mag = None if lift is None else rig.head["Bip001 Spine1"] + Vector((0.12, -0.15, -0.28 + lift))  # pouches
        return hold_gun(rig, pose, pitch=-10, yaw=15, roll=tilt, offset=(0, 0.06, -0.04), left_free=mag)
    clips["reload"] = ([(0.0, aim(0)), (0.3, reload_pose(None, -20)), (0.7, reload_pose(0.0, -25)),
                        (1.1, reload_pose(0.05, -25)), (1.5, reload_pose(None, -20)), (1.8, reload_pose(None, -5)),
                        (2.0, aim(0))], False)

    def hit_pose(k):
        pose = stance({"Bip001 Spine": (-10 * k, 0, 6 * k), "Bip001 Spine1": (-12 * k, 0, 0),
                       "Bip001 Head": (-15 * k, 8 * k, 0)})
        return held(pose, pitch=10 * k, yaw=0, offset=(0, 0.05 * k, 0.02 * k))
    clips["hit"] = ([(0.0, aim(0)), (0.08, hit_pose(1.0)), (0.4, aim(0))], False)

    def look(t):
        yaw = 50 * math.sin(2 * math.pi * t)
        return held(stance({"Bip001 Spine1": (0, 0, yaw * 0.35), "Bip001 Neck": (0, 0, yaw * 0.25),
                            "Bip001 Head": (0, 0, yaw * 0.4)}), pitch=-15, yaw=18, offset=(0.03, 0.08, -0.08))
    clips["look_around"] = (cycle(look, 3.0, 8), False)

    # deaths: 0 falls backwards, 1 crumples forwards onto the knees, 2 spins to the side
    def fall(k, down, pitch_body, side=0.0, turn=0.0, legs=None, arms_out=0.0):
        pose = {
            "Bip001": ((0, 0, turn * k), (side * k * 0.5, 0, 0)),
            "Bip001 Pelvis": ((pitch_body * k, side * 40 * k, 0), (0, 0.45 * k * (1 if pitch_body < 0 else -0.6),
                                                                   -down * k)),
            "Bip001 Spine": (8 * k * (1 if pitch_body > 0 else -1), 0, 0),
            "Bip001 Head": (-20 * k if pitch_body < 0 else 25 * k, 0, 10 * k),
            # arms flung out to the sides, so they lie flat on the ground
            "Bip001 L UpperArm": (8 * k, -75 * arms_out * k, 0),
            "Bip001 R UpperArm": (4 * k, 80 * arms_out * k, 0),
            "Bip001 L Forearm": (-15 * k, 0, -10 * k), "Bip001 R Forearm": (-10 * k, 0, 10 * k),
        }
        pose.update(legs(k) if legs else {})
        return pose
    back_legs = lambda k: {"Bip001 L Thigh": (-40 * k, 0, 0), "Bip001 R Thigh": (-20 * k, 0, 0),
                           "Bip001 L Calf": (50 * k, 0, 0), "Bip001 R Calf": (20 * k, 0, 0)}
    knee_legs = lambda k: {"Bip001 L Thigh": (-80 * min(1, 2 * k) + 60 * max(0, 2 * k - 1), 0, 0),
                           "Bip001 R Thigh": (-70 * min(1, 2 * k) + 50 * max(0, 2 * k - 1), 0, 0),
                           "Bip001 L Calf": (120 * min(1, 2 * k) - 80 * max(0, 2 * k - 1), 0, 0),
                           "Bip001 R Calf": (110 * min(1, 2 * k) - 70 * max(0, 2 * k - 1), 0, 0)}
    side_legs = lambda k: {"Bip001 L Thigh": (-30 * k, -10 * k, 0), "Bip001 R Thigh": (10 * k, 15 * k, 0),
                           "Bip001 L Calf": (60 * k, 0, 0), "Bip001 R Calf": (15 * k, 0, 0)}

    def death(params, length):
        ks = [(0.0, 0.0), (0.25, 0.35), (0.55, 0.8), (0.8, 1.04), (1.0, 1.0)]
        keys = [(0.0, aim(0))]
        for frac, k in ks[1:]:
            keys.append((length * frac, fall(k, **params)))
        keys.append((length + 0.3, fall(1.0, **params)))
        return keys
    clips["death_0"] = (death(dict(down=0.82, pitch_body=-85, legs=back_legs, arms_out=1.0), 1.0), False)
    clips["death_1"] = (death(dict(down=0.8, pitch_body=88, legs=knee_legs, arms_out=0.3), 1.3), False)
    clips["death_2"] = (death(dict(down=0.82, pitch_body=-80, side=0.6, turn=70, legs=side_legs, arms_out=0.8),
                              1.1), False)
    return clips, aim(0)


def soldier_gun(arm, aim_pose):
    """The soldier's rifle, in the right hand, with its "Muzzle"."""
    gun = gunkit.build_gun("Weapon", gunkit.SOLDIER_RIFLE)
    mk.apply_pose(arm, aim_pose)
    rig = mk.Rig(arm)
    gq, grip, _ = gun_world(rig, aim_pose)
    mtx = Matrix.Translation(grip) @ gq.to_matrix().to_4x4()
    mk.attach_to_bone(gun, arm, "Bip001 R Hand", mtx)
    mk.apply_pose(arm, {})
    return gun


# --- the hostage ----------------------------------------------------------------------------------------------

HOSTAGE_LOOK = {
    "colours": {
        "Shirt": (0.72, 0.7, 0.62), "Trousers": (0.22, 0.27, 0.4), "Skin": (0.8, 0.62, 0.5),
        "Boots": (0.33, 0.22, 0.14), "Hair": (0.2, 0.13, 0.08), "Eyes": (0.08, 0.08, 0.08),
        "Belt": (0.25, 0.18, 0.1),
    },
    "head": "hair",
}


def hostage_clips(arm):
    rig = mk.Rig(arm)
    clips = {}

    def crouch(t):
        br = math.sin(2 * math.pi * t)
        pose = {
            "Bip001 Pelvis": ((0, 0, 0), (0, 0.08, -0.42)),
            "Bip001 Spine": (22 + br, 0, 0), "Bip001 Spine1": (14 + 1.5 * br, 0, 0),
            "Bip001 Neck": (-12, 0, 0), "Bip001 Head": (10 + 3 * br, 0, 8 * math.sin(math.pi * t)),
            "Bip001 L Thigh": (-105, -12, 0), "Bip001 R Thigh": (-100, 12, 0),
            "Bip001 L Calf": (140, 0, 0), "Bip001 R Calf": (135, 0, 0),
            "Bip001 L Foot": (-30, 0, 0), "Bip001 R Foot": (-30, 0, 0),
        }
        # hands clasped on the back of the head, elbows out
        head = rig.head_posed(pose, "Bip001 Head")
        neck_q = rig.delta(pose, "Bip001 Head")
        for side, x in SIDES:
            p = "Bip001 " + side + " "
            target = head + neck_q @ Vector((0.05 * x, 0.1, 0.12))
            rig.solve_two_bone(pose, p + "UpperArm", p + "Forearm", p + "Hand", target,
                               pole=neck_q @ Vector((x, -0.4, 0.2)), end_delta=neck_q @ euler(180, 0, 0))
        return pose
    clips["crouch"] = (cycle(crouch, 2.0, 4), True)

    def run(t):
        pose = walk_cycle(t, 45, 80, 40, 0.06, 14, knee=90)
        pose["Bip001 L Forearm"] = (-70, 0, 0)
        pose["Bip001 R Forearm"] = (-70, 0, 0)
        return pose
    clips["run"] = (cycle(run, 0.65), True)
    return clips


# --- the zombie -----------------------------------------------------------------------------------------------

ZOMBIE_LOOK = {
    "colours": {
        "Shirt": (0.45, 0.38, 0.3), "Sleeve": (0.56, 0.66, 0.45), "Trousers": (0.25, 0.23, 0.2),
        "Skin": (0.56, 0.66, 0.45), "Boots": (0.2, 0.17, 0.13), "Eyes": (0.8, 0.75, 0.2),
        "Jaw": (0.42, 0.5, 0.33), "Torn": (0.42, 0.12, 0.1),
    },
    "head": "bald",
}


def zombie_clips(arm):
    clips = {}
    reach = {"Bip001 L UpperArm": (-75, -5, 0), "Bip001 R UpperArm": (-70, 8, 0),
             "Bip001 L Forearm": (-15, 0, 0), "Bip001 R Forearm": (-25, 0, 0),
             "Bip001 Spine": (12, 0, 0), "Bip001 Neck": (10, 8, 0), "Bip001 Head": (-14, 12, 0)}

    def shamble(t):
        w = 2 * math.pi * t
        s = math.sin(w)
        pose = walk_cycle(t, 18, 25, 0, 0.04, 6)
        pose["Bip001 R Calf"] = (10 + 15 * max(0, -s), 0, 0)  # the dragged right leg
        pose["Bip001 R Foot"] = (15, 0, 0)
        pose["Bip001 Pelvis"] = ((0, 8 * s, 6 * s), (0.03 * s, 0, -0.05 - 0.03 * abs(math.cos(w))))
        return merge(pose, reach, {"Bip001 Spine1": (0, 6 * s, -5 * s), "Bip001 L UpperArm": (8 * s, 0, 0),
                                   "Bip001 R UpperArm": (-8 * s, 0, 0)})
    clips["walk"] = (cycle(shamble, 1.6), True)

    def attack(k):
        return merge(reach, {"Bip001 Spine": (20 * k - 10 * (1 - k), 0, 0), "Bip001 Spine1": (15 * k, 0, 0),
                             "Bip001 L UpperArm": (-60 * (1 - k) - 20, 0, 0),
                             "Bip001 R UpperArm": (-60 * (1 - k) - 20, 0, 0),
                             "Bip001 L Forearm": (-60 * (1 - k), 0, 0), "Bip001 R Forearm": (-60 * (1 - k), 0, 0)})
    clips["attack"] = ([(0.0, reach), (0.35, attack(0.0)), (0.55, attack(1.0)), (0.8, attack(0.8)), (1.2, reach)],
                       True)  # swings again while the zombie stays in reach

    def hit(k):
        return merge(reach, {"Bip001 Spine": (-14 * k, 0, 10 * k), "Bip001 Head": (-20 * k, 10 * k, 0),
                             "Bip001 L UpperArm": (30 * k, 0, 0), "Bip001 R UpperArm": (25 * k, 0, 0)})
    clips["hit"] = ([(0.0, reach), (0.1, hit(1.0)), (0.45, reach)], False)

    def dead(k):
        return {
            "Bip001 Pelvis": ((88 * k, 0, 10 * k), (0, -0.5 * k, -0.8 * k)),
            "Bip001 Spine": (8 * k, 0, 0), "Bip001 Head": (20 * k, 0, 25 * k),
            "Bip001 L Thigh": (-70 * min(1, 2 * k) + 60 * max(0, 2 * k - 1), 0, 0),
            "Bip001 R Thigh": (-60 * min(1, 2 * k) + 45 * max(0, 2 * k - 1), 0, 0),
            "Bip001 L Calf": (110 * min(1, 2 * k) - 70 * max(0, 2 * k - 1), 0, 0),
            "Bip001 R Calf": (100 * min(1, 2 * k) - 60 * max(0, 2 * k - 1), 0, 0),
            "Bip001 L UpperArm": (-150 * k, -20 * k, 0), "Bip001 R UpperArm": (-140 * k, 25 * k, 0),
        }
    clips["death"] = ([(0.0, reach), (0.4, dead(0.35)), (0.9, dead(0.85)), (1.2, dead(1.03)), (1.5, dead(1.0))],
                      False)
    return clips, reach


# --- the first-person arms ------------------------------------------------------------------------------------
# The arms hang from the camera: the armature's origin is the camera's position, the arms reach forward
# and down. "WeaponMount", a child of "Bip001 R Hand", is where the held weapon's grip goes, so the weapon
# follows the hands through every clip.

# How each arms file holds its gun: the right hand's grip relative to the camera (Blender axes), the right wrist
# from the grip (a long gun's wrist sits up behind its pistol grip; a pistol's hand closes round the grip under
# the slide, so its wrist is low and the slide and sights stay in view), and where the left hand goes, from the
# grip along the gun: on a long gun's fore-end, or cupped under a pistol's grip.
ARMS_HOLDS = {
    "Arms": dict(grip=Vector((-0.13, -0.33, -0.16)), wrist=Vector((0, 0.04, 0.06)), left=Vector((0.08, -0.2, 0.04)),
                 left_turn=euler(-80, 0, -30), pole=Vector((1, 0.3, -0.8))),
    "ArmsPistol": dict(grip=Vector((-0.07, -0.52, -0.14)), wrist=Vector((0, 0.05, -0.012)),
                       left=Vector((0.045, 0.035, -0.06)), left_turn=euler(-70, 0, -70), pole=Vector((1, -0.2, -1))),
}
ARM_JOINTS = ((0.17, -0.05, -0.2), (0.19, -0.05, -0.51), (0.2, -0.05, -0.79), (0.205, -0.05, -0.88))


def arms_bones():
    bones = [("Bip001", (0, 0, 0), (0, 0, 0.05), None),
             ("Bip001 Spine1", (0, 0.05, -0.35), (0, 0.05, -0.15), "Bip001")]
    for side, x in SIDES:
        p = "Bip001 " + side + " "
        sh, el, wr, tip = [(j[0] * x, j[1], j[2]) for j in ARM_JOINTS]
        bones += [
            (p + "Clavicle", (0.03 * x, 0.0, -0.14), (0.15 * x, -0.04, -0.19), "Bip001 Spine1"),
            (p + "UpperArm", sh, el, p + "Clavicle"),
            (p + "Forearm", el, wr, p + "UpperArm"),
            (p + "Hand", wr, tip, p + "Forearm"),
        ]
    return bones


def build_arms_mesh():
    sleeve = mk.material("Arms_Sleeve", (0.27, 0.3, 0.22))
    cuff = mk.material("Arms_Cuff", (0.2, 0.22, 0.16))
    glove = mk.material("Arms_Gloves", (0.15, 0.14, 0.13))
    skin = mk.material("Arms_Skin", (0.78, 0.6, 0.47))
    b = mk.MeshBuilder("ArmsMesh")
    for side, x in SIDES:
        p = "Bip001 " + side + " "
        sh, el, wr, tip = [Vector((j[0] * x, j[1], j[2])) for j in ARM_JOINTS]
        b.cylinder(sh + Vector((0, 0, 0.03)), el, 0.058, sleeve, sides=8, r2=0.049, bone=p + "UpperArm")
        cuff_at = el.lerp(wr, 0.62)
        b.cylinder(el, cuff_at, 0.048, sleeve, sides=8, r2=0.043, bone=p + "Forearm",
                   blend=(p + "UpperArm", tuple(el), 0.07))
        b.cylinder(cuff_at, el.lerp(wr, 0.75), 0.047, cuff, sides=8, bone=p + "Forearm")
        b.cylinder(el.lerp(wr, 0.75), wr, 0.035, skin, sides=8, r2=0.032, bone=p + "Forearm")
        palm = wr.lerp(tip, 0.55)
        b.box(tuple(palm), (0.04, 0.085, 0.1), glove, p + "Hand", taper=(1.0, 0.85))
        b.box(tuple(palm + Vector((0, -0.035, 0.02))), (0.03, 0.03, 0.06), glove, p + "Hand")  # thumb
        for f in range(4):  # fingers
            b.box(tuple(tip + Vector((0, 0.035 - f * 0.022, -0.02))), (0.03, 0.018, 0.05), glove, p + "Hand")
    b.drop_buried_faces()
    return b.build()


def arms_hold(rig, pose, hold, offset=(0, 0, 0), pitch=0.0, yaw=0.0, roll=0.0, left=None):
    gq = euler(pitch, roll, yaw)
    grip = hold["grip"] + Vector(offset)
    rig.solve_two_bone(pose, "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand",
                       grip + gq @ hold["wrist"], pole=Vector((-1, 0.3, -0.6)),
                       end_delta=gq @ euler(-80, 0, 0))
    lt = grip + gq @ hold["left"] if left is None else Vector(left)
    rig.solve_two_bone(pose, "Bip001 L UpperArm", "Bip001 L Forearm", "Bip001 L Hand", lt,
                       pole=hold["pole"], end_delta=gq @ hold["left_turn"])
    return pose


def arms_clips(arm, hold):
    rig = mk.Rig(arm)
    clips = {}
    pistol = hold is ARMS_HOLDS["ArmsPistol"]

    def at(offset=(0, 0, 0), pitch=0.0, yaw=0.0, roll=0.0, left=None):
        return arms_hold(rig, {}, hold, offset, pitch, yaw, roll, left)

    def idle(t):
        s = math.sin(2 * math.pi * t)
        return at((0, 0, 0.004 * s), pitch=0.6 * s)
    clips["idle"] = (cycle(idle, 2.0, 4), True)
    kick = at((0, 0.03, 0.02), pitch=12) if pistol else at((0, 0.05, 0.008), pitch=5)
    clips["fire"] = ([(0.0, at()), (1 / 30, kick), (0.2, at())], False)
    pouch = hold["grip"] + Vector((0.2, 0.0, -0.25))
    if pistol:  # the magazine drops from the grip; the left hand brings a new one up into it
        tilt = dict(offset=(0.03, 0.06, -0.02), pitch=20, yaw=15, roll=-30)
        under = hold["grip"] + Vector((0.05, 0.08, -0.12))
        clips["reload"] = ([(0.0, at()), (0.3, at(**tilt)), (0.6, at(left=pouch, **tilt)),
                            (1.0, at(left=pouch, **tilt)), (1.3, at(left=under, **tilt)), (1.5, at(**tilt)),
                            (1.8, at((0, 0.02, 0), 4)), (2.0, at())], False)
    else:
        clips["reload"] = ([(0.0, at()), (0.3, at((0.03, 0.02, -0.03), 8, 10, -25)),
                            (0.6, at((0.03, 0.02, -0.03), 8, 10, -25, left=pouch)),
                            (1.0, at((0.03, 0.02, -0.04), 8, 10, -28, left=pouch)),
                            (1.3, at((0.03, 0.02, -0.03), 8, 10, -25)), (1.6, at((0.02, 0.0, -0.02), 4, 5, -10)),
                            (1.8, at((0, 0.02, 0), 2)), (2.0, at())], False)
    low = dict(offset=(0.05, 0.05, -0.35), pitch=-50, yaw=20)
    clips["ready"] = ([(0.0, at(**low)), (0.35, at((0, 0, 0.01), 2)), (0.5, at())], False)
    clips["switch"] = ([(0.0, at()), (0.25, at(**low)), (0.5, at(**low))], False)

    def sprint(t):
        s = math.sin(2 * math.pi * t)
        c = math.cos(4 * math.pi * t)
        if pistol:
            return at((0.02 + 0.02 * s, 0.1, -0.12 + 0.015 * c), pitch=-45, yaw=10, roll=-5 + 4 * s)
        return at((0.06 + 0.02 * s, 0.04, -0.1 + 0.015 * c), pitch=-20, yaw=35, roll=-15 + 4 * s)
    clips["sprint"] = (cycle(sprint, 0.7), True)
    return clips, at()


# --- assembly -------------------------------------------------------------------------------------------------

def bake(arm, clips):
    for name, (keys, loop) in clips.items():
        mk.make_clip(arm, name, keys, loop)


def make_soldier(out):
    mk.reset_scene()
    arm, body = make_humanoid("Soldier", SOLDIER_LOOK)
    clips, aim_pose = soldier_clips(arm)
    soldier_gun(arm, aim_pose)
    bake(arm, clips)
    mk.cull_back_faces()  # closed solids, the rifle too
    mk.export_glb(os.path.join(out, "Characters", "Soldier.glb"))
    write_soldier_looks(os.path.join(out, "Characters", "SoldierLooks.json"))


# The five soldier looks ("Enemy/Bandit00" to "Enemy/Bandit04") as colours for the soldier's own materials;
# the first is the model's own. Written beside the model as linear RGB, as glTF's baseColorFactor holds them.
SOLDIER_LOOKS = [
    {},
    {"Shirt": (0.7, 0.6, 0.44), "Sleeve": (0.7, 0.6, 0.44), "Trousers": (0.6, 0.52, 0.38),
     "Vest": (0.5, 0.42, 0.3), "Pouch": (0.44, 0.37, 0.26), "Helmet": (0.62, 0.54, 0.4), "Mask": (0.55, 0.45, 0.32)},
    {"Shirt": (0.3, 0.31, 0.33), "Sleeve": (0.3, 0.31, 0.33), "Trousers": (0.2, 0.21, 0.23),
     "Vest": (0.12, 0.12, 0.13), "Pouch": (0.1, 0.1, 0.11), "Helmet": (0.15, 0.15, 0.16), "Mask": (0.08, 0.08, 0.08)},
    {"Shirt": (0.86, 0.87, 0.88), "Sleeve": (0.86, 0.87, 0.88), "Trousers": (0.7, 0.72, 0.74),
     "Vest": (0.5, 0.53, 0.56), "Pouch": (0.45, 0.47, 0.5), "Helmet": (0.9, 0.9, 0.9), "Mask": (0.75, 0.76, 0.78)},
    {"Shirt": (0.22, 0.17, 0.14), "Sleeve": (0.22, 0.17, 0.14), "Trousers": (0.16, 0.16, 0.18),
     "Vest": (0.32, 0.26, 0.18), "Pouch": (0.26, 0.2, 0.14), "Helmet": (0.5, 0.1, 0.08), "Mask": (0.62, 0.1, 0.08)},
]


def write_soldier_looks(path):
    """{"Bandit00": {material name: [r, g, b, a]}, ...} for the materials that the looks change."""
    changed = sorted({k for look in SOLDIER_LOOKS for k in look})
    lines = []
    for i, look in enumerate(SOLDIER_LOOKS):
        colours = {k: look.get(k, SOLDIER_LOOK["colours"][k]) for k in changed}
        body = ", ".join('"SoldierBody_%s": %s' % (k, json.dumps([round(mk.srgb_to_linear(c), 4) for c in rgb]
                                                                   + [1.0])) for k, rgb in colours.items())
        lines.append(' "Bandit%02d": {%s}' % (i, body))
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


def make_hostage(out):
    mk.reset_scene()
    arm, body = make_humanoid("Hostage", HOSTAGE_LOOK)
    clips = hostage_clips(arm)
    bake(arm, clips)
    mk.cull_back_faces()
    mk.export_glb(os.path.join(out, "Characters", "Hostage.glb"))


def make_zombie(out):
    mk.reset_scene()
    arm, body = make_humanoid("Zombie", ZOMBIE_LOOK)
    clips, _ = zombie_clips(arm)
    bake(arm, clips)
    mk.cull_back_faces()
    mk.export_glb(os.path.join(out, "Characters", "Zombie.glb"))


def make_arms(out, name="Arms"):
    hold = ARMS_HOLDS[name]
    mk.reset_scene()
    arm = mk.make_armature(name, arms_bones())
    mesh = build_arms_mesh()
    mk.skin(mesh, arm)
    clips, idle_pose = arms_clips(arm, hold)
    mount = mk.empty("WeaponMount", (0, 0, 0))
    mk.apply_pose(arm, idle_pose)
    mk.attach_to_bone(mount, arm, "Bip001 R Hand", Matrix.Translation(hold["grip"]))
    mk.apply_pose(arm, {})
    bake(arm, clips)
    mk.cull_back_faces()  # closed at the shoulders, which stay below the view in every clip
    mk.export_glb(os.path.join(out, "Characters", name + ".glb"))


def make_arms_pistol(out):
    make_arms(out, "ArmsPistol")


MAKERS = {"soldier": make_soldier, "hostage": make_hostage, "zombie": make_zombie, "arms": make_arms,
          "arms_pistol": make_arms_pistol}


def main():
    args = mk.script_args()
    out = args[0]
    only = args[args.index("--only") + 1] if "--only" in args else None
    for name, fn in MAKERS.items():
        if only is None or only == name:
            fn(out)


main()
