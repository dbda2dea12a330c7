// UrlPolicy: which addresses the game may hand to the system (http, https and market addresses,
// nothing else) and the opener that does it through SDL_OpenURL (never a shell). The device
// back end installs the opener as Application::Device().openUrl.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// True for an http://, https:// or market:// address (any letter case) with something after the
// scheme, at most MaxUrlLength bytes, and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);
inline constexpr size_t MaxUrlLength = 2048;

using UrlLauncher = std::function<bool(const std::string&)>;

// Hands an openable address to `launch`; anything else is refused with one log line and never
// reaches it. Returns whether the address was opened.
bool OpenUrlThrough(const std::string& url, const UrlLauncher& launch);

// The system's handler for an address, through SDL_OpenURL (no filter: use OpenUrlThrough).
bool LaunchUrlWithSdl(const std::string& url);
