// ImgNativeAdSWindow: the banner while the pop-up is up.
#include "screens/dialogs/img_native_ad_s_window.h"

#include "screens/dialogs/screen_widgets.h"
#include "screens/level_flow/menu_links.h"
#include "sdk/core/sdk_mgr.h"

// Shows a banner from OnOpen until OnHide and clears the sign-in highlight for that time, with
// gameStart as the prefix of both reported names.
void ImgNativeAdSWindow::OnCreate() {
    ScreenWidgets::OnClick(*this, "BtnClose", [this] { Close(); });
}

void ImgNativeAdSWindow::OnOpen() {
    VkSDK::SDKMgr::Event(gameStart + "Open10SecondWindow");
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->ShowBanner(gameStart + "10SecondWindow", false);
    MenuLinks::SignInSelect(false);
}

void ImgNativeAdSWindow::OnHide() {
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->HideBanner();
    // Cleared at hiding, so the first opening reports "GameStartOpen10SecondWindow" and later ones
    // "Open10SecondWindow".
    gameStart.clear();
    MenuLinks::SignInSelect(true);
}
