// Preferences on the SQLite back end in a temporary folder: a set that has reached the WAL
// when it returns (durable against a crash of the process), and a read from the memory copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preferences.h"

namespace {

// A profile in its own temporary folder, removed afterwards.
class BenchProfile {
public:
    BenchProfile() {
        Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "sortie-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        prefs_ = SqlitePreferences::Open(folder_ / "profile.db");
        for (int i = 0; i < 100; ++i) prefs_->SetInt("key" + std::to_string(i), i);
    }
    ~BenchProfile() {
        prefs_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    SqlitePreferences& Prefs() { return *prefs_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SqlitePreferences> prefs_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchProfile profile;
    if (!profile.Prefs().IsPersistent()) state.SkipWithError("profile could not be opened");
    int value = 0;
    for (auto _ : state) profile.Prefs().SetInt("key42", ++value);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchProfile profile;
    int sum = 0;
    for (auto _ : state) {
        sum += profile.Prefs().GetInt("key42");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
