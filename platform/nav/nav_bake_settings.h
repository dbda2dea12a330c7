// NavBakeSettings: the agent size and voxel resolution a navigation mesh is baked for, read
// from a scene file's "settings.navigation" object. All lengths in metres, the slope in degrees.
//
//   "settings": { "navigation": { "agentRadius": 0.5, "agentHeight": 2, "stepHeight": 0.4,
//                                 "maxSlope": 45, "cellSize": 0.25, "cellHeight": 0.2 } }
//
// Every key is optional; a missing key keeps the default below, and a value that is not a
// finite number in its range is logged once and replaced by the default.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct NavBakeSettings {
    float agentRadius = 0.5f;  // clearance kept from walls and obstacles, > 0
    float agentHeight = 2.0f;  // free height needed above the floor, > 0
    float stepHeight = 0.4f;   // ledge height an agent can step up or down, >= 0
    float maxSlope = 45.0f;    // steepest walkable floor, in [0, 89]
    float cellSize = 0.0f;     // voxel size across the floor; 0: agentRadius / 2 (at least 0.1)
    float cellHeight = 0.2f;   // voxel size upwards, > 0

    // The horizontal voxel size actually used (cellSize, or the default derived from the radius).
    float EffectiveCellSize() const;
    // "agent radius 0.5 m, height 2 m, step 0.4 m, slope 45 deg, cells 0.25 x 0.2 m", for log lines.
    std::string Describe() const;

    // Reads settings["navigation"] of a scene; `where` names the scene in log lines.
    static NavBakeSettings FromSceneSettings(const nlohmann::json& settings, const std::string& where);
};
