// WeaponEffects: impacts, marks, tracers and the shared explosion.
#include "kit/effects/weapon_effects.h"

#include "kit/effects/fade_out_decals.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/player/ai.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace {
// Chooses effects by the tag of the object hit. ImpactEffects first sets the impact object, the
// sound list and rotateParticle, and then emits through EmitRotatedParticle, which reads that
// flag. BulletMarks makes its own choice from the tag and borrows the mark from QuvObjectPool.
// Tracers and explosions reuse particle systems that are moved to each new spot.
template <class T>
const T* RandomOf(const std::vector<T>& items) {
    // The index relies on the integer Range leaving out its upper bound, so 3 items give 0 to 2.
    // The pointer leads into the caller's vector and holds only while that is unchanged.
    if (items.empty()) return nullptr;
    return &items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
}
}  // namespace

WeaponEffects* WeaponEffects::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<WeaponEffects>() : nullptr;
}

void WeaponEffects::Start() {
    // A component that is already assigned is kept.
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = GetComponent<PlayerWeapons>();
}

// A null collider gives an empty tag and so ends in the dirt branch, like an unknown tag. Glass
// and water have no melee sounds and use one list for both kinds of hit.
bool WeaponEffects::ImpactEffects(Collider* hitcol, const Vector3& hitPoint, bool /*NpcAttack*/, bool meleeAttack,
                                  const Vector3& rayNormal) {
    const std::string tag = hitcol ? hitcol->Owner()->Tag() : std::string();
    const Clips* sounds = &defaultImpactSounds;
    if (tag == "Glass") {
        impactObj = glassImpact;
        rotateParticle = false;
        sounds = &glassImpactSounds;
    } else if (tag == "Wood") {
        impactObj = woodImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &woodImpactSoundsMelee : &woodImpactSounds;
    } else if (tag == "Stone") {
        impactObj = stoneImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &stoneImpactSoundsMelee : &stoneImpactSounds;
    } else if (tag == "Metal") {
        impactObj = metalImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &metalImpactSoundsMelee : &metalImpactSounds;
    } else if (tag == "Flesh") {
        impactObj = fleshImpact;
        rotateParticle = false;
        sounds = meleeAttack ? &fleshImpactSoundsMelee : &fleshImpactSounds;
    } else if (tag == "Water") {
        impactObj = waterImpact;
        rotateParticle = false;
        sounds = &waterImpactSounds;
    } else {
        impactObj = dirtImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &defaultImpactSoundsMelee : &defaultImpactSounds;
    }
    const auto* clip = RandomOf(*sounds);
    // Cleared when the list is empty, so that the clip of an earlier hit is not played again.
    hitSound = clip ? *clip : nullptr;

    if (SceneObject* impact = impactObj.Get()) {
        // Hits on the same surface share one object, which is moved to the newest point before it
        // emits.
        impact->SetActive(true);
        impact->GetTransform()->SetPosition(hitPoint);
        for (ParticleSystem* ps : impact->GetComponentsInChildren<ParticleSystem>()) EmitRotatedParticle(ps, rayNormal);
    }

    float volume = 1.0f;
    if (!meleeAttack)
        if (PlayerWeapons* set = PlayerWeaponsComponent.Get())
            if (WeaponBehavior* w = set->CurrentWeaponBehavior()) {
                // The pellet test comes first: a weapon with 8 projectiles gets 0.2 even when it
                // is semi-automatic, as its impacts sound together. Melee hits skip this and stay
                // at 1.
                if (w->projectileCount > 1) volume = 0.2f;
                else if (!w->semiAuto) volume = 0.8f;
            }
    // Stored before hitVolumeAmt is applied: with an amount of 0.5, a pellet hit stores 0.2 and
    // plays at 0.1.
    lastImpactVolume = volume;
    if (hitSound) PlayAudioAtPos::PlayClipAt(hitSound, hitPoint, volume * hitVolumeAmt);
    return true;
}

void WeaponEffects::EmitRotatedParticle(ParticleSystem* partSysToRotate, const Vector3& direction) {
    if (!partSysToRotate) return;
    // A direction of almost no length cannot be looked along, so the system then keeps its present
    // rotation.
    if (rotateParticle && direction.SqrMagnitude() > 1e-8f)
        partSysToRotate->GetTransform()->SetRotation(Quaternion::LookRotation(direction));
    // A rate of 0.3 rounds to 0 but still emits one particle, so a hit always shows something.
    partSysToRotate->Emit(Mathf::Max(1, Mathf::RoundToInt(partSysToRotate->emissionRate)));
}

void WeaponEffects::BulletMarks(const RaycastHit& hit, bool meleeAttack) {
    Collider* col = hit.collider.Get();
    if (!col) return;
    SceneObject* target = col->Owner();
    const int layer = target->Layer();
    if (layer == AI::EnemyLayer || layer == 13) return;
    const std::string& tag = target->Tag();
    if (tag == "NoHitMark" || tag == "PickUp" || tag == "Flesh" || tag == "Usable" || tag == "Water") return;

    const std::vector<int>* ids = meleeAttack ? &dirtMarksMeleeID : &dirtMarksID;
    // Glass and stone use one list for shots and melee; a tag not named here keeps the dirt list.
    if (tag == "Metal") ids = meleeAttack ? &metalMarksMeleeID : &metalMarksID;
    else if (tag == "Wood") ids = meleeAttack ? &woodMarksMeleeID : &woodMarksID;
    else if (tag == "Glass") ids = &glassMarksID;
    else if (tag == "Stone") ids = &stoneMarksID;
    const int* id = RandomOf(*ids);
    if (!id) return;
    markObjID = *id;

    QuvObjectPool* pool = QuvObjectPool::instance;
    if (!pool) return;
    const Quaternion upToNormal = Quaternion::FromToRotation(Vector3::Up(), hit.normal);
    // The mark is lifted slightly along the normal so that it does not lie in the same plane as
    // the surface and flicker.
    SceneObject* mark = pool->SpawnPooledObj(markObjID, hit.point + hit.normal * 0.025f, upToNormal);
    if (!mark) return;
    Transform* t = mark->GetTransform();
    if (auto* fade = mark->GetComponent<FadeOutDecals>()) {
        // The mark may have served another target before, so both parent fields are replaced
        // before InitializeDecal runs.
        fade->parentObj = target;
        fade->parentObjTransform = target->GetTransform();
        fade->InitializeDecal();
    }
    // It follows the object it marks, keeping its own size. Under an object scaled unevenly a
    // turned mark would be skewed, so there it stays in the world (such objects are walls and
    // floors that do not move).
    const Vector3 lossy = target->GetTransform()->LossyScale();
    const float grow = 1.0f + Random::Range(-0.25f, 0.25f);
    // The y and z scales may differ from x by less than 1 percent: (2, 2.01, 2) passes and (2, 3,
    // 2) does not. The last test keeps the division below away from zero.
    const bool even = Mathf::Abs(lossy.x - lossy.y) < 0.01f * Mathf::Abs(lossy.x) &&
                      Mathf::Abs(lossy.x - lossy.z) < 0.01f * Mathf::Abs(lossy.x) && Mathf::Abs(lossy.x) > 1e-4f;
    if (even) {
        t->SetParent(target->GetTransform(), true);
        // Dividing by the parent's scale cancels it: a grow of 1.1 under a scale of 2 gives 0.55
        // locally and 1.1 in the world.
        t->SetLocalScale(Vector3::One() * (grow / lossy.x));
    } else {
        // The mark comes from under the pool or an earlier target, so that parent has to be
        // cleared.
        t->SetParent(nullptr, true);
        t->SetLocalScale(Vector3::One() * grow);
    }
    // A random turn about the surface normal keeps repeated marks from looking alike while they
    // stay flat.
    const int spin = meleeAttack ? Random::Range(-70, 70) : Random::Range(-50, 50);
    t->RotateAround(t->Position(), hit.normal, static_cast<float>(spin));
}

void WeaponEffects::BulletTracers(const Vector3& direction, const Vector3& position, float tracerDist,
                                  float /*tracerDistSwim*/, bool isPlayer) {
    ParticleSystem* ps = isPlayer ? playerTracerParticles.Get() : npcTracerParticles.Get();
    if (!ps) return;
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero()) return;
    // The tracer starts tracerDist along the shot, ahead of the given position.
    ps->GetTransform()->SetPosition(position + dir * tracerDist);
    ps->Emit(Mathf::Max(1, Mathf::RoundToInt(ps->emissionRate)));
    auto& particles = ps->Particles();
    // The last particle in the list is sent along the shot at startSpeed, whatever way the system
    // itself faces.
    if (!particles.empty()) particles.back().velocity = dir * ps->startSpeed;
}

void WeaponEffects::ExplosionEffect(const Vector3& position) {
    // Copied on each call, so a change of explosion takes effect at the next blast.
    explosionObj = explosion;
    SceneObject* obj = explosionObj.Get();
    if (!obj) return;
    obj->SetActive(true);
    obj->GetTransform()->SetPosition(position);
    for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>()) ps->Emit(10);
}
