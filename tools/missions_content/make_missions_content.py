#!/usr/bin/env python3
"""Writes the missions' object templates under assets/Resources: the five enemy soldiers (one base
and its variants, one look each), the muzzle flash and the tracer they fire, the zombie, the bomb,
the hostage and its animator, and the four loot pick-ups.

Run from the repository root: python3 tools/missions_content/make_missions_content.py
The outputs are committed; the build does not run this."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources")
ENEMY_LAYER = 9
QUIET_LAYER = 2  # left out of rays by default: the soldier's own capsule, flashes, tracers
LOOT_LAYER = 13


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def mesh(mesh_name, color, lit=True):
    return {"type": "MeshRenderer", "mesh": mesh_name,
            "material": {"color": color, "lit": lit, "transparent": False, "doubleSided": False}}


# The ragdoll: bone, the bone its capsule reaches, radius, mass (kg). The head is a sphere.
RAGDOLL = [
    ("Bip001 Pelvis", "", 0.16, 0.0, 12),
    ("Bip001 Spine1", "Bip001 Neck", 0.17, 0.0, 14),
    ("Bip001 Head", "", 0.13, 0.08, 5),
    ("Bip001 L UpperArm", "Bip001 L Forearm", 0.06, 0.0, 3),
    ("Bip001 R UpperArm", "Bip001 R Forearm", 0.06, 0.0, 3),
    ("Bip001 L Forearm", "Bip001 L Hand", 0.05, 0.0, 2),
    ("Bip001 R Forearm", "Bip001 R Hand", 0.05, 0.0, 2),
    ("Bip001 L Thigh", "Bip001 L Calf", 0.08, 0.0, 7),
    ("Bip001 R Thigh", "Bip001 R Calf", 0.08, 0.0, 7),
    ("Bip001 L Calf", "Bip001 L Foot", 0.06, 0.0, 4),
    ("Bip001 R Calf", "Bip001 R Foot", 0.06, 0.0, 4),
]

# Tuned per look: a bit of spread between the soldiers beside the strength the level gives them.
# The attack period is about 1.5 s: the first level's 5 damage a period then costs the player
# (200 hit points) about a minute against one soldier in sight and 20 s against three, and the
# later chapters' stronger hits a few seconds.
LOOK_TUNING = {
    "Bandit00": {},
    "Bandit01": {"atkInterval": 1.4, "shootInterval": 0.12},
    "Bandit02": {"atkInterval": 1.7, "reloadInterval": 8},
    "Bandit03": {"atkInterval": 1.45, "shootInterval": 0.09},
    "Bandit04": {"atkInterval": 1.6, "reloadInterval": 12},
}


def enemy_body(name, model, controller, agent, max_distance, brain, attach=None):
    """An enemy's template: its character with ragdoll, navigation agent, capsule, voice and brain."""
    character = {"type": "CharacterModel", "model": model, "controller": controller, "hitLayer": ENEMY_LAYER,
                 "ragdoll": [{"bone": b, "to": t, "radius": r, "length": l, "mass": m} for b, t, r, l, m in RAGDOLL]}
    if attach:
        character["attach"] = attach
    return {
        "name": name, "tag": "Enemy", "layer": QUIET_LAYER,
        "components": [
            character,
            dict({"type": "NavMeshAgent"}, **agent, stoppingDistance=0.2, radius=0.35, height=1.8),
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 3,
             "maxDistance": max_distance},
            brain,
        ],
    }


def soldier_base():
    return enemy_body(
        "Soldier", "Models/Characters/Soldier", "Anim/Soldier", {"speed": 2, "angularSpeed": 360, "acceleration": 8},
        60, {"type": "HumanAI", "maxHp": 200, "atkInterval": 1.5, "shootInterval": 0.1, "reloadInterval": 10,
             "damage": 10, "atkMoveRate": 100,
             "deathSound": ["Sounds/Enemy/Death0", "Sounds/Enemy/Death1", "Sounds/Enemy/Death2"],
             "fire": ["Sounds/Weapons/RifleFire", "Sounds/Weapons/MachineGunFire"]},
        attach=[{"node": "Muzzle", "template": "Enemy/MuzzleFlash"}])


def zombie():
    """The soldier's body plan without weapon, muzzle or shot sounds: a slower shambling figure."""
    return enemy_body(
        "Zombie", "Models/Characters/Zombie", "Anim/Zombie", {"speed": 0.9, "angularSpeed": 240, "acceleration": 4},
        40, {"type": "ZombieAI", "maxHp": 200, "atkInterval": 4, "damage": 10, "atkMoveRate": 100,
             "shambleSpeed": 0.9,
             "deathSound": ["Sounds/Enemy/ZombieDeath0", "Sounds/Enemy/ZombieDeath1", "Sounds/Enemy/ZombieDeath2"]})


def soldier_variant(name, looks):
    variant = {"name": name, "template": "Enemy/Soldier"}
    sets = {}
    if name != "Bandit00":
        base = looks["Bandit00"]
        sets["CharacterModel"] = {"recolour": [{"from": base[m], "to": c} for m, c in sorted(looks[name].items())
                                               if base[m] != c]}
    if LOOK_TUNING[name]:
        sets["HumanAI"] = LOOK_TUNING[name]
    if sets:
        variant["set"] = sets
    return variant


def flash_and_tracer():
    write("Enemy/MuzzleFlash.json", {
        "name": "MuzzleFlash", "layer": QUIET_LAYER, "active": False,
        "children": [
            {"name": "Flash", "layer": QUIET_LAYER, "position": [0, 0, 0.06], "scale": [0.09, 0.09, 0.16],
             "components": [mesh("Sphere", "#FFD27A", lit=False)]},
            {"name": "Light", "layer": QUIET_LAYER, "position": [0, 0, 0.1],
             "components": [{"type": "Light", "lightType": "Point", "color": "#FFC870", "intensity": 2.0,
                             "range": 4}]},
        ]})
    write("FX/Preferb/Ballistic2.json", {"name": "Ballistic2", "layer": QUIET_LAYER,
                                         "scale": [0.02, 0.02, 0.9], "components": [mesh("Cube", "#FFB860", lit=False)]})


def bomb():
    write("Bomb.json", {
        "name": "Bomb", "tag": "Bomb", "layer": 0,
        "components": [
            {"type": "BoxCollider", "size": [0.6, 0.45, 0.45], "center": [0, 0.22, 0]},
            {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 2, "maxDistance": 40},
            {"type": "Bomb", "sound": "Sounds/Bomb/Beep", "explode": "Sounds/explosion"},
        ],
        "children": [{"name": "Body", "layer": 0,
                      "components": [{"type": "CharacterModel", "model": "Models/Props/Bomb"}]}]})


def hostage():
    write("Anim/Hostage.controller.json", {
        "parameters": [{"name": "Free", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Crouch", "states": [
            {"name": "Crouch", "clip": "Models/Characters/Hostage#crouch",
             "transitions": [{"to": "HostageRun", "duration": 0.6,
                              "conditions": [{"parameter": "Free", "mode": "If"}]}]},
            {"name": "HostageRun", "clip": "Models/Characters/Hostage#run"}]}]})
    write("Hostage.json", {
        "name": "Hostage", "tag": "Hostage", "layer": 0,
        "components": [
            {"type": "CharacterModel", "model": "Models/Characters/Hostage", "controller": "Anim/Hostage"},
            {"type": "NavMeshAgent", "enabled": False, "speed": 4.5, "angularSpeed": 540, "acceleration": 12,
             "radius": 0.3, "height": 1.7, "avoidance": False},
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.3, "center": [0, 0.65, 0]},
            {"type": "Hostage"},
        ]})


def loot():
    kinds = {
        "Coin": ("Models/Props/Coin", [0.3, 0.3, 0.08], "#FFD040"),
        "FirstAidKit": ("Models/Props/FirstAidKit", [0.4, 0.25, 0.3], "#E03030"),
        "Ammo": ("Models/Props/AmmoBox", [0.45, 0.3, 0.3], "#D8C060"),
        "AKMS": ("Models/Weapons/AKMS", [0.12, 0.25, 0.9], "#E0E0E0"),
    }
    for name, (model, size, ring) in kinds.items():
        write("Equipment/%s.json" % name, {
            "name": name, "tag": "Equipment", "layer": LOOT_LAYER,
            "components": [
                {"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 1},
                # Solid, so it rests on the floor; the trigger beside it is what the player walks into.
                {"type": "BoxCollider", "size": size, "center": [0, size[1] / 2, 0]},
                {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 1.2], "center": [0, 0.5, 0]},
                {"type": "Equipment"},
            ],
            "children": [
                {"name": "Model", "layer": LOOT_LAYER, "components": [{"type": "CharacterModel", "model": model}]},
                {"name": "Cycle", "layer": QUIET_LAYER, "position": [0, 0.02, 0], "scale": [1.0, 0.02, 1.0],
                 "components": [mesh("Cylinder", ring, lit=False)]},
            ]})


def main():
    with open(os.path.join(ROOT, "Models", "Characters", "SoldierLooks.json")) as f:
        looks = json.load(f)
    write("Enemy/Soldier.json", soldier_base())
    for name in sorted(LOOK_TUNING):
        write("Enemy/%s.json" % name, soldier_variant(name, looks))
    write("Enemy/Zombie.json", zombie())
    flash_and_tracer()
    bomb()
    hostage()
    loot()


if __name__ == "__main__":
    main()
