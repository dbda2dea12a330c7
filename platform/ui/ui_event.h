// UiEvent<Args...>: the listener list of a widget event (button clicks, slider and toggle value
// changes, text field edits). Listeners run in the order they were added. A listener may add or
// remove listeners (its own included) while the event runs: removals take effect at once, new
// listeners run from the next invocation. A listener added with an owner object is skipped and
// dropped once that object is destroyed. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.h"

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener, Object* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->call = std::move(listener);
        entry->owner = Handle<Object>(owner);
        entry->owned = owner != nullptr;
        entries_.push_back(std::move(entry));
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (!e->removed && (!e->owned || e->owner)) ++n;
        return n;
    }
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->owned && !e->owner) {
                e->removed = true;
                continue;
            }
            if (e->call) e->call(args...);
        }
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        Listener call;
        Handle<Object> owner;
        bool owned = false;
        bool removed = false;
    };
    void Compact() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};
