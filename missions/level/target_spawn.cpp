// TargetSpawn: the spawn attempt of bombs and hostages.
#include "missions/level/target_spawn.h"

#include "missions/level/spawn_point.h"
#include "platform/content/instantiate.h"
#include "platform/core/scene_object.h"

namespace TargetSpawn {

SceneObject* Make(const ResManager::TemplatePtr& tpl, const std::vector<Handle<Transform>>& points, Transform* player,
                  float minDistance) {
    // The point is drawn before the template is checked, so a missing template still uses up a
    // random draw.
    Transform* point = SpawnPoint::Pick(points, player, minDistance, SpawnPoint::TargetEyeHeight);
    if (!point || !tpl) return nullptr;
    SceneObject* made = ::Instantiate(*tpl);
    // The object is made first and moved afterwards; no rotation is set here.
    if (made) made->GetTransform()->SetPosition(point->Position());
    return made;
}

}  // namespace TargetSpawn
