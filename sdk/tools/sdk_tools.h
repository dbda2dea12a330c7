// SdkTools: the SDK's small static tools (namespace VkSDK::Tools): where shipped and written
// files live, and the hand-offs to a game's store page, the system share sheet and the store's
// review flow, each also raised as an analytics event. A package id is validated before it goes
// into a store link, an intent or an event name; a refused one gets one warning and nothing
// else happens. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace VkSDK::Tools {

class SdkTools {
public:
    // The location of a file shipped among the streaming assets, for the platform's reader
    // (on Android a "jar:file://" address inside the package). The name is reduced to a plain
    // file name first.
    static std::string GetDataFilePath(const std::string& fileName);
    // Reads a shipped file at a location GetDataFilePath gave, as the platform's request for it
    // would: a plain path, a "file://" address, or on Android a "jar:file://PACKAGE!/assets/NAME"
    // entry inside the package (the unpacked package keeps those entries in its StreamingAssets
    // folder). Nullopt, with `why` set, when nothing can be read.
    static std::optional<std::string> ReadDataFile(const std::string& location, std::string& why);
    // Where the SDK writes a file: on Android beside the persistent-data folder, elsewhere in
    // it. A name taken from outside is reduced to its plain file name; nothing usable (empty,
    // "." or "..") or no writable folder gives "" with one warning.
    static std::string PathForFile(const std::string& filename);
    // The last component of a path ("a/b\\c.png" -> "c.png"); "" for "", "." and "..".
    static std::string PlainFileName(const std::string& name);

    // The store page of a package (log, event Other_Download_<package>, then OpenGooglePlay).
    static void Download(const std::string& package);
    // The store's review flow (log, event Other_Rate_<package>); the package only names the
    // event: one that is not a valid package id raises none, and the review flow still starts.
    static void Rate(const std::string& package);
    // The system share sheet with the package's store web page.
    static void ShareOther(const std::string& package);

    // The store-bound view intent, then on failure the unbound one.
    static void OpenGooglePlay(const std::string& package);
    // Each returns whether something handled the intent; `error` says why not.
    static bool OpenMarket1(const std::string& package, std::string& error);
    static bool OpenMarket2(const std::string& package, std::string& error);
    static bool ChecakPacakge(const std::string& pName) {
        (void)pName;
        return true;
    }

    static constexpr const char* ShareTitle = "Share Games";
};

}  // namespace VkSDK::Tools
