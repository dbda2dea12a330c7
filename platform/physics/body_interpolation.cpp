// BulletScene: showing interpolated bodies between their last two step poses. The transform
// takes the shown pose, and the body's change stamps are updated with it, so the next step does
// not take the shown pose for a move by game code: the simulation goes on from its own pose,
// and the step's write-back puts the transform there again.
#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene.h"

void BulletScene::ShowInterpolatedPoses(float progress) {
    if (writeOrderDirty_) SortWriteOrder();
    const btScalar s = std::clamp(progress, 0.0f, 1.0f);
    for (BodyState* b : writeOrder_) {
        Rigidbody* r = b->rigidbody;
        if (r->interpolation != RigidbodyInterpolation::Interpolate || r->IsKinematic() || !b->inWorld ||
            !b->stepPosesKnown)
            continue;
        Transform* t = r->GetTransform();
        if (t->ChangeStamp() != b->stamp) continue;         // moved by hand since: that pose wins
        if (!b->body->isActive()) b->stepFrom = b->stepTo;  // at rest: no step moved it
        const btVector3 position = b->stepFrom.getOrigin().lerp(b->stepTo.getOrigin(), s);
        const btQuaternion rotation = b->stepFrom.getRotation().slerp(b->stepTo.getRotation(), s);
        t->SetPositionAndRotation(FromBt(position), FromBt(rotation).Normalized());
        b->stamp = t->ChangeStamp();
        for (ColliderState* c : b->colliders) c->stamp = c->collider->GetTransform()->ChangeStamp();
    }
}
