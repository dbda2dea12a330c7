// Package ids ("com.maker.game"): the one check every store link and intent goes through, so
// that nothing taken from content or a server can smuggle another address or an argument in.
#pragma once

#include <string_view>

// True for two or more dot-separated segments, each a letter followed by letters, digits or
// underscores, at most MaxPackageIdLength bytes in all.
bool IsValidPackageId(std::string_view id);
inline constexpr size_t MaxPackageIdLength = 255;
