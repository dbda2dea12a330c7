// ConeTwistJoint: a ball joint whose axis may swing within a cone (swing1Limit degrees about
// swingAxis, swing2Limit about the axis across both) and twist twistLimit degrees each way
// about itself: a shoulder, a hip, a neck. Limits of 0 lock that turn.
#pragma once

#include "platform/physics/joint.h"

class ConeTwistJoint : public Joint {
public:
    Vector3 swingAxis{0, 1, 0};
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    float twistLimit = 20.0f;

    void DescribeJoint(JointDesc& out) const override {
        out.kind = JointDesc::Kind::ConeTwist;
        out.swingAxis = swingAxis;
        out.swing1Limit = swing1Limit;
        out.swing2Limit = swing2Limit;
        out.twistLimit = twistLimit;
    }
};
