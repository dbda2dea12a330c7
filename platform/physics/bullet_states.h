// ColliderState and BodyState: what BulletScene keeps for each registered collider and rigid
// body (internal to platform/physics): the Bullet objects, the shape pose relative to its body,
// and the change stamps and step flags the scene compares.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/shape_geometry.h"

class Collider;
class Rigidbody;

struct BodyState;

struct ColliderState {
    Collider* collider = nullptr;  // valid while registered
    size_t slot = 0;               // index in BulletScene::colliders_
    ShapeGeometry geometry;
    std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // when not attached to a body
    BodyState* body = nullptr;
    btTransform local = btTransform::getIdentity();  // shape pose relative to the body origin
    bool onBodyObject = false;
    uint64_t stamp = 0;  // transform change stamp last pulled in
    Vector3 scale = Vector3::One();
    int layer = 0;               // the object's layer at the last step
    ColliderState* self = this;  // lets a standalone object be walked like a body's list
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;  // valid while registered
    size_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderState*> colliders;  // compound child order
    bool direct = false;                    // the body uses colliders[0]'s shape itself
    bool inWorld = false;
    uint64_t stamp = 0;
    int depth = 0;  // ancestors in the hierarchy (parents write back first)
    btVector3 preStepVelocity{0, 0, 0};
    bool hasTargetPosition = false, hasTargetRotation = false;
    btVector3 targetPosition{0, 0, 0};
    btQuaternion targetRotation = btQuaternion::getIdentity();
    bool writeBack = false;  // a kinematic body moved by MovePosition this step
    btTransform lastGood = btTransform::getIdentity();
    bool reportedBadPose = false;
    // Interpolated bodies: the poses at the start and the end of the last step.
    btTransform stepFrom = btTransform::getIdentity(), stepTo = btTransform::getIdentity();
    bool stepPosesKnown = false;
};
