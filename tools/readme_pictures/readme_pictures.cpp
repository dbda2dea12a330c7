// readme_pictures: the README's pictures, taken from the game itself. It plays a first launch on
// a fresh profile headless, drawing offscreen at 1280 x 720, through the real input path: the
// menu scene's first screen once the consent question is answered (the main menu), the arsenal,
// a level in play with the HUD and the results at its end; then the title screen of a second
// launch. Usage: readme_pictures [FOLDER] (default docs/pictures).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/level_pilot.h"
#include "app/road_driver.h"
#include "missions/level/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/panel_manager.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"

namespace {

template <class T>
T* Shown() {
    T* screen = PanelManager::Find<T>();
    return screen && screen->IsShown() ? screen : nullptr;
}

bool Save(RoadDriver& driver, const std::filesystem::path& path) {
    if (!driver.SaveFrame(path)) {
        std::fprintf(stderr, "readme_pictures: %s could not be saved\n", path.string().c_str());
        return false;
    }
    std::printf("readme_pictures: %s (frame %ld)\n", path.string().c_str(), driver.Frame());
    return true;
}

bool Fail(const char* what) {
    std::fprintf(stderr, "readme_pictures: %s\n", what);
    return false;
}

// The title screen of a later launch (the consent question answered by the first), its bar
// part filled.
bool TakeTitle(const std::filesystem::path& profile, const std::filesystem::path& folder) {
    RoadDriver driver({.dataDir = profile, .draw = true});
    driver.Launch();
    driver.Step(40);
    return Save(driver, folder / "title.png");
}

bool TakePictures(const std::filesystem::path& profile, const std::filesystem::path& folder) {
    RoadDriver driver({.dataDir = profile, .draw = true});
    // The consent question, answered as a first launch does, then the menu scene's first screen.
    if (!driver.PassFirstLaunch()) return Fail("the menu scene never came");
    driver.Step(120);  // the first screen's openings and the camera's first turn
    if (!Save(driver, folder / "main-menu.png")) return false;
    // The arsenal, from the main menu's button, then back with the back key.
    if (!driver.TapWhenUp("BtnWeapon", 120)) return Fail("no arsenal button on the main menu");
    driver.Step(120);  // the list, the preview model's first turn
    if (!Save(driver, folder / "arsenal.png")) return false;
    driver.Input().Back();
    driver.Step(60);
    // A level: the main menu's common mode, the level map's Start.
    if (!driver.OpenLevelMap() || !driver.Tap("BtnStart")) return Fail("no level map from the main menu");
    if (!driver.StepUntil([&] { return GameController::Instance() && Shown<ImgGameWindow>(); }, 60 * 60))
        return Fail("the level never started");
    LevelPilot pilot(driver, {.aim = true});
    // In play: a soldier in sight and under fire.
    // The trial weapon offer that may come over the level is declined.
    auto play = [&] {
        if (ImgTestWeaponWindow* trial = Shown<ImgTestWeaponWindow>()) driver.TapIn(*trial, "BtnClose");
        else if (!Shown<ImgReviveWindow>()) pilot.Act();
    };
    for (int i = 0; i < 60 * 90 && pilot.ShotsHeld() < 20; ++i) {
        play();
        driver.Step();
    }
    if (!Save(driver, folder / "level.png")) return false;
    // On to the end of the level (a lost one runs out its revive offer).
    const bool ended = driver.StepUntil(
        [&] {
            play();
            return Shown<ImgSettlementWindow>() != nullptr;
        },
        60 * 300);
    if (!ended) return Fail("the level never ended");
    pilot.ReleaseAll();
    driver.Step(150);  // the payout's count-up
    return Save(driver, folder / "results.png");
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "docs/pictures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "readme-pictures-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path profile = pattern;
    const bool taken = TakePictures(profile, folder) && TakeTitle(profile, folder);
    std::filesystem::remove_all(profile, ec);
    return taken ? 0 : 1;
}
