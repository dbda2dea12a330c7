// PanelManager: layers, creation from layouts and the call-back order.
#include "platform/ui/panel_manager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {
// Opens, hides and destroys screens; the list of open ones, the layer roots and the layout source
// live in the UiSystem, and calls that need them give up when there is none. Opening finds or
// creates the screen, then OpenPresent activates it and runs its call-backs. Closing takes it off
// the list first, then hides and destroys it. Call-backs may destroy the screen they run on, so a
// handle is checked after them before the raw pointer is used again.
PanelManagerState* State() {
    UiSystem* ui = UiSystem::Require("PanelManager");
    return ui ? &ui->Panels() : nullptr;
}

void Stretch(RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

// Compares addresses without dereferencing panel, so callers can ask about a screen that is
// already gone. A null panel would match an entry whose screen has died, so callers rule out null
// first.
std::vector<PanelManagerState::Entry>::iterator EntryOf(PanelManagerState& s, const ScreenPanel* panel) {
    return std::find_if(s.panels.begin(), s.panels.end(), [&](const auto& e) { return e.panel.Get() == panel; });
}
}  // namespace

std::string PanelManager::ClassName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the raw name is used. The demangled text is a malloc buffer that the
    // caller must free, and free accepts null.
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Keeps what follows the last "::", so "game::ui::Shop" becomes "Shop".
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void PanelManager::SetLayoutFolder(std::string folder) {
    if (PanelManagerState* s = State()) s->folder = std::move(folder);
}

void PanelManager::SetLayoutLoader(LayoutLoader loader) {
    if (PanelManagerState* s = State()) s->loader = std::move(loader);
}

SceneObject* PanelManager::LayerRoot(PanelLayer layer) {
    PanelManagerState* s = State();
    World* world = World::Current();
    if (!s || !world) return nullptr;
    Handle<SceneObject>& slot = s->layers[layer == PanelLayer::PopUp ? 1 : 0];
    // A root that has been destroyed leaves an empty handle, and a new root is then made in its
    // place.
    if (SceneObject* existing = slot.Get()) return existing;
    SceneObject* root = world->CreateObject(layer == PanelLayer::PopUp ? "PopUpLayer" : "CommonLayer");
    root->UseTransform<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = layer == PanelLayer::PopUp ? kPopUpSortingOrder : kCommonSortingOrder;
    world->DontDestroyOnLoad(root);
    slot = Handle<SceneObject>(root);
    return root;
}

ScreenPanel* PanelManager::FindPanel(std::type_index type) {
    PanelManagerState* s = State();
    if (!s) return nullptr;
    // Entries of screens destroyed without ClosePanel must go first: the loop stops at the first
    // entry of the type, so a dead one would hide a newer live one behind it.
    std::erase_if(s->panels, [](const auto& e) { return !e.panel; });
    for (auto& e : s->panels)
        if (e.type == type) return e.panel.Get();
    return nullptr;
}

bool PanelManager::ModalPopUpShown() {
    PanelManagerState* s = State();
    if (!s) return false;
    for (auto& e : s->panels)
        if (ScreenPanel* p = e.panel.Get(); p && p->shown_ && p->layer_ == PanelLayer::PopUp && p->IsModal())
            return true;
    return false;
}

ScreenPanel* PanelManager::OpenPanel(std::type_index type, const std::string& name, PanelLayer layer,
                                     ScreenPanel* (*attach)(SceneObject*)) {
    PanelManagerState* s = State();
    World* world = World::Current();
    if (!s || !world) return nullptr;
    SceneObject* layerRoot = LayerRoot(layer);
    ScreenPanel* panel = FindPanel(type);
    if (!panel) {
        const std::string path = s->folder.empty() ? name : s->folder + "/" + name;
        std::shared_ptr<const ObjectTemplate> layout =
            s->loader ? s->loader(path) : Resources::Load<ObjectTemplate>(path);
        SceneObject* object = layout ? Instantiate(*layout, layerRoot->GetTransform()) : nullptr;
        if (!object) {
            Log::Error("PanelManager: no layout '" + path + "' for the screen '" + name + "'; an empty screen is used");
            object = world->CreateObject(name, layerRoot->GetTransform());
            Stretch(object->UseTransform<RectTransform>());
        } else if (!dynamic_cast<RectTransform*>(object->GetTransform())) {
            // A layout root with a plain transform gets a rectangle filling the layer; one that
            // already has a RectTransform keeps the anchors of its layout.
            Stretch(object->UseTransform<RectTransform>());
        }
        panel = attach(object);
        panel->layer_ = layer;
        // Listed before OnCreate runs, so a Find or Open of the same class inside that call-back
        // gets this screen and does not make a second.
        s->panels.push_back({type, Handle<ScreenPanel>(panel)});
        Handle<ScreenPanel> alive(panel);
        panel->OnCreate();
        // ClosePanel destroys at the end of the frame, so a screen closed in OnCreate can still
        // have a live handle; the destroy request has to be tested too.
        if (!alive || panel->IsDestroyRequested()) return nullptr;
    } else if (panel->layer_ != layer) {
        // A screen keeps the layer it was made on: a top bar opened on the pop-up layer stays
        // above the full screens when a later caller opens it on the other one.
        Log::Info("PanelManager: '" + name + "' stays on the layer it was opened on");
    }
    return OpenPresent(panel);
}

ScreenPanel* PanelManager::Reopen(ScreenPanel* panel) {
    PanelManagerState* s = State();
    if (!panel || !s || EntryOf(*s, panel) == s->panels.end()) return nullptr;
    return OpenPresent(panel);
}

ScreenPanel* PanelManager::OpenPresent(ScreenPanel* panel) {
    // Stops endless recursion when OnOpen or OnShow opens its own screen again.
    if (panel->opening_) {
        Log::Warning("PanelManager: '" + panel->Owner()->Name() + "' was asked to open while it is opening; ignored");
        return panel;
    }
    Handle<ScreenPanel> alive(panel);
    panel->GetTransform()->SetAsLastSibling();
    const bool wasShown = panel->shown_;
    panel->opening_ = true;
    panel->Owner()->SetActive(true);
    if (alive) panel->OnOpen();
    // OnShow is for the change from hidden to visible. If OnOpen closed the screen, ClosePanel
    // left it inactive, and the ActiveSelf test keeps OnShow from running.
    if (alive && !wasShown && !panel->shown_ && panel->Owner()->ActiveSelf()) {
        // Set before OnShow, because HidePanel ignores a screen that is not shown and a Hide from
        // inside OnShow would be lost.
        panel->shown_ = true;
        panel->OnShow();
    }
    if (!alive) return nullptr;
    panel->opening_ = false;
    return panel->IsDestroyRequested() ? nullptr : panel;
}

void PanelManager::HidePanel(ScreenPanel* panel) {
    if (!panel || !panel->shown_) return;
    Handle<ScreenPanel> alive(panel);
    // Cleared before OnHide, so a Hide or Close made inside that call-back does not run OnHide a
    // second time.
    panel->shown_ = false;
    panel->OnHide();
    if (!alive) return;
    panel->StopAllRoutines();
    panel->Owner()->SetActive(false);
}

void PanelManager::ClosePanel(ScreenPanel* panel) {
    PanelManagerState* s = State();
    if (!panel || !s) return;
    auto it = EntryOf(*s, panel);
    if (it == s->panels.end()) return;  // already closed
    // Erased before the call-backs: a nested Close finds no entry and returns, and a nested Open
    // of the class makes a new screen.
    s->panels.erase(it);
    Handle<ScreenPanel> alive(panel);
    panel->opening_ = false;
    HidePanel(panel);
    if (alive) panel->OnClose();
    if (!alive) return;
    panel->Owner()->SetActive(false);  // gone from view now, destroyed at the end of the frame
    Destroy(panel->Owner());
}

void PanelManager::CloseAll() {
    PanelManagerState* s = State();
    if (!s) return;
    // Works on a copy of the handles, since ClosePanel erases from the list and would invalidate
    // iterators into it. The latest created screen closes first, and screens destroyed by
    // another's call-back are skipped.
    std::vector<Handle<ScreenPanel>> open;
    for (auto& e : s->panels) open.push_back(e.panel);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (ScreenPanel* p = it->Get()) ClosePanel(p);
}
