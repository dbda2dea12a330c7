// The player profile over the real preferences back end (SQLite in a temporary folder): one
// Configure set of "Coin" (written through before it returns) and the get that reads it back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/configure.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_preferences.h"

namespace {

void BM_ProfileCoinRoundTrip(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "sortie-profile-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        auto prefs = SqlitePreferences::Open(folder / "profile.db");
        if (!prefs->IsPersistent()) state.SkipWithError("profile could not be opened");
        Prefs::SetBackend(prefs.get());
        int coin = Configure::Coin();
        for (auto _ : state) {
            Configure::SetCoin(coin + 1);
            coin = Configure::Coin();
            benchmark::DoNotOptimize(coin);
        }
        ProcessState::Reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ProfileCoinRoundTrip);

}  // namespace
