// WeaponModel: the weapon's glTF model in place of its stand-in.
#include "kit/weapons/weapon_model.h"

#include <functional>

#include "platform/content/resources.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/model/model.h"

namespace {
void SetLayerDeep(Transform* t, int layer) {
    t->Owner()->SetLayer(layer);
    for (Transform* c : t->Children()) SetLayerDeep(c, layer);
}

// Moves `part` (a child of the stand-in) onto the model's empty of the same name.
void MoveOnto(Transform* standIn, Transform* modelRoot, const char* name) {
    Transform* part = standIn->Find(name);
    Transform* anchor = modelRoot->FindDeep(name);
    if (!part || !anchor) return;
    const Vector3 scale = part->LocalScale();
    part->SetParent(anchor, false);
    part->SetLocalPosition(Vector3::Zero());
    part->SetLocalRotation(Quaternion::Identity());
    part->SetLocalScale(scale);
}
}  // namespace

void WeaponModel::Awake() {
    if (built_ || path.empty()) return;
    built_ = true;
    auto model = Resources::Load<Model>(path);
    if (!model) return;
    Transform* self = GetTransform();
    SceneObject* root = model->Instantiate(*GetWorld(), self);
    if (!root) return;
    root->GetTransform()->SetLocalPosition(Vector3::Zero());
    root->GetTransform()->SetLocalRotation(Quaternion::Identity());
    SetLayerDeep(root->GetTransform(), Owner()->Layer());
    if (Transform* standInT = self->Find(standIn)) {
        MoveOnto(standInT, root->GetTransform(), "Muzzle");
        MoveOnto(standInT, root->GetTransform(), "ShellPoint");
        standInT->Owner()->SetActive(false);
    }
}
