// BM_FrameBusyLevelWhole: one whole frame of the busiest level as the game runs it, drawn
// offscreen at 1280 x 720: the hostage mode's last level of chapter 2 on the Factory scene (eight
// soldiers hunting and shooting, the hostage counting down), the player firing an automatic
// rifle, the level controller, the HUD over it all, physics, animation and the drawing (waited
// for with glFinish). The game's own session on a fresh profile; the software driver on 8
// threads, as on the 8-core machine the window is measured on.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include "app/road_driver.h"
#include "bench/support/busy_level.h"
#include "bench/support/headless_session.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/panel_manager.h"
#include "screens/hud/img_game_window.h"

namespace {

void BM_FrameBusyLevelWhole(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 1);
    Log::SetConsoleEnabled(false);
    RoadDriver driver({.draw = true});
    World& world = driver.GetWorld();
    const int factory = SceneIndex(world, "Factory");
    if (factory < 0 || !driver.Session().renderer) {
        state.SkipWithError("no Factory scene or no offscreen renderer");
        return;
    }
    SelectBusiestLevel();
    world.LoadScene(factory);
    driver.Step(2);
    auto* hud = PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
    BusyLevel level;
    if (!hud || !level.Start()) {
        state.SkipWithError("the level did not start");
        return;
    }
    hud->canMove = true;
    for (int i = 0; i < 600; ++i) {
        level.KeepGoing();
        driver.Step();
    }
    glFinish();
    for (auto _ : state) {
        level.KeepGoing();
        driver.Step();
        glFinish();
    }
    state.counters["soldiers"] = static_cast<double>(level.gc->enemyList.size());
    state.counters["attacking"] = level.Attacking();
    state.SetLabel("limit 10 ms a frame");
}
BENCHMARK(BM_FrameBusyLevelWhole)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
