// HingeJoint: a joint that turns about its axis only (a door, an elbow, a knee). With
// `useLimits` the turn stays between limits.min and limits.max degrees of where it connected.
#pragma once

#include "platform/physics/joint.h"

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits{-90.0f, 90.0f};

    void DescribeJoint(JointDesc& out) const override {
        out.kind = JointDesc::Kind::Hinge;
        out.useLimits = useLimits;
        out.limits = limits;
    }
};
