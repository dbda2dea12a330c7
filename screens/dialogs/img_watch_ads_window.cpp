// ImgWatchADSWindow: the wait, the interstitial request and the spinner.
#include "screens/dialogs/img_watch_ads_window.h"

#include "foundation/res_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "screens/dialogs/screen_widgets.h"
#include "sdk/core/sdk_mgr.h"

namespace {
// Waits briefly under a turning spinner, then asks the SDK for an interstitial and closes the
// pop-up. LoadInterstitialADS starts the routine that does this, and Update turns the spinner
// meanwhile. OnOpen clears the flag and the callback left by an earlier run.
constexpr float kSpinDegreesPerSecond = 360;
}

void ImgWatchADSWindow::OnOpen() {
    isDoInterstitial = false;
    interstitialCallBack = nullptr;
    ScreenWidgets::SetText(*this, "TxtExplain", ResManager::GetLanguageManager().CurLanguage().loading);
}

// Both parameters are taken by value because the routine is suspended during the wait, when
// references to the caller's objects could dangle.
Routine ImgWatchADSWindow::IELoadInterstitialADS(std::string windowName, std::function<void()> callBack) {
    co_await WaitSeconds(kWaitSeconds);
    interstitialCallBack = std::move(callBack);
    isDoInterstitial = false;
    Handle<ImgWatchADSWindow> self(this);
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance())
        sdk->ShowInterstitial(
            windowName,
            [self] {
                if (ImgWatchADSWindow* popUp = self.Get()) popUp->isDoInterstitial = true;
            },
            false, kShowInterstitialCDTime);
    Close();
}

void ImgWatchADSWindow::LoadInterstitialADS(const std::string& windowName, std::function<void()> callBack) {
    StartRoutine(IELoadInterstitialADS(windowName, std::move(callBack)), "IELoadInterstitialADS");
}

void ImgWatchADSWindow::Update() {
    // Unscaled time keeps the spinner turning while the game's time scale is 0; a frame of 0.25
    // seconds turns it by -90 degrees.
    spin_ -= kSpinDegreesPerSecond * Time::UnscaledDeltaTime();
    if (SceneObject* spinner = FindObject("ImgLoading")) spinner->GetTransform()->SetLocalEulerAngles({0, 0, spin_});
}
