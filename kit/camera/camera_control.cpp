// CameraControl: the camera rig's follow, bob, landing dip and aim ray.
#include "kit/camera/camera_control.h"

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "kit/camera/cam_and_weap_anims.h"
#include "kit/camera/ironsights.h"
#include "kit/camera/smooth_mouse_look.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/player/ai.h"
#include "kit/player/fps_player.h"
#include "kit/player/level_link.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

// Looks up the player's parts in Start, then moves the rig each frame: the parent object gets the
// smoothed world position, while this object's local offset and roll ease toward eulerAnglesZ. The
// order in Update matters: follow target, eye height and bob make up the position, and the aim ray
// runs last, from the finished pose. The landing dip goes to Ironsights through jumpAmt and does
// not enter the camera position. Other systems learn of aim and progress through events.
void CameraControl::Start() {
    World* world = GetWorld();
    if (!playerObj && world) playerObj = world->Find("FPS Player");
    myCamera = GetComponent<Camera>();
    if (!WeaponCamera)
        if (Transform* w = GetTransform()->Find("Weapon Camera")) WeaponCamera = w->Owner()->GetComponent<Camera>();
    if (SceneObject* player = playerObj.Get()) {
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
        IronsightsComponent = player->GetComponent<Ironsights>();
        tempLerpPos = targetPos = player->GetTransform()->Position();
    }
    if (Transform* parent = GetTransform()->Parent()) {
        MouseLookComponent = parent->Owner()->GetComponent<SmoothMouseLook>();
        CamAndWeapAnimsComponent = parent->Owner()->GetComponent<CamAndWeapAnims>();
    }
    // The player was just placed: the camera starts at the eyes.
    movingTime = Time::TimeSinceStart();
    if (FPSRigidBodyWalker* motor = FPSWalkerComponent.Get()) dampOrg = motor->standingCamHeight;

    // The two actions capture this copy of the handle, so assigning WeaponCamera after Start does
    // not change which camera they switch.
    Handle<Camera> weaponCamera = WeaponCamera;
    EventManagement::AddEvent(EventName::HIDE_WEAPON, this, EventManagement::Action([weaponCamera] {
                                  if (Camera* c = weaponCamera.Get()) c->SetEnabled(false);
                              }));
    EventManagement::AddEvent(EventName::SHOW_WEAPON, this, EventManagement::Action([weaponCamera] {
                                  if (Camera* c = weaponCamera.Get()) c->SetEnabled(true);
                              }));
}

void CameraControl::OnDestroy() { EventManagement::RemoveEventsOf(this); }

void CameraControl::Update() {
    const float dt = Time::DeltaTime();
    const float sdt = Time::SmoothDeltaTime();
    // A paused or zero-length frame leaves the rig as it was and also skips the aim ray, so
    // interaction progress stands still.
    if (Time::TimeScale() <= 0 || dt <= 0 || sdt <= 0 || Time::TimeSinceStart() <= 0) return;
    SceneObject* player = playerObj.Get();
    if (!player) return;
    const double now = Time::TimeSinceStart();
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    Ironsights* sights = IronsightsComponent.Get();
    Transform* playerT = player->GetTransform();

    if (Animator* anim = GetComponent<Animator>())
        if (anim->NormalizedTime() > 0.99f) CameraAnglesAnim = Vector3::Zero();

    targetPos = playerT->Position() + playerT->Right() * (motor ? motor->leanPos : 0.0f);
    // For 0.75 s after movingTime the smoothing time is 0 and the camera snaps to its target. It
    // then grows by at most dt per frame, so the default 0.075 is reached about 0.075 s later; a
    // parented player gets the tighter 0.01.
    if (now < movingTime + 0.75) lerpSpeedAmt = 0;
    else lerpSpeedAmt = Mathf::MoveTowards(lerpSpeedAmt, playerT->Parent() ? 0.01f : camSmoothSpeed, dt);
    if (lerpSpeedAmt <= 0) {
        tempLerpPos = targetPos;
        // Cleared so that no old velocity carries over when smoothing begins.
        dampVel = Vector3::Zero();
    } else {
        tempLerpPos = Vector3::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, Mathf::Infinity, sdt);
    }

    if (motor) dampOrg = Mathf::SmoothDamp(dampOrg, motor->midPos, dampOrgVel, motor->camDampSpeed, Mathf::Infinity, sdt);

    Vector3 camPosAnim;
    if (CamAndWeapAnims* anims = CamAndWeapAnimsComponent.Get()) camPosAnim = anims->camPosAnim;
    const Vector3 bob = sights ? sights->camPositionBobAmt : Vector3::One();
    // Side bob follows the player's right axis but height follows world up; the z of camPosAnim is
    // not used.
    camPos = tempLerpPos + playerT->Right() * (camPosAnim.x * bob.x) + Vector3::Up() * (dampOrg + camPosAnim.y * bob.y);
    if (Transform* camObj = GetTransform()->Parent()) camObj->SetPosition(camPos);

    // The first second of a level settles faster: with dt 0.02 the blend factor below is 0.64 at
    // speed 32, against 0.08 at speed 4.
    returnSpeedAmt = Time::TimeSinceLevelLoad() > 1 ? (sights ? sights->rollReturnSpeed : 4.0f) : 32.0f;
    Transform* t = GetTransform();
    const float f = Mathf::Min(1.0f, dt * returnSpeedAmt);
    // With eulerAnglesZ 0 the camera settles at the local origin without roll; a value of 1 leads
    // to (-1, 0.2, 0) and a 90 degree roll.
    t->SetLocalPosition(Vector3::Lerp(t->LocalPosition(), (Vector3::Up() * 0.2f + Vector3::Left()) * eulerAnglesZ, f));
    t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), Quaternion::Euler(0, 0, eulerAnglesZ * 90.0f), f));

    // The landing dip: down over the first half of landTime, up over the second.
    if (motor) {
        // landState lets one landing start one dip: it is cleared only when the player is off the
        // ground again and landTime has passed. A rig that starts on the ground can trigger this
        // too, and the 0.75 s hold on jumpAmt below outlasts that dip.
        if (motor->fallingDistance < 1.25f && !motor->jumping) {
            if (!landState) {
                landStartTime = now;
                landState = true;
            }
        } else if (now > landStartTime + landTime) {
            landState = false;
        }
        if (now < landStartTime + landTime) {
            // The cap at 0.1 s limits how far one long frame can move the dip. With the defaults
            // it bottoms out near -0.175, which makes gunDown about -0.0525 from the hip and
            // -0.0175 while aiming.
            const float step = landAmt * Mathf::Min(dt, 0.1f);
            if (now < landStartTime + landTime * 0.5) landValue -= step;
            else landValue += step;
        } else {
            // Uneven frame times keep the two halves from cancelling exactly, so the remainder is
            // removed here.
            landValue = 0;
        }
        const bool aiming = FPSPlayerComponent && FPSPlayerComponent->zoomed;
        gunDown = landValue * (aiming ? 0.1f : 0.3f);
        if (sights) sights->jumpAmt = now < movingTime + 0.75 ? 0.0f : gunDown;
    }

    Interaction();
}

void CameraControl::Interaction() {
    Transform* t = GetTransform();
    RaycastHit hit;
    if (!Physics::Raycast(t->Position(), t->Forward(), hit, 50.0f, AimRayMask, QueryTriggerInteraction::Ignore)) return;
    Collider* col = hit.collider.Get();
    if (!col) return;
    SceneObject* obj = col->Owner();
    EventManagement::PlayEvent(obj->Layer() == AI::EnemyLayer ? EventName::FIND_ENEMY : EventName::NOT_FIND_ENEMY);

    LevelLink* level = LevelLink::Current();
    if (!level) return;
    const int mode = level->CurGameMode();
    if (mode != 1 && mode != 2) return;
    SceneObject* player = playerObj.Get();
    Transform* target = mode == 2 ? level->CurrentHostage() : level->CurrentBomb();
    // Compared with a squared distance: 4.0 means 2 metres for the hostage and 2.25 means 1.5
    // metres for the bomb.
    const float reach = mode == 2 ? 4.0f : 2.25f;
    const char* tag = mode == 2 ? "Hostage" : "Bomb";
    // The player must be near the current target and the ray must hit an object with the matching
    // tag; when either fails, progress restarts from 0.
    const bool working = player && target && (target->Position() - player->GetTransform()->Position()).SqrMagnitude() < reach &&
                         obj->CompareTag(tag);
    // The floor keeps the division below valid when interactionTime is 0.
    const float needed = Mathf::Max(0.01f, interactionTime);
    if (!working) {
        curInteractionTime = 0;
        EventManagement::PlayEvent(EventName::READING, 0.0f);
        return;
    }
    curInteractionTime += Time::DeltaTime();
    if (curInteractionTime < needed) {
        EventManagement::PlayEvent(EventName::READING, curInteractionTime / needed);
    } else {
        EventManagement::PlayEvent(mode == 2 ? EventName::HOSTAGE_RESCUE : EventName::BOMB_REMOVAL);
        // Starting over from 0 means the finishing event cannot repeat until another full
        // interactionTime has been counted.
        curInteractionTime = 0;
        EventManagement::PlayEvent(EventName::READING, 0.0f);
    }
}
