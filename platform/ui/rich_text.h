// RichText: the styled form of a label's text. With rich text on, the tags <color=#RRGGBB>
// (also #RGB, #RRGGBBAA, a colour name, or the value in double quotes), <b> and <size=N> style
// the text up to their closing tag (</color>, </b>, </size>); tags nest, each kind on its own
// stack. A tag that does not parse, or that has no partner (an opening tag never closed, a
// closing tag never opened), is shown as the text it is. Parsing is pure and allocation-bounded
// by the input; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

struct TextStyle {
    bool hasColor = false;
    Color color = Color::White();
    bool bold = false;
    float size = 0;  // 0: the label's own font size
    bool operator==(const TextStyle&) const = default;
};

struct StyledText {
    std::u32string codePoints;
    std::vector<uint16_t> styleOf;  // per code point, an index into styles
    std::vector<TextStyle> styles;  // styles[0] is the plain style

    // Builds the styled text; with `richText` false every character is shown as it is.
    static StyledText Parse(std::string_view utf8, bool richText);
    // The visible characters as UTF-8 (tags removed), for tests and logs.
    std::string PlainText() const;
};
