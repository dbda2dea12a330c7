// EnemyBrain: what every enemy of a level shares, whatever it fights with: the four states
// (patrol, hunt, attack), the sight test, patrols that guard the live bomb or hostage, side-steps,
// the strength taken from mode, chapter and level, hit numbers and head shots, death by damage
// or by blast (as a ragdoll), the loot drop, the radar events and the sound switch. A kind of
// enemy derives from it and adds its attack (AttackStep) and what it shows or hides (OnSetUp,
// OnDeath); the soldier (HumanAI) is one. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/player/ai.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/handle.h"
#include "platform/content/enum_names.h"

class Animator;
class AudioSource;
class CapsuleCollider;
class GameController;
class NavMeshAgent;
class Transform;

enum class AIState { Idle = 0, Move = 1, Patrol = 2, Atk = 3 };
SORTIE_ENUM_NAMES(AIState, {"Idle", AIState::Idle}, {"Move", AIState::Move}, {"Patrol", AIState::Patrol},
                  {"Atk", AIState::Atk})

class EnemyBrain : public AI {
public:
    Handle<AudioSource> myAudioSource;
    int ID = 0;
    float maxHp = 200;
    float atkInterval = 4;
    float damage = 10;
    float atkMoveRate = 100;
    std::vector<std::shared_ptr<const AudioClip>> deathSound;
    float curAtkInterval = 0;
    float curHp = 0;
    float atkDistance = 15;
    float curAtkDistance = 15;
    Handle<NavMeshAgent> navMeshAgent;
    Handle<Animator> animator;
    Handle<Transform> target;
    float intervalTime = 0.3f;
    float timeIndex = 0;
    float hitInterval = 0.3f;
    float curHitInterval = 0;
    float atkIndex = 0;
    float curAtkIndex = 0;
    float curPatrolIndex = 0;
    bool testingAtk = false;
    bool turnAround = true;
    bool isDie = false;

    AIState myState() const { return state_; }
    void SetmyState(AIState v);

    void Hit(float damage, const RaycastHit& rch) override;
    void Explosion(const Vector3& dir) override;
    void Die();
    // The loot drop of a death.
    void CreateEquipment();
    bool RayHitTarget();
    void Idle();
    void Move();
    void Patrol();
    void Atk();

    void Start() override;
    void Update() override;

protected:
    // Set-up before the shared part (the soldier picks its shot sound and hides its muzzle).
    virtual void OnSetUp() {}
    // Steps 5 to 8 of the attack: the kind's own timers, shots and damage.
    virtual void AttackStep(float dt) = 0;
    // At death, after the agent has stopped (the soldier hides its gun).
    virtual void OnDeath() {}
    // Whether another listed enemy counts as one of this kind for the initial-state count.
    virtual bool SameKind(const EnemyBrain* other) const { return other != nullptr; }
    // Damage to the player and the "HIT" event, once per attack period.
    void DamagePlayer();
    // The agent when it is on the mesh, else null (a soldier off the mesh stands still).
    NavMeshAgent* Agent() const;
    void Run();
    void Halt();

private:
    void Difficulty();
    void DeathCommon();
    Routine IEDie();
    AIState state_ = AIState::Idle;
};
