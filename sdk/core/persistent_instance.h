// PersistentInstance: the lookup behind the SDK's single components (SDKMgr, the dispatcher,
// the cross-promotion manager): the kept handle when it is alive, else the first such
// component in the loaded scenes (not marked to survive loads), else a new object of the given
// name with the component, kept across scene loads. nullptr only without a current world.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace VkSDK {

template <class T>
T* PersistentInstance(Handle<T>& kept, const char* objectName) {
    if (T* alive = kept.Get()) return alive;
    World* world = World::Current();
    if (!world) return nullptr;
    T* found = world->template FindObjectOfType<T>();
    if (!found) {
        SceneObject* object = world->CreateObject(objectName);
        found = object->template AddComponent<T>();
        world->DontDestroyOnLoad(object);
    }
    kept = Handle<T>(found);
    return found;
}

}  // namespace VkSDK
