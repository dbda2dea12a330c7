// Instantiation from templates and deep copies of live objects.
#include "platform/content/instantiate.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
World* RequireWorld() {
    World* w = World::Current();
    if (!w) Log::Error("Instantiate without a world");
    return w;
}

// Makes the objects and components of the copy, parents before children, but leaves registered
// fields alone: it lists original and copy in pairs, and the caller copies fields once the whole
// tree exists, so handles can be remapped to objects made later.
SceneObject* CopyTree(World& world, const SceneObject* original, Transform* parent, CopyContext& ctx,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    // Taken before the copy exists: copying an object under itself must not copy the copy.
    const std::vector<Transform*> children = original->GetTransform()->Children();
    SceneObject* copy = world.CreateObject(original->Name(), parent);
    copy->SetTag(original->Tag());
    copy->SetLayer(original->Layer());
    ctx.copies[original->InstanceId()] = copy;
    const Transform* ot = original->GetTransform();
    // A derived transform (layout rectangle) is re-created with its fields first.
    if (const ComponentType* tt = ComponentRegistry::TypeOf(ot); tt && tt->isTransform) {
        Component* ct = tt->create(copy);
        pairs.emplace_back(ot, ct);
    }
    // Fetched only now, because creating a derived transform above may replace the one
    // CreateObject gave the copy.
    Transform* t = copy->GetTransform();
    t->SetLocalPosition(ot->LocalPosition());
    t->SetLocalRotation(ot->LocalRotation());
    t->SetLocalScale(ot->LocalScale());
    for (const auto& c : original->Components()) {
        const ComponentType* type = ComponentRegistry::TypeOf(c.get());
        if (!type) {
            // Static, so a type is reported once per run of the program rather than once per
            // copied object.
            static std::set<std::string> reported;
            std::string name = typeid(*c).name();
            if (reported.insert(name).second)
                Log::Warning("Instantiate: component type " + name + " is not registered; not copied");
            continue;
        }
        Component* made = type->create(copy);
        if (!made) continue;
        // The enabled state is carried separately from the registered fields, while the caller's
        // batch is still open.
        if (auto* ob = dynamic_cast<const Behaviour*>(c.get()))
            if (auto* mb = dynamic_cast<Behaviour*>(made)) mb->SetEnabled(ob->Enabled());
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : children) CopyTree(world, child->Owner(), copy->GetTransform(), ctx, pairs);
    if (!original->ActiveSelf()) copy->SetActive(false);
    return copy;
}
}  // namespace

SceneObject* Instantiate(const ObjectTemplate& tpl, Transform* parent) {
    World* w = RequireWorld();
    if (!w) return nullptr;
    auto roots = InstantiateSpecs(*w, {&tpl.Root()}, parent, tpl.File());
    return roots.empty() ? nullptr : roots.front();
}

SceneObject* Instantiate(const ObjectTemplate& tpl, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    World* w = RequireWorld();
    if (!w) return nullptr;
    // Place before Awake runs, so components see their spawn pose.
    w->BeginBatch();
    // This call opens and closes a batch of its own inside the outer one, which holds Awake back
    // until the pose is set.
    SceneObject* obj = Instantiate(tpl, parent);
    if (obj) obj->GetTransform()->SetPositionAndRotation(position, rotation);
    w->EndBatch();
    return obj;
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    World* w = RequireWorld();
    if (!w || !original) return nullptr;
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    w->BeginBatch();
    SceneObject* copy = CopyTree(*w, original, parent, ctx, pairs);
    if (!parent) {
        // A copy without a parent starts where the original is in the world.
        const Transform* ot = original->GetTransform();
        // An original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) was
        // first copied to (1, 0, 0); this moves the copy to (11, 0, 0). Scale keeps its local
        // value.
        copy->GetTransform()->SetPositionAndRotation(ot->Position(), ot->Rotation());
    }
    // A second pass, because f.copy needs ctx.copies to be complete. The type cannot be null here,
    // since CopyTree pairs only components whose type it found. Fields of a derived transform are
    // written here too, after the pose was set.
    for (auto& [from, to] : pairs) {
        const ComponentType* type = ComponentRegistry::TypeOf(from);
        for (const auto& f : type->fields) f.copy(from, to, ctx);
    }
    w->EndBatch();
    return copy;
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    World* w = RequireWorld();
    if (!w) return nullptr;
    w->BeginBatch();
    // A null original gives null here, and the batch is still closed below.
    SceneObject* obj = Instantiate(original, parent);
    if (obj) obj->GetTransform()->SetPositionAndRotation(position, rotation);
    w->EndBatch();
    return obj;
}
