// NavGeometry: boxes must face outwards under any transform, or the baker sees floors as
// ceilings; bad sizes add nothing.
#include <gtest/gtest.h>

#include "platform/nav/nav_geometry.h"

namespace {
// Checks the triangles NavGeometry produces by rebuilding them from its flat arrays, three floats
// per vertex and three indices per triangle. The first test compares each face normal with the
// direction from the box's centre; the second feeds in bad input and counts what was kept.
Vector3 Vertex(const NavGeometry& g, int i) {
    const auto& v = g.Vertices();
    return {v[size_t(i) * 3], v[size_t(i) * 3 + 1], v[size_t(i) * 3 + 2]};
}

struct BoxCase {
    const char* name;
    Matrix4x4 transform;
    Vector3 size;
    int triangles;
};

TEST(NavGeometryTest, BoxFacesPointAwayFromTheCentreUnderAnyTransform) {
    // The mirrored case has a negative scale, which reverses the winding of every triangle unless
    // AddBox makes up for it. The flat case has no height and yields a single face of two
    // triangles.
    const BoxCase cases[] = {
        {"identity", Matrix4x4::Identity(), {2, 1, 3}, 12},
        {"rotated and moved", Matrix4x4::TRS({5, 1, -2}, Quaternion::Euler(30, 45, 60), {1, 1, 1}), {1, 2, 1}, 12},
        {"mirrored", Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {-1, 2, 1}), {1, 1, 1}, 12},
        {"flat floor", Matrix4x4::Translate({0, 3, 0}), {4, 0, 4}, 2},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavGeometry g;
        ASSERT_TRUE(g.AddBox(c.transform, {0, 0, 0}, c.size));
        ASSERT_EQ(g.TriangleCount(), c.triangles);
        const Vector3 centre = c.transform.MultiplyPoint3x4(Vector3::Zero());
        int upward = 0;
        for (int t = 0; t < g.TriangleCount(); ++t) {
            const auto& tri = g.Triangles();
            const Vector3 a = Vertex(g, tri[size_t(t) * 3]), b = Vertex(g, tri[size_t(t) * 3 + 1]),
                          d = Vertex(g, tri[size_t(t) * 3 + 2]);
            // The baker's notion of a face normal: the right-handed cross of the two edges.
            const Vector3 n = Vector3::Cross(b - a, d - a);
            // From the box's centre to the triangle's own centre; a normal pointing the same way
            // faces outwards.
            const Vector3 out = (a + b + d) * (1.0f / 3.0f) - centre;
            // In a flat box this vector lies in the plane of the face, so the dot product would be
            // 0. The upward count below covers that case.
            if (c.size.y > 0) {
                EXPECT_GT(Vector3::Dot(n, out), 0.0f) << "triangle " << t;
            }
            if (n.y > 1e-3f) ++upward;
        }
        EXPECT_GE(upward, 2);  // the top can be walked on
    }
}

TEST(NavGeometryTest, BadSizesAndIndicesAddNothing) {
    NavGeometry g;
    EXPECT_FALSE(g.AddBox(Matrix4x4::Identity(), {0, 0, 0}, {-1, 1, 1}));
    EXPECT_FALSE(g.AddBox(Matrix4x4::Identity(), {0, 0, 0}, {1, std::numeric_limits<float>::quiet_NaN(), 1}));
    EXPECT_FALSE(g.AddBox(Matrix4x4::Identity(), {std::numeric_limits<float>::infinity(), 0, 0}, {1, 1, 1}));
    // Only the first triple is valid: the second uses index 7 of three vertices, the third a
    // negative one. A bad triple is skipped without rejecting the rest.
    EXPECT_EQ(g.AddMesh(Matrix4x4::Identity(), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 7, -1, 0, 1}), 1);
    EXPECT_EQ(g.TriangleCount(), 1);
}
}  // namespace
