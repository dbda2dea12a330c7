// LevelEventSuffix: the text that names a level in analytics events and in the "FirstWin_"
// marker keys: mode name + "_Chapter" + chapter (at least 2 digits) + "_Level" + level (at
// least 3 digits), 0-based, e.g. "CommonMode_Chapter00_Level009".
#pragma once

#include <string>

#include "foundation/game_mode.h"

// Built from Configure's current selection.
std::string LevelEventSuffix();
std::string LevelEventSuffix(GameMode mode, int chapter, int level);
