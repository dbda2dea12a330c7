// EventManagement: the six handler tables and the owner rules.
#include "foundation/event_management.h"

#include <tuple>
#include <unordered_map>

#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace {

template <class Fn>
struct Entry {
    Handle<Object> owner;
    bool owned = false;
    Fn handler;
    bool Ended() const { return owned && !owner; }
    bool BelongsTo(const Object* o) const { return owned && o && owner.Id() == o->Id(); }
};

template <class Fn>
using Table = std::unordered_map<std::string, Entry<Fn>>;

using Tables =
    std::tuple<Table<EventManagement::Action>, Table<EventManagement::Action1>, Table<EventManagement::Action2>,
               Table<EventManagement::Action3>, Table<EventManagement::Action4>, Table<EventManagement::Action5>>;

Tables& AllTables() {
    static Tables tables;
    return tables;
}

template <class Fn>
void Add(const std::string& name, const Object* owner, Fn handler) {
    EventManagement::RemoveEvent(name);
    if (!handler) {
        Log::Warning("EventManagement: empty handler for '" + name + "' ignored");
        return;
    }
    Entry<Fn> entry;
    entry.owned = owner != nullptr;
    entry.owner = Handle<Object>(const_cast<Object*>(owner));
    entry.handler = std::move(handler);
    std::get<Table<Fn>>(AllTables())[name] = std::move(entry);
}

template <class Fn, class... Args>
void Play(const std::string& name, Args&&... args) {
    auto& table = std::get<Table<Fn>>(AllTables());
    auto it = table.find(name);
    if (it == table.end()) return;
    if (it->second.Ended()) {
        table.erase(it);
        return;
    }
    Fn handler = it->second.handler;
    handler(std::forward<Args>(args)...);
}

// Calls visit(table) on each table in shape order until it returns true.
template <class Visit>
bool ForEachTable(Visit&& visit) {
    return std::apply([&](auto&... tables) { return (visit(tables) || ...); }, AllTables());
}

}  // namespace

void EventManagement::AddEvent(const std::string& name, const Object* owner, Action handler) {
    Add(name, owner, std::move(handler));
}
void EventManagement::AddEvent(const std::string& name, const Object* owner, Action1 handler) {
    Add(name, owner, std::move(handler));
}
void EventManagement::AddEvent(const std::string& name, const Object* owner, Action2 handler) {
    Add(name, owner, std::move(handler));
}
void EventManagement::AddEvent(const std::string& name, const Object* owner, Action3 handler) {
    Add(name, owner, std::move(handler));
}
void EventManagement::AddEvent(const std::string& name, const Object* owner, Action4 handler) {
    Add(name, owner, std::move(handler));
}
void EventManagement::AddEvent(const std::string& name, const Object* owner, Action5 handler) {
    Add(name, owner, std::move(handler));
}

void EventManagement::RemoveEvent(const std::string& name) {
    ForEachTable([&](auto& table) { return table.erase(name) > 0; });
}

void EventManagement::RemoveEvent(const std::string& name, const Object* owner) {
    ForEachTable([&](auto& table) {
        auto it = table.find(name);
        if (it == table.end()) return false;
        if (it->second.BelongsTo(owner)) table.erase(it);
        return true;
    });
}

void EventManagement::RemoveEventsOf(const Object* owner) {
    if (!owner) return;
    ForEachTable([&](auto& table) {
        std::erase_if(table, [&](const auto& item) { return item.second.BelongsTo(owner); });
        return false;
    });
}

void EventManagement::PlayEvent(const std::string& name) { Play<Action>(name); }
void EventManagement::PlayEvent(const std::string& name, float value) { Play<Action1>(name, value); }
void EventManagement::PlayEvent(const std::string& name, const std::string& text) { Play<Action2>(name, text); }
void EventManagement::PlayEvent(const std::string& name, float a, float b) { Play<Action3>(name, a, b); }
void EventManagement::PlayEvent(const std::string& name, const std::string& text, const Vector3& v) {
    Play<Action4>(name, text, v);
}
void EventManagement::PlayEvent(const std::string& name, Transform* transform, const Vector3& v) {
    Play<Action5>(name, transform, v);
}

bool EventManagement::HasEvent(const std::string& name) { return ShapeOf(name) >= 0; }

int EventManagement::ShapeOf(const std::string& name) {
    int shape = -1, index = 0;
    ForEachTable([&](auto& table) {
        if (table.contains(name)) {
            shape = index;
            return true;
        }
        ++index;
        return false;
    });
    return shape;
}

void EventManagement::Clear() {
    ForEachTable([](auto& table) {
        table.clear();
        return false;
    });
}
