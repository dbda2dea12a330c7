// WeaponEffects: turns a hit into particles, an impact sound and a bullet mark chosen by the
// surface's tag, draws tracer particles, and plays the explosion shared with bombs, rockets and
// explosives. On the weapon rig. Empty sound and mark arrays, and missing impact objects, are
// skipped. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

class Collider;
class ParticleSystem;
class PlayerWeapons;

class WeaponEffects : public Behaviour {
public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;

    Handle<SceneObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact, stoneImpact;
    Handle<SceneObject> explosion, explosionObj;
    Handle<ParticleSystem> npcTracerParticles, playerTracerParticles, bubbleParticles;

    std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID;
    std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
    int markObjID = -1;

    Clips defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds, glassImpactSounds,
        fleshImpactSounds, stoneImpactSounds;
    Clips defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee, fleshImpactSoundsMelee,
        stoneImpactSoundsMelee;
    std::shared_ptr<const AudioClip> hitSound;
    float hitVolumeAmt = 1.0f;

    Handle<SceneObject> impactObj;
    bool rotateParticle = false;
    Handle<PlayerWeapons> PlayerWeaponsComponent;

    // The volume of the last impact sound (0.2 for several pellets, 0.8 automatic, 1 otherwise).
    float lastImpactVolume = 0;

    bool ImpactEffects(Collider* hitcol, const Vector3& hitPoint, bool NpcAttack, bool meleeAttack,
                       const Vector3& rayNormal);
    void BulletMarks(const RaycastHit& hit, bool meleeAttack);
    void BulletTracers(const Vector3& direction, const Vector3& position, float tracerDist, float tracerDistSwim,
                       bool isPlayer);
    void ExplosionEffect(const Vector3& position);
    void EmitRotatedParticle(ParticleSystem* partSysToRotate, const Vector3& direction);

    // The weapon rig's effects component of the live player, or null.
    static WeaponEffects* Find();

    void Start() override;
};
