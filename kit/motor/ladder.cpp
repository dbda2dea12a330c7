// Ladder: climbing while inside.
#include "kit/motor/ladder.h"

#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/motor/input_control.h"
#include "kit/player/player_contact.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

// Climbing state is set on the motor from trigger contact: the stay handler renews it and the exit
// handler ends it. Colliders for which PlayerContact finds no motor are ignored. Sound comes last
// in the stay handler, so a silent ladder still climbs and still releases the crouch latch.
void Ladder::OnTriggerStay(Collider* other) {
    FPSRigidBodyWalker* motor = PlayerContact::Motor(other);
    if (!motor) return;
    motor->climbing = true;
    if (InputControl* input = motor->InputComponent.Get())
        if (input->crouchHold && input->moveY <= input->deadzone) motor->crouchState = false;
    if (!playClimbingAudio || !climbSound || motor->noClimbingSfx) return;
    AudioSource* s = source_.Get();
    // The source is made on the first contact that needs it and kept in the handle, so later
    // contacts reuse it.
    if (!s) {
        s = Owner()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 0.0f;
        source_ = s;
    }
    // Climbing sounds while the player moves on the ladder.
    if (motor->moving && !s->IsPlaying()) {
        s->clip = climbSound;
        s->Play();
    }
}

void Ladder::OnTriggerExit(Collider* other) {
    FPSRigidBodyWalker* motor = PlayerContact::Motor(other);
    if (!motor) return;
    motor->climbing = false;
    motor->jumpBtn = false;
    motor->landStartTime = Time::TimeSinceStart() + 0.25;
}
