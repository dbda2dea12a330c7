// PanelManager: the screen framework. Screens are opened by their class on a layer:
//   auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
// A screen that is not present is created from its layout, the template "<folder>/<name>"
// (folder "UI" unless set, name the class name without namespaces, or T::LayoutName when the
// class declares one); the screen component is the one on the layout's root, or is added to it.
// Opening puts the screen on top of its layer (an open screen keeps the layer it was made on,
// whatever layer a later open names), and runs OnOpen then (when it was not visible) OnShow. Find returns an open screen
// (visible or hidden), Hide hides it, Close hides it and destroys it (at the end of the frame;
// it is forgotten at once, so a new Open makes a new one). The two layers are canvases kept
// across scene loads, so open screens survive them. A missing layout is logged and the screen is
// made on an empty full-screen object. Without a UiSystem in the current world nothing opens
// (logged once). Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/panel_layer.h"
#include "platform/ui/screen_panel.h"

class ObjectTemplate;
class SceneObject;

class PanelManager {
public:
    using LayoutLoader = std::function<std::shared_ptr<const ObjectTemplate>(const std::string& path)>;

    template <class T>
    static T* Open(PanelLayer layer = PanelLayer::Common) {
        static_assert(std::is_base_of_v<ScreenPanel, T>);
        return static_cast<T*>(
            OpenPanel(std::type_index(typeid(T)), PanelName<T>(), layer, [](SceneObject* o) -> ScreenPanel* {
                if (T* existing = o->GetComponent<T>()) return existing;
                return o->AddComponent<T>();
            }));
    }
    template <class T>
    static T* Find() {
        return static_cast<T*>(FindPanel(std::type_index(typeid(T))));
    }
    template <class T>
    static void Hide() {
        HidePanel(FindPanel(std::type_index(typeid(T))));
    }
    template <class T>
    static void Close() {
        ClosePanel(FindPanel(std::type_index(typeid(T))));
    }

    static void HidePanel(ScreenPanel* panel);
    static void ClosePanel(ScreenPanel* panel);
    // Opens a screen that is present (visible or hidden) again, as Open does for its class: on
    // top of its layer, OnOpen, then OnShow when it was not visible. nullptr for a screen that
    // is closed or not the manager's (nothing happens), or when it ended in its call-backs.
    static ScreenPanel* Reopen(ScreenPanel* panel);
    // Whether a shown screen on the pop-up layer is modal (it blocks input to what is under it).
    static bool ModalPopUpShown();
    // Closes every open screen (a return to the title, tests).
    static void CloseAll();
    // The canvas object of a layer (made on first use).
    static SceneObject* LayerRoot(PanelLayer layer);

    // Where layouts come from: a folder of templates, or a loader of its own.
    static void SetLayoutFolder(std::string folder);
    static void SetLayoutLoader(LayoutLoader loader);

    // The layout name of a screen class.
    template <class T>
    static std::string PanelName() {
        if constexpr (requires { T::LayoutName; }) return std::string(T::LayoutName);
        else return ClassName(typeid(T).name());
    }
    static std::string ClassName(const char* mangled);

    static constexpr int kCommonSortingOrder = 100;
    static constexpr int kPopUpSortingOrder = 200;

private:
    static ScreenPanel* OpenPanel(std::type_index type, const std::string& name, PanelLayer layer,
                                  ScreenPanel* (*attach)(SceneObject*));
    static ScreenPanel* FindPanel(std::type_index type);
    static ScreenPanel* OpenPresent(ScreenPanel* panel);
};

// The screen framework's state in one UiSystem.
struct PanelManagerState {
    struct Entry {
        std::type_index type;
        Handle<ScreenPanel> panel;
    };
    std::vector<Entry> panels;
    Handle<SceneObject> layers[2];
    std::string folder = "UI";
    PanelManager::LayoutLoader loader;
};
