// Object: the base of everything the engine can hand out a handle to (scene objects and their
// components). Each live object owns one slot in the process-wide registry; a handle names that
// slot with a generation, so a handle to a destroyed object reads as empty.
// Objects are created and destroyed on the main thread only.
#pragma once

#include <cstdint>
#include <string>

struct ObjectId {
    uint32_t index = 0;       // 0 is the empty id
    uint32_t generation = 0;  // changes whenever the slot is reused
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Stable integer id for logging and maps (unique for the process lifetime).
    uint64_t InstanceId() const { return (uint64_t(id_.generation) << 32) | id_.index; }

private:
    ObjectId id_;
};

// The slot table behind handles. Freed slots go to the back of a queue, so a slot is not reused
// at once, and its generation changes on every reuse.
class ObjectRegistry {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    // The live object for an id, or nullptr once it was destroyed. Inline: every handle read
    // comes here.
    static Object* Resolve(ObjectId id) {
        if (id.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    // The slot table's storage as Add last left it (slot 0 stays empty).
    static inline const Slot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;
};
