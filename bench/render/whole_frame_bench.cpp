// BM_FrameBusyLevelWhole: one whole frame of the busiest level as the game runs it, drawn
// offscreen at 1280 x 720: the hostage mode's last level of chapter 2 on the Factory scene (eight
// soldiers hunting and shooting, the hostage counting down), the player firing an automatic
// rifle, the level controller, the HUD over it all, physics, animation and the drawing (waited
// for with glFinish). The game's own session on a fresh profile; the software driver on 8
// threads, as on the 8-core machine the window is measured on. The _Off and _Map variants draw
// it with that shadow detail in place of the level's own (the engine's default, Blob), which is
// what the default is chosen from.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <optional>
#include <utility>

#include "app/road_driver.h"
#include "foundation/configure.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "missions/level/game_controller.h"
#include "missions/level/hostage.h"
#include "missions/level/human_ai.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/panel_manager.h"
#include "screens/hud/img_game_window.h"

namespace {

// `shadows`: the detail to draw with, or none for the level's own.
void FrameBusyLevelWhole(benchmark::State& state, std::optional<ShadowMode> shadows) {
    setenv("LP_NUM_THREADS", "8", 1);
    Log::SetConsoleEnabled(false);
    RoadDriver driver({.draw = true});
    World& world = driver.GetWorld();
    int factory = -1;
    for (int i = 0; i < world.SceneCount(); ++i)
        if (world.GetSceneSource()->SceneName(i) == "Factory") factory = i;
    if (factory < 0 || !driver.Session().renderer) {
        state.SkipWithError("no Factory scene or no offscreen renderer");
        return;
    }
    Configure::SetCurGameMode(GameMode::HostageMode);
    Configure::SetCurChapter(1);
    Configure::SetCurLevel(49);
    world.LoadScene(factory);
    driver.Step(2);
    if (shadows) {
        RenderSettings settings = driver.Session().renderer->Settings();
        settings.shadows = *shadows;
        driver.Session().renderer->SetSettings(settings);
    }
    auto* hud = PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
    GameController* gc = GameController::Instance();
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input ? input->GetComponent<FPSPlayer>() : nullptr;
    WeaponBehavior* rifle =
        player && player->PlayerWeaponsComponent ? player->PlayerWeaponsComponent->CurrentWeaponBehavior() : nullptr;
    if (!hud || !gc || !player || !rifle) {
        state.SkipWithError("the level did not start");
        return;
    }
    hud->canMove = true;
    player->invulnerable = true;
    player->GetTransform()->SetPosition(Vector3{0, 1, 4});  // in the open, where the soldiers find it
    auto keepGoing = [&] {
        for (const Handle<Transform>& h : gc->enemyList)
            if (Transform* t = h.Get())
                if (HumanAI* ai = t->Owner()->GetComponent<HumanAI>()) ai->curHp = ai->maxHp;
        if (Transform* h = gc->hostage.Get())
            if (Hostage* hostage = h->Owner()->GetComponent<Hostage>()) hostage->countDown = 50;
        input->fireHold = true;
        rifle->bulletsLeft = rifle->bulletsPerClip;
    };
    for (int i = 0; i < 600; ++i) {
        keepGoing();
        driver.Step();
    }
    glFinish();
    for (auto _ : state) {
        keepGoing();
        driver.Step();
        glFinish();
    }
    int attacking = 0;
    for (const Handle<Transform>& h : gc->enemyList)
        if (Transform* t = h.Get())
            if (HumanAI* ai = t->Owner()->GetComponent<HumanAI>()) attacking += ai->myState() == AIState::Atk;
    state.counters["soldiers"] = static_cast<double>(gc->enemyList.size());
    state.counters["attacking"] = attacking;
    state.SetLabel("limit 10 ms a frame");
}
// The level's own detail, then each other one.
[[maybe_unused]] const bool kRegistered = [] {
    const std::pair<const char*, std::optional<ShadowMode>> variants[] = {
        {"BM_FrameBusyLevelWhole", std::nullopt},
        {"BM_FrameBusyLevelWhole_Off", ShadowMode::Off},
        {"BM_FrameBusyLevelWhole_Map", ShadowMode::Map}};
    for (const auto& [name, shadows] : variants)
        benchmark::RegisterBenchmark(name, FrameBusyLevelWhole, shadows)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
