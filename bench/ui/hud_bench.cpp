// HUD benchmark: one frame of the in-level HUD in a busy level: eight radar blips moving, the
// read-outs changing, damage numbers and arrows on screen, the stick held and the trigger down,
// then the frame's routines and the UI's layout and batching.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/busy_hud.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/register_foundation.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "screens/hud/img_game_window.h"

namespace {

void BM_HudFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RegisterUiComponents();
    RegisterFoundationComponents();
    MemoryPreferences prefs;
    Prefs::SetBackend(&prefs);
    World world;
    World::SetCurrent(&world);
    auto* ui = static_cast<UiSystem*>(world.AddService(std::make_unique<UiSystem>()));
    Transform* player = world.CreateObject("Player")->GetTransform();
    BusyHud busy(PanelManager::Open<ImgGameWindow>(PanelLayer::Common));
    busy.hud->FireStart();
    UiDrawList list;
    world.Step(1.0f / 60, 1.0 / 60);
    ui->BuildUiDrawList(list, 1280, 720);  // warm the glyph atlas
    for (auto _ : state) {
        busy.NextFrame();
        const int frame = busy.frame;
        EventManagement::PlayEvent(EventName::COUNT_DOWN, 50.0f - static_cast<float>(frame % 50));
        EventManagement::PlayEvent(EventName::STARACCURACY, 12.0f);
        if (frame % 20 == 0) {
            EventManagement::PlayEvent(EventName::HURT_NUM, std::string("35"), Vector3{0, 1, 5});
            EventManagement::PlayEvent(EventName::HIT, player, Vector3{3, 0, 4});
        }
        world.Step(1.0f / 60, 1.0 / 60);
        ui->BuildUiDrawList(list, 1280, 720);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    EventManagement::Clear();
    World::SetCurrent(nullptr);
    Prefs::SetBackend(nullptr);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
