// WeaponModel: the weapon's glTF model, held by the arms' model, in place of its stand-ins.
#include "kit/weapons/weapon_model.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/model/model.h"
#include "platform/render/mesh_renderer.h"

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

// The largest extent of what the object's renderers draw, in metres (0 when nothing is drawn).
float DrawnSize(SceneObject* root) {
    bool any = false;
    Vector3 lo, hi;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        const Bounds b = r->WorldBounds();
        const Vector3 bl = b.Min(), bh = b.center + b.extents;
        if (!any) {
            lo = bl;
            hi = bh;
            any = true;
            continue;
        }
        lo = Vector3{std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)};
        hi = Vector3{std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)};
    }
    if (!any) return 0;
    const Vector3 size = hi - lo;
    return std::max({size.x, size.y, size.z});
}

SceneObject* Make(World& world, const std::string& path, Transform* parent) {
    auto model = Resources::Load<Model>(path);
    if (!model) return nullptr;
    SceneObject* root = model->Instantiate(world, parent);
    if (!root) return nullptr;
    root->GetTransform()->SetLocalPosition(Vector3::Zero());
    root->GetTransform()->SetLocalRotation(Quaternion::Identity());
    root->GetTransform()->SetLocalScale(Vector3::One());
    return root;
}
}  // namespace

void WeaponModel::Awake() {
    if (built_ || path.empty()) return;
    built_ = true;
    World& world = *GetWorld();
    Transform* self = GetTransform();
    const float scale = self->LossyScale().x;
    auto sizeOk = [&](SceneObject* root, const std::string& what) {
        const float size = DrawnSize(root) / (scale > 0 ? scale : 1.0f);
        if (size >= minSize && size <= maxSize) return true;
        Log::Warning("WeaponModel: '" + what + "' on '" + Owner()->Name() + "' is " + std::to_string(size) +
                     " m across, not a hand-held size; the stand-in stays");
        root->SetActive(false);
        world.Destroy(root);
        return false;
    };

    // The stand-ins are found before the models, which may carry the same names.
    Transform* armsStandInT = self->Find(armsStandIn);
    Transform* standInT = self->Find(standIn);
    // The arms first: the gun is made on their mount.
    Transform* mount = nullptr;
    SceneObject* armsRoot = arms.empty() ? nullptr : Make(world, arms, self);
    if (armsRoot && !sizeOk(armsRoot, arms)) armsRoot = nullptr;
    if (armsRoot) {
        if (!armsController.empty()) {
            // Posed at the start of its default state, so the mount is measured where it holds.
            auto* animator = armsRoot->AddComponent<Animator>();
            animator->SetController(Resources::Load<AnimatorController>(armsController));
            animator->Advance(0);
        }
        mount = armsRoot->GetTransform()->FindDeep("WeaponMount");
        if (mount) armsRoot->GetTransform()->SetLocalPosition(-self->InverseTransformPoint(mount->Position()));
        else Log::Warning("WeaponModel: '" + arms + "' has no WeaponMount; the gun is held at the weapon's origin");
        SetLayerDeep(armsRoot->GetTransform(), Owner()->Layer());
        if (armsStandInT) armsStandInT->Owner()->SetActive(false);
    }

    SceneObject* root = Make(world, path, mount ? mount : self);
    if (!root || !sizeOk(root, path)) return;
    SetLayerDeep(root->GetTransform(), Owner()->Layer());
    if (standInT) {
        MoveOnto(standInT, root->GetTransform(), "Muzzle");
        MoveOnto(standInT, root->GetTransform(), "ShellPoint");
        standInT->Owner()->SetActive(false);
    }
}
