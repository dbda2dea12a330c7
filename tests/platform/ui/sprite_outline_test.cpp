// The part of a sprite that shows: the outline must hold every texel with alpha above 0 (and the
// texel round it that a filtered sample reaches), cut away transparent margins and corners, and
// leave nothing to draw for a picture with no showing texel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/sprite.h"

namespace {
constexpr int kSize = 64;

// A kSize x kSize image whose alpha is given per texel (colour white).
Image Picture(const std::function<uint8_t(int, int)>& alpha) {
    Image image;
    image.name = "test";
    image.width = image.height = kSize;
    image.rgba.assign(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) image.rgba[(y * kSize + x) * 4 + 3] = alpha(x, y);
    return image;
}

// Whether pixel-space point p lies inside the outline (corners in fractions of `pixels`).
bool Inside(const SpriteOutline& o, const Rect& pixels, const Vector2& p) {
    const size_t n = o.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a{pixels.x + o.corners[i].x * pixels.width, pixels.y + o.corners[i].y * pixels.height};
        const Vector2 b{pixels.x + o.corners[(i + 1) % n].x * pixels.width,
                        pixels.y + o.corners[(i + 1) % n].y * pixels.height};
        // Anticlockwise on screen is clockwise with y down: the inside is to the right.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 1e-3f) return false;
    }
    return true;
}

float Area(const SpriteOutline& o, const Rect& pixels) {
    float twice = 0;
    const size_t n = o.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = o.corners[i];
        const Vector2& b = o.corners[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f * pixels.width * pixels.height;
}

struct OutlineCase {
    const char* what;
    std::function<uint8_t(int, int)> alpha;
    Rect pixels;
    bool whole;
    bool empty;
    float maxAreaFraction;  // of the rectangle, when cut
};

const OutlineCase kCases[] = {
    {"a soft disc loses its corners",
     [](int x, int y) {
         const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
         const float d = std::sqrt(dx * dx + dy * dy);
         return static_cast<uint8_t>(d < 20 ? 255 : d < 28 ? (28 - d) * 30 : 0);
     },
     {0, 0, 64, 64},
     false,
     false,
     0.7f},
    {"a dot in a corner keeps only its corner", [](int x, int y) { return uint8_t(x == 60 && y == 3 ? 1 : 0); },
     {0, 0, 64, 64}, false, false, 0.02f},
    {"an opaque picture is drawn whole", [](int, int) { return uint8_t{255}; }, {0, 0, 64, 64}, true, false, 1},
    {"a wholly transparent picture draws nothing", [](int, int) { return uint8_t{0}; }, {0, 0, 64, 64}, false, true,
     0},
    {"a sheet region reads only its own pixels", [](int x, int y) { return uint8_t(x < 16 && y < 16 ? 255 : 0); },
     {0, 0, 16, 16}, true, false, 1},
    {"a region of a larger picture is cut in its own units",
     [](int x, int y) { return uint8_t(x >= 40 && x < 44 && y >= 20 && y < 24 ? 200 : 0); },
     {32, 16, 32, 32}, false, false, 0.1f},
};

TEST(SpriteOutline, HoldsEveryShowingTexelAndCutsTheRest) {
    for (const OutlineCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const Image image = Picture(c.alpha);
        const SpriteOutline o = SpriteOutline::Of(image, c.pixels);
        EXPECT_EQ(o.whole, c.whole);
        if (c.whole) continue;
        EXPECT_EQ(o.corners.empty(), c.empty);
        if (c.empty) continue;
        EXPECT_LE(o.corners.size(), 8u);
        EXPECT_LE(Area(o, c.pixels), c.maxAreaFraction * c.pixels.width * c.pixels.height);
        // A filtered sample reaches half a texel past a showing texel.
        for (int y = static_cast<int>(c.pixels.y); y < static_cast<int>(c.pixels.YMax()); ++y)
            for (int x = static_cast<int>(c.pixels.x); x < static_cast<int>(c.pixels.XMax()); ++x) {
                if (c.alpha(x, y) == 0) continue;
                for (const Vector2 corner : {Vector2{x - 0.5f, y - 0.5f}, Vector2{x + 1.5f, y - 0.5f},
                                             Vector2{x - 0.5f, y + 1.5f}, Vector2{x + 1.5f, y + 1.5f}}) {
                    const Vector2 p{std::clamp(corner.x, c.pixels.x, c.pixels.XMax()),
                                    std::clamp(corner.y, c.pixels.y, c.pixels.YMax())};
                    ASSERT_TRUE(Inside(o, c.pixels, p)) << "texel " << x << ", " << y;
                }
            }
    }
}

TEST(SpriteOutline, ASpriteWithoutPixelsOrThePlaceholderIsWhole) {
    EXPECT_TRUE(Sprite{}.Outline().whole);
    EXPECT_TRUE(Sprite::Placeholder()->Outline().whole);
}
}  // namespace
