// ImgMainWindow: mode buttons, mode unlocks, the free coins and the opening steps.
#include "screens/menus/img_main_window.h"

#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/level_flow/menu_links.h"
#include "screens/menus/day_stamp.h"
#include "screens/menus/img_level_window.h"
#include "screens/menus/menu_screen_links.h"
#include "sdk/core/sdk_mgr.h"

using namespace ScreenWidgets;

namespace {

// Only the presence of this key counts. OnOpen writes it at its end, so it is absent during the
// first opening alone.
constexpr const char* kFirstGame = "FirstGame";

// A mode is open when its chapter 0 is unlocked. A mode without that chapter counts as closed, so
// its button leads nowhere and its lock stays.
bool ModeOpen(GameMode mode) {
    const ChapterVk* chapter = Configure::FindChapter(mode, 0);
    return chapter && chapter->UnLock();
}

// Asks the gate for a rewarded advertisement; `reward` runs only when it is earned.
void AskReward(const char* placement, std::function<void()> reward) {
    // If the gate cannot be opened, the reward is dropped and nothing is granted.
    if (auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp))
        gate->LoadRewardADS(placement, std::move(reward));
}

}  // namespace

void ImgMainWindow::OnCreate() {
    // Each action is a lambda without captures, so it converts to a plain function pointer and
    // receives the window as an argument. The pointer is captured by value because this helper
    // ends with OnCreate while the buttons live on.
    auto clicked = [this](const char* name, void (*action)(ImgMainWindow&)) {
        OnClickWithSound(*this, name, [this, action] { action(*this); });
    };
    clicked("BtnCommon", [](ImgMainWindow& w) { w.OpenLevelWindow(GameMode::CommonMode); });
    // A press on a closed mode has no effect beyond its sound; unlocking goes through the separate
    // button wired below.
    clicked("BtnBomb", [](ImgMainWindow& w) {
        if (ModeOpen(GameMode::BombMode)) w.OpenLevelWindow(GameMode::BombMode);
    });
    clicked("BtnHostile", [](ImgMainWindow& w) {
        if (ModeOpen(GameMode::HostageMode)) w.OpenLevelWindow(GameMode::HostageMode);
    });
    clicked("BtnTalent", [](ImgMainWindow& w) {
        MenuScreenLinks::TalentWindow();
        w.Hide();
        VkSDK::SDKMgr::Event("MainWindow_To_TalentWindow");
    });
    clicked("BtnWeapon", [](ImgMainWindow& w) {
        MenuLinks::WeaponWindow();
        w.Hide();
        VkSDK::SDKMgr::Event("MainWindow_To_WeaponWindow");
    });
    // Wired with an empty action, so the button gives its click sound and opens nothing.
    clicked("BtnRank", [](ImgMainWindow&) {});
    // The sign-in window opens over the menu, which stays shown, unlike with the talent and weapon
    // buttons.
    clicked("BtnSignIn", [](ImgMainWindow&) { MenuScreenLinks::SignInWindow(); });
    OnClick(*this, "BtnGift", [this] { GetADSCoin(); });
    OnClick(*this, "BtnBombUnLock", [this] { UnlockMode(GameMode::BombMode); });
    OnClick(*this, "BtnHostileUnLock", [this] { UnlockMode(GameMode::HostageMode); });

    if (UIController* root = UIController::Instance()) root->AppendScreen(this);

    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtCommon", lang.common);
    SetText(*this, "TxtBomb", lang.bomb);
    SetText(*this, "TxtHostile", lang.hostage);
    SetText(*this, "TxtTalent", lang.talent);
    SetText(*this, "TxtWeapon", lang.weapon);
    SetText(*this, "TxtRank", lang.ranking);
    SetText(*this, "TxtSignIn", lang.signIn);
    // The amount is fixed text here and in the confirmation of GetADSCoin, while the coins paid
    // come from kGiftCoin; a change to one needs the others changed too.
    SetText(*this, "TxtGiftTime", "+1K <color=#A7D0F2>" + lang.coin + "</color>");
}

void ImgMainWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        // The first opening sets the number to 10, and each later one lowers it by 1.
        if (Prefs::HasKey(kFirstGame)) root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        else root->SetNativeAdSNum(10);
    }
    // Locks and badge are redrawn at each opening, because coins and unlocks can change while the
    // menu is hidden.
    UpdataUnlock();
    ShowTalentBadge();
    // Any difference from today's stamp makes the sign-in due, so "20260105" is due on 6 January
    // and also if the device's date is moved back.
    const bool signInDue = Configure::LastDay() != TodayStamp();
    SetActive(*this, "ImgSignIn", signInDue);
    // The window opens by itself only when none exists yet, the sign-in is due and this is not the
    // first opening. On the first one just the ImgSignIn mark appears.
    if (!MenuScreenLinks::ExistingSignInWindow() && signInDue && Prefs::HasKey(kFirstGame))
        MenuScreenLinks::SignInWindow();
    // Must come after both tests of the key above; written earlier, it would make the first
    // opening look like a later one.
    Prefs::SetString(kFirstGame, "");
}

// The mode is set before the map opens, because the map builds its cards from the current mode in
// OnOpen.
void ImgMainWindow::OpenLevelWindow(GameMode gameMode) {
    Configure::SetCurGameMode(gameMode);
    PanelManager::Open<ImgLevelWindow>(PanelLayer::Common);
    Hide();
}

// The remaining counts are written even for an open mode, where the lock that goes with them is
// then hidden.
void ImgMainWindow::UpdataUnlock() {
    SetText(*this, "TxtBombLock", "Watch " + std::to_string(Configure::UnlockBombNum()) + " Ads To Unlock");
    SetText(*this, "TxtHostileLock", "Watch " + std::to_string(Configure::UnlockHostileNum()) + " Ads To Unlock");
    SetActive(*this, "ImgBombLock", !ModeOpen(GameMode::BombMode));
    SetActive(*this, "ImgHostileLock", !ModeOpen(GameMode::HostageMode));
}

void ImgMainWindow::UnlockMode(GameMode mode) {
    // The unlock button sits on the lock, which hides once the mode is open; a press that still
    // reaches it then (a tap queued in the same frame) asks for nothing more.
    if (ModeOpen(mode)) return;
    // A handle, not a bare pointer, since the menu can be destroyed before the advertisement ends.
    Handle<ImgMainWindow> self(this);
    AskReward("Main", [self, mode] {
        // The count is the profile's: an advertisement that ends after the menu went away still
        // brings the mode one step nearer.
        if (mode == GameMode::BombMode) Configure::SetUnlockBombNum(Configure::UnlockBombNum() - 1);
        else Configure::SetUnlockHostileNum(Configure::UnlockHostileNum() - 1);
        // The screen only lowers the count and redraws. The lock goes when ModeOpen finds the
        // mode's first chapter unlocked, not when this code sees a certain number.
        if (ImgMainWindow* menu = self.Get()) menu->UpdataUnlock();
    });
}

void ImgMainWindow::GetADSCoin() {
    Handle<ImgMainWindow> self(this);
    AskReward("MainWindowGetCoin", [self] {
        // The coins are stored before the event is sent, so listeners that read the balance find
        // the new sum. They are paid even if the menu has gone or no confirmation window can be
        // had.
        Configure::SetCoin(Configure::Coin() + kGiftCoin);
        EventManagement::PlayEvent(EventName::REFRESH_COIN);
        if (ScreenPanel* confirm = MenuScreenLinks::ConfirmWindow()) {
            SetText(*confirm, "TxtItemName", "X1000");
            SetImage(*confirm, "ImgItemIcon", ResManager::ImageAt(ResManager::StoreItem(), 2));
        }
        // The gift may have raised the balance to the upgrade price, so the badge is checked again
        // without waiting for the next opening.
        if (ImgMainWindow* menu = self.Get()) menu->ShowTalentBadge();
    });
}

// A balance equal to the price is enough: at a price of 500, 500 coins show the badge and 499 hide
// it.
void ImgMainWindow::ShowTalentBadge() { SetActive(*this, "ImgTalentUp", Configure::Coin() >= Configure::UpGradePrice()); }
