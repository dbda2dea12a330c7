#!/usr/bin/env python3
"""Writes the engine's showcase scene and its soldier controller.

The scene (assets/Scenes/EngineShowcase.json, `sortie --scene EngineShowcase`) shows what the
level engine draws: a skinned soldier running on the spot while he aims and shoots, under a sun
with the shadow map, who falls as a ragdoll after eight seconds; beside him the generated props
and textured level blocks (world-mapped, so scaled blocks keep their texture's size).

The controller (assets/Resources/Anim/SoldierShowcase.controller.json) is the soldier's own
with parameter defaults that keep him running and shooting, since nothing drives it.

Run from the repository root: python3 tools/models/make_showcase_scene.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "assets", "Resources")


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def controller():
    with open(os.path.join(RES, "Anim", "Soldier.controller.json"), encoding="utf-8") as f:
        c = json.load(f)
    defaults = {"Speed": 4.0, "Shoot": True, "ShootIndex": 1.0, "ShootAngle": 10.0}
    for p in c["parameters"]:
        if p["name"] in defaults:
            p["default"] = defaults[p["name"]]
    return c


def block(name, position, scale, texture, tiling, color="#FFFFFF"):
    return {"name": name, "position": position, "scale": scale, "components": [
        {"type": "MeshRenderer", "mesh": "Cube", "material": {
            "color": color, "texture": "Textures/" + texture, "worldMapping": True, "tiling": [tiling, tiling]}},
        {"type": "BoxCollider"}]}


def prop(name, model, position, yaw=0):
    return {"name": name, "position": position, "rotation": [0, yaw, 0],
            "components": [{"type": "CharacterModel", "model": "Models/Props/" + model}]}


def scene():
    with open(os.path.join(RES, "Enemy", "Soldier.json"), encoding="utf-8") as f:
        ragdoll = json.load(f)["components"][0]["ragdoll"]
    soldier = {"name": "Soldier", "position": [0, 0, 4], "rotation": [0, 200, 0], "components": [
        {"type": "CharacterModel", "model": "Models/Characters/Soldier", "controller": "Anim/SoldierShowcase",
         "ragdoll": ragdoll},
        {"type": "Ragdoll", "limpAfter": 8, "push": [0, 0.5, 1.5]}]}
    objects = [
        {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light", "color": "#FFF3E0",
                                                                 "intensity": 1.1}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [1.2, 1.7, -1.5], "rotation": [12, -12, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 200}]},
        block("Ground", [0, -0.5, 10], [40, 1, 40], "Concrete", 0.25),
        block("Wall Bricks", [-4, 1.5, 9], [1, 3, 8], "Bricks", 0.5),
        block("Wall Planks", [3.5, 1, 11], [4, 2, 0.6], "Planks", 0.5),
        block("Step Metal", [1.5, 0.25, 7.5], [2, 0.5, 1.2], "MetalPlate", 0.5),
        prop("Crate", "Crate", [-2.2, 0, 5.5], 20),
        prop("Crate 2", "Crate", [-2.4, 0, 6.8], -10),
        prop("Barrel", "Barrel", [2.2, 0, 5], 0),
        prop("Explosive Barrel", "ExplosiveBarrel", [2.9, 0, 5.8], 0),
        prop("Sandbags", "Sandbags", [0.5, 0, 8.5], 0),
        prop("Lamp Post", "LampPost", [-3, 0, 3], 0),
        soldier,
    ]
    return {"settings": {"render": {
        "ambientColor": "#8E9AAE", "ambientIntensity": 0.6, "shadows": "Map", "shadowDistance": 30,
        "fog": {"mode": "Linear", "color": "#B9C3CC", "start": 40, "end": 140},
        "sky": {"top": "#3F6FA8", "horizon": "#C9D6DF", "bottom": "#6E6A58"}}},
        "objects": objects}


def main():
    write(os.path.join(RES, "Anim", "SoldierShowcase.controller.json"), controller())
    write(os.path.join(ROOT, "assets", "Scenes", "EngineShowcase.json"), scene())
    scenes_path = os.path.join(ROOT, "assets", "Scenes", "scenes.json")
    with open(scenes_path, encoding="utf-8") as f:
        scenes = json.load(f)
    if "EngineShowcase" not in scenes["scenes"]:
        scenes["scenes"].append("EngineShowcase")
        with open(scenes_path, "w", encoding="utf-8") as f:
            f.write('{ "scenes": [' + ", ".join(json.dumps(s) for s in scenes["scenes"]) + "] }\n")


if __name__ == "__main__":
    main()
