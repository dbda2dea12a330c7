// TalentTable: the table and its rules.
#include "screens/menus/talent_table.h"

#include "foundation/configure.h"
#include "foundation/language_text.h"
#include "foundation/tools_vk.h"

namespace {

// Serves talent constants, stored levels and scores by talent index. The constants, getters and
// setters sit in three parallel arrays, so a talent must hold the same position in each. Functions
// taking an index check it first and return 0, or write nothing, when it is out of range.
constexpr std::array<TalentInfo, TalentTable::kCount> kTalents = {{
    {"Reload", &LanguageText::reload, &LanguageText::reloadExplain, 1.01f, 1.01f, 5, 5, "ImgUpLeft"},
    {"GoldUpGrade", &LanguageText::goldUpGrade, &LanguageText::goldUpGradeExplain, 1.1f, 1.05f, 10, 5, "ImgUp"},
    {"ClipSize", &LanguageText::clipSize, &LanguageText::clipSizeExplain, 1.1f, 1.05f, 50, 5, "ImgDownLeft"},
    {"Robust", &LanguageText::robust, &LanguageText::robustExplain, 1.2f, 1.1f, 50, 10, "ImgDown"},
    {"FireRate", &LanguageText::fireRate, &LanguageText::fireRateExplain, 1.01f, 1.01f, 10, 5, "ImgDownLeft"},
    {"Damage", &LanguageText::damage, &LanguageText::damageExplain, 1.1f, 1.05f, 50, 10, "ImgDown"},
}};

using Getter = int (*)();
using Setter = void (*)(int);
// Order must match kTalents, or a talent would be scored with another one's level.
constexpr Getter kGet[] = {&Configure::Reload,   &Configure::GoldUpGrade, &Configure::ClipSize,
                           &Configure::Robust,   &Configure::FireRate,    &Configure::Damage};
constexpr Setter kSet[] = {&Configure::SetReload, &Configure::SetGoldUpGrade, &Configure::SetClipSize,
                           &Configure::SetRobust, &Configure::SetFireRate,    &Configure::SetDamage};

bool Valid(int index) { return index >= 0 && index < TalentTable::kCount; }

}  // namespace

const std::array<TalentInfo, TalentTable::kCount>& TalentTable::All() { return kTalents; }

int TalentTable::IndexOf(const std::string& key) {
    for (int i = 0; i < kCount; ++i)
        if (key == kTalents[static_cast<size_t>(i)].key) return i;
    // Level, SetLevel and Score all reject -1, so an unknown key can be passed on unchecked.
    return -1;
}

int TalentTable::Level(int index) { return Valid(index) ? kGet[index]() : 0; }

void TalentTable::SetLevel(int index, int level) {
    if (Valid(index)) kSet[index](level);
}

int TalentTable::BonusPercent(int index, int level) {
    if (!Valid(index)) return 0;
    const TalentInfo& t = kTalents[static_cast<size_t>(index)];
    // With 100 as the base, the excess over 100 is the percentage; the cast drops the fraction, so
    // 15.5 becomes 15.
    return static_cast<int>(ToolsVk::TalentAddition(100, t.first, t.next, level) - 100);
}

int TalentTable::Score(int index, int level) {
    if (!Valid(index)) return 0;
    const TalentInfo& t = kTalents[static_cast<size_t>(index)];
    // ClipSize at level 3 scores 50 x 3 + 5 x 3 x 2 / 2 = 165.
    return t.scoreBase * level + AddTalent(level, t.scoreIncrement);
}

int TalentTable::AddTalent(int lv, int addIndex) {
    if (lv - 1 <= 0) return 0;
    // Widened before multiplying, so the product is not formed in int. One of lv and lv - 1 is
    // even, so halving is exact: lv 4 with 10 gives 60.
    return static_cast<int>(static_cast<long long>(addIndex) * lv * (lv - 1) / 2);
}

int TalentTable::CombatScore() {
    long long sum = 0;
    // With every talent at level 1 the sum is the bases alone: 5 + 10 + 50 + 50 + 10 + 50 = 175.
    for (int i = 0; i < kCount; ++i) sum += Score(i, Level(i));
    return static_cast<int>(sum);
}
