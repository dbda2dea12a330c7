// Reading JSON documents from content and settings files with the limits every reader applies:
// nesting no deeper than kMaxJsonDepth levels (a deeper document would exhaust the stack when it
// is copied or compared, and no file of ours comes near it), and a syntax error reported by line
// and column. ClipForLog keeps a long value (a huge key, a long command-line value) from being
// copied whole into a log line. JsonNumberAs converts a number only when the type can hold it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

inline constexpr int kMaxJsonDepth = 1024;

// The document, or nothing with `error` saying why and where ("line 3, column 7: ...").
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error);

// `text` as it may appear in a log line: at most `maxBytes` of it (cut at a character boundary),
// followed by "... (N bytes)" when it was cut.
std::string ClipForLog(std::string_view text, size_t maxBytes = 80);

// A JSON number as a T when T holds it: for an integer type the number must be whole and in
// range (1e300 or 2.5 are refused, where a plain conversion would be undefined or would cut);
// for a floating-point type it must be finite and in range. Empty for anything else.
template <class T>
std::optional<T> JsonNumberAs(const nlohmann::json& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            return std::in_range<T>(n) ? std::optional<T>(static_cast<T>(n)) : std::nullopt;
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            return std::in_range<T>(n) ? std::optional<T>(static_cast<T>(n)) : std::nullopt;
        }
        if (!value.is_number_float()) return std::nullopt;
        const double d = value.get<double>();
        // T's range is [min, 2^digits): both ends are exact doubles.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double least = std::is_signed_v<T> ? -limit : 0.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d < least || d >= limit) return std::nullopt;
        return static_cast<T>(d);
    } else {
        if (!value.is_number()) return std::nullopt;
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    }
}
