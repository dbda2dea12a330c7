// AI: the base of enemy controllers as the kit's weapons and explosives meet them: a shot calls
// Hit with the damage and the ray's record, a blast calls Explosion with the unit direction from
// the blast. Enemies live on physics layer 9 and carry a component derived from this on their
// object or a parent.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

class AI : public Behaviour {
public:
    static constexpr int EnemyLayer = 9;
    virtual void Hit(float damage, const RaycastHit& hit) = 0;
    virtual void Explosion(const Vector3& direction) = 0;
};
