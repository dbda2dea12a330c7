// ImgSignInWindow: the seven-day sign-in pop-up. Once a local day the player claims the next day
// cell for a rewarded advertisement; claims 1 to 7 pay the first-week table, every later claim
// the later-weeks table; after today's claim a count-down to local midnight shows.
//
// The claim re-checks at the moment the reward arrives that today is still unclaimed and that the
// tapped day is still the next cell, and drops a stale claim; it pays also when the pop-up was
// hidden meanwhile. Day 6 of the first week grants row 2 of the weapon table, and its captions and
// icon come from that row. Main thread.
#pragma once

#include <string>

#include "platform/ui/screen_panel.h"

struct ImgSignInWindowData {};

class ImgSignInWindow : public ScreenPanel {
public:
    float hour = 0, minute = 0, second = 0;  // the count-down's parts

    // Day index 0 to 6 (button n is day n + 1).
    void SignIn(int day);
    // true: the highlights as the opening computes them; false: none.
    void ShowImgSelect(bool show);
    // LastDay is today's stamp.
    static bool IsAreadySignIn();
    // Claims so far, less today's, are fewer than seven.
    static bool IsFirstSignIn();
    // The index of the next cell to claim: LoginDays modulo 7, never negative.
    static int WeekPosition();

    void OnCreate() override;
    void OnOpen() override;
    void Update() override;

private:
    // The claim of an earned reward; `window` is the pop-up when it still exists.
    static void Claim(int day, ImgSignInWindow* window);
    void ShowBoard();
};
