// Image meshes: fill geometry for every method and origin, nine-slice cells, and the texture
// coordinates that go with them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image_geometry.h"
#include "platform/ui/ui_mesh_writer.h"

namespace {
// Draws image fills and nine-slice meshes into a UiDrawList and checks the raw vertices and
// indices, so no renderer is involved. Fill runs ImageGeometry::Filled through a UiMeshWriter with
// an identity matrix and a white tint, which keeps vertex positions in the rectangle's own units.
// Mesh then reduces the list to an area, a bounding box and a texture check, and the table test
// compares these with the expected values. The slicing and writer tests call the writer directly
// and read single vertices, so they also depend on the order in which cells and corners are
// written.
const Rect kRect{0, 0, 200, 100};
// Relative to positions, whose y grows upwards, v is flipped: the bottom edge of a graphic samples
// v 0.75 and its top edge v 0.5.
const Rect kUv{0.25f, 0.5f, 0.5f, 0.25f};  // a region of a larger texture; v grows downwards

struct Mesh {
    UiDrawList list;
    // Sums half the absolute cross product of each index triple, so winding does not matter.
    // Overlapping triangles count twice, which makes a mesh that covers some part two times show
    // up as too large an area.
    float Area() const {
        float area = 0;
        // The bound is written as i + 2 < size because size() - 2 would wrap round to a huge
        // unsigned number for an empty list.
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    // Looks at the vertices themselves, not at the indices, so a vertex that no triangle uses
    // still widens the box. With no vertices the inverted start values come back as they are, so
    // the result means something only for a mesh that drew something.
    Rect Bounds() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : list.vertices) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // Every vertex's texture coordinate is where its position falls in the region.
    bool UvFollowsPosition(const Rect& r, const Rect& uv) const {
        for (const UiVertex& v : list.vertices) {
            // Example with kRect and kUv: a vertex at x 60 gives 0.25 + 60 / 200 * 0.5 = 0.4.
            const float u = uv.x + (v.x - r.x) / r.width * uv.width;
            // The 1 - fraction turns the upward y into the downward v: y 75 gives 0.5 + (1 - 0.75)
            // * 0.25 = 0.5625.
            const float w = uv.y + (1 - (v.y - r.y) / r.height) * uv.height;
            if (std::fabs(u - v.u) > 1e-5f || std::fabs(w - v.v) > 1e-5f) return false;
        }
        return true;
    }
};

// BeginGraphic has to come before the geometry, since it sets the matrix and tint that the writer
// applies. Callers pass the rectangle's full size, and the amount decides how much of it is
// covered.
Mesh Fill(FillMethod method, int origin, float amount, bool clockwise = true, Rect r = kRect) {
    Mesh m;
    UiMeshWriter w(m.list);
    w.BeginGraphic(Matrix4x4::Identity(), Color::White());
    ImageGeometry::Filled(w, r, kUv, method, origin, amount, clockwise, Color::White());
    return m;
}

struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    // Share of kRect's area, not of the bounds: the radial eighth covers 2500 of 20000 units,
    // which is only half of its 100 x 50 bounding box.
    float areaFraction;
    Rect bounds;  // of the filled part, in kRect's units
};

// Radial fills turn about the centre (100, 50), and equal amounts must cover equal areas although
// the rectangle is not square. An eighth from the top is the triangle (100, 50), (100, 100), (200,
// 100), which is 2500 units. A true 45 degree ray would meet the top edge at x 150 and cover just
// 1250, so the angle has to be stretched with the rectangle.
const FillCase kFills[] = {
    {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, 0.3f, true, 0.3f, {0, 0, 60, 100}},
    {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, 0.3f, true, 0.3f, {140, 0, 60, 100}},
    {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.75f, true, 0.75f, {0, 0, 200, 75}},
    {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, 0.25f, true, 0.25f, {0, 75, 200, 25}},
    {"amount above one is full", FillMethod::Horizontal, FillOrigin::Left, 7.0f, true, 1.0f, {0, 0, 200, 100}},
    {"radial quarter from the bottom, clockwise",
     FillMethod::Radial360,
     FillOrigin::RadialBottom,
     0.25f,
     true,
     0.25f,
     {0, 0, 100, 50}},
    {"radial quarter from the bottom, anticlockwise",
     FillMethod::Radial360,
     FillOrigin::RadialBottom,
     0.25f,
     false,
     0.25f,
     {100, 0, 100, 50}},
    {"radial eighth from the top reaches the corner",
     FillMethod::Radial360,
     FillOrigin::RadialTop,
     0.125f,
     true,
     0.125f,
     {100, 50, 100, 50}},
    {"radial half from the right", FillMethod::Radial360, FillOrigin::RadialRight, 0.5f, true, 0.5f, {0, 0, 200, 50}},
    {"radial half from the left", FillMethod::Radial360, FillOrigin::RadialLeft, 0.5f, true, 0.5f, {0, 50, 200, 50}},
    {"radial three quarters from the top",
     FillMethod::Radial360,
     FillOrigin::RadialTop,
     0.75f,
     true,
     0.75f,
     {0, 0, 200, 100}},
    {"radial full is the whole rectangle",
     FillMethod::Radial360,
     FillOrigin::RadialBottom,
     1.0f,
     true,
     1.0f,
     {0, 0, 200, 100}},
};

TEST(ImageFill, AreaBoundsAndTextureFollowTheFill) {
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.what);
        Mesh m = Fill(c.method, c.origin, c.amount, c.clockwise);
        // Area and bounds are needed together: the area alone would accept the right amount on the
        // wrong side, and the bounds alone would accept a radial shape with a piece missing.
        EXPECT_NEAR(m.Area(), c.areaFraction * kRect.width * kRect.height, 0.5f);
        const Rect b = m.Bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
        // The mapping is checked against the full rectangle, not the filled part, so a partial
        // fill must crop the texture and not squeeze it into the smaller area.
        EXPECT_TRUE(m.UvFollowsPosition(kRect, kUv));
    }
}

TEST(ImageFill, NothingIsDrawnForZeroNegativeOrNaNAmounts) {
    // NaN needs its own case because a comparison such as amount <= 0 is false for it, and
    // clamping written with plain comparisons can let it through.
    for (float amount : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_TRUE(Fill(FillMethod::Radial360, 0, amount).list.indices.empty());
        EXPECT_TRUE(Fill(FillMethod::Horizontal, 0, amount).list.indices.empty());
    }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmountAndUnknownOriginsReadAsBottom) {
    float previous = 0;
    // Runs from 0.05 to 0.95 in steps of 0.05, so the edge of the fill passes the corners and side
    // middles where the triangle layout changes.
    for (int i = 1; i < 20; ++i) {
        const float area = Fill(FillMethod::Radial360, FillOrigin::RadialRight, i / 20.0f).Area();
        EXPECT_GT(area, previous);
        previous = area;
    }
    // Origin 9 names no side. A clockwise quarter from the bottom spans x 0 to 100, whereas one
    // from the top or the right would start at x 100.
    EXPECT_NEAR(Fill(FillMethod::Radial360, 9, 0.25f).Bounds().x, 0, 1e-3f);
}

TEST(ImageSliced, CornersKeepTheirSizeAndTheCentreStretches) {
    Mesh m;
    UiMeshWriter w(m.list);
    w.BeginGraphic(Matrix4x4::Identity(), Color::White());
    // Borders: 10 left, 20 bottom, 30 right, 40 top units; the same edges in texture terms.
    ImageGeometry::Sliced(w, kRect, {0, 0, 1, 1}, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, true, Color::White());
    // Three columns by three rows of quads, each with two triangles. This is an assertion that
    // stops the test because the vertices are indexed directly below.
    ASSERT_EQ(m.list.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.Area(), 200 * 100, 0.5f);
    // The first cell is the bottom-left corner: 10 x 20 units with the texture's corner region.
    const UiVertex& bottomLeft = m.list.vertices[0];
    // Vertices 0 and 2 of a quad are opposite corners, bottom left and top right, so their
    // difference is the size of the cell.
    const UiVertex& corner = m.list.vertices[2];
    EXPECT_FLOAT_EQ(corner.x - bottomLeft.x, 10);
    EXPECT_FLOAT_EQ(corner.y - bottomLeft.y, 20);
    EXPECT_FLOAT_EQ(bottomLeft.v, 1.0f);
    // The bottom border takes 0.2 of the texture, and v counts down from 1 at the bottom edge: 1 -
    // 0.2 = 0.8.
    EXPECT_FLOAT_EQ(corner.v, 0.8f);
    EXPECT_FLOAT_EQ(corner.u, 0.1f);
}

TEST(ImageSliced, BordersShrinkEvenlyInASmallRectangleAndTheCentreCanBeLeftOut) {
    Mesh m;
    UiMeshWriter w(m.list);
    w.BeginGraphic(Matrix4x4::Identity(), Color::White());
    ImageGeometry::Sliced(w, {0, 0, 20, 100}, {0, 0, 1, 1}, {30, 10, 10, 10}, {0.3f, 0.1f, 0.1f, 0.1f}, false,
                          Color::White());
    // Left and right borders (30 + 10) squeezed into 20 units: 15 and 5; no centre column left.
    const Rect b = m.Bounds();
    EXPECT_NEAR(b.width, 20, 1e-4f);
    // Leaving out the centre costs no area here. The side columns use up the whole width, so the
    // centre cell is 0 units wide and the borders still cover 20 x 100.
    EXPECT_NEAR(m.Area(), 20 * 100 - 0, 0.5f);
    bool sawSplitAt15 = false;
    // The width alone would also be 20 with an even 10 and 10 split, so a vertex at x 15 is looked
    // for to prove that both borders shrank by the same factor of 0.5.
    for (const UiVertex& v : m.list.vertices) sawSplitAt15 = sawSplitAt15 || std::fabs(v.x - 15) < 1e-4f;
    EXPECT_TRUE(sawSplitAt15);
}

TEST(ImageMesh, TheWriterMapsToPixelsAndMultipliesTheColour) {
    UiDrawList list;
    UiMeshWriter w(list);
    w.BeginGraphic(Matrix4x4::TRS({100, 50, 0}, Quaternion::Identity(), {2, 2, 1}), Color{1, 1, 1, 0.5f});
    w.Quad({0, 0, 10, 10}, {0, 0, 1, 1}, Color{1, 0, 0, 1});
    ASSERT_EQ(list.vertices.size(), 4u);
    // The corner (10, 10) is scaled by 2 and then moved by (100, 50), giving (120, 70).
    EXPECT_FLOAT_EQ(list.vertices[2].x, 120);
    EXPECT_FLOAT_EQ(list.vertices[2].y, 70);
    EXPECT_EQ(list.vertices[0].r, 255);
    EXPECT_EQ(list.vertices[0].g, 0);
    // The graphic's alpha 0.5 times the quad's alpha 1 is 127.5 of 255, which has to round up and
    // not be cut off to 127.
    EXPECT_EQ(list.vertices[0].a, 128);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 6u);
}
}  // namespace
