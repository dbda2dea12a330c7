// PhysicMaterial: combining the surface values of two colliders.
#include "platform/physics/physic_material.h"

#include <algorithm>
#include <cmath>

namespace {
// The ranks are spelled out because the enum values do not follow the priority: Minimum has the
// larger value (2 against 1) but must lose to Multiply.
int Priority(PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Maximum:
            return 3;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Average:
            return 0;
    }
    return 0;
}
float Sane(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

PhysicMaterialCombine PhysicMaterial::PairMode(PhysicMaterialCombine a, PhysicMaterialCombine b) {
    // Two named modes tie only when they are equal, so the result does not depend on which
    // collider comes first.
    return Priority(a) >= Priority(b) ? a : b;
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine mode) {
    a = Sane(a);
    b = Sane(b);
    switch (mode) {
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Average:
            // Average shares the return below with any value outside the enum, which Priority also
            // ranks as Average.
            break;
    }
    return 0.5f * (a + b);
}

float PhysicMaterial::CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b, bool sliding) {
    const PhysicMaterialCombine mode = PairMode(a.frictionCombine, b.frictionCombine);
    return sliding ? Combine(a.dynamicFriction, b.dynamicFriction, mode)
                   : Combine(a.staticFriction, b.staticFriction, mode);
}

float PhysicMaterial::CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    // Maximum with 1.5 and 0.2 yields 1.5, which is cut to 1 so that a bounce adds no energy.
    // Friction is not capped, since values above 1 are allowed there.
    return std::min(1.0f, Combine(a.bounciness, b.bounciness, PairMode(a.bounceCombine, b.bounceCombine)));
}
