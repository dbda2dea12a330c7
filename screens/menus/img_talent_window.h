// ImgTalentWindow: the talents screen: the six talents with their levels and locks, the level
// total and combat score, and the upgrade: for coins (UpGradePrice), or every third time for a
// rewarded advertisement. An upgrade raises one talent drawn at random at once and shows the draw
// as a slowing roulette over the six buttons, then names it in ImgGetTalentWindow; hiding the
// screen stops the roulette and keeps the raise. An advertisement reward that arrives while the
// screen is not shown raises the talent without the roulette. Main thread.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/screen_panel.h"

class Transform;

struct ImgTalentWindowData {};

class ImgTalentWindow : public ScreenPanel {
public:
    static constexpr const char* kUpGradeRoutine = "UpGrade";

    std::vector<Handle<Transform>> talents;  // the six buttons, in table order

    // Levels, locks, totals, price and which upgrade button shows.
    void Refresh();
    // The coin upgrade.
    void UpGrade();
    // The advertisement upgrade.
    void UpGradeADS();
    // Whether the roulette runs (ieUpGrade).
    bool IsUpGrading() const { return IsRoutineRunning(kUpGradeRoutine); }
    // Raises a talent drawn at random, raises REFRESHCOIN and sends "TanletLvUp_" + the new total;
    // returns the talent's index.
    static int RaiseRandomTalent();

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;

private:
    Routine UpGradeSequence();
    void Highlight(int current);
};
