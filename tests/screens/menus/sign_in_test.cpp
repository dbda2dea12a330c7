// The daily sign-in: the board from the stored claims and today's stamp (first and later weeks,
// a negative count), the claims and their rewards through the simulated network, the taps that
// are ignored, the stale claim, the claim that pays while the pop-up is hidden, and the
// count-down to midnight.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "platform/core/date_time.h"
#include "screens/dialogs/img_confirm_window.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/menus/img_sign_in_window.h"
#include "tests/screens/menus/shop_fixture.h"

namespace {

const LocalDateTime kToday{2026, 1, 5, 14, 30, 0};

class SignInTest : public ShopTest {
protected:
    SignInTest() { world.SetNow(kToday); }
    void Signed(int loginDays, bool today) {
        Configure::SetLoginDays(loginDays);
        Configure::SetLastDay(today ? "20260105" : "20260104");
    }
    ImgSignInWindow* Open() {
        window = PanelManager::Open<ImgSignInWindow>(PanelLayer::PopUp);
        return window;
    }
    SceneObject* Day(int day) { return window->FindObject("BtnSignInDate" + std::to_string(day)); }
    std::vector<int> Cells(const char* mark) {
        std::vector<int> cells;
        for (int d = 1; d <= 7; ++d)
            if (Shown(Child(Day(d), mark))) cells.push_back(d - 1);
        return cells;
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (int d = 1; d <= 7; ++d) out.push_back(TextOf(Child(Day(d), "TxtItemName")));
        return out;
    }
    ImgSignInWindow* window = nullptr;
};

const std::vector<std::string> kFirstWeek = {"X5000", "AWM", "15000", "SCAR", "X30000", "DesertEagle", "RPG"};
const std::vector<std::string> kLaterWeeks = {"X10000", "Grenade X10", "X20000", "Medkit X10", "X30000",
                                              "Grenade X10\nMedkit X10", "Grenade X25\nMedkit 25"};

TEST_F(SignInTest, TheBoardFollowsTheStoredClaimsAndTodaysStamp) {
    struct Case {
        int loginDays;
        bool today;
        std::vector<int> locked;
        int selected;
        bool firstWeek;
    } cases[] = {
        {0, false, {}, 0, true},                   // first open ever
        {1, true, {0}, 0, true},                   // day 1 claimed today
        {7, false, {}, 0, false},                  // a new week: the later table
        {7, true, {}, 6, true},                    // the seventh claim was today
        {13, true, {0, 1, 2, 3, 4, 5}, 5, false},  // six claims into the second week
        {-3, false, {0, 1, 2, 3}, 4, true},        // a broken count still lands on a cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginDays);
        Signed(c.loginDays, c.today);
        Open();
        EXPECT_EQ(Cells("ImgLock"), c.locked);
        EXPECT_EQ(Cells("ImgSelect"), std::vector<int>{c.selected});
        EXPECT_EQ(Captions(), c.firstWeek ? kFirstWeek : kLaterWeeks);
        for (int d : {2, 4, 6, 7}) {
            EXPECT_EQ(Shown(Child(Day(d), "ImgItemIcon")), c.firstWeek) << d;
            EXPECT_EQ(Shown(Child(Day(d), "ImgLoopItemIcon")), !c.firstWeek) << d;
        }
        EXPECT_EQ(Shown(window, "TxtNextReward"), c.today);
        EXPECT_EQ(TextOf(Child(Day(3), "TxtReceived")), "Day 3");
        EXPECT_EQ(TextOf(window, "TxtName"), "Daily Reward");
        PanelManager::CloseAll();
    }
}

TEST_F(SignInTest, EachClaimPaysItsDayOfTheWeekTable) {
    LoadMenu();
    StartAds();
    struct Case {
        int loginDays;
        int day;  // 1 to 7
        int coins, grenades, medkits;
        int weaponRow;
        const char* caption;
    } cases[] = {
        {0, 1, 5000, 0, 0, -1, "X5000"},
        {1, 2, 0, 0, 0, 5, "AWM"},
        {2, 3, 15000, 0, 0, -1, "X15000"},
        {5, 6, 0, 0, 0, 2, "DesertEagle"},
        {6, 7, 0, 0, 0, 17, "RPG"},  // the RPG is owned already: the claim grants it as it is
        {7, 1, 10000, 0, 0, -1, "X10000"},
        {8, 2, 0, 10, 0, -1, "Grenade X10"},
        {12, 6, 0, 10, 10, -1, "Grenade X10\nMedkit X10"},
        {13, 7, 0, 25, 25, -1, "Grenade X25\nMedkit X25"},
    };
    Configure::Weapons()[17].SetUnLock(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Signed(c.loginDays, false);
        Open();
        const int coins = Configure::Coin(), grenades = Configure::GrenadeNum(), medkits = Configure::MedkitNum();
        const int refreshes = Refreshes(), clicks = Clicks();
        Press(Day(c.day));
        EXPECT_EQ(Clicks(), clicks + 1);
        WatchAd();
        EXPECT_EQ(Configure::LoginDays(), c.loginDays + 1);
        EXPECT_EQ(Configure::LastDay(), "20260105");
        EXPECT_EQ(Configure::Coin(), coins + c.coins);
        EXPECT_EQ(Refreshes(), refreshes + (c.coins ? 1 : 0));
        EXPECT_EQ(Configure::GrenadeNum(), grenades + c.grenades);
        EXPECT_EQ(Configure::MedkitNum(), medkits + c.medkits);
        if (c.weaponRow >= 0) {
            EXPECT_TRUE(Configure::Weapons()[size_t(c.weaponRow)].UnLock());
        }
        EXPECT_TRUE(HasEvent("SignIn_" + std::to_string(c.loginDays + 1)));
        auto* confirm = Shown<ImgConfirmWindow>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(TextOf(confirm, "TxtItemName"), c.caption);
        EXPECT_TRUE(Shown(Child(Day(c.day), "ImgLock")));
        EXPECT_TRUE(Shown(window, "TxtNextReward"));
        EXPECT_TRUE(Cells("ImgSelect").empty());
        // Confirming gives the highlight back: on the cell claimed today.
        Press(confirm, "BtnConfirm");
        EXPECT_EQ(Cells("ImgSelect"), std::vector<int>{c.day - 1});
        PanelManager::CloseAll();
    }
}

TEST_F(SignInTest, OnlyTheNextCellOfAnUnclaimedDayAsksForAnAdvertisement) {
    LoadMenu();
    StartAds();
    Signed(2, false);
    Open();
    const int clicks = Clicks();
    Press(Day(1));  // not the next cell
    Press(Day(5));
    EXPECT_EQ(Clicks(), clicks + 2);
    WatchAd();
    EXPECT_EQ(Configure::LoginDays(), 2);
    Signed(3, true);  // today's claim is done: every tap is ignored
    Open();
    Press(Day(4));
    WatchAd();
    EXPECT_EQ(Configure::LoginDays(), 3);
    // An advertisement left before its reward changes nothing.
    Signed(3, false);
    LeaveNextAdEarly();
    Press(Day(4));
    WatchAd();
    EXPECT_EQ(Configure::LoginDays(), 3);
    EXPECT_EQ(Configure::LastDay(), "20260104");
    EXPECT_EQ(Shown<ImgConfirmWindow>(), nullptr);
}

TEST_F(SignInTest, TheClaimIsCheckedWhenTheRewardArrives) {
    StartAds();
    // Claimed meanwhile (another claim of today): the late one is dropped.
    Signed(0, false);
    Open();
    Press(Day(1));
    Configure::SetLastDay("20260105");
    Configure::SetLoginDays(1);
    WatchAd();
    EXPECT_EQ(Configure::LoginDays(), 1);
    EXPECT_EQ(Configure::Coin(), 1000);
    // A reward that ends after midnight stores the new date's stamp.
    Signed(1, false);
    world.SetNow({2026, 1, 5, 23, 59, 59});
    Press(Day(2));
    world.SetNow({2026, 1, 6, 0, 0, 8});
    WatchAd();
    EXPECT_EQ(Configure::LastDay(), "20260106");
    EXPECT_EQ(Configure::LoginDays(), 2);
    // A reward that arrives while the pop-up is hidden, or gone, still pays.
    for (bool close : {false, true}) {
        SCOPED_TRACE(close);
        Signed(2, false);
        Open();
        Press(Day(3));
        if (close) window->Close();
        else window->Hide();
        const int coins = Configure::Coin();
        WatchAd();
        EXPECT_EQ(Configure::Coin(), coins + 15000);
        EXPECT_EQ(Configure::LoginDays(), 3);
    }
}

TEST_F(SignInTest, TheCountDownShowsTheTimeLeftUntilMidnight) {
    struct Case {
        LocalDateTime now;
        const char* shown;
    } cases[] = {{{2026, 1, 5, 23, 59, 59}, "Next reward in 00:00:00"},
                 {{2026, 1, 5, 0, 0, 0}, "Next reward in 23:59:59"},
                 {{2026, 1, 5, 14, 30, 5}, "Next reward in 09:29:54"}};
    Signed(1, true);
    Open();
    for (const Case& c : cases) {
        world.SetNow(c.now);
        Frames(1);
        EXPECT_EQ(TextOf(window, "TxtNextReward"), c.shown);
    }
}

}  // namespace
