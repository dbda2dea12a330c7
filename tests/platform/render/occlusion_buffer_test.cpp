// OcclusionBuffer: which boxes the nearest surfaces hide, and that it never hides what shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/render/occlusion_buffer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A camera at the origin looking along +z, 60 degrees high, 0.3 to 100 m.
Matrix4x4 ViewProjection() {
    return Matrix4x4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 100) *
           Matrix4x4::LookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

// A wall facing the camera: a rectangle from (x0, y0) to (x1, y1) at depth z, as two triangles
// that wind clockwise seen from the origin (or as one quad).
void AddWall(OcclusionBuffer& buffer, float x0, float y0, float x1, float y1, float z, bool asQuad = false,
             bool reversed = false) {
    Vector3 c[4] = {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}};
    if (reversed) std::swap(c[1], c[3]);
    if (asQuad) {
        buffer.AddPolygon(c, 4, false);
        return;
    }
    buffer.AddTriangle(c[0], c[1], c[2], false);
    buffer.AddTriangle(c[0], c[2], c[3], false);
}

bool Visible(const OcclusionBuffer& buffer, const Vector3& centre, float half) {
    return buffer.BoxVisible(centre - Vector3::One() * half, centre + Vector3::One() * half);
}

TEST(OcclusionBufferTest, AWallHidesOnlyWhatIsWhollyBehindIt) {
    struct Case {
        const char* name;
        Vector3 centre;
        float half;
        bool visible;
    };
    // The wall spans x from -2 to 2.1 and y from -1.9 to 2 at 5 m.
    const Case cases[] = {
        {"behind it", {0, 0, 10}, 0.5f, false},
        {"far behind it, small", {0.5f, -0.5f, 60}, 0.2f, false},
        {"beside it", {4, 0, 10}, 0.5f, true},
        {"peeking over its top", {0, 3.6f, 10}, 0.5f, true},
        {"just inside its edge, behind", {0, 3.0f, 10}, 0.5f, false},
        {"in front of it", {0, 0, 3}, 0.5f, true},
        {"reaching through it", {0, 0, 5.2f}, 0.5f, true},
        {"round the eye", {0, 0, 0}, 0.5f, true},
    };
    OcclusionBuffer buffer;
    buffer.Begin(ViewProjection(), kWidth, kHeight);
    EXPECT_TRUE(buffer.Empty());
    EXPECT_TRUE(Visible(buffer, {0, 0, 10}, 0.5f)) << "nothing drawn hides nothing";
    AddWall(buffer, -2, -1.9f, 2.1f, 2, 5, true);
    EXPECT_FALSE(buffer.Empty());
    for (const Case& c : cases) EXPECT_EQ(Visible(buffer, c.centre, c.half), c.visible) << c.name;
}

TEST(OcclusionBufferTest, OnlyFrontFacesAndSurfacesBetweenTheClipPlanesOcclude) {
    struct Case {
        const char* name;
        bool reversed, bothSides;
        float z;
        bool hides;
    };
    const Case cases[] = {
        {"front face", false, false, 5, true},
        {"back face (culled on the GPU)", true, false, 5, false},
        {"back face of a double-sided surface", true, true, 5, true},
        {"behind the far plane", false, false, 120, false},
    };
    for (const Case& c : cases) {
        OcclusionBuffer buffer;
        buffer.Begin(ViewProjection(), kWidth, kHeight);
        Vector3 v[4] = {{-2, -2, c.z}, {-2, 2, c.z}, {2, 2, c.z}, {2, -2, c.z}};
        if (c.reversed) std::swap(v[1], v[3]);
        buffer.AddPolygon(v, 4, c.bothSides);
        EXPECT_EQ(!Visible(buffer, {0, 0, c.z + 5}, 0.2f), c.hides) << c.name;
    }
    // A floor running from behind the eye to 20 m ahead reaches past the near plane.
    OcclusionBuffer buffer;
    buffer.Begin(ViewProjection(), kWidth, kHeight);
    const Vector3 floor[4] = {{-5, -1, -2}, {5, -1, -2}, {5, -1, 20}, {-5, -1, 20}};
    buffer.AddPolygon(floor, 4, true);
    EXPECT_TRUE(buffer.Empty());
}

// Two walls side by side cover the texels along their seam together (each texel's pixels partly
// from one and partly from the other); a gap between walls leaves what is behind it visible.
TEST(OcclusionBufferTest, NeighbouringSurfacesHideTogetherAndGapsShow) {
    OcclusionBuffer buffer;
    buffer.Begin(ViewProjection(), kWidth, kHeight);
    AddWall(buffer, -2, -2, 0.013f, 2, 5, true);
    AddWall(buffer, 0.013f, -2, 2, 2, 6, true);
    EXPECT_FALSE(Visible(buffer, {0, 0, 10}, 0.5f)) << "behind the seam";
    // The two triangles of a wall's face: texels on the diagonal take pixels from both.
    OcclusionBuffer halves;
    halves.SetSubpixelBits(8);
    halves.Begin(ViewProjection(), kWidth, kHeight);
    AddWall(halves, -2, -2, 2, 1.5f, 5);
    EXPECT_FALSE(Visible(halves, {0, -0.5f, 10}, 0.3f)) << "behind the diagonal";

    OcclusionBuffer gap;
    gap.Begin(ViewProjection(), kWidth, kHeight);
    AddWall(gap, -2, -2, -0.05f, 2, 5, true);
    AddWall(gap, 0.05f, -2, 2, 2, 5, true);
    EXPECT_TRUE(Visible(gap, {0, 0, 10}, 0.5f)) << "seen through a gap narrower than a texel";
    EXPECT_FALSE(Visible(gap, {-1, 0, 10}, 0.2f)) << "behind the left wall";
}

// A wall over the whole view with a small window: what is behind the window shows and the rest
// hides, wherever on the view the window is (the middle, the corners and the last, partly
// used texels along the top and the right).
TEST(OcclusionBufferTest, AWindowInAWallShowsWhatIsBehindItAnywhereOnTheView) {
    // Window centres at 5 m; the view there is 10.3 m wide and 5.8 m high.
    const Vector2 windows[] = {{0, 0}, {4.6f, 2.5f}, {-4.6f, -2.5f}, {4.6f, -2.5f}, {-4.6f, 2.5f}, {1.3f, -0.7f}};
    for (const Vector2 w : windows) {
        OcclusionBuffer buffer;
        buffer.Begin(ViewProjection(), kWidth, kHeight);
        constexpr float kHalf = 0.3f, kFar = 20;
        AddWall(buffer, -kFar, -kFar, w.x - kHalf, kFar, 5, true);
        AddWall(buffer, w.x + kHalf, -kFar, kFar, kFar, 5, true);
        AddWall(buffer, w.x - kHalf, -kFar, w.x + kHalf, w.y - kHalf, 5, true);
        AddWall(buffer, w.x - kHalf, w.y + kHalf, w.x + kHalf, kFar, 5, true);
        const std::string at = std::to_string(w.x) + ", " + std::to_string(w.y);
        EXPECT_TRUE(Visible(buffer, {2 * w.x, 2 * w.y, 10}, 0.2f)) << "behind the window at " << at;
        // A metre from the window at 5 m, towards the middle of the view.
        const float inX = w.x > 0 ? -1.0f : 1.0f, inY = w.y > 0 ? -1.0f : 1.0f;
        EXPECT_FALSE(Visible(buffer, {2 * (w.x + inX), 2 * w.y, 10}, 0.2f)) << "beside the window at " << at;
        EXPECT_FALSE(Visible(buffer, {2 * w.x, 2 * (w.y + inY), 10}, 0.2f)) << "above or below the window at " << at;
    }
}

TEST(OcclusionBufferTest, PrimitivesHideWithASolidInsideThem) {
    struct Case {
        const char* name;
        PrimitiveType type;
        Vector3 behind;  // a small box behind the primitive's middle
        bool occludes;
    };
    const Case cases[] = {
        {"cube", PrimitiveType::Cube, {0, 0, 12}, true},       {"cylinder", PrimitiveType::Cylinder, {0, 0, 12}, true},
        {"capsule", PrimitiveType::Capsule, {0, 0, 12}, true}, {"sphere", PrimitiveType::Sphere, {0, 0, 12}, true},
        {"plane", PrimitiveType::Plane, {0, 0, 12}, false},
    };
    for (const Case& c : cases) {
        // Four metres across at 5 m, turned a little.
        const Matrix4x4 model = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(10, 25, 0), {4, 4, 4});
        OcclusionBuffer buffer;
        buffer.Begin(ViewProjection(), kWidth, kHeight);
        EXPECT_EQ(buffer.AddPrimitive(c.type, model.m, Vector3::Zero()), c.occludes) << c.name;
        EXPECT_EQ(!Visible(buffer, c.behind, 0.1f), c.occludes) << c.name;
        EXPECT_TRUE(Visible(buffer, {9, 0, 12}, 0.5f)) << c.name << ": beside it";
    }
}

}  // namespace
