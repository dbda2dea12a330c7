// System language detection: the player's language from the command line's --lang, else the
// system's preferred locales (SDL, which reads the platform's settings), else the environment
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). app/ stores the result in Application::Device() at start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.h"

// The first locale of the list that names a language we know; English when none does
// ("C" and "POSIX" name none).
SystemLanguage FirstKnownLanguage(const std::vector<std::string>& locales);

// The system's locales, most preferred first ("en_US", "fr", ...); empty when it names none.
std::vector<std::string> PreferredLocales();

// `overrideCode` (from --lang) wins when it is given; a code we do not know is logged and read
// as SystemLanguage::Unknown, which the game treats as its default language.
SystemLanguage DetectSystemLanguage(std::string_view overrideCode = {});
