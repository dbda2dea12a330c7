// CamAndWeapAnims: reads the animated vectors from their driver children.
#include "kit/camera/cam_and_weap_anims.h"

#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace {
// Copies the pose of four named children into plain vectors each frame. Wrapped turns an angle of
// 350 into -10, so a small swing below zero stays small. A missing child leaves its vector at the
// last value.
Vector3 Wrapped(const Vector3& e) {
    return {Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, e.y), Mathf::DeltaAngle(0, e.z)};
}
}  // namespace

void CamAndWeapAnims::Update() {
    Transform* t = GetTransform();
    if (Transform* c = t->Find("CamPosAnim")) camPosAnim = c->LocalPosition();
    if (Transform* c = t->Find("CamAngleAnim")) camAngleAnim = Wrapped(c->LocalEulerAngles());
    if (Transform* c = t->Find("WeapPosAnim")) weapPosAnim = c->LocalPosition();
    if (Transform* c = t->Find("WeapAngleAnim")) weapAngleAnim = Wrapped(c->LocalEulerAngles());
}
