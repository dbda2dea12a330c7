// Color: hex and named text forms, 8-bit conversion and interpolation.
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/math/math_expect.h"

namespace {

// Pins how Color reads HTML-style text, writes it back, converts to 8-bit channels and blends. A
// channel n in text or in Color32 stands for n / 255, and going back clamps to 0..1 and rounds.
// Parsing reports success through its return value and touches the output only when it succeeds.
TEST(Color, TryParseHtmlAcceptedForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms double each digit: "#f80" is read as FF 88 00, and 0x88 is 136. Without alpha
    // digits alpha is 1, and names match in any letter case shown here.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128.0f / 255.0f}},
        {"#f80", {1, 136.0f / 255.0f, 0, 1}},
        {"#F808", {1, 136.0f / 255.0f, 0, 136.0f / 255.0f}},
        {"#336699", {51.0f / 255.0f, 102.0f / 255.0f, 153.0f / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},
        {"Orange", {1, 165.0f / 255.0f, 0, 1}},
        {"grey", {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        Color out = Color::Clear();
        ASSERT_TRUE(Color::TryParseHtml(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text << " gave " << out;
    }
}

TEST(Color, TryParseHtmlRejectsAndLeavesOutputAlone) {
    // Covers wrong digit counts (5 and 7), bad digits, a missing '#', stray spaces and a near-miss
    // name. In "#ff00ff0g" the fault is in the last digit, so a parser that stored channels as it
    // read them would fail the check below.
    for (const char* text :
         {"", "#", "#12345", "#GG0000", "FF0000", "#FF00001", "#FF0000 ", "redd", "#ff00ff0g", "# f0"}) {
        Color out{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(Color::TryParseHtml(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << text;
    }
}

TEST(Color, HtmlTextClampsAndRoundsChannels) {
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ((Color{1, 0.5f, 0}).ToHtmlRGB(), "FF8000");
    EXPECT_EQ((Color{2, -1, 0.2f, 0.5f}).ToHtmlRGB(), "FF0033");
    EXPECT_EQ((Color{2, -1, 0.2f, 0.5f}).ToHtmlRGBA(), "FF003380");
    EXPECT_EQ(Color::Clear().ToHtmlRGBA(), "00000000");
    // These channels are 51, 102, 153 and 204 over 255, so 8 bits hold them and the round trip can
    // give the same color.
    const Color c{0.2f, 0.4f, 0.6f, 0.8f};
    Color back;
    ASSERT_TRUE(Color::TryParseHtml("#" + c.ToHtmlRGBA(), back));
    EXPECT_EQ(back, c);
}

TEST(Color, ArithmeticAndConversions) {
    EXPECT_EQ(Color{}.a, 1.0f) << "alpha defaults to opaque";
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    // Without the clamp, t = 2 runs past the end: 0 + (1 - 0) * 2 = 2 in every channel, alpha
    // included.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color::White(), 2.0f), (Color{2, 2, 2, 2}));
    EXPECT_EQ(Color::White() * Color::Red(), Color::Red());
    EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Red().WithAlpha(0.0f), (Color{1, 0, 0, 0}));

    // 1.5 and -0.2 are clamped to 255 and 0 instead of wrapping around in a byte.
    const Color32 c32 = Color32::FromColor({1.5f, 0.5f, -0.2f, 1});
    EXPECT_EQ(c32, (Color32{255, 128, 0, 255}));
    EXPECT_EQ((Color32{51, 102, 153, 0}).ToColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
}

}  // namespace
