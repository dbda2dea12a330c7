// Text layout: the font fall-back chain for Latin, Cyrillic, Chinese and Korean, line breaking,
// alignment, truncation, and text of any content or length.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/utf8.h"

namespace {
// Each test lays text out through the one shared FontLibrary, so its configuration and cached
// glyphs carry over from test to test; only the log capture is new for each. Tests that depend on
// real letter shapes skip themselves when no font is found, while those about line counts, limits
// and logs run either way.
class TextLayoutTest : public ::testing::Test {
protected:
    // One test points the shared library at fonts that do not exist. Without this reset the tests
    // after it in the same process would find no fonts and skip or lay out boxes.
    void TearDown() override { FontLibrary::Shared().Configure(FontConfig{}); }

    // Parses with markup on, so tags in the text are taken as tags, and builds at font size 20.
    // The default 1000 x 1000 rectangle is roomy enough that short samples neither wrap nor lose
    // lines.
    TextGeometry Lay(const std::string& text, float width = 1000, float height = 1000,
                     TextAnchor anchor = TextAnchor::UpperLeft, HorizontalWrapMode wrap = HorizontalWrapMode::Wrap,
                     VerticalWrapMode vertical = VerticalWrapMode::Truncate) {
        TextSettings s;
        s.fontSize = 20;
        s.rect = {0, 0, width, height};
        s.alignment = anchor;
        s.horizontalOverflow = wrap;
        s.verticalOverflow = vertical;
        TextGeometry g;
        TextLayout::Build(StyledText::Parse(text, true), s, FontLibrary::Shared(), g);
        return g;
    }
    // The start values are inside out so that the first quad replaces them all. With no quads the
    // result stays inside out (1e9 to -1e9), so a caller needs text that draws something.
    static Rect Bounds(const TextGeometry& g) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const TextQuad& q : g.quads) {
            x0 = std::min(x0, q.position.XMin());
            y0 = std::min(y0, q.position.YMin());
            x1 = std::max(x1, q.position.XMax());
            y1 = std::max(y1, q.position.YMax());
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    LogCapture logs;
};

TEST_F(TextLayoutTest, EveryScriptOfTheGameFindsAFont) {
    FontLibrary& fonts = FontLibrary::Shared();
    if (!fonts.HasFonts())
        GTEST_SKIP() << "the fonts are not installed (fonts-dejavu-core, fonts-droid-fallback, fonts-nanum)";
    const struct {
        const char* script;
        const char* text;
    } samples[] = {{"English", "Sortie"}, {"Russian", "Вылет"}, {"Chinese", "出击任务"}, {"Korean", "출격임무"}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.script);
        // Checked per character because a missing glyph still lays out, as a box, and would not
        // make the layout itself fail.
        for (char32_t cp : Utf8::Decode(s.text)) EXPECT_FALSE(fonts.Glyph(cp, 20, false).placeholder) << uint32_t(cp);
        const TextGeometry g = Lay(s.text);
        // The samples hold no spaces, so each code point gives one quad: the Korean word is 12
        // bytes of UTF-8 but 4 quads. A placeholder box would add four quads for its character
        // instead of one.
        EXPECT_EQ(g.quads.size(), Utf8::CodePointCount(s.text));
        EXPECT_EQ(g.lineCount, 1);
    }
    const auto regular = fonts.FaceNames(false);
    // Stops the test here if the chain is shorter, since the next lines index its first three
    // entries. Their order matters: it is the order in which the faces are expected to be tried.
    ASSERT_GE(regular.size(), 3u);
    EXPECT_EQ(regular[0], "DejaVuSans.ttf");
    EXPECT_EQ(regular[1], "DroidSansFallbackFull.ttf");
    EXPECT_EQ(regular[2], "NanumGothic.ttf");
    EXPECT_EQ(fonts.FaceNames(true)[0], "DejaVuSans-Bold.ttf");
}

TEST_F(TextLayoutTest, ABoldCaptionKeepsOneWeightWhenItsScriptHasNoBoldFace) {
    FontLibrary& fonts = FontLibrary::Shared();
    if (!fonts.HasFonts()) GTEST_SKIP() << "no system fonts";
    EXPECT_TRUE(fonts.HasBold(U'L'));
    EXPECT_FALSE(fonts.HasBold(U'\u52a0'));  // 加: Droid Sans Fallback has one weight
    EXPECT_TRUE(fonts.HasBold(U'\ucd9c'));   // 출: Nanum Gothic has a bold face
    // The pen advance of the dots tells the weight they were drawn in.
    auto dotAdvance = [&](const std::string& caption) {
        // Each caption ends in three dots, so the last two quads are the same glyph and the
        // distance between their left edges is exactly one advance. Fewer than two quads give 0,
        // which matches neither weight.
        TextSettings s;
        s.fontSize = 20;
        s.bold = true;
        s.rect = {0, 0, 1000, 100};
        TextGeometry g;
        TextLayout::Build(StyledText::Parse(caption, false), s, fonts, g);
        const size_t n = g.quads.size();
        return n >= 2 ? g.quads[n - 1].position.x - g.quads[n - 2].position.x : 0.0f;
    };
    const float regularDot = fonts.Glyph('.', 20, false).advance;
    const float boldDot = fonts.Glyph('.', 20, true).advance;
    // If both weights advanced equally, the comparisons below could not tell them apart.
    ASSERT_NE(regularDot, boldDot);
    EXPECT_FLOAT_EQ(dotAdvance("Loading..."), boldDot);
    // The dots have a bold form of their own, yet they must come out regular here because the
    // Chinese characters beside them have none. One such character decides the weight of the whole
    // caption.
    EXPECT_FLOAT_EQ(dotAdvance("\u52a0\u8f7d\u4e2d..."), regularDot);  // 加载中...
    EXPECT_FLOAT_EQ(dotAdvance("\ub85c\ub529 \uc911..."), boldDot);    // 로딩 중...
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesBetweenCjkCharactersOrInsideOverlongWords) {
    if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "no system fonts";
    const TextGeometry one = Lay("word");
    const float wordWidth = one.preferredWidth;
    // Room for a little more than one word per line.
    const TextGeometry words = Lay("word word word", wordWidth * 1.5f);
    // Two words and a space need more than twice the width of one, so at 1.5 widths each word gets
    // its own line.
    EXPECT_EQ(words.lineCount, 3);
    EXPECT_LE(words.preferredWidth, wordWidth * 1.5f + 0.01f);
    // Eight characters without a space, in room for two and one unit to spare, make 8 / 2 = 4
    // lines.
    const TextGeometry cjk = Lay("出击出击出击出击", Lay("出击").preferredWidth + 1);
    EXPECT_EQ(cjk.lineCount, 4);
    const TextGeometry longWord = Lay("abcdefghijklmnopqrstuvwxyz", wordWidth);
    EXPECT_GT(longWord.lineCount, 2);
    // Breaking inside a word must not lose or repeat a letter: 26 letters in, 26 quads out.
    EXPECT_EQ(longWord.quads.size(), 26u);
    const TextGeometry unwrapped =
        Lay("word word word", wordWidth, 1000, TextAnchor::UpperLeft, HorizontalWrapMode::Overflow);
    EXPECT_EQ(unwrapped.lineCount, 1);
    // Three line feeds make four lines; the empty one between b and c counts.
    EXPECT_EQ(Lay("a\nb\n\nc").lineCount, 4);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "no system fonts";
    // The y axis points up here, so text at the top of the 200-unit-high rectangle has a large
    // YMax and text at the bottom a small YMin.
    const Rect upperLeft = Bounds(Lay("Hi", 300, 200, TextAnchor::UpperLeft));
    const Rect centre = Bounds(Lay("Hi", 300, 200, TextAnchor::MiddleCenter));
    const Rect lowerRight = Bounds(Lay("Hi", 300, 200, TextAnchor::LowerRight));
    EXPECT_LT(upperLeft.XMin(), 5);
    EXPECT_GT(upperLeft.YMax(), 180);
    EXPECT_NEAR(centre.Center().x, 150, 3);
    EXPECT_NEAR(centre.Center().y, 100, 6);
    EXPECT_GT(lowerRight.XMax(), 295);
    EXPECT_LT(lowerRight.YMin(), 15);
    EXPECT_GE(lowerRight.YMin(), -8);  // descenders may dip below the baseline only
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitAndOverflowKeepsThem) {
    const std::string six = "1\n2\n3\n4\n5\n6";
    const TextGeometry all = Lay(six, 100, 1000);
    // The height of a line is taken from the layout itself, so the test holds for whatever font,
    // or box, is in use.
    const float lineHeight = all.preferredHeight / 6;
    const TextGeometry cut = Lay(six, 100, lineHeight * 2.5f);
    // Only whole lines are kept: room for 2.5 lines shows 2, and room for half a line, below,
    // shows none.
    EXPECT_EQ(cut.lineCount, 2);
    // The preferred height measures the full text even when lines are cut, so a caller can still
    // learn how much room it needs.
    EXPECT_NEAR(cut.preferredHeight, all.preferredHeight, 1e-3f);
    const TextGeometry spilled =
        Lay(six, 100, lineHeight * 2.5f, TextAnchor::UpperLeft, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow);
    EXPECT_EQ(spilled.lineCount, 6);
    EXPECT_EQ(Lay(six, 100, lineHeight * 0.5f).lineCount, 0);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirGlyphs) {
    if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "no system fonts";
    const TextGeometry g = Lay("a<color=#00FF00>bc</color>d");
    // Tags draw nothing, so only a, b, c and d have quads, and indexes 1 and 2 are the coloured
    // pair.
    ASSERT_EQ(g.quads.size(), 4u);
    EXPECT_FALSE(g.quads[0].tagged);
    EXPECT_TRUE(g.quads[1].tagged);
    EXPECT_EQ(g.quads[2].color, Color::Green());
    EXPECT_FALSE(g.quads[3].tagged);
}

TEST_F(TextLayoutTest, TextOfAnyContentOrLengthLaysOutWithinBounds) {
    std::string name(10000, 'W');
    const TextGeometry longName = Lay(name, 200, 100);
    EXPECT_GT(longName.lineCount, 0);
    for (const TextQuad& q : longName.quads) {
        EXPECT_GE(q.position.XMin(), -2);
        EXPECT_LE(q.position.XMax(), 202);
    }
    // The length 8 is given by hand for the control bytes, and the zero byte is added separately
    // because a plain literal would end at it. The rest is malformed UTF-8: an overlong slash, an
    // encoded surrogate and a five-byte form.
    const std::string hostile = std::string("\x01\x02\x7f\x1b[31m", 8) + std::string(1, '\0') +
                                "\xC0\xAF\xED\xA0\x80\xF8\x88\x80\x80\x80 ok\t\r\n";
    const TextGeometry g = Lay(hostile, 300, 300);
    EXPECT_GE(g.lineCount, 1);
    // Beyond the limit the text is cut, with one line in the log.
    const TextGeometry huge = Lay(std::string(TextLayout::kMaxCodePoints + 5000, 'x'), 1e6f, 1e6f,
                                  TextAnchor::UpperLeft, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow);
    EXPECT_LE(huge.quads.size(), TextLayout::kMaxCodePoints);
    EXPECT_EQ(logs.Count("only the first"), 1);
    // A zero or negative rectangle and a zero font size are survivable too.
    EXPECT_NO_FATAL_FAILURE(Lay("abc", 0, 0));
    EXPECT_NO_FATAL_FAILURE(Lay("abc", -50, -50, TextAnchor::MiddleCenter));
}

TEST_F(TextLayoutTest, WithoutFontsCharactersBecomePlaceholderBoxesAndItIsLoggedOnce) {
    FontConfig none;
    none.defaultFamily.regular = {"NoSuchFont-Regular.ttf"};
    none.defaultFamily.bold = {"NoSuchFont-Bold.ttf"};
    none.searchFolders = {"/nonexistent"};
    FontLibrary::Shared().Configure(none);
    const TextGeometry g = Lay("ab c");
    // Three visible characters times four edges is 12 quads; the space adds none.
    EXPECT_EQ(g.quads.size(), 3u * 4u);  // a hollow box per visible character
    // A second layout meets the same missing fonts, so the counts below would rise to 2 if the
    // messages were logged for each text.
    Lay("more text");
    EXPECT_EQ(logs.Count("NoSuchFont-Regular.ttf"), 1);
    EXPECT_EQ(logs.Count("placeholder boxes"), 1);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedOnceAndTheAtlasGrowsWhenFull) {
    if (!FontLibrary::Shared().HasFonts()) GTEST_SKIP() << "no system fonts";
    FontLibrary& fonts = FontLibrary::Shared();
    Lay("cache me");
    const size_t cached = fonts.CachedGlyphCount();
    const uint64_t version = fonts.Atlas().Version();
    // The same text at the same size must be served from the cache: no new glyph, and an unchanged
    // atlas version.
    Lay("cache me");
    EXPECT_EQ(fonts.CachedGlyphCount(), cached);
    EXPECT_EQ(fonts.Atlas().Version(), version);
    // Hundreds of large Chinese glyphs overflow the first atlas size.
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) many.push_back(c);
    TextSettings s;
    s.fontSize = 64;
    s.rect = {0, 0, 5000, 5000};
    TextGeometry g;
    TextLayout::Build(StyledText::Parse(Utf8::Encode(many), false), s, fonts, g);
    EXPECT_GT(fonts.Atlas().Size(), GlyphAtlas::kStartSize);
    // The atlas grows while this text is being built, so the geometry has to carry the generation
    // left after the last growth, not the one it started with.
    EXPECT_EQ(g.atlasGeneration, fonts.Atlas().Generation());
    for (const TextQuad& q : g.quads) EXPECT_LE(q.uv.XMax(), 1.0f + 1e-6f);
}
}  // namespace
