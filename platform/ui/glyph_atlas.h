// GlyphAtlas: the texture that holds every rasterised glyph, plus a small white block that plain
// colour quads draw from, so images without a sprite and text share one texture and batch
// together. Glyphs are packed in shelves; the atlas grows (512 -> 1024 -> 2048 pixels square)
// when full (pixel positions stay, texture coordinates change: Generation changes), and past its
// largest size it starts afresh (Resets and Generation change: every placed glyph is gone).
// Version changes with every pixel change; the renderer re-uploads on a new version. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/content/resources.h"
#include "platform/math/rect.h"

class GlyphAtlas {
public:
    GlyphAtlas();

    struct Slot {
        int x = 0, y = 0;  // top-left pixel
    };
    // Reserves a width x height block (a one pixel gap is kept around it). Empty when the block
    // can never fit, or when the atlas had to start afresh (Resets changed: place again).
    std::optional<Slot> Reserve(int width, int height);
    // Writes glyph coverage (white with the coverage as alpha) at a reserved slot.
    void Write(const Slot& slot, int width, int height, const uint8_t* coverage);

    // Texture coordinates (v = 0 at the top row) of a pixel block.
    Rect UvOf(int x, int y, int width, int height) const;
    // The centre of the white block.
    Rect WhiteUv() const;

    const std::shared_ptr<Image>& Texture() const { return image_; }
    uint64_t Version() const { return version_; }
    uint64_t Generation() const { return generation_; }
    uint64_t Resets() const { return resets_; }
    int Size() const { return image_->width; }
    void Clear();

    static constexpr int kStartSize = 512;
    static constexpr int kMaxSize = 2048;

private:
    struct Shelf {
        int y = 0, height = 0, nextX = 0;
    };
    void Start(int size);
    bool Grow();
    std::optional<Slot> Place(int width, int height);

    std::shared_ptr<Image> image_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    uint64_t resets_ = 0;
};
