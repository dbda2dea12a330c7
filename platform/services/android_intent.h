// AndroidIntent: one request to the Android system, as plain data: an action, an optional data
// URI, the package bound to handle it, a MIME type, string extras and flags. The SDK builds
// them; the Android bridge starts them.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct AndroidIntent {
    std::string action;   // "ACTION_VIEW", "ACTION_SEND"
    std::string data;     // a URI, or empty
    std::string package;  // the app bound to handle it, or empty for any
    std::string type;     // a MIME type, or empty
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<std::string> flags;

    const std::string* Extra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return &v;
        return nullptr;
    }
};
