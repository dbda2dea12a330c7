// ImgSetUpWindow: the switches, the sensitivity slider and the privacy button.
#include "screens/menus/img_set_up_window.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/ui/slider.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/level_flow/sensitivity_slider.h"
#include "screens/level_flow/switch_pair.h"
#include "sdk/core/sdk_mgr.h"

using namespace ScreenWidgets;

void ImgSetUpWindow::OnCreate() {
    // The click follows the switch: turning sound off is silent, turning it on is heard.
    const std::pair<const char*, void (*)(ImgSetUpWindow&)> switches[] = {
        {"BtnSoundOn", [](ImgSetUpWindow& w) { w.SetSound(true), AudioController::SetSound(true); }},
        {"BtnSoundOff", [](ImgSetUpWindow& w) { w.SetSound(false), AudioController::SetSound(false); }},
        {"BtnMusicOn", [](ImgSetUpWindow& w) { w.SetMusic(true), AudioController::SetMusic(true); }},
        {"BtnMusicOff", [](ImgSetUpWindow& w) { w.SetMusic(false), AudioController::SetMusic(false); }},
        {"BtnAutoAimOn", [](ImgSetUpWindow& w) { w.SetAutoAim(true); }},
        {"BtnAutoAimOff", [](ImgSetUpWindow& w) { w.SetAutoAim(false); }},
    };
    for (const auto& [name, act] : switches)
        OnClick(*this, name, [this, a = act] {
            a(*this);
            AudioController::PlayClick();
        });
    OnClick(*this, "BtnPrivacy", [] { VkSDK::SDKMgr::ShowPrivacy(); });
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    const std::pair<const char*, const std::string*> captions[] = {
        {"TxtSetting", &lang.setting}, {"TxtSensitivity", &lang.sensitivity}, {"TxtSound", &lang.sound},
        {"TxtMusic", &lang.muisc},     {"TxtSoundOff", &lang.off},            {"TxtMusicOff", &lang.off},
        {"TxtSoundOn", &lang.on},      {"TxtMusicOn", &lang.on},              {"TxtPrivacy", &lang.privacy},
        {"TxtReport", &lang.report},
    };
    for (const auto& [name, caption] : captions) SetText(*this, name, *caption);
}

void ImgSetUpWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    SensitivitySlider::Show(FindWidget<Slider>("SliderSensitivity"));
    SetSound(Configure::Sound());
    SetMusic(Configure::Music());
    SetAutoAim(Configure::AutoAim());
}

void ImgSetUpWindow::Update() {
    if (!IsShown()) return;
    if (Slider* s = FindWidget<Slider>("SliderSensitivity")) SetText(*this, "TxtSensitivityValue", SensitivitySlider::Label(s->Value()));
}

void ImgSetUpWindow::SetSound(bool b) {
    Configure::SetSound(b);
    ShowSwitchPair(*this, "BtnSoundOn", "BtnSoundOff", b);
}

void ImgSetUpWindow::SetMusic(bool b) {
    Configure::SetMusic(b);
    ShowSwitchPair(*this, "BtnMusicOn", "BtnMusicOff", b);
}

void ImgSetUpWindow::SetAutoAim(bool b) {
    Configure::SetAutoAim(b);
    ShowSwitchPair(*this, "BtnAutoAimOn", "BtnAutoAimOff", b);
}

void ImgSetUpWindow::SetSensitivity() {
    if (Slider* s = FindWidget<Slider>("SliderSensitivity")) Configure::SetSensitivity(s->Value());
}
