// TalentScore: the combat score of the six talents, as the talent screens and the player record
// show it. A talent at level L scores base x L + AddTalent(L, increment), where AddTalent(lv, a)
// is 0 for lv - 1 <= 0 and a x lv x (lv - 1) / 2 otherwise; the combat score is the sum over the
// six talents at their stored levels. Integer results that
// saturate instead of overflowing (a hand-edited profile may hold any level).
#pragma once

#include <array>

struct TalentScore {
    struct Row {
        int base;
        int increment;
    };
    // In talent order: Reload, GoldUpGrade, ClipSize, Robust, FireRate, Damage.
    static constexpr std::array<Row, 6> kRows = {{{5, 5}, {10, 5}, {50, 5}, {50, 10}, {10, 5}, {50, 10}}};

    static int AddTalent(int lv, int addIndex);
    // S(L) of talent `index` (0..5); 0 for another index.
    static int Score(int index, int level);
    // The sum of S over the six talents at their stored levels.
    static int CombatScore();
};
