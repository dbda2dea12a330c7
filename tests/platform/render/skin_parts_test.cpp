// SkinParts: a skin's plain-coloured parts merged into one mesh, and the cache of merges.
#include <gtest/gtest.h>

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

}  // namespace
