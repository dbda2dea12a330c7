// UIController: the UI root of the menu scene, kept across scene loads (later copies destroy
// themselves before their first frame). On its first frame it opens the top bar and the main
// menu (FoundationHooks::OpenMenuScreens), once per process. It holds the back list of full menu screens, the count-down of screen openings until the banner
// pop-up (opened through FoundationHooks::OpenBannerPopUp when it reaches 0 while the ad layer's
// first banner manager has a banner loaded), and the stored count of levels loaded. Main thread.
//
// The back list keeps handles: screens that have ended are skipped and dropped, so an entry read
// from it is always a live screen. Index 0 is the main menu; secondary full screens take index 1.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/screen_panel.h"

class UIController : public Behaviour {
public:
    // The live copy, or nullptr.
    static UIController* Instance();

    // Used by the results screen's follow-up choice; 0 at process start, not stored.
    static inline int rateCD = 0;

    // Screen openings left until the banner pop-up; starts at 1. Values below 0 store 10.
    int NativeAdSNum() const { return nativeAdSNum_; }
    void SetNativeAdSNum(int value) { nativeAdSNum_ = value < 0 ? 10 : value; }
    // Levels loaded so far, stored under "gameNum" (0 when missing, not written by the getter).
    static int GameNum();
    static void SetGameNum(int value);

    // --- the back list -------------------------------------------------------------------------
    // Appends a screen (the main menu, as entry 0).
    void AppendScreen(ScreenPanel* screen);
    // A secondary full screen at its opening: appended while the list holds fewer than two
    // entries, otherwise written over entry 1.
    void PutFullScreen(ScreenPanel* screen);
    // The live entries, oldest first.
    const std::vector<Handle<ScreenPanel>>& UiList();
    size_t ScreenCount() { return UiList().size(); }
    // The last live entry, or nullptr.
    ScreenPanel* LastScreen();
    // Drops the last entry; nothing on an empty list.
    void RemoveLastScreen();
    void ClearScreens() { uiList_.clear(); }
    // One step back: with more than one entry, hides the last, hands the entry before it to
    // `reopen` (which opens and shows it again), drops the last and returns true. With one entry
    // or none nothing happens and it returns false (the caller offers the exit dialog).
    bool StepBack(const std::function<void(ScreenPanel* previous)>& reopen);

    bool IsDuplicate() const { return duplicate_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<Handle<ScreenPanel>> uiList_;
    int nativeAdSNum_ = 1;
    bool duplicate_ = false;
};
