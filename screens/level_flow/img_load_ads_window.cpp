// ImgLoadADSWindow: forwarding the two requests and closing.
#include "screens/level_flow/img_load_ads_window.h"

#include <memory>

#include "foundation/res_manager.h"
#include "platform/ui/text.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// Holds one request's continuation; the facade gets an action that only invokes it.
struct GateClosure {
    std::function<void()> callBack;
    void Invoke() const {
        if (callBack) callBack();
    }
};

std::function<void()> Wrap(std::function<void()> callBack) {
    auto closure = std::make_shared<GateClosure>(GateClosure{std::move(callBack)});
    return [closure] { closure->Invoke(); };
}

}  // namespace

void ImgLoadADSWindow::OnCreate() {}

void ImgLoadADSWindow::OnOpen() {
    if (Text* explain = FindWidget<Text>("TxtExplain"))
        explain->text = ResManager::GetLanguageManager().CurLanguage().loading;
}

void ImgLoadADSWindow::LoadRewardADS(const std::string& windowName, std::function<void()> callBack) {
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance())
        sdk->ShowReward(Wrap(std::move(callBack)), windowName, false, kTimeOutTips);
    Close();
}

void ImgLoadADSWindow::LoadInterstitialADS(const std::string& windowName, std::function<void()> callBack) {
    std::function<void()> next = Wrap(std::move(callBack));
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance())
        sdk->ShowInterstitial(windowName, next, false, kShowInterstitialCDTime);
    else next();  // without the SDK nothing can be shown: the caller goes on at once
    Close();
}
