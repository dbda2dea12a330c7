// The object registry: a slot vector with generations and a FIFO free list.
#include <cassert>
#include <deque>
#include <vector>

#include "platform/core/object.h"

namespace {
using Slot = ObjectRegistry::Slot;
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::deque<uint32_t> freeSlots;
    size_t live = 0;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
// Slots are reused only once this many are free, so a fresh slot is not handed out again soon.
constexpr size_t kMinFreeBeforeReuse = 1024;
}  // namespace

Object::Object() : id_(ObjectRegistry::Add(this)) {}
Object::~Object() { ObjectRegistry::Remove(id_); }

ObjectId ObjectRegistry::Add(Object* object) {
    Registry& r = TheRegistry();
    uint32_t index;
    if (r.freeSlots.size() > kMinFreeBeforeReuse) {
        index = r.freeSlots.front();
        r.freeSlots.pop_front();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
        slots_ = r.slots.data();
        slotCount_ = static_cast<uint32_t>(r.slots.size());
    }
    Slot& slot = r.slots[index];
    slot.object = object;
    ++r.live;
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    Registry& r = TheRegistry();
    if (id.index == 0 || id.index >= r.slots.size()) return;
    Slot& slot = r.slots[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    r.freeSlots.push_back(id.index);
    --r.live;
}

size_t ObjectRegistry::LiveCount() { return TheRegistry().live; }
