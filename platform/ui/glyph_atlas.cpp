// GlyphAtlas: shelf packing, growth and the white block.
#include "platform/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace {
// Packs glyph bitmaps left to right into horizontal shelves of one square RGBA image. Reserve
// looks for room through Place, doubles the image through Grow until the block fits, and at the
// largest size empties everything through Clear. Write then fills the slot Reserve returned, and
// UvOf turns its pixels into texture coordinates for the current size. The version, generation and
// reset counters tell callers that pixels, coordinates or slots have changed.
constexpr int kWhiteBlock = 4;  // pixels, top-left corner of the atlas
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas() { Start(kStartSize); }

void GlyphAtlas::Start(int size) {
    image_ = std::make_shared<Image>();
    image_->name = "UI glyph atlas";
    image_->width = size;
    image_->height = size;
    image_->rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x)
            std::memset(
                &image_->rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4], 255,
                4);
    shelves_.clear();
    // The first shelf begins to the right of the white block, at x = 5, so no glyph overwrites it.
    shelves_.push_back({0, kWhiteBlock + kGap, kWhiteBlock + kGap});
    nextShelfY_ = kWhiteBlock + kGap;
    ++version_;
}

void GlyphAtlas::Clear() {
    Start(kStartSize);
    ++generation_;
    ++resets_;
}

bool GlyphAtlas::Grow() {
    const int old = image_->width;
    if (old >= kMaxSize) return false;
    const int size = old * 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    for (int y = 0; y < old; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(size) * 4],
                    &image_->rgba[static_cast<size_t>(y) * static_cast<size_t>(old) * 4], static_cast<size_t>(old) * 4);
    // A new image object, so a texture made from the old one is never patched in place.
    auto next = std::make_shared<Image>(*image_);
    next->width = next->height = size;
    next->rgba = std::move(pixels);
    image_ = std::move(next);
    ++version_;
    // Glyph pixel positions stay valid; texture coordinates computed before do not.
    ++generation_;
    return true;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Place(int width, int height) {
    const int w = width + kGap, h = height + kGap;
    const int size = image_->width;
    for (Shelf& s : shelves_) {
        // A shelf is taken only when the block uses about three quarters of its height, so small
        // glyphs don't waste tall shelves: a shelf of 21 accepts h from 15 to 21.
        if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.nextX + w <= size) {
            Slot slot{s.nextX, s.y};
            s.nextX += w;
            return slot;
        }
    }
    if (nextShelfY_ + h > size || w > size) return std::nullopt;
    shelves_.push_back({nextShelfY_, h, w});
    Slot slot{0, nextShelfY_};
    nextShelfY_ += h;
    return slot;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Reserve(int width, int height) {
    if (width <= 0 || height <= 0 || width + kGap > kMaxSize || height + kGap > kMaxSize) return std::nullopt;
    if (auto slot = Place(width, height)) return slot;
    while (Grow())
        if (auto slot = Place(width, height)) return slot;
    // Even the largest size is full. Slots handed out before this point into an empty 512 pixel
    // image, so the caller must place its glyphs again.
    Clear();
    return std::nullopt;
}

// The slot must date from after the last Clear; coverage holds width x height bytes, row by row
// without padding.
void GlyphAtlas::Write(const Slot& slot, int width, int height, const uint8_t* coverage) {
    const int size = image_->width;
    for (int y = 0; y < height; ++y) {
        uint8_t* row =
            &image_->rgba[(static_cast<size_t>(slot.y + y) * static_cast<size_t>(size) + static_cast<size_t>(slot.x)) *
                          4];
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
            row[x * 4 + 3] = coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        }
    }
    ++version_;
}

Rect GlyphAtlas::UvOf(int x, int y, int width, int height) const {
    const float s = static_cast<float>(image_->width);
    return {x / s, y / s, width / s, height / s};
}

Rect GlyphAtlas::WhiteUv() const {
    const float s = static_cast<float>(image_->width);
    // Takes the inner 2 x 2 of the 4 x 4 white pixels, so filtering at a quad's edge doesn't blend
    // in transparent neighbours.
    return {1.0f / s, 1.0f / s, 2.0f / s, 2.0f / s};
}
