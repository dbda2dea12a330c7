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
#include "bench/support/busy_level.h"
#include "bench/support/headless_session.h"
#include "platform/core/log.h"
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
    const int factory = SceneIndex(world, "Factory");
    if (factory < 0 || !driver.Session().renderer) {
        state.SkipWithError("no Factory scene or no offscreen renderer");
        return;
    }
    SelectBusiestLevel();
    world.LoadScene(factory);
    driver.Step(2);
    if (shadows) {
        RenderSettings settings = driver.Session().renderer->Settings();
        settings.shadows = *shadows;
        driver.Session().renderer->SetSettings(settings);
    }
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
