// Arsenal benchmark: opening the arsenal, headless: its layout, the eighteen list items with
// their icons and captions, the shown row's bars and its preview model made under the menu
// scene's weapon point. Each iteration opens a fresh screen; closing it is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/configure.h"
#include "foundation/register_foundation.h"
#include "kit/register_kit.h"
#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/model/model.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"
#include "platform/render/register_render.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "screens/menus/img_weapon_window.h"

namespace {

// The menu scene's preview stage: the weapon point with one slot per weapon name.
std::string StageJson() {
    std::string slots;
    for (const Weapon& w : Configure::Weapons()) slots += std::string(slots.empty() ? "" : ",") + R"({"name": ")" + w.name + R"("})";
    return R"({"name": "WeponScene", "children": [{"name": "Main Camera", "children": [
        {"name": "WeponPoint", "position": [0, 0.12, 3], "children": [)" + slots + "]}]}]}";
}

void BM_OpenArsenal(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterModelLoader();
    RegisterKitComponents();
    RegisterFoundationComponents();
    MemoryPreferences prefs;
    Prefs::SetBackend(&prefs);
    World world;
    World::SetCurrent(&world);
    world.AddService(std::make_unique<UiSystem>());
    Instantiate(*ObjectTemplate::Parse(StageJson(), "bench-stage"));
    // Warm the caches a first opening fills for the process (layout, icons, models, texts).
    PanelManager::Close<ImgWeaponWindow>();
    PanelManager::Open<ImgWeaponWindow>(PanelLayer::Common);
    PanelManager::Close<ImgWeaponWindow>();
    world.Step(1.0f / 60, 1.0 / 60);
    for (auto _ : state) {
        auto* arsenal = PanelManager::Open<ImgWeaponWindow>(PanelLayer::Common);
        benchmark::DoNotOptimize(arsenal->myWeapon.Get());
        state.PauseTiming();
        PanelManager::Close<ImgWeaponWindow>();
        world.Step(1.0f / 60, 1.0 / 60);
        state.ResumeTiming();
    }
    World::SetCurrent(nullptr);
    Prefs::SetBackend(nullptr);
}
BENCHMARK(BM_OpenArsenal)->Unit(benchmark::kMillisecond);

}  // namespace
