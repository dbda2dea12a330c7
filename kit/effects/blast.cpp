// Blast: the explosion's sound, the sphere's colliders and the thrown soldier.
#include "kit/effects/blast.h"

#include <array>

#include "foundation/audio_controller.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/player/ai.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

// These helpers serve a blast at one point and keep no state between calls. The sound's end time
// tells the caller how long to stay alive, and each target's direction is meant for a ray whose
// hit point can then go to ThrowSoldier.
double PlayExplosionSound(const Vector3& pos) {
    double ends = Time::TimeSinceStart();
    if (AudioController* audio = AudioController::Instance())
        if (audio->explosion && PlayAudioAtPos::PlayClipAt(audio->explosion, pos, 1.0f, 1.0f))
            ends += Mathf::Min(5.0f, static_cast<float>(audio->explosion->Length()));
    // Started at 40 s, a 2 s clip gives 42 and an 8 s clip gives 45; with nothing played the
    // result stays 40.
    return ends;
}

std::vector<BlastTarget> FindBlastTargets(const Vector3& pos, float radius, int mask, const Collider* own) {
    std::array<Collider*, 64> found{};
    const int n = Physics::OverlapSphereNonAlloc(pos, radius, found, mask, QueryTriggerInteraction::Ignore);
    std::vector<BlastTarget> targets;
    targets.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Collider* c = found[static_cast<size_t>(i)];
        if (!c || c == own) continue;
        Vector3 toward = c->GetBounds().center - pos;
        // A ray needs a direction, so a centre closer than 0.0001 m (1e-8 squared) gets straight
        // up instead.
        if (toward.SqrMagnitude() < 1e-8f) toward = Vector3::Up();
        targets.push_back({c, toward});
    }
    return targets;
}

bool ThrowSoldier(Collider* c, const Vector3& pos, const Vector3& hitPoint) {
    if (c->Owner()->Layer() != AI::EnemyLayer) return false;
    if (AI* ai = c->Owner()->GetComponentInParent<AI>()) {
        Vector3 d = (hitPoint - pos).Normalized();
        if (d == Vector3::Zero()) d = Vector3::Up();
        ai->Explosion(d);
    }
    // The layer alone decides the result: an enemy-layer collider without an AI is not thrown but
    // still counts as a soldier.
    return true;
}
