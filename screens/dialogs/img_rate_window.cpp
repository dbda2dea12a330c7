// ImgRateWindow: the stars, cancel and submit.
#include "screens/dialogs/img_rate_window.h"

#include <string>

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/core/transform.h"
#include "screens/dialogs/level_loading.h"
#include "screens/dialogs/screen_widgets.h"
#include "sdk/core/sdk_mgr.h"

using namespace ScreenWidgets;

namespace {
// Runs the rating prompt: the star buttons set starNum through RateStar, which also redraws the
// row, and both exits hide the panel and open the loading screen. Cancel raises RateNum by one,
// whereas Submit sets IsRate and may open the share sheet.
constexpr int kStars = 5;
std::string StarName(int i) { return "BtnStar" + std::to_string(i); }
}  // namespace

void ImgRateWindow::OnCreate() {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtExplain", lang.rate);
    SetText(*this, "TxtConfirm", lang.cancel);
    SetText(*this, "TxtSubmit", lang.submit);
    OnClick(*this, "BtnConfirm", [this] {
        Configure::SetRateNum(Configure::RateNum() + 1);
        Hide();
        OpenLevelLoading();
    });
    OnClick(*this, "BtnSubmit", [this] { Submit(); });
    // Capturing i by value gives each button its own rating: BtnStar0 rates 1 and BtnStar4 rates
    // 5.
    for (int i = 0; i < kStars; ++i) OnClick(*this, StarName(i).c_str(), [this, i] { RateStar(i + 1); });
}

// Each opening starts unrated, so stars from an earlier one do not carry over.
void ImgRateWindow::OnOpen() { RateStar(0); }

void ImgRateWindow::RateStar(int stars) {
    starNum = stars;
    for (int i = 0; i < kStars; ++i)
        if (SceneObject* star = FindObject(StarName(i)); star && star->GetTransform()->ChildCount() > 0)
            star->GetTransform()->GetChild(0)->Owner()->SetActive(starNum > i);
}

void ImgRateWindow::Submit() {
    Hide();
    OpenLevelLoading();
    // 0 means that no star was chosen; ratings 1 to 3 skip the sharing but still set IsRate below.
    if (starNum == 0 || starNum == 4 || starNum == 5) {
        VkSDK::SDKMgr::ShareOther();
        if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->HideBanner();
    }
    Configure::SetIsRate(true);
}
