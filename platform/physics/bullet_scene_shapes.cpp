// BulletScene shapes: a collider's Bullet shape built from its description (safe values for bad
// sizes, checked mesh indices) and the poses of shapes relative to the world and their body.
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene_detail.h"

using namespace bullet_scene;

namespace {
// Bullet keeps a box's corners rounded by its margin; a small one keeps queries exact.
constexpr float kBoxMargin = 0.001f;
}  // namespace

// Rebuilds geometry and shape from the collider's description; s.scale must be current, because it
// is baked in here. An object still holding the old shape pointer must be given the new shape
// before it is used again. An empty mesh leaves the shape null.
void BulletScene::BuildShape(ColliderState& s) {
    ColliderShapeDesc desc;
    s.collider->DescribeShape(desc);
    std::string problem;
    s.geometry = ShapeGeometry::FromDesc(desc, s.scale, problem);
    if (!problem.empty())
        WarnOnce("shape:" + std::to_string(s.collider->InstanceId()) + problem,
                 "Collider on '" + NameOf(s.collider) + "': " + problem + "; a safe value is used");
    const ShapeGeometry& g = s.geometry;
    // The old shape goes first because a mesh shape points into the arrays that are refilled
    // below.
    s.shape.reset();
    switch (g.kind) {
        case ColliderShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
            const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
            // The margin must stay below the smallest half extent, since Bullet subtracts it from
            // the box's inner size. A half extent of 0.001 gets a margin of 0.0005, while one of
            // 0.5 gets the full 0.001.
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            s.shape = std::move(box);
            break;
        }
        case ColliderShapeDesc::Kind::Sphere:
            s.shape = std::make_unique<btSphereShape>(g.radius);
            break;
        case ColliderShapeDesc::Kind::Capsule:
            // Bullet's capsule height is the distance between the two cap centres, without the
            // caps. A radius of 0.5 and a half segment of 0.5 pass 1 here and make a capsule 2
            // long.
            if (g.axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(g.radius, 2.0f * g.halfSegment);
            else if (g.axis == 2) s.shape = std::make_unique<btCapsuleShapeZ>(g.radius, 2.0f * g.halfSegment);
            else s.shape = std::make_unique<btCapsuleShape>(g.radius, 2.0f * g.halfSegment);
            break;
        case ColliderShapeDesc::Kind::Mesh: {
            s.meshVertices.clear();
            s.meshIndices.clear();
            static const std::vector<Vector3> kNoVertices;
            static const std::vector<int> kNoTriangles;
            const auto& vertices = desc.vertices ? *desc.vertices : kNoVertices;
            const auto& triangles = desc.triangles ? *desc.triangles : kNoTriangles;
            const int negativeAxes = (g.meshScale.x < 0) + (g.meshScale.y < 0) + (g.meshScale.z < 0);
            // An odd number of negative axes turns triangles inside out: (-1, 1, 1) mirrors, while
            // (-1, -1, 1) is just a rotation.
            const bool mirrored = negativeAxes % 2 == 1;
            s.meshVertices.reserve(vertices.size() * 3);
            for (const Vector3& v : vertices) {
                const Vector3 p = Vector3::Scale(v, g.meshScale);
                // Unusable vertices are copied too, so the indices keep their meaning; no kept
                // triangle refers to them.
                s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
            }
            // Starts with the indices left over after whole triangles: 7 indices leave 1, and the
            // loop below handles the first 6.
            size_t dropped = triangles.size() % 3;
            const int count = static_cast<int>(vertices.size());
            auto usable = [&](int i) {
                return i >= 0 && i < count && std::isfinite(vertices[static_cast<size_t>(i)].x) &&
                       std::isfinite(vertices[static_cast<size_t>(i)].y) &&
                       std::isfinite(vertices[static_cast<size_t>(i)].z);
            };
            // Adding to t instead of subtracting from size() avoids unsigned wraparound when the
            // list is empty.
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
                if (!usable(i0) || !usable(i1) || !usable(i2)) {
                    dropped += 3;
                    continue;
                }
                // Swapping the last two indices restores the outward winding that the back-face
                // filter of mesh rays depends on.
                s.meshIndices.insert(s.meshIndices.end(), {i0, mirrored ? i2 : i1, mirrored ? i1 : i2});
            }
            if (dropped > 0)
                WarnOnce("mesh:" + std::to_string(s.collider->InstanceId()),
                         "MeshCollider on '" + NameOf(s.collider) + "': " + std::to_string(dropped) +
                             " triangle indices name no usable vertex or do not make a whole triangle; dropped");
            if (s.meshIndices.empty()) {
                WarnOnce("emptymesh:" + std::to_string(s.collider->InstanceId()),
                         "MeshCollider on '" + NameOf(s.collider) + "' has no triangles; it takes no part in physics");
                s.meshArrays.reset();
                return;
            }
            // Bullet keeps pointers into both vectors and copies nothing, so they must not be
            // changed or resized while the shape lives.
            s.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(vertices.size()), s.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true, true);
            break;
        }
    }
    // Links the shape back to its state by raw address, so the ColliderState must not move in
    // memory.
    s.shape->setUserPointer(&s);
}

// Picks the pose by owner. For an attached collider it is the body's simulated pose times the
// local one: a body at (10, 0, 0) and a local offset of (0, 1, 0), unrotated, give (10, 1, 0).
btTransform BulletScene::ShapeWorldTransform(const ColliderState& s) const {
    if (s.body) return s.body->body->getWorldTransform() * s.local;
    if (s.object) return s.object->getWorldTransform();  // kept in step with the transform
    return PoseFromTransform(s);
}

// No scale is applied to the centre here, so geometry.center must already include it.
btTransform BulletScene::PoseFromTransform(const ColliderState& s) const {
    const Transform* t = s.collider->GetTransform();
    const Quaternion rotation = t->Rotation();
    return ToBt(t->Position() + rotation * s.geometry.center, rotation);
}

// Finds the shape's pose relative to its body, which must be set. On the body's own object that is
// only the centre offset. Otherwise both poses are read from Transforms: an unrotated body at (5,
// 0, 0) and a shape at (5, 2, 0) give (0, 2, 0).
void BulletScene::ComputeLocal(ColliderState& s) const {
    if (s.onBodyObject) {
        s.local = btTransform(btQuaternion::getIdentity(), ToBt(s.geometry.center));
        return;
    }
    const Transform* bodyT = s.body->rigidbody->GetTransform();
    const Transform* t = s.collider->GetTransform();
    const btTransform bodyPose = ToBt(bodyT->Position(), bodyT->Rotation());
    const btTransform shapePose = ToBt(t->Position() + t->Rotation() * s.geometry.center, t->Rotation());
    s.local = bodyPose.inverse() * shapePose;
}
