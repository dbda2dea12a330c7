// ImgTopWindow: the coin read-out, the navigation, the back list and the per-frame steps.
#include "screens/menus/img_top_window.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/ui_image.h"
#include "screens/dialogs/img_exit_window.h"
#include "screens/dialogs/img_watch_ads_window.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/menu_links.h"
#include "screens/menus/img_data_window.h"
#include "screens/menus/img_main_window.h"
#include "screens/menus/img_set_up_window.h"
#include "screens/menus/menu_screen_links.h"
#include "sdk/core/sdk_mgr.h"

using namespace ScreenWidgets;

namespace {
// Drives the bar that leads between the menu screens and back out of a finished level. A
// navigation tap goes through Navigate, which clears the current screen, and then OpenTarget,
// which opens the new one. Home and Exit handle the ways back, and the device's back key in Update
// is sent to one or the other. ImgSettlementWindow's canHide flag decides whether the results may
// be left, and UIController holds the list of screens.
bool InMenuScene() { return SceneManager::GetActiveScene().buildIndex == ImgTopWindow::kMenuScene; }
}  // namespace

void ImgTopWindow::OnCreate() {
    const std::pair<const char*, Target> targets[] = {
        {"BtnStore", Target::Store},    {"BtnGetCoin", Target::StoreCoins}, {"BtnDate", Target::Talents},
        {"BtnSetUp", Target::Settings}, {"BtnPlayer", Target::Record},      {"BtnWeapon", Target::Arsenal}};
    // The target is copied into the listener, because the loop's own variable is gone by the time
    // of a tap.
    for (const auto& [name, target] : targets) OnClick(*this, name, [this, t = target] { Navigate(t); });
    OnClick(*this, "BtnHome", [this] { Home(); });
    OnClick(*this, "BtnAD", [this] { WatchAd(); });
    OnClick(*this, "BtnExit", [this] { Exit(); });
    // The bar lives for the process; the bus drops the handler should it ever end.
    EventManagement::AddEvent(EventName::REFRESH_COIN, this, [self = Handle<ImgTopWindow>(this)] {
        if (ImgTopWindow* bar = self.Get()) bar->RefreshCoin();
    });
    SetLiteralText(*this, "TxtPlayerName", Configure::PlayerName());
    // Looked up once and kept as handles, since Update needs the cover each frame and the home
    // button at each back press.
    btnHome_ = Handle<SceneObject>(FindObject("BtnHome"));
    cover_ = Handle<UiImage>(FindWidget<UiImage>("ImgShowUI"));
}

void ImgTopWindow::OnOpen() { RefreshCoin(); }

void ImgTopWindow::RefreshCoin() {
    SetText(*this, "TxtCoin", std::to_string(Configure::Coin()));
    // The same test as the talent screen's: the mark shows when the coins cover the upgrade price.
    SetActive(*this, "ImgTalentUp", Configure::Coin() >= Configure::UpGradePrice());
}

bool ImgTopWindow::LeaveResults() {
    auto* results = PanelManager::Find<ImgSettlementWindow>();
    // False means nothing was changed: there are no results, or they may not be closed yet.
    if (!results || !results->canHide) return false;
    results->Hide();
    SceneManager::LoadScene(kMenuScene);
    return true;
}

void ImgTopWindow::Navigate(Target target) {
    AudioController::PlayClick();
    // In the menu scene the results are not looked at. Elsewhere the tap has no effect unless
    // LeaveResults could close them and load the menu.
    if (!InMenuScene() && !LeaveResults()) return;
    if (UIController* root = UIController::Instance())
        if (ScreenPanel* last = root->LastScreen()) last->Hide();
    OpenTarget(target);
}

void ImgTopWindow::OpenTarget(Target target) {
    switch (target) {
        case Target::Store: MenuScreenLinks::StoreWindow(false); break;
        case Target::StoreCoins: MenuScreenLinks::StoreWindow(true); break;
        case Target::Talents:
            MenuScreenLinks::TalentWindow();
            VkSDK::SDKMgr::Event("TopWindow_To_TalentWindow");
            break;
        case Target::Settings: PanelManager::Open<ImgSetUpWindow>(PanelLayer::Common); break;
        case Target::Record: PanelManager::Open<ImgDataWindow>(PanelLayer::Common); break;
        case Target::Arsenal:
            VkSDK::SDKMgr::Event("TopWindow_To_WeaponWindow");
            // Runs on the bar, not on the screen that Navigate has just hidden, and opens the
            // arsenal a frame later.
            StartRoutine(IEOpenWeaponWindow(), "IEOpenWeaponWindow");
            break;
    }
}

Routine ImgTopWindow::IEOpenWeaponWindow() {
    co_await NextFrame();
    MenuLinks::WeaponWindow();
}

void ImgTopWindow::Home() {
    AudioController::PlayClick();
    auto* results = PanelManager::Find<ImgSettlementWindow>();
    if (!results || !results->canHide) return;
    SceneManager::LoadScene(kMenuScene);
    // The main menu stays at the bottom of the list: only a screen above it is dropped.
    if (UIController* root = UIController::Instance(); root && root->ScreenCount() > 1) root->RemoveLastScreen();
    results->Hide();
    PanelManager::Open<ImgMainWindow>(PanelLayer::Common);
}

void ImgTopWindow::WatchAd() {
    AudioController::PlayClick();
    // A wait pop-up that already exists blocks a second request. The callback below is empty, so
    // this advertisement grants nothing.
    if (PanelManager::Find<ImgWatchADSWindow>()) return;
    if (auto* wait = PanelManager::Open<ImgWatchADSWindow>(PanelLayer::PopUp)) wait->LoadInterstitialADS("TopWindow", [] {});
}

void ImgTopWindow::Exit() {
    AudioController::PlayClick();
    UIController* root = UIController::Instance();
    // StepBack reopens the previous screen through the callback and returns true when it handled
    // the step; otherwise the exit question opens.
    if (root && root->StepBack([](ScreenPanel* previous) { PanelManager::Reopen(previous); })) return;
    PanelManager::Open<ImgExitWindow>(PanelLayer::PopUp);
}

void ImgTopWindow::Update() {
    if (!IsShown()) return;
    if (Input::BackPressed()) {
        SceneObject* home = btnHome_.Get();
        if (home && home->ActiveInHierarchy()) {
            auto* results = PanelManager::Find<ImgSettlementWindow>();
            // Read before Home(), which may hide the results this test looks at.
            const bool held = !results || !results->canHide;
            Home();
            if (held) return;
        } else {
            Exit();
        }
    }
    const bool menu = InMenuScene();
    // Alpha falls by 1 per second, so a full cover fades in about a second. The last step may end
    // just below zero, and the test then stops it.
    if (UiImage* cover = cover_.Get(); cover && menu && cover->color.a > 0) cover->color.a -= Time::DeltaTime();
    // Starts the music again whenever it is found stopped, in the menu scene alone.
    if (AudioController* audio = AudioController::Instance(); audio && menu)
        if (AudioSource* music = audio->musicAudio.Get(); music && !music->IsPlaying()) music->Play();
}
