// RenderList<T>: the renderer's list of one kind of enabled component (cameras, mesh renderers,
// lights, ...). Entries are handles, so a component that ends without unregistering reads as
// empty instead of dangling. Each component keeps its slot and its list (`renderSlot_`,
// `renderList_`, befriended), so taking it off needs no look-up and is O(1); ordered lists
// (cameras, decals) keep registration order and remove in O(n). A list that ends takes its
// components' slots back, so none points at it afterwards. Main thread only.
#pragma once

#include <vector>

#include "platform/core/handle.h"

template <class T>
class RenderList {
public:
    explicit RenderList(bool ordered = false) : ordered_(ordered) {}
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;
    ~RenderList() {
        for (auto& h : items_)
            if (T* t = h.Get(); t && t->renderList_ == this) {
                t->renderSlot_ = -1;
                t->renderList_ = nullptr;
            }
    }

    // Takes the item off the list that holds it; false when it is on none.
    static bool Unlist(T* item) {
        auto* list = static_cast<RenderList*>(item->renderList_);
        return list && list->Remove(item);
    }

    // False when the item was already listed.
    bool Add(T* item) {
        if (Contains(item)) return false;
        item->renderSlot_ = static_cast<int>(items_.size());
        item->renderList_ = this;
        items_.push_back(Handle<T>(item));
        return true;
    }
    bool Remove(T* item) {
        if (!Contains(item)) return false;
        const size_t slot = static_cast<size_t>(item->renderSlot_);
        item->renderSlot_ = -1;
        item->renderList_ = nullptr;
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
        // The item is alive, so its id names it alone: no registry look-up is needed.
        const int slot = item->renderSlot_;
        return item->renderList_ == this && slot >= 0 && static_cast<size_t>(slot) < items_.size() &&
               items_[static_cast<size_t>(slot)].Id() == static_cast<const Object*>(item)->Id();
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
