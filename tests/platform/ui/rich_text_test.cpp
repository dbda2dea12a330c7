// Rich text: well-formed, nested and broken tags, and what each visible character looks like.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/rich_text.h"

namespace {
// One letter per visible character: '.' plain, 'c' coloured, 'b' bold, 's' resized, or a
// combination in that order, separated by spaces.
std::string Styles(const StyledText& t) {
    std::ostringstream out;
    for (size_t i = 0; i < t.codePoints.size(); ++i) {
        // Characters do not hold a style themselves: styleOf gives each one an index into the
        // shared styles table.
        const TextStyle& s = t.styles[t.styleOf[i]];
        std::string code;
        if (s.hasColor) code += 'c';
        if (s.bold) code += 'b';
        // A size of 0 means that no size tag applies.
        if (s.size > 0) code += 's';
        if (i) out << ' ';
        out << (code.empty() ? "." : code);
    }
    return out.str();
}

struct Case {
    const char* input;
    const char* plain;
    // Null leaves the styles unchecked, and the plain text alone decides the case.
    const char* styles;
};

// A tag counts only when it is valid and has its partner; otherwise its characters stay visible.
// In "<b>x</b></b>" the first closing tag ends the bold and the second has nothing left to close,
// so it is shown as four plain characters.
const Case kCases[] = {
    // well-formed
    {"a<b>b</b>c", "abc", ". b ."},
    {"<color=#FF0000>r</color>x", "rx", "c ."},
    {"<color=red>r</color>", "r", "c"},
    {"<color=\"#00ff0080\">g</color>", "g", "c"},
    {"<size=30>B</size>", "B", "s"},
    {"<B>x</B>", "x", "b"},
    // nested, also across kinds out of order
    {"<b><color=#00FF00>x</color>y</b>", "xy", "cb b"},
    {"<size=10><size=20>a</size>b</size>", "ab", "s s"},
    {"<b>x<color=#123456>y</b>z</color>", "xyz", "b cb c"},
    // broken: shown as text
    {"<b>never closed", "<b>never closed", ". . . . . . . . . . . . . . ."},
    {"stray</b>", "stray</b>", ". . . . . . . . ."},
    {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", nullptr},
    {"<color=>x</color>", "<color=>x</color>", nullptr},
    {"<size=-3>x</size>", "<size=-3>x</size>", nullptr},
    {"<size=abc>x</size>", "<size=abc>x</size>", nullptr},
    {"<i>italic</i>", "<i>italic</i>", nullptr},
    {"a < b > c", "a < b > c", nullptr},
    {"<<b>x</b>", "<x", ". b"},
    {"<b>x</b></b>", "x</b>", "b . . . ."},
    {"<", "<", "."},
    {"", "", ""},
};

TEST(RichText, TagTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.input);
        StyledText t = StyledText::Parse(c.input, true);
        EXPECT_EQ(t.PlainText(), c.plain);
        // Styles indexes styleOf by character, so a length mismatch has to stop the test before it
        // is called.
        ASSERT_EQ(t.styleOf.size(), t.codePoints.size());
        if (c.styles) {
            EXPECT_EQ(Styles(t), c.styles);
        }
    }
}

TEST(RichText, ColourAndSizeValuesAreKept) {
    StyledText t = StyledText::Parse("<color=#336699><size=42.5>x</size></color>", true);
    ASSERT_EQ(t.codePoints.size(), 1u);
    const TextStyle& s = t.styles[t.styleOf[0]];
    // Two hex digits make one channel: 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_NEAR(s.color.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(s.color.b, 0x99 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.size, 42.5f);
    // Absurd sizes are capped so no glyph becomes a screen-filling raster.
    StyledText huge = StyledText::Parse("<size=100000>x</size>", true);
    EXPECT_LE(huge.styles[huge.styleOf[0]].size, 500.0f);
}

TEST(RichText, WithRichTextOffTagsAreText) {
    StyledText t = StyledText::Parse("<b>x</b>", false);
    EXPECT_EQ(t.PlainText(), "<b>x</b>");
    // The one entry is the plain style that all the characters share.
    EXPECT_EQ(t.styles.size(), 1u);
}

TEST(RichText, UnicodeAroundTagsAndMalformedBytesSurvive) {
    // The byte FF never occurs in valid UTF-8. It has to become a single U+FFFD, whose bytes are
    // EF BF BD, without swallowing the characters around it. Styles are counted per code point and
    // not per byte, so the two bold characters give two letters.
    StyledText t = StyledText::Parse("Привет <b>世界</b> \xFF 안녕", true);
    EXPECT_EQ(t.PlainText(), "Привет 世界 \xEF\xBF\xBD 안녕");
    EXPECT_EQ(Styles(t), ". . . . . . . b b . . . . .");
}

TEST(RichText, ManyTagsStayBoundedInStyles) {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "<b>x</b><size=" + std::to_string(i % 100 + 1) + ">y</size>";
    StyledText t = StyledText::Parse(s, true);
    EXPECT_EQ(t.codePoints.size(), 10000u);
    // The sizes repeat from 1 to 100, so there are 100 sized styles plus bold and plain. Equal
    // styles must be shared, or the table would grow with the 10000 tags.
    EXPECT_LE(t.styles.size(), 102u);
}
}  // namespace
