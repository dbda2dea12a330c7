// FlatFaces: a flat-shaded mesh welded so that each triangle's last corner carries its face.
#include <gtest/gtest.h>

#include "platform/render/flat_faces.h"
#include "platform/render/mesh_primitives.h"

namespace {

// Every triangle of `welded` must stand where one of `source` stood, wound the same way, with
// the face's normal and colour on its last corner.
void ExpectSameFaces(const MeshData& source, const MeshData& welded) {
    ASSERT_EQ(welded.TriangleCount(), source.TriangleCount());
    for (size_t t = 0; t < source.TriangleCount(); ++t) {
        const uint32_t* s = &source.indices[t * 3];
        const uint32_t* w = &welded.indices[t * 3];
        // The welded triangle is a rotation of the source's corners.
        int shift = -1;
        for (int k = 0; k < 3; ++k)
            if (welded.vertices[w[0]] == source.vertices[s[k]] && welded.vertices[w[1]] == source.vertices[s[(k + 1) % 3]] &&
                welded.vertices[w[2]] == source.vertices[s[(k + 2) % 3]])
                shift = k;
        ASSERT_GE(shift, 0) << "triangle " << t << " keeps its corners and winding";
        EXPECT_EQ(welded.normals[w[2]], source.normals[s[0]]) << "triangle " << t;
        if (!source.colors.empty()) {
            EXPECT_EQ(welded.colors[w[2]], source.colors[s[0]]) << "triangle " << t;
        }
        if (source.Skinned()) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(welded.boneIndices[w[k]], source.boneIndices[s[(k + shift) % 3]]);
                EXPECT_EQ(welded.boneWeights[w[k]], source.boneWeights[s[(k + shift) % 3]]);
            }
        }
    }
}

TEST(FlatFacesTest, ACubeOfSixFacesNeedsFewVerticesBeyondItsEightCorners) {
    const MeshData cube = MeshPrimitives::Build(PrimitiveType::Cube);
    ASSERT_EQ(cube.vertices.size(), 24u);
    const auto welded = WeldFlatFaces(cube);
    ASSERT_TRUE(welded);
    EXPECT_TRUE(welded->flatFaces);
    EXPECT_GE(welded->vertices.size(), 8u);
    EXPECT_LE(welded->vertices.size(), 12u);
    EXPECT_EQ(welded->bounds.center, cube.bounds.center);
    ExpectSameFaces(cube, *welded);
}

TEST(FlatFacesTest, ColouredSkinnedCornersJoinOnlyWithTheSameBonesAndWeights) {
    // A cube in two colours whose top corners follow bone 1 and bottom ones bone 0, except one
    // corner that is blended.
    MeshData cube = MeshPrimitives::Build(PrimitiveType::Cube);
    for (size_t v = 0; v < cube.vertices.size(); ++v) {
        const bool top = cube.vertices[v].y > 0;
        cube.boneIndices.push_back({static_cast<uint16_t>(top ? 1 : 0), 0, 0, 0});
        cube.boneWeights.push_back(Vector4{1, 0, 0, 0});
        if (top && cube.vertices[v].x > 0 && cube.vertices[v].z > 0) {
            cube.boneIndices.back() = {1, 0, 0, 0};
            cube.boneWeights.back() = {0.5f, 0.5f, 0, 0};
        }
    }
    for (size_t t = 0; t < cube.TriangleCount(); ++t) {
        const Color32 c = t < 6 ? Color32{200, 40, 40, 255} : Color32{40, 40, 200, 255};
        cube.colors.resize(cube.vertices.size());
        for (int k = 0; k < 3; ++k) cube.colors[cube.indices[t * 3 + k]] = c;
    }
    // The cube's faces keep to their own four vertices, so each face is one colour.
    ASSERT_TRUE(cube.Finish());
    const auto welded = WeldFlatFaces(cube);
    ASSERT_TRUE(welded);
    ExpectSameFaces(cube, *welded);
    EXPECT_LT(welded->vertices.size(), 24u);
}

TEST(FlatFacesTest, MeshesThatAreNotFlatStayAsTheyAre) {
    // A sphere's corners have their own normals; a face blended between two colours; no triangles.
    EXPECT_EQ(WeldFlatFaces(MeshPrimitives::Build(PrimitiveType::Sphere, 8, 6)), nullptr);
    MeshData cube = MeshPrimitives::Build(PrimitiveType::Cube);
    cube.colors.assign(cube.vertices.size(), Color32{255, 255, 255, 255});
    cube.colors[cube.indices[0]] = Color32{0, 0, 0, 255};
    ASSERT_TRUE(cube.Finish());
    EXPECT_EQ(WeldFlatFaces(cube), nullptr);
    EXPECT_EQ(WeldFlatFaces(MeshData{}), nullptr);
}

}  // namespace
