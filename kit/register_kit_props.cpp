// The shooter kit's registrations of its climbing volumes and world props.
#include "kit/effects/apple_fall.h"
#include "kit/effects/damage_zone.h"
#include "kit/effects/foliage_rustle.h"
#include "kit/effects/mine_explosion.h"
#include "kit/effects/moving_platform.h"
#include "kit/effects/world_recenter.h"
#include "kit/motor/edge_climb_trigger.h"
#include "kit/motor/ladder.h"
#include "kit/motor/lean_collider_damage.h"
#include "kit/player/fps_player.h"
#include "kit/register_kit.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"

namespace {
// The fields of a base class, as members of the registered type.
template <class T, class M, class B>
M T::*As(M B::*member) {
    // When a member is inherited, &T::member points into B, the class that declares it, and not
    // into T. The cast makes it a pointer into T, which C++ allows when B is an unambiguous,
    // accessible, non-virtual base. M and B are deduced, so callers name only T; when B is already
    // T, the cast changes nothing.
    return static_cast<M T::*>(member);
}

// One field list serves each platform type passed as T. T must have or inherit these five members,
// or the instantiation does not compile, and a field added here appears on both platform types at
// once.
template <class T>
void RegisterPlatform(const char* name) {
    // The quoted field name is separate from the member pointer, so renaming the C++ member leaves
    // the content name alone, while editing the string changes it.
    ComponentRegistry::Register<T>(name)
        .Field("speed", As<T>(&T::speed))
        .Field("direction", As<T>(&T::direction))
        .Field("waypoints", As<T>(&T::waypoints))
        .Field("currentWaypoint", As<T>(&T::currentWaypoint))
        .Field("waitTime", As<T>(&T::waitTime));
}

// Works like RegisterPlatform, with three rustle fields that T may declare itself or inherit.
template <class T>
void RegisterRustle(const char* name) {
    ComponentRegistry::Register<T>(name)
        .Field("rustleVol", As<T>(&T::rustleVol))
        .Field("rustleFx", As<T>(&T::rustleFx))
        .Field("rustleInterval", As<T>(&T::rustleInterval));
}
}  // namespace

// Types with a field set of their own are registered directly with their own member pointers;
// pairs that share a set go through the templates above.
void RegisterKitProps() {
    ComponentRegistry::Register<Ladder>("Ladder")
        .Field("playClimbingAudio", &Ladder::playClimbingAudio)
        .Field("climbSound", &Ladder::climbSound);
    ComponentRegistry::Register<EdgeClimbTrigger>("EdgeClimbTrigger")
        .Field("upwardPullForce", &EdgeClimbTrigger::upwardPullForce);
    ComponentRegistry::Register<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate")
        .Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
    ComponentRegistry::Register<LeanColliderDamage>("LeanColliderDamage")
        .Field("FPSPlayerComponent", &LeanColliderDamage::FPSPlayerComponent);

    ComponentRegistry::Register<MineExplosion>("MineExplosion")
        .Field("explosionDamage", &MineExplosion::explosionDamage)
        .Field("damageDelay", &MineExplosion::damageDelay)
        .Field("blastForce", &MineExplosion::blastForce)
        .Field("explosionFX", &MineExplosion::explosionFX)
        .Field("beepFx", &MineExplosion::beepFx)
        .Field("radius", &MineExplosion::radius)
        .Field("isRadiusCollider", &MineExplosion::isRadiusCollider)
        .Field("blastMask", &MineExplosion::blastMask)
        .Field("initPosMask", &MineExplosion::initPosMask);
    ComponentRegistry::Register<AppleFall>("AppleFall")
        .Field("damage", &AppleFall::damage)
        .Field("fallSound", &AppleFall::fallSound);
    ComponentRegistry::Register<DamageZone>("DamageZone")
        .Field("damage", &DamageZone::damage)
        .Field("delay", &DamageZone::delay);
    ComponentRegistry::Register<InstantDeathCollider>("InstantDeathCollider")
        .Field("killInvulnerable", &InstantDeathCollider::killInvulnerable);
    // The type argument picks the class and the string picks its content name. Nothing checks one
    // against the other, so they must be kept matched by hand.
    RegisterPlatform<MovingPlatform>("MovingPlatform");
    RegisterPlatform<MovingElevator>("MovingElevator");
    ComponentRegistry::Register<ElevatorCrushCollider>("ElevatorCrushCollider")
        .Field("elevator", &ElevatorCrushCollider::elevator)
        .Field("crushTime", &ElevatorCrushCollider::crushTime)
        .Field("crushFx", &ElevatorCrushCollider::crushFx);
    RegisterRustle<FoliageRustle>("FoliageRustle");
    RegisterRustle<FenceRustle>("FenceRustle");
    ComponentRegistry::Register<WorldRecenter>("WorldRecenter")
        .Field("threshold", &WorldRecenter::threshold)
        .Field("refreshTerrain", &WorldRecenter::refreshTerrain);
}
