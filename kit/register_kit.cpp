// The shooter kit's component registrations.
#include "kit/register_kit.h"

#include "kit/camera/cam_and_weap_anims.h"
#include "kit/camera/camera_control.h"
#include "kit/camera/gun_sway.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/camera/weapon_pivot.h"
#include "kit/effects/breakable_object.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/fade_out_decals.h"
#include "kit/effects/level_load_fade.h"
#include "kit/effects/pain_fade.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/effects/weapon_effects.h"
#include "kit/motor/footsteps.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/player/move_player_and_camera.h"
#include "kit/player/player_character.h"
#include "kit/player/reconfigure_rig.h"
#include "kit/player/third_person_weapons.h"
#include "kit/weapons/grenade_object.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/shell_ejection.h"
#include "kit/weapons/weapon_behavior.h"
#include "kit/weapons/weapon_model.h"
#include "platform/audio/audio_clip_field.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

// Ties component and field names, as strings, to the kit's C++ types and members. Each Register
// call names one component type, and each Field chained on it pairs a string with a member
// pointer; a type without Field calls is known by its name alone. The strings repeat the C++ names
// letter for letter, but the compiler checks just the types and member pointers, so a rename in a
// header breaks the build here while a mistyped string does not.
void RegisterKitComponents() {
    // A separate function runs before the chains below, so a caller needs just this one call for
    // both.
    RegisterKitProps();
    ComponentRegistry::Register<InputControl>("InputControl").Field("deadzone", &InputControl::deadzone);

    // PlayerContact looks for this type on the object tagged "Player" itself, so content has to
    // place it on that object, not on a child, for volumes and props to find the player's state.
    ComponentRegistry::Register<FPSPlayer>("FPSPlayer")
        .Field("invulnerable", &FPSPlayer::invulnerable)
        .Field("removeRigRoot", &FPSPlayer::removeRigRoot)
        .Field("regenerateHealth", &FPSPlayer::regenerateHealth)
        .Field("rayMask", &FPSPlayer::rayMask)
        .Field("painLittle", &FPSPlayer::painLittle)
        .Field("painBig", &FPSPlayer::painBig)
        .Field("die", &FPSPlayer::die)
        .Field("hitMarker", &FPSPlayer::hitMarker)
        .Field("otherfx", &FPSPlayer::otherfx)
        .Field("hitmarkfx", &FPSPlayer::hitmarkfx);

    // The bone handles are optional: an empty one is searched for by the default name, since the
    // three bone name strings are not fields here. The shares of the look pitch are not exposed
    // either and stay at 0.3, 0.3 and 0.4 unless code changes them; they add up to 1, so a pitch
    // of 30 degrees is split into 9, 9 and 12. A capsule with a half height other than 1 needs its
    // own bodyOffset.
    ComponentRegistry::Register<PlayerCharacter>("PlayerCharacter")
        .Field("anim", &PlayerCharacter::anim)
        .Field("headBone", &PlayerCharacter::headBone)
        .Field("chestBone", &PlayerCharacter::chestBone)
        .Field("spineBone", &PlayerCharacter::spineBone)
        .Field("fpBodyObj", &PlayerCharacter::fpBodyObj)
        .Field("bodyOffset", &PlayerCharacter::bodyOffset);
    // The list holds MultiDimensionalWeapons records, a plain struct without a Register call: its
    // static Reflect names the record's fields, so a new model handle is added there, not here.
    // Order matters, because record k belongs to weapon slot k.
    ComponentRegistry::Register<ThirdPersonWeapons>("ThirdPersonWeapons")
        .Field("thirdPersonWeaponModels", &ThirdPersonWeapons::thirdPersonWeaponModels);
    // Both masks default to -1, which has all bits set, so with two cameras content has to clear
    // the weapon layer's bit in mainTwoCamMask or the main camera draws the weapon too; for layer
    // 8 that gives -257. The camera, rig and weapon handles are not in the chain and are looked up
    // at run time unless code sets them. OneCamState and TwoCamState stay out as well: they are
    // results, and one set in advance would make Update skip that setup.
    ComponentRegistry::Register<ReconfigureRig>("ReconfigureRig")
        .Field("TwoCameraSetup", &ReconfigureRig::TwoCameraSetup)
        .Field("mainOneCamMask", &ReconfigureRig::mainOneCamMask)
        .Field("mainTwoCamMask", &ReconfigureRig::mainTwoCamMask)
        .Field("oneCamNearPlane", &ReconfigureRig::oneCamNearPlane)
        .Field("twoCamNearPlane", &ReconfigureRig::twoCamNearPlane)
        .Field("weaponCamNearPlane", &ReconfigureRig::weaponCamNearPlane)
        .Field("oneCamWeaponScale", &ReconfigureRig::oneCamWeaponScale)
        .Field("twoCamWeaponScale", &ReconfigureRig::twoCamWeaponScale)
        .Field("shadeWeaponByRaycast", &ReconfigureRig::shadeWeaponByRaycast);

    // Spelling varies inside this chain: standingCapsuleheight has a small h,
    // crouchingCapsuleHeight a capital one. The strings follow the members, so keep both as they
    // are. Like FPSPlayer, this component belongs on the object tagged "Player", where
    // PlayerContact::Motor looks for it.
    ComponentRegistry::Register<FPSRigidBodyWalker>("FPSRigidBodyWalker")
        .Field("walkSpeed", &FPSRigidBodyWalker::walkSpeed)
        .Field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed)
        .Field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed)
        .Field("sprintMode", &FPSRigidBodyWalker::sprintMode)
        .Field("staminaForSprint", &FPSRigidBodyWalker::staminaForSprint)
        .Field("sprintRegenTime", &FPSRigidBodyWalker::sprintRegenTime)
        .Field("crouchDelay", &FPSRigidBodyWalker::crouchDelay)
        .Field("standingCamHeight", &FPSRigidBodyWalker::standingCamHeight)
        .Field("crouchingCamHeight", &FPSRigidBodyWalker::crouchingCamHeight)
        .Field("standingCapsuleheight", &FPSRigidBodyWalker::standingCapsuleheight)
        .Field("crouchingCapsuleHeight", &FPSRigidBodyWalker::crouchingCapsuleHeight)
        .Field("slopeLimit", &FPSRigidBodyWalker::slopeLimit)
        .Field("maxStepHeight", &FPSRigidBodyWalker::maxStepHeight)
        .Field("clipMask", &FPSRigidBodyWalker::clipMask)
        .Field("maxVelocityChange", &FPSRigidBodyWalker::maxVelocityChange)
        .Field("fallDamageThreshold", &FPSRigidBodyWalker::fallDamageThreshold)
        .Field("fallDamageMultiplier", &FPSRigidBodyWalker::fallDamageMultiplier)
        .Field("antiBunnyHopFactor", &FPSRigidBodyWalker::antiBunnyHopFactor)
        .Field("landfx", &FPSRigidBodyWalker::landfx)
        .Field("catchBreath", &FPSRigidBodyWalker::catchBreath)
        .Field("proneDelay", &FPSRigidBodyWalker::proneDelay)
        .Field("proneCamHeight", &FPSRigidBodyWalker::proneCamHeight)
        .Field("swimSpeed", &FPSRigidBodyWalker::swimSpeed)
        .Field("climbSpeed", &FPSRigidBodyWalker::climbSpeed)
        .Field("verticalSpeedAmt", &FPSRigidBodyWalker::verticalSpeedAmt)
        .Field("canWaterJump", &FPSRigidBodyWalker::canWaterJump)
        .Field("holdBreathDuration", &FPSRigidBodyWalker::holdBreathDuration)
        .Field("drownDamage", &FPSRigidBodyWalker::drownDamage);

    // With the default one there are eleven step sets, those for climbing, water and prone
    // included. A new surface needs a member in Footsteps and an entry here. defaultVol is the one
    // volume in the chain, so content cannot give a set its own.
    ComponentRegistry::Register<Footsteps>("Footsteps")
        .Field("defaultSteps", &Footsteps::defaultSteps)
        .Field("woodSteps", &Footsteps::woodSteps)
        .Field("stoneSteps", &Footsteps::stoneSteps)
        .Field("sandSteps", &Footsteps::sandSteps)
        .Field("metalSteps", &Footsteps::metalSteps)
        .Field("gravelSteps", &Footsteps::gravelSteps)
        .Field("grassSteps", &Footsteps::grassSteps)
        .Field("dirtSteps", &Footsteps::dirtSteps)
        .Field("climbSteps", &Footsteps::climbSteps)
        .Field("waterSteps", &Footsteps::waterSteps)
        .Field("proneSteps", &Footsteps::proneSteps)
        .Field("defaultVol", &Footsteps::defaultVol)
        .Field("groundMask", &Footsteps::groundMask);
    // Registered without fields: the name alone makes the component known, and it takes no
    // settings through this registration.
    ComponentRegistry::Register<MovePlayerAndCamera>("MovePlayerAndCamera");
    ComponentRegistry::Register<PainFade>("PainFade")
        .Field("painColor", &PainFade::painColor)
        .Field("fadeLength", &PainFade::fadeLength);
    ComponentRegistry::Register<LevelLoadFade>("LevelLoadFade");

    // minimumY and maximumY are two independent values, and nothing in the registration compares
    // them, so content has to keep the minimum below the maximum.
    ComponentRegistry::Register<SmoothMouseLook>("SmoothMouseLook")
        .Field("sensitivity", &SmoothMouseLook::sensitivity)
        .Field("minimumY", &SmoothMouseLook::minimumY)
        .Field("maximumY", &SmoothMouseLook::maximumY)
        .Field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
    ComponentRegistry::Register<CamAndWeapAnims>("CamAndWeapAnims");
    // ReconfigureRig depends on two of these handles: its Start takes the weapon camera from
    // WeaponCamera and the weapon rig from weaponObj. With weaponObj empty and no rig set by code,
    // the rig scale has nothing to act on. WeaponCamera keeps the capital W of its member.
    ComponentRegistry::Register<CameraControl>("CameraControl")
        .Field("playerObj", &CameraControl::playerObj)
        .Field("weaponObj", &CameraControl::weaponObj)
        .Field("WeaponCamera", &CameraControl::WeaponCamera)
        .Field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .Field("landTime", &CameraControl::landTime)
        .Field("interactionTime", &CameraControl::interactionTime);
    // The field of view for a zoomed weapon is not here: it is set per weapon, as zoomFOV in the
    // WeaponBehavior chain, while this component holds the default and sprint values.
    ComponentRegistry::Register<Ironsights>("Ironsights")
        .Field("defaultFov", &Ironsights::defaultFov)
        .Field("sprintFov", &Ironsights::sprintFov)
        .Field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff)
        .Field("zoomMode", &Ironsights::zoomMode)
        .Field("sightsUpSnd", &Ironsights::sightsUpSnd)
        .Field("sightsDownSnd", &Ironsights::sightsDownSnd);
    // Just the damping speed is set here; the sway amounts belong to each weapon, as
    // swayAmountUnzoomed and swayAmountZoomed in the WeaponBehavior chain.
    ComponentRegistry::Register<GunSway>("GunSway").Field("dampSpeed", &GunSway::dampSpeed);
    ComponentRegistry::Register<WeaponPivot>("WeaponPivot")
        .Field("neutralSpeed", &WeaponPivot::neutralSpeed)
        .Field("swayLeadingMode", &WeaponPivot::swayLeadingMode)
        .Field("swayLeadingFollowCrosshair", &WeaponPivot::swayLeadingFollowCrosshair);

    ComponentRegistry::Register<QuvObjectPool>("QuvObjectPool").Field("objRegistry", &QuvObjectPool::objRegistry);
    ComponentRegistry::Register<TempAudioTimer>("TempAudioTimer");
    ComponentRegistry::Register<FadeOutDecals>("FadeOutDecals").Field("markDuration", &FadeOutDecals::markDuration);
    // The groups do not cover the same surfaces. Impact effects exist for dirt, metal, wood,
    // water, glass, flesh and stone; marks leave out water and flesh; sounds have a default list
    // and none named for dirt. A new surface therefore takes up to three entries, each backed by a
    // member of WeaponEffects.
    ComponentRegistry::Register<WeaponEffects>("WeaponEffects")
        .Field("dirtImpact", &WeaponEffects::dirtImpact)
        .Field("metalImpact", &WeaponEffects::metalImpact)
        .Field("woodImpact", &WeaponEffects::woodImpact)
        .Field("waterImpact", &WeaponEffects::waterImpact)
        .Field("glassImpact", &WeaponEffects::glassImpact)
        .Field("fleshImpact", &WeaponEffects::fleshImpact)
        .Field("stoneImpact", &WeaponEffects::stoneImpact)
        .Field("explosion", &WeaponEffects::explosion)
        .Field("playerTracerParticles", &WeaponEffects::playerTracerParticles)
        .Field("npcTracerParticles", &WeaponEffects::npcTracerParticles)
        .Field("dirtMarksID", &WeaponEffects::dirtMarksID)
        .Field("metalMarksID", &WeaponEffects::metalMarksID)
        .Field("woodMarksID", &WeaponEffects::woodMarksID)
        .Field("glassMarksID", &WeaponEffects::glassMarksID)
        .Field("stoneMarksID", &WeaponEffects::stoneMarksID)
        .Field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds)
        .Field("metalImpactSounds", &WeaponEffects::metalImpactSounds)
        .Field("woodImpactSounds", &WeaponEffects::woodImpactSounds)
        .Field("glassImpactSounds", &WeaponEffects::glassImpactSounds)
        .Field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds)
        .Field("stoneImpactSounds", &WeaponEffects::stoneImpactSounds)
        .Field("waterImpactSounds", &WeaponEffects::waterImpactSounds);
    ComponentRegistry::Register<ExplosiveObject>("ExplosiveObject")
        .Field("hitPoints", &ExplosiveObject::hitPoints)
        .Field("explosionDamage", &ExplosiveObject::explosionDamage)
        .Field("damageDelay", &ExplosiveObject::damageDelay)
        .Field("blastForce", &ExplosiveObject::blastForce)
        .Field("radius", &ExplosiveObject::radius)
        .Field("blastMask", &ExplosiveObject::blastMask)
        .Field("objectPoolIndex", &ExplosiveObject::objectPoolIndex);
    // hitPoints appears here and in ExplosiveObject as two unrelated members; each chain belongs
    // to its own Register call, so changing one leaves the other alone.
    ComponentRegistry::Register<BreakableObject>("BreakableObject")
        .Field("hitPoints", &BreakableObject::hitPoints)
        .Field("breakParticles", &BreakableObject::breakParticles)
        .Field("breakSound", &BreakableObject::breakSound);

    ComponentRegistry::Register<WeaponModel>("WeaponModel")
        .Field("path", &WeaponModel::path)
        .Field("standIn", &WeaponModel::standIn)
        .Field("arms", &WeaponModel::arms)
        .Field("armsController", &WeaponModel::armsController)
        .Field("armsStandIn", &WeaponModel::armsStandIn);
    ComponentRegistry::Register<GrenadeObject>("GrenadeObject");
    // Just the sounds are set here; where a shell leaves the weapon, its force and its duration
    // are fields of WeaponBehavior (shellEjectPosition, shellForce, shellDuration).
    ComponentRegistry::Register<ShellEjection>("ShellEjection").Field("shellSounds", &ShellEjection::shellSounds);
    // sunLightObj may stay empty: when weapons shade by ray, ReconfigureRig fills it with the
    // first directional light it finds, and keeps one that is already set. Name it in a scene with
    // several directional lights, where the pick depends on the search order. A slot's place in
    // weaponOrder also selects the body model record, so reordering weapons means reordering
    // thirdPersonWeaponModels to match.
    ComponentRegistry::Register<PlayerWeapons>("PlayerWeapons")
        .Field("weaponObj", &PlayerWeapons::weaponObj)
        .Field("weaponOrder", &PlayerWeapons::weaponOrder)
        .Field("grenadeOrder", &PlayerWeapons::grenadeOrder)
        .Field("weaponParent", &PlayerWeapons::weaponParent)
        .Field("firstWeapon", &PlayerWeapons::firstWeapon)
        .Field("backupWeapon", &PlayerWeapons::backupWeapon)
        .Field("changesnd", &PlayerWeapons::changesnd)
        .Field("sunLightObj", &PlayerWeapons::sunLightObj)
        .Field("shadeColor", &PlayerWeapons::shadeColor);
    // Positions are stored axis by axis: unzoom, zoom and sprint take an X, a Y and a Z entry
    // each, nine in all, so a new pose needs three more. Suffixes differ between groups
    // (kickBackAmtUnzoom but swayAmountUnzoomed), so copy the member's spelling instead of
    // deriving it. shadeByRaycast is not in the chain: ReconfigureRig overwrites it on its weapons
    // whenever it applies a setup, so a value from content would not last there.
    ComponentRegistry::Register<WeaponBehavior>("WeaponBehavior")
        .Field("weaponID", &WeaponBehavior::weaponID)
        .Field("haveWeapon", &WeaponBehavior::haveWeapon)
        .Field("verticalWeapon", &WeaponBehavior::verticalWeapon)
        .Field("pistolSprintAnim", &WeaponBehavior::pistolSprintAnim)
        .Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
        .Field("bulletsToReload", &WeaponBehavior::bulletsToReload)
        .Field("ammo", &WeaponBehavior::ammo)
        .Field("maxAmmo", &WeaponBehavior::maxAmmo)
        .Field("damage", &WeaponBehavior::damage)
        .Field("force", &WeaponBehavior::force)
        .Field("range", &WeaponBehavior::range)
        .Field("fireRate", &WeaponBehavior::fireRate)
        .Field("projectileCount", &WeaponBehavior::projectileCount)
        .Field("projectilePoolIndex", &WeaponBehavior::projectilePoolIndex)
        .Field("projectileForce", &WeaponBehavior::projectileForce)
        .Field("minimumProjForce", &WeaponBehavior::minimumProjForce)
        .Field("pullProjectileForce", &WeaponBehavior::pullProjectileForce)
        .Field("projRotUp", &WeaponBehavior::projRotUp)
        .Field("projRotSide", &WeaponBehavior::projRotSide)
        .Field("fuseTime", &WeaponBehavior::fuseTime)
        .Field("doReload", &WeaponBehavior::doReload)
        .Field("semiAuto", &WeaponBehavior::semiAuto)
        .Field("fireOnRelease", &WeaponBehavior::fireOnRelease)
        .Field("pullTime", &WeaponBehavior::pullTime)
        .Field("releaseTime", &WeaponBehavior::releaseTime)
        .Field("maxHoldTime", &WeaponBehavior::maxHoldTime)
        .Field("useWeaponKick", &WeaponBehavior::useWeaponKick)
        .Field("shotSpread", &WeaponBehavior::shotSpread)
        .Field("useRecoilIncrease", &WeaponBehavior::useRecoilIncrease)
        .Field("shotsBeforeRecoil", &WeaponBehavior::shotsBeforeRecoil)
        .Field("aimDirRecoilIncrease", &WeaponBehavior::aimDirRecoilIncrease)
        .Field("viewKickIncrease", &WeaponBehavior::viewKickIncrease)
        .Field("kickUp", &WeaponBehavior::kickUp)
        .Field("kickSide", &WeaponBehavior::kickSide)
        .Field("kickRoll", &WeaponBehavior::kickRoll)
        .Field("useViewClimb", &WeaponBehavior::useViewClimb)
        .Field("viewClimbUp", &WeaponBehavior::viewClimbUp)
        .Field("viewClimbSide", &WeaponBehavior::viewClimbSide)
        .Field("viewClimbRight", &WeaponBehavior::viewClimbRight)
        .Field("reloadTime", &WeaponBehavior::reloadTime)
        .Field("reloadLastTime", &WeaponBehavior::reloadLastTime)
        .Field("readyTime", &WeaponBehavior::readyTime)
        .Field("canZoom", &WeaponBehavior::canZoom)
        .Field("hasScope", &WeaponBehavior::hasScope)
        .Field("zoomFOV", &WeaponBehavior::zoomFOV)
        .Field("zoomSensitivity", &WeaponBehavior::zoomSensitivity)
        .Field("bulletMask", &WeaponBehavior::bulletMask)
        .Field("muzzleFlash", &WeaponBehavior::muzzleFlash)
        .Field("muzzleFlashReduction", &WeaponBehavior::muzzleFlashReduction)
        .Field("muzzleLightObj", &WeaponBehavior::muzzleLightObj)
        .Field("useMuzzleSmoke", &WeaponBehavior::useMuzzleSmoke)
        .Field("muzzleSmokeParticles", &WeaponBehavior::muzzleSmokeParticles)
        .Field("muzzleSmokeOffset", &WeaponBehavior::muzzleSmokeOffset)
        .Field("useTracers", &WeaponBehavior::useTracers)
        .Field("tracerOffset", &WeaponBehavior::tracerOffset)
        .Field("tracerDist", &WeaponBehavior::tracerDist)
        .Field("spawnShell", &WeaponBehavior::spawnShell)
        .Field("shellRBPoolIndex", &WeaponBehavior::shellRBPoolIndex)
        .Field("shellEjectPosition", &WeaponBehavior::shellEjectPosition)
        .Field("shellEjectPositionZoom", &WeaponBehavior::shellEjectPositionZoom)
        .Field("shellForce", &WeaponBehavior::shellForce)
        .Field("shellDuration", &WeaponBehavior::shellDuration)
        .Field("shellObj", &WeaponBehavior::shellObj)
        .Field("unzoomXPosition", &WeaponBehavior::unzoomXPosition)
        .Field("unzoomYPosition", &WeaponBehavior::unzoomYPosition)
        .Field("unzoomZPosition", &WeaponBehavior::unzoomZPosition)
        .Field("zoomXPosition", &WeaponBehavior::zoomXPosition)
        .Field("zoomYPosition", &WeaponBehavior::zoomYPosition)
        .Field("zoomZPosition", &WeaponBehavior::zoomZPosition)
        .Field("sprintXPosition", &WeaponBehavior::sprintXPosition)
        .Field("sprintYPosition", &WeaponBehavior::sprintYPosition)
        .Field("sprintZPosition", &WeaponBehavior::sprintZPosition)
        .Field("kickBackAmtUnzoom", &WeaponBehavior::kickBackAmtUnzoom)
        .Field("kickBackAmtZoom", &WeaponBehavior::kickBackAmtZoom)
        .Field("swayAmountUnzoomed", &WeaponBehavior::swayAmountUnzoomed)
        .Field("swayAmountZoomed", &WeaponBehavior::swayAmountZoomed)
        .Field("fireSnd", &WeaponBehavior::fireSnd)
        .Field("reloadSnd", &WeaponBehavior::reloadSnd)
        .Field("reloadLastSnd", &WeaponBehavior::reloadLastSnd)
        .Field("noammoSnd", &WeaponBehavior::noammoSnd)
        .Field("readySnd", &WeaponBehavior::readySnd)
        .Field("pullSnd", &WeaponBehavior::pullSnd)
        .Field("fireVol", &WeaponBehavior::fireVol);
}
