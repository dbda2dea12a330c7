// SkinParts: a skin's plain-coloured parts merged into one mesh, the cache of merges, and the weld
// of a flat-shaded merge around its triangles' last corners (FlatFaces).
#include <gtest/gtest.h>

#include "platform/render/flat_faces.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/skin_parts.h"

namespace {

// A skinned triangle whose vertices follow `bone`, optionally with vertex colours.
std::shared_ptr<const MeshData> Part(uint16_t bone, bool colored) {
    auto m = std::make_shared<MeshData>();
    m->name = "Part";
    m->AddVertex({0, 0, 0}, {0, 0, -1}, {0, 0});
    m->AddVertex({0, 1, 0}, {0, 0, -1}, {0, 1});
    m->AddVertex({1, 0, 0}, {0, 0, -1}, {1, 0});
    m->AddTriangle(0, 1, 2);
    m->boneIndices.assign(3, {bone, 0, 0, 0});
    m->boneWeights.assign(3, Vector4{1, 0, 0, 0});
    if (colored) m->colors.assign(3, Color32{255, 128, 0, 255});
    m->Finish();
    return m;
}

TEST(SkinPartsTest, PartsFollowOneAnotherWithTheirColoursInTheVertices) {
    const auto plain = Part(1, false), colored = Part(2, true);
    const auto merged = MergeSkinParts({{plain, {200, 100, 50, 255}}, {colored, {255, 255, 128, 255}}});
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->vertices.size(), 6u);
    EXPECT_EQ(merged->indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // The plain part takes its renderer's colour; the coloured one the product of both.
    EXPECT_EQ(merged->colors[0], (Color32{200, 100, 50, 255}));
    EXPECT_EQ(merged->colors[5], (Color32{255, 128, 0, 255}));
    EXPECT_EQ(merged->boneIndices[0][0], 1);
    EXPECT_EQ(merged->boneIndices[3][0], 2);
    EXPECT_EQ(merged->vertices[4], (Vector3{0, 1, 0}));
    EXPECT_NE(merged->id, 0u);

    // A part that is not skinned cannot join.
    auto rigid = std::make_shared<MeshData>(*plain);
    rigid->boneIndices.clear();
    rigid->boneWeights.clear();
    rigid->Finish();
    EXPECT_EQ(MergeSkinParts({{plain, {}}, {rigid, {}}}), nullptr);
}

TEST(SkinPartsTest, TheCacheKeepsAMergeUntilItGoesUnused) {
    const auto a = Part(0, false), b = Part(1, false);
    SkinPartsCache cache;
    const auto first = cache.Get({{a, {255, 0, 0, 255}}, {b, {0, 255, 0, 255}}}, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.Get({{a, {255, 0, 0, 255}}, {b, {0, 255, 0, 255}}}, 5), first);
    // A new colour (another look) is another merge.
    const auto recoloured = cache.Get({{a, {0, 0, 255, 255}}, {b, {0, 255, 0, 255}}}, 2);
    EXPECT_NE(recoloured, first);
    EXPECT_EQ(recoloured->colors[0], (Color32{0, 0, 255, 255}));
    EXPECT_EQ(cache.Size(), 2u);
    cache.ReleaseUnusedSince(3);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Get({{a, {255, 0, 0, 255}}, {b, {0, 255, 0, 255}}}, 6), first);
}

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
    // A sphere's corners have their own normals; a face blended between two colours; no triangles;
    // an index out of range.
    EXPECT_EQ(WeldFlatFaces(MeshPrimitives::Build(PrimitiveType::Sphere, 8, 6)), nullptr);
    MeshData cube = MeshPrimitives::Build(PrimitiveType::Cube);
    cube.colors.assign(cube.vertices.size(), Color32{255, 255, 255, 255});
    cube.colors[cube.indices[0]] = Color32{0, 0, 0, 255};
    ASSERT_TRUE(cube.Finish());
    EXPECT_EQ(WeldFlatFaces(cube), nullptr);
    EXPECT_EQ(WeldFlatFaces(MeshData{}), nullptr);
    MeshData broken = MeshPrimitives::Build(PrimitiveType::Cube);
    broken.indices.back() = 99;  // not finished: an index beyond the vertices
    EXPECT_EQ(WeldFlatFaces(broken), nullptr);
}

}  // namespace
