// Utf8: decoding and editing of UTF-8 text for the UI (labels, rich text, text fields). Every
// function accepts any bytes: each malformed sequence (stray continuation byte, truncated or
// overlong sequence, surrogate, value above U+10FFFF) counts as one U+FFFD replacement character,
// so text of any content lays out and edits without surprises. Pure functions, any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Appends the code points of `text` to `out`.
    static void Decode(std::string_view text, std::u32string& out);
    static std::u32string Decode(std::string_view text);
    // Appends one code point (a surrogate or a value above U+10FFFF is written as U+FFFD).
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    // Code points in `text`, malformed sequences counting one each.
    static size_t CodePointCount(std::string_view text);
    // A well-formed copy: malformed sequences replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    // The first `maxCodePoints` code points, sanitised.
    static std::string Truncate(std::string_view text, size_t maxCodePoints);
    // Removes the last code point (a malformed tail counts as one); false when empty.
    static bool PopBack(std::string& text);

    // Reads one code point at `pos` and advances it past the sequence (or one byte when malformed).
    static char32_t Next(std::string_view text, size_t& pos);
};
