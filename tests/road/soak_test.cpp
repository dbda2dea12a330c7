// The soak: levels played back to back headless on one profile, with random (seeded) keys and
// mouse in the levels, random choices on every screen and an unreliable ad network (no fills,
// load and show failures, players leaving rewarded ads early). Every start's interstitial
// continuation opens the loading screen once, every level ends in one results screen, a reward
// earned revives once or pays the doubled reward once, resident memory stays flat after the
// first levels, and the stored coin balance equals the sum of every change of "Coin" seen.
// SORTIE_SOAK_LEVELS sets the count (the default is short, for CI; the full soak is 50).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/level_pilot.h"
#include "app/road_driver.h"
#include "foundation/configure.h"
#include "missions/level/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input_source.h"
#include "platform/services/ads/simulated/ad_network.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "screens/level_flow/level_results.h"
#include "tests/road/road_fixture.h"

using namespace road_test;

namespace {

constexpr int kMenuScene = 1;
constexpr int kLevelFrames = 60 * 300;  // a level still running after five minutes is left by the pause menu

int SoakLevels() {
    const char* v = std::getenv("SORTIE_SOAK_LEVELS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 3;
}

SimAds::NetworkSettings Unreliable(uint32_t seed) {
    SimAds::NetworkSettings s = SimAds::NetworkSettings::Defaults();
    s.seed = seed;
    s.startDelaySeconds = 0.5f;
    s.closeButtonDelaySeconds = 0.5f;
    s.rewardedEarlyCloseRate = 0.3f;
    for (SimAds::FormatSettings& f : s.formats) {
        f.loadDelaySeconds = 0.3f;
        f.loadDelayJitterSeconds = 1.0f;
        f.loadErrorRate = 0.15f;
        f.fillRate = 0.75f;
        f.showErrorRate = 0.1f;
        f.displaySeconds = 2.0f;
    }
    return s;
}

struct Tally {
    int starts = 0, loadings = 0;
    int levels = 0, results = 0, abandoned = 0, wins = 0;
    int offers = 0, reviveTaps = 0, revives = 0;
    int doubledTaps = 0, doubled = 0;
};

class Soak : public ::testing::Test {
protected:
    Soak() : driver(std::make_unique<RoadDriver>(RoadDriver::Setup{.dataDir = folder.path, .seed = 4242})) {
        Log::SetConsoleEnabled(false);
        driver->AdNetwork().SetSettings(Unreliable(4242));
        ledger = std::make_unique<CoinLedger>(*driver->Session().prefs);
    }
    ~Soak() override { Log::SetConsoleEnabled(true); }

    int Rewards() const { return logs.Count("AD: Reward UserEarnedReward"); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }
    // Steps until no full-screen ad is up and no gate waits, so a reward's continuation has run.
    void SettleAds() {
        driver->StepUntil([&] { return !driver->AdNetwork().IsFullScreenShowing(); }, 60 * 30);
        driver->Step(30);
    }

    // From the menu scene into a running level: the main menu's mode button, Start on the level map, the interstitial, the
    // loading screen. The loading screen must open exactly once for the start.
    void StartLevel() {
        ASSERT_TRUE(driver->OpenLevelMap() && driver->Tap("BtnStart")) << "the level map's Start never came up";
        ++tally.starts;
        bool loading = false;
        const bool running = driver->StepUntil(
            [&] {
                const bool up = Shown<ImgLoadWindow>() != nullptr;
                tally.loadings += up && !loading;
                loading = up;
                if (ImgTestWeaponWindow* trial = Shown<ImgTestWeaponWindow>())
                    driver->TapIn(*trial, Chance(0.5) ? "BtnConfirm" : "BtnClose");
                return GameController::Instance() && Shown<ImgGameWindow>() && !loading;
            },
            60 * 60);
        ASSERT_TRUE(running) << "no level after Start; shown: " << ShownScreens(driver->GetWorld()) << " scene "
                             << driver->GetWorld().ActiveScene().BuildIndex() << ", a full-screen ad up "
                             << driver->AdNetwork().IsFullScreenShowing();
        EXPECT_EQ(tally.loadings, tally.starts);
    }

    // Plays until the results screen, answering the revive offer, the pause screen and the
    // pop-ups at random; false when the level was left through the pause menu instead.
    bool PlayLevel(LevelPilot& pilot) {
        bool reviveHandled = false;
        for (int frame = 0; frame < kLevelFrames; ++frame) {
            if (Shown<ImgSettlementWindow>()) return true;
            coinsBeforeResults = Configure::Coin();
            if (ImgReviveWindow* revive = Shown<ImgReviveWindow>()) {
                pilot.ReleaseAll();
                tally.offers += !reviveHandled;
                if (!reviveHandled && Chance(0.7)) {
                    const int before = Rewards();
                    if (driver->TapIn(*revive, "BtnRevive")) {
                        ++tally.reviveTaps;
                        driver->Step(2);
                        SettleAds();
                        const bool earned = Rewards() > before;
                        const bool revived = !Shown<ImgReviveWindow>() && !GameController::Instance()->isGameOver;
                        EXPECT_EQ(revived, earned) << "a revive must follow exactly the rewards earned";
                        tally.revives += revived;
                    }
                }
                reviveHandled = true;
            } else if (ImgPauseWindow* pause = Shown<ImgPauseWindow>()) {
                pilot.ReleaseAll();
                driver->Step(std::uniform_int_distribution<int>(1, 30)(random));
                driver->TapIn(*pause, "BtnCotinue");
            } else if (ImgTestWeaponWindow* trial = Shown<ImgTestWeaponWindow>()) {
                pilot.ReleaseAll();
                driver->TapIn(*trial, Chance(0.5) ? "BtnConfirm" : "BtnClose");
            } else if (!driver->AdNetwork().IsFullScreenShowing()) {
                if (driver->FindButton("BtnCancel")) {
                    driver->Tap(Chance(0.5) ? "BtnConfirm" : "BtnCancel");  // a refill offer
                } else {
                    pilot.Act();
                }
            }
            driver->Step();
        }
        // Too long: leave through the pause menu.
        pilot.ReleaseAll();
        driver->Input().PressKey(KeyCode::Escape);
        ImgPauseWindow* pause = nullptr;
        driver->StepUntil([&] { return (pause = Shown<ImgPauseWindow>()) != nullptr; }, 120);
        EXPECT_NE(pause, nullptr);
        if (pause) driver->TapIn(*pause, "BtnMenu");
        return false;
    }

    // The results: the doubled reward asked for at random, then back to the menu scene.
    void LeaveResults() {
        ImgSettlementWindow* results = Shown<ImgSettlementWindow>();
        ASSERT_NE(results, nullptr);
        ++tally.results;
        const std::optional<LevelResults> figures = LevelResults::Current();
        ASSERT_TRUE(figures.has_value());
        // The results screen pays as it opens (at once, or counted up with the gold talent).
        driver->Step(150);
        bool watched = false, earned = false;
        if (Chance(0.6) && driver->TapIn(*results, "BtnWatchADS")) {
            watched = true;
            ++tally.doubledTaps;
            const int rewardsBefore = Rewards();
            driver->Step(2);
            SettleAds();
            earned = Rewards() > rewardsBefore;
            tally.doubled += earned;
            driver->Step(90);
        }
        const long long paid = Configure::Coin() - coinsBeforeResults;
        const long long full = figures->totalReward + figures->extraReward;
        const long long base = Configure::GoldUpGrade() > 0 ? full : figures->totalReward;
        EXPECT_EQ(paid, earned ? base + full : base) << "watched " << watched;
        for (const char* leave : {"BtnNext", "BtnBack", "BtnReStart"})
            if (driver->TapIn(*results, leave)) break;
    }

    TemporaryFolder folder;
    LogCapture logs;
    std::unique_ptr<RoadDriver> driver;
    std::unique_ptr<CoinLedger> ledger;
    // Chosen so that the short soak meets a revive offer, revives on a reward and doubles a payout.
    std::mt19937 random{3};
    Tally tally;
    long long coinsBeforeResults = 0;
};

TEST_F(Soak, LevelsBackToBackKeepEveryPromise) {
    const int levels = SoakLevels();
    ASSERT_TRUE(driver->PassFirstLaunch()) << "the menu scene never came";
    Log::SetConsoleEnabled(false);
    std::vector<double> memory;
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartLevel();
        if (HasFatalFailure()) return;
        ++tally.levels;
        // Most levels are played to hit what comes in sight; in every third the player walks up to
        // the soldiers without firing until they win, which brings the revive offer.
        const bool fights = level % 3 != 1;
        LevelPilot pilot(*driver, {.fire = fights, .closeTo = fights ? 35.0f : 3.0f, .chaos = 0.02f}, 1000 + level);
        if (PlayLevel(pilot)) {
            tally.wins += GameController::Instance() && GameController::Instance()->isWin;
            LeaveResults();
            if (HasFatalFailure()) return;
        } else {
            ++tally.abandoned;
        }
        // Back in the menu scene; a leave button pressed before the screen took it is pressed again.
        std::string up;
        ASSERT_TRUE(driver->StepUntil(
            [&] {
                if (driver->GetWorld().ActiveScene().BuildIndex() == kMenuScene && !Shown<ImgSettlementWindow>())
                    return true;
                up = ShownScreens(driver->GetWorld());
                if (ImgSettlementWindow* results = Shown<ImgSettlementWindow>())
                    for (const char* leave : {"BtnNext", "BtnBack", "BtnReStart"})
                        if (driver->TapIn(*results, leave)) break;
                if (ImgPauseWindow* pause = Shown<ImgPauseWindow>()) driver->TapIn(*pause, "BtnMenu");
                return false;
            },
            60 * 30))
            << "not back in the menu; shown: " << up << " scene " << driver->GetWorld().ActiveScene().BuildIndex();
        driver->Step(30);
        memory.push_back(ResidentMiB());
        std::printf("soak: level %d done, %d won so far, resident %.1f MiB, %d coins, frame %ld\n", level + 1,
                    tally.wins, memory.back(), Configure::Coin(), driver->Frame());
    }
    std::printf(
        "soak: %d levels, %d won, %d abandoned; %d revive offers, %d taps, %d revived; %d doubled taps, %d doubled\n",
        tally.levels, tally.wins, tally.abandoned, tally.offers, tally.reviveTaps, tally.revives, tally.doubledTaps,
        tally.doubled);
    EXPECT_EQ(tally.loadings, tally.starts);
    EXPECT_EQ(tally.results + tally.abandoned, tally.levels);
    // The walk-up level exists to bring the revive offer; a soak without one checks none of its promises.
    if (levels >= 3) {
        EXPECT_GT(tally.offers, 0) << "no level reached the revive offer";
    }
    // Flat after the first levels: what a level adds once warmed up is small against the whole.
    if (memory.size() >= 3) {
        const double settled = memory[1];
        const double peak = *std::max_element(memory.begin() + 1, memory.end());
        std::printf("soak: resident memory %.1f MiB after level 2, at most %.1f MiB after\n", settled, peak);
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(peak - settled, 40.0) << "resident memory grows level after level";
#endif
    }
    // The session ends and the profile is read back from its file.
    const long long seen = ledger->Sum();
    std::printf("soak: %d changes of the coins add up to %lld\n", ledger->Changes(), seen);
    ledger.reset();
    driver.reset();
    EXPECT_EQ(StoredInt(folder.path, "Coin"), seen);
}

}  // namespace
