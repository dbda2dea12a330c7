// ConsentLayer: the canvas the consent and terms dialogs open on. It is kept across scene loads
// (a dialog opened in the boot scene survives the switch to the menu scene) and draws above the
// screen framework's layers. Made on first use; main thread.
#pragma once

#include <string>

#include "platform/core/scene_object.h"

namespace VkSDK::Ad {

class ConsentLayer {
public:
    static constexpr int kSortingOrder = 300;
    // The layer's canvas object, or nullptr without a current world.
    static SceneObject* Root();
    // Creates a dialog from the layout resource `path` on the layer; nullptr (logged) when the
    // layout is missing.
    static SceneObject* Open(const std::string& path);
    // Opens the layout variant for the screen's shape and returns its root component T, or
    // nullptr (logged) when the layout is missing or lacks it.
    template <class T>
    static T* OpenDialog(const char* landscape, const char* portrait, const char* typeName) {
        SceneObject* object = Open(ForScreen(landscape, portrait));
        return object ? static_cast<T*>(Checked(object, object->GetComponent<T>(), typeName)) : nullptr;
    }
    // The layout variant for the screen's shape: `portrait` when it is narrower than it is high.
    static const char* ForScreen(const char* landscape, const char* portrait);

private:
    // `component`, or nullptr after logging and destroying an object without it.
    static void* Checked(SceneObject* object, void* component, const char* typeName);
};

}  // namespace VkSDK::Ad
