// ImgTalentWindow: the talents, the two upgrades and the roulette.
#include "screens/menus/img_talent_window.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/img_coin_insufficient_window.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/menus/img_talent_pop_ups.h"
#include "screens/menus/reward_requests.h"
#include "screens/menus/talent_score.h"
#include "screens/menus/talent_table.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// Raises a random talent for coins or an advertisement and plays a roulette that ends on it.
// UpGrade and UpGradeADS both start UpGradeSequence under one routine name, and IsUpGrading uses
// that name to refuse a second start. The sequence draws and stores the result first, so what
// follows is display. Refresh rebuilds the screen from the profile and decides which upgrade
// button shows. The button names here must follow the order of TalentTable, because one index
// serves both.
constexpr const char* kButtons[] = {"BtnReload", "BtnGoldUpGrade", "BtnClipSize",
                                    "BtnRobust", "BtnFireRate",    "BtnDamage"};

// A draw in 0..5 that differs from `current` and, when `avoidPick`, from `pick`. A random source
// that keeps repeating a refused value cannot stall the roulette: after a bounded number of draws
// the next allowed index after the last draw is taken.
int DrawOther(int current, int pick, bool avoidPick) {
    // At most two of the six indexes are refused, so an allowed one exists and the fallback walk
    // below must end.
    auto allowed = [&](int n) { return n != current && !(avoidPick && n == pick); };
    int n = 0;
    // When the tries run out, n still holds the last refused draw, and the walk starts there: from
    // 5 the next index is (5 + 1) % 6 = 0.
    for (int tries = 0; tries < 64; ++tries)
        if (allowed(n = Random::Range(0, TalentTable::kCount))) return n;
    while (!allowed(n)) n = (n + 1) % TalentTable::kCount;
    return n;
}

}  // namespace

void ImgTalentWindow::OnCreate() {
    if (Button* b = FindWidget<Button>("BtnUpGrade")) b->onClick.AddListener([this] { UpGrade(); }, this);
    if (Button* b = FindWidget<Button>("BtnUpGradeADS")) b->onClick.AddListener([this] { UpGradeADS(); }, this);
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    talents.clear();
    for (int i = 0; i < TalentTable::kCount; ++i) {
        const TalentInfo& t = TalentTable::All()[static_cast<size_t>(i)];
        SceneObject* button = FindObject(kButtons[i]);
        // A missing button still adds an entry, so positions in talents stay equal to table
        // indexes.
        talents.emplace_back(button ? button->GetTransform() : nullptr);
        if (Button* b = button ? button->GetComponent<Button>() : nullptr)
            b->onClick.AddListener([key = std::string(t.key)] {
                if (auto* preview = PanelManager::Open<ImgTalentPreviewWindow>(PanelLayer::PopUp)) preview->TalentUp(key);
                AudioController::PlayClick();
            }, this);
        ScreenWidgets::SetText(*this, std::string("Txt") + t.key, lang.*t.name);
    }
    ScreenWidgets::SetText(*this, "TxtTalent", lang.talent);
    ScreenWidgets::SetText(*this, "TxtUpGrade", lang.upGrade);
    ScreenWidgets::SetText(*this, "TxtUpGradeADS", lang.upGrade);
    ScreenWidgets::SetText(*this, "TxtFree", "AD");
}

void ImgTalentWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    // No index equals -1, so this turns every highlight off, including one left by a roulette that
    // was stopped when the screen was hidden.
    Highlight(-1);
    Refresh();
}

void ImgTalentWindow::OnHide() { StopRoutine(kUpGradeRoutine); }

void ImgTalentWindow::Refresh() {
    for (int i = 0; i < TalentTable::kCount; ++i) {
        const std::string key = TalentTable::All()[static_cast<size_t>(i)].key;
        const int level = TalentTable::Level(i);
        ScreenWidgets::SetText(*this, "Txt" + key + "Lv", "LV:" + std::to_string(level));
        ScreenWidgets::SetActive(*this, "Img" + key + "Lock", level <= 0);
    }
    const int total = Configure::TalentLv();
    ScreenWidgets::SetText(*this, "TxtLevel", std::to_string(total));
    ScreenWidgets::SetText(*this, "TxtLevelScore", std::to_string(TalentScore::CombatScore()));
    const int price = Configure::UpGradePrice();
    ScreenWidgets::SetText(*this, "TxtPrice", std::to_string(price));
    const bool affordable = Configure::Coin() >= price;
    ScreenWidgets::SetActive(*this, "ImgBuy", affordable);
    ScreenWidgets::SetActive(*this, "ImgBuyADS", affordable);
    // With a total of 0 or 1 the coin button shows; with 2, 2 + 1 = 3 divides by three and the
    // advertisement button shows instead. The sum is made in long long so that the largest int
    // cannot overflow.
    const bool byAdvertisement = (static_cast<long long>(total) + 1) % 3 == 0;
    ScreenWidgets::SetActive(*this, "BtnUpGradeADS", byAdvertisement);
    ScreenWidgets::SetActive(*this, "BtnUpGrade", !byAdvertisement);
}

void ImgTalentWindow::UpGrade() {
    if (IsUpGrading()) return;
    const int price = Configure::UpGradePrice();
    if (Configure::Coin() >= price) {
        // The price is taken before the routine starts. Its RaiseRandomTalent raises REFRESH_COIN,
        // and the top bar then reads the reduced balance.
        Configure::SetCoin(Configure::Coin() - price);
        StartRoutine(UpGradeSequence(), kUpGradeRoutine);
    } else {
        PanelManager::Open<ImgCoinInsufficientWindow>(PanelLayer::PopUp);
    }
}

void ImgTalentWindow::UpGradeADS() {
    if (IsUpGrading()) return;
    AudioController::PlayClick();
    Handle<ImgTalentWindow> self(this);
    RewardRequests::Ask("UpGradeTalent", [self] {
        ImgTalentWindow* screen = self.Get();
        // Checked again when the reward arrives, since the screen may have been hidden or another
        // roulette started in the meantime.
        if (screen && screen->IsShown() && !screen->IsUpGrading()) {
            screen->StartRoutine(screen->UpGradeSequence(), kUpGradeRoutine);
            return;
        }
        // The reward has been earned, so the talent is raised without the display instead of being
        // dropped.
        RaiseRandomTalent();
        if (screen && screen->IsShown()) screen->Refresh();
    });
}

int ImgTalentWindow::RaiseRandomTalent() {
    const int pick = Random::Range(0, TalentTable::kCount);
    // Stored before the two events below, so the total that is sent includes this raise.
    TalentTable::SetLevel(pick, TalentTable::Level(pick) + 1);
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
    VkSDK::SDKMgr::Event("TanletLvUp_" + std::to_string(Configure::TalentLv()));
    return pick;
}

void ImgTalentWindow::Highlight(int current) {
    for (int i = 0; i < static_cast<int>(talents.size()); ++i)
        if (Transform* t = talents[static_cast<size_t>(i)].Get())
            ScreenWidgets::SetActive(ScreenWidgets::Child(t->Owner(), "ImgUp"), i == current);
}

Routine ImgTalentWindow::UpGradeSequence() {
    // The wait grows by one frame time per step, which slows the roulette. At a steady 0.04 s the
    // steps come at 0.08, 0.12 and so on to 0.24 with free draws, 0.28 avoids the result, and 0.32
    // lands on it.
    float waitTime = Time::DeltaTime();
    int current = -1;
    // Drawn and stored before the first wait, so stopping the routine later cannot lose the
    // upgrade.
    const int pick = RaiseRandomTalent();
    co_await WaitSeconds(waitTime);
    for (;;) {
        waitTime += Time::DeltaTime();
        // Near the end the result is kept out of the draw, so the last step visibly moves onto it.
        current = DrawOther(current, pick, waitTime >= 0.25f);
        if (waitTime >= 0.3f) current = pick;
        Highlight(current);
        if (waitTime >= 0.3f) break;
        if (AudioController* audio = AudioController::Instance()) AudioController::PlayOneShot(audio->talentJump);
        co_await WaitSeconds(waitTime);
    }
    co_await WaitSeconds(0.5f);
    // The pop-up reads the level from the table, which already holds the raised value.
    if (auto* result = PanelManager::Open<ImgGetTalentWindow>(PanelLayer::PopUp))
        result->TalentUp(TalentTable::All()[static_cast<size_t>(pick)].key);
    // Left until after the roulette, so the level texts do not give the result away early.
    Refresh();
    if (AudioController* audio = AudioController::Instance()) AudioController::PlayOneShot(audio->talentUpgrade);
}
