// Reading the simulated network's settings file.
#include "platform/services/ads/simulated/ad_network_settings.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/json_document.h"
#include "platform/core/log.h"

namespace SimAds {
namespace {

// Builds a NetworkSettings by laying JSON members over built-in defaults. LoadFile reads and
// parses the text, then FromJson starts from Defaults, applies the top-level members, and fills
// each format from "defaults" before the format's own object. The readers in the anonymous
// namespace write to their output when a member is present and usable. An absent member is passed
// over silently and an unusable one is logged, and both leave the earlier value in place, so the
// order of the calls decides which value wins.
template <class T>
void Read(const nlohmann::json& obj, const char* key, T& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    bool ok = false;
    // The type is tested before any conversion because get<bool> throws on a JSON value that is
    // not a boolean. Numbers do not count as booleans here, so "neverStarts": 1 is refused and the
    // default stays.
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else {
        // Integers and fractions both pass this test. Whether the value fits T is settled by
        // JsonNumberAs below, whose empty result also keeps the default.
        ok = it->is_number();
    }
    if (!ok) {
        Log::Warning("ad network settings: " + where + "/" + key + " has the wrong type; default kept");
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        out = it->template get<bool>();
    } else if (const std::optional<T> number = JsonNumberAs<T>(*it)) {
        out = *number;
    } else {
        Log::Warning("ad network settings: " + where + "/" + key +
                     (std::is_integral_v<T> ? " is not a whole number in range" : " is out of range") +
                     "; default kept");
    }
}

// One warning for each member of `obj` that is none of `known`.
void WarnUnknown(const nlohmann::json& obj, const std::vector<std::string_view>& known, const std::string& where) {
    // Explicit iterators are used because a range-for over a JSON object yields the values without
    // their keys.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Log::Warning("ad network settings: " + where + "/" + ClipForLog(it.key()) +
                         " is not a known setting; ignored");
}

// A valid array replaces the list instead of adding to it. An empty array, or one whose entries
// are all skipped, therefore leaves no errors at all, while a member that is not an array keeps
// the list as it was.
void ReadErrors(const nlohmann::json& obj, const char* key, std::vector<AdError>& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_array()) {
        Log::Warning("ad network settings: " + where + "/" + key + " is not an array; default kept");
        return;
    }
    std::vector<AdError> errors;
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& e = (*it)[i];
        // The contains test must come first: operator[] on a const JSON object requires the key to
        // exist.
        const std::optional<int> code =
            e.is_object() && e.contains("code") ? JsonNumberAs<int>(e["code"]) : std::nullopt;
        if (!code) {
            Log::Warning("ad network settings: " + where + "/" + key + "/" + std::to_string(i) +
                         " needs an integer \"code\"; skipped");
            continue;
        }
        AdError err;
        err.code = *code;
        // The message is optional. If it is missing or not a string, the entry is still kept, with
        // the text AdError starts with.
        if (e.contains("message") && e["message"].is_string()) err.message = e["message"].get<std::string>();
        errors.push_back(std::move(err));
    }
    out = std::move(errors);
}

// Members absent from `obj` leave `f` untouched, which is what lets FromJson call this twice on
// one format. With fillRate 0.5 in "defaults" and 1.0 in the format's own object, the first call
// sets 0.5 and the second 1.0; a format without its own fillRate stays at 0.5.
void ReadFormat(const nlohmann::json& obj, FormatSettings& f, const std::string& where) {
    if (!obj.is_object()) {
        Log::Warning("ad network settings: " + where + " is not an object; defaults kept");
        return;
    }
    WarnUnknown(obj,
                {"loadDelaySeconds", "loadDelayJitterSeconds", "loadErrorRate", "fillRate", "showErrorRate",
                 "displaySeconds", "revenueMicros"},
                where);
    Read(obj, "loadDelaySeconds", f.loadDelaySeconds, where);
    Read(obj, "loadDelayJitterSeconds", f.loadDelayJitterSeconds, where);
    Read(obj, "loadErrorRate", f.loadErrorRate, where);
    Read(obj, "fillRate", f.fillRate, where);
    Read(obj, "showErrorRate", f.showErrorRate, where);
    Read(obj, "displaySeconds", f.displaySeconds, where);
    Read(obj, "revenueMicros", f.revenueMicros, where);
}

}  // namespace

// Only display time and revenue are set per format here. The other fields, such as the load delay
// of 1 second and the fill rate of 0.9, come from the initialisers in FormatSettings.
NetworkSettings NetworkSettings::Defaults() {
    NetworkSettings s;
    s.loadErrors = {{AdError::kInternalError, "sim.ads", "Internal error."},
                    {AdError::kNetworkError, "sim.ads", "Network error."}};
    s.showErrors = {{AdError::kAdNotReady, "sim.ads", "The ad is not ready to be shown."}};
    s.For(AdFormat::Banner).displaySeconds = 0;
    s.For(AdFormat::Banner).revenueMicros = 300;
    s.For(AdFormat::Interstitial).displaySeconds = 5;
    s.For(AdFormat::Interstitial).revenueMicros = 8000;
    s.For(AdFormat::Rewarded).displaySeconds = 15;
    s.For(AdFormat::Rewarded).revenueMicros = 15000;
    s.For(AdFormat::AppOpen).displaySeconds = 4;
    s.For(AdFormat::AppOpen).revenueMicros = 3000;
    return s;
}

// `source` serves only as the prefix of the warnings: a bad seed is reported as the source
// followed by "/seed".
NetworkSettings NetworkSettings::FromJson(const nlohmann::json& json, const std::string& source) {
    NetworkSettings s = Defaults();
    if (!json.is_object()) {
        Log::Warning("ad network settings: " + source + " is not a JSON object; defaults used");
        return s;
    }
    // This list has to match the members read below. A setting that is read but not listed here
    // would take effect and still be logged as ignored.
    std::vector<std::string_view> known = {
        "startDelaySeconds", "neverStarts", "closeButtonDelaySeconds", "rewardedEarlyCloseRate", "seed", "loadErrors",
        "showErrors",        "defaults"};
    // The vector holds views, not copies, so the names must stay alive until WarnUnknown returns.
    // The loop also relies on the format values running from 0 to kAdFormatCount - 1, as does
    // indexing `formats`.
    for (int i = 0; i < kAdFormatCount; ++i) known.push_back(AdFormatName(static_cast<AdFormat>(i)));
    WarnUnknown(json, known, source);
    Read(json, "startDelaySeconds", s.startDelaySeconds, source);
    Read(json, "neverStarts", s.neverStarts, source);
    Read(json, "closeButtonDelaySeconds", s.closeButtonDelaySeconds, source);
    Read(json, "rewardedEarlyCloseRate", s.rewardedEarlyCloseRate, source);
    Read(json, "seed", s.seed, source);
    ReadErrors(json, "loadErrors", s.loadErrors, source);
    ReadErrors(json, "showErrors", s.showErrors, source);
    // "defaults" applies to every format first; a format's own object then overrides it.
    if (auto it = json.find("defaults"); it != json.end())
        for (auto& f : s.formats) ReadFormat(*it, f, source + "/defaults");
    // This pass has to follow the one for "defaults", which would otherwise overwrite the values
    // specific to a format.
    for (int i = 0; i < kAdFormatCount; ++i) {
        auto name = std::string(AdFormatName(static_cast<AdFormat>(i)));
        if (auto it = json.find(name); it != json.end()) ReadFormat(*it, s.formats[size_t(i)], source + "/" + name);
    }
    return s;
}

NetworkSettings NetworkSettings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("ad network settings: cannot read " + path + "; defaults used");
        return Defaults();
    }
    std::stringstream text;
    // Copies the whole file in one step. An empty file leaves `text` empty, and the parser then
    // decides what to make of it.
    text << in.rdbuf();
    std::string error;
    const std::optional<nlohmann::json> json = ParseJsonDocument(text.str(), error);
    if (!json) {
        Log::Warning("ad network settings: " + path + " is not valid JSON (" + error + "); defaults used");
        return Defaults();
    }
    return FromJson(*json, path);
}

std::string NetworkSettings::DefaultPath() { return Application::StreamingAssetsPath() + "/ad_network.json"; }

}  // namespace SimAds
