// PhysicMaterial: the surface values of a collider (friction and bounciness) and how two
// touching surfaces combine them. A plain value owned by each collider; the physics step reads
// it at every contact, so a change takes effect at the next step. Main thread.
#pragma once

#include "platform/content/enum_names.h"

// How the values of two touching colliders combine. When the two colliders ask for different
// modes, the one of higher priority wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };
SORTIE_ENUM_NAMES(PhysicMaterialCombine, {"Average", PhysicMaterialCombine::Average},
                  {"Multiply", PhysicMaterialCombine::Multiply}, {"Minimum", PhysicMaterialCombine::Minimum},
                  {"Maximum", PhysicMaterialCombine::Maximum})

struct PhysicMaterial {
    float dynamicFriction = 0.6f;  // 0..1 (higher values are allowed), used while sliding
    float staticFriction = 0.6f;   // 0..1, used while the surfaces rest on each other
    float bounciness = 0.0f;       // 0 (no bounce) .. 1 (no energy lost)
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The mode a pair of colliders uses (the higher priority of the two).
    static PhysicMaterialCombine PairMode(PhysicMaterialCombine a, PhysicMaterialCombine b);
    // Combines two values with a mode; negative or non-finite inputs count as 0.
    static float Combine(float a, float b, PhysicMaterialCombine mode);
    static float CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b, bool sliding);
    static float CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b);

    template <class F>
    static void Reflect(F& f) {
        f.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
        f.Field("staticFriction", &PhysicMaterial::staticFriction);
        f.Field("bounciness", &PhysicMaterial::bounciness);
        f.Field("frictionCombine", &PhysicMaterial::frictionCombine);
        f.Field("bounceCombine", &PhysicMaterial::bounceCombine);
    }
};
