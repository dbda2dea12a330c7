// Blast: what the explosive barrel and the mine share when they go off: the explosion's sound at
// the blast, the colliders its sphere reaches, and a soldier thrown away from it. What each
// collider then takes is the caller's. Main thread.
#pragma once

#include <vector>

#include "platform/math/vector3.h"

class Collider;

// Plays the explosion clip at `pos` (the blast's own sound, never a shared source); returns the
// time since start at which it ends, at most 5 s away, or now when nothing played.
double PlayExplosionSound(const Vector3& pos);

struct BlastTarget {
    Collider* collider;
    Vector3 toward;  // from the blast to the collider's bounds' centre; straight up at that centre
};
// The colliders on `mask` within `radius` of `pos`, `own` left out (at most 64).
std::vector<BlastTarget> FindBlastTargets(const Vector3& pos, float radius, int mask, const Collider* own);

// A soldier's collider (enemy layer) hit at `hitPoint`: the soldier is thrown away from the blast
// at `pos` (straight up when the two meet). Anything else is left alone; false then.
bool ThrowSoldier(Collider* c, const Vector3& pos, const Vector3& hitPoint);
