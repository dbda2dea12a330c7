// ImgSetUpWindow: the switches, the sensitivity slider and the privacy button.
#include "screens/menus/img_set_up_window.h"

#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/level_flow/sensitivity_slider.h"
#include "screens/level_flow/switch_pair.h"
#include "sdk/core/sdk_mgr.h"

using namespace ScreenWidgets;

// Wires the settings controls once and then keeps their display in step with the profile. OnCreate
// connects buttons and fills captions, while OnOpen redraws slider and switches from stored
// values. The setters pass to the SettingSwitch and SensitivitySlider helpers, so this class holds
// no settings of its own.
void ImgSetUpWindow::OnCreate() {
    ConnectSwitches(*this);
    OnClick(*this, "BtnPrivacy", [] { VkSDK::SDKMgr::ShowPrivacy(); });
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    const std::pair<const char*, const std::string*> captions[] = {
        {"TxtSetting", &lang.setting}, {"TxtSensitivity", &lang.sensitivity}, {"TxtSound", &lang.sound},
        {"TxtMusic", &lang.muisc},     {"TxtSoundOff", &lang.off},            {"TxtMusicOff", &lang.off},
        {"TxtSoundOn", &lang.on},      {"TxtMusicOn", &lang.on},              {"TxtPrivacy", &lang.privacy},
        {"TxtReport", &lang.report},
    };
    // The table holds pointers into the language text, not copies, so it is used up here and must
    // not be kept.
    for (const auto& [name, caption] : captions) SetText(*this, name, *caption);
}

void ImgSetUpWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        // The count lives in UIController and the store and talent screens lower it too, so it
        // runs across screens.
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    SensitivitySlider::Show(*this);
    ShowSwitches(*this);
}

void ImgSetUpWindow::Update() {
    // The panel is kept while hidden, so the label work stops until it shows again.
    if (!IsShown()) return;
    SensitivitySlider::ShowLabel(*this);
}

void ImgSetUpWindow::SetSound(bool b) { SetSwitch(*this, SettingSwitch::Sound, b); }
void ImgSetUpWindow::SetMusic(bool b) { SetSwitch(*this, SettingSwitch::Music, b); }
void ImgSetUpWindow::SetAutoAim(bool b) { SetSwitch(*this, SettingSwitch::AutoAim, b); }
void ImgSetUpWindow::SetSensitivity() { SensitivitySlider::Store(*this); }
