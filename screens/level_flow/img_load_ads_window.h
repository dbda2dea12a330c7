// ImgLoadADSWindow: the advertisement gate. Every rewarded advertisement and every interstitial a
// screen asks for passes through it: the screen opens the gate on the pop-up layer and at once
// calls LoadRewardADS or LoadInterstitialADS; the gate hands the request to the SDK facade and
// closes itself before returning. The continuation is held by a small closure that does not
// refer to the gate, so it may run after the gate is gone: the rewarded one only when the
// reward is earned, the interstitial one exactly once (at once when nothing can be shown).
// No cross-promotion stands in, the rewarded time-out tip is kTimeOutTips and the interstitial
// cool-down is 1 second. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/screen_panel.h"

struct ImgLoadADSWindowData {};

class ImgLoadADSWindow : public ScreenPanel {
public:
    static constexpr const char* kTimeOutTips = "Ad Load Failed, Please Try Again Later!";
    static constexpr float kShowInterstitialCDTime = 1.0f;

    void LoadRewardADS(const std::string& windowName, std::function<void()> callBack);
    void LoadInterstitialADS(const std::string& windowName, std::function<void()> callBack);

    void OnCreate() override;
    void OnOpen() override;
};
