// Damaged fonts, cut from the fonts the game uses: each is skipped with one warning and the chain
// falls to the next font; the fonts themselves pass the same checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/log.h"
#include "platform/ui/font_library.h"

namespace {
namespace fs = std::filesystem;

// Searched in this order. The damaged-font test takes entry 0 as the folder of DejaVuSans.ttf, so
// that one must stay first.
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid",
                                    "/usr/share/fonts/truetype/nanum"};

// Returns the bytes of the first match, or an empty vector when no folder has the file; callers
// take empty to mean not installed.
std::vector<uint8_t> ReadFont(const std::string& name) {
    for (const char* folder : kFontFolders) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return {};
}

// Reads a big-endian number: bytes 00 01 00 00 give 65536. The caller must keep at + 3 inside the
// buffer. The casts come before the shifts so that a high byte is not shifted into the sign of an
// int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

// The directory entry of a table.
size_t TableEntry(const std::vector<uint8_t>& b, const char* tag) {
    // The 16-bit table count is at byte 4, and 16-byte entries start at byte 12. The callers read
    // a table's offset at entry + 8 and its length at entry + 12.
    const size_t tables = size_t(b[4]) << 8 | b[5];
    for (size_t i = 0; i < tables; ++i)
        if (std::equal(tag, tag + 4, b.begin() + 12 + i * 16)) return 12 + i * 16;
    // Means not found, which cannot be mistaken for an entry because the first one is at 12. The
    // callers rely on the table being there.
    return 0;
}

struct Damage {
    // Becomes part of the test name and of a folder name, so it must be unique and hold only
    // letters and digits.
    const char* name;
    // Takes the font by value, so each damage edits its own copy and the source bytes stay intact.
    std::vector<uint8_t> (*make)(std::vector<uint8_t> font);
};

const Damage kDamages[] = {
    {"CutTo400Bytes", [](std::vector<uint8_t> f) { return f.resize(400), f; }},
    {"CutTo4KB", [](std::vector<uint8_t> f) { return f.resize(4096), f; }},
    {"CutInHalf", [](std::vector<uint8_t> f) { return f.resize(f.size() / 2), f; }},
    {"MagicThenRandomBytes",
     [](std::vector<uint8_t> f) {
         // The fixed seed gives the same bytes on each call, and the test calls make twice. The
         // loop starts at 4 to leave the leading signature as it was.
         std::mt19937 rng(11);
         for (size_t i = 4; i < f.size(); ++i) f[i] = uint8_t(rng());
         return f;
     }},
    {"GlyphOffsetsPastTheirTable",
     [](std::vector<uint8_t> f) {
         // Every glyph offset of the long-format location table points past the glyph data.
         const size_t loca = U32(f, TableEntry(f, "loca") + 8);
         const size_t length = U32(f, TableEntry(f, "loca") + 12);
         // Starts half way through the table, so the offsets before that point keep their values;
         // the condition keeps the last write inside the table.
         for (size_t at = loca + length / 2; at + 4 <= loca + length; at += 4) PutU32(f, at, 0x7fffff00);
         return f;
     }},
    {"CharacterMapsOutsideTheirTable",
     [](std::vector<uint8_t> f) {
         const size_t cmap = U32(f, TableEntry(f, "cmap") + 8);
         const size_t records = size_t(f[cmap + 2]) << 8 | f[cmap + 3];
         // Records are 8 bytes each after a 4-byte header, with the offset in their second half:
         // the first one is written at cmap + 8.
         for (size_t i = 0; i < records; ++i) PutU32(f, cmap + 4 + i * 8 + 4, 0x00ffff00);
         return f;
     }},
};

class DamagedFont : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, IsSkippedWithOneWarningAndTheChainFallsToTheNextFont) {
    const std::vector<uint8_t> shipped = ReadFont("DejaVuSans.ttf");
    if (shipped.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    LogCapture log;
    EXPECT_EQ(FontFace::FromBytes("damaged.ttf", GetParam().make(shipped)), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Font: 'damaged.ttf' is not a usable TrueType font"));

    const fs::path folder = fs::temp_directory_path() / ("sortie-fonts-" + std::string(GetParam().name));
    fs::create_directories(folder);
    const std::vector<uint8_t> damaged = GetParam().make(shipped);
    std::ofstream(folder / "Damaged.ttf", std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
    // The library is shared by the whole process, so its configuration is put back at the end;
    // later tests would otherwise search a folder that has been removed.
    const FontConfig saved = FontLibrary::Shared().Config();
    FontConfig config;
    // The damaged file is listed first, so the good font is reached only by falling past it.
    config.defaultFamily.regular = {"Damaged.ttf", "DejaVuSans.ttf"};
    config.searchFolders = {folder.string(), kFontFolders[0]};
    FontLibrary::Shared().Configure(config);
    // Drops the earlier messages, so the single warning counted below must come from the lookups
    // that follow.
    log.Clear();
    const GlyphInfo& glyph = FontLibrary::Shared().Glyph(U'A', 32, false);
    EXPECT_FALSE(glyph.placeholder);
    EXPECT_GT(glyph.width, 0);
    EXPECT_EQ(FontLibrary::Shared().FaceNames(false), std::vector<std::string>{"DejaVuSans.ttf"});
    EXPECT_EQ(log.Count("Damaged.ttf"), 1);
    FontLibrary::Shared().Configure(saved);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cuts, DamagedFont, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontCheck, TheFontsTheGameUsesPassIt) {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DroidSansFallbackFull.ttf", "NanumGothic.ttf",
                             "NanumGothicBold.ttf"}) {
        const std::vector<uint8_t> bytes = ReadFont(name);
        // A font that is not installed is passed over, so the test also runs where only some of
        // them exist.
        if (bytes.empty()) continue;
        LogCapture log;
        EXPECT_NE(FontFace::FromBytes(name, bytes), nullptr) << name;
        // The message is evaluated only when the check fails, so the first line is not read from
        // an empty log.
        EXPECT_TRUE(log.Lines().empty()) << log.Texts()[0];
    }
}

}  // namespace
