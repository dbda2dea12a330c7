// TalentScore: per-talent scores and their sum.
#include "screens/menus/talent_score.h"

#include <algorithm>
#include <climits>

#include "foundation/configure.h"

namespace {
// Computed in double, exact for every score an int can hold, then clamped into an int.
int Saturate(double v) { return static_cast<int>(std::clamp<double>(v, INT_MIN, INT_MAX)); }
}  // namespace

int TalentScore::AddTalent(int lv, int addIndex) {
    if (lv - 1 <= 0) return 0;
    return Saturate(double(addIndex) * lv * (double(lv) - 1) / 2);
}

int TalentScore::Score(int index, int level) {
    if (index < 0 || index >= static_cast<int>(kRows.size())) return 0;
    const Row& row = kRows[static_cast<size_t>(index)];
    return Saturate(double(row.base) * level + AddTalent(level, row.increment));
}

int TalentScore::CombatScore() {
    const int levels[] = {Configure::Reload(),   Configure::GoldUpGrade(), Configure::ClipSize(),
                          Configure::Robust(),   Configure::FireRate(),    Configure::Damage()};
    double sum = 0;
    for (size_t i = 0; i < kRows.size(); ++i) sum += Score(static_cast<int>(i), levels[i]);
    return Saturate(sum);
}
