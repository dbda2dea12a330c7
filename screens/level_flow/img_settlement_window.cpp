// ImgSettlementWindow: read-outs, payouts and the leave buttons.
#include "screens/level_flow/img_settlement_window.h"

#include <algorithm>
#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/level_event_suffix.h"
#include "foundation/res_manager.h"
#include "foundation/tools_vk.h"
#include "foundation/ui_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/text.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/level_flow/menu_links.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// a + (b - a) x t in single precision with t kept in 0..1, truncated toward zero.
int Lerp(int a, int b, float t) {
    // The clamp keeps a late frame from overshooting b.
    t = std::clamp(t, 0.0f, 1.0f);
    // Lerp(0, 5, 0.5) gives 2, not 3. A float holds every whole number only up to 16777216, so
    // large sums can come out slightly off; FinishPayout settles the difference.
    return static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

void SetText(ScreenPanel& s, const char* name, const std::string& value) {
    if (Text* t = s.FindWidget<Text>(name)) t->text = value;
}

void SetActive(ScreenPanel& s, const char* name, bool on) {
    if (SceneObject* o = s.FindObject(name)) o->SetActive(on);
}

// Adds to the balance as it stands now, so coins changed elsewhere in the meantime are kept. The
// event follows the write, so listeners that read the balance see the new one.
void Grant(int coins) {
    Configure::SetCoin(Configure::Coin() + coins);
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
}

bool Tracked() {
    return Configure::CurGameMode() == GameMode::CommonMode && Configure::CurChapter() == 0 &&
           Configure::CurLevel() >= 0 && Configure::CurLevel() <= 9;
}

}  // namespace

void ImgSettlementWindow::OnCreate() {
    const std::pair<const char*, void (ImgSettlementWindow::*)()> buttons[] = {
        {"BtnNext", &ImgSettlementWindow::Next},       {"BtnReStart", &ImgSettlementWindow::ReStart},
        {"BtnWeapon", &ImgSettlementWindow::Weapon},   {"BtnBack", &ImgSettlementWindow::BackLevel},
        {"BtnWatchADS", &ImgSettlementWindow::RewardX2}};
    // The member pointer is copied into the lambda, because the table is a local that is gone when
    // a button is pressed.
    for (const auto& [name, handler] : buttons)
        if (Button* b = FindWidget<Button>(name)) b->onClick.AddListener([this, h = handler] { (this->*h)(); }, this);
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtSettlement", lang.settlement);
    SetText(*this, "TxtTotal", lang.total);
    SetText(*this, "TxtNext", lang.next);
    SetText(*this, "TxtReStart", lang.restart);
    SetText(*this, "TxtWeapon", lang.weapon);
    SetText(*this, "TxtBack", lang.back);
}

// OnOpen does not choose a half, so the widgets stay as the last call here left them.
void ImgSettlementWindow::ShowResult(bool isWin) {
    for (const char* n : {"ImgWin", "BtnNext", "BtnBack"}) SetActive(*this, n, isWin);
    for (const char* n : {"ImgFail", "BtnReStart", "BtnWeapon"}) SetActive(*this, n, !isWin);
}

// Fills the read-outs from one copy of the level's results, then starts the payout. The talent
// level decides the path: at 0 the coins are paid at once, above 0 IEBonus counts them up together
// with the extra reward.
void ImgSettlementWindow::OnOpen() {
    ScreenPanel* top = MenuLinks::TopWindow(PanelLayer::PopUp);
    // Held as a handle so that OnHide can swap the bar's buttons back, or skip that if the bar is
    // gone by then.
    itw = Handle<ScreenPanel>(top);
    Owner()->SetActive(true);
    if (top) {
        if (SceneObject* o = top->FindObject("BtnHome")) o->SetActive(true);
        if (SceneObject* o = top->FindObject("BtnExit")) o->SetActive(false);
    }
    // Copied once, so the bonus and the doubled reward later work on the same figures that are
    // shown. With no results, every figure is zero.
    figures_ = LevelResults::Current().value_or(LevelResults{});
    const LevelResults& f = figures_;
    SetText(*this, "TxtKillNum", "X" + std::to_string(f.killNum));
    SetText(*this, "TxtKillScore", std::to_string(f.killReward));
    SetText(*this, "TxtHeadShootNum", "X" + std::to_string(f.headShootNum));
    SetText(*this, "TxtHeadShootScore", std::to_string(f.headShootReward));
    SetText(*this, "TxtCoinNum", "X" + std::to_string(f.coinNum));
    SetText(*this, "TxtCoinScore", std::to_string(f.coinReward));
    // The three modes share one pair of labels: rescues, removals, or the time played. The time
    // drops its fraction, so 75.9 is formatted as 75.
    switch (f.gameMode) {
        case GameMode::HostageMode:
            SetText(*this, "TxtTimeBackNum", "X" + std::to_string(f.rescueNum));
            SetText(*this, "TxtTimeBackScore", std::to_string(f.rescueReward));
            break;
        case GameMode::BombMode:
            SetText(*this, "TxtTimeBackNum", "X" + std::to_string(f.removalNum));
            SetText(*this, "TxtTimeBackScore", std::to_string(f.removalReward));
            break;
        default:
            SetText(*this, "TxtTimeBackNum", ToolsVk::NumToTime(static_cast<int>(f.gameTime)));
            SetText(*this, "TxtTimeBackScore", std::to_string(f.timeBackReward));
            break;
    }
    SetActive(*this, "ImgTimeBack", f.gameMode == GameMode::CommonMode);
    SetActive(*this, "ImgBomb", f.gameMode == GameMode::BombMode);
    SetActive(*this, "ImgHostage", f.gameMode == GameMode::HostageMode);
    // The profile's running totals grow on each opening, so the screen must open only once per
    // finished level.
    Configure::SetKillNum(Configure::KillNum() + f.killNum);
    Configure::SetHeadshootNum(Configure::HeadshootNum() + f.headShootNum);
    SetText(*this, "TxtCoin", std::to_string(f.totalReward));
    // The state of the previous opening is cleared before a routine starts, because the routines
    // unlock canHide and fill the payouts again.
    canHide = false;
    left_ = false;
    bonus_ = {};
    doubled_ = {};
    // Here the leave buttons only wait for the 2 seconds of IEWait. stopExtraCoin is not lowered
    // on this path, so the doubling offer can be taken during that wait.
    if (Configure::GoldUpGrade() <= 0) {
        Grant(f.totalReward);
        StartRoutine(IEWait(), "IEWait");
    } else {
        StartRoutine(IEBonus(), "IEBonus");
    }
    // A doubled reward hides this button, so each opening has to bring it back.
    SetActive(*this, "BtnWatchADS", true);
    if (World* w = World::Current())
        if (SceneObject* sound = w->Find("Sound")) sound->SetActive(false);
}

void ImgSettlementWindow::OnHide() {
    // Hidden early (a leave button, the top bar's Home): what a count-up still owes is paid now.
    FinishPayout(bonus_);
    FinishPayout(doubled_);
    // A hide can come before IEBonus reaches its end, so both flags are released here as well.
    stopExtraCoin = true;
    canHide = true;
    if (ScreenPanel* top = itw.Get()) {
        if (SceneObject* o = top->FindObject("BtnHome")) o->SetActive(false);
        if (SceneObject* o = top->FindObject("BtnExit")) o->SetActive(true);
    }
}

Routine ImgSettlementWindow::IEWait() {
    co_await WaitSeconds(2);
    canHide = true;
}

// Pays only the difference between what is due at t and what was already paid. With an amount of
// 100, t = 0.25 makes 25 due; at t = 0.5, 50 is due and 25 more is added. The label runs on its
// own range, since it may start from a sum other than 0.
void ImgSettlementWindow::PayStep(Payout& p, float t) {
    const int target = Lerp(0, p.amount, t);
    if (target != p.paid) {
        Configure::SetCoin(Configure::Coin() + (target - p.paid));
        p.paid = target;
    }
    SetText(*this, "TxtCoin", std::to_string(Lerp(p.textFrom, p.textTo, t)));
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
}

// Closes a count-up by paying whatever is left. Both the routine's end and OnHide call it; the
// running flag turns the second call into a no-op, so nothing is paid twice.
void ImgSettlementWindow::FinishPayout(Payout& p) {
    if (!p.running) return;
    // Cleared before Grant raises its event, so a listener that hid the screen would find nothing
    // more owed.
    p.running = false;
    if (p.paid != p.amount) Grant(p.amount - p.paid);
    p.paid = p.amount;
    SetText(*this, "TxtCoin", std::to_string(p.textTo));
}

// Shows the talent badge, flies the extra coins to the total, then counts the sum up over a
// second. The balance receives total plus extra, while the label starts at the total already on
// show. With 200 and 30, the balance gains 230 and the label runs from 200 to 230.
Routine ImgSettlementWindow::IEBonus() {
    const int level = Configure::GoldUpGrade();
    const int total = figures_.totalReward, extra = figures_.extraReward;
    // Keeps RewardX2 out until the count-up is over, as both would write the same coin label.
    stopExtraCoin = false;
    SetText(*this, "TxtGoldUpGradeLv", "Lv" + std::to_string(level));
    // The talent is applied to a base of 100, so what exceeds 100 is the percentage. A result of
    // 115.5 would read "+15%".
    SetText(*this, "TxtGoldUpGradeAddition",
            "+" + std::to_string(static_cast<int>(ToolsVk::TalentAddition(100, 1.1f, 1.05f, level) - 100)) + "%");
    SetActive(*this, "ImgGoldUpGrade", false);
    SetActive(*this, "TxtExtraCoin", false);
    SetText(*this, "TxtExtraCoin", std::to_string(extra));
    // The bonus is owed from here on: a hide during the show still pays it.
    bonus_ = {true, Configure::Coin(), total + extra, 0, total, total + extra};
    co_await WaitSeconds(1.5f);
    SetActive(*this, "ImgGoldUpGrade", true);
    co_await WaitSeconds(0.5f);
    SceneObject* flyer = FindObject("TxtExtraCoin");
    SceneObject* from = FindObject("ImgGoldUpGrade");
    SceneObject* to = FindObject("TxtCoin");
    if (flyer) flyer->SetActive(true);
    // Moves the label from the badge to the total in about a second. The end test sits after the
    // frame wait, so the label is seen for one frame at its target before it is hidden.
    for (float index = 0;;) {
        if (flyer && from && to) {
            // Both positions are read anew each frame, so the flight follows a layout that moves.
            const Vector3 a = from->GetTransform()->Position(), b = to->GetTransform()->Position();
            flyer->GetTransform()->SetPosition(a + (b - a) * std::clamp(index, 0.0f, 1.0f));
        }
        co_await NextFrame();
        if (index >= 1) break;
        index += Time::DeltaTime();
    }
    if (flyer) flyer->SetActive(false);
    co_await NextFrame();
    for (float t = 0;;) {
        t = std::min(t + Time::DeltaTime(), 1.0f);
        PayStep(bonus_, t);
        if (t >= 1) break;
        co_await NextFrame();
    }
    // Settles any rounding difference and marks the bonus as no longer owed, so a later hide adds
    // nothing.
    FinishPayout(bonus_);
    canHide = true;
    stopExtraCoin = true;
}

// Offers the level's coins once more for an advertisement. It does nothing while the bonus show
// runs.
void ImgSettlementWindow::RewardX2() {
    if (!stopExtraCoin) return;
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    if (!gate) return;
    Handle<ImgSettlementWindow> self(this);
    // Captured by value, so the callback pays this level's sum even if the screen is gone.
    const int coin = figures_.totalReward + figures_.extraReward;
    gate->LoadRewardADS("SettlementRewardX2", [self, coin] {
        ImgSettlementWindow* screen = self.Get();
        // Earned after the screen went away (the top bar's Home during the wait): paid at once.
        if (!screen || !screen->IsShown()) {
            Grant(coin);
            return;
        }
        // Hidden before the count-up starts, so the reward cannot be asked for again during this
        // opening.
        SetActive(*screen, "BtnWatchADS", false);
        // With 230 coins, the balance gains another 230 while the label runs from 230 to 460.
        // canHide is left alone, so the player may leave midway and OnHide pays the rest.
        screen->doubled_ = {true, Configure::Coin(), coin, 0, coin, 2 * coin};
        screen->StartRoutine(screen->IEDoubled(), "IEDoubled");
    });
}

Routine ImgSettlementWindow::IEDoubled() {
    co_await NextFrame();
    for (float t = 0;;) {
        t = std::min(t + Time::DeltaTime(), 1.0f);
        PayStep(doubled_, t);
        if (t >= 1) break;
        co_await NextFrame();
    }
    FinishPayout(doubled_);
}

// Gate for the leave buttons. A press that comes too early does not set left_, so it is not used
// up and a later one still works.
bool ImgSettlementWindow::Leaving() {
    if (!canHide || left_) return false;  // during the payout, or a second press of a leave button
    left_ = true;
    AudioController::PlayClick();
    return true;
}

// The order matters. Hide comes first so that OnHide pays what is owed before the scene changes.
// The main window is opened only after the menu scene is loaded.
void ImgSettlementWindow::LeaveToMenu(const char* eventPrefix) {
    Hide();
    if (UIController* root = UIController::Instance()) root->ClearScreens();
    SceneManager::LoadScene(kMenuScene);
    ScreenPanel* menu = MenuLinks::MainWindow();
    // The root is fetched again, as the one used above may not have survived the scene load. With
    // no menu opener set, there is no screen to append.
    if (UIController* root = UIController::Instance(); root && menu) root->AppendScreen(menu);
    if (Tracked()) VkSDK::SDKMgr::Event(eventPrefix + LevelEventSuffix());
}

void ImgSettlementWindow::Next() {
    if (Leaving()) LeaveToMenu("GameWin_Next_");
}

void ImgSettlementWindow::BackLevel() {
    if (Leaving()) LeaveToMenu("GameWin_Next_");
}

// The level is not reloaded from here; this takes the same way to the menu and differs only in its
// event prefix.
void ImgSettlementWindow::ReStart() {
    if (Leaving()) LeaveToMenu("GameFail_ReStart_");
}

void ImgSettlementWindow::Weapon() {
    if (!Leaving()) return;
    SceneManager::LoadScene(kMenuScene);
    // The routine is started on this screen, so Hide is left to the routine itself.
    StartRoutine(IEToWeapon(), "IEToWeapon");
    if (Tracked()) VkSDK::SDKMgr::Event("GameFail_To_WeaponWindow_" + LevelEventSuffix());
}

// Waits a frame after the scene load. Hiding before the arsenal opens means that coins still owed
// are in the balance by then.
Routine ImgSettlementWindow::IEToWeapon() {
    co_await NextFrame();
    Hide();
    MenuLinks::WeaponWindow();
}
