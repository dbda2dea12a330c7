// MissionsTest: the missions' fixture and its test level.
#include "tests/missions/missions_fixture.h"

#include <algorithm>
#include <cstdio>

#include "app/game_setup.h"
#include "foundation/foundation_hooks.h"
#include "kit/player/fps_player.h"
#include "platform/anim/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/dummy_audio_device.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_service.h"
#include "platform/physics/physics_world.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/ui_system.h"

namespace {

// The scene is built as JSON text and loaded into a world that the constructor has fitted with its
// services, so the tests need no scene asset. A test sets mode, chapter and level through
// LoadLevel, which loads the yard with or without a controller. To catch the events of the level's
// start, it loads without one, calls RecordLevelEvents and only then AddController. The events
// collect as text lines, which CountOf compares whole.
std::string Box(const char* name, float x, float y, float z, float sx, float sy, float sz, int layer = 0) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  R"({"name": "%s", "layer": %d, "position": [%g, %g, %g], "scale": [%g, %g, %g],
                      "components": [{"type": "BoxCollider"}]})",
                  name, layer, x, y, z, sx, sy, sz);
    return buf;
}

std::string Point(const char* name, float x, float z) {
    char buf[128];
    // The height is fixed at 0, which is the top of the floor.
    std::snprintf(buf, sizeof buf, R"({"name": "%s", "position": [%g, 0, %g]})", name, x, z);
    return buf;
}

// A yard of 60 m with a wall between the player's point and the far side where the enemies and
// the targets appear; the escape points lie beyond them.
std::string TestLevel(bool withController) {
    std::string s = R"({"settings": {"navigation": {"agentRadius": 0.4}}, "objects": [)";
    // The position is the box's centre: at -0.5 with a height of 1, the floor's top lies at y 0.
    s += Box("Floor", 0, -0.5f, 0, 60, 1, 60) + ",";
    // The wall covers x -20 to 20 of a floor that runs from -30 to 30, so a gap of 10 m stays open
    // at each end.
    s += Box("Wall", 0, 2, 10, 40, 4, 1) + ",";
    s += Box("Dead End", 0, 2, 29.5f, 60, 4, 1, 30) + ",";
    s += R"({"name": "PlayerPoints", "children": [)" + Point("P0", 0, 0) + "]},";
    s += R"({"name": "EnemyPoints", "children": [)" + Point("E0", -10, 22) + "," + Point("E1", 0, 22) + "," +
         Point("E2", 10, 22) + "]},";
    s += R"({"name": "BombPoints", "children": [)" + Point("B0", -15, 24) + "," + Point("B1", 15, 24) + "]},";
    s += R"({"name": "FearPoint", "children": [)" + Point("F0", -25, 26) + "," + Point("F1", 25, 20) + "]}";
    // The controller comes last and brings its own comma, so the list stays valid JSON without it.
    if (withController) s += R"(, {"name": "Level", "components": [{"type": "GameController"}]})";
    s += "]}";
    return s;
}

}  // namespace

MissionsTest::MissionsTest() {
    // Registration must come before any scene is loaded, as the scene text names its components by
    // type.
    RegisterAllComponents();
    FoundationHooks::Reset();
    World& w = world.GetWorld();
    w.AddService(std::make_unique<UiSystem>());
    w.AddService(std::make_unique<PhysicsWorld>());
    w.AddService(std::make_unique<NavigationService>());
    w.AddService(std::make_unique<AnimationService>());
    AudioService::Install(w, std::make_unique<DummyAudioDevice>());
    AddSimulatedServices(w, SimulatedServicesSettings{});
}

// The hooks are global, so they are reset here as well as at the start, and none reaches the next
// test.
MissionsTest::~MissionsTest() { FoundationHooks::Reset(); }

void MissionsTest::LoadLevel(GameMode mode, int chapter, int level, bool withController) {
    // The three settings must stand before the scene loads, because the level takes its rules from
    // them.
    Configure::SetCurGameMode(mode);
    Configure::SetCurChapter(chapter);
    Configure::SetCurLevel(level);
    world.UseScenes({{"LevelTest", TestLevel(withController)}});
    world.LoadScene(0);
}

GameController* MissionsTest::AddController() {
    return world.GetWorld().CreateObject("Level")->AddComponent<GameController>();
}

void MissionsTest::RecordLevelEvents() {
    Record(EventName::SHOW_KILL);
    Record(EventName::SURPLUS_TARGET);
    Record(EventName::COROUTINE_OVER);
    Record(EventName::GAME_OVER_WIN);
    Record(EventName::GAME_OVER_FAIL);
    Record(EventName::OPEN_REVIVE);
    Record(EventName::HURT_NUM);
    Record(EventName::HEAD_SHOOT);
    Record(EventName::ADD_ENEMY_RADAR);
    Record(EventName::REMOVE_ENEMY_RADAR);
    Record(EventName::ADD_BOMB_RADAR);
    Record(EventName::REMOVE_BOMB_RADAR);
    Record(EventName::ADD_HOSTAGE_RADAR);
    Record(EventName::REMOVE_HOSTAGE_RADAR);
    Record(EventName::HIT);
}

int MissionsTest::CountOf(const std::string& entry) const {
    // The whole entry must match: "SHOW_KILL" alone does not count "SHOW_KILL 1/3".
    return static_cast<int>(std::count(events.begin(), events.end(), entry));
}

std::string MissionsTest::Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 40.0 becomes "40" and 2.5 stays "2.5".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

FPSPlayer* MissionsTest::Player() {
    // The player is looked up afresh on each call, and the result is null while the level has
    // none.
    SceneObject* o = world.GetWorld().Find("FPS Player");
    return o ? o->GetComponent<FPSPlayer>() : nullptr;
}

void MissionsTest::KillPlayer() {
    // The damage exceeds the hit points by 1000, so 100 left means a blow of 1100; without a
    // player nothing happens.
    if (FPSPlayer* p = Player()) p->ApplyDamage(p->hitPoints + 1000);
}
