// KitTest: a TestWorld with the game's whole component set and its physics, animation and
// (dummy) audio services, the shipped scenes, and the kit's test level loaded on request, with
// stand-ins for the level controller and enemies. Events raised on the bus are recorded by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/effects/weapon_effects.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/ai.h"
#include "kit/player/fps_player.h"
#include "kit/player/level_link.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "tests/foundation/foundation_fixture.h"

// The level controller as the kit sees it.
class LevelStandIn : public LevelLink {
public:
    int gameOvers = 0;
    int coins = 0;
    int mode = 0;
    Transform* bomb = nullptr;
    Transform* hostage = nullptr;
    void GameOver(bool) override { ++gameOvers; }
    void AddCoin() override { ++coins; }
    int CurGameMode() const override { return mode; }
    Transform* CurrentBomb() const override { return bomb; }
    Transform* CurrentHostage() const override { return hostage; }
};

// An enemy as the kit sees it.
class EnemyStandIn : public AI {
public:
    int hits = 0;
    float lastDamage = 0;
    std::vector<Vector3> blasts;
    void Hit(float damage, const RaycastHit&) override {
        ++hits;
        lastDamage = damage;
    }
    void Explosion(const Vector3& direction) override { blasts.push_back(direction); }
};

class KitTest : public FoundationTest {
protected:
    KitTest();
    ~KitTest() override;

    // Loads the kit's test level and steps `seconds` so that the player stands and its weapon is
    // ready (the level's first 2 s switch weapons without waits).
    void LoadTestLevel(float seconds = 2.5f);
    // Records every raise of the key (in order) into `events` ("NAME" or "NAME text" or
    // "NAME value" / "NAME a b"), through a handler of this fixture's own.
    template <class Fn>
    void Record(EventKey<Fn> key) {
        const std::string name = key.Name();
        if constexpr (std::is_same_v<Fn, EventAction>)
            EventManagement::AddEvent(key, &recorder, [this, name] { events.push_back(name); });
        else if constexpr (std::is_same_v<Fn, EventAction1>)
            EventManagement::AddEvent(key, &recorder, [this, name](float v) {
                events.push_back(name);
                values.push_back(v);
            });
        else if constexpr (std::is_same_v<Fn, EventAction2>)
            EventManagement::AddEvent(key, &recorder, [this, name](const std::string& t) {
                events.push_back(name + " " + t);
            });
        else if constexpr (std::is_same_v<Fn, EventAction3>)
            EventManagement::AddEvent(key, &recorder, [this, name](float a, float b) {
                events.push_back(name + " " + Num(a) + " " + Num(b));
            });
    }
    static std::string Num(float v);
    int CountOf(const std::string& entry) const;

    // The player's parts (null before the level is loaded).
    FPSPlayer* Player() const;
    FPSRigidBodyWalker* Motor() const;
    InputControl* Input() const { return InputControl::instance; }
    PlayerWeapons* Weapons() const;
    WeaponBehavior* Held() const;
    CameraControl* Cam() const;
    SmoothMouseLook* Look() const;
    Vector3 PlayerPosition() const;
    // Puts the player at a position (feet at y - 1) at rest, as the kit teleports it
    // (MovePlayerAndCamera::MovePlayer), keeping the view.
    void Teleport(const Vector3& position);
    // Sends "MOVE" with the stick and steps one frame, `frames` times.
    void Walk(Vector3 stick, int frames);

    // An enemy stand-in: a box on layer 9 at `position`.
    EnemyStandIn* SpawnEnemy(const Vector3& position);

    std::vector<std::string> events;
    std::vector<float> values;
    LevelStandIn level;
    Object recorder;
};
