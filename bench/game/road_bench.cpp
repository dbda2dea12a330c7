// BM_RoadLevel1: the scripted road of a new player through the common mode's level 1, headless
// on the fixed 60 Hz frame clock: from the main menu, its common-mode button, the level map's
// Start, the loading screen, the trial offer declined, the level played with keys and mouse to
// its win, and the results screen. The first launch (title, consent question, menu scene) is
// done before the clock starts, on a fresh profile each time; a level that ends in a loss is an
// error (the benchmark is of the won road).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/level_pilot.h"
#include "app/road_driver.h"
#include "missions/level/game_controller.h"
#include "platform/core/log.h"
#include "platform/ui/panel_manager.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"

namespace {

template <class T>
bool Shown() {
    T* screen = PanelManager::Find<T>();
    return screen && screen->IsShown();
}

void BM_RoadLevel1(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    int frames = 0;
    bool won = true, ended = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto driver = std::make_unique<RoadDriver>(RoadDriver::Setup{.seed = 7});
        const bool menu = driver->PassFirstLaunch();
        const long start = driver->Frame();
        state.ResumeTiming();
        if (!menu || !driver->OpenLevelMap() || !driver->Tap("BtnStart")) {
            state.SkipWithError("no level map from the main menu");
            break;
        }
        LevelPilot pilot(*driver, {.aim = true}, 3);
        ended = ended && driver->StepUntil(
                             [&] {
                                 // The trial weapon offered over the level is declined, as on the road test.
                                 if (ImgTestWeaponWindow* trial = PanelManager::Find<ImgTestWeaponWindow>();
                                     trial && trial->IsShown())
                                     driver->TapIn(*trial, "BtnClose");
                                 else if (GameController::Instance() && Shown<ImgGameWindow>())
                                     pilot.Act();
                                 return Shown<ImgSettlementWindow>();
                             },
                             60 * 300);
        won = won && GameController::Instance() && GameController::Instance()->isWin;
        frames = static_cast<int>(driver->Frame() - start);
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    if (!ended) state.SkipWithError("the level never reached its results");
    else if (!won) state.SkipWithError("the level was lost: this is not the won road");
    else state.SetLabel("limit 2 s");
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RoadLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
