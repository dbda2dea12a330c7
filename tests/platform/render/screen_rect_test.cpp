// ScreenRect: the pixels that boxes and points reach in a camera's viewport.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/screen_rect.h"

namespace {

TEST(ScreenRectTest, BoxesAndPointsGiveThePixelsTheyReachWidenedByOne) {
    // A camera at the origin looking along +z, 90 degrees high, over a 200 x 100 viewport whose
    // bottom left corner is at (10, 20): at a distance of 1 m it sees x in [-2, 2], y in [-1, 1].
    // Boxes are cut 0.1 m in front of the eye.
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(90, 2, 0.1f, 100);
    struct Case {
        const char* name;
        Bounds box;
        bool withPoint;
        Vector3 point;
        bool bounded;
        PixelRect expected;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        // Nearest corners at 1.5 m: x and y within +-1/3 m of the axis.
        {"a box ahead", {{0, 0, 2}, {0.5f, 0.5f, 0.5f}}, false, {}, true, {92, 52, 36, 36}},
        {"a box and a point beside it", {{0, 0, 2}, {0.5f, 0.5f, 0.5f}}, true, {-1, 0.5f, 1}, true, {59, 52, 69, 44}},
        {"a box past the right edge", {{3, 0, 1}, {0.5f, 0.5f, 0.5f}}, false, {}, true, {192, 20, 18, 100}},
        // Cut at 0.1 m, where its sides are 5 times as far from the axis as at 1 m.
        {"a box reaching behind the eye", {{1.5f, 0, 0.5f}, {0.5f, 0.5f, 1}}, false, {}, true, {142, 20, 68, 100}},
        {"a box wholly nearer than the cut", {{0, 0, 0}, {0.5f, 0.5f, 0.05f}}, false, {}, true, {10, 20, 0, 0}},
        {"a point nearer than the cut",
         {{0, 0, 2}, {0.5f, 0.5f, 0.5f}},
         true,
         {0, 0, 0.05f},
         false,
         {10, 20, 200, 100}},
        {"a point that is not a number", {{0, 0, 2}, {0.5f, 0.5f, 0.5f}}, true, {nan, 0, 1}, false, {10, 20, 200, 100}},
    };
    for (const Case& c : cases) {
        ScreenRect rect(viewProjection, 0.1f, 10, 20, 200, 100);
        rect.AddBox(c.box);
        if (c.withPoint) rect.AddPoint(c.point);
        EXPECT_EQ(rect.Bounded(), c.bounded) << c.name;
        const PixelRect r = rect.Rect();
        EXPECT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_EQ(r.height, c.expected.height) << c.name;
    }
    EXPECT_TRUE(ScreenRect(viewProjection, 0.1f, 10, 20, 200, 100).Rect().Empty()) << "nothing added covers nothing";
}

}  // namespace
