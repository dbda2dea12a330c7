// EventManagement: the game's string-keyed event bus, through which a level's parts talk without
// references to each other. Six handler shapes, one table each; a name is in at most one table
// with exactly one handler: AddEvent replaces whatever the name held, whatever its shape.
//
// Game code registers and raises through the typed keys of EventName (event_name.h): each key
// carries its shape, so a handler or arguments of another shape do not compile. The overloads
// taking a plain string are for names taken from data at run time; a shape mismatch there (a
// known name given another shape, or a raise of a name held under another shape) does what the
// bus always does (replace, or nothing) and logs once per name and shape.
//
// Every handler belongs to the object that registered it (kept as a handle): once that object
// has ended its handler is never called again and is dropped on the next raise of its name.
// An owner that ends calls RemoveEventsOf(this), which removes only the names still holding one
// of its own handlers, so a replacement registered by the next level stays. A null owner marks
// a handler that lives for the process.
//
// A raise calls the handler at once, on a copy, so a handler may register or remove names
// (itself included) while it runs. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/event_key.h"
#include "platform/math/vector3.h"

class Object;
class Transform;

class EventManagement {
public:
    using Action = EventAction;
    using Action1 = EventAction1;
    using Action2 = EventAction2;
    using Action3 = EventAction3;
    using Action4 = EventAction4;
    using Action5 = EventAction5;

    EventManagement() = delete;

    // Replaces any handler under the key's name. An empty handler only removes the name (with a
    // log line).
    template <class Fn>
    static void AddEvent(EventKey<Fn> key, const Object* owner, std::type_identity_t<Fn> handler) {
        Register<Fn>(key, owner, std::move(handler), false);
    }

    // Calls the key's handler with the arguments; does nothing when the name holds no handler,
    // holds another shape (logged once) or when the handler's owner has ended.
    template <class... Args>
    static void PlayEvent(EventKey<std::function<void(Args...)>> key, std::type_identity_t<Args>... args) {
        if (auto handler = HandlerFor<std::function<void(Args...)>>(key, false)) handler(args...);
    }

    // A name taken from data: the shape is the handler's.
    static void AddEvent(const std::string& name, const Object* owner, Action handler);
    static void AddEvent(const std::string& name, const Object* owner, Action1 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action2 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action3 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action4 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action5 handler);

    // A name taken from data: the shape is the arguments'.
    static void PlayEvent(const std::string& name);
    static void PlayEvent(const std::string& name, float value);
    static void PlayEvent(const std::string& name, const std::string& text);
    static void PlayEvent(const std::string& name, float a, float b);
    static void PlayEvent(const std::string& name, const std::string& text, const Vector3& v);
    static void PlayEvent(const std::string& name, Transform* transform, const Vector3& v);

    // Removes the name from the first table (shape 0 to 5) that holds it; nothing otherwise.
    static void RemoveEvent(std::string_view name);
    // Removes the name only while its handler belongs to `owner`.
    static void RemoveEvent(std::string_view name, const Object* owner);
    // Removes every name whose handler belongs to `owner`.
    static void RemoveEventsOf(const Object* owner);

    // True when some table holds the name (an ended owner's handler counts until it is dropped).
    static bool HasEvent(std::string_view name);
    // The shape (0..5) the name is held under, or -1.
    static int ShapeOf(std::string_view name);
    // Empties every table and forgets which mismatches were logged (tests; the tables otherwise
    // live for the process).
    static void Clear();

private:
    // `fromData` asks for the check against the name's declared shape.
    template <class Fn>
    static void Register(std::string_view name, const Object* owner, Fn handler, bool fromData);
    // A copy of the live handler of shape Fn under `name`, or an empty one.
    template <class Fn>
    static Fn HandlerFor(std::string_view name, bool fromData);
};
