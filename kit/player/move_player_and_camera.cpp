// MovePlayerAndCamera: the player's teleport and the scripted moment's camera, model and interface.
#include "kit/player/move_player_and_camera.h"

#include "kit/camera/camera_control.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

// Scripted moments use these functions to place the player and to switch the camera, the weapon
// model and the interface off and on. They reach the rig through the main camera's CameraControl,
// looked up afresh on each call, and the three that need the rig return false before changing
// anything if it has no player. MovePlayer first stops the motor and the weapon, then stamps the
// move times, places the objects and finally sets the view.
bool MovePlayerAndCamera::MovePlayer(const Vector3& position, float camYaw, float camPitch) {
    Camera* main = Camera::Main();
    CameraControl* cam = main ? main->GetComponent<CameraControl>() : nullptr;
    SceneObject* player = cam ? cam->playerObj.Get() : nullptr;
    if (!player) return false;
    const double now = Time::TimeSinceStart();

    FPSRigidBodyWalker* motor = player->GetComponent<FPSRigidBodyWalker>();
    if (motor) {
        // The walk stops where it was: no input or speed is carried to the new place.
        motor->inputX = motor->inputY = motor->inputXSmoothed = motor->inputYSmoothed = 0;
        motor->speed = 0;
        motor->cancelSprint = true;
        // The fall is restarted from the new height, so a drop in progress is not carried over: a
        // player taken from height 20 to height 5 does not appear to have fallen 15.
        motor->fallStartLevel = position.y;
        motor->falling = false;
    }
    if (FPSPlayer* p = player->GetComponent<FPSPlayer>())
        if (WeaponBehavior* w = p->WeaponBehaviorComponent()) w->shooting = false;

    cam->movingTime = now;
    SmoothMouseLook* look = cam->GetComponentInParent<SmoothMouseLook>();
    if (look) look->playerMovedTime = now;

    player->GetTransform()->SetPosition(position);
    if (Rigidbody* body = player->GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
    if (look) look->GetTransform()->SetPosition(position);
    if (SceneObject* rig = cam->weaponObj.Get()) rig->GetTransform()->SetPosition(position);

    if (look) {
        look->recoilX = look->recoilY = 0;
        // The yaw is stored relative to the look's original rotation, which is multiplied back in
        // below. For a wanted yaw of 90 with an original yaw of 30, rotationX is 60. Angles and
        // quaternions are written to the look together with the transform, so its stored state
        // agrees with the view.
        look->rotationX = camYaw - look->originalRotation.EulerAngles().y;
        look->rotationY = camPitch;
        look->xQuaternion = Quaternion::AngleAxis(look->rotationX, Vector3::Up());
        look->yQuaternion = Quaternion::AngleAxis(look->rotationY, Vector3::Left());
        look->GetTransform()->SetLocalRotation(look->originalRotation * look->xQuaternion * look->yQuaternion);
    }
    return true;
}

namespace {
CameraControl* RigCamera() {
    Camera* main = Camera::Main();
    return main ? main->GetComponent<CameraControl>() : nullptr;
}
}  // namespace

// Camera control and look are switched together, so neither keeps driving the camera alone. Call
// it with false afterwards to hand the camera back.
bool MovePlayerAndCamera::ReleaseMainCamera(bool release) {
    CameraControl* cam = RigCamera();
    if (!cam || !cam->playerObj.Get()) return false;
    cam->SetEnabled(!release);
    if (SmoothMouseLook* look = cam->GetComponentInParent<SmoothMouseLook>()) look->SetEnabled(!release);
    return true;
}

bool MovePlayerAndCamera::SetPlayerModelVisible(bool visible) {
    CameraControl* cam = RigCamera();
    if (!cam || !cam->playerObj.Get()) return false;
    // A rig without a weapon object has nothing to show or hide, and the call still reports
    // success.
    if (SceneObject* rig = cam->weaponObj.Get()) rig->SetActive(visible);
    return true;
}

void MovePlayerAndCamera::SetInterfaceVisible(bool visible) {
    World* world = World::Current();
    if (!world) return;
    // Nested canvases are left alone, so they keep their own enabled state when the interface
    // comes back.
    for (Canvas* canvas : world->FindObjectsOfType<Canvas>(true))
        if (canvas->IsRootCanvas()) canvas->SetEnabled(visible);
}
