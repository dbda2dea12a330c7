// SafeCall: runs one call-back of a component for the world; an exception ends that call-back
// only, with a log line naming the component and the call-back. Main thread.
#pragma once

#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

// The call-back may have destroyed its own component, so the name is looked up again afterwards.
template <class F>
void SafeCall(const Component* c, const char* what, F&& f) {
    const ObjectId id = c->Id();
    auto who = [&] {
        const Object* alive = ObjectRegistry::Resolve(id);
        return alive ? "'" + static_cast<const Component*>(alive)->Name() + "'" : std::string("a destroyed object");
    };
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + who() + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + who() + " threw an unknown exception");
    }
}
