// Spatializer: the fall-off curve, panning law and spatial blend.
#include "platform/audio/spatializer.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(SpatializerTest, LogarithmicFallOffBetweenTheLimits) {
    struct Case {
        float distance;
        float gain;
    };
    // The gain is minDistance / distance, held at both ends: 1 up to distance 3, 3 / 6 = 0.5, 3 /
    // 30 = 0.1. Beyond maxDistance it stays at 0.1 and does not drop to silence.
    for (Case c : {Case{0.0f, 1.0f}, Case{3.0f, 1.0f}, Case{6.0f, 0.5f}, Case{12.0f, 0.25f}, Case{30.0f, 0.1f},
                   Case{1000.0f, 0.1f}})
        EXPECT_FLOAT_EQ(Spatializer::Attenuation(c.distance, 3.0f, 30.0f), c.gain) << c.distance;
}

TEST(SpatializerTest, PanningFollowsTheListenerRightAxis) {
    EmitterParams p;
    p.spatialBlend = 1.0f;
    // Every source below lies within 3 units, so distance takes nothing away and only the panning
    // shows.
    p.minDistance = 10.0f;
    ListenerPose listener{{5, 0, 0}, {0, 0, -1}};  // turned to face +X: right is -Z
    struct Case {
        Vector3 source;
        float left;
        float right;
    };
    // A centred source has gain 1 on each side, so the squares add up to 2. With one side silent,
    // the other must be the root of 2.
    const float s = std::sqrt(2.0f);
    // Relative to the listener: 3 to the right, 3 to the left, straight ahead, and on the same
    // spot, where there is no direction and the sound must be centred.
    for (Case c : {Case{{5, 0, -3}, 0.0f, s}, Case{{5, 0, 3}, s, 0.0f}, Case{{8, 0, 0}, 1.0f, 1.0f},
                   Case{{5, 0, 0}, 1.0f, 1.0f}}) {
        StereoGain g = Spatializer::Gains(p, c.source, listener);
        EXPECT_NEAR(g.left, c.left, 1e-5f);
        EXPECT_NEAR(g.right, c.right, 1e-5f);
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0f, 1e-4f);  // constant power
    }
}

TEST(SpatializerTest, BlendMixesTwoDAndThreeD) {
    EmitterParams p;
    p.minDistance = 1.0f;
    const Vector3 farRight{4, 0, 0};
    p.spatialBlend = 0.0f;
    StereoGain flat = Spatializer::Gains(p, farRight, {});
    EXPECT_FLOAT_EQ(flat.left, 1.0f);
    EXPECT_FLOAT_EQ(flat.right, 1.0f);
    p.spatialBlend = 0.5f;
    StereoGain half = Spatializer::Gains(p, farRight, {});
    // At distance 4 the full 3D gain is 1 / 4. Half the blend gives 1 - 0.75 * 0.5 = 0.625. The
    // pan is halved too: the squares are 0.5 and 1.5, which still add up to 2.
    const float attenuation = 1.0f + (0.25f - 1.0f) * 0.5f;
    EXPECT_NEAR(half.left, attenuation * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(half.right, attenuation * std::sqrt(1.5f), 1e-5f);
}
