// Localisation: the record chosen by system language, the fall-backs for a short or missing
// asset, lenient reading of a record, and the shipped asset's eight translations.
#include <filesystem>
#include <fstream>

#include "foundation/language_manager.h"
#include "foundation/res_manager.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

class LanguageManagerTest : public FoundationTest {
protected:
    // A manager whose records are the built-in English texts with `common` set to "record i".
    static LanguageManager Numbered(int count) {
        // Built by hand, so no asset is read and the tests decide how many records exist.
        LanguageManager m;
        for (int i = 0; i < count; ++i) {
            m.dataArray.push_back(LanguageText::BuiltInEnglish());
            // Changes the copy in the list and not the built-in text, which other tests compare
            // against. The number makes the chosen index visible through CurLanguage.
            m.dataArray.back().common = "record " + std::to_string(i);
        }
        return m;
    }
};

TEST_F(LanguageManagerTest, SystemLanguageChoosesTheRecord) {
    // Spanish, Japanese and Unknown expect record 1, the same as English, and no language here
    // expects record 3. The three Chinese values share record 0.
    const std::pair<SystemLanguage, int> cases[] = {
        {SystemLanguage::Chinese, 0},
        {SystemLanguage::ChineseSimplified, 0},
        {SystemLanguage::ChineseTraditional, 0},
        {SystemLanguage::English, 1},
        {SystemLanguage::French, 2},
        {SystemLanguage::Spanish, 1},
        {SystemLanguage::German, 4},
        {SystemLanguage::Russian, 5},
        {SystemLanguage::Korean, 6},
        {SystemLanguage::Italian, 7},
        {SystemLanguage::Japanese, 1},
        {SystemLanguage::Unknown, 1},
    };
    for (auto [language, record] : cases) {
        world.SetLanguage(language);
        // A new manager for each case, because a manager keeps its first choice and would return
        // it for all later languages.
        LanguageManager m = Numbered(8);
        EXPECT_EQ(m.CurLanguage().common, "record " + std::to_string(record)) << static_cast<int>(language);
    }
}

TEST_F(LanguageManagerTest, TheChoiceIsKeptForTheProcess) {
    world.SetLanguage(SystemLanguage::Russian);
    LanguageManager m = Numbered(8);
    // Filling the records makes no choice; the first call of CurLanguage does.
    EXPECT_FALSE(m.HasChosen());
    EXPECT_EQ(m.CurLanguage().common, "record 5");
    world.SetLanguage(SystemLanguage::Korean);
    // Korean would give record 6, so "record 5" shows that the system language is not asked again.
    EXPECT_EQ(m.CurLanguage().common, "record 5");
}

TEST_F(LanguageManagerTest, ShortAssetsFallBackToRecordOneThenZeroThenBuiltInEnglish) {
    // Italian asks for record 7, which none of the three managers has. Three records lead to
    // record 1, a single one to record 0, and an empty list to the built-in text.
    world.SetLanguage(SystemLanguage::Italian);
    LanguageManager three = Numbered(3);
    EXPECT_EQ(three.CurLanguage().common, "record 1");
    EXPECT_TRUE(world.Logs().Contains("has no record 7; using record 1"));
    LanguageManager one = Numbered(1);
    EXPECT_EQ(one.CurLanguage().common, "record 0");
    LanguageManager none;
    EXPECT_EQ(none.CurLanguage().common, LanguageText::BuiltInEnglish().common);
    EXPECT_EQ(none.CurLanguage().loading, "Loading...");
}

TEST_F(LanguageManagerTest, ParsingKeepsEnglishForMissingOrWrongMembers) {
    // Each fault stands beside a good member: "yes" is a number, "tips" mixes types, "colour" is
    // unknown, the second record is no object, and a misspelled key sits at the top level.
    auto m = LanguageManager::Parse(
        R"({"dataArray": [{"common": "Klassisch", "yes": 3, "tips": ["a", 1], "chapterNames": ["A","B","C","D","E","F"],
                           "colour": "x"}, 5], "dataAray": []})",
        "Language/Test");
    ASSERT_TRUE(m);
    // The element 5 is not an object but still takes a place in the list. Dropping it would shift
    // later records, and the language choice goes by index.
    ASSERT_EQ(m->dataArray.size(), 2u);
    const LanguageText& r = m->dataArray[0];
    EXPECT_EQ(r.common, "Klassisch");
    EXPECT_EQ(r.chapterNames[5], "F");
    EXPECT_EQ(r.yes, LanguageText::BuiltInEnglish().yes);
    // One wrong element rejects the whole list, so "a" is not kept either and the English tips
    // stay.
    EXPECT_EQ(r.tips, LanguageText::BuiltInEnglish().tips);
    // The record does not mention this member, so it keeps its English text.
    EXPECT_EQ(r.muisc, "Music");
    EXPECT_TRUE(world.Logs().Contains("Language/Test: dataArray[0].yes: expected a string"));
    EXPECT_TRUE(world.Logs().Contains("dataArray[0].tips: expected a list of strings"));
    EXPECT_TRUE(world.Logs().Contains("dataArray[0]: unknown member 'colour'"));
    EXPECT_TRUE(world.Logs().Contains("dataArray[1]: not an object"));
    EXPECT_TRUE(world.Logs().Contains("Language/Test: $.dataAray: unknown key; ignored"));

    // Here the text as a whole is unusable: empty, not an object at the top, a dataArray that is
    // no list, or cut short. The result is null rather than a manager without records.
    for (const char* bad : {"", "[1, 2]", "{\"dataArray\": 4}", "{\"dataArray\": [ {"})
        EXPECT_EQ(LanguageManager::Parse(bad, "Language/Bad"), nullptr) << bad;
}

TEST_F(LanguageManagerTest, AMissingAssetGivesEnglishAndIsTriedAgain) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("sortie-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Resources/Language");
    world.Device().assetsPath = folder.string();

    EXPECT_EQ(ResManager::GetLanguageManager().CurLanguage().common, LanguageText::BuiltInEnglish().common);
    // The caller still gets a usable manager, only without records, so CurLanguage falls through
    // to the built-in English.
    EXPECT_TRUE(ResManager::GetLanguageManager().dataArray.empty());

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next request reads it.
    std::ofstream(folder / "Resources/Language/LanguageText.json")
        << "{\"dataArray\": [{\"common\": \"A\"}, {\"common\": \"B\"}]}";
    // "B" is record 1. Getting it proves that the earlier failure was not remembered as the final
    // result.
    EXPECT_EQ(ResManager::GetLanguageManager().CurLanguage().common, "B");
    // Once loaded, the manager is kept, and both calls return the same object.
    EXPECT_EQ(&ResManager::GetLanguageManager(), &ResManager::GetLanguageManager());
    std::filesystem::remove_all(folder);
}

TEST_F(LanguageManagerTest, CaptionsByMemberName) {
    const LanguageText& en = LanguageText::BuiltInEnglish();
    // Captions are found by the exact member name, including odd spellings: "muisc" works, while
    // "music" below gives null.
    EXPECT_EQ(*LanguageText::Caption(en, "muisc"), "Music");
    EXPECT_EQ(*LanguageText::Caption(en, "_continue"), "Continue");
    EXPECT_EQ(*LanguageText::Caption(en, "chapterNames", 3), en.chapterNames[3]);
    // The list has entries 0 to 5, so 6 is one past the end and gives null.
    EXPECT_EQ(LanguageText::Caption(en, "chapterNames", 6), nullptr);
    EXPECT_EQ(LanguageText::Caption(en, "music"), nullptr);
    // An index other than the default is refused for a caption that is a single string.
    EXPECT_EQ(LanguageText::Caption(en, "yes", 1), nullptr);
}

TEST_F(LanguageManagerTest, TheShippedAssetHasEightCompleteTranslations) {
    LanguageManager& m = ResManager::GetLanguageManager();
    // Stops the test on a short asset, because the checks below index up to record 7.
    ASSERT_EQ(m.dataArray.size(), 8u);
    EXPECT_FALSE(world.Logs().Contains("Language/LanguageText"));
    const LanguageText& english = m.dataArray[1];
    EXPECT_EQ(english.common, LanguageText::BuiltInEnglish().common);

    struct Check {
        int record;
        const char* settings;
    };
    // Record 1 is left out because it was compared with the built-in English above.
    for (Check c : {Check{0, "设置"}, Check{2, "Paramètres"}, Check{3, "Ajustes"}, Check{4, "Einstellungen"},
                    Check{5, "Настройки"}, Check{6, "설정"}, Check{7, "Impostazioni"}})
        EXPECT_EQ(m.dataArray[static_cast<size_t>(c.record)].setting, c.settings);

    // Every record fills every caption, in its own words for most of them.
    struct Visit {
        // LanguageText::Reflect calls Field once for each caption with a pointer to the member.
        // The overload fits a single string or a list, and both read the same member from the two
        // records to compare them.
        const LanguageText& record;
        const LanguageText& english;
        int empty = 0, same = 0, total = 0;
        void Field(const char*, std::string LanguageText::*m) {
            ++total;
            empty += (record.*m).empty();
            same += record.*m == english.*m;
        }
        void Field(const char*, std::vector<std::string> LanguageText::*m) {
            ++total;
            // Counts a list without entries; an empty string inside a list is not noticed here.
            empty += (record.*m).empty();
            same += record.*m == english.*m;
        }
    };
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // English compared with itself would match in every caption and fail the limit below.
        if (i == 1) continue;
        const LanguageText& r = m.dataArray[i];
        Visit v{r, english};
        LanguageText::Reflect(v);
        EXPECT_EQ(v.empty, 0);
        // Some captions may be equal in two languages, but fewer than a fifth. The division rounds
        // down: 52 captions would give 10, so at most 9 could match.
        EXPECT_LT(v.same, v.total / 5);
        EXPECT_EQ(r.chapterNames.size(), 6u);
        EXPECT_GE(r.tips.size(), 3u);
        EXPECT_NE(r.day.find("{0}"), std::string::npos);
    }
}

}  // namespace
