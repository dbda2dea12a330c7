// Transform: hierarchy edits and the lazily computed world pose.
#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
uint64_t gLatestStamp = 1;
uint64_t NextStamp() { return ++gLatestStamp; }

// Without branches: a finite value times zero is zero, an infinity or a NaN times zero is NaN.
bool AllFinite(const Vector3& p) { return p.x * 0.0f + p.y * 0.0f + p.z * 0.0f == 0.0f; }
bool AllFinite(const Quaternion& q) { return q.x * 0.0f + q.y * 0.0f + q.z * 0.0f + q.w * 0.0f == 0.0f; }
}  // namespace

uint64_t Transform::LatestChangeStamp() { return gLatestStamp; }

// A read marks this transform and its ancestors as seen: a later move of any of them must then
// reach it with a new stamp. A seen transform's ancestors are all seen (a move resets the flags
// down every path it walks), so the marking stops at the first one already marked.
uint64_t Transform::ChangeStamp() const {
    for (const Transform* t = this; t && !t->seen_; t = t->parent_) t->seen_ = true;
    return changeStamp_;
}

void Transform::Invalidate() {
    changeStamp_ = NextStamp();
    dirty_ = true;
    inverseDirty_ = true;
    seen_ = false;
    if (notifiesChanges_) OnTransformChanged();
    for (Transform* c : children_) c->InvalidateFromParent();
}

// A child that is still waiting to recompute its pose, with no stamp in its subtree read since
// it was last moved, needs nothing more when its parent moves again: its whole subtree is then
// waiting too (no descendant can recompute before it does), each pose is computed from its
// parent on the next read, and a newer stamp would tell no observer anything new. This keeps a
// rig of many bones from being walked at every move of its root, while physics reads the stamps
// of the bodies it follows between the moves.
void Transform::InvalidateFromParent() {
    if (dirty_ && !seen_) return;
    Invalidate();
}

void Transform::UpdateCache() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        localToWorld_ = parent_->LocalToWorldMatrix() * local;
        worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = localToWorld_.MultiplyPoint3x4(Vector3::Zero());
    // Column major: the upper 3 x 3 block is the identity.
    const float* m = localToWorld_.m;
    worldTranslationOnly_ = m[0] == 1 && m[5] == 1 && m[10] == 1 && m[1] == 0 && m[2] == 0 && m[4] == 0 &&
                            m[6] == 0 && m[8] == 0 && m[9] == 0;
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (!Mathf::IsFinite(p.x) || !Mathf::IsFinite(p.y) || !Mathf::IsFinite(p.z)) {
        Log::Warning("Transform: ignored a non-finite position on '" + Name() + "'");
        return;
    }
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (!Mathf::IsFinite(q.x) || !Mathf::IsFinite(q.y) || !Mathf::IsFinite(q.z) || !Mathf::IsFinite(q.w)) {
        Log::Warning("Transform: ignored a non-finite rotation on '" + Name() + "'");
        return;
    }
    localRotation_ = q.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (!Mathf::IsFinite(s.x) || !Mathf::IsFinite(s.y) || !Mathf::IsFinite(s.z)) {
        Log::Warning("Transform: ignored a non-finite scale on '" + Name() + "'");
        return;
    }
    localScale_ = s;
    Invalidate();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateCache();
    return localToWorld_;
}

const Matrix4x4& Transform::WorldToLocal() const {
    UpdateCache();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.Inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::Position() const {
    UpdateCache();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    UpdateCache();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    if (parent_) SetLocalPosition(parent_->InverseTransformPoint(p));
    else SetLocalPosition(p);
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_) SetLocalRotation(parent_->Rotation().Inverse() * q);
    else SetLocalRotation(q);
}

// Both parts are checked before either is taken, and the subtree is invalidated once. Inline:
// SetPositionAndRotation, its only caller, is what pooled copies are placed with. One test covers
// both parts: a rotation of unit length is finite, and x - x is 0 for a finite x and NaN for any
// other, so the sum below is the rotation's squared length exactly when the position is finite.
// Anything else (a rotation to normalise, a non-finite part) takes the checked path.
inline void Transform::SetLocalPose(const Vector3& p, const Quaternion& q) {
    const float lengthSq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float test = lengthSq + ((p.x - p.x) + (p.y - p.y) + (p.z - p.z));
    if (!(Mathf::Abs(test - 1.0f) < 1e-6f)) {
        SetPoseChecked(p, q);
        return;
    }
    localRotation_ = q;
    localPosition_ = p;
    if (!children_.empty() || notifiesChanges_) {
        Invalidate();
        return;
    }
    // Invalidate for a plain transform without children (a pooled copy, say).
    changeStamp_ = NextStamp();
    dirty_ = true;
    inverseDirty_ = true;
    seen_ = false;
}

void Transform::SetPoseChecked(const Vector3& p, const Quaternion& q) {
    const bool finiteP = AllFinite(p);
    const bool finiteQ = AllFinite(q);
    if (!finiteQ) Log::Warning("Transform: ignored a non-finite rotation on '" + Name() + "'");
    else localRotation_ = Mathf::Abs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) < 1e-6f ? q : q.Normalized();
    if (!finiteP) Log::Warning("Transform: ignored a non-finite position on '" + Name() + "'");
    else localPosition_ = p;
    if (finiteP || finiteQ) Invalidate();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (!parent_) {
        SetLocalPose(p, q);
        return;
    }
    if (parent_->dirty_) parent_->UpdateCache();
    if (parent_->worldTranslationOnly_) SetLocalPose(p - parent_->worldPosition_, q);
    else SetPoseUnderTurnedParent(p, q);
}

void Transform::SetPoseUnderTurnedParent(const Vector3& p, const Quaternion& q) {
    SetLocalPose(parent_->InverseTransformPoint(p), parent_->Rotation().Inverse() * q);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldToLocal().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldToLocal().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) SetPosition(Position() + TransformDirection(delta));
    else SetPosition(Position() + delta);
}

void Transform::Rotate(const Vector3& eulerAngles, Space space) {
    Quaternion r = Quaternion::Euler(eulerAngles);
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    Vector3 offset = Position() - point;
    SetPosition(point + r * offset);
    SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 forward = target - Position();
    if (forward.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->Position(), worldUp);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform: cannot parent '" + Name() + "' under itself or its own child");
        return;
    }
    SceneObject* obj = Owner();
    if (obj && obj->dying_) {
        Log::Error("Transform: '" + Name() + "' is being destroyed; take it back in ReleaseBorrowedChildren instead");
        return;
    }
    if (parent && parent->Owner() && parent->Owner()->dying_) {
        Log::Error("Transform: cannot parent '" + Name() + "' under '" + parent->Name() +
                   "', which is being destroyed");
        return;
    }
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    World* world = obj ? obj->GetWorld() : nullptr;
    // A child that becomes a root stays in its hierarchy's scene (a child of a kept object stays kept).
    Scene* scene = obj ? obj->GetScene() : nullptr;
    if (parent_) std::erase(parent_->children_, this);
    else if (world) world->DetachRoot(obj);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else if (world) world->AttachRoot(obj, scene);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(pos);
            localRotation_ = (parent_->Rotation().Inverse() * rot).Normalized();
            Vector3 ps = parent_->LossyScale();
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = Vector3{div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    Invalidate();
    OnHierarchyChanged();
    if (obj) obj->OnParentChanged();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform: child index " + std::to_string(index) + " out of range on '" + Name() + "'");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->Name() == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->Name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const SceneObject* obj = Owner();
        return obj && obj->GetWorld() ? obj->GetWorld()->RootIndexOf(obj) : 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    parent_->OnHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::AdoptFrom(Transform& other) {
    parent_ = other.parent_;
    children_ = std::move(other.children_);
    other.children_.clear();
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    for (Transform* c : children_) c->parent_ = this;
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &other, this);
    other.parent_ = nullptr;
    Invalidate();
}

void Transform::SetUp(const Vector3& up) {
    if (up.SqrMagnitude() > 0.0f) SetRotation(Quaternion::FromToRotation(Vector3::Up(), up));
}

void Transform::SetRight(const Vector3& right) {
    if (right.SqrMagnitude() > 0.0f) SetRotation(Quaternion::FromToRotation(Vector3::Right(), right));
}
