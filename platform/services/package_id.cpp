// Package id validation.
#include "platform/services/package_id.h"

namespace {
// Checks package ids segment by segment with ASCII-only tests, so the result doesn't depend on the
// locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IsValidPackageId(std::string_view id) {
    if (id.empty() || id.size() > MaxPackageIdLength) return false;
    int segments = 0;
    size_t start = 0;
    // The <= gives a trailing dot its empty last segment: "com." reaches start 4 with size 4 and
    // fails. "com" ends with one segment and fails the final count.
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view segment = id.substr(start, end - start);
        if (segment.empty() || !IsLetter(segment.front())) return false;
        for (char c : segment)
            if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
        ++segments;
        start = end + 1;
    }
    return segments >= 2;
}
