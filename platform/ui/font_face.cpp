// FontFace: the stb_truetype wrapper.
#include "platform/ui/font_face.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/ui/truetype_check.h"

struct FontFace::Info {
    stbtt_fontinfo font{};
};

FontFace::FontFace() : info_(std::make_unique<Info>()) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Font: '" + path + "' could not be read; skipped");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::filesystem::path(path).filename().string(), std::move(bytes));
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    auto face = std::unique_ptr<FontFace>(new FontFace());
    face->name_ = std::move(name);
    face->bytes_ = std::move(bytes);
    // stb_truetype trusts the file's offsets: a damaged font is refused before it reads one.
    std::string problem = TrueTypeProblem(face->bytes_);
    const int offset = problem.empty() ? stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0) : -1;
    if (problem.empty() && (offset < 0 || !stbtt_InitFont(&face->info_->font, face->bytes_.data(), offset)))
        problem = "not understood";
    if (!problem.empty()) {
        Log::Warning("Font: '" + face->name_ + "' is not a usable TrueType font (" + problem +
                     "); skipped, the next font of the chain is used");
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info_->font, &ascent, &descent, &gap);
    face->emScale_ = stbtt_ScaleForMappingEmToPixels(&face->info_->font, 1.0f);
    face->metrics_ = {ascent * face->emScale_, descent * face->emScale_, gap * face->emScale_};
    return face;
}

int FontFace::GlyphIndex(char32_t codePoint) const {
    // A character map may name glyphs the font does not have; their metrics would be read from
    // past the end of the tables.
    const int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint));
    return glyph < info_->font.numGlyphs ? glyph : 0;
}

float FontFace::Advance(int glyph, float emPixels) const {
    if (glyph < 0 || glyph >= info_->font.numGlyphs) glyph = 0;  // stb_truetype reads metrics unchecked
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    return advance * emScale_ * emPixels;
}

GlyphBitmap FontFace::Rasterize(int glyph, float emPixels) const {
    if (glyph < 0 || glyph >= info_->font.numGlyphs) glyph = 0;
    GlyphBitmap out;
    const float scale = emScale_ * emPixels;
    out.advance = Advance(glyph, emPixels);
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info_->font, glyph, &vertices);
    if (count <= 0) return out;
    // The bitmap box comes from the outline itself, not the glyph's header: the rasteriser fails
    // an assertion on points outside its bitmap, which a damaged header's box allows.
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    auto include = [&](float x, float y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (int i = 0; i < count; ++i) {
        include(vertices[i].x, vertices[i].y);
        // A curve stays inside the polygon of its control points.
        if (vertices[i].type == STBTT_vcurve) include(vertices[i].cx, vertices[i].cy);
    }
    const int x0 = static_cast<int>(std::floor(minX * scale)), x1 = static_cast<int>(std::ceil(maxX * scale));
    const int y0 = static_cast<int>(std::floor(-maxY * scale)), y1 = static_cast<int>(std::ceil(-minY * scale));
    // A glyph several times its em size is a damaged one; its bitmap is not made.
    const int largest = static_cast<int>(4 * emPixels) + 16;
    if (x1 > x0 && y1 > y0 && x1 - x0 <= largest && y1 - y0 <= largest) {
        out.width = x1 - x0;
        out.height = y1 - y0;
        out.offsetX = x0;
        out.offsetY = y0;
        out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
        stbtt__bitmap bitmap{out.width, out.height, out.width, out.coverage.data()};
        stbtt_Rasterize(&bitmap, 0.35f, vertices, count, scale, scale, 0, 0, x0, y0, 1, nullptr);
    }
    stbtt_FreeShape(&info_->font, vertices);
    return out;
}
