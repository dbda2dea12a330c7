// ImgWatchADSWindow: the short "loading" pop-up of the top bar's advertisement button. Its opener
// starts IELoadInterstitialADS: after 1.5 seconds it asks the SDK for an interstitial and closes
// itself; nothing is granted. The SDK's continuation may come after the pop-up is gone, so it
// holds the pop-up by a checked handle. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/core/routine.h"
#include "platform/ui/screen_panel.h"

struct ImgWatchADSWindowData {};

class ImgWatchADSWindow : public ScreenPanel {
public:
    static constexpr float kWaitSeconds = 1.5f;
    static constexpr float kShowInterstitialCDTime = 1.0f;

    // The interstitial flow has continued (its continuation ran while the pop-up still existed).
    bool isDoInterstitial = false;
    // The caller's continuation, kept; nothing in the game runs it.
    std::function<void()> interstitialCallBack;

    Routine IELoadInterstitialADS(std::string windowName, std::function<void()> callBack);
    // Starts IELoadInterstitialADS on the pop-up itself.
    void LoadInterstitialADS(const std::string& windowName, std::function<void()> callBack);

    void OnOpen() override;
    void Update() override;

private:
    float spin_ = 0;  // the spinner's angle, degrees
};
