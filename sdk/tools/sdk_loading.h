// SdkLoading: the modal "Loading..." overlay the ad managers show while the player waits for an
// advertisement (namespace VkSDK). One overlay, made from the resource template "SdkLoading" at
// the first Show and kept across scene loads: a full-screen blocker with a spinner
// ("ImgLoading/ImgLoadBg/ImgLoad") and a text ("ImgLoading/TxtLoading"). It counts its wait down
// in real seconds (also while the game is paused): when the wait has run out the tip replaces
// "Loading...", and two seconds later it runs its time-out action once and hides. A tap (the
// layout's "ClickHide" action) after the wait has run out does the same at once. The action
// runs at most once per Show; a Show made by the action itself stands. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_action_target.h"

namespace VkSDK {

class SdkLoading : public Behaviour, public UiActionTarget {
public:
    // Shows the overlay for a new wait of `timeIndex` real seconds; an empty tip shows none. A
    // Show during a wait restarts it and drops the earlier action without running it.
    static void Show(const std::string& timeOutTips, float timeIndex, std::function<void()> timeOutAction);
    // Hides the overlay (nothing before the first Show).
    static void Hide();
    // True while hidden, and before the first Show.
    static bool IsHide();
    // The overlay, or nullptr before the first Show.
    static SdkLoading* Instance();

    // The overlay's button: after the wait has run out, hide and run the action.
    void ClickHide();
    bool IsTimeOut() const { return m_IsTimeOut_; }
    float TimeIndex() const { return timeIndex_; }
    // The text on screen.
    const std::string& ShownText() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static constexpr const char* LoadingText = "Loading...";
    static constexpr float TipSeconds = 2;
    static constexpr float SpinDegreesPerSecond = -180;

    Handle<Transform> loadAni;
    Handle<Text> txtLoading;

private:
    void SetText(const std::string& text);
    void HideOverlay();

    float timeIndex_ = 0;
    bool m_IsTimeOut_ = false;
    std::string m_TimeOutTips_;
    std::function<void()> m_TimeOutAction_;
    bool m_IsHided_ = true;
    uint64_t shows_ = 0;  // counts Shows, so the time-out can tell whether its action showed again
    std::string shownText_;
};

}  // namespace VkSDK
