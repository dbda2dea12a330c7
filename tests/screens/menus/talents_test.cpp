// The talents: the table's bonus and score rules, the screen from the profile with its prices and
// the choice of upgrade button, the coin upgrade with its roulette landing on the drawn talent
// (a scripted random source), the not-enough-coins road, the advertisement upgrade every third
// time, leaving during the roulette, and the two pop-ups.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "platform/core/transform.h"
#include "screens/dialogs/img_coin_insufficient_window.h"
#include "screens/menus/img_store_window.h"
#include "screens/menus/img_talent_pop_ups.h"
#include "screens/menus/img_talent_window.h"
#include "screens/menus/talent_table.h"
#include "tests/screens/menus/shop_fixture.h"

namespace {

// Middle parts of the widget names, as in TxtReloadLv or ImgReloadLock. The loop that uses them
// does not depend on their order.
const char* const kKeys[] = {"Reload", "GoldUpGrade", "ClipSize", "Robust", "FireRate", "Damage"};

TEST(TalentTableTest, BonusPercentAndScoreFollowTheirFactors) {
    // The expected percents fit one factor for the first level and a smaller one for each later
    // level, with the fraction dropped. For talent 3, 1.2 and then 1.1 per level give 1.2, 1.32,
    // 1.452 and 1.597, so 20, 32, 45 and 59.
    struct Case {
        int talent;
        std::vector<int> percents;  // L = 0 to 4
    } cases[] = {{1, {0, 10, 15, 21, 27}}, {3, {0, 20, 32, 45, 59}}, {0, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases)
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(TalentTable::BonusPercent(c.talent, level), c.percents[size_t(level)]) << c.talent << " " << level;
    // Score: base 50 and increment 10 for the health talent.
    EXPECT_EQ(TalentTable::Score(3, 0), 0);
    // Each level adds 10 more than the one before: 50, then 60, then 70, which makes 180 at level
    // 3.
    EXPECT_EQ(TalentTable::Score(3, 1), 50);
    EXPECT_EQ(TalentTable::Score(3, 2), 110);
    EXPECT_EQ(TalentTable::Score(3, 3), 180);
    // Level -1 has to work because the preview of a talent at level 0 shows the step from -1 to 0.
    // It gives minus the base score.
    EXPECT_EQ(TalentTable::Score(3, -1), -50);
    EXPECT_EQ(TalentTable::AddTalent(1, 5), 0);
    EXPECT_EQ(TalentTable::AddTalent(4, 5), 30);
}

// The helpers read the screen kept by Open, so a test calls Open before Highlighted.
class TalentsTest : public ShopTest {
protected:
    ImgTalentWindow* Open() {
        screen = PanelManager::Open<ImgTalentWindow>(PanelLayer::Common);
        return screen;
    }
    // Takes one level per talent in table order and needs six entries, since the index is not
    // checked. A screen that is already open is redrawn by the test with Refresh.
    void SetLevels(std::vector<int> levels) {
        for (int i = 0; i < 6; ++i) TalentTable::SetLevel(i, levels[size_t(i)]);
    }
    // The talent whose roulette highlight is on, or -1.
    int Highlighted() {
        int on = -1;
        // If several highlights were on, the highest index would win.
        for (int i = 0; i < 6; ++i)
            if (Shown(Child(screen->talents[size_t(i)]->Owner(), "ImgUp"))) on = i;
        return on;
    }
    // Counts over the whole test so far, so a caller interested in one action compares two calls.
    int Played(const char* clip) {
        auto* device = audio->DeviceAs<DummyAudioDevice>();
        device->Render(64);
        int n = 0;
        for (const auto& p : device->Played()) n += p.clip == clip;
        return n;
    }
    // Level, bonus and score before and after, as a pop-up shows them.
    static std::vector<std::string> Step(const ScreenPanel* popUp) {
        std::vector<std::string> out;
        // Both pop-ups use these widget names, so one helper reads either. The expected lists in
        // the tests rely on this order.
        for (const char* name : {"TxtUpBeforeLevel", "TxtUpAfterLevel", "TxtUpBeforeTalent", "TxtUpAfterTalent",
                                 "TxtUpBeforeScore", "TxtUpAfterScore"})
            out.push_back(TextOf(popUp, name));
        return out;
    }
    // Stays set after the screen is hidden, so tests can still ask it for its state.
    ImgTalentWindow* screen = nullptr;
};

TEST_F(TalentsTest, TheScreenShowsLevelsPricesAndTheUpgradeButtonOfTheTotal) {
    Open();
    for (const char* key : kKeys) {
        EXPECT_EQ(TextOf(screen, std::string("Txt") + key + "Lv"), "LV:0");
        EXPECT_TRUE(Shown(screen, std::string("Img") + key + "Lock"));
    }
    EXPECT_EQ(TextOf(screen, "TxtReload"), "Reload");
    EXPECT_EQ(TextOf(screen, "TxtFree"), "AD");
    // The price rises by a tenth per total level and drops the fraction: 3000 x 1.1^5 is 4831.53,
    // shown as 4831. Totals 2 and 5 offer the advertisement, because the next upgrade would be the
    // third and the sixth.
    struct Case {
        std::vector<int> levels;
        const char* total;
        const char* score;
        const char* price;
        bool byAdvertisement;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, "0", "0", "3000", false},
        {{1, 0, 0, 0, 0, 0}, "1", "5", "3300", false},
        {{1, 0, 0, 1, 0, 0}, "2", "55", "3630", true},
        {{1, 0, 0, 2, 0, 0}, "3", "115", "3993", false},
        {{1, 1, 0, 2, 0, 0}, "4", "125", "4392", false},
        {{1, 1, 1, 2, 0, 0}, "5", "175", "4831", true},
        {{1, 1, 1, 2, 1, 0}, "6", "185", "5314", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        SetLevels(c.levels);
        screen->Refresh();
        EXPECT_EQ(TextOf(screen, "TxtLevel"), c.total);
        EXPECT_EQ(TextOf(screen, "TxtLevelScore"), c.score);
        EXPECT_EQ(TextOf(screen, "TxtPrice"), c.price);
        EXPECT_EQ(Shown(screen, "BtnUpGradeADS"), c.byAdvertisement);
        EXPECT_EQ(Shown(screen, "BtnUpGrade"), !c.byAdvertisement);
    }
    // The levels of the last case are still set, with talent 3 at level 2.
    EXPECT_EQ(TextOf(screen, "TxtRobustLv"), "LV:2");
    EXPECT_FALSE(Shown(screen, "ImgRobustLock"));
    // The affordable marks follow the coins.
    Configure::SetCoin(5313);
    // One coin below the price of 5314 for total 6. The exact price counts as affordable below.
    screen->Refresh();
    EXPECT_FALSE(Shown(screen, "ImgBuy"));
    Configure::SetCoin(5314);
    screen->Refresh();
    EXPECT_TRUE(Shown(screen, "ImgBuy"));
    EXPECT_TRUE(Shown(screen, "ImgBuyADS"));
}

TEST_F(TalentsTest, TheCoinUpgradeRaisesTheDrawnTalentAndTheRouletteLandsOnIt) {
    LoadMenu();
    // Enough for the first price of 3000, leaving the 500 checked after the press.
    Configure::SetCoin(3500);
    // The first draw picks the health talent; the roulette then draws 0, 1, 2, ... in turn.
    world.SetRandomSequence({}, {3, 0, 1, 2, 3, 4, 5});
    Open();
    const int refreshes = Refreshes(), clicks = Clicks();
    Press(screen, "BtnUpGrade");
    EXPECT_EQ(Clicks(), clicks);  // the coin upgrade plays no click
    // The raise and the payment are complete right after the press, before a frame has run. The
    // roulette only presents a result that is already stored.
    EXPECT_EQ(Configure::Robust(), 1);
    EXPECT_EQ(Configure::Coin(), 500);
    EXPECT_EQ(Refreshes(), refreshes + 1);
    EXPECT_TRUE(screen->IsUpGrading());
    Press(screen, "BtnUpGrade");  // ignored while the roulette runs
    EXPECT_EQ(Configure::TalentLv(), 1);
    std::vector<int> steps;
    // The limit of 300 frames makes a roulette that never ends fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 5 && screen->IsUpGrading(); ++frame) {
        Frames(1);
        const int on = Highlighted();
        // A cell can stay lit for several frames, so only changes are recorded, and frames with no
        // highlight are skipped.
        if (on >= 0 && (steps.empty() || steps.back() != on)) steps.push_back(on);
    }
    EXPECT_FALSE(screen->IsUpGrading());
    // Stops here when nothing was lit, since back() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 3);
    EXPECT_GE(Played("talentJump"), 14);
    EXPECT_LE(Played("talentJump"), 20);
    EXPECT_EQ(Played("talentUpgrade"), 1);
    auto* result = Shown<ImgGetTalentWindow>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextOf(result, "TxtName"), "Toughness");
    EXPECT_EQ(Step(result), (std::vector<std::string>{"0", "1", "0%", "20%", "0", "50"}));
    EXPECT_EQ(TextOf(screen, "TxtLevelScore"), "50");
    // The analytics line is looked for only after some real time has passed.
    StepReal(0.2);
    EXPECT_TRUE(HasEvent("TanletLvUp_1"));
}

TEST_F(TalentsTest, TooFewCoinsLeadThroughTheCoinDialogToTheStore) {
    LoadMenu();
    // One coin short of the first price, so neither the level nor the coins may change.
    Configure::SetCoin(2999);
    Open();
    Press(screen, "BtnUpGrade");
    EXPECT_EQ(Configure::TalentLv(), 0);
    EXPECT_EQ(Configure::Coin(), 2999);
    auto* dialog = Shown<ImgCoinInsufficientWindow>();
    ASSERT_NE(dialog, nullptr);
    const int clicks = Clicks();
    Press(dialog, "BtnYes");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(screen->IsShown());
    auto* store = Shown<ImgStoreWindow>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(UIController::Instance()->LastScreen(), store);
    EXPECT_FALSE(dialog->IsShown());
    // "No" only hides the dialog.
    Open();
    Press(screen, "BtnUpGrade");
    // The dialog pointer from the first half is used again, so the hidden panel must still exist.
    Press(dialog, "BtnNo");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(TalentsTest, EveryThirdUpgradeIsPaidByAnAdvertisement) {
    LoadMenu();
    StartAds();
    // A total of 2 makes the next upgrade the third. It is set before Open, so the first drawing
    // already offers the advertisement.
    SetLevels({1, 1, 0, 0, 0, 0});
    Open();
    ASSERT_TRUE(Shown(screen, "BtnUpGradeADS"));
    const int coins = Configure::Coin(), clicks = Clicks();
    Press(screen, "BtnUpGradeADS");
    EXPECT_EQ(Clicks(), clicks + 1);
    WatchAd();
    EXPECT_EQ(Configure::TalentLv(), 3);
    EXPECT_EQ(Configure::Coin(), coins);
    EXPECT_TRUE(Shown(screen, "BtnUpGrade"));
    EXPECT_EQ(TextOf(screen, "TxtPrice"), "3993");
    // Left before the reward: nothing is raised. A reward that arrives while the screen is
    // hidden raises a talent without the roulette.
    PanelManager::Hide<ImgGetTalentWindow>();
    // Back to a total of 2, so that the advertisement button is offered again.
    SetLevels({1, 1, 0, 0, 0, 0});
    screen->Refresh();
    LeaveNextAdEarly();
    Press(screen, "BtnUpGradeADS");
    WatchAd();
    EXPECT_EQ(Configure::TalentLv(), 2);
    // The early exit was scripted for one advertisement only, so this one runs through to its
    // reward.
    Press(screen, "BtnUpGradeADS");
    screen->Hide();
    WatchAd();
    EXPECT_EQ(Configure::TalentLv(), 3);
    // The pop-up of the first upgrade was hidden above, so one shown here could only come from
    // this reward.
    EXPECT_EQ(Shown<ImgGetTalentWindow>(), nullptr);
}

TEST_F(TalentsTest, LeavingDuringTheRouletteKeepsTheRaiseAndThePayment) {
    LoadMenu();
    Configure::SetCoin(3000);
    Open();
    Press(screen, "BtnUpGrade");
    // Far enough to be inside the roulette, which hiding the screen then ends at once.
    Frames(30);
    screen->Hide();
    EXPECT_FALSE(screen->IsUpGrading());
    // Gives a roulette that had wrongly kept running time to play its sound and open the result.
    Frames(240);
    EXPECT_EQ(Shown<ImgGetTalentWindow>(), nullptr);
    EXPECT_EQ(Played("talentUpgrade"), 0);
    // The whole 3000 was spent at the press and is not given back.
    EXPECT_EQ(Configure::Coin(), 0);
    Open();
    EXPECT_EQ(TextOf(screen, "TxtLevel"), "1");
    EXPECT_EQ(Highlighted(), -1);
}

TEST_F(TalentsTest, ThePreviewShowsTheStepToTheCurrentLevelAndPointsAtTheTalent) {
    LoadMenu();
    Open();
    const int clicks = Clicks();
    Press(screen, "BtnReload");
    EXPECT_EQ(Clicks(), clicks + 1);
    auto* preview = Shown<ImgTalentPreviewWindow>();
    ASSERT_NE(preview, nullptr);
    // At level 0 the step starts from -1: the score goes from -5 to 0, while the bonus reads 0% on
    // both sides.
    EXPECT_EQ(Step(preview), (std::vector<std::string>{"LV-1", "LV0", "0%", "0%", "-5", "0"}));
    EXPECT_EQ(TextOf(preview, "TxtScore"), "Score");
    struct Case {
        const char* key;
        const char* arrow;
    } cases[] = {{"Reload", "ImgUpLeft"}, {"GoldUpGrade", "ImgUp"}, {"ClipSize", "ImgDownLeft"},
                 {"Robust", "ImgDown"},   {"FireRate", "ImgDownLeft"}, {"Damage", "ImgDown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        preview->TalentUp(c.key);
        // Checks all four arrows for each talent, so the arrow of the previous case must have been
        // switched off.
        for (const char* arrow : {"ImgDownLeft", "ImgDown", "ImgUp", "ImgUpLeft"})
            EXPECT_EQ(Shown(preview, arrow), std::string(arrow) == c.arrow) << arrow;
        const Vector3 tip = preview->FindObject(c.arrow)->GetTransform()->Position();
        const Vector3 icon = screen->FindObject(std::string("Img") + c.key + "Icon")->GetTransform()->Position();
        EXPECT_NEAR(tip.x, icon.x, 1e-3);
        EXPECT_NEAR(tip.y, icon.y, 1e-3);
    }
    preview->TalentUp("Speed");  // not a talent: the arrows go, the texts stay
    for (const char* arrow : {"ImgDownLeft", "ImgDown", "ImgUp", "ImgUpLeft"}) EXPECT_FALSE(Shown(preview, arrow));
    // The name left over from the last case of the loop.
    EXPECT_EQ(TextOf(preview, "TxtName"), "Damage");
}

}  // namespace
