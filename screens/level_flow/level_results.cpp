// LevelResults: the source slot.
#include "screens/level_flow/level_results.h"

std::function<std::optional<LevelResults>()>& LevelResults::Source() {
    static std::function<std::optional<LevelResults>()> f;
    return f;
}
