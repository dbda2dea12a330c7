// ImgTestWeaponWindow: choosing, showing and granting the trial weapon.
#include "screens/level_flow/img_test_weapon_window.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/hud_link.h"
#include "screens/level_flow/img_load_ads_window.h"

namespace {
// Accepts a null image, so callers can pass a lookup result directly. When the weapon has no icon,
// the old sprite stays.
void SetIcon(UiImage* image, const std::string& weaponName) {
    if (!image) return;
    if (auto icon = ResManager::WeaponIconOf(weaponName)) image->sprite = Sprite::FromImage(icon);
}
}  // namespace

void ImgTestWeaponWindow::OnCreate() {
    if (Button* b = FindWidget<Button>("BtnClose")) b->onClick.AddListener([this] { CloseOffer(); }, this);
    if (Button* b = FindWidget<Button>("BtnConfirm")) b->onClick.AddListener([this] { Confirm(); }, this);
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    const std::pair<const char*, const std::string*> captions[] = {
        {"TxtDamage", &lang.damage}, {"TxtFireRate", &lang.fireRate}, {"TxtClipSize", &lang.clipSize},
        {"TxtReload", &lang.reload}, {"TxtTryNow", &lang.tryNow}};
    for (const auto& [name, caption] : captions)
        if (Text* t = FindWidget<Text>(name)) t->text = *caption;
    // Looked up once and kept as a handle, so OnOpen and OnHide switch the same object, or skip it
    // if it no longer exists.
    if (World* w = World::Current()) soundGobj = Handle<SceneObject>(w->Find("Sound"));
}

void ImgTestWeaponWindow::OnOpen() {
    Time::SetTimeScale(0);
    // Starts at the threshold, so the close button is available at once. ChangeWeapon sets it back
    // to 0 and must therefore be called after opening, not before.
    mytime = 3;
    if (UiImage* bg = GetComponent<UiImage>()) bg->color = Color{0, 0, 0, 0.78431374f};
    if (SceneObject* sound = soundGobj.Get()) sound->SetActive(false);
}

void ImgTestWeaponWindow::OnHide() {
    // The scale becomes 1 whatever it was before the offer opened.
    Time::SetTimeScale(1);
    if (SceneObject* sound = soundGobj.Get()) sound->SetActive(true);
}

void ImgTestWeaponWindow::Update() {
    if (!IsShown()) return;
    // The time scale is 0 while the offer is up, so scaled time would never bring the close button
    // back.
    mytime += Time::UnscaledDeltaTime();
    SceneObject* close = FindObject("BtnClose");
    if (close && !close->ActiveSelf() && mytime >= 3) close->SetActive(true);
}

// Picks a random weapon among those not unlocked and restarts the wait for the close button. If
// all are unlocked, the weapon chosen before stays on show.
void ImgTestWeaponWindow::ChangeWeapon() {
    if (UiImage* bg = GetComponent<UiImage>()) bg->color = Color{0, 0, 0, 1};
    std::vector<int> candidates;
    const auto& weapons = Configure::Weapons();
    // The list holds rows of the weapon table, not weapon IDs, because ShowWeapon and testWeaponID
    // work with rows.
    for (size_t i = 0; i < weapons.size(); ++i)
        if (!weapons[i].UnLock()) candidates.push_back(static_cast<int>(i));
    if (SceneObject* close = FindObject("BtnClose")) close->SetActive(false);
    mytime = 0;
    if (!candidates.empty())
        ShowWeapon(candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]);
}

void ImgTestWeaponWindow::ShowWeapon(int index) {
    const auto& weapons = Configure::Weapons();
    // A row outside the table changes nothing, so testWeaponID keeps its last valid value.
    if (index < 0 || index >= static_cast<int>(weapons.size())) return;
    const Weapon& w = weapons[static_cast<size_t>(index)];
    testWeaponID = index;
    SetIcon(FindWidget<UiImage>("ImgWeaponIcon"), w.name);
    if (Text* t = FindWidget<Text>("TxtWeaponName")) t->text = w.name;
    // Each value is divided by the figure that fills its bar: damage 300, fire rate 8, clip 150,
    // reload 3. Damage 75 fills a quarter and fire rate 4 a half. A longer reload gives a fuller
    // bar.
    const std::pair<const char*, float> bars[] = {{"ImgDamageValue", w.damage / 300.0f},
                                                  {"ImgFireRateValue", w.fireRate * 0.125f},
                                                  {"ImgClipSizeValue", w.clipSize / 150.0f},
                                                  {"ImgReloadValue", w.reload / 3.0f}};
    for (const auto& [name, fill] : bars)
        if (UiImage* bar = FindWidget<UiImage>(name)) bar->SetFillAmount(fill);
}

void ImgTestWeaponWindow::Confirm() {
    AudioController::PlayClick();
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    if (!gate) return;
    Handle<ImgTestWeaponWindow> self(this);
    // Copied now, so the weapon granted is the one on offer at the press, even if the window
    // changes or goes away during the advertisement.
    const int row = testWeaponID;
    gate->LoadRewardADS(windowName + "_TrialWeapon", [self, row] {
        const auto& weapons = Configure::Weapons();
        // The callback runs later and reads the table again, so the row is checked again before it
        // is used as an index.
        if (row < 0 || row >= static_cast<int>(weapons.size())) return;
        // The two events carry different numbers: this one the table row, the next one the
        // weapon's ID. Swapping them would select the wrong weapon.
        EventManagement::PlayEvent(EventName::ADD_WEAPON_INUI, static_cast<float>(row));
        EventManagement::PlayEvent(EventName::ADD_WEAPON, static_cast<float>(weapons[static_cast<size_t>(row)].ID));
        // The weapon is already granted at this point, so a window that is gone only skips the
        // hide.
        if (ImgTestWeaponWindow* offer = self.Get()) offer->Hide();
        if (ScreenPanel* hud = HudLink::FindHud())
            if (SceneObject* b = hud->FindObject("BtnTestWeapon")) b->SetActive(false);
    });
}

// Declining moves the offer to the HUD, whose trial button then shows this weapon's icon. Hide
// runs first, so the game resumes even when there is no HUD or the row is invalid.
void ImgTestWeaponWindow::CloseOffer() {
    Hide();
    AudioController::PlayClick();
    const auto& weapons = Configure::Weapons();
    ScreenPanel* hud = HudLink::FindHud();
    if (!hud || testWeaponID < 0 || testWeaponID >= static_cast<int>(weapons.size())) return;
    SetIcon(hud->FindWidget<UiImage>("ImgTestWeapon"), weapons[static_cast<size_t>(testWeaponID)].name);
    if (SceneObject* b = hud->FindObject("BtnTestWeapon")) b->SetActive(true);
}
