// SafeCall: runs one call-back of a component for the world; an exception ends that call-back
// only, with a log line naming the component and the call-back. Main thread.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

// Logs the exception being handled, naming the call-back and the component with that id (looked
// up again: the call-back may have destroyed its own component). Only inside a catch block.
[[gnu::cold]] void ReportCallbackException(ObjectId component, const char* what);

// Inlined: on the way without an exception it costs no more than the call itself.
template <class F>
[[gnu::always_inline]] inline void SafeCall(const Component* c, const char* what, F&& f) {
    const ObjectId id = c->Id();
    try {
        f();
    } catch (...) {
        ReportCallbackException(id, what);
    }
}
