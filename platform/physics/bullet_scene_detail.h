// Helpers shared by the parts of BulletScene (internal to platform/physics): the tags that tell
// a Bullet object's user pointer apart, the slot lists that own the states, and log names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace bullet_scene {

// A btCollisionObject's user index: its user pointer is a ColliderState or a BodyState.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

// States live in vectors of owners; each knows its slot so that removal is a swap with the last.
template <class T>
T& EmplaceSlot(std::vector<std::unique_ptr<T>>& list) {
    list.push_back(std::make_unique<T>());
    list.back()->slot = list.size() - 1;
    return *list.back();
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    const size_t slot = item->slot;
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// The owner's name for log lines.
inline std::string NameOf(const Component* c) { return c->Owner() ? c->Owner()->Name() : std::string("?"); }

}  // namespace bullet_scene
