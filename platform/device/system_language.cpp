// System language detection from --lang, SDL's preferred locales or the environment.
#include "platform/device/system_language.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>

#include "platform/core/json_document.h"
#include "platform/core/log.h"

namespace {

// Turns a --lang code or an ordered list of locale names into one SystemLanguage.
// DetectSystemLanguage uses a given override alone; otherwise PreferredLocales gathers candidates
// and FirstKnownLanguage picks the first one recognized. AppendColonList splits environment values
// such as "de:fr" and skips empty items.
void AppendColonList(std::vector<std::string>& out, const char* value) {
    std::string_view rest = value;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        if (std::string_view item = rest.substr(0, colon); !item.empty()) out.emplace_back(item);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

SystemLanguage FirstKnownLanguage(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales)
        if (SystemLanguage l = LanguageFromLocale(locale); l != SystemLanguage::Unknown) return l;
    return SystemLanguage::English;
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null; the country may be null in any
        // entry.
        for (SDL_Locale* l = locales; l->language; ++l)
            out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        // The names are already copied into `out`, and one SDL_free releases the whole array.
        SDL_free(locales);
    }
    if (!out.empty()) return out;
    // Values of all four variables are appended in this order, so LANG can still decide when the
    // earlier ones name no known language.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) AppendColonList(out, value);
    return out;
}

SystemLanguage DetectSystemLanguage(std::string_view overrideCode) {
    if (!overrideCode.empty()) {
        const SystemLanguage l = LanguageFromLocale(std::string(overrideCode));
        if (l == SystemLanguage::Unknown)
            Log::Warning("--lang " + ClipForLog(overrideCode) + " names no language the game knows; using the default");
        return l;
    }
    return FirstKnownLanguage(PreferredLocales());
}
