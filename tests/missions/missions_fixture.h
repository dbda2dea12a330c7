// MissionsTest: a TestWorld with the game's whole component set, physics, navigation, animation
// and (dummy) audio, and a small test level: a walled yard with the player's, the enemies', the
// targets' and the escape points. Every raise of a recorded event is kept as one line of text
// ("NAME", "NAME text", "NAME value").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "missions/level/game_controller.h"
#include "tests/foundation/foundation_fixture.h"

class MissionsTest : public FoundationTest {
protected:
    MissionsTest();
    ~MissionsTest() override;

    // Loads the test level (the player template at its one player point) for a mode and 0-based
    // chapter and level; with `withController` the scene's own level controller runs, else the
    // test adds one with AddController after changing what it needs.
    void LoadLevel(GameMode mode, int chapter, int level, bool withController = true);
    GameController* AddController();
    GameController* Controller() const { return GameController::Instance(); }

    template <class Fn>
    void Record(EventKey<Fn> key);
    // Records the level's events (kills, targets, end, revive, radar, hits).
    void RecordLevelEvents();
    int CountOf(const std::string& entry) const;
    bool Saw(const std::string& entry) const { return CountOf(entry) > 0; }
    static std::string Num(float v);

    // Kills the player through its own damage path.
    void KillPlayer();
    class FPSPlayer* Player();

    std::vector<std::string> events;
    Object recorder;
};

template <class Fn>
void MissionsTest::Record(EventKey<Fn> key) {
    const std::string name = key.Name();
    if constexpr (std::is_same_v<Fn, EventAction>)
        EventManagement::AddEvent(key, &recorder, [this, name] { events.push_back(name); });
    else if constexpr (std::is_same_v<Fn, EventAction1>)
        EventManagement::AddEvent(key, &recorder, [this, name](float v) { events.push_back(name + " " + Num(v)); });
    else if constexpr (std::is_same_v<Fn, EventAction2>)
        EventManagement::AddEvent(key, &recorder, [this, name](const std::string& t) { events.push_back(name + " " + t); });
    else if constexpr (std::is_same_v<Fn, EventAction4>)
        EventManagement::AddEvent(key, &recorder,
                                  [this, name](const std::string& t, const Vector3&) { events.push_back(name + " " + t); });
    else if constexpr (std::is_same_v<Fn, EventAction5>)
        EventManagement::AddEvent(key, &recorder, [this, name](Transform*, const Vector3&) { events.push_back(name); });
}
