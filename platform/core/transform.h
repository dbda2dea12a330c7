// Transform: position, rotation and scale of a scene object, relative to its parent, with the
// ordered list of children. World values are computed lazily and cached; every change bumps a
// stamp that services (physics) use to pick up objects moved this frame. Angles in degrees,
// distances in metres, left-handed axes (+X right, +Y up, +Z forward).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

enum class Space { World, Self };

class Transform : public Component {
public:
    ~Transform() override = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    // The shortest turn that points the object's own up (right) axis along the direction given
    // from where it has no turn at all, as for SetForward: the other axes follow. A zero
    // direction leaves the rotation unchanged.
    void SetUp(const Vector3& up);
    void SetRight(const Vector3& right);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Rotation().Inverse() * d; }
    Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::Up());

    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    // Refuses (with a log line) a parent that is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // nullptr (with a log line) for an index out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Finds a direct child by name, or a descendant by an "a/b/c" path.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Changes whenever the world pose of this transform changes (own or an ancestor's).
    uint64_t ChangeStamp() const;
    // The newest stamp handed to any transform: when it has not moved since a service last
    // looked, no transform has changed in between.
    static uint64_t LatestChangeStamp();

protected:
    // Hook for derived transforms (layout rectangles) when the hierarchy or pose changes. One
    // that overrides OnTransformChanged sets notifiesChanges_ when it is made; plain transforms
    // skip the call.
    virtual void OnTransformChanged() {}
    virtual void OnHierarchyChanged() {}
    bool notifiesChanges_ = false;

private:
    friend class SceneObject;
    friend class World;
    void Invalidate();
    void InvalidateFromParent();
    void UpdateCache() const;
    const Matrix4x4& WorldToLocal() const;
    void SetLocalPose(const Vector3& p, const Quaternion& q);
    [[gnu::noinline]] void SetPoseChecked(const Vector3& p, const Quaternion& q);
    [[gnu::noinline]] void SetPoseUnderTurnedParent(const Vector3& p, const Quaternion& q);
    void AdoptFrom(Transform& other);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();

    mutable bool dirty_ = true;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    mutable Vector3 worldPosition_ = Vector3::Zero();
    mutable bool inverseDirty_ = true;
    mutable bool worldTranslationOnly_ = true;  // the world pose only translates (no turn, unit scale)
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::Identity();
    uint64_t changeStamp_ = 1;
    mutable bool seen_ = false;  // this stamp, or one below, was read since the last move
};
