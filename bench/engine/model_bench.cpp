// BM_LoadCharacterModel: reading the soldier (a skinned character with its clips, as the content
// tools make it) from disk and decoding it: file read, JSON, buffers, meshes, skin and clips.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/model/gltf_reader.h"

namespace {

void BM_LoadCharacterModel(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const char* assets = std::getenv("SORTIE_ASSETS");
    const std::string file =
        std::string(assets ? assets : SORTIE_SOURCE_ASSETS) + "/Resources/Models/Characters/Soldier.glb";
    size_t clips = 0;
    for (auto _ : state) {
        const auto bytes = Resources::ReadFile(file);
        const auto model = bytes ? ReadGltf(file, *bytes) : nullptr;
        if (!model) {
            state.SkipWithError(("cannot read " + file).c_str());
            return;
        }
        clips = model->clips.size();
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_LoadCharacterModel)->Unit(benchmark::kMillisecond);

}  // namespace
