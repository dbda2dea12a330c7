// ImgLoadWindow: the loading screen between the menu and a level. It loads the level scene of
// the current selection behind a fill bar with a random tip, opens the HUD when the bar is
// nearly full, lets the scene start, closes itself and, while weapons are still locked, offers a
// trial weapon (on the first level of an install only through the HUD's trial button). It counts
// the levels loaded and sends the level-start analytics events. Main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/ui/screen_panel.h"

class AsyncOperation;

struct ImgLoadWindowData {};

class ImgLoadWindow : public ScreenPanel {
public:
    std::vector<std::string> tips;
    std::shared_ptr<AsyncOperation> asyncLoad;
    bool testWeapon = true;
    static constexpr std::array<const char*, 6> chapterName = {"Factory",   "Desert",    "Snow",
                                                               "CargoShip", "SnowNight", "DesertNight"};

    // The chapter whose scene a selection loads (common-mode chapters 0 and 2 exchange scenes
    // while "playerType" is not 0), and its build index (scene chapter + 2).
    static int SceneChapter();
    static int SceneBuildIndex() { return SceneChapter() + 2; }
    // "FirstStart_" + mode + "_Chapter" + scene name + "_Level" + 3-digit level.
    static std::string FirstStartKey();

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;

private:
    Routine LoadRoutine();
};
