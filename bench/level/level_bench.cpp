// A level's hot paths, headless on a fresh profile in a temporary folder: one frame of the
// busiest level (eight soldiers hunting and shooting, the player firing an automatic rifle, loot
// on the ground) on the Factory scene, and loading that scene with its navigation bake and the
// first spawns.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "app/game_setup.h"
#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "missions/level/equipment.h"
#include "missions/level/game_controller.h"
#include "missions/level/hostage.h"
#include "missions/level/human_ai.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "sdk/sdk_process_state.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Session {
    std::filesystem::path folder;
    std::unique_ptr<GameSession> session;
    int factory = -1;

    bool Open() {
        Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "sortie-level-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        folder = pattern;
        ResetSdkProcessState();
        CommandLine options;
        options.headless = true;
        options.dataDir = folder.string();
        session = CreateSession(options);
        World& world = *session->world;
        for (int i = 0; i < world.SceneCount(); ++i)
            if (world.GetSceneSource()->SceneName(i) == "Factory") factory = i;
        return factory >= 0;
    }
    ~Session() {
        session.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

// Hostage mode, chapter 2, level 50: eight soldiers alive at once.
void SelectBusiestLevel() {
    Configure::SetCurGameMode(GameMode::HostageMode);
    Configure::SetCurChapter(1);
    Configure::SetCurLevel(49);
}

void BM_LevelFrameBusy(benchmark::State& state) {
    Session s;
    if (!s.Open()) {
        state.SkipWithError("no Factory scene");
        return;
    }
    World& world = *s.session->world;
    SelectBusiestLevel();
    world.LoadScene(s.factory);
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    GameController* gc = GameController::Instance();
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input ? input->GetComponent<FPSPlayer>() : nullptr;
    WeaponBehavior* rifle = player && player->PlayerWeaponsComponent ? player->PlayerWeaponsComponent->CurrentWeaponBehavior()
                                                                      : nullptr;
    if (!gc || !player || !rifle) {
        state.SkipWithError("the level did not start");
        return;
    }
    player->invulnerable = true;
    // The player stands in the open north of the cover, where the soldiers find it.
    player->GetTransform()->SetPosition(Vector3{0, 1, 4});
    for (int i = 0; i < 4; ++i)
        if (auto tpl = ResManager::Equipment().at(i % 2 ? "Coin" : "Ammo"))
            if (SceneObject* o = Instantiate(*tpl, Vector3{-3.0f + 2 * i, 0.3f, 0}, Quaternion::Identity())) o->SetName("Loot");
    auto keepGoing = [&] {
        for (const Handle<Transform>& h : gc->enemyList)
            if (Transform* t = h.Get())
                if (HumanAI* ai = t->Owner()->GetComponent<HumanAI>()) ai->curHp = ai->maxHp;
        if (Transform* h = gc->hostage.Get())
            if (Hostage* hostage = h->Owner()->GetComponent<Hostage>()) hostage->countDown = 50;
        for (Equipment* e : world.FindObjectsOfType<Equipment>()) e->timeInex = 10;
        input->fireHold = true;
        rifle->bulletsLeft = rifle->bulletsPerClip;
    };
    for (int i = 0; i < 600; ++i) {
        keepGoing();
        world.Step(kFrame, kFrame);
    }
    int shooting = 0;
    for (auto _ : state) {
        keepGoing();
        world.Step(kFrame, kFrame);
    }
    for (const Handle<Transform>& h : gc->enemyList)
        if (Transform* t = h.Get())
            if (HumanAI* ai = t->Owner()->GetComponent<HumanAI>()) shooting += ai->myState() == AIState::Atk;
    state.counters["soldiers"] = static_cast<double>(gc->enemyList.size());
    state.counters["attacking"] = shooting;
    state.SetLabel("limit 0.5 ms a frame");
}
BENCHMARK(BM_LevelFrameBusy)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state) {
    Session s;
    if (!s.Open()) {
        state.SkipWithError("no Factory scene");
        return;
    }
    World& world = *s.session->world;
    SelectBusiestLevel();
    // The switch happens at the end of a frame; the controller places the player and the first
    // soldiers on the next one.
    for (auto _ : state) {
        world.LoadScene(s.factory);
        world.Step(kFrame, kFrame);
        world.Step(kFrame, kFrame);
    }
    state.SetLabel("limit 200 ms");
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
