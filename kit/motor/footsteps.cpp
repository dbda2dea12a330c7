// Footsteps: the step sound for the ground under the player.
#include "kit/motor/footsteps.h"

#include "foundation/audio_controller.h"
#include "kit/camera/camera_control.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

// Plays a step when the animation raises its event, choosing the clips by the motor's state or by
// the tag of the ground. Start finds the player through the main camera's control and gives it a
// sound source; until both the source and the motor are found, FootstepSfx does nothing.
void Footsteps::Start() {
    Camera* main = Camera::Main();
    CameraControl* cam = main ? main->GetComponent<CameraControl>() : nullptr;
    SceneObject* player = cam ? cam->playerObj.Get() : nullptr;
    if (!player) return;
    FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
    auto* source = player->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 0;
    footstepSource = source;
    AudioController::AddSoundSource(this, footstepSource);
}


void Footsteps::OnAnimationEvent(const AnimationEvent& event) {
    if (event.functionName == "FootstepSfx") FootstepSfx();
}

// Climbing wins over water, water over prone, and the ground is examined only when none of them
// applies. The clip list, volume and lastSet are chosen together, and lastSet records the choice
// even if no clip is then played.
void Footsteps::FootstepSfx() {
    AudioSource* source = footstepSource.Get();
    FPSRigidBodyWalker* motor = FPSWalkerComponent.Get();
    if (!source || !motor) return;
    const Clips* set = &defaultSteps;
    float volume = defaultVol;
    lastSet = "Default";
    if (motor->climbing) {
        set = &climbSteps, volume = climbVol, lastSet = "Climb";
    } else if (motor->inWater) {
        set = &waterSteps, volume = waterVol, lastSet = "Water";
    } else if (motor->prone) {
        set = &proneSteps, volume = proneVol, lastSet = "Prone";
    } else {
        RaycastHit hit;
        const Vector3 from = motor->GetTransform()->Position();
        // The ray reaches 3 units down from the player's position and ignores triggers. A miss or
        // an unlisted tag keeps the default set.
        if (Physics::Raycast(from, Vector3::Down(), hit, 3.0f, groundMask, QueryTriggerInteraction::Ignore))
            if (Collider* ground = hit.collider.Get()) {
                const struct {
                    const char* tag;
                    const Clips* clips;
                    float vol;
                } byTag[] = {{"Wood", &woodSteps, woodVol},     {"Stone", &stoneSteps, stoneVol},
                             {"Sand", &sandSteps, sandVol},     {"Metal", &metalSteps, metalVol},
                             {"Gravel", &gravelSteps, gravelVol}, {"Grass", &grassSteps, grassVol},
                             {"Dirt", &dirtSteps, dirtVol}};
                for (const auto& t : byTag)
                    if (ground->Owner()->CompareTag(t.tag)) set = t.clips, volume = t.vol, lastSet = t.tag;
            }
    }
    if (set->empty()) return;
    // This relies on Range leaving out its upper bound: 4 clips give indices 0 to 3.
    const auto& clip = (*set)[static_cast<size_t>(Random::Range(0, static_cast<int>(set->size())))];
    // A null entry in the list makes a silent step.
    if (clip) source->PlayOneShot(clip, volume);
}
