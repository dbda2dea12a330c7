// SpawnPoint: the one spawn test shared by soldiers, bombs and hostages. It picks a random point
// of a list and refuses it when it lies within the least distance of the player or when a ray
// from above it reaches the player first (the player would see it appear).
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace SpawnPoint {

// Ray heights above the point: soldiers look from 1.0, bombs and hostages from 1.3.
inline constexpr float EnemyEyeHeight = 1.0f;
inline constexpr float TargetEyeHeight = 1.3f;

// The chosen point, or null when the list is empty (nothing is drawn), the point is refused or
// the player is missing.
Transform* Pick(const std::vector<Handle<Transform>>& points, const Transform* player, float minDistance,
                float eyeHeight);

}  // namespace SpawnPoint
