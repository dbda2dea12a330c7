// ImgLoadWindow: the loading routine and the level-start events.
#include "screens/level_flow/img_load_window.h"

#include <algorithm>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/level_event_suffix.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/hud_link.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "sdk/core/sdk_mgr.h"

int ImgLoadWindow::SceneChapter() {
    const int chapter = Configure::CurChapter();
    if (Configure::CurGameMode() == GameMode::CommonMode && Configure::PlayerType() != 0) {
        // Chapter 0 then loads scene 2, "Snow", at build index 4, and chapter 2 loads scene 0,
        // "Factory", at build index 2.
        if (chapter == 0) return 2;
        if (chapter == 2) return 0;
    }
    return chapter;
}

std::string ImgLoadWindow::FirstStartKey() {
    // The clamp protects only the name lookup: with six names, chapter 7 would be reported as
    // index 5, "DesertNight", while the build index still uses the unclamped chapter.
    const int scene = std::clamp(SceneChapter(), 0, static_cast<int>(chapterName.size()) - 1);
    std::string level = std::to_string(Configure::CurLevel());
    // Pads to three digits: 7 becomes "007" and 12 becomes "012", while longer numbers are left as
    // they are.
    if (level.size() < 3) level.insert(0, 3 - level.size(), '0');
    return std::string("FirstStart_") + GameModeName(Configure::CurGameMode()) + "_Chapter" + chapterName[scene] +
           "_Level" + level;
}

void ImgLoadWindow::OnCreate() { tips = ResManager::GetLanguageManager().CurLanguage().tips; }

void ImgLoadWindow::OnOpen() {
    if (AudioController* audio = AudioController::Instance())
        if (AudioSource* music = audio->musicAudio.Get()) music->Stop();
    if (Text* t = FindWidget<Text>("TxtTips"); t && !tips.empty())
        t->text = tips[static_cast<size_t>(Random::Range(0, static_cast<int>(tips.size())))];
    StartRoutine(LoadRoutine(), "LoadRoutine");
    // The banner stays up for the life of this screen; OnHide takes it down.
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->ShowBanner("LoadWindow", false);
    VkSDK::SDKMgr::Event("EquipWeapons_" + Configure::CurrentWeapon().name);
    if (Configure::CurGameMode() == GameMode::CommonMode && Configure::CurChapter() == 0 && Configure::CurLevel() <= 9)
        VkSDK::SDKMgr::Event("GameStart_" + LevelEventSuffix());
}

void ImgLoadWindow::OnHide() {
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->HideBanner();
}

Routine ImgLoadWindow::LoadRoutine() {
    co_await NextFrame();
    const std::string key = FirstStartKey();
    // The stored key marks this mode, scene and level as already reported, so the event is sent on
    // the first start only. HasKey tests just its presence.
    if (!Prefs::HasKey(key)) {
        VkSDK::SDKMgr::Event(key);
        Prefs::SetString(key, "");
    }
    asyncLoad = SceneManager::LoadSceneAsync(SceneBuildIndex());
    // Holds the loaded scene back so that it cannot replace the screen while the bar is still
    // filling.
    if (asyncLoad) asyncLoad->SetAllowSceneActivation(false);
    UiImage* bar = FindWidget<UiImage>("ImgLoad");
    // The bar follows time, not loading progress: at 0.25 a second it takes about 3.6 seconds from
    // empty to 0.9. Without a bar the wait is skipped.
    while (bar && bar->FillAmount() < 0.9f) {
        co_await NextFrame();
        bar->SetFillAmount(bar->FillAmount() + Time::DeltaTime() * 0.25f);
    }
    if (asyncLoad) asyncLoad->SetAllowSceneActivation(true);
    ScreenPanel* hud = HudLink::OpenHud();
    // The HUD could be closed during the half second of waits below, so it is kept as a handle and
    // looked up again afterwards.
    Handle<ScreenPanel> hudHandle(hud);
    if (hud)
        if (SceneObject* b = hud->FindObject("BtnTestWeapon")) b->SetActive(false);
    co_await WaitSeconds(0.1f);
    if (asyncLoad) asyncLoad->SetAllowSceneActivation(true);
    co_await WaitSeconds(0.3f);
    if (bar) bar->SetFillAmount(1);
    co_await WaitSeconds(0.1f);
    const bool offer = testWeapon;
    Close();  // ends this routine at its next wait: the rest runs now
    hud = hudHandle.Get();
    HudLink::AllowControls(hud, true);
    const auto& weapons = Configure::Weapons();
    // Owning every weapon leaves nothing to try, so the offer is skipped.
    const bool anyLocked = std::any_of(weapons.begin(), weapons.end(), [](const Weapon& w) { return !w.UnLock(); });
    if (anyLocked && offer) {
        if (auto* trial = PanelManager::Open<ImgTestWeaponWindow>(PanelLayer::PopUp)) {
            trial->windowName = "LoadWindow";
            trial->ChangeWeapon();
            // In the first game the trial window is hidden again and only supplies testWeaponID,
            // whose icon goes on the HUD's trial button.
            if (UIController::GameNum() == 0) {
                trial->Hide();
                if (hud) {
                    const int row = trial->testWeaponID;
                    if (UiImage* img = hud->FindWidget<UiImage>("ImgTestWeapon"))
                        if (row >= 0 && row < static_cast<int>(weapons.size()))
                            if (auto icon = ResManager::WeaponIconOf(weapons[static_cast<size_t>(row)].name))
                                img->sprite = Sprite::FromImage(icon);
                    if (SceneObject* b = hud->FindObject("BtnTestWeapon")) b->SetActive(true);
                }
            }
        }
    }
    // Counted last, because the test above must still see 0 during the first game.
    UIController::SetGameNum(UIController::GameNum() + 1);
}
