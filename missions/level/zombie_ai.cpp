// ZombieAI: the zombie's swing, its pace and its spawn attempt.
#include "missions/level/zombie_ai.h"

#include "missions/level/spawn_point.h"
#include "platform/anim/animator.h"
#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

// Spawns a zombie, caps its pace and times its swings. The spawn loads the template and hands over
// to CreateEnemyFrom, which accepts any template but keeps the result only if it carries a
// ZombieAI. Each frame the shared enemy update runs first and the speed cap follows; AttackStep
// uses a single clock for both swing and damage.
Transform* ZombieAI::CreateEnemy(int ID, const std::vector<Handle<Transform>>& pointList, Transform* player,
                                 float minDistance) {
    auto tpl = Resources::Load<ObjectTemplate>(kTemplate);
    return CreateEnemyFrom(tpl.get(), ID, pointList, player, minDistance);
}

Transform* ZombieAI::CreateEnemyFrom(const ObjectTemplate* tpl, int ID, const std::vector<Handle<Transform>>& pointList,
                                     Transform* player, float minDistance) {
    Transform* point = SpawnPoint::Pick(pointList, player, minDistance, SpawnPoint::EnemyEyeHeight);
    if (!point || !tpl) return nullptr;
    SceneObject* made = ::Instantiate(*tpl, point->Position(), Quaternion::Identity());
    if (!made) return nullptr;
    ZombieAI* ai = made->GetComponent<ZombieAI>();
    if (!ai) {
        Log::Warning("ZombieAI: '" + made->Name() + "' is no zombie; nothing spawned");
        // The object already exists by now, so it is destroyed before the attempt reports failure.
        made->GetWorld()->Destroy(made);
        return nullptr;
    }
    ai->ID = ID;
    ai->navMeshAgent = made->GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = ai->navMeshAgent.Get()) agent->Warp(point->Position());
    return made->GetTransform();
}

bool ZombieAI::SameKind(const EnemyBrain* other) const { return dynamic_cast<const ZombieAI*>(other) != nullptr; }

void ZombieAI::Shamble() {
    // Lowers the speed but never raises it: with a cap of 1, a speed of 3 becomes 1 and 0.5 stays.
    if (NavMeshAgent* a = navMeshAgent.Get(); a && a->speed > shambleSpeed) a->speed = shambleSpeed;
}

void ZombieAI::Update() {
    EnemyBrain::Update();
    // Must follow the base update, so that a speed set there is capped in the same frame.
    Shamble();
}

void ZombieAI::AttackStep(float dt) {
    curAtkInterval += dt;
    // With atkInterval 2, the value turns to 1 from one second on, and the damage lands at two.
    if (Animator* anim = animator.Get()) anim->SetFloat("ShootIndex", curAtkInterval >= atkInterval * 0.5f ? 1.0f : 0.0f);
    if (curAtkInterval >= atkInterval) {
        curAtkInterval = 0;
        DamagePlayer();
    }
}
