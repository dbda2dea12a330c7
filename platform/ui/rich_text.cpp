// RichText: tag scanning, partner matching per tag kind, then styling of the visible characters.
#include "platform/ui/rich_text.h"

#include <cstdlib>

#include "platform/ui/utf8.h"

namespace {
// Turns a label's UTF-8 text into code points with a style index for each. The text is decoded
// once; ScanTags collects the tags that parse, in source order, MatchTags marks those that have a
// partner, and Parse walks the text again, applying the marked tags and copying everything else.
// Token ranges are code point indices, so these steps must share one decoded string. MatchTags has
// to run before the walk, because Parse pops its stacks unchecked and relies on each matched
// closing tag having an earlier matched opening one.
enum class TagKind : uint8_t { Color, Bold, Size };
constexpr int kKindCount = 3;
constexpr float kMaxTagSize = 500.0f;

struct Token {
    size_t begin = 0;  // code point range of the tag in the source
    size_t end = 0;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    float size = 0;
    bool matched = false;
};

// Only `text` is folded to lower case, so `ascii` must be passed in lower case.
bool EqualsAscii(std::u32string_view text, std::string_view ascii) {
    if (text.size() != ascii.size()) return false;
    for (size_t i = 0; i < ascii.size(); ++i) {
        char32_t c = text[i];
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c != static_cast<unsigned char>(ascii[i])) return false;
    }
    return true;
}

// One character outside 0x20..0x7E rejects the whole value. Empty input succeeds with an empty
// result, so ParseTag tests for that separately.
std::string ToAscii(std::u32string_view text, bool& ok) {
    std::string out;
    for (char32_t c : text) {
        if (c > 0x7E || c < 0x20) {
            ok = false;
            return {};
        }
        out.push_back(static_cast<char>(c));
    }
    ok = true;
    return out;
}

std::u32string_view Unquote(std::u32string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Parses the inside of "<...>" (without the brackets) into a token; false when it is no tag.
bool ParseTag(std::u32string_view inner, Token& t) {
    if (!inner.empty() && inner.front() == '/') {
        t.closing = true;
        std::u32string_view name = inner.substr(1);
        if (EqualsAscii(name, "color")) t.kind = TagKind::Color;
        else if (EqualsAscii(name, "b")) t.kind = TagKind::Bold;
        else if (EqualsAscii(name, "size")) t.kind = TagKind::Size;
        else return false;
        return true;
    }
    // Bold takes no value: "b=1" gets past this test, finds its '=' below and is refused at the
    // end as neither colour nor size.
    if (EqualsAscii(inner, "b")) {
        t.kind = TagKind::Bold;
        return true;
    }
    const size_t eq = inner.find('=');
    if (eq == std::u32string_view::npos) return false;
    std::u32string_view name = inner.substr(0, eq);
    bool ok = false;
    std::string value = ToAscii(Unquote(inner.substr(eq + 1)), ok);
    if (!ok || value.empty()) return false;
    if (EqualsAscii(name, "color")) {
        t.kind = TagKind::Color;
        return Color::TryParseHtml(value, t.color);
    }
    if (EqualsAscii(name, "size")) {
        t.kind = TagKind::Size;
        char* endp = nullptr;
        const double n = std::strtod(value.c_str(), &endp);
        // The number must use up the whole value, so "12px" is refused. Writing the test as !(n >
        // 0) also refuses NaN, along with zero and negatives.
        if (endp == value.c_str() || *endp != '\0' || !(n > 0)) return false;
        t.size = static_cast<float>(n < kMaxTagSize ? n : kMaxTagSize);
        return true;
    }
    return false;
}

std::vector<Token> ScanTags(const std::u32string& text) {
    std::vector<Token> tokens;
    constexpr size_t kMaxTagLength = 64;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        // A tag may span 64 code points, brackets included. The limit keeps the search short after
        // each stray '<'.
        const size_t limit = std::min(text.size(), i + kMaxTagLength);
        size_t close = i + 1;
        while (close < limit && text[close] != '>' && text[close] != '<') ++close;
        // Only this '<' is given up. The search also stops at a second '<', so in "a < b <b>" the
        // later tag is still found.
        if (close >= limit || text[close] != '>') continue;
        Token t;
        t.begin = i;
        t.end = close + 1;
        if (ParseTag(std::u32string_view(text).substr(i + 1, close - i - 1), t)) {
            tokens.push_back(t);
            i = close;
        }
    }
    return tokens;
}

// Pairs each closing tag with the latest unpaired opening tag of its kind.
void MatchTags(std::vector<Token>& tokens) {
    // Separate stacks let kinds overlap: in "<b><color=red>x</b></color>" all four tags find
    // partners. The kind's value is the index, so kKindCount must cover every TagKind.
    std::vector<size_t> open[kKindCount];
    for (size_t i = 0; i < tokens.size(); ++i) {
        auto& stack = open[static_cast<int>(tokens[i].kind)];
        if (!tokens[i].closing) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            tokens[stack.back()].matched = true;
            tokens[i].matched = true;
            stack.pop_back();
        }
    }
}

uint16_t StyleIndex(std::vector<TextStyle>& styles, const TextStyle& s) {
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == s) return static_cast<uint16_t>(i);
    // Indices are stored in 16 bits. Once the table is full, further new styles share its last
    // entry.
    if (styles.size() >= 0xFFFF) return static_cast<uint16_t>(styles.size() - 1);
    styles.push_back(s);
    return static_cast<uint16_t>(styles.size() - 1);
}
}  // namespace

// For "a<b>c</b>d" the result is the code points "acd", styleOf 0, 1, 0 and two styles, plain and
// bold.
StyledText StyledText::Parse(std::string_view utf8, bool richText) {
    StyledText out;
    out.styles.push_back(TextStyle{});
    std::u32string source = Utf8::Decode(utf8);
    if (!richText || source.find('<') == std::u32string::npos) {
        out.codePoints = std::move(source);
        out.styleOf.assign(out.codePoints.size(), 0);
        return out;
    }
    std::vector<Token> tokens = ScanTags(source);
    MatchTags(tokens);

    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    TextStyle current;
    uint16_t currentIndex = 0;
    out.codePoints.reserve(source.size());
    out.styleOf.reserve(source.size());
    size_t next = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        while (next < tokens.size() && !tokens[next].matched) ++next;
        // Unmatched tokens have been skipped, so their characters fall through and are copied as
        // ordinary text.
        if (next < tokens.size() && tokens[next].begin == i) {
            const Token& t = tokens[next++];
            switch (t.kind) {
                case TagKind::Color:
                    if (t.closing) colors.pop_back();
                    else colors.push_back(t.color);
                    break;
                case TagKind::Bold:
                    bold += t.closing ? -1 : 1;
                    break;
                case TagKind::Size:
                    if (t.closing) sizes.pop_back();
                    else sizes.push_back(t.size);
                    break;
            }
            current.hasColor = !colors.empty();
            // With no colour open the field returns to white, as in a default TextStyle.
            // StyleIndex then finds entry 0 again instead of adding a second plain style.
            current.color = colors.empty() ? Color::White() : colors.back();
            current.bold = bold > 0;
            current.size = sizes.empty() ? 0 : sizes.back();
            currentIndex = StyleIndex(out.styles, current);
            // The loop's own increment then lands on the first code point after the tag.
            i = t.end - 1;
            continue;
        }
        out.codePoints.push_back(source[i]);
        out.styleOf.push_back(currentIndex);
    }
    return out;
}

std::string StyledText::PlainText() const { return Utf8::Encode(codePoints); }
