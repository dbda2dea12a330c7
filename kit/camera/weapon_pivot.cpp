// WeaponPivot: neutral return and the jump and landing animations.
#include "kit/camera/weapon_pivot.h"

#include "kit/camera/gun_sway.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

void WeaponPivot::Start() {
    GunSwayComponent = GetComponentInParent<GunSway>();
    if (GunSway* sway = GunSwayComponent.Get()) swayAmt = sway->swayAmount;
}

void WeaponPivot::PlayJumpAnim() {
    ++jumpAnims;
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("WeaponJump");
}

void WeaponPivot::PlayLandAnim() {
    ++landAnims;
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("WeaponLand");
}

void WeaponPivot::Update() {
    const float sdt = Time::SmoothDeltaTime();
    if (Time::TimeScale() <= 0 || sdt <= 0 || Time::DeltaTime() <= 0) return;
    if (GunSway* sway = GunSwayComponent.Get()) {
        sway->swayAmount = swayAmt;
        sway->dzAiming = false;
    }
    Transform* t = GetTransform();
    const float f = Mathf::Min(1.0f, 0.005f * sdt * 60.0f);
    t->SetLocalPosition(Vector3::Lerp(t->LocalPosition(), Vector3::Zero(), f));
    t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), Quaternion::Identity(), neutralSpeed));
    if (t->ChildCount() > 0) {
        Transform* child = t->GetChild(0);
        child->SetLocalRotation(Quaternion::Slerp(child->LocalRotation(), Quaternion::Identity(), neutralSpeed));
    }
}
