// Rect and Bounds: edge rules of containment and overlap, and growing a box.
#include <gtest/gtest.h>

#include "platform/math/bounds.h"
#include "platform/math/rect.h"
#include "tests/platform/math/math_expect.h"

namespace {

TEST(Rect, EdgesAndContainment) {
    // The fields are x, y, width and height, so the right edge is 10 + 100 = 110 and the centre is
    // (10 + 50, 20 + 25).
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.XMin(), 10);
    EXPECT_EQ(r.XMax(), 110);
    EXPECT_EQ(r.YMin(), 20);
    EXPECT_EQ(r.YMax(), 70);
    EXPECT_EQ(r.Center(), (Vector2{60, 45}));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), r);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjacent rectangles falls in just one.
    const Case cases[] = {{{10, 20}, true},  {{109.9f, 69.9f}, true}, {{110, 30}, false},
                          {{50, 70}, false}, {{9.99f, 30}, false},    {{60, 45}, true}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    // Here XMax is 5 and XMin is 10, and no x can be at least 10 and below 5.
    EXPECT_FALSE((Rect{10, 10, -5, 5}).Contains({7, 12})) << "a negative size holds nothing";
}

TEST(Rect, OverlapNeedsSharedArea) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    // The comparison is strict: an edge at 10 does not pass an edge at 10.
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})) << "touching edges";
    EXPECT_FALSE(r.Overlaps({0, -5, 5, 5}));
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    // The second vector holds half sizes, so the box spans the centre plus and minus it, and Size
    // is twice as large.
    const Bounds b{{0, 1, 0}, {1, 1, 2}};
    EXPECT_EQ(b.Min(), (Vector3{-1, 0, -2}));
    EXPECT_EQ(b.Max(), (Vector3{1, 2, 2}));
    EXPECT_EQ(b.Size(), (Vector3{2, 2, 4}));
    EXPECT_TRUE(b.Contains({1, 2, 2}));
    EXPECT_TRUE(b.Contains({0, 1, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 1, 0}));
    // The other box starts at x = 2 - 1 = 1, exactly on this face. Bounds count that as contact,
    // unlike Rect.
    EXPECT_TRUE(b.Intersects({{2, 1, 0}, {1, 1, 1}})) << "touching faces";
    EXPECT_FALSE(b.Intersects({{2.5f, 1, 0}, {1, 1, 1}}));
    EXPECT_TRUE(b.Intersects({{0, 1, 0}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_EQ(b.ClosestPoint({5, 1, 0}), (Vector3{1, 1, 0}));
    EXPECT_EQ(b.ClosestPoint({0.5f, 1, 0}), (Vector3{0.5f, 1, 0}));
    // The closest point is (1, 1, 0), 3 away, and the squared distance is 9.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 1, 0}), 9.0f);
}

TEST(Bounds, EncapsulateAndExpand) {
    // A box of zero size still holds one point, here the origin, so growing it keeps 0 within
    // every axis range.
    Bounds b{{0, 0, 0}, {0, 0, 0}};
    b.Encapsulate(Vector3{2, -2, 4});
    EXPECT_EQ(b.Min(), (Vector3{0, -2, 0}));
    EXPECT_EQ(b.Max(), (Vector3{2, 0, 4}));
    b.Encapsulate(Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1}));
    EXPECT_EQ(b.Min(), (Vector3{-1, -2, -1}));
    EXPECT_EQ(b.Max(), (Vector3{2, 1, 4}));
    b.Encapsulate(Vector3{0, 0, 0});
    EXPECT_EQ(b.Max(), (Vector3{2, 1, 4})) << "an inside point changes nothing";
    // Expand adds to the full size, half on each side: (3, 3, 5) becomes (5, 5, 7).
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), (Vector3{5, 5, 7}));
    EXPECT_EQ(Bounds::FromCenterSize({1, 1, 1}, {2, 4, 6}).extents, (Vector3{1, 2, 3}));
}

}  // namespace
