// TargetSpawn: the bomb's and the hostage's shared spawn attempt: a spawn point that passes the
// test, the template made there, its id set.
#pragma once

#include <vector>

#include "foundation/res_manager.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace TargetSpawn {

// The new target's object (its id is the caller's to set), or null.
SceneObject* Make(const ResManager::TemplatePtr& tpl, const std::vector<Handle<Transform>>& points, Transform* player,
                  float minDistance);

}  // namespace TargetSpawn
