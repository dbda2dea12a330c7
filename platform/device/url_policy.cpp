// UrlPolicy: the address filter and the SDL opener.
#include "platform/device/url_policy.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include <cctype>

#include "platform/core/log.h"

namespace {

// Decides whether an address may be handed to the system and passes it on if so. OpenUrlThrough
// asks IsOpenableUrl before it calls the launcher; LaunchUrlWithSdl is one such launcher and
// checks nothing itself. StartsWithNoCase lowers only the text, so prefixes must be given in lower
// case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > MaxUrlLength) return false;
    size_t schemeLength = 0;
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (StartsWithNoCase(url, scheme)) schemeLength = scheme.size();
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (char c : url) {
        // As unsigned values, UTF-8 bytes from 0x80 up lie above 0x20 and pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool OpenUrlThrough(const std::string& url, const UrlLauncher& launch) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused an address that is not a plain http, https or market address");
        return false;
    }
    // An empty launcher gives false instead of throwing.
    return launch && launch(url);
}

bool LaunchUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("OpenURL: the system could not open the address (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}
