// ScreenPanel: the base of every screen class. The PanelManager creates a screen from its layout
// when it is opened and not present, keeps it while hidden and destroys it when closed, calling
// in order: OnCreate (once, after the layout exists), OnOpen (each open), OnShow (each time it
// becomes visible), OnHide (each time it stops being visible; closing a visible screen hides it
// first), OnClose (once, before it is destroyed). Routines the screen started stop when it hides
// or closes. A screen finds its widgets by name (anywhere below it) or by "a/b/c" path, and
// offers named actions to its layout (UiActionTarget). Main thread.
#pragma once

#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/ui/panel_layer.h"
#include "platform/ui/ui_action_target.h"
#include "platform/ui/ui_behaviour.h"

class ScreenPanel : public UiBehaviour, public UiActionTarget {
public:
    virtual void OnCreate() {}
    virtual void OnOpen() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnClose() {}

    PanelLayer Layer() const { return layer_; }
    // A modal pop-up blocks input to the screens under it (its layout covers them with a raycast
    // target; touch handlers ask PanelManager::ModalPopUpShown). Pop-ups are modal unless they
    // say otherwise; full screens never are.
    virtual bool IsModal() const { return layer_ == PanelLayer::PopUp; }
    bool IsShown() const { return shown_; }
    // The manager's hide and close for this screen.
    void Hide();
    void Close();

    // A widget's object by "a/b/c" path from the screen, or by name anywhere below it; nullptr
    // (logged once per screen type and name) when absent.
    SceneObject* FindObject(std::string_view nameOrPath) const;
    // The widget component of type T on that object, or nullptr (logged once).
    template <class T>
    T* FindWidget(std::string_view nameOrPath) const {
        SceneObject* o = FindObject(nameOrPath);
        if (!o) return nullptr;
        T* w = o->GetComponent<T>();
        if (!w) ReportMissing(nameOrPath, "has no widget of the asked type");
        return w;
    }

private:
    friend class PanelManager;
    void ReportMissing(std::string_view nameOrPath, const char* what) const;
    PanelLayer layer_ = PanelLayer::Common;
    bool shown_ = false;
    bool opening_ = false;
};
