// GameMode names.
#include "foundation/game_mode.h"

#include "platform/core/log.h"

// The switch has no default, so compilers can warn about an enumerator without a name. A cast
// value such as 3 falls out to the log line.
const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::CommonMode:
            return "CommonMode";
        case GameMode::BombMode:
            return "BombMode";
        case GameMode::HostageMode:
            return "HostageMode";
    }
    Log::Warning("GameMode: unknown value " + std::to_string(static_cast<int>(mode)) + "; using CommonMode");
    return "CommonMode";
}
