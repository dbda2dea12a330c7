// LevelEventSuffix text.
#include "foundation/level_event_suffix.h"

#include <cstdio>

#include "foundation/configure.h"

// The widths are minimums, so nothing is cut: chapter 12, level 1234 gives "_Chapter12_Level1234".
// Even two full-length ints fit the buffer.
std::string LevelEventSuffix(GameMode mode, int chapter, int level) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "_Chapter%02d_Level%03d", chapter, level);
    return GameModeName(mode) + std::string(numbers);
}

std::string LevelEventSuffix() {
    return LevelEventSuffix(Configure::CurGameMode(), Configure::CurChapter(), Configure::CurLevel());
}
