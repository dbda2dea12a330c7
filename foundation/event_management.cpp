// EventManagement: the six handler tables, the owner rules and the once-only mismatch log.
#include "foundation/event_management.h"

#include <set>
#include <tuple>
#include <unordered_map>

#include "foundation/event_name.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace {

// A handler together with its owner. `owned` is stored apart from the handle because an empty
// handle has two meanings: with `owned` false the handler has no owner and Ended() stays false,
// with `owned` true the owner is gone and the handler must not run.
template <class Fn>
struct Entry {
    Handle<Object> owner;
    bool owned = false;
    Fn handler;
    bool Ended() const { return owned && !owner; }
    // Compares ids. A null `o` matches nothing, not even a handler registered without an owner.
    bool BelongsTo(const Object* o) const { return owned && o && owner.Id() == o->Id(); }
};

// Looks names up by string_view without building a string on every raise.
struct NameHash {
    using is_transparent = void;
    // A string and a string_view of the same text hash alike by the standard, so stored keys and
    // looked-up views meet in the same bucket. find() accepts a view only while both
    // `is_transparent` here and `std::equal_to<>` in Table are present.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Fn>
using Table = std::unordered_map<std::string, Entry<Fn>, NameHash, std::equal_to<>>;

// Turns the tuple of call-back types into a tuple of tables in the same order, so a table's
// position is its shape number. std::get by type relies on the shapes being distinct types.
template <class T>
struct TablesOf;
template <class... Fn>
struct TablesOf<std::tuple<Fn...>> {
    using type = std::tuple<Table<Fn>...>;
};
using Tables = TablesOf<EventShapes>::type;

struct BusState {
    Tables tables;
    std::set<std::string, std::less<>> warned;  // "name/shape" of every mismatch already logged
};

// Built on first use, so a registration made during static initialisation still finds its tables.
BusState& State() {
    static BusState state;
    return state;
}

// Calls visit(table) on each table in shape order until it returns true.
template <class Visit>
bool ForEachTable(Visit&& visit) {
    // The fold over || stops at the first true. A visitor that has to reach the whole set of
    // tables must return false.
    return std::apply([&](auto&... tables) { return (visit(tables) || ...); }, State().tables);
}

// Registering and raising share one key: once "HIT/0" is in the set, a later mismatch of HIT with
// shape 0 stays silent whichever side causes it.
void WarnOnce(std::string_view name, int shape, const std::string& line) {
    std::string key = std::string(name) + "/" + std::to_string(shape);
    if (!State().warned.insert(key).second) return;
    Log::Warning(line);
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// A name taken from data that is one of the game's names but given another shape.
void CheckDeclaredShape(std::string_view name, int shape, const char* what) {
    // A name outside EventName gives -1 and may take any shape. HIT is declared with shape 5, so
    // text arguments (shape 2) are logged; the caller carries on either way.
    int declared = EventName::ShapeOf(name);
    if (declared < 0 || declared == shape) return;
    WarnOnce(name, shape,
             "EventManagement: " + Quoted(name) + " " + what + " with shape " + std::to_string(shape) +
                 ", its shape is " + std::to_string(declared));
}

}  // namespace

template <class Fn>
void EventManagement::Register(std::string_view name, const Object* owner, Fn handler, bool fromData) {
    if (fromData) CheckDeclaredShape(name, kEventShape<Fn>, "registered");
    // Must come before the insertion, which touches only the table of Fn: an old handler of
    // another shape would otherwise survive and put the name in two tables. It also precedes the
    // empty check, so an empty handler still clears the name.
    RemoveEvent(name);
    if (!handler) {
        Log::Warning("EventManagement: empty handler for " + Quoted(name) + " ignored");
        return;
    }
    Entry<Fn> entry;
    entry.owned = owner != nullptr;
    entry.owner = Handle<Object>(const_cast<Object*>(owner));
    entry.handler = std::move(handler);
    std::get<Table<Fn>>(State().tables).insert_or_assign(std::string(name), std::move(entry));
}

template <class Fn>
Fn EventManagement::HandlerFor(std::string_view name, bool fromData) {
    constexpr int shape = kEventShape<Fn>;
    if (fromData) CheckDeclaredShape(name, shape, "raised");
    auto& table = std::get<Table<Fn>>(State().tables);
    auto it = table.find(name);
    if (it == table.end()) {
        // The name is missing from the table of Fn, so look through the others: a hit is a shape
        // mismatch worth logging, -1 means nobody listens, which is normal and silent.
        int held = ShapeOf(name);
        if (held >= 0)
            WarnOnce(name, shape,
                     "EventManagement: " + Quoted(name) + " raised with shape " + std::to_string(shape) +
                         " but holds shape " + std::to_string(held));
        return {};
    }
    // Ended handlers are dropped lazily, here.
    if (it->second.Ended()) {
        table.erase(it);
        return {};
    }
    // Returned by value: a handler that removes its own name would otherwise destroy the
    // std::function that is still executing.
    return it->second.handler;
}

// Register and HandlerFor are defined in this source file but called from templates in the header,
// so each shape needs an explicit instantiation or other sources would not link. The macro also
// defines the plain-string AddEvent of that shape.
#define SORTIE_EVENT_SHAPE(Fn)                                                                 \
    template void EventManagement::Register<Fn>(std::string_view, const Object*, Fn, bool);    \
    template Fn EventManagement::HandlerFor<Fn>(std::string_view, bool);                       \
    void EventManagement::AddEvent(const std::string& name, const Object* owner, Fn handler) { \
        Register<Fn>(name, owner, std::move(handler), true);                                   \
    }
SORTIE_EVENT_SHAPE(EventAction)
SORTIE_EVENT_SHAPE(EventAction1)
SORTIE_EVENT_SHAPE(EventAction2)
SORTIE_EVENT_SHAPE(EventAction3)
SORTIE_EVENT_SHAPE(EventAction4)
SORTIE_EVENT_SHAPE(EventAction5)
#undef SORTIE_EVENT_SHAPE

void EventManagement::PlayEvent(const std::string& name) {
    if (auto handler = HandlerFor<Action>(name, true)) handler();
}
// The arguments choose the overload and so the table: a single float looks for a handler in shape
// 1 only.
void EventManagement::PlayEvent(const std::string& name, float value) {
    if (auto handler = HandlerFor<Action1>(name, true)) handler(value);
}
void EventManagement::PlayEvent(const std::string& name, const std::string& text) {
    if (auto handler = HandlerFor<Action2>(name, true)) handler(text);
}
void EventManagement::PlayEvent(const std::string& name, float a, float b) {
    if (auto handler = HandlerFor<Action3>(name, true)) handler(a, b);
}
void EventManagement::PlayEvent(const std::string& name, const std::string& text, const Vector3& v) {
    if (auto handler = HandlerFor<Action4>(name, true)) handler(text, v);
}
void EventManagement::PlayEvent(const std::string& name, Transform* transform, const Vector3& v) {
    if (auto handler = HandlerFor<Action5>(name, true)) handler(transform, v);
}

void EventManagement::RemoveEvent(std::string_view name) {
    ForEachTable([&](auto& table) {
        auto it = table.find(name);
        if (it == table.end()) return false;
        table.erase(it);
        return true;
    });
}

void EventManagement::RemoveEvent(std::string_view name, const Object* owner) {
    ForEachTable([&](auto& table) {
        auto it = table.find(name);
        if (it == table.end()) return false;
        // The visitor stops even when the owner differs, since a name found here can be in no
        // other table.
        if (it->second.BelongsTo(owner)) table.erase(it);
        return true;
    });
}

void EventManagement::RemoveEventsOf(const Object* owner) {
    if (!owner) return;
    ForEachTable([&](auto& table) {
        // Returns false below because one owner may have handlers in several tables.
        std::erase_if(table, [&](const auto& item) { return item.second.BelongsTo(owner); });
        return false;
    });
}

bool EventManagement::HasEvent(std::string_view name) { return ShapeOf(name) >= 0; }

int EventManagement::ShapeOf(std::string_view name) {
    // `index` counts the tables passed before the hit: a name held under EventAction2 is found
    // after two misses, giving 2.
    int shape = -1, index = 0;
    ForEachTable([&](auto& table) {
        if (table.find(name) != table.end()) {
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
    // Mismatches seen before the clear will be logged again.
    State().warned.clear();
}
