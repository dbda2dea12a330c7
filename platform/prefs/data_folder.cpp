// Resolves the data folder from the environment, following the XDG base directory rules.
#include "platform/prefs/data_folder.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace {
// An environment variable as an absolute path; relative values are ignored, as XDG requires.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}
}  // namespace

std::filesystem::path DefaultDataFolder() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "sortie";
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) return home / ".local" / "share" / "sortie";
    Log::Warning("prefs: neither XDG_DATA_HOME nor HOME is an absolute path; using ./sortie-data");
    return std::filesystem::path("sortie-data");
}

std::filesystem::path ProfilePath(const std::filesystem::path& dataFolder) { return dataFolder / "profile.db"; }
