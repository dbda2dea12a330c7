// Where the player's files live on the desktop: $XDG_DATA_HOME/sortie, or ~/.local/share/sortie
// when that is unset. app/ replaces it with the folder given by --data-dir.
#pragma once

#include <filesystem>

// The default data folder; it is not created here. Falls back to "./sortie-data" (with a log
// line) when neither XDG_DATA_HOME nor HOME gives an absolute path.
std::filesystem::path DefaultDataFolder();

// The preferences file inside a data folder ("profile.db").
std::filesystem::path ProfilePath(const std::filesystem::path& dataFolder);
