// EnemyBrain: the shared states, sight, hits, deaths and loot of the level's enemies.
#include "missions/level/enemy_brain.h"

#include <algorithm>
#include <cmath>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/res_manager.h"
#include "foundation/tools_vk.h"
#include "kit/player/fps_player.h"
#include "missions/level/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {
// Drives an enemy from its start to its removal as a state machine over a navigation agent and an
// animator. Start finds the player, scales the strength and picks the first state; Update then
// runs one state step per frame and raises testingAtk every intervalTime, which the next step
// spends on a sight ray. State changes go through SetmyState, so speed, sight range and the
// "Shoot" flag change together. Damage and blasts enter by Hit and Explosion and meet in
// DeathCommon for the loot and the delayed removal.
constexpr int DeadEndLayer = 30;
}

NavMeshAgent* EnemyBrain::Agent() const {
    NavMeshAgent* a = navMeshAgent.Get();
    return a && a->Enabled() && a->IsOnNavMesh() ? a : nullptr;
}

void EnemyBrain::Run() {
    if (NavMeshAgent* a = Agent()) a->isStopped = false;
}

void EnemyBrain::Halt() {
    if (NavMeshAgent* a = Agent()) {
        a->isStopped = true;
        a->SetVelocity(Vector3::Zero());
    }
}

// Entering Atk widens the sight range from atkDistance to atkDistance + 5: with 15, a player in
// clear view is noticed within 15 units but lost only beyond 20. This keeps the enemy from
// flipping between Move and Atk at the edge.
void EnemyBrain::SetmyState(AIState v) {
    Animator* anim = animator.Get();
    NavMeshAgent* a = Agent();
    switch (v) {
        case AIState::Idle:
            Halt();
            if (anim) anim->SetBool("Shoot", false);
            curAtkDistance = atkDistance;
            break;
        case AIState::Move:
        case AIState::Patrol:
            Run();
            if (anim) anim->SetBool("Shoot", false);
            if (a) {
                a->speed = 2;
                a->angularSpeed = 360;
            }
            curAtkDistance = atkDistance;
            break;
        case AIState::Atk:
            if (anim) anim->SetBool("Shoot", true);
            Halt();
            // The agent must not turn the body here: Atk sets the facing itself, and a side-step
            // would swing it towards the path.
            if (a) a->angularSpeed = 0;
            curAtkDistance = atkDistance + 5;
            break;
    }
    state_ = v;
}

void EnemyBrain::Start() {
    if (!myAudioSource) myAudioSource = GetComponent<AudioSource>();
    if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
    OnSetUp();
    animator = GetComponentInChildren<Animator>();
    SceneObject* playerObj = GetWorld()->Find("FPS Player");
    target = playerObj ? playerObj->GetTransform() : nullptr;
    // Only the first missing piece is named. The component is disabled before any state or radar
    // mark is set.
    const char* missing = nullptr;
    if (!target) missing = "the player \"FPS Player\"";
    else if (!GameController::Instance()) missing = "the level controller";
    else if (!animator) missing = "an animator";
    else if (!navMeshAgent) missing = "a navigation agent";
    else if (!GetComponent<CapsuleCollider>()) missing = "a capsule collider";
    if (missing) {
        Log::Warning("EnemyBrain: '" + Owner()->Name() + "' is missing " + missing + "; it stays still");
        SetEnabled(false);
        return;
    }
    atkDistance = curAtkDistance = 15;
    // Seconds between side-step decisions in Atk. atkMoveRate is read before Difficulty replaces
    // it: at 100, the lowest draw gives 6.5 - 6 = 0.5 s.
    atkIndex = static_cast<float>(Random::Range(65, 130)) * 0.1f - atkMoveRate * 0.06f;
    Difficulty();
    curHp = maxHp;

    GameController* gc = GameController::Instance();
    // With maxEnemy 5 the limit is 5 / 2 = 2, so a count of 3 or more makes this enemy patrol and
    // a lower one makes it hunt. A listed enemy whose Start has not run is still Idle and counts
    // too.
    int notPatrolling = 0;
    for (const Handle<Transform>& h : gc->enemyList)
        if (Transform* t = h.Get())
            for (EnemyBrain* other : t->Owner()->GetComponents<EnemyBrain>())
                if (SameKind(other) && other->myState() != AIState::Patrol) ++notPatrolling;
    SetmyState(gc->maxEnemy / 2 < notPatrolling ? AIState::Patrol : AIState::Move);

    EventManagement::PlayEvent(EventName::ADD_ENEMY_RADAR, std::to_string(ID));
    if (myAudioSource) AudioController::AddSoundSource(this, myAudioSource);
}

// Chapter and level are zero-based. In CommonMode chapter 1, level 4 gives maxHp 100 + 100 + 5 * 4
// * 2 = 240, atkMoveRate 10 + 10 + 8 = 28 and damage 4 + 10 = 14. A chapter past 3 keeps the
// damage the object came with. Start must call this before it copies maxHp to curHp.
void EnemyBrain::Difficulty() {
    const int c = Configure::CurChapter();
    const int l = Configure::CurLevel();
    switch (Configure::CurGameMode()) {
        case GameMode::CommonMode:
            maxHp = static_cast<float>(100 + 100 * c + 5 * l * (c + 1));
            atkMoveRate = static_cast<float>(10 + 10 * c + 2 * l);
            if (c == 0) damage = static_cast<float>(l + 5);
            else if (c == 1) damage = static_cast<float>(l + 10);
            else if (c == 2) damage = static_cast<float>(l + 20);
            else if (c == 3) damage = static_cast<float>(l + 50);
            break;
        case GameMode::BombMode:
        case GameMode::HostageMode:
            maxHp = static_cast<float>(100 + 100 * c + 5 * l * (c + 1));
            atkMoveRate = static_cast<float>(2 * l);
            damage = static_cast<float>(5 + 5 * c + l);
            break;
    }
}

void EnemyBrain::Update() {
    GameController* gc = GameController::Instance();
    if (isDie || !gc || gc->isGameOver) return;
    switch (state_) {
        case AIState::Idle: Idle(); break;
        case AIState::Move: Move(); break;
        case AIState::Patrol: Patrol(); break;
        case AIState::Atk: Atk(); break;
    }
    const float dt = Time::DeltaTime();
    // The timer runs after the state step, so a sight test raised in this frame is used in the
    // next one.
    timeIndex += dt;
    if (timeIndex >= intervalTime) {
        testingAtk = true;
        timeIndex = 0;
    }
    if (curHitInterval < hitInterval) curHitInterval += dt;
    EventManagement::PlayEvent(EventName::MOVE_ENEMY_RADAR, std::to_string(ID),
                               ToolsVk::GetRelativeV2(target.Get(), GetTransform()->Position()));
}

bool EnemyBrain::RayHitTarget() {
    Transform* player = target.Get();
    if (!player) return false;
    const Vector3 pos = GetTransform()->Position();
    const Vector3 dir = (player->Position() - Vector3::Up() * 0.7f) - pos;
    RaycastHit hit;
    // With the enemy layer left in, the enemy's own hit colliders or a comrade's could stop the
    // ray.
    const int mask = Physics::DefaultRaycastLayers & ~(1 << EnemyLayer);
    return Physics::Raycast(pos + Vector3::Up() * 1.3f, dir, hit, curAtkDistance, mask) &&
           hit.transform.Get() == player;
}

// Also the sight step of Move and Patrol. It clears testingAtk, so a caller that needs the flag
// must read it first, and the state may be Atk by the time it returns.
void EnemyBrain::Idle() {
    NavMeshAgent* a = Agent();
    if (Animator* anim = animator.Get()) anim->SetFloat("Speed", a ? a->Velocity().SqrMagnitude() : 0.0f);
    if (testingAtk) {
        if (RayHitTarget()) SetmyState(AIState::Atk);
        testingAtk = false;
    }
}

void EnemyBrain::Move() {
    const bool tested = testingAtk;
    Idle();
    if (tested)
        if (NavMeshAgent* a = Agent())
            if (Transform* player = target.Get()) a->SetDestination(player->Position());
}

void EnemyBrain::Patrol() {
    Idle();
    Animator* anim = animator.Get();
    if (anim) anim->SetTrigger("LookAround");
    Transform* self = GetTransform();
    NavMeshAgent* a = Agent();
    // One look for a dead end per walk, once the enemy stands still at its goal. A random walk
    // starts its timer at 7 or more, so the limit of 6.5 gives it at least half a second to set
    // off before standing still is taken for arrival.
    if (turnAround && curPatrolIndex < 6.5f && anim && anim->GetFloat("Speed") < 0.1f && a &&
        std::fabs(a->RemainingDistance()) < 0.01f) {
        if (Physics::Raycast(self->Position() + Vector3::Up() * 1.5f, self->Forward(), 2.0f, 1 << DeadEndLayer))
            self->SetForward(-self->Forward());
        turnAround = false;
    }
    curPatrolIndex -= Time::DeltaTime();
    if (curPatrolIndex > 0) return;

    GameController* gc = GameController::Instance();
    Transform* guarded = nullptr;
    if (gc && gc->gameMode == GameMode::BombMode) guarded = gc->bomb.Get();
    if (gc && gc->gameMode == GameMode::HostageMode) guarded = gc->hostage.Get();
    // The distance is squared: beyond 10 units from the bomb or hostage the enemy is sent to a
    // random point within 5 units of it, and decides again after 5 s.
    if (guarded && (guarded->Position() - self->Position()).SqrMagnitude() > 100) {
        turnAround = true;
        Run();
        const Vector2 u = Random::InsideUnitCircle();
        if (a) a->SetDestination(guarded->Position() + Vector3{5 * u.x, 0, 5 * u.y});
        curPatrolIndex = 5;
        return;
    }
    const int r = Random::Range(0, 100);
    // atkMoveRate acts as a percentage: at 28 the draws 0 to 27 start a walk, and the others make
    // the enemy stand until the next decision.
    if (atkMoveRate > static_cast<float>(r)) {
        turnAround = true;
        Run();
        const int fwd = Random::Range(-10, 11);
        const int side = Random::Range(-10, 11);
        if (a)
            a->SetDestination(self->Position() + self->Forward() * static_cast<float>(fwd) +
                              self->Right() * static_cast<float>(side));
    } else {
        Halt();
    }
    curPatrolIndex = static_cast<float>(Random::Range(7, 15));
}

void EnemyBrain::Atk() {
    Transform* self = GetTransform();
    NavMeshAgent* a = Agent();
    Animator* anim = animator.Get();
    const Vector3 velocity = a ? a->Velocity() : Vector3::Zero();
    if (anim) {
        anim->SetFloat("Speed", Vector3::Dot(self->Forward(), velocity));
        anim->SetFloat("About", Vector3::Dot(self->Right(), velocity));
    }
    if (testingAtk) {
        if (!RayHitTarget()) SetmyState(AIState::Move);
        testingAtk = false;
    }
    const float dt = Time::DeltaTime();
    Transform* player = target.Get();
    const Vector3 playerPos = player ? player->Position() : self->Position();
    const Vector3 pos = self->Position();
    Vector3 d = playerPos - pos;
    d.y = 0;
    const Vector3 forward = self->Forward();
    // d is not normalised, so a distant player turns the enemy faster. With forward (0, 0, 1), d
    // (10, 0, 0) and dt 0.02 the factor is 0.04 and the blend (0.4, 0, 0.96), a turn of about 23
    // degrees in one frame.
    const Vector3 blended = forward + (d - forward) * Mathf::Clamp01(2 * dt);
    // A blend that cancels out keeps the old facing.
    if (blended.Magnitude() >= 1e-6f) self->SetForward(blended);

    const Vector3 aim = (playerPos - Vector3::Up() * 0.7f) - pos;
    const Vector3 now = self->Forward();
    float angle = 0;
    if (static_cast<double>(now.Magnitude()) * aim.Magnitude() >= 1e-15)
        angle = Vector3::Angle(now, aim);
    if (anim) anim->SetFloat("ShootAngle", pos.y < playerPos.y - 0.7f ? angle : -angle);

    AttackStep(dt);

    curAtkIndex -= dt;
    // curAtkIndex is 0 by default, so the first attack frame already decides on a side-step; later
    // decisions wait atkIndex seconds. At atkMoveRate 28 the sideways part is 3 to 28 * 0.06 + 4 =
    // 5.68 units.
    if (curAtkIndex <= 0) {
        const float speed = static_cast<float>(Random::Range(100, 201)) * 0.01f;
        if (a) a->speed = speed;
        const int r = Random::Range(0, 100);
        if (atkMoveRate > static_cast<float>(r)) {
            Run();
            const float s = Random::Range(3.0f, atkMoveRate * 0.06f + 4);
            const Vector3 side = Random::Range(0, 100) % 2 == 0 ? self->Right() : -self->Right();
            const int h = Random::Range(-3, 4);
            if (a) a->SetDestination(pos + side * s + self->Up() * static_cast<float>(h));
        } else {
            Halt();
        }
        curAtkIndex = atkIndex;
    }
}

void EnemyBrain::DamagePlayer() {
    Transform* player = target.Get();
    if (!player) return;
    if (FPSPlayer* fps = player->Owner()->GetComponent<FPSPlayer>()) fps->ApplyDamage(damage, nullptr, false);
    EventManagement::PlayEvent(EventName::HIT, player, GetTransform()->Position());
}

// Health loses the exact damage, doubled for the head bone, while the number shown is cut to an
// integer and shifted by r. With damage 30 and r -4, a head hit takes 60 and shows "X56"; a body
// hit takes 30 and shows "26".
void EnemyBrain::Hit(float dmg, const RaycastHit& rch) {
    if (isDie) return;
    const int r = Random::Range(-10, 11);
    const int shown = static_cast<int>(dmg);
    Transform* part = rch.transform.Get();
    if (part && part->Owner()->Name() == "Bip001 Head") {
        curHp -= 2 * dmg;
        EventManagement::PlayEvent(EventName::HURT_NUM, "X" + std::to_string(2 * shown + r), rch.point);
        if (curHp <= 0) {
            if (GameController* gc = GameController::Instance()) ++gc->headShootNum;
            EventManagement::PlayEvent(EventName::HEAD_SHOOT);
        }
    } else {
        curHp -= dmg;
        EventManagement::PlayEvent(EventName::HURT_NUM, (r >= 1 ? "X" : "") + std::to_string(shown + r), rch.point);
    }
    if (curHp <= 0) Die();
    if (curHitInterval >= hitInterval) {
        if (Animator* anim = animator.Get()) anim->SetTrigger("Hit");
        curHitInterval = 0;
    }
}

namespace {
void LeaveList(Transform* self) {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    auto& list = gc->enemyList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [self](const Handle<Transform>& h) { return !h || h.Get() == self; }),
               list.end());
}
}  // namespace

void EnemyBrain::Die() {
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EventManagement::PlayEvent(EventName::REMOVE_ENEMY_RADAR, std::to_string(ID));
    LeaveList(GetTransform());
    isDie = true;
    // One draw picks both the death animation and the sound, so they belong together. Without a
    // clip at that index the animation plays silently.
    const int k = Random::Range(0, 99) % 3;
    Animator* anim = animator.Get();
    if (anim) anim->SetFloat("DieIndex", static_cast<float>(k));
    if (k < static_cast<int>(deathSound.size()) && deathSound[static_cast<size_t>(k)])
        if (AudioSource* s = myAudioSource.Get()) s->PlayOneShot(deathSound[static_cast<size_t>(k)]);
    if (anim) anim->SetTrigger("Die");
    DeathCommon();
}

void EnemyBrain::Explosion(const Vector3& dir) {
    if (isDie) return;
    EventManagement::PlayEvent(EventName::ENEMY_DEATH);
    EventManagement::PlayEvent(EventName::REMOVE_ENEMY_RADAR, std::to_string(ID));
    LeaveList(GetTransform());
    isDie = true;
    // An active animator would go on posing the bones against the physics, so it goes off before
    // the bodies become dynamic. VelocityChange ignores mass, so light and heavy bones start at
    // the same speed.
    if (Animator* anim = animator.Get()) anim->SetEnabled(false);
    for (Rigidbody* body : Owner()->GetComponentsInChildren<Rigidbody>(true)) {
        body->SetIsKinematic(false);
        body->AddForce(dir * 2.0f, ForceMode::VelocityChange);
    }
    // Must come before the agent is disabled: Halt works through Agent(), which returns null for a
    // disabled agent.
    DeathCommon();
    // The bodies carry the bones now: the agent must not hold the root where it stood.
    if (NavMeshAgent* a = navMeshAgent.Get()) a->SetEnabled(false);
}

void EnemyBrain::DeathCommon() {
    Halt();
    OnDeath();
    GameController* gc = GameController::Instance();
    // With fewer enemies left than maxEnemy, GameController sends no more replacements, so the
    // patrols of this kind start to hunt. The loop walks a copy, so a change to the list meanwhile
    // cannot break it.
    if (gc && gc->surplusEnemy < gc->maxEnemy)
        for (const Handle<Transform>& h : std::vector<Handle<Transform>>(gc->enemyList))
            if (Transform* t = h.Get())
                for (EnemyBrain* other : t->Owner()->GetComponents<EnemyBrain>())
                    if (SameKind(other) && other->myState() == AIState::Patrol) other->SetmyState(AIState::Move);
    CreateEquipment();
    StartRoutine(IEDie(), "IEDie");
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
}

Routine EnemyBrain::IEDie() {
    co_await WaitSeconds(2.0f);
    GetWorld()->Destroy(Owner());
}

// Of 100 draws, 15 give a coin, 15 a first aid kit, 20 ammo, 20 the "AKMS" and 30 nothing. A name
// without a template in the table drops nothing either.
void EnemyBrain::CreateEquipment() {
    const int r = Random::Range(0, 100);
    const char* name = r < 15 ? "Coin" : r < 30 ? "FirstAidKit" : r < 50 ? "Ammo" : r < 70 ? "AKMS" : nullptr;
    if (!name) return;
    const auto& table = ResManager::Equipment();
    auto it = table.find(name);
    if (it == table.end() || !it->second) return;
    Transform* self = GetTransform();
    SceneObject* drop = ::Instantiate(*it->second, self->Position(), Quaternion::Identity(), nullptr);
    if (!drop) return;
    drop->SetName(name);
    if (Rigidbody* body = drop->GetComponent<Rigidbody>())
        body->AddForce((self->Forward() + Vector3::Up() * 2.0f) * 2.0f, ForceMode::VelocityChange);
}
