// The UI's shared atlas: images get places that never overlap (borders included), a new version
// asks for a new write, large images keep their own texture, a full atlas starts afresh at the
// next frame, the border repeats the edge and texture coordinates map into the image's place.
#include <gtest/gtest.h>

#include <vector>

#include "platform/content/resources.h"
#include "platform/render/ui_texture_atlas.h"

namespace {
std::shared_ptr<Image> Picture(int width, int height) {
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return image;
}

struct Placed {
    UiTextureAtlas::Slot slot;
    int width, height;
};

bool Overlap(const Placed& a, const Placed& b) {
    const int border = 2;  // texels round each image
    return a.slot.x - border < b.slot.x + b.width + border && b.slot.x - border < a.slot.x + a.width + border &&
           a.slot.y - border < b.slot.y + b.height + border && b.slot.y - border < a.slot.y + a.height + border;
}

TEST(UiTextureAtlas, PlacesDoNotOverlapAndAreKeptUntilTheImageChanges) {
    UiTextureAtlas atlas;
    atlas.BeginFrame();
    std::vector<std::shared_ptr<Image>> images;
    std::vector<Placed> placed;
    const int sizes[][2] = {{128, 128}, {256, 256}, {64, 64}, {400, 40}, {256, 96}, {8, 32}, {512, 512}, {128, 128}};
    for (const auto& [w, h] : sizes) {
        images.push_back(Picture(w, h));
        bool upload = false;
        const auto slot = atlas.Place(images.back(), 0, upload);
        ASSERT_TRUE(slot);
        EXPECT_TRUE(upload);
        EXPECT_GE(slot->x, 2);
        EXPECT_GE(slot->y, 2);
        EXPECT_LE(slot->x + w + 2, 2048);
        EXPECT_LE(slot->y + h + 2, 2048);
        for (const Placed& p : placed) EXPECT_FALSE(Overlap(p, {*slot, w, h}));
        placed.push_back({*slot, w, h});
    }
    atlas.BeginFrame();
    for (size_t i = 0; i < images.size(); ++i) {
        bool upload = true;
        const auto slot = atlas.Place(images[i], 0, upload);
        ASSERT_TRUE(slot);
        EXPECT_FALSE(upload);
        EXPECT_EQ(slot->x, placed[i].slot.x);
        EXPECT_EQ(slot->y, placed[i].slot.y);
    }
    bool upload = false;
    EXPECT_TRUE(atlas.Place(images[0], 7, upload));
    EXPECT_TRUE(upload);  // new pixels, same place
}

TEST(UiTextureAtlas, LargeImagesAndOverflowKeepTheirOwnTextures) {
    UiTextureAtlas atlas;
    atlas.BeginFrame();
    bool upload = false;
    EXPECT_FALSE(atlas.Place(Picture(513, 16), 0, upload));
    EXPECT_FALSE(atlas.Place(Picture(16, 1024), 0, upload));
    EXPECT_FALSE(atlas.Place(nullptr, 0, upload));
    // 512 x 512 images: three shelves of three fit in 2048 texels with their borders; more do not.
    std::vector<std::shared_ptr<Image>> images;
    int placed = 0;
    for (int i = 0; i < 12; ++i) {
        images.push_back(Picture(512, 512));
        if (atlas.Place(images.back(), 0, upload)) ++placed;
    }
    EXPECT_EQ(placed, 9);
    // Once full, nothing new is placed this frame; the next frame starts afresh.
    EXPECT_FALSE(atlas.Place(Picture(4, 4), 0, upload));
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Resets(), 1u);
    EXPECT_TRUE(atlas.Place(images.back(), 0, upload));
    EXPECT_TRUE(upload);
}

TEST(UiTextureAtlas, TheBorderRepeatsTheEdgeAndCoordinatesMapIntoThePlace) {
    auto image = Picture(3, 2);
    for (int i = 0; i < 6; ++i) image->rgba[static_cast<size_t>(i) * 4] = static_cast<uint8_t>(10 * (i + 1));
    std::vector<uint8_t> out;
    UiTextureAtlas::Bordered(*image, out);
    const int bw = 3 + 4;
    ASSERT_EQ(out.size(), static_cast<size_t>(bw * (2 + 4) * 4));
    auto red = [&](int x, int y) { return out[static_cast<size_t>(y * bw + x) * 4]; };
    EXPECT_EQ(red(2, 2), 10);  // the image's first texel
    EXPECT_EQ(red(0, 0), 10);  // the corner of the border repeats it
    EXPECT_EQ(red(6, 0), 30);
    EXPECT_EQ(red(3, 5), 50);  // below the bottom row
    EXPECT_EQ(red(6, 5), 60);

    float u = 0.5f, v = 1.0f;
    UiTextureAtlas::MapUv({100, 200}, *image, u, v);
    EXPECT_FLOAT_EQ(u, (100 + 1.5f) / 2048);
    EXPECT_FLOAT_EQ(v, (200 + 2.0f) / 2048);
}
}  // namespace
