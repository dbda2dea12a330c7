// Utf8: a strict decoder that never fails, and the small editing helpers built on it.
#include "platform/ui/utf8.h"

// Reads and writes UTF-8 with one reader, Next, and one writer, Append; the other functions are
// loops over these two, so they agree on where a code point starts and ends. Next needs pos to be
// inside the text, which its callers check first. It moves forward by at least one byte, so those
// loops end. On malformed input it consumes only the lead byte and returns Replacement, and the
// bytes after it are read afresh.
char32_t Utf8::Next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only begin overlong forms. They and stray
    // continuation bytes reach the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Leads from F5 up would exceed U+10FFFF.
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return Replacement;
    }
    // Must precede the loop, which would read past the end. A text ending in E2 82 yields two
    // replacements, one per byte.
    if (pos + static_cast<size_t>(length) > text.size()) {
        ++pos;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + static_cast<size_t>(i));
        // The offending byte is not swallowed: E2 41 42 gives a replacement, then A and B.
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects what the lead byte alone cannot: E0 80 80 decodes to 0, below the 0x800 minimum, and
    // ED A0 80 to the surrogate 0xD800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += static_cast<size_t>(length);
    return cp;
}

void Utf8::Decode(std::string_view text, std::u32string& out) {
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(out.size() + text.size());
    size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    Decode(text, out);
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the output stays well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits, 3, go in the lead and the low six, 0x29, in the
        // second byte.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

size_t Utf8::CodePointCount(std::string_view text) {
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++count;
    }
    return count;
}

// There are never more code points than bytes, so this limit cuts nothing.
std::string Utf8::Sanitize(std::string_view text) { return Truncate(text, text.size()); }

std::string Utf8::Truncate(std::string_view text, size_t maxCodePoints) {
    std::string out;
    // Only a first guess: a malformed byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t n = 0; n < maxCodePoints && pos < text.size(); ++n) Append(out, Next(text, pos));
    return out;
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) return false;
    // Walk forward to find where the last code point starts (malformed bytes are one each).
    size_t pos = 0;
    size_t last = 0;
    while (pos < text.size()) {
        last = pos;
        Next(text, pos);
    }
    // Only the final unit goes: after a cut-off E2 82, one call removes just the 82.
    text.erase(last);
    return true;
}
