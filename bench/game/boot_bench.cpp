// Boot to menu: the program's whole set-up (world, preferences on SQLite, services, SDK start)
// and the boot scene running headless on the fixed 60 Hz frame clock until the menu scene has
// had its first frame. Each iteration is a first launch with a fresh profile; tearing the
// session down is not timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "app/game_setup.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMenuScene = 1;
constexpr int kMaxFrames = 600;

void BM_BootToMenu(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "sortie-boot-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    CommandLine options;
    options.headless = true;
    options.dataDir = folder.string();
    int frames = 0;
    bool reached = true;
    for (auto _ : state) {
        auto session = CreateSession(options);
        World& world = *session->world;
        world.LoadScene(0);
        frames = 0;
        while (world.ActiveScene().BuildIndex() != kMenuScene && frames < kMaxFrames) {
            world.Step(kFrame, kFrame);
            ++frames;
        }
        world.Step(kFrame, kFrame);  // the menu scene's first frame
        ++frames;
        reached = reached && world.ActiveScene().BuildIndex() == kMenuScene;
        state.PauseTiming();
        session.reset();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            std::filesystem::remove_all(entry, ec);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    if (!reached) state.SkipWithError("the menu scene was not reached");
    Log::SetConsoleEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond);

}  // namespace
