// ImgSignInWindow: the board, the claim and its rewards, the count-down.
#include "screens/menus/img_sign_in_window.h"

#include <array>
#include <cstdio>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/img_confirm_window.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/menus/day_stamp.h"
#include "screens/menus/reward_requests.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// Pays one reward per local day from two seven-row tables and draws the board that shows them. The
// lasting state is two profile values, LastDay and LoginDays; the next cell, the table in use, the
// locks and the highlight are all computed from them. A tap runs through SignIn, the advertisement
// request and then Claim, which stores both values before it grants anything. Update runs beside
// this and derives the count-down from the local clock.
enum class Icon { Store, SignIn, WeaponRow };

// One day's reward: what it grants, the caption of the confirmation and of the board, its icon.
struct Reward {
    int coins = 0, grenades = 0, medkits = 0;
    int weaponRow = -1;     // -1: none; a weapon's captions are the row's name
    const char* caption = nullptr;
    const char* board = nullptr;  // nullptr: the caption
    Icon icon = Icon::Store;
    int iconIndex = 0;
};

// Rows are indexed by day, 0 to 6. A weapon row leaves its caption null because the name is looked
// up in the weapon table when it is shown.
constexpr std::array<Reward, 7> kFirstWeek = {{
    {5000, 0, 0, -1, "X5000", nullptr, Icon::Store, 0},
    {0, 0, 0, 5, nullptr, nullptr, Icon::WeaponRow, 0},
    {15000, 0, 0, -1, "X15000", "15000", Icon::Store, 1},
    {0, 0, 0, 4, nullptr, nullptr, Icon::WeaponRow, 0},
    {30000, 0, 0, -1, "X30000", nullptr, Icon::Store, 2},
    {0, 0, 0, 2, nullptr, nullptr, Icon::WeaponRow, 0},
    {0, 0, 0, 17, nullptr, nullptr, Icon::WeaponRow, 0},
}};
constexpr std::array<Reward, 7> kLaterWeeks = {{
    {10000, 0, 0, -1, "X10000", nullptr, Icon::Store, 0},
    {0, 10, 0, -1, "Grenade X10", nullptr, Icon::SignIn, 0},
    {20000, 0, 0, -1, "X20000", nullptr, Icon::Store, 1},
    {0, 0, 10, -1, "Medkit X10", nullptr, Icon::SignIn, 1},
    {30000, 0, 0, -1, "X30000", nullptr, Icon::Store, 2},
    {0, 10, 10, -1, "Grenade X10\nMedkit X10", nullptr, Icon::SignIn, 2},
    {0, 25, 25, -1, "Grenade X25\nMedkit X25", "Grenade X25\nMedkit 25", Icon::SignIn, 3},
}};

// There is no range check, so day must be 0 to 6. ShowBoard passes its loop index, and Claim gets
// a day that has just matched WeekPosition().
const Reward& RewardOf(int day, bool firstWeek) {
    return (firstWeek ? kFirstWeek : kLaterWeeks)[static_cast<size_t>(day)];
}

// A row outside the loaded weapon table gives an empty name instead of reading past the end.
std::string WeaponName(int row) {
    const auto& rows = Configure::Weapons();
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].name : std::string();
}

// A row with weaponRow -1 must have a caption, since a std::string cannot be built from a null
// pointer.
std::string Caption(const Reward& r) { return r.weaponRow >= 0 ? WeaponName(r.weaponRow) : r.caption; }
std::string BoardCaption(const Reward& r) { return r.board ? r.board : Caption(r); }

ResManager::ImagePtr IconOf(const Reward& r) {
    switch (r.icon) {
        case Icon::Store: return ResManager::ImageAt(ResManager::StoreItem(), r.iconIndex);
        case Icon::SignIn: return ResManager::ImageAt(ResManager::SignInItem(), r.iconIndex);
        case Icon::WeaponRow: return ResManager::WeaponIconOf(WeaponName(r.weaponRow));
    }
    return nullptr;
}

// Amounts are added to what the profile holds, and a zero amount skips its setter. A weapon row
// beyond the loaded table unlocks nothing.
void Grant(const Reward& r) {
    if (r.grenades) Configure::SetGrenadeNum(Configure::GrenadeNum() + r.grenades);
    if (r.medkits) Configure::SetMedkitNum(Configure::MedkitNum() + r.medkits);
    if (r.weaponRow >= 0)
        if (const auto& rows = Configure::Weapons(); r.weaponRow < static_cast<int>(rows.size()))
            rows[static_cast<size_t>(r.weaponRow)].SetUnLock(1);
    if (r.coins) RewardRequests::GrantCoins(r.coins);
}

// In C++ the remainder takes the sign of the dividend, so 7 is added before the second remainder:
// -1 gives -1, then 6, and the result stays 6.
int Mod7(int v) { return ((v % 7) + 7) % 7; }
// Subtracting this from LoginDays gives the number of claims before today, which stays the same
// before and after today's claim.
int Signed() { return ImgSignInWindow::IsAreadySignIn() ? 1 : 0; }

std::string TwoDigits(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v));
    return buf;
}

SceneObject* DayButton(const ScreenPanel& s, int day) { return s.FindObject("BtnSignInDate" + std::to_string(day + 1)); }

}  // namespace

bool ImgSignInWindow::IsAreadySignIn() { return Configure::LastDay() == TodayStamp(); }
// Today's claim is left out so that the table does not change under the player on the seventh day.
// With LoginDays 7 just after that claim, 7 - 1 = 6 is still the first week; the next day 7 - 0 =
// 7 is not.
bool ImgSignInWindow::IsFirstSignIn() { return Configure::LoginDays() - Signed() < 7; }
int ImgSignInWindow::WeekPosition() { return Mod7(Configure::LoginDays()); }

void ImgSignInWindow::OnCreate() {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    for (int day = 0; day < 7; ++day) {
        // The day is captured by value, so each button keeps its own index after the loop ends.
        ScreenWidgets::OnClickWithSound(*this, "BtnSignInDate" + std::to_string(day + 1), [this, day] { SignIn(day); });
        ScreenWidgets::SetText(ScreenWidgets::Child(DayButton(*this, day), "TxtReceived"),
                             ScreenWidgets::WithArgument(lang.day, std::to_string(day + 1)));
    }
    ScreenWidgets::OnClickWithSound(*this, "BtnClose", [this] { Hide(); });
    ScreenWidgets::SetText(*this, "TxtName", lang.dailyReward);
}

void ImgSignInWindow::OnOpen() { ShowBoard(); }

void ImgSignInWindow::ShowBoard() {
    const int s = Signed();
    const int p = Configure::LoginDays();
    if (SceneObject* board = FindObject("ImgSignInBoard")) {
        Transform* t = board->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            SceneObject* cell = t->GetChild(i)->Owner();
            // Cells are matched by child position, so the children of ImgSignInBoard must stand in
            // day order. With three claims and none today, cells 0 to 2 are locked and cell 3 is
            // highlighted. After today's claim p is 4 and s is 1, so cell 3 is locked too and
            // keeps the highlight.
            ScreenWidgets::SetActive(ScreenWidgets::Child(cell, "ImgLock"), i < Mod7(p));
            ScreenWidgets::SetActive(ScreenWidgets::Child(cell, "ImgSelect"), i == Mod7(p - s));
        }
    }
    const bool firstWeek = p - s < 7;
    for (int day = 0; day < 7; ++day) {
        SceneObject* button = DayButton(*this, day);
        // These are the four days whose icon differs between the two tables. Days 0, 2 and 4 use
        // the same store image in both, so their cells need no switch.
        if (day == 1 || day == 3 || day == 5 || day == 6) {
            ScreenWidgets::SetActive(ScreenWidgets::Child(button, "ImgItemIcon"), firstWeek);
            ScreenWidgets::SetActive(ScreenWidgets::Child(button, "ImgLoopItemIcon"), !firstWeek);
        }
        ScreenWidgets::SetText(ScreenWidgets::Child(button, "TxtItemName"), BoardCaption(RewardOf(day, firstWeek)));
    }
    ScreenWidgets::SetActive(*this, "TxtNextReward", s == 1);
}

void ImgSignInWindow::ShowImgSelect(bool show) {
    SceneObject* board = FindObject("ImgSignInBoard");
    if (!board) return;
    const int selected = Mod7(Configure::LoginDays() - Signed());
    Transform* t = board->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        ScreenWidgets::SetActive(ScreenWidgets::Child(t->GetChild(i)->Owner(), "ImgSelect"), show && i == selected);
}

void ImgSignInWindow::SignIn(int day) {
    // Tested before the request, so a tap on a wrong cell or after today's claim starts no
    // advertisement.
    if (IsAreadySignIn() || day != WeekPosition()) return;
    // A handle instead of a raw pointer, because the pop-up may be gone when the reward arrives;
    // Claim then gets null.
    Handle<ImgSignInWindow> self(this);
    RewardRequests::Ask("SignInWindow", [self, day] {
        // Re-checked now: the reward may come after midnight, or after another claim of today.
        if (IsAreadySignIn() || day != WeekPosition()) {
            Log::Info("ImgSignInWindow: a stale claim of day " + std::to_string(day + 1) + " is dropped");
            return;
        }
        Claim(day, self.Get());
    });
}

void ImgSignInWindow::Claim(int day, ImgSignInWindow* window) {
    // Both profile values are written before the reward is paid, so a second callback for today
    // fails the re-check in SignIn.
    Configure::SetLastDay(TodayStamp());
    const int claims = Configure::LoginDays() + 1;
    Configure::SetLoginDays(claims);
    VkSDK::SDKMgr::Event("SignIn_" + std::to_string(claims));
    auto* confirm = PanelManager::Open<ImgConfirmWindow>(PanelLayer::PopUp);
    // claims - 1 is the count before this claim. The seventh claim tests 6 < 7 and takes the last
    // first-week row; the eighth tests 7 < 7, fails, and takes row 0 of the later weeks.
    const Reward& reward = RewardOf(day, claims - 1 < 7);
    Grant(reward);
    if (confirm) confirm->ShowReward(Caption(reward), IconOf(reward));
    // The reward is already paid here, so a missing window skips just the redraw.
    if (!window) return;
    ScreenWidgets::SetActive(ScreenWidgets::Child(DayButton(*window, day), "ImgLock"), true);
    ScreenWidgets::SetActive(*window, "TxtNextReward", true);
    window->ShowImgSelect(false);
}

void ImgSignInWindow::Update() {
    const LocalDateTime now = DateTime::Now();
    // Each part counts down to the last second of the day: at 21:15:30 the three are 2, 44 and 29,
    // shown as 02:44:29.
    hour = static_cast<float>(23 - now.hour);
    minute = static_cast<float>(59 - now.minute);
    second = static_cast<float>(59 - now.second);
    if (!IsShown()) return;
    const std::string& caption = ResManager::GetLanguageManager().CurLanguage().nextReward;
    ScreenWidgets::SetText(*this, "TxtNextReward",
                         caption + TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second));
}
