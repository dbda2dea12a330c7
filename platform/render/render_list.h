// RenderList<T>: the renderer's list of one kind of enabled component (cameras, mesh renderers,
// lights, ...). Entries are handles, so a component that ends without unregistering reads as
// empty instead of dangling. Each component keeps its slot (`renderSlot_`, befriended) for O(1)
// removal; ordered lists (cameras, decals) keep registration order and remove in O(n).
// Main thread only.
#pragma once

#include <vector>

#include "platform/core/handle.h"

template <class T>
class RenderList {
public:
    explicit RenderList(bool ordered = false) : ordered_(ordered) {}

    // False when the item was already listed.
    bool Add(T* item) {
        if (Contains(item)) return false;
        item->renderSlot_ = static_cast<int>(items_.size());
        items_.push_back(Handle<T>(item));
        return true;
    }
    bool Remove(T* item) {
        if (!Contains(item)) return false;
        const size_t slot = static_cast<size_t>(item->renderSlot_);
        item->renderSlot_ = -1;
        if (ordered_) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(slot));
            Renumber(slot);
        } else {
            items_[slot] = items_.back();
            items_.pop_back();
            Renumber(slot, slot + 1);
        }
        return true;
    }
    bool Contains(const T* item) const {
        const int slot = item->renderSlot_;
        return slot >= 0 && static_cast<size_t>(slot) < items_.size() &&
               items_[static_cast<size_t>(slot)].Get() == item;
    }
    // Drops entries whose component is gone (it ended without unregistering).
    void Prune() {
        size_t kept = 0;
        for (auto& h : items_)
            if (h.Get()) items_[kept++] = h;
        items_.resize(kept);
        Renumber(0);
    }
    const std::vector<Handle<T>>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }

private:
    void Renumber(size_t from, size_t to = SIZE_MAX) {
        for (size_t i = from; i < items_.size() && i < to; ++i)
            if (T* t = items_[i].Get()) t->renderSlot_ = static_cast<int>(i);
    }
    bool ordered_;
    std::vector<Handle<T>> items_;
};
