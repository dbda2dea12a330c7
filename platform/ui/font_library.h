// FontLibrary: the process's fonts and glyph cache. Text is drawn from a fall-back chain of
// TrueType faces: each character comes from the first face that has it (by default DejaVu Sans
// for Latin and Cyrillic, then Droid Sans Fallback for Chinese, then Nanum Gothic for Korean,
// whose syllables Debian's Droid Sans Fallback lacks; DejaVu Sans Bold leads the bold chain). A caption
// with a character the bold chain has only in a regular face is drawn regular throughout, so one
// caption never mixes weights. Font files are given by file name (searched in the configured folders,
// then below them) or by full path. A character no face has, or every character when no font
// was found at all, is drawn as a placeholder box; a missing font file is logged once.
// Rasterised glyphs live in the GlyphAtlas until it starts afresh. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/font_face.h"
#include "platform/ui/glyph_atlas.h"

// A named font: its regular and bold fall-back chains of font files.
struct FontFamily {
    std::string name;
    std::vector<std::string> regular;
    std::vector<std::string> bold;
};

struct FontConfig {
    // The family labels use unless they name another one.
    FontFamily defaultFamily{"",
                             {"DejaVuSans.ttf", "DroidSansFallbackFull.ttf", "NanumGothic.ttf"},
                             {"DejaVuSans-Bold.ttf", "DroidSansFallbackFull.ttf", "NanumGothicBold.ttf"}};
    std::vector<FontFamily> families;
    // Searched in order for file names; the environment variable SORTIE_FONT_DIR, when set, and
    // assets/Fonts come first.
    std::vector<std::string> searchFolders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid",
                                              "/usr/share/fonts/truetype/nanum", "/usr/share/fonts",
                                              "/usr/local/share/fonts"};
};

// One glyph at one pixel size, as the layout needs it.
struct GlyphInfo {
    bool placeholder = false;      // no face has the character: draw a box
    float advance = 0;             // pixels
    int offsetX = 0, offsetY = 0;  // bitmap top-left from the pen, pixels, y down
    int width = 0, height = 0;     // bitmap size; 0 for blanks
    int atlasX = 0, atlasY = 0;    // bitmap position in the atlas
};

class FontLibrary {
public:
    static FontLibrary& Shared();

    // Replaces the font set; faces are loaded again on next use and the glyph cache is emptied.
    void Configure(FontConfig config);
    const FontConfig& Config() const { return config_; }

    // The index of a family by name (0, the default family, for "" and, logged once, for an
    // unknown name).
    int FamilyIndex(const std::string& name);
    // Pixel size is the em size in pixels (1..kMaxPixelSize).
    const GlyphInfo& Glyph(char32_t codePoint, int pixelSize, bool bold, int family = 0);
    // True when the bold chain draws `cp` from a bold face of its own, false when it falls back
    // to a face the regular chain shares (one weight only, as Droid Sans Fallback for Chinese).
    // A character no bold face has counts as bold. Text draws a whole caption in one weight.
    bool HasBold(char32_t codePoint, int family = 0);
    // Line metrics per pixel of em size, from the first face of the chain (a neutral set when
    // no face exists).
    FontVerticalMetrics LineMetrics(bool bold, int family = 0);
    bool HasFonts(int family = 0);
    // File names of the faces in use, in chain order.
    std::vector<std::string> FaceNames(bool bold, int family = 0);
    // Full path of a font file found in the search folders, or empty.
    std::string Locate(const std::string& file) const;

    GlyphAtlas& Atlas() { return atlas_; }
    size_t CachedGlyphCount() const { return glyphs_.size(); }

    static constexpr int kMaxPixelSize = 256;

private:
    struct LoadedFamily {
        std::vector<std::unique_ptr<FontFace>> regular, bold;
        bool loaded = false;
        // The chain a style draws from: bold falls back to regular and the other way round.
        const std::vector<std::unique_ptr<FontFace>>& Chain(bool wantBold) const {
            if (wantBold && !bold.empty()) return bold;
            return regular.empty() ? bold : regular;
        }
    };
    LoadedFamily& Family(int index);
    std::vector<std::unique_ptr<FontFace>> LoadChain(const std::vector<std::string>& files);
    GlyphInfo Make(char32_t codePoint, int pixelSize, bool bold, int family);

    FontConfig config_;
    std::vector<LoadedFamily> loaded_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<uint64_t, bool> hasBold_;
    uint64_t atlasResets_ = 0;
    GlyphAtlas atlas_;
};
