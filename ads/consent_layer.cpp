// ConsentLayer: the persistent canvas of the consent dialogs.
#include "ads/consent_layer.h"

#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/content/resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace VkSDK::Ad {

// Creates dialogs from layout resources under one kept canvas. OpenDialog picks the variant with
// ForScreen, has Open instantiate it under Root, and passes the result through Checked before the
// caller gets a typed pointer.
SceneObject* ConsentLayer::Root() {
    static Handle<SceneObject> kept;
    // Once the kept canvas is gone, the call falls through and builds a new one.
    if (SceneObject* alive = kept.Get()) return alive;
    World* world = World::Current();
    if (!world) return nullptr;
    SceneObject* root = world->CreateObject("ConsentLayer");
    root->UseTransform<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    world->DontDestroyOnLoad(root);
    kept = Handle<SceneObject>(root);
    return root;
}

SceneObject* ConsentLayer::Open(const std::string& path) {
    SceneObject* root = Root();
    // Without a world this returns before the layout is loaded, so nothing is logged.
    if (!root) return nullptr;
    auto layout = Resources::Load<ObjectTemplate>(path);
    if (!layout) {
        Log::Error("ConsentLayer: the dialog layout " + path + " is missing; the dialog cannot open");
        return nullptr;
    }
    return Instantiate(*layout, root->GetTransform());
}

// Works on void* so that one body serves every T. OpenDialog's cast back is valid because the
// pointer started as that same T*. Destroying the object keeps an unusable dialog off the canvas.
void* ConsentLayer::Checked(SceneObject* object, void* component, const char* typeName) {
    if (component) return component;
    Log::Error(std::string("ConsentLayer: the layout ") + object->Name() + " has no " + typeName + " at its root");
    Destroy(object);
    return nullptr;
}

const char* ConsentLayer::ForScreen(const char* landscape, const char* portrait) {
    // A square screen counts as landscape: 1080 by 1920 gives portrait, 1080 by 1080 landscape.
    return Screen::Width() < Screen::Height() ? portrait : landscape;
}

}  // namespace VkSDK::Ad
