// The talent preview and result pop-ups.
#include "screens/menus/img_talent_pop_ups.h"

#include "foundation/res_manager.h"
#include "platform/core/transform.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/menus/img_talent_window.h"
#include "screens/menus/talent_score.h"
#include "screens/menus/talent_table.h"

namespace {

// Fills two pop-ups that show what a talent's latest level changed. Each TalentUp turns the key
// into a table index and hands it with the current level to ShowStep, which writes the before and
// after texts for both. The preview also shifts its body to point at the talent's icon on the
// talent screen, which it finds through PanelManager. A level must therefore be stored before
// TalentUp is called.
const char* const kArrows[] = {"ImgDownLeft", "ImgDown", "ImgUp", "ImgUpLeft"};

// The texts both pop-ups share for talent `index` at level `level`; `levelPrefix` goes before
// the two level numbers.
void ShowStep(ScreenPanel& s, int index, int level, const std::string& levelPrefix) {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    // The index is used unchecked; both callers return first when IndexOf gives a negative value.
    const TalentInfo& t = TalentTable::All()[static_cast<size_t>(index)];
    ScreenWidgets::SetText(s, "TxtTalent", lang.*t.name);
    ScreenWidgets::SetText(s, "TxtName", lang.*t.name);
    ScreenWidgets::SetText(s, "TxtIntroduce", lang.*t.explain);
    // The level passed in is the one already reached, so level 3 is shown as the step from 2 to 3.
    ScreenWidgets::SetText(s, "TxtUpBeforeLevel", levelPrefix + std::to_string(level - 1));
    ScreenWidgets::SetText(s, "TxtUpAfterLevel", levelPrefix + std::to_string(level));
    ScreenWidgets::SetText(s, "TxtUpBeforeTalent", std::to_string(TalentTable::BonusPercent(index, level - 1)) + "%");
    ScreenWidgets::SetText(s, "TxtUpAfterTalent", std::to_string(TalentTable::BonusPercent(index, level)) + "%");
    ScreenWidgets::SetText(s, "TxtUpBeforeScore", std::to_string(TalentScore::Score(index, level - 1)));
    ScreenWidgets::SetText(s, "TxtUpAfterScore", std::to_string(TalentScore::Score(index, level)));
}

void WireClose(ScreenPanel& s) {
    ScreenWidgets::OnClickWithSound(s, "BtnClose", [&s] { s.Hide(); });
    ScreenWidgets::SetText(s, "TxtScore", ResManager::GetLanguageManager().CurLanguage().score);
}

}  // namespace

void ImgTalentPreviewWindow::OnCreate() { WireClose(*this); }

void ImgTalentPreviewWindow::TalentUp(const std::string& talent) {
    // The pop-up can be used again for another talent, so the arrow of the last one must go first.
    for (const char* arrow : kArrows) ScreenWidgets::SetActive(*this, arrow, false);
    const int index = TalentTable::IndexOf(talent);
    if (index < 0) return;
    ShowStep(*this, index, TalentTable::Level(index), "LV");
    const TalentInfo& t = TalentTable::All()[static_cast<size_t>(index)];
    SceneObject* arrow = FindObject(std::string("ImgBg/") + t.arrow);
    SceneObject* body = FindObject("ImgBg");
    ImgTalentWindow* screen = PanelManager::Find<ImgTalentWindow>();
    SceneObject* icon = screen ? screen->FindObject(std::string("Img") + t.key + "Icon") : nullptr;
    if (arrow && body && icon) {
        Transform* b = body->GetTransform();
        // The arrow lies under ImgBg and moves with it, so shifting the body by icon minus arrow
        // puts the arrow on the icon. With the arrow at (100, 50) and the icon at (160, 20), the
        // body moves by (60, -30). Without the talent screen there is no icon and the body stays
        // put.
        b->SetPosition(b->Position() + (icon->GetTransform()->Position() - arrow->GetTransform()->Position()));
    }
    ScreenWidgets::SetActive(arrow, true);
}

void ImgGetTalentWindow::OnCreate() { WireClose(*this); }

void ImgGetTalentWindow::TalentUp(const std::string& talent) {
    const int index = TalentTable::IndexOf(talent);
    if (index < 0) return;
    // The same index picks the table row and the image, so the talent images must be in table
    // order.
    ScreenWidgets::SetImage(FindObject("ImgIcon"), ResManager::ImageAt(ResManager::Talent(), index));
    ShowStep(*this, index, TalentTable::Level(index), "");
}
