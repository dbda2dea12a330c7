// FixedJoint: holds two bodies (or a body and the world) in the pose they had when it connected,
// as if glued; unlike one body of two colliders, each keeps its own mass and call-backs.
#pragma once

#include "platform/physics/joint.h"

class FixedJoint : public Joint {
public:
    void DescribeJoint(JointDesc& out) const override { out.kind = JointDesc::Kind::Fixed; }
};
