// ImgExitWindow: the banner, No and Yes.
#include "screens/dialogs/img_exit_window.h"

#include "foundation/res_manager.h"
#include "platform/core/application.h"
#include "platform/prefs/preferences.h"
#include "screens/dialogs/screen_widgets.h"
#include "sdk/core/sdk_mgr.h"

using namespace ScreenWidgets;

// Wires the quit question: No only hides it, while Yes saves the preferences and then asks the
// application to quit. The banner is requested in OnOpen and taken down in OnHide.
void ImgExitWindow::OnCreate() {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtName", lang.exitGameTips);
    SetText(*this, "TxtYes", lang.yes);
    SetText(*this, "TxtNo", lang.no);
    OnClickWithSound(*this, "BtnNo", [this] {
        Hide();
    });
    OnClickWithSound(*this, "BtnYes", [] {
        Prefs::Save();
        Application::Quit();
    });
}

void ImgExitWindow::OnOpen() {
    // Instance may be null; the dialog then opens without a banner.
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->ShowBanner("Exit Window", false);
}

void ImgExitWindow::OnHide() {
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->HideBanner();
}
