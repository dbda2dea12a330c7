// PlayerEffects: the player's effects component through the camera rig.
#include "missions/level/player_effects.h"

#include "kit/camera/camera_control.h"
#include "kit/effects/weapon_effects.h"
#include "kit/player/fps_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

// Follows the links from world to camera rig, player and effects, giving null at the first gap.
// Nothing is cached, so each call searches the world again; Missile calls it once, in Start.
WeaponEffects* PlayerEffects() {
    World* world = World::Current();
    CameraControl* cam = world ? world->FindObjectOfType<CameraControl>() : nullptr;
    SceneObject* playerObj = cam ? cam->playerObj.Get() : nullptr;
    FPSPlayer* fps = playerObj ? playerObj->GetComponent<FPSPlayer>() : nullptr;
    return fps ? fps->WeaponEffectsComponent.Get() : nullptr;
}
