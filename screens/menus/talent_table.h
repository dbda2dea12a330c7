// TalentTable: the six talents in their fixed order (the index of the random draw, of the talent
// buttons, images and preview arrows): profile key, captions, bonus factors and score constants,
// with the bonus percent, the score and the combat score built on them. Main thread (levels are
// read from the profile).
#pragma once

#include <array>
#include <string>

struct LanguageText;

struct TalentInfo {
    const char* key;                     // the profile key and the name TalentUp takes
    std::string LanguageText::*name;     // caption
    std::string LanguageText::*explain;  // explanation
    float first, next;                   // bonus factors
    int scoreBase, scoreIncrement;
    const char* arrow;                   // the preview's arrow
};

class TalentTable {
public:
    static constexpr int kCount = 6;
    static const std::array<TalentInfo, kCount>& All();
    // The index of a key, or -1.
    static int IndexOf(const std::string& key);

    static int Level(int index);
    static void SetLevel(int index, int level);
    // TalentAddition(100, first, next, L) - 100, truncated.
    static int BonusPercent(int index, int level);
    // base * L + AddTalent(L, increment).
    static int Score(int index, int level);
    // 0 when lv - 1 <= 0, else addIndex * lv * (lv - 1) / 2.
    static int AddTalent(int lv, int addIndex);
    // The sum of the six talents' scores at their levels.
    static int CombatScore();
};
