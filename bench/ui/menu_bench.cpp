// Menu benchmark: one frame of the menu scene as the game shows it after start-up, headless:
// the scene's backdrop and weapon preview, the top bar and the main menu over them, the frame's
// call-backs and the UI's layout and batching.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/ui_system.h"
#include "screens/menus/img_main_window.h"
#include "screens/menus/img_top_window.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "sortie_menu_bench";
    std::filesystem::remove_all(dir);
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.string();
    {
        auto session = CreateSession(options);
        World& world = *session->world;
        world.LoadScene(1);
        for (int i = 0; i < 3; ++i) world.Tick(1.0f / 60, 1.0 / 60);  // the UI root's first frame opens the menu
        if (!PanelManager::Find<ImgMainWindow>() || !PanelManager::Find<ImgTopWindow>()) {
            state.SkipWithError("the menu screens did not open");
            return;
        }
        auto* ui = world.GetService<UiSystem>();
        UiDrawList list;
        ui->BuildUiDrawList(list, 1280, 720);  // warm the glyph atlas
        for (auto _ : state) {
            world.Tick(1.0f / 60, 1.0 / 60);
            ui->BuildUiDrawList(list, 1280, 720);
            benchmark::DoNotOptimize(list.vertices.data());
        }
        state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
