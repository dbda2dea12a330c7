// LevelPilot: plays the controls of a running level through a RoadDriver's input, as a player at
// the desktop would: W A S D to walk, relative mouse moves to look (the level locks the cursor)
// and the left button to fire, R to reload. It reads where the soldiers are, as a player reads
// the screen, and turns towards the nearest one it can see; the game itself only gets keys and
// mouse. In the bomb and hostage modes it first walks to the live bomb or hostage along the
// navigation mesh's path, as a player who knows the ground, and holds the crosshair on it until it
// is defused or freed. Its chaos share mixes in random presses (jump, crouch, grenade, medkit, weapon keys,
// pause) and random jolts of the view, for soaks.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class RoadDriver;
class Transform;

class LevelPilot {
public:
    struct Style {
        bool aim = true;     // turn towards visible soldiers
        bool fire = true;    // and fire at them
        float closeTo = 35;  // metres: walks towards a soldier seen further away
        float chaos = 0.0f;  // chance per frame of a random press or jolt
        bool objective = true;  // the live bomb or hostage before the soldiers
    };
    LevelPilot(RoadDriver& driver, Style style, uint32_t seed = 1);

    // Queues this frame's input; call before each RoadDriver::Step while a level runs.
    void Act();
    // Lets go of every held key and button.
    void ReleaseAll();
    // The soldier aimed at last, or null.
    Transform* Target() const { return target_; }
    int ShotsHeld() const { return fireFrames_; }

private:
    Transform* PickTarget(const Vector3& eye) const;
    // The mouse move that turns the aim a share of the way towards (yaw, pitch).
    Vector2 Steer(float yaw, float pitch) const;
    // Walks to the live bomb or hostage and holds the crosshair on it; the mouse move.
    Vector2 SeekObjective(const Transform& goal, float reachMetres, float aimHeight, const Vector3& eye);
    void Hold(KeyCode key, bool down);
    void Fire(bool down);
    bool Chaos();  // true when it jolted the view

    RoadDriver& driver_;
    Style style_;
    std::mt19937 random_;
    std::vector<KeyCode> held_;
    bool firing_ = false;
    Transform* target_ = nullptr;
    int fireFrames_ = 0;
    int wanderFrames_ = 0;
    int burst_ = 0;
    KeyCode wanderKey_ = KeyCode::W;
    // Degrees of view turned per pixel of mouse movement, measured in the level's first frames.
    float yawPerPixel_ = 0.2f, pitchPerPixel_ = 0.2f;
    int calibration_ = 0;
    float calibrationYaw_ = 0, calibrationPitch_ = 0;
    float aimYaw_ = 0, aimPitch_ = 0;  // where the mouse has sent the view, degrees
    // The way to the objective: its corners still ahead, and when it is planned again.
    std::vector<Vector3> way_;
    int replanFrames_ = 0;
    Vector3 lastPlace_{0, 0, 0};
    int stuckFrames_ = 0, sidestepFrames_ = 0, creepFrames_ = 0;
    bool sidestepLeft_ = false;
};
