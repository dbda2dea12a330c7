// SdkTools: paths, store page, share sheet and rate.
#include "sdk/tools/sdk_tools.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/android_bridge.h"
#include "platform/services/package_id.h"
#include "platform/services/store_links.h"
#include "sdk/analytics/analytics.h"
#include "sdk/tools/review.h"

namespace VkSDK::Tools {

namespace {
// Yields nullptr without a current world as well as without the service, so callers need a single
// test.
AndroidBridge* Bridge() {
    World* world = World::Current();
    return world ? world->GetService<AndroidBridge>() : nullptr;
}

// `operation` names the caller in the warning; the refused id itself is not logged.
bool CheckPackage(const std::string& package, const char* operation) {
    if (IsValidPackageId(package)) return true;
    Log::Warning(std::string(operation) + ": refused a package id that is not a valid store package id");
    return false;
}

// `error` is written only on failure, so callers must read it only when this returns false.
bool StartView(const std::string& package, bool bindToStore, std::string& error) {
    // Checked here too, because OpenGooglePlay passes its argument on without a check of its own.
    if (!IsValidPackageId(package)) {
        error = "refused a package id that is not a valid store package id";
        return false;
    }
    AndroidBridge* bridge = Bridge();
    if (!bridge) {
        error = "there is no Android bridge to start the store page";
        return false;
    }
    AndroidIntent intent;
    intent.action = "ACTION_VIEW";
    intent.data = MarketDetailsUri(package);
    // Naming the store app restricts the intent to it; otherwise any app that handles the address
    // may open the page.
    if (bindToStore) intent.package = std::string(kStoreAppPackage);
    IntentResult result = bridge->StartActivity(intent);
    if (!result.ok) error = result.error;
    return result.ok;
}
}  // namespace

// Keeps what follows the last separator of either kind: "a/b\c.txt" gives "c.txt". "dir/", "." and
// ".." give an empty string, so the result cannot lead out of the folder it is joined to.
std::string SdkTools::PlainFileName(const std::string& name) {
    const size_t cut = name.find_last_of("/\\");
    std::string plain = cut == std::string::npos ? name : name.substr(cut + 1);
    if (plain == "." || plain == "..") return {};
    return plain;
}

std::string SdkTools::GetDataFilePath(const std::string& fileName) {
    const std::string plain = PlainFileName(fileName);
    // On Android the bundled files are entries inside the application package, hence the jar
    // address; elsewhere they are ordinary files in a folder.
    if (Application::Platform() == RuntimePlatform::Android)
        return "jar:file://" + Application::AssetsPath() + "!/assets/" + plain;
    return Application::StreamingAssetsPath() + "/" + plain;
}

std::optional<std::string> SdkTools::ReadDataFile(const std::string& location, std::string& why) {
    constexpr std::string_view kJar = "jar:file://";
    constexpr std::string_view kFile = "file://";
    constexpr std::string_view kEntries = "!/assets/";
    std::string path = location;
    // rfind with position 0 looks only at the start of the string, which makes it a prefix test.
    if (location.rfind(kJar, 0) == 0) {
        const size_t bang = location.find(kEntries, kJar.size());
        const std::string entry =
            bang == std::string::npos ? std::string() : PlainFileName(location.substr(bang + kEntries.size()));
        if (entry.empty()) {
            why = "the package address names no entry of its assets";
            return std::nullopt;
        }
        path = location.substr(kJar.size(), bang - kJar.size()) + "/StreamingAssets/" + entry;
    } else if (location.rfind(kFile, 0) == 0) {
        path = location.substr(kFile.size());
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested. Copying an empty file sets the fail bit on `text`, not on
    // `in`, so an empty file returns an empty string, not a failure.
    if (!in || in.bad()) {
        why = "the file cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// Returns an empty string when the name or the folder is unusable, so callers must test for that
// before opening the path.
std::string SdkTools::PathForFile(const std::string& filename) {
    const std::string plain = PlainFileName(filename);
    if (plain.empty()) {
        Log::Warning("SdkTools: refused a file name that names no plain file");
        return {};
    }
    const std::string& data = Application::PersistentDataPath();
    if (data.empty()) {
        Log::Warning("SdkTools: there is no writable folder for " + plain);
        return {};
    }
    std::filesystem::path folder(data);
    // Android uses the folder above the data path: with "/data/x/files" the file "a.txt" becomes
    // "/data/x/a.txt".
    if (Application::Platform() == RuntimePlatform::Android) folder = folder.parent_path();
    return (folder / plain).string();
}

void SdkTools::Download(const std::string& package) {
    if (!CheckPackage(package, "Download")) return;
    Log::Info("Download: " + package);
    // Sent before the store page is tried, so it counts requests, not pages that opened.
    Analytics::Analytics::Event({"Other", "Download", package});
    OpenGooglePlay(package);
}

void SdkTools::Rate(const std::string& package) {
    // The review flow is the game's own; the package only names the event, so an id that cannot
    // go into an event name costs the event, never the review.
    if (IsValidPackageId(package)) {
        Log::Info("Rate: " + package);
        Analytics::Analytics::Event({"Other", "Rate", package});
    } else {
        Log::Warning("Rate: a package id that is not a valid store package id names no event");
    }
    Review::ShowReview();
}

void SdkTools::ShareOther(const std::string& package) {
    if (!CheckPackage(package, "ShareOther")) return;
    Log::Info("ShareOther:" + package);
    // Counts the request even if the bridge is missing or the chooser fails below.
    Analytics::Analytics::Event({"Other", "ShareOther", package});
    AndroidBridge* bridge = Bridge();
    if (!bridge) {
        Log::Error("ShareOther: there is no Android bridge to open the share sheet");
        return;
    }
    AndroidIntent intent;
    intent.action = "ACTION_SEND";
    intent.type = "text/plain";
    const std::string& product = Application::ProductName();
    intent.extras.emplace_back("EXTRA_SUBJECT", product);
    intent.extras.emplace_back("EXTRA_TEXT", product + " Great Game. Download Url " + StoreWebDetailsUrl(package));
    // Android requires this flag when an activity is started from a context that is not itself an
    // activity.
    intent.flags.push_back("FLAG_ACTIVITY_NEW_TASK");
    IntentResult result = bridge->StartChooser(intent, ShareTitle);
    if (!result.ok) Log::Error("ShareOther: " + result.error);
}

// Tries the store app first, then any app that can show the page. The first error is logged before
// the second attempt, which reuses the same string. An invalid id is refused by both attempts and
// so logs two errors.
void SdkTools::OpenGooglePlay(const std::string& package) {
    std::string error;
    if (OpenMarket1(package, error)) return;
    Log::Error("OpenGooglePlay: " + error);
    if (!OpenMarket2(package, error)) Log::Error("OpenGooglePlay: no app opened the store page: " + error);
}

bool SdkTools::OpenMarket1(const std::string& package, std::string& error) { return StartView(package, true, error); }
bool SdkTools::OpenMarket2(const std::string& package, std::string& error) { return StartView(package, false, error); }

}  // namespace VkSDK::Tools
