// SimulatedAndroidBridge implementation.
#include "platform/services/simulated_android_bridge.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/services/package_id.h"
#include "platform/services/store_links.h"

namespace {
// Records each intent, then decides what a phone would have answered. StartActivity logs the
// intent and passes it to Deliver, which checks the bound package, then the action, then the
// address, and hands a web page to Application::OpenURL. StartChooser stops after recording. The
// installed-package list in the settings is read on each call, so a test can change it between
// intents.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

std::string Describe(const AndroidIntent& intent) {
    std::string line = intent.action;
    if (!intent.data.empty()) line += " " + intent.data;
    if (!intent.type.empty()) line += " type " + intent.type;
    if (!intent.package.empty()) line += " for " + intent.package;
    return line;
}
}  // namespace

bool SimulatedAndroidBridge::HasLaunchIntent(const std::string& package) const {
    const auto& p = settings_.installedPackages;
    return std::find(p.begin(), p.end(), package) != p.end();
}

IntentResult SimulatedAndroidBridge::StartActivity(const AndroidIntent& intent) {
    // Recorded before delivery, so intents that fail are in the list too.
    started_.push_back({intent, {}});
    Log::Info("Android: start " + Describe(intent));
    return Deliver(intent);
}

IntentResult SimulatedAndroidBridge::StartChooser(const AndroidIntent& intent, const std::string& title) {
    started_.push_back({intent, title});
    Log::Info("Android: chooser \"" + title + "\" for " + Describe(intent));
    // A chooser reports success without going through Deliver, so neither the package nor the
    // address is checked.
    return {true, {}};
}

IntentResult SimulatedAndroidBridge::Deliver(const AndroidIntent& intent) {
    if (!intent.package.empty() && !HasLaunchIntent(intent.package))
        return {false, "No Activity found to handle Intent: " + intent.package + " is not installed"};
    // Any other action needs no page and counts as started once the package check has passed.
    if (intent.action != "ACTION_VIEW") return {true, {}};
    std::string page;
    if (StartsWith(intent.data, kMarketDetailsPrefix)) {
        const std::string id = intent.data.substr(kMarketDetailsPrefix.size());
        // StoreWebDetailsUrl only joins strings, so the id has to be checked before it becomes
        // part of an address.
        if (!IsValidPackageId(id)) return {false, "the store page names an invalid package id"};
        page = StoreWebDetailsUrl(id);
    } else if (StartsWith(intent.data, "http://") || StartsWith(intent.data, "https://")) {
        page = intent.data;
    } else {
        return {false, "No Activity found to handle Intent: " + intent.action};
    }
    opened_.push_back(page);
    // A failed open is only logged: the intent still succeeds, and the page stays in the opened
    // list.
    if (!Application::OpenURL(page)) Log::Warning("Android: the page could not be opened on this desktop");
    return {true, {}};
}
