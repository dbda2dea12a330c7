// Checks for the values collider and body setters receive: one log line for a refused value.
#pragma once

#include <cmath>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/math/vector3.h"

inline bool IsFiniteVector(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// False (logged) for a non-finite value.
inline bool AcceptFinite(const Component* c, const char* what, bool finite) {
    if (!finite) Log::Warning(c->TypeName() + " on '" + c->Name() + "': ignored a non-finite " + what);
    return finite;
}

// A size must be finite; a negative one keeps its magnitude (logged).
inline bool AcceptSize(const Component* c, const char* what, float& value) {
    if (!AcceptFinite(c, what, std::isfinite(value))) return false;
    if (value < 0.0f) {
        Log::Warning(c->TypeName() + " on '" + c->Name() + "': negative " + what + "; its magnitude is used");
        value = -value;
    }
    return true;
}

// Logs once that a component has no physics service to register with.
void NoteMissingPhysicsService(const Component* component);
