// Color's text forms: HTML-style hex and the small set of colour names rich text accepts.
#include "platform/math/color.h"

#include <array>
#include <cctype>

namespace {

// Converts colours to and from text by way of 8-bit channels. Parsing takes either a name from the
// table or hex digits after '#', packs the result as 0xRRGGBBAA and lets FromRgba unpack it;
// writing goes through Color32 and emits two digits per channel. The output is written only once
// the whole text has proved valid.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Names must be lower case, since EqualsIgnoreCase folds only the text it is given. The array size
// must match the number of entries.
constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"red", 0xFF0000FFu},       {"cyan", 0x00FFFFFFu},   {"blue", 0x0000FFFFu},    {"darkblue", 0x0000A0FFu},
    {"lightblue", 0xADD8E6FFu}, {"purple", 0x800080FFu}, {"yellow", 0xFFFF00FFu},  {"lime", 0x00FF00FFu},
    {"fuchsia", 0xFF00FFFFu},   {"white", 0xFFFFFFFFu},  {"silver", 0xC0C0C0FFu},  {"grey", 0x808080FFu},
    {"gray", 0x808080FFu},      {"black", 0x000000FFu},  {"orange", 0xFFA500FFu},  {"brown", 0xA52A2AFFu},
    {"maroon", 0x800000FFu},    {"green", 0x008000FFu},  {"olive", 0x808000FFu},   {"navy", 0x000080FFu},
    {"teal", 0x008080FFu},      {"aqua", 0x00FFFFFFu},   {"magenta", 0xFF00FFFFu},
}};

Color FromRgba(uint32_t rgba) {
    // The casts keep the low byte of each shift: 0xFFA500FF gives 255, 165, 0 and 255.
    return Color32{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                   static_cast<uint8_t>(rgba)}
        .ToColor();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

std::string ToHex(const Color& c, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c32 = Color32::FromColor(c);
    const uint8_t channels[4] = {c32.r, c32.g, c32.b, c32.a};
    std::string text;
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        // High half first: 165 is 10 * 16 + 5 and becomes "A5".
        text.push_back(kDigits[channels[i] >> 4]);
        text.push_back(kDigits[channels[i] & 0xF]);
    }
    return text;
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                out = FromRgba(named.rgba);
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    // Other lengths cannot be split evenly into three or four channels; a lone '#' ends here too.
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Short forms repeat each digit: #F80 is #FF8800.
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so forms with three channels come out opaque.
    uint32_t value[4] = {0, 0, 0, 255};
    for (size_t c = 0; c < channels; ++c) {
        // Multiplying by 17 doubles a digit, as 16d + d: 8 becomes 136, which is 0x88. "#F80" thus
        // packs to 0xFF8800FF.
        value[c] = shortForm ? static_cast<uint32_t>(digits[c] * 17)
                             : static_cast<uint32_t>(digits[2 * c] * 16 + digits[2 * c + 1]);
    }
    out = FromRgba(value[0] << 24 | value[1] << 16 | value[2] << 8 | value[3]);
    return true;
}

std::string Color::ToHtmlRGB() const { return ToHex(*this, false); }

std::string Color::ToHtmlRGBA() const { return ToHex(*this, true); }
