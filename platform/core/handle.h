// Handle<T>: the only kind of stored reference to an engine object. Cheap to copy and to test;
// reads as empty (nullptr) once the target has been destroyed. A raw pointer obtained from a
// handle is valid for the current call only.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/core/object.h"

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    T* Get() const {
        if (!id_) return nullptr;
        return static_cast<T*>(ObjectRegistry::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    template <class U>
    bool operator==(const Handle<U>& other) const {
        return id_ == other.Id();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Builds a handle from an id whose object is known to be a T (used by the content loader).
    static Handle FromId(ObjectId id) {
        Handle h;
        h.id_ = id;
        return h;
    }

private:
    ObjectId id_;
};

template <class T>
struct std::hash<Handle<T>> {
    size_t operator()(const Handle<T>& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.Id().generation) << 32) | h.Id().index);
    }
};
