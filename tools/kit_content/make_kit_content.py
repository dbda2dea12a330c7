#!/usr/bin/env python3
"""Writes the shooter kit's content: the player template "FPS Main Backup" with its camera and
weapon rig, one weapon template per weapon-table row (low-poly models of their kind built from
primitives, held by stand-in arms, with muzzle flash, light, shell point and tuned values), the
grenade, the pooled objects (one-shot audio, shells, bullet marks, grenades, rockets), the flying
bullet, the "Blood" effect, the camera and bob animation controllers, and the kit's test level.

    python3 tools/kit_content/make_kit_content.py        (from the repository root)

Everything is computed, so a run always writes the same files.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
RES = os.path.join(ROOT, "Resources")
WEAPON_LAYER = 8
PLAYER_LAYER = 11
DEBRIS_LAYER = 12
QUIET_LAYER = 2  # not met by rays

# Table rows by ID: name, kind.
WEAPONS = [
    (0, "CZ83", "pistol"), (1, "M4A1", "rifle"), (2, "DesertEagle", "pistol"), (3, "MP5", "smg"),
    (4, "SCAR", "rifle"), (5, "AWM", "sniper"), (6, "MK14", "marksman"), (7, "M4 PRO", "rifle"),
    (8, "AUG", "smg"), (9, "M40A5", "sniper"), (10, "AKMS", "rifle"), (11, "AKMS PRO", "rifle"),
    (12, "RPD", "mg"), (13, "QBU88", "marksman"), (14, "HK121", "mg"), (15, "M134", "minigun"),
    (16, "M134 GOLD", "minigun"), (17, "RPG", "launcher"),
]

# Tuned values per kind.
KINDS = {
    "pistol": dict(fireRate=0.22, semiAuto=True, shotSpread=0.012, kickUp=1.4, kickSide=0.6, kickRoll=1.5,
                   reloadTime=1.4, range=90, force=150, zoomFOV=55, readyTime=0.45, pistolSprintAnim=True,
                   viewClimbUp=0.8, useRecoilIncrease=False, sound="Pistol", ready="Pistol"),
    "rifle": dict(fireRate=0.1, shotSpread=0.02, kickUp=0.8, kickSide=0.4, kickRoll=1.0, reloadTime=1.8,
                  range=150, force=200, zoomFOV=55, readyTime=0.6, useRecoilIncrease=True, shotsBeforeRecoil=3,
                  aimDirRecoilIncrease=1.0, viewKickIncrease=1.2, viewClimbUp=1.0, sound="Rifle", ready="Rifle"),
    "smg": dict(fireRate=0.075, shotSpread=0.026, kickUp=0.55, kickSide=0.35, kickRoll=0.8, reloadTime=1.6,
                range=100, force=150, zoomFOV=55, readyTime=0.5, useRecoilIncrease=True, shotsBeforeRecoil=4,
                aimDirRecoilIncrease=1.2, viewKickIncrease=1.4, viewClimbUp=0.7, sound="Smg", ready="Rifle"),
    "sniper": dict(fireRate=1.2, semiAuto=True, shotSpread=0.003, kickUp=4.0, kickSide=1.0, kickRoll=3.0,
                   reloadTime=2.6, range=400, force=450, zoomFOV=18, zoomSensitivity=0.12, readyTime=0.9,
                   useRecoilIncrease=False, viewClimbUp=2.5, sound="Sniper", ready="Sniper"),
    "marksman": dict(fireRate=0.3, semiAuto=True, shotSpread=0.008, kickUp=2.0, kickSide=0.6, kickRoll=1.5,
                     reloadTime=2.0, range=250, force=300, zoomFOV=30, zoomSensitivity=0.2, readyTime=0.7,
                     useRecoilIncrease=False, viewClimbUp=1.4, sound="Sniper", ready="Sniper"),
    "mg": dict(fireRate=0.085, shotSpread=0.034, kickUp=0.7, kickSide=0.5, kickRoll=1.0, reloadTime=3.2,
               range=130, force=220, zoomFOV=55, readyTime=0.9, useRecoilIncrease=True, shotsBeforeRecoil=5,
               aimDirRecoilIncrease=1.3, viewKickIncrease=1.5, viewClimbUp=0.8, sound="MachineGun", ready="Rifle"),
    "minigun": dict(fireRate=0.055, shotSpread=0.04, kickUp=0.45, kickSide=0.45, kickRoll=0.6, reloadTime=3.6,
                    range=130, force=200, zoomFOV=60, readyTime=1.1, useRecoilIncrease=True, shotsBeforeRecoil=6,
                    aimDirRecoilIncrease=1.5, viewKickIncrease=1.8, viewClimbUp=0.5, sound="MachineGun",
                    ready="Rifle"),
    "launcher": dict(fireRate=1.6, semiAuto=True, shotSpread=0.004, kickUp=5.0, kickSide=1.0, kickRoll=2.0,
                     reloadTime=2.6, range=200, force=0, zoomFOV=50, readyTime=1.0, useRecoilIncrease=False,
                     viewClimbUp=2.0, projectilePoolIndex=18, projectileForce=30, fuseTime=1.4, spawnShell=False,
                     useTracers=False, sound="Launcher", ready="Launcher"),
}

# Where each model's sights are, from its grip (metres; +Y up, +Z forward): the height of the
# line of sight (over the iron sights, the carrying handle or the scope's axis; for the pistols
# over the hand that holds them), the distance of
# the rear sight or the scope's eyepiece behind the grip (ahead of it when negative), and the
# sights' offset to the right.
SIGHTS = {
    "CZ83": (0.105, 0.025, 0.0), "DesertEagle": (0.105, 0.03, 0.0), "M4A1": (0.134, 0.04, 0.0),
    "M4 PRO": (0.13, 0.127, 0.0), "MP5": (0.11, 0.07, 0.0), "SCAR": (0.125, 0.07, 0.0),
    "AWM": (0.135, 0.127, 0.0), "MK14": (0.135, 0.127, 0.0), "AUG": (0.155, 0.347, 0.0),
    "M40A5": (0.13, 0.127, 0.0), "AKMS": (0.115, 0.07, 0.0), "AKMS PRO": (0.115, 0.07, 0.0),
    "RPD": (0.12, 0.07, 0.0), "QBU88": (0.15, 0.367, 0.0), "HK121": (0.149, 0.06, 0.0),
    "M134": (0.21, 0.0, 0.0), "M134 GOLD": (0.21, 0.0, 0.0), "RPG": (0.152, -0.12, 0.035),
}

# Held at the hip, per kind: the grip's place to the right, the line of sight's drop under the
# eye and the grip's distance ahead; and the eye's distance behind the sights when aimed.
HIP = {"pistol": (0.11, 0.07, 0.5), "rifle": (0.1, 0.07, 0.3), "smg": (0.1, 0.07, 0.3),
       "sniper": (0.1, 0.075, 0.3), "marksman": (0.1, 0.075, 0.3), "mg": (0.12, 0.085, 0.34),
       "minigun": (0.16, 0.06, 0.42), "launcher": (0.12, 0.06, 0.3)}
EYE_RELIEF = {"pistol": 0.45, "rifle": 0.16, "smg": 0.16, "sniper": 0.09, "marksman": 0.09, "mg": 0.2,
              "minigun": 0.35, "launcher": 0.27}


def placement(name, kind):
    """The weapon's hip, aimed and sprinting positions from its sights."""
    height, rear, side = SIGHTS[name]
    x, drop, z = HIP[kind]
    zoom_z = rear + EYE_RELIEF[kind]
    return {"unzoomXPosition": x, "unzoomYPosition": round(-(height + drop), 4), "unzoomZPosition": z,
            "zoomXPosition": round(-side, 4), "zoomYPosition": round(-(height + 0.004), 4),
            "zoomZPosition": round(zoom_z, 4),
            "sprintXPosition": 0.04, "sprintYPosition": -0.03, "sprintZPosition": round(z - 0.03, 4)}


BODY = {"pistol": "#2E3033", "rifle": "#33362F", "smg": "#2B2D31", "sniper": "#3B4030", "marksman": "#45402F",
        "mg": "#353A2C", "minigun": "#3A3C40", "launcher": "#4A5236"}
OVERRIDE_BODY = {"M134 GOLD": "#C9A227", "AKMS PRO": "#262626", "M4 PRO": "#1F2328", "DesertEagle": "#9EA2A6",
                 "AKMS": "#5A3A22"}
WOOD = "#6B4424"
SKIN = "#C99D7E"
SLEEVE = "#4B5540"


def write(path, data):
    full = os.path.join(RES, path) if not path.startswith("Scenes/") else os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def mesh(mesh_name, color, lit=True, transparent=False):
    return {"type": "MeshRenderer", "mesh": mesh_name,
            "material": {"color": color, "lit": lit, "transparent": transparent, "doubleSided": transparent}}


def part(name, mesh_name, pos, scale, color, layer=WEAPON_LAYER, rot=None, lit=True):
    o = {"name": name, "layer": layer, "position": pos, "scale": scale, "components": [mesh(mesh_name, color, lit)]}
    if rot:
        o["rotation"] = rot
    return o


def arms(layer=WEAPON_LAYER):
    """Stand-in first-person arms: sleeves and hands reaching the grip and the fore-end."""
    return {"name": "Arms", "layer": layer, "children": [
        part("RightSleeve", "Capsule", [0.09, -0.12, -0.22], [0.07, 0.16, 0.07], SLEEVE, rot=[70, -10, 0]),
        part("RightHand", "Sphere", [0.03, -0.06, -0.07], [0.06, 0.06, 0.08], SKIN),
        part("LeftSleeve", "Capsule", [-0.12, -0.13, 0.02], [0.07, 0.17, 0.07], SLEEVE, rot=[75, 25, 0]),
        part("LeftHand", "Sphere", [-0.02, -0.05, 0.14], [0.06, 0.05, 0.08], SKIN),
    ]}


def model(name, kind):
    """A recognisable low-poly weapon of its kind, muzzle at +Z. Returns (parts, muzzle z, shell point)."""
    body = OVERRIDE_BODY.get(name, BODY[kind])
    metal = "#1C1D1F" if name != "M134 GOLD" else "#B8901C"
    p = []
    if kind == "pistol":
        big = name == "DesertEagle"
        s = 1.15 if big else 1.0
        p += [part("Slide", "Cube", [0, 0, 0.03 * s], [0.035 * s, 0.045 * s, 0.19 * s], body),
              part("Grip", "Cube", [0, -0.06 * s, -0.04 * s], [0.03 * s, 0.1 * s, 0.045 * s], "#222222",
                   rot=[-15, 0, 0]),
              part("Barrel", "Cylinder", [0, 0.005, 0.13 * s], [0.018, 0.02, 0.018], metal, rot=[90, 0, 0]),
              part("Magazine", "Cube", [0, -0.1 * s, -0.045 * s], [0.024, 0.03, 0.035], "#111111")]
        return p, 0.16 * s, [0.025, 0.02, 0.02]
    if kind == "launcher":
        p += [part("Tube", "Cylinder", [0, 0.02, 0.05], [0.07, 0.45, 0.07], body, rot=[90, 0, 0]),
              part("Warhead", "Sphere", [0, 0.02, 0.55], [0.09, 0.09, 0.2], "#5B6B3A"),
              part("Cone", "Cylinder", [0, 0.02, 0.47], [0.05, 0.04, 0.05], "#3C4A26", rot=[90, 0, 0]),
              part("Grip", "Cube", [0, -0.06, 0.0], [0.03, 0.1, 0.04], "#222222", rot=[-10, 0, 0]),
              part("Sight", "Cube", [-0.05, 0.08, 0.1], [0.02, 0.06, 0.04], metal),
              part("Shield", "Cube", [0, 0.02, -0.35], [0.1, 0.1, 0.04], metal)]
        return p, 0.6, [0.0, 0.02, -0.4]
    long = {"rifle": 0.55, "smg": 0.42, "sniper": 0.8, "marksman": 0.7, "mg": 0.65, "minigun": 0.6}[kind]
    p += [part("Receiver", "Cube", [0, 0, 0.02], [0.05, 0.075, 0.3], body),
          part("Stock", "Cube", [0, -0.02, -0.24], [0.04, 0.07, 0.2],
               WOOD if name in ("AKMS", "M40A5", "RPD") else body),
          part("Grip", "Cube", [0, -0.07, -0.06], [0.03, 0.09, 0.04], "#222222", rot=[-18, 0, 0])]
    if kind == "minigun":
        for i in range(6):
            a = i * math.pi / 3
            p.append(part("Barrel%d" % i, "Cylinder", [0.025 * math.cos(a), 0.01 + 0.025 * math.sin(a),
                                                      0.17 + long * 0.4], [0.012, long * 0.4, 0.012], metal,
                          rot=[90, 0, 0]))
        p.append(part("Drum", "Cylinder", [0, -0.09, 0.02], [0.1, 0.05, 0.1], "#2A2D22"))
    else:
        p.append(part("Barrel", "Cylinder", [0, 0.01, 0.17 + long * 0.35], [0.016, long * 0.35, 0.016], metal,
                      rot=[90, 0, 0]))
        p.append(part("Handguard", "Cube", [0, 0.0, 0.23], [0.045, 0.055, 0.16],
                      WOOD if name in ("AKMS", "RPD") else body))
    if kind in ("rifle", "smg", "marksman"):
        curved = name.startswith("AKMS")
        p.append(part("Magazine", "Cube", [0, -0.09, 0.06], [0.03, 0.11, 0.05], "#151515",
                      rot=[18 if curved else 6, 0, 0]))
    if kind == "mg":
        p.append(part("Box", "Cube", [0, -0.08, 0.05], [0.07, 0.08, 0.1], "#2E3326"))
        p.append(part("Bipod", "Cube", [0, -0.06, 0.38], [0.06, 0.01, 0.02], metal))
    if kind in ("sniper", "marksman"):
        p.append(part("Scope", "Cylinder", [0, 0.07, 0.04], [0.03, 0.12, 0.03], "#111111", rot=[90, 0, 0]))
        p.append(part("ScopeLens", "Cylinder", [0, 0.07, 0.165], [0.034, 0.006, 0.034], "#3E6E8E", rot=[90, 0, 0]))
        if kind == "sniper":
            p.append(part("Bolt", "Sphere", [0.04, 0.02, -0.02], [0.02, 0.02, 0.02], metal))
    else:
        p.append(part("RearSight", "Cube", [0, 0.05, -0.06], [0.012, 0.02, 0.02], metal))
        p.append(part("FrontSight", "Cube", [0, 0.045, 0.3], [0.008, 0.03, 0.01], metal))
    return p, 0.17 + long * 0.7, [0.03, 0.03, 0.06]


def weapon_template(wid, name, kind):
    k = dict(KINDS[kind])
    sound, ready = k.pop("sound"), k.pop("ready")
    parts, muzzle_z, shell = model(name, kind)
    root = name
    behavior = {"type": "WeaponBehavior", "weaponID": wid}
    behavior.update(k)
    # The models with a scope are aimed through it.
    scoped = name in ("AWM", "M40A5", "MK14", "QBU88", "M4 PRO", "AUG")
    behavior.update({
        "muzzleFlash": {"ref": root + "/Model/Muzzle"},
        "muzzleLightObj": {"ref": root + "/Model/Muzzle/MuzzleLight"},
        "shellEjectPosition": {"ref": root + "/Model/ShellPoint"},
        "shellRBPoolIndex": 1,
        "shellForce": 0.012,
        "shellDuration": 4,
        "tracerOffset": [0.06, -0.05, 0.0],
        "tracerDist": 3.0,
        "fireSnd": "Sounds/Weapons/%sFire" % sound,
        "reloadSnd": "Sounds/Weapons/%sReload" % sound,
        "reloadLastSnd": "Sounds/Weapons/%sReload" % sound,
        "readySnd": "Sounds/Weapons/%sReady" % ready,
        "noammoSnd": "Sounds/Weapons/NoAmmo",
        "fireVol": 0.9,
        "hasScope": scoped,
        "kickBackAmtUnzoom": -0.05 if kind in ("sniper", "launcher") else -0.03,
        "kickBackAmtZoom": -0.02,
        "bulletMask": 1 | 2 | (1 << 9),
    })
    behavior.update(placement(name, kind))
    if kind in ("mg", "minigun"):
        behavior["swayAmountUnzoomed"] = 1.4
    children = [
        {"name": "Model", "layer": WEAPON_LAYER, "children": parts + [
            {"name": "Muzzle", "layer": WEAPON_LAYER, "position": [0, 0.01, muzzle_z], "scale": [0.1, 0.1, 0.1],
             "components": [dict(mesh("Quad", "#FFD27A", lit=False, transparent=True), enabled=False)],
             "children": [{"name": "MuzzleLight", "layer": WEAPON_LAYER, "components": [
                 {"type": "Light", "enabled": False, "lightType": "Point", "color": "#3C2C14", "intensity": 8,
                  "range": 4}]}]},
            {"name": "ShellPoint", "layer": WEAPON_LAYER, "position": shell},
        ]},
        arms(),
    ]
    held = {"type": "WeaponModel", "path": "Models/Weapons/" + name,
            "arms": "Models/Characters/" + ("ArmsPistol" if kind == "pistol" else "Arms"),
            "armsController": "Anim/" + ("ArmsPistol" if kind == "pistol" else "Arms")}
    return {"name": root, "layer": WEAPON_LAYER, "components": [behavior, held], "children": children}


def arms_controller(model):
    """The first-person arms on the model's clips, switched by the weapon's animation triggers."""
    clip = lambda c: "Models/Characters/%s#%s" % (model, c)
    moves = {"Fire": "fire", "Reload": "reload", "ReloadLast": "reload", "ReloadSingle": "reload",
             "Ready": "ready", "Pull": "ready", "Switch": "switch", "SwitchReverse": "switch",
             "SprintBack": "sprint", "Neutral": "idle", "IdleForward": "idle"}
    states = [{"name": "Idle", "clip": clip("idle")}]
    for trigger, c in moves.items():
        states.append({"name": trigger, "clip": clip(c),
                       "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]})
    return {"parameters": [{"name": t, "type": "trigger"} for t in moves],
            "defaultState": "Idle", "states": states,
            "anyState": [{"to": t, "conditions": [{"parameter": t, "mode": "If"}], "duration": 0.05,
                          "canTransitionToSelf": True} for t in moves]}


def grenade_in_hand():
    return {"name": "Grenade", "layer": WEAPON_LAYER, "active": False,
            "components": [{"type": "WeaponBehavior", "weaponID": 0, "haveWeapon": False, "doReload": False,
                            "fireOnRelease": True, "projectilePoolIndex": 2, "projectileForce": 9,
                            "bulletsPerClip": 1, "bulletsToReload": 1, "ammo": 999, "maxAmmo": 999,
                            "spawnShell": False, "useTracers": False, "canZoom": False, "useWeaponKick": False,
                            "fuseTime": 2.0, "maxHoldTime": 3.0, "pullTime": 0.5, "releaseTime": 0.4,
                            "readyTime": 0.2, "fireRate": 0.5, "pullSnd": "Sounds/Weapons/GrenadePull",
                            "unzoomXPosition": 0.12, "unzoomYPosition": -0.16, "unzoomZPosition": 0.3}],
            "children": [
                {"name": "Stand-in", "layer": WEAPON_LAYER, "children": [
                    part("Body", "Sphere", [0, 0, 0.05], [0.07, 0.085, 0.07], "#3F4A2A"),
                    part("Fuse", "Cylinder", [0, 0.05, 0.05], [0.02, 0.015, 0.02], "#8A8D90"),
                    part("Lever", "Cube", [0.02, 0.03, 0.05], [0.008, 0.06, 0.015], "#8A8D90")]},
                arms(),
            ]}


def particle(name, color, count, speed, life, size, shape="Sphere", gravity=0.0, additive=False, extra=None):
    ps = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "emissionRate": count,
          "maxParticles": 200, "startLifetime": life, "startSpeed": speed, "startSize": size, "startColor": color,
          "sizeOverLifeEnd": 0.3, "colorOverLifeEnd": "#FFFFFF00", "gravityModifier": gravity, "shape": shape,
          "shapeRadius": 0.05, "additive": additive}
    if extra:
        ps.update(extra)
    return {"name": name, "layer": QUIET_LAYER, "components": [ps]}


def impact(name, dust, sparks=None):
    children = [particle("Dust", dust, 8, 1.5, 0.6, 0.12, "Cone", 0.2, extra={"shapeAngle": 35})]
    if sparks:
        children.append(particle("Sparks", sparks, 6, 5, 0.25, 0.03, "Cone", 1.0, True, {"shapeAngle": 30}))
    return {"name": name, "layer": QUIET_LAYER, "children": children}


def player_template():
    root = "FPS Main Backup"
    weapon_paths = ["FPSWeapons/%02d %s" % (wid, name) for wid, name, _ in WEAPONS]
    rig = root + "/Weapon"
    fx = root + "/Effects"
    registry = [
        {"template": "FX/Pool/AudioObject", "poolSize": 24},
        {"template": "FX/Pool/Shell", "poolSize": 24, "ignorePlayerCollision": True},
        {"template": "FX/Pool/Grenade", "poolSize": 3, "ignorePlayerCollision": True},
        {"template": "FX/Pool/MarkDirt", "poolSize": 32},
        {"template": "FX/Pool/MarkStone", "poolSize": 32},
        {"template": "FX/Pool/MarkMetal", "poolSize": 32},
        {"template": "FX/Pool/MarkWood", "poolSize": 32},
    ] + [{"poolSize": 0} for _ in range(7, 18)] + [
        {"template": "FX/Pool/Rocket", "poolSize": 4, "ignorePlayerCollision": True}]
    impacts = lambda tag: "Sounds/Impacts/" + tag
    bob = [{"name": n} for n in ("CamPosAnim", "CamAngleAnim", "WeapPosAnim", "WeapAngleAnim")]
    return {"name": root, "children": [
        {"name": "FPS Player", "tag": "Player", "layer": PLAYER_LAYER, "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "mass": 80, "freezeRotation": True, "useGravity": True},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 2.0,
             "material": {"staticFriction": 1.0, "dynamicFriction": 1.0, "frictionCombine": "Maximum"}},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "InputControl"},
            {"type": "FPSPlayer", "painLittle": "Sounds/Player/PainLittle", "painBig": "Sounds/Player/PainBig",
             "die": "Sounds/Player/Die", "hitMarker": "Sounds/Player/HitMarker"},
            {"type": "FPSRigidBodyWalker", "walkSpeed": 4, "sprintSpeed": 7.5, "jumpSpeed": 1.4,
             "clipMask": 1 | 2, "landfx": "Sounds/Player/Land", "catchBreath": "Sounds/Player/Breath"},
            {"type": "Ironsights", "sightsUpSnd": "Sounds/Weapons/SightsUp",
             "sightsDownSnd": "Sounds/Weapons/SightsDown"},
        ]},
        {"name": "Camera", "position": [0, 1.89, 0], "components": [
            {"type": "SmoothMouseLook"}, {"type": "CamAndWeapAnims"},
            {"type": "Animator", "controller": "Anim/PlayerBob"}, footsteps()],
         "children": bob + [
             {"name": "Main Camera", "tag": "MainCamera", "components": [
                 {"type": "Camera", "fieldOfView": 75, "nearClipPlane": 0.05, "farClipPlane": 300,
                  "cullingMask": ~(1 << WEAPON_LAYER), "depth": 0},
                 {"type": "AudioListener"},
                 {"type": "CameraControl", "playerObj": {"ref": root + "/FPS Player"}, "weaponObj": {"ref": rig},
                  "WeaponCamera": {"ref": root + "/Camera/Main Camera/Weapon Camera"}},
                 {"type": "Animator", "controller": "Anim/PlayerCamera"}],
              "children": [{"name": "CamKick"},
                           {"name": "Weapon Camera", "components": [
                               {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.01, "farClipPlane": 10,
                                "cullingMask": 1 << WEAPON_LAYER, "depth": 1, "clearFlags": "Depth"}]}]}]},
        {"name": "Weapon", "position": [0, 1.89, 0], "components": [
            {"type": "PlayerWeapons", "weaponObj": weapon_paths, "weaponOrder": [{"ref": rig + "/WeaponPivot/WeaponParent/Grenade"}],
             "grenadeOrder": [{"ref": rig + "/WeaponPivot/WeaponParent/Grenade"}],
             "weaponParent": {"ref": rig + "/WeaponPivot/WeaponParent"}, "firstWeapon": 0, "backupWeapon": 1,
             "changesnd": "Sounds/Weapons/WeaponChange"},
            {"type": "WeaponEffects",
             "dirtImpact": {"ref": fx + "/DirtImpact"}, "metalImpact": {"ref": fx + "/MetalImpact"},
             "woodImpact": {"ref": fx + "/WoodImpact"}, "stoneImpact": {"ref": fx + "/StoneImpact"},
             "fleshImpact": {"ref": fx + "/FleshImpact"}, "waterImpact": {"ref": fx + "/DirtImpact"},
             "glassImpact": {"ref": fx + "/StoneImpact"}, "explosion": {"ref": fx + "/Explosion"},
             "playerTracerParticles": {"ref": fx + "/PlayerTracers"},
             "npcTracerParticles": {"ref": fx + "/EnemyTracers"},
             "dirtMarksID": [3], "stoneMarksID": [4], "metalMarksID": [5], "woodMarksID": [6], "glassMarksID": [4],
             "defaultImpactSounds": [impacts("Dirt")], "stoneImpactSounds": [impacts("Stone")],
             "metalImpactSounds": [impacts("Metal")], "woodImpactSounds": [impacts("Wood")],
             "fleshImpactSounds": [impacts("Flesh")], "glassImpactSounds": [impacts("Stone")],
             "waterImpactSounds": [impacts("Dirt")]},
            {"type": "GunSway"},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "AudioSource", "playOnAwake": False}],
         "children": [{"name": "WeaponPivot", "components": [
             {"type": "WeaponPivot"}, {"type": "Animator", "controller": "Anim/WeaponPivot"}],
             "children": [{"name": "WeaponParent", "children": [grenade_in_hand()]}]}]},
        {"name": "Effects", "children": [
            impact("DirtImpact", "#8A7456"), impact("StoneImpact", "#9A9A94", "#FFE6A0"),
            impact("MetalImpact", "#7C7F84", "#FFD070"), impact("WoodImpact", "#8B6238"),
            impact("FleshImpact", "#8E1010"),
            {"name": "Explosion", "layer": QUIET_LAYER, "children": [
                particle("Fire", "#FFB040", 10, 6, 0.6, 1.6, "Sphere", -0.1, True),
                particle("Smoke", "#3A3A3A", 10, 2.5, 2.2, 2.4, "Sphere", -0.05),
                particle("Debris", "#2A2418", 10, 9, 1.2, 0.15, "Sphere", 1.5)]},
            particle("PlayerTracers", "#FFE9A0", 1, 140, 0.07, 0.06, "Cone", 0, True, {"shapeAngle": 0}),
            particle("EnemyTracers", "#FFB080", 1, 120, 0.08, 0.06, "Cone", 0, True, {"shapeAngle": 0})]},
        # No ray shading of the weapon: by default the world draws no cast shadows (the engine's
        # "Blob" shadows), and a weapon darkened where the ground is not would look wrong.
        {"name": "Rig Setup", "components": [
            {"type": "ReconfigureRig", "TwoCameraSetup": True,
             "mainOneCamMask": -1, "mainTwoCamMask": ~(1 << WEAPON_LAYER),
             "oneCamNearPlane": 0.01, "twoCamNearPlane": 0.05, "weaponCamNearPlane": 0.01,
             "oneCamWeaponScale": 1, "twoCamWeaponScale": 1, "shadeWeaponByRaycast": False}]},
        {"name": "Object Pool", "position": [0, -50, 0],
         "components": [{"type": "QuvObjectPool", "objRegistry": registry}]},
    ]}


def pool_objects():
    write("FX/Pool/AudioObject.json", {"name": "AudioObject", "layer": QUIET_LAYER, "components": [
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1}, {"type": "TempAudioTimer"}]})
    write("FX/Pool/Shell.json", {"name": "Shell", "layer": DEBRIS_LAYER, "scale": [1, 1, 1], "components": [
        {"type": "Rigidbody", "mass": 0.02, "maxAngularVelocity": 100},
        {"type": "BoxCollider", "size": [0.012, 0.012, 0.035]},
        {"type": "ShellEjection", "shellSounds": ["Sounds/Weapons/ShellDrop"]}],
        "children": [part("Case", "Cylinder", [0, 0, 0], [0.012, 0.018, 0.012], "#C8A24A", DEBRIS_LAYER,
                          rot=[90, 0, 0])]})
    write("FX/Pool/Grenade.json", {"name": "ThrownGrenade", "layer": DEBRIS_LAYER, "components": [
        {"type": "Rigidbody", "mass": 0.4, "drag": 0.1},
        {"type": "SphereCollider", "radius": 0.07,
         "material": {"bounciness": 0.3, "dynamicFriction": 0.6, "staticFriction": 0.6}},
        {"type": "ExplosiveObject", "hitPoints": 1, "damageDelay": 0, "explosionDamage": 200, "radius": 7,
         "blastForce": 15, "objectPoolIndex": 2},
        {"type": "GrenadeObject"}],
        "children": [part("Body", "Sphere", [0, 0, 0], [0.14, 0.17, 0.14], "#3F4A2A", DEBRIS_LAYER)]})
    # The launcher's rocket: flies on its own (Missile) and blows up at its first trigger contact.
    write("FX/Pool/Rocket.json", {"name": "Rocket", "layer": DEBRIS_LAYER, "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.06, "height": 0.5, "direction": 2, "isTrigger": True},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
        {"type": "Missile", "explosionDamage": 200, "radius": 7, "blastForce": 15,
         "blastMask": (1 << 0) | (1 << 1) | (1 << 9), "objectPoolIndex": 18}],
        "children": [{"name": "Body", "layer": DEBRIS_LAYER, "components": [
                          {"type": "MeshRenderer", "mesh": "Models/Props/Rocket",
                           "material": {"color": "#FFFFFF", "lit": True}}]},
                     particle("Trail", "#D0D0D0", 40, 0.5, 0.6, 0.25, "Sphere", 0,
                              extra={"looping": True, "playOnAwake": True})]})
    for surface, color in (("Dirt", "#2A2216"), ("Stone", "#202020"), ("Metal", "#3A3A3A"), ("Wood", "#1E140A")):
        write("FX/Pool/Mark%s.json" % surface, {"name": "Mark" + surface, "layer": QUIET_LAYER, "components": [
            {"type": "Decal", "color": color + "E6", "size": [0.14, 0.14], "lifetime": 0, "destroyObject": False},
            {"type": "FadeOutDecals", "markDuration": 10}]})
    write("FX/Preferb/Ballistic.json", {"name": "Ballistic", "layer": QUIET_LAYER, "components": [
        mesh("Cube", "#FFE7A0", lit=False)], "scale": [0.015, 0.015, 0.6]})
    write("FX/Preferb/Blood.json", {"name": "Blood", "layer": QUIET_LAYER, "components": [
        {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "duration": 0.2, "emissionRate": 120,
         "startLifetime": 0.8, "startSpeed": 1.2, "startSize": 0.08, "startColor": "#C82020",
         "colorOverLifeEnd": "#FFFFFF00", "gravityModifier": -0.1, "shape": "Sphere", "shapeRadius": 0.3,
         "additive": True}]})


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def footsteps():
    def takes(surface):
        return ["Sounds/Player/Step%s%d" % (surface, i) for i in (0, 1)]
    return {"type": "Footsteps", "defaultSteps": takes("Stone"), "stoneSteps": takes("Stone"),
            "dirtSteps": takes("Dirt"), "sandSteps": takes("Dirt"), "gravelSteps": takes("Dirt"),
            "grassSteps": takes("Dirt"), "metalSteps": takes("Metal"), "woodSteps": takes("Wood"),
            "defaultVol": 0.7}


def controllers():
    # The camera object's bob: its driver children move in loops that Ironsights and the camera
    # scale by the current bob amounts.
    # Walking and sprinting put a foot down at each dip of the camera; the Footsteps component on
    # the animator's object answers the event with a step sound for the ground.
    def bob_clip(name, length, up, side, dip, steps=False):
        h = length / 2
        events = [{"time": t, "function": "FootstepSfx"} for t in (h / 2, h * 1.5)] if steps else []
        return {"name": name, "length": length, "loop": True, "events": events, "curves": [
            curve("CamPosAnim", "localPosition.y", [[0, 0], [h / 2, -up], [h, 0], [h * 1.5, -up], [length, 0]]),
            curve("CamPosAnim", "localPosition.x", [[0, 0], [h / 2, side], [h, 0], [h * 1.5, -side], [length, 0]]),
            curve("WeapPosAnim", "localPosition.y", [[0, 0], [h / 2, -dip], [h, 0], [h * 1.5, -dip], [length, 0]]),
            curve("WeapPosAnim", "localPosition.x", [[0, 0], [h / 2, dip], [h, 0], [h * 1.5, -dip], [length, 0]])]}
    states = [{"name": "Idle", "clip": bob_clip("Idle", 4.0, 0.004, 0.0, 0.002)},
              {"name": "Walking", "clip": bob_clip("Walking", 0.9, 0.03, 0.02, 0.01, steps=True)},
              {"name": "Sprinting", "clip": bob_clip("Sprinting", 0.6, 0.06, 0.04, 0.025, steps=True)}]
    for s in states:
        s["transitions"] = [{"to": o, "conditions": [{"parameter": o, "mode": "If"}], "duration": 0.2}
                            for o in ("Idle", "Walking", "Sprinting") if o != s["name"]]
    write("Anim/PlayerBob.controller.json", {
        "parameters": [{"name": n, "type": "bool", "default": n == "Idle"} for n in ("Idle", "Walking", "Sprinting")],
        "defaultState": "Idle", "states": states})

    # The main camera's one-shot moves (on its "CamKick" child).
    def kick(name, length, pitch, roll=0.0):
        return {"name": name, "clip": {"name": name, "length": length, "loop": False, "curves": [
            curve("CamKick", "localRotation.x", [[0, 0], [length * 0.35, pitch], [length, 0]]),
            curve("CamKick", "localRotation.z", [[0, 0], [length * 0.5, roll], [length, 0]])]},
            "transitions": [{"to": "CamIdle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]}
    names = {"CamLand": (0.35, 3), "CamJump": (0.4, -2), "CamSwitch": (0.5, 2, 1), "CamReloadPistol": (1.2, 2, 2),
             "CamReloadAK47": (1.6, 3, -3), "CamReloadMP5": (1.5, 2, -2), "CamReloadSingle": (0.6, 1.5, 1)}
    states = [{"name": "CamIdle", "clip": {"name": "CamIdle", "length": 1, "loop": True, "curves": [
        curve("CamKick", "localRotation.x", [[0, 0], [1, 0]])]}}]
    states += [kick(n, *v) for n, v in names.items()]
    write("Anim/PlayerCamera.controller.json", {
        "parameters": [{"name": n, "type": "trigger"} for n in ["CamIdle"] + list(names)],
        "defaultState": "CamIdle", "states": states,
        "anyState": [{"to": n, "conditions": [{"parameter": n, "mode": "If"}], "duration": 0.05,
                      "canTransitionToSelf": True} for n in ["CamIdle"] + list(names)]})

    def dip(name, length, y):
        return {"name": name, "clip": {"name": name, "length": length, "loop": False, "curves": [
            curve("", "localPosition.y", [[0, 0], [length * 0.4, y], [length, 0]])]},
            "transitions": [{"to": "Still", "hasExitTime": True, "exitTime": 1, "duration": 0.05}]}
    write("Anim/Arms.controller.json", arms_controller("Arms"))
    write("Anim/ArmsPistol.controller.json", arms_controller("ArmsPistol"))
    write("Anim/WeaponPivot.controller.json", {
        "parameters": [{"name": "WeaponJump", "type": "trigger"}, {"name": "WeaponLand", "type": "trigger"}],
        "defaultState": "Still",
        "states": [{"name": "Still"}, dip("WeaponJump", 0.4, 0.02), dip("WeaponLand", 0.35, -0.04)],
        "anyState": [{"to": "WeaponJump", "conditions": [{"parameter": "WeaponJump", "mode": "If"}], "duration": 0.05},
                     {"to": "WeaponLand", "conditions": [{"parameter": "WeaponLand", "mode": "If"}], "duration": 0.05}]})


def box(name, pos, size, color, tag="Untagged", rot=None, layer=0):
    o = {"name": name, "tag": tag, "layer": layer, "position": pos, "scale": size,
         "components": [mesh("Cube", color), {"type": "BoxCollider"}]}
    if rot:
        o["rotation"] = rot
    return o


def slope(name, angle, x, z, length=6.0, width=3.0, color="#8C8A80"):
    """A ramp rising toward +Z from the floor at (x, z) at `angle` degrees."""
    a = math.radians(angle)
    thick = 0.4
    cy = math.sin(a) * length / 2 - math.cos(a) * thick / 2
    cz = z + math.cos(a) * length / 2 + math.sin(a) * thick / 2
    return box(name, [x, cy, cz], [width, thick, length], color, "Stone", rot=[-angle, 0, 0])


def test_level():
    objects = [
        {"name": "Sun", "rotation": [50, -35, 0], "components": [
            {"type": "Light", "color": "#FFF3E0", "intensity": 1.1}]},
        box("Floor", [0, -0.5, 0], [60, 1, 60], "#7A6E58", "Dirt"),
        box("Wall Stone", [0, 2, 30], [60, 4, 1], "#8E8E88", "Stone"),
        box("Wall Wood", [0, 2, -30], [60, 4, 1], "#8B6238", "Wood"),
        box("Wall Metal", [30, 2, 0], [1, 4, 60], "#6E747A", "Metal"),
        box("Wall Dirt", [-30, 2, 0], [1, 4, 60], "#6F5E45", "Dirt"),
        # The target wall straight ahead of the spawn point.
        box("Target Wall", [0, 2, 12], [8, 4, 0.5], "#9A968C", "Stone"),
        # A low ceiling: 1.6 m of room (crouched fits, standing does not).
        box("Low Ceiling", [-10, 1.85, 0], [4, 0.5, 6], "#5F5A52", "Stone"),
        box("Low Ceiling Post A", [-12.2, 0.8, 0], [0.4, 1.6, 6], "#5F5A52", "Stone"),
        box("Low Ceiling Post B", [-7.8, 0.8, -2.8], [0.4, 1.6, 0.4], "#5F5A52", "Stone"),
        # Steps under (0.3 m) and over (1.0 m) the step height.
        box("Low Step", [10, 0.15, -6], [3, 0.3, 3], "#8C8A80", "Stone"),
        box("High Step", [16, 0.5, -6], [3, 1.0, 3], "#8C8A80", "Stone"),
        slope("Slope 40", 40, 10, 4, color="#8F8C7C"),
        slope("Slope 50", 50, 16, 4, color="#847F70"),
        # A tower higher than the fall-damage threshold.
        box("Tower", [-18, 3.5, 12], [4, 7, 4], "#77736A", "Stone"),
        # Props: an explosive barrel and a breakable crate.
        {"name": "Barrel", "tag": "Metal", "position": [5, 0.6, 10], "scale": [0.7, 0.6, 0.7], "components": [
            mesh("Cylinder", "#A8321E"), {"type": "CapsuleCollider", "radius": 0.5, "height": 2},
            {"type": "ExplosiveObject", "hitPoints": 60, "explosionDamage": 200, "radius": 7, "blastForce": 15}]},
        {"name": "Crate", "tag": "Wood", "position": [-4, 0.5, 9], "components": [
            mesh("Cube", "#9C7240"), {"type": "BoxCollider"}, {"type": "BreakableObject", "hitPoints": 150}]},
        {"name": "PlayerPoints", "children": [{"name": "Point0", "position": [0, 1, 0]}]},
        {"name": "FPS Main Backup", "template": "FPS Main Backup", "position": [0, 0, 0]},
    ]
    return {"settings": {"render": {"ambientColor": "#8E9AAE", "ambientIntensity": 0.6, "maxDecals": 96,
                                    "fog": {"mode": "Linear", "color": "#B9C3CC", "start": 40, "end": 120},
                                    "sky": {"top": "#3F6FA8", "horizon": "#C9D6DF", "bottom": "#6E6A58"}}},
            "objects": objects}


def main():
    for wid, name, kind in WEAPONS:
        write("FPSWeapons/%02d %s.json" % (wid, name), weapon_template(wid, name, kind))
    write("FPS Main Backup.json", player_template())
    pool_objects()
    controllers()
    write("Scenes/PlayerTest.json", test_level())


if __name__ == "__main__":
    main()
