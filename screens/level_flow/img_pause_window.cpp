// ImgPauseWindow: settings, resume, and the road back to the main menu.
#include "screens/level_flow/img_pause_window.h"

#include <functional>

#include "foundation/audio_controller.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/hud_link.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/level_flow/menu_links.h"
#include "screens/level_flow/sensitivity_slider.h"
#include "screens/level_flow/switch_pair.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// Keeps delayed calls for the level flow when there is no UI root (a level started on its own).
class DelayedCalls : public Behaviour {};

// Runs a call after `seconds` of game time on an object that survives screens hiding and scene
// loads (the UI root when there is one).
void InvokeOnUiRoot(const char* name, float seconds, std::function<void()> call) {
    // The UI root is preferred; otherwise one keeper object is made and found again on later
    // calls, so repeated calls do not pile up objects.
    Behaviour* host = UIController::Instance();
    World* world = World::Current();
    if (!host && world) {
        host = world->FindObjectOfType<DelayedCalls>(true);
        if (!host) {
            SceneObject* o = world->CreateObject("LevelFlowDelayedCalls");
            world->DontDestroyOnLoad(o);
            host = o->AddComponent<DelayedCalls>();
        }
    }
    // With neither a UI root nor a world there is no host, and the call is dropped.
    if (host) host->Invoke(name, std::move(call), seconds);
}

}  // namespace

void ImgPauseWindow::OnCreate() {
    ConnectSwitches(*this);
    const std::pair<const char*, void (*)(ImgPauseWindow&)> buttons[] = {
        {"BtnCotinue", [](ImgPauseWindow& w) { w.Continue(); }},
        {"BtnMenu", [](ImgPauseWindow& w) { w.BackToMenu(); }},
    };
    // The function pointer is copied into the listener, since the table is a local that is gone by
    // the time a button is clicked.
    for (const auto& [name, act] : buttons)
        if (Button* b = FindWidget<Button>(name)) b->onClick.AddListener([this, a = act] { a(*this); }, this);
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    // The table points at the language strings instead of copying them; they are read only within
    // this method, while lang is still valid.
    const std::pair<const char*, const std::string*> captions[] = {
        {"TxtSetting", &lang.pause},  {"TxtSensitivity", &lang.sensitivity}, {"TxtSound", &lang.sound},
        {"TxtMusic", &lang.muisc},    {"TxtSoundOff", &lang.off},           {"TxtMusicOff", &lang.off},
        {"TxtSoundOn", &lang.on},     {"TxtMusicOn", &lang.on},             {"TxtMenu", &lang.menu},
        {"TxtCotinue", &lang._continue},
    };
    for (const auto& [name, caption] : captions)
        if (Text* t = FindWidget<Text>(name)) t->text = *caption;
}

void ImgPauseWindow::OnOpen() {
    // Freezes the game until OnHide sets the scale back to 1, so both buttons leave through Hide.
    Time::SetTimeScale(0);
    SensitivitySlider::Show(*this);
    ShowSwitches(*this);
    VkSDK::SDKMgr::Event("GamePause");
}

void ImgPauseWindow::OnHide() { Time::SetTimeScale(1); }

void ImgPauseWindow::Update() {
    if (!IsShown()) return;
    SensitivitySlider::ShowLabel(*this);
}

void ImgPauseWindow::SetSound(bool on) { SetSwitch(*this, SettingSwitch::Sound, on); }
void ImgPauseWindow::SetMusic(bool on) { SetSwitch(*this, SettingSwitch::Music, on); }
void ImgPauseWindow::SetAutoAim(bool on) { SetSwitch(*this, SettingSwitch::AutoAim, on); }
void ImgPauseWindow::SetSensitivity() { SensitivitySlider::Store(*this); }

void ImgPauseWindow::Continue() {
    Hide();
    AudioController::PlayClick();
}

// Takes the level's screens down first, then puts the main window in place, and only then asks for
// the advertisement whose continuation loads the menu scene.
void ImgPauseWindow::BackToMenu() {
    AudioController::PlayClick();
    // Must come before the delayed load: OnHide restarts game time, and the 0.1 second delay would
    // never run out at time scale 0.
    Hide();
    UIController* root = UIController::Instance();
    if (root) root->SetNativeAdSNum(root->NativeAdSNum() + 1);
    HudLink::CloseHud();
    // Clearing comes before the main window is appended, which would otherwise be cleared with the
    // rest.
    if (root) root->ClearScreens();
    // Looked up after the HUD has been closed, so the black cover goes on the window left on top;
    // the steps are skipped if there is none.
    if (ScreenPanel* top = MenuLinks::TopWindow(PanelLayer::Common))
        if (UiImage* cover = top->FindWidget<UiImage>("ImgShowUI")) cover->color = Color{0, 0, 0, 1};
    if (ScreenPanel* menu = MenuLinks::MainWindow())
        if (root) root->AppendScreen(menu);
    // Captures nothing, so it can run after this window is gone. The load itself waits on the
    // longer-lived host, not on this window.
    auto next = [] { InvokeOnUiRoot("LoadMenuScene", 0.1f, [] { SceneManager::LoadScene(kMenuScene); }); };
    if (auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp)) gate->LoadInterstitialADS("PauseWindow", next);
    else next();
    // Sent as soon as the request is made, without waiting for the advertisement to end or the
    // menu scene to load.
    VkSDK::SDKMgr::Event("PauseWindowToMain");
}
