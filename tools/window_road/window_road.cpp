// window_road: a development tool that shows the won road of a new player in a real window on
// the display (under Xvfb too), played by the road driver and its pilot through the game's input
// only, on the fixed 60 Hz frame clock: the first launch and its consent question, the main menu,
// the level map, the common mode's level 1 behind its loading bar, the HUD, the level played to a
// win with keys and mouse, the interstitial, the results with their payout, and Next back to the
// menu. Every step is saved as a PNG of the window's frame. The frames come as fast as the
// machine draws them, so the game runs faster or slower than real time but plays as it would;
// the rate at which the level was drawn is printed.
// Usage: window_road [FOLDER] (default window-road); exit code 0 once the road was won.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/level_pilot.h"
#include "app/road_driver.h"
#include "foundation/configure.h"
#include "missions/level/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/ads/simulated/ad_network.h"
#include "platform/ui/panel_manager.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "screens/level_flow/level_results.h"

namespace {

constexpr int kMenuScene = 1;

template <class T>
T* Shown() {
    T* screen = PanelManager::Find<T>();
    return screen && screen->IsShown() ? screen : nullptr;
}

bool Fail(const std::string& what) {
    std::fprintf(stderr, "window_road: %s\n", what.c_str());
    return false;
}

class Road {
public:
    explicit Road(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool Play() {
        if (!driver_.Session().renderer) return Fail("no window could be opened (is DISPLAY set?)");
        // Every ad loads and shows, for two seconds, as on a good day.
        SimAds::NetworkSettings ads = SimAds::NetworkSettings::Defaults();
        ads.seed = 77;
        ads.startDelaySeconds = ads.closeButtonDelaySeconds = 0.5f;
        ads.rewardedEarlyCloseRate = 0;
        for (SimAds::FormatSettings& f : ads.formats) {
            f.loadDelaySeconds = 0.3f;
            f.loadDelayJitterSeconds = 0.2f;
            f.loadErrorRate = f.showErrorRate = 0;
            f.fillRate = 1;
            f.displaySeconds = 2;
        }
        driver_.AdNetwork().SetSettings(ads);

        if (!driver_.PassFirstLaunch()) return Fail("the menu scene never came");
        driver_.Step(120);
        if (!Save("main menu")) return false;
        if (!driver_.OpenLevelMap()) return Fail("no level map from the main menu");
        driver_.Step(30);
        if (!Save("level map") || !driver_.Tap("BtnStart")) return false;
        if (!driver_.StepUntil([] { return Shown<ImgLoadWindow>() != nullptr; }, 60 * 30))
            return Fail("no loading screen after Start");
        driver_.Step(10);
        if (!Save("loading")) return false;
        if (!driver_.StepUntil(
                [&] {
                    DeclineTrial();
                    return GameController::Instance() && Shown<ImgGameWindow>() && !Shown<ImgLoadWindow>();
                },
                60 * 60))
            return Fail("the level never started");
        driver_.Step(60);
        if (!Save("level")) return false;

        LevelPilot pilot(driver_, {}, 11);
        bool inPlay = false, interstitial = false;
        // How fast the window draws the level with its HUD (unpaced: the frame clock is fixed).
        const long firstFrame = driver_.Frame();
        const auto started = std::chrono::steady_clock::now();
        long levelFrames = 0;
        double levelSeconds = 0;
        const bool ended = driver_.StepUntil(
            [&] {
                if (Shown<ImgSettlementWindow>()) return true;
                GameController* gc = GameController::Instance();
                if (gc && !gc->isGameOver) {
                    levelFrames = driver_.Frame() - firstFrame;
                    levelSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                }
                if (!inPlay && pilot.ShotsHeld() > 10) inPlay = Save("in play");
                if (!interstitial && gc && gc->isGameOver && driver_.AdNetwork().IsFullScreenShowing())
                    interstitial = Save("interstitial");
                if (!DeclineTrial()) pilot.Act();
                return false;
            },
            60 * 600);
        pilot.ReleaseAll();
        if (!ended) return Fail("the level never ended");
        GameController* gc = GameController::Instance();
        if (!gc || !gc->isWin) return Fail("the level was lost");
        if (levelSeconds > 0)
            std::printf("window_road: the level drawn at %.1f frames a second (%ld frames in %.1f s)\n",
                        levelFrames / levelSeconds, levelFrames, levelSeconds);
        if (!interstitial) std::printf("window_road: no interstitial was seen before the results\n");
        const int coinsAtEnd = Configure::Coin();
        driver_.Step(150);  // the payout's count-up; the leave buttons work after 2 s
        if (!Save("results")) return false;
        if (auto r = LevelResults::Current())
            std::printf("window_road: won with %d kills, %d head shots, %d coins picked up: %d paid, %d in all\n",
                        r->killNum, r->headShootNum, r->coinNum, r->totalReward, coinsAtEnd);
        ImgSettlementWindow* results = Shown<ImgSettlementWindow>();
        if (!results || !driver_.TapIn(*results, "BtnNext")) return Fail("no Next button on the results");
        if (!driver_.StepUntil([&] { return driver_.GetWorld().ActiveScene().BuildIndex() == kMenuScene; }, 60 * 20))
            return Fail("Next did not lead back to the menu");
        driver_.Step(120);
        return Save("back in the menu");
    }

private:
    bool DeclineTrial() {
        ImgTestWeaponWindow* trial = Shown<ImgTestWeaponWindow>();
        if (!trial) return false;
        driver_.TapIn(*trial, "BtnClose");
        return true;
    }
    bool Save(const std::string& step) {
        std::string name = std::to_string(++shots_) + "-" + step + ".png";
        for (char& c : name)
            if (c == ' ') c = '-';
        const std::filesystem::path path = folder_ / name;
        if (!driver_.SaveFrame(path)) return Fail(path.string() + " could not be saved");
        std::printf("window_road: %s: %s (frame %ld)\n", step.c_str(), path.string().c_str(), driver_.Frame());
        std::fflush(stdout);
        return true;
    }

    std::filesystem::path folder_;
    RoadDriver driver_{{.window = true, .seed = 77}};
    int shots_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "window-road";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Log::SetConsoleEnabled(false);
    return Road(folder).Play() ? 0 : 1;
}
