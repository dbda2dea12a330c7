// AppleFall: released by a hit, hurting what it falls on.
#include "kit/effects/apple_fall.h"

#include "kit/effects/breakable_object.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/player/ai.h"
#include "kit/player/fps_player.h"
#include "kit/player/player_contact.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

// A hit on the hanging body hands it over to physics, and its collisions then count until one
// lands on something that takes damage. `falling` opens that window and `struck` closes it, so
// contacts before the release or after the damage do nothing. The size of the hit is ignored: the
// first call releases the body and later ones return at once.
void AppleFall::ApplyDamage(float /*damage*/) {
    if (falling) return;
    falling = true;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        // A body at rest may be asleep, and the simulation passes over a sleeping body until it is
        // woken.
        rb->WakeUp();
    }
    if (fallSound) PlayAudioAtPos::PlayClipAt(fallSound, GetTransform()->Position(), 1.0f);
}

void AppleFall::OnCollisionEnter(const Collision& collision) {
    if (!falling || struck) return;
    Collider* other = collision.collider.Get();
    if (!other) return;
    SceneObject* obj = other->Owner();
    if (FPSPlayer* player = PlayerContact::Player(other)) {
        player->ApplyDamage(damage);
    } else if (obj->Layer() == AI::EnemyLayer) {
        if (AI* ai = obj->GetComponentInParent<AI>()) {
            RaycastHit hit;
            // Without a contact point, the apple's own position serves as the hit point.
            hit.point = collision.contacts.empty() ? GetTransform()->Position() : collision.contacts.front().point;
            hit.collider = other;
            ai->Hit(damage, hit);
        }
    } else if (auto* e = obj->GetComponentInParent<ExplosiveObject>()) {
        e->ApplyDamage(damage);
    } else if (auto* b = obj->GetComponentInParent<BreakableObject>()) {
        b->ApplyDamage(damage);
    } else {
        return;  // the ground: it may still bounce onto something
    }
    struck = true;
}
