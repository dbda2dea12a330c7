// HumanAI: the soldier's rifle: tracers, muzzle flash, reloads and the spawn attempt.
#include "missions/level/human_ai.h"

#include "foundation/res_manager.h"
#include "missions/level/spawn_point.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh_agent.h"

// Spawns a soldier and drives its rifle from three clocks that AttackStep advances together:
// attack, shot and reload. The attack clock picks between aiming and shooting and times the
// damage, while the tracers and muzzle flash run as routines beside it and never touch the
// player's health. OnSetUp must fill the weapon, muzzle and sound choice before the first attack.
Transform* HumanAI::CreateEnemy(int ID, const std::vector<Handle<Transform>>& pointList, Transform* player,
                                float minDistance) {
    Transform* point = SpawnPoint::Pick(pointList, player, minDistance, SpawnPoint::EnemyEyeHeight);
    if (!point) return nullptr;
    const auto& templates = ResManager::Enemys();
    // The draw covers 0 to 4 whatever the list holds. With three templates, draws 3 and 4 fail the
    // attempt.
    const int k = Random::Range(0, 5);
    if (k >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(k)]) return nullptr;
    SceneObject* made = ::Instantiate(*templates[static_cast<size_t>(k)], point->Position(), Quaternion::Identity());
    if (!made) return nullptr;
    if (HumanAI* ai = made->GetComponent<HumanAI>()) {
        ai->ID = ID;
        ai->navMeshAgent = made->GetComponent<NavMeshAgent>();
        if (NavMeshAgent* agent = ai->navMeshAgent.Get()) agent->Warp(point->Position());
    }
    return made->GetTransform();
}

// Handles that are already set are kept; the search by name fills the empty ones.
void HumanAI::OnSetUp() {
    // A soldier dressed with its model at Awake finds its gun and flash by name.
    if (!weapon)
        if (Transform* w = GetTransform()->FindDeep("Weapon")) weapon = w;
    if (!muzzle)
        if (Transform* m = GetTransform()->FindDeep("MuzzleFlash")) muzzle = m;
    // Drawn once, so the soldier keeps one shot sound. With no sounds the index is 0, which the
    // size check in AttackStep rejects.
    fireIndex = fire.empty() ? 0 : Random::Range(0, static_cast<int>(fire.size()));
    if (Transform* m = muzzle.Get()) m->Owner()->SetActive(false);
}

bool HumanAI::SameKind(const EnemyBrain* other) const { return dynamic_cast<const HumanAI*>(other) != nullptr; }

void HumanAI::AttackStep(float dt) {
    curAtkInterval += dt;
    curShootInterval += dt;
    curReloadInterval += dt;
    Animator* anim = animator.Get();
    // The attack clock runs on during a reload. With atkInterval 2 and a reload begun at 0.5, it
    // stands at about 2.66 when this lets go, so a shot and the damage come in that same step.
    if (isReload && curReloadInterval < 2.16f) return;
    isReload = false;
    if (curAtkInterval >= atkInterval * 0.5f) {
        if (anim) anim->SetFloat("ShootIndex", 1);
        // This clock also runs while aiming, so the first shot needs no extra wait once it has
        // passed shootInterval.
        if (curShootInterval >= shootInterval) {
            // Below normal time scale the shot is silent, but its tracer and flash still start.
            if (Time::TimeScale() >= 1 && fireIndex < static_cast<int>(fire.size()) && fire[static_cast<size_t>(fireIndex)])
                if (AudioSource* s = myAudioSource.Get()) s->PlayOneShot(fire[static_cast<size_t>(fireIndex)]);
            curShootInterval = 0;
            StartRoutine(MuzzleTwinkle());
            Transform* self = GetTransform();
            const Vector3 start = muzzle ? muzzle->Position() : self->Position() + Vector3::Up() * 1.4f;
            const Vector3 playerPos = target ? target->Position() : self->Position();
            const float up = Random::Range(0.75f, 0.85f);
            const float right = Random::Range(-0.1f, 0.2f);
            StartRoutine(BulletFly(start, playerPos + Vector3::Up() * up + self->Right() * right));
        }
    } else if (curReloadInterval >= reloadInterval) {
        if (anim) anim->SetTrigger("Reload");
        isReload = true;
        curReloadInterval = 0;
    } else if (anim) {
        anim->SetFloat("ShootIndex", 0);
    }
    // The damage doesn't depend on where the tracers go.
    if (curAtkInterval >= atkInterval) {
        curAtkInterval = 0;
        DamagePlayer();
    }
}

void HumanAI::OnDeath() {
    if (Transform* w = weapon.Get()) w->Owner()->SetActive(false);
}

Routine HumanAI::MuzzleTwinkle() {
    if (Transform* m = muzzle.Get()) m->Owner()->SetActive(true);
    co_await WaitSeconds(0.05f);
    // The handle is read again because the flash object may have gone during the wait.
    if (Transform* m = muzzle.Get()) m->Owner()->SetActive(false);
}

Routine HumanAI::BulletFly(Vector3 start, Vector3 end) {
    ResManager::TemplatePtr tpl = ResManager::Ballistic2();
    if (!tpl) co_return;
    const Vector3 toward = end - start;
    // A near-zero vector has no direction to look along, so the soldier's own rotation is used.
    const Quaternion facing = toward.SqrMagnitude() > 1e-10f ? Quaternion::LookRotation(toward) : GetTransform()->Rotation();
    SceneObject* made = ::Instantiate(*tpl, start, facing);
    if (!made) co_return;
    // Should the soldier end before its tracer has passed, the tracer still goes.
    GetWorld()->Destroy(made, 2.0f);
    Handle<SceneObject> tracer = made;
    bool first = true;
    while (SceneObject* o = tracer.Get()) {
        Transform* t = o->GetTransform();
        // A negative dot product means the end point lies behind. At 1 unit a frame towards an end
        // 10.5 away, that happens after 11 moves. The first pass skips the test, so even a dead
        // soldier's tracer moves once.
        if (!first && (Vector3::Dot(t->Forward(), end - t->Position()) < 0 || isDie)) {
            GetWorld()->Destroy(o);
            co_return;
        }
        first = false;
        t->SetPosition(t->Position() + t->Forward() * (60.0f * Time::DeltaTime()));
        co_await NextFrame();
    }
}
