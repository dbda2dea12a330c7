// ImgFeedbackWinodw: captions and the two ways on.
#include "screens/dialogs/img_feedback_winodw.h"

#include "foundation/res_manager.h"
#include "screens/dialogs/level_loading.h"
#include "screens/dialogs/screen_widgets.h"

using namespace ScreenWidgets;

// Turns the "/n" marks of the feedback caption into line breaks and gives both buttons the same
// path: hide, then open the loading screen. The replacement works in place, two characters by one:
// in "a/nb" the mark at 1 becomes the break and the search resumes at 2.
std::string ImgFeedbackWinodw::WithLineBreaks(std::string text) {
    for (size_t at = text.find("/n"); at != std::string::npos; at = text.find("/n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

void ImgFeedbackWinodw::OnCreate() {
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtName", WithLineBreaks(lang.feedback));
    SetText(*this, "TxtSubmit", lang.report);
    SetText(*this, "TxtCancel", lang.cancel);
    for (const char* name : {"BtnCancel", "BtnSubmit"})
        OnClick(*this, name, [this] {
            Hide();
            OpenLevelLoading();
        });
}
