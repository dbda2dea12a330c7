// Reading JSON documents from content and settings files with the limits every reader applies:
// nesting no deeper than kMaxJsonDepth levels (a deeper document would exhaust the stack when it
// is copied or compared, and no file of ours comes near it), and a syntax error reported by line
// and column. ClipForLog keeps a long value (a huge key, a long command-line value) from being
// copied whole into a log line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

inline constexpr int kMaxJsonDepth = 1024;

// The document, or nothing with `error` saying why and where ("line 3, column 7: ...").
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error);

// `text` as it may appear in a log line: at most `maxBytes` of it (cut at a character boundary),
// followed by "... (N bytes)" when it was cut.
std::string ClipForLog(std::string_view text, size_t maxBytes = 80);
