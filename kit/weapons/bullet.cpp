// Bullet: the flying tracer bullet.
#include "kit/weapons/bullet.h"

#include "foundation/res_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

// Places the bullet and fixes its end point and deadline once; Update then needs only those two
// values and the object's own facing.
SceneObject* Bullet::CreateBullet(const Vector3& start, const Vector3& end) {
    const Vector3 path = end - start;
    // Compares the squared length, so paths under 0.0001 units are refused before LookRotation
    // needs a direction from them.
    if (path.SqrMagnitude() < 1e-8f) return nullptr;
    auto tpl = ResManager::Ballistic();
    if (!tpl) return nullptr;
    SceneObject* obj = Instantiate(*tpl, start, Quaternion::LookRotation(path), nullptr);
    if (!obj) return nullptr;
    Transform* t = obj->GetTransform();
    t->SetPosition(start - t->Forward());
    auto* b = obj->AddComponent<Bullet>();
    b->end = end;
    // The extra unit covers the step back: a 49-unit path gives 50 / 50 + 1, so two seconds.
    b->removeAt = Time::TimeSinceStart() + (path.Magnitude() + 1.0f) / Speed + 1.0;
    return obj;
}

void Bullet::Update() {
    Transform* t = GetTransform();
    t->SetPosition(t->Position() + t->Forward() * (Speed * Time::DeltaTime()));
    // The dot product turns negative once the end lies behind the bullet.
    if (Vector3::Dot(end - t->Position(), t->Forward()) < 0 || Time::TimeSinceStart() > removeAt)
        GetWorld()->Destroy(Owner());
}
