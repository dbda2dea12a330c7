// FontLibrary: font discovery, fall-back chains and the glyph cache.
#include "platform/ui/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace {
// Turns a character, size, weight and family into a cached glyph. Glyph limits the request and
// looks in glyphs_; on a miss, Make tries the faces of the family's chain in order and copies the
// first match into the atlas. Chains are loaded on first use by Family, which finds the files
// through LoadChain and Locate. Cached glyphs hold atlas positions, so glyphs_ must be emptied
// whenever the atlas starts afresh; atlasResets_ is the count last acted on.
uint64_t GlyphKey(char32_t cp, int pixelSize, bool bold) {
    // The code point needs at most 21 bits and sits below bit 24, the size starts there and bold
    // is bit 40. 'A' at 32 pixels, regular, gives 65 + 32 x 2^24 = 536870977.
    return uint64_t(cp) | (uint64_t(pixelSize) << 24) | (uint64_t(bold ? 1 : 0) << 40);
}

void LogOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second) Log::Warning(text);
}
}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

// References handed out by Glyph end here, since every cache built from the old configuration is
// dropped.
void FontLibrary::Configure(FontConfig config) {
    config_ = std::move(config);
    loaded_.clear();
    glyphs_.clear();
    hasBold_.clear();
    atlas_.Clear();
    atlasResets_ = atlas_.Resets();
}

int FontLibrary::FamilyIndex(const std::string& name) {
    if (name.empty()) return 0;
    // Index 0 is the default family, so families[0] is known as 1.
    for (size_t i = 0; i < config_.families.size(); ++i)
        if (config_.families[i].name == name) return static_cast<int>(i + 1);
    LogOnce("Font: no font family named '" + name + "'; the default font is used");
    return 0;
}

FontLibrary::LoadedFamily& FontLibrary::Family(int index) {
    if (index < 0 || static_cast<size_t>(index) > config_.families.size()) index = 0;
    if (loaded_.size() < config_.families.size() + 1) loaded_.resize(config_.families.size() + 1);
    LoadedFamily& f = loaded_[static_cast<size_t>(index)];
    // Marked before loading, so a family whose fonts are all missing is not searched for again at
    // each glyph.
    if (!f.loaded) {
        f.loaded = true;
        const FontFamily& def = index == 0 ? config_.defaultFamily : config_.families[static_cast<size_t>(index - 1)];
        f.regular = LoadChain(def.regular);
        f.bold = LoadChain(def.bold);
        if (f.regular.empty() && f.bold.empty())
            LogOnce("Font: no font of the family '" + def.name +
                    "' could be loaded; its text is drawn as placeholder boxes");
    }
    return f;
}

std::string FontLibrary::Locate(const std::string& file) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::path(file).is_absolute()) return fs::is_regular_file(file, ec) ? file : std::string();
    std::vector<std::string> folders;
    if (const char* env = std::getenv("SORTIE_FONT_DIR"); env && *env) folders.emplace_back(env);
    folders.push_back(Application::AssetsPath() + "/Fonts");
    folders.insert(folders.end(), config_.searchFolders.begin(), config_.searchFolders.end());
    // A file directly in one of the folders wins over one nested deeper, even when the nested one
    // is in an earlier folder; the sub-folders are walked only when this pass finds nothing.
    for (const auto& folder : folders) {
        fs::path candidate = fs::path(folder) / file;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    for (const auto& folder : folders) {
        if (!fs::is_directory(folder, ec)) continue;
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             it != end; it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == file && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return {};
}

std::vector<std::unique_ptr<FontFace>> FontLibrary::LoadChain(const std::vector<std::string>& files) {
    std::vector<std::unique_ptr<FontFace>> chain;
    for (const auto& file : files) {
        std::string path = Locate(file);
        if (path.empty()) {
            LogOnce("Font: '" + file +
                    "' was not found in the font folders; characters it would draw come from the next font");
            continue;
        }
        // A font that cannot be used is logged by FontFace and left out of the chain.
        if (auto face = FontFace::Load(path)) chain.push_back(std::move(face));
    }
    return chain;
}

bool FontLibrary::HasFonts(int family) { return !Family(family).Chain(false).empty(); }

std::vector<std::string> FontLibrary::FaceNames(bool bold, int family) {
    std::vector<std::string> names;
    for (auto& f : Family(family).Chain(bold)) names.push_back(f->Name());
    return names;
}

bool FontLibrary::HasBold(char32_t cp, int family) {
    if (family < 0 || family > 255) family = 0;
    const uint64_t key = uint64_t(cp) | (uint64_t(family) << 32);
    if (auto it = hasBold_.find(key); it != hasBold_.end()) return it->second;
    const LoadedFamily& f = Family(family);
    bool bold = true;
    // The first bold face with the character decides. If a face of the same name is also in the
    // regular chain, it is a shared fall-back and the result is false; a character that no bold
    // face has gives true.
    for (const auto& face : f.bold) {
        if (face->GlyphIndex(cp) == 0) continue;
        bold = std::none_of(f.regular.begin(), f.regular.end(),
                            [&](const auto& regular) { return regular->Name() == face->Name(); });
        break;
    }
    return hasBold_.emplace(key, bold).first->second;
}

FontVerticalMetrics FontLibrary::LineMetrics(bool bold, int family) {
    const auto& chain = Family(family).Chain(bold);
    // With no font at all, a line still gets a height of one em: 0.8 above the baseline and 0.2
    // below.
    if (chain.empty()) return {0.8f, -0.2f, 0.0f};
    return chain.front()->VerticalMetrics();
}

GlyphInfo FontLibrary::Make(char32_t cp, int pixelSize, bool bold, int family) {
    GlyphInfo info;
    for (const auto& face : Family(family).Chain(bold)) {
        const int glyph = face->GlyphIndex(cp);
        if (glyph == 0) continue;
        GlyphBitmap bitmap = face->Rasterize(glyph, static_cast<float>(pixelSize));
        info.advance = bitmap.advance;
        info.offsetX = bitmap.offsetX;
        info.offsetY = bitmap.offsetY;
        // A space has an advance but no bitmap, so it takes no room in the atlas.
        if (bitmap.width > 0) {
            auto slot = atlas_.Reserve(bitmap.width, bitmap.height);
            // A failed Reserve may have reset the atlas, which makes the cached positions stale;
            // they are dropped before the second try. If there is still no slot, the glyph keeps
            // its advance, so the text spacing holds.
            if (!slot && atlas_.Resets() != atlasResets_) {
                glyphs_.clear();  // the fresh atlas holds none of them any more
                atlasResets_ = atlas_.Resets();
                slot = atlas_.Reserve(bitmap.width, bitmap.height);
            }
            if (slot) {
                atlas_.Write(*slot, bitmap.width, bitmap.height, bitmap.coverage.data());
                info.width = bitmap.width;
                info.height = bitmap.height;
                info.atlasX = slot->x;
                info.atlasY = slot->y;
            }
        }
        return info;
    }
    info.placeholder = true;
    // At 20 pixels a placeholder advances by 12.
    info.advance = 0.6f * static_cast<float>(pixelSize);
    return info;
}

const GlyphInfo& FontLibrary::Glyph(char32_t cp, int pixelSize, bool bold, int family) {
    // Limited before the key is built, so that equal requests share one entry and the family fits
    // in the 8 bits above bold.
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    if (family < 0 || family > 255) family = 0;
    const uint64_t key = GlyphKey(cp, pixelSize, bold) | (uint64_t(family) << 41);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Made before the insertion because Make may empty glyphs_; for the same reason a caller must
    // not keep an earlier reference across this call.
    GlyphInfo info = Make(cp, pixelSize, bold, family);
    return glyphs_.emplace(key, info).first->second;
}
