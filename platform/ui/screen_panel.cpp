// ScreenPanel: widget look-up and the shortcuts to the manager.
#include "platform/ui/screen_panel.h"

#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/panel_manager.h"

// Passes hide and close on to PanelManager and looks up widgets below the screen's own transform,
// by path if the text holds a slash and by deep search otherwise.
void ScreenPanel::Hide() { PanelManager::HidePanel(this); }
void ScreenPanel::Close() { PanelManager::ClosePanel(this); }

SceneObject* ScreenPanel::FindObject(std::string_view nameOrPath) const {
    Transform* root = GetTransform();
    if (!root || nameOrPath.empty()) return nullptr;
    Transform* found =
        nameOrPath.find('/') != std::string_view::npos ? root->Find(nameOrPath) : root->FindDeep(nameOrPath);
    if (!found) {
        ReportMissing(nameOrPath, "does not exist");
        return nullptr;
    }
    return found->Owner();
}

void ScreenPanel::ReportMissing(std::string_view nameOrPath, const char* what) const {
    // One set serves all screens. The key leaves out `what`, so a widget already reported as
    // absent is not reported again for having the wrong type.
    static std::set<std::string> reported;
    const std::string key = Owner()->Name() + "/" + std::string(nameOrPath);
    if (reported.insert(key).second)
        Log::Warning("Screen '" + Owner()->Name() + "': widget '" + std::string(nameOrPath) + "' " + what);
}
