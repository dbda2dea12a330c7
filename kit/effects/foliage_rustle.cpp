// FoliageRustle and FenceRustle: rustling as the player moves through.
#include "kit/effects/foliage_rustle.h"

#include "kit/effects/play_audio_at_pos.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/player/player_contact.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

// Entering is treated like staying, so both share one timestamp and stepping out and in again
// cannot beat the interval. After a rustle at 20 s, the next can come at 20.75.
void FoliageRustle::OnTriggerEnter(Collider* other) { OnTriggerStay(other); }

void FoliageRustle::OnTriggerStay(Collider* other) {
    FPSRigidBodyWalker* motor = PlayerContact::Motor(other);
    // Standing still leaves the timestamp alone, so the first movement afterwards can rustle at
    // once.
    if (!motor || !motor->moving || !rustleFx) return;
    const double now = Time::TimeSinceStart();
    if (now < lastRustleTime + rustleInterval) return;
    lastRustleTime = now;
    PlayAudioAtPos::PlayClipAt(rustleFx, motor->GetTransform()->Position(), rustleVol);
}
