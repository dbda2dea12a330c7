// ImgSettlementWindow: the results screen at the end of every level. It lists the level's counts
// and the coins each earned, pays the level's coins into the profile (counting up with a flying
// bonus when the gold talent is above level 0), offers the same amount once more for a rewarded
// advertisement, and leads back to the menu scene (or, after a failure, to the arsenal).
// Every count-up pays on an integer base (the balance before it plus what it has paid so far);
// leaving or hiding early pays the rest at once, so a payout is never cut short. Main thread.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/screen_panel.h"
#include "screens/level_flow/level_results.h"

struct ImgSettlementWindowData {};

class ImgSettlementWindow : public ScreenPanel {
public:
    static constexpr int kMenuScene = 1;

    bool canHide = true;
    bool stopExtraCoin = true;
    Handle<ScreenPanel> itw;  // the top bar opened at the latest opening

    // Which half shows: ImgWin, BtnNext and BtnBack on a win; ImgFail, BtnReStart, BtnWeapon else.
    void ShowResult(bool isWin);
    void Next();
    void BackLevel();
    void ReStart();
    void Weapon();
    void RewardX2();

    // The figures shown at the latest opening.
    const LevelResults& Figures() const { return figures_; }

    void OnCreate() override;
    void OnOpen() override;
    void OnHide() override;

private:
    // One count-up of `amount` coins over a second: the balance is base + paid so far.
    struct Payout {
        bool running = false;
        int base = 0;    // the balance when it started
        int amount = 0;  // what it pays in all
        int paid = 0;
        int textFrom = 0, textTo = 0;
    };
    void PayStep(Payout& p, float t);
    void FinishPayout(Payout& p);
    void LeaveToMenu(const char* eventPrefix);
    bool Leaving();
    Routine IEWait();
    Routine IEBonus();
    Routine IEDoubled();
    Routine IEToWeapon();

    LevelResults figures_;
    Payout bonus_, doubled_;
    bool left_ = false;
};
