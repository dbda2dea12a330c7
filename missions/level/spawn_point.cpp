// SpawnPoint: the spawn test.
#include "missions/level/spawn_point.h"

#include "platform/math/random.h"
#include "platform/physics/physics.h"

namespace SpawnPoint {

Transform* Pick(const std::vector<Handle<Transform>>& points, const Transform* player, float minDistance,
                float eyeHeight) {
    if (points.empty() || !player) return nullptr;
    const int index = Random::Range(0, static_cast<int>(points.size()));
    Transform* point = points[static_cast<size_t>(index)].Get();
    if (!point) return nullptr;
    const Vector3 at = point->Position();
    const Vector3 playerPos = player->Position();
    // With a least distance of 15, a point exactly 15 away is still refused, as 225 <= 225.
    if ((at - playerPos).SqrMagnitude() <= minDistance * minDistance) return nullptr;
    RaycastHit hit;
    // The direction is measured from the point itself but cast from eyeHeight above it, so at
    // height 1.0 the ray passes 0.3 above the player's position.
    const Vector3 toPlayer = (playerPos - Vector3::Up() * 0.7f) - at;
    if (Physics::Raycast(at + Vector3::Up() * eyeHeight, toPlayer, hit, 100.0f) && hit.transform.Get() == player)
        return nullptr;
    return point;
}

}  // namespace SpawnPoint
