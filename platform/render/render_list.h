// RenderList<T>: the renderer's list of one kind of enabled component (cameras, mesh renderers,
// lights, ...). Entries are handles, so a component that ends without unregistering reads as
// empty instead of dangling.
// Listing and unlisting are deferred: switching a component on or off only marks it and, the
// first time in a frame, queues it; the list takes the queued changes in when it is next read
// (Items, Size: the renderer reads it when it plans the frame). A component switched on and off
// again before then costs the list nothing more, which pooled objects do many times a frame.
// What a reader sees is the same as if every change had been applied at once: ordered lists
// (cameras, decals) keep the order in which their components were last switched on, and a
// component that is being destroyed leaves at once. Each component keeps its slot and its list
// (`renderSlot_`, `renderList_`, befriended), so no change needs a look-up. A list that ends
// takes its components back, so none points at it afterwards. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

class Renderer;

template <class T>
class RenderList {
public:
    explicit RenderList(Renderer* owner = nullptr, bool ordered = false) : owner_(owner), ordered_(ordered) {}
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;
    ~RenderList() {
        for (auto* entries : {&items_, &queue_})
            for (auto& h : *entries)
                if (T* t = h.Get(); t && t->renderList_ == this) {
                    t->renderList_ = nullptr;
                    t->renderSlot_ = -1;
                    t->renderListed_ = t->renderQueued_ = t->renderMoved_ = false;
                }
    }

    // The renderer whose list holds the item or has a change of it queued, or null: switching it
    // on again then needs no look-up of its world's renderer.
    static Renderer* OwnerOf(const T* item) {
        const auto* list = static_cast<const RenderList*>(item->renderList_);
        return list ? list->owner_ : nullptr;
    }
    // Takes the item off the list that holds it; false when it is on none.
    static bool Unlist(T* item) {
        auto* list = static_cast<RenderList*>(item->renderList_);
        return list && list->Remove(item);
    }
    // Lists the item again on the list that still has it (in its items or queued), when that
    // stays within the list's cap; false leaves it to the renderer (no list, or over the cap).
    static bool Relist(T* item) {
        auto* list = static_cast<RenderList*>(item->renderList_);
        if (!list) return false;
        if (item->renderListed_) return true;
        if (list->listed_ >= list->cap_) return false;
        list->Add(item);
        return true;
    }
    // The number of items Relist keeps to (unlimited unless set).
    void SetCap(size_t cap) { cap_ = cap; }

    // False when the item was already listed. An item listed elsewhere leaves that list first.
    bool Add(T* item) {
        if (item->renderList_ != this) {
            if (item->renderList_) static_cast<RenderList*>(item->renderList_)->Detach(item);
            item->renderList_ = this;
        } else if (item->renderListed_) {
            return false;
        }
        item->renderListed_ = true;
        item->renderOrder_ = ++lastOrder_;
        // Still in the items since it was switched off: an ordered list moves it to the back.
        if (item->renderSlot_ >= 0) item->renderMoved_ = true;
        ++listed_;
        Queue(item);
        return true;
    }
    bool Remove(T* item) {
        if (!Contains(item)) return false;
        item->renderListed_ = false;
        --listed_;
        if (item->IsDestroyRequested()) TakeOut(item);  // an ending component leaves at once
        else Queue(item);
        return true;
    }
    bool Contains(const T* item) const { return item->renderList_ == this && item->renderListed_; }
    // The items listed now, counted without taking the queued changes in.
    size_t ListedCount() const { return listed_; }

    // Drops entries whose component is gone (it ended without unregistering).
    void Prune() {
        Collect();
        size_t kept = 0;
        for (auto& h : items_)
            if (h.Get()) items_[kept++] = h;
        items_.resize(kept);
        Renumber(0);
    }
    const std::vector<Handle<T>>& Items() const {
        Collect();
        return items_;
    }
    size_t Size() const {
        Collect();
        return items_.size();
    }

private:
    void Queue(T* item) {
        if (!item->renderQueued_) QueueNew(item);
    }
    [[gnu::noinline]] void QueueNew(T* item) {
        item->renderQueued_ = true;
        queue_.push_back(Handle<T>(item));
    }

    void Collect() const {
        if (!queue_.empty()) CollectQueue();
    }
    // Applies the queued changes: what was switched off leaves (in an ordered list, so does what
    // was switched off and on again), then what was switched on joins at the back, in the order
    // it was switched on.
    [[gnu::noinline]] void CollectQueue() const {
        bool holes = false;
        for (auto& h : queue_) {
            T* t = h.Get();
            if (!t || t->renderList_ != this || !t->renderQueued_) continue;
            const int slot = t->renderSlot_;
            if (slot >= 0 && (!t->renderListed_ || (ordered_ && t->renderMoved_))) {
                t->renderSlot_ = -1;
                if (ordered_) {
                    items_[static_cast<size_t>(slot)].Reset();
                    holes = true;
                } else {
                    SwapOut(static_cast<size_t>(slot));
                }
            }
            t->renderMoved_ = false;
        }
        if (holes) {
            // Only the entries taken out above are empty ids; ended components keep theirs.
            size_t kept = 0;
            for (auto& h : items_)
                if (h.Id()) items_[kept++] = h;
            items_.resize(kept);
            Renumber(0);
        }
        joining_.clear();
        for (auto& h : queue_) {
            T* t = h.Get();
            if (!t || t->renderList_ != this || !t->renderQueued_) continue;
            t->renderQueued_ = false;
            if (t->renderSlot_ >= 0) continue;
            if (t->renderListed_) joining_.push_back(t);
            else t->renderList_ = nullptr;
        }
        queue_.clear();
        if (ordered_)
            std::sort(joining_.begin(), joining_.end(),
                      [](const T* a, const T* b) { return a->renderOrder_ < b->renderOrder_; });
        for (T* t : joining_) {
            t->renderSlot_ = static_cast<int>(items_.size());
            items_.push_back(Handle<T>(t));
        }
        joining_.clear();
    }

    // Takes the item out of the items now (it stays queued if it was).
    [[gnu::noinline]] void TakeOut(T* item) const {
        const int slot = item->renderSlot_;
        item->renderMoved_ = false;
        if (slot >= 0) {
            item->renderSlot_ = -1;
            if (ordered_) {
                items_.erase(items_.begin() + slot);
                Renumber(static_cast<size_t>(slot));
            } else {
                SwapOut(static_cast<size_t>(slot));
            }
        }
        if (!item->renderQueued_) item->renderList_ = nullptr;
    }
    // Leaves this list for good: a queued change of it is dropped.
    [[gnu::noinline]] void Detach(T* item) const {
        if (item->renderListed_) --listed_;
        item->renderListed_ = false;
        item->renderQueued_ = false;
        TakeOut(item);
        item->renderList_ = nullptr;
    }
    void SwapOut(size_t slot) const {
        items_[slot] = items_.back();
        items_.pop_back();
        Renumber(slot, slot + 1);
    }
    void Renumber(size_t from, size_t to = SIZE_MAX) const {
        for (size_t i = from; i < items_.size() && i < to; ++i)
            if (T* t = items_[i].Get()) t->renderSlot_ = static_cast<int>(i);
    }

    Renderer* owner_;
    bool ordered_;
    // Reading the list takes the queued changes in, so these change on const reads too.
    mutable std::vector<Handle<T>> items_;
    mutable std::vector<Handle<T>> queue_;
    mutable std::vector<T*> joining_;
    mutable size_t listed_ = 0;
    size_t cap_ = SIZE_MAX;
    uint64_t lastOrder_ = 0;
};
