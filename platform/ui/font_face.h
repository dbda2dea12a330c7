// FontFace: one TrueType font file loaded with stb_truetype: glyph look-up, metrics and glyph
// rasterisation. Sizes are em sizes in pixels (a 32 px face maps its em square onto 32 pixels).
// Owned by the FontLibrary; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FontVerticalMetrics {
    float ascent = 0;   // above the baseline, per pixel of em size
    float descent = 0;  // below the baseline (negative), per pixel of em size
    float lineGap = 0;
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;   // top-left of the bitmap from the pen, y down
    float advance = 0;              // pixels
    std::vector<uint8_t> coverage;  // width * height, rows top to bottom
};

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Reads and checks a font file; nullptr (logged) when it cannot be used.
    static std::unique_ptr<FontFace> Load(const std::string& path);
    static std::unique_ptr<FontFace> FromBytes(std::string name, std::vector<uint8_t> bytes);

    const std::string& Name() const { return name_; }
    // 0 when the face has no glyph for the code point.
    int GlyphIndex(char32_t codePoint) const;
    FontVerticalMetrics VerticalMetrics() const { return metrics_; }
    float Advance(int glyph, float emPixels) const;
    // Rasterises a glyph at an em size in pixels.
    GlyphBitmap Rasterize(int glyph, float emPixels) const;

private:
    struct Info;
    std::string name_;
    std::vector<uint8_t> bytes_;
    std::unique_ptr<Info> info_;
    FontVerticalMetrics metrics_;
    float emScale_ = 0;  // font units to pixels for a 1 px em
};
