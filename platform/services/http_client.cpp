// The address filter shared by every HTTP client.
#include "platform/services/http_client.h"

#include <algorithm>
#include <cctype>

bool IsFetchableUrl(std::string_view url) {
    if (url.size() > MaxHttpUrlLength) return false;
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos) return false;
    std::string scheme(url.substr(0, sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(sep + 3);
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that bytes from 0x80 up don't turn negative and count as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}
