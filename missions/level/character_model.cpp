// CharacterModel: the character's model, look and ragdoll.
#include "missions/level/character_model.h"

#include <cmath>
#include <map>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/content/resources.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/model/model.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/cone_twist_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace {
// The model reader keeps colours sRGB-encoded; the look's colours are linear like the file's.
float Encode(float linear) {
    const float c = linear < 0 ? 0 : linear > 1 ? 1 : linear;
    // The sRGB curve is linear near black and a power above it: linear 0.5 encodes to about 0.735.
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
Color Encode(const Color& c) { return {Encode(c.r), Encode(c.g), Encode(c.b), c.a}; }
bool Near(const Color& a, const Color& b) {
    // The tolerance absorbs rounding yet stays under one 8-bit step (1/255, about 0.0039), so
    // neighbouring shades remain distinct. Alpha is ignored.
    return std::fabs(a.r - b.r) < 2e-3f && std::fabs(a.g - b.g) < 2e-3f && std::fabs(a.b - b.b) < 2e-3f;
}
}  // namespace

void CharacterModel::Awake() {
    if (built_ || model.empty()) return;
    // Set before loading, so a model that fails to load is not tried again.
    built_ = true;
    auto loaded = Resources::Load<Model>(model);
    if (!loaded) return;
    SceneObject* root = loaded->Instantiate(*GetWorld(), GetTransform());
    if (!root) return;
    root->GetTransform()->SetLocalPosition(Vector3::Zero());
    root->GetTransform()->SetLocalRotation(Quaternion::Identity());
    // Clip paths start at the model's root object, so its animator sits there.
    if (!controller.empty()) {
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(Resources::Load<AnimatorController>(controller));
    }
    if (!recolour.empty())
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
            for (const Recolour& rc : recolour)
                if (Near(r->material.color, Encode(rc.from))) {
                    r->material.color = Encode(rc.to);
                    // The first matching rule wins. Without the break a later rule could match the
                    // new colour, and a pair swapping two colours would undo itself.
                    break;
                }
    for (const Attach& a : attach) {
        Transform* node = root->GetTransform()->FindDeep(a.node);
        auto tpl = node ? Resources::Load<ObjectTemplate>(a.templatePath) : nullptr;
        if (SceneObject* made = tpl ? ::Instantiate(*tpl, node) : nullptr) {
            made->GetTransform()->SetLocalPosition(Vector3::Zero());
            made->GetTransform()->SetLocalRotation(Quaternion::Identity());
        }
    }
    BuildRagdoll(root->GetTransform());
}

// Works in two passes: colliders and bodies for the listed bones, then joints between them. A
// parent may therefore be listed after its child. A bone the model lacks is skipped, and its
// descendants join to the next body further up.
void CharacterModel::BuildRagdoll(Transform* root) {
    std::map<const Transform*, Rigidbody*> bodies;
    for (const Bone& b : ragdoll) {
        Transform* bone = root->FindDeep(b.bone);
        if (!bone) continue;
        SceneObject* o = bone->Owner();
        o->SetLayer(hitLayer);
        Transform* end = b.to.empty() ? nullptr : bone->FindDeep(b.to);
        if (end) {
            // This offset is relative to the end's own parent, so it spans the bone when `to`
            // names a direct child.
            const Vector3 local = end->LocalPosition();
            int axis = 0;
            // The capsule runs along the offset's largest component: (0.02, 0.4, 0.05) picks y. On
            // ties y wins first, then z.
            if (std::fabs(local.y) >= std::fabs(local.x) && std::fabs(local.y) >= std::fabs(local.z)) axis = 1;
            else if (std::fabs(local.z) >= std::fabs(local.x)) axis = 2;
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetDirection(axis);
            capsule->SetRadius(b.radius);
            capsule->SetCenter(local * 0.5f);
            // The height includes both round caps: a 0.4 offset with radius 0.06 gives 0.52.
            capsule->SetHeight(local.Magnitude() + 2 * b.radius);
        } else {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->SetRadius(b.radius);
            sphere->SetCenter(Vector3{0, b.length, 0});
        }
        auto* body = o->AddComponent<Rigidbody>();
        // While kinematic, the bodies follow the animated bones instead of falling under gravity.
        body->SetIsKinematic(true);
        body->SetMass(b.mass);
        bodies[bone] = body;
    }
    for (auto& [bone, body] : bodies) {
        Rigidbody* parentBody = nullptr;
        // Finds the nearest ancestor with a body, stepping over unlisted bones between. The walk
        // ends before the model's root, so a body there is never joined to.
        for (Transform* up = bone->Parent(); up && up != root && !parentBody; up = up->Parent()) {
            auto it = bodies.find(up);
            if (it != bodies.end()) parentBody = it->second;
        }
        // The topmost body has nothing to hang from and stays without a joint.
        if (!parentBody) continue;
        auto* joint = body->Owner()->AddComponent<ConeTwistJoint>();
        joint->connectedBody = parentBody;
        joint->axis = Vector3{0, 1, 0};
        joint->swing1Limit = 45;
        joint->swing2Limit = 45;
        joint->twistLimit = 15;
    }
}
