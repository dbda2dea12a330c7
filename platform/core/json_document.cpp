// JSON documents: a nesting scan ahead of the parser, and the parser's errors made one short line.
#include "platform/core/json_document.h"

namespace {
// Line and column (both from 1) of the byte at `offset`.
std::string Where(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens a level deeper than the limit, if any. Brackets in
// strings do not count; the parser finds whatever else is wrong.
std::optional<size_t> TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error) {
    if (auto at = TooDeep(text)) {
        error = Where(text, *at) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own text repeats the position and may quote a long token.
        std::string what = e.what();
        if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        error = Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + ClipForLog(what, 120);
    } catch (const nlohmann::json::exception& e) {
        error = ClipForLog(e.what(), 160);
    }
    return std::nullopt;
}

std::string ClipForLog(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t cut = maxBytes;
    // Back up over UTF-8 continuation bytes so the line stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}
