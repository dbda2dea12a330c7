// Built-in meshes and OBJ reading: sizes, outward winding (the renderer culls back faces, so a
// flipped triangle is a hole), sane normals and texture coordinates.
#include <gtest/gtest.h>

#include "platform/render/mesh_primitives.h"
#include "platform/render/obj_mesh.h"
#include "platform/core/log.h"

namespace {

// Checks the built-in shapes against a table of expected sizes and facings, then the validation
// and OBJ parsing of meshes made from small inputs. Each table row runs the parameterised test,
// which fetches the shape at each detail level and walks its triangles and vertices. The outward
// test measures from the origin, so it depends on the centred bounds checked just before it. The
// other tests cover both what is accepted and what is refused.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    bool closed;     // a solid: every face points away from the centre
    Vector3 facing;  // open meshes: the side the faces point to
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, SizeWindingNormalsAndUvsAtEveryDetailLevel) {
    const PrimitiveCase& c = GetParam();
    for (int detail = 0; detail < MeshPrimitives::kDetailLevels; ++detail) {
        auto mesh = MeshPrimitives::Get(c.type, detail);
        ASSERT_TRUE(mesh);
        SCOPED_TRACE(mesh->name + " detail " + std::to_string(detail));
        // Coarse levels may fall a little inside the full mesh across (six segments), never outside.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(mesh->bounds.Size()[axis], c.size[axis] + 1e-5f);
            // Detail 0 has factor 1, so with the line above it pins the size to within 1e-5.
            // Coarser levels may shrink to 85%: a hexagon inside a circle of diameter 1 is 0.866
            // across its flats, which still passes.
            EXPECT_GE(mesh->bounds.Size()[axis], c.size[axis] * (detail == 0 ? 1.0f : 0.85f) - 1e-5f);
        }
        EXPECT_EQ(mesh->bounds.center, Vector3::Zero());
        ASSERT_GT(mesh->TriangleCount(), 0u);
        for (size_t t = 0; t < mesh->TriangleCount(); ++t) {
            const Vector3 a = mesh->vertices[mesh->indices[t * 3]];
            const Vector3 b = mesh->vertices[mesh->indices[t * 3 + 1]];
            const Vector3 d = mesh->vertices[mesh->indices[t * 3 + 2]];
            // Zero for a triangle without area, so the strict comparison below refuses degenerate
            // triangles as well as flipped ones.
            const Vector3 face = Vector3::Cross(b - a, d - a);
            // The average of the corners serves as the outward direction. That holds for these
            // convex solids around the origin, but not for a hollowed or off-centre shape.
            const Vector3 out = c.closed ? (a + b + d) / 3 : c.facing;
            ASSERT_GT(Vector3::Dot(face, out), 0) << "triangle " << t << " faces inwards";
        }
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            EXPECT_NEAR(mesh->normals[i].Magnitude(), 1, 1e-4f);
            EXPECT_GE(mesh->uvs[i].x, 0);
            EXPECT_LE(mesh->uvs[i].x, 1);
            EXPECT_GE(mesh->uvs[i].y, 0);
            EXPECT_LE(mesh->uvs[i].y, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true, {}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false, Vector3::Up()},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, false, Vector3::Back()}));

TEST(PrimitiveNames, ParseEveryNameAndRefuseOthers) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Plane, PrimitiveType::Quad}) {
        PrimitiveType parsed = PrimitiveType::Cube;
        EXPECT_TRUE(MeshPrimitives::TryParse(MeshPrimitives::Name(t), parsed));
        EXPECT_EQ(parsed, t);
    }
    PrimitiveType parsed;
    // Names are matched with case, so the lower-case form of a valid name is refused.
    EXPECT_FALSE(MeshPrimitives::TryParse("cube", parsed));
}

TEST(MeshData, FinishRefusesIndicesOutOfRange) {
    LogCapture log;
    MeshData m;
    m.name = "broken";
    m.AddVertex({0, 0, 0}, Vector3::Up(), {});
    // Only vertex 0 exists, so 5 is out of range. Finish empties the whole list, the two valid
    // indices included.
    m.indices = {0, 0, 5};
    EXPECT_FALSE(m.Finish());
    EXPECT_TRUE(m.indices.empty());
    EXPECT_TRUE(log.Contains("broken"));
}

TEST(ObjMesh, MirrorsIntoLeftHandedSpaceAndKeepsFacesOutward) {
    // A right-handed square facing +Z (towards a viewer at +Z), as modelling tools write it.
    const char* text =
        "# square\n"
        "v -1 -1 2\nv 1 -1 2\nv 1 1 2\nv -1 1 2\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "f 1/1 2/2 3/3 4/4\n";
    auto mesh = ParseObjMesh("square", text);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->TriangleCount(), 2u);
    EXPECT_FLOAT_EQ(mesh->bounds.center.z, -2);  // z mirrored
    for (size_t t = 0; t < 2; ++t) {
        const Vector3 a = mesh->vertices[mesh->indices[t * 3]];
        const Vector3 b = mesh->vertices[mesh->indices[t * 3 + 1]];
        const Vector3 c = mesh->vertices[mesh->indices[t * 3 + 2]];
        // Mirroring z leaves x and y alone, so the corners in file order would give (2, 0, 0) x
        // (2, 2, 0), which is +4 in z. The parser must also reverse the winding to make it
        // negative.
        EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0);  // still faces the (mirrored) viewer at -Z
        // The text has no vn lines, so this normal has to come from the face itself.
        EXPECT_EQ(mesh->normals[mesh->indices[t * 3]], Vector3::Back());
    }
}

TEST(ObjMesh, BadFilesAreRefusedWithALogLine) {
    LogCapture log;
    // The face names vertex 7 where two exist; the texts below have no geometry at all and
    // coordinates that are not numbers.
    EXPECT_EQ(ParseObjMesh("far", "v 0 0 0\nv 1 0 0\nf 1 2 7\n"), nullptr);
    EXPECT_TRUE(log.Contains("far"));
    EXPECT_EQ(ParseObjMesh("empty", "# nothing\n"), nullptr);
    EXPECT_EQ(ParseObjMesh("junk", "v a b c\n"), nullptr);
}

}  // namespace
