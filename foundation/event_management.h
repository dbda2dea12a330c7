// EventManagement: the game's string-keyed event bus, through which a level's parts talk without
// references to each other. Six handler shapes, one table each; a name is in at most one table
// with exactly one handler: AddEvent replaces whatever the name held, whatever its shape.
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

#include <functional>
#include <string>

#include "platform/math/vector3.h"

class Object;
class Transform;

class EventManagement {
public:
    using Action = std::function<void()>;
    using Action1 = std::function<void(float)>;
    using Action2 = std::function<void(const std::string&)>;
    using Action3 = std::function<void(float, float)>;
    using Action4 = std::function<void(const std::string&, const Vector3&)>;
    // The transform is valid for the call only.
    using Action5 = std::function<void(Transform*, const Vector3&)>;

    EventManagement() = delete;

    // Replaces any handler under `name`. An empty handler only removes the name (with a log line).
    static void AddEvent(const std::string& name, const Object* owner, Action handler);
    static void AddEvent(const std::string& name, const Object* owner, Action1 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action2 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action3 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action4 handler);
    static void AddEvent(const std::string& name, const Object* owner, Action5 handler);

    // Removes the name from the first table (shape 0 to 5) that holds it; nothing otherwise.
    static void RemoveEvent(const std::string& name);
    // Removes the name only while its handler belongs to `owner`.
    static void RemoveEvent(const std::string& name, const Object* owner);
    // Removes every name whose handler belongs to `owner`.
    static void RemoveEventsOf(const Object* owner);

    // Calls the handler of that shape under `name`; does nothing when there is none, when the
    // name holds another shape, or when the handler's owner has ended.
    static void PlayEvent(const std::string& name);
    static void PlayEvent(const std::string& name, float value);
    static void PlayEvent(const std::string& name, const std::string& text);
    static void PlayEvent(const std::string& name, float a, float b);
    static void PlayEvent(const std::string& name, const std::string& text, const Vector3& v);
    static void PlayEvent(const std::string& name, Transform* transform, const Vector3& v);

    // True when some table holds the name (an ended owner's handler counts until it is dropped).
    static bool HasEvent(const std::string& name);
    // The shape (0..5) the name is held under, or -1.
    static int ShapeOf(const std::string& name);
    // Empties every table (tests; the tables otherwise live for the process).
    static void Clear();
};
