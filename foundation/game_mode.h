// GameMode: the three kinds of mission. The value names are part of stored preference keys and
// analytics names, so GameModeName must never change its texts.
#pragma once

#include <string>

enum class GameMode { CommonMode = 0, BombMode = 1, HostageMode = 2 };

// "CommonMode", "BombMode" or "HostageMode"; "CommonMode" (with a log line) for a value outside
// the enumeration, so a bad cast never builds a key out of garbage.
const char* GameModeName(GameMode mode);
