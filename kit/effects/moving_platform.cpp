// MovingPlatform, MovingElevator and ElevatorCrushCollider.
#include "kit/effects/moving_platform.h"

#include "kit/effects/play_audio_at_pos.h"
#include "kit/player/fps_player.h"
#include "kit/player/player_contact.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

// The platform moves one step at a time towards its current waypoint, turns back at the ends and
// publishes its velocity. The crush volume reads that velocity to tell whether the lift is coming
// down and times how long a player has been caught. Start replaces a zero direction and an
// out-of-range waypoint, on which the stepping relies.
void MovingPlatform::Start() {
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    if (direction == 0) direction = 1;
    if (waypoints.empty()) return;
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) currentWaypoint = 0;
}

void MovingPlatform::FixedUpdate() {
    // Cleared first, so the early returns below report a standing platform and a resting lift does
    // not crush.
    velocity = Vector3::Zero();
    const float dt = Time::DeltaTime();
    if (waypoints.size() < 2 || dt <= 0 || speed <= 0) return;
    const double now = Time::TimeSinceStart();
    if (now < restUntil_) return;
    Transform* t = GetTransform();
    const Vector3 from = t->Position();
    const Vector3 target = waypoints[static_cast<size_t>(currentWaypoint)];
    const Vector3 to = Vector3::MoveTowards(from, target, speed * dt);
    // MoveTowards returns the target itself once it is within one step, so exact comparison works.
    if (to == target) {
        // At a stop: turn back at either end of the list.
        const int last = static_cast<int>(waypoints.size()) - 1;
        int next = currentWaypoint + direction;
        if (next < 0 || next > last) {
            // With three waypoints, going forward from index 2 gives 3, past the end; the
            // direction becomes -1 and the next index 1.
            direction = -direction;
            next = currentWaypoint + direction;
        }
        currentWaypoint = next;
        if (waitTime > 0) restUntil_ = now + waitTime;
    }
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->MovePosition(to);
    else t->SetPosition(to);
    // Taken from the distance really covered, so a shortened last step reports less than `speed`.
    velocity = (to - from) / dt;
}

void ElevatorCrushCollider::OnTriggerStay(Collider* other) {
    FPSPlayer* player = PlayerContact::Player(other);
    if (!player) return;
    MovingPlatform* lift = elevator.Get();
    if (!lift) lift = GetComponentInParent<MovingPlatform>();
    const double now = Time::TimeSinceStart();
    // Only an elevator coming down crushes.
    if (!lift || lift->velocity.y >= 0) {
        // A lift that stops or rises restarts the count, so the time caught must be unbroken.
        caughtSince_ = -1;
        return;
    }
    if (caughtSince_ < 0) caughtSince_ = now;
    // Caught at 10 s with a `crushTime` of 0.25, the player is crushed from 10.25 on; one already
    // dead is left alone.
    if (now < caughtSince_ + crushTime || player->hitPoints < 1) return;
    if (!fxPlayed && crushFx) PlayAudioAtPos::PlayClipAt(crushFx, GetTransform()->Position(), 1.0f);
    fxPlayed = true;
    player->ApplyDamage(player->hitPoints + 1);
}

void ElevatorCrushCollider::OnTriggerExit(Collider* other) {
    if (PlayerContact::Player(other)) caughtSince_ = -1;
}
