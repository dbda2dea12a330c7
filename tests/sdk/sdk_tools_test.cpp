// SDK tools: store page, share sheet and rate hand-offs through the Android bridge (package ids
// validated first), file paths reduced to plain names, whole-file reads and writes with their
// failure events, and downloads delivered as routines.
#include "sdk/tools/sdk_tools.h"

#include <fstream>

#include "platform/core/application.h"
#include "platform/services/scripted_http_client.h"
#include "platform/services/simulated_android_bridge.h"
#include "platform/services/simulated_review_service.h"
#include "sdk/analytics/analytics.h"
#include "sdk/tools/file_mgr.h"
#include "sdk/tools/http_download.h"
#include "sdk/tools/main_thread_dispatcher.h"
#include "sdk/tools/review.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;
using VkSDK::Tools::SdkTools;

// Adds a simulated Android bridge and a recorder for opened addresses, so each hand-off can be
// inspected as the intent that was sent and the page that followed.
class SdkToolsTest : public SdkTest {
protected:
    SdkToolsTest() {
        world.Device().openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    // No analytics service is present in this fixture, so raised names remain queued and can be
    // read in order.
    std::vector<EventName> Raised() const { return Analytics::EventList(); }

    // The world owns the bridge and this is a reference into it. The base class, and with it the
    // world, is built before this initializer runs.
    SimulatedAndroidBridge& bridge = Add<SimulatedAndroidBridge>();
    std::vector<std::string> opened;
};

TEST_F(SdkToolsTest, DownloadOpensTheStorePageOfADottedPackage) {
    SdkTools::Download("com.maker.other_game");
    EXPECT_TRUE(world.Logs().Contains("Download: com.maker.other_game"));
    EXPECT_EQ(Raised(), (std::vector<EventName>{"Other_Download_com.maker.other_game"}));
    // An assertion, because the first entry is read on the next line.
    ASSERT_EQ(bridge.StartedIntents().size(), 1u);
    const AndroidIntent& intent = bridge.StartedIntents()[0].intent;
    EXPECT_EQ(intent.action, "ACTION_VIEW");
    EXPECT_EQ(intent.data, "market://details?id=com.maker.other_game");
    // Naming the package binds the intent to the store app, so no other app can take the link.
    EXPECT_EQ(intent.package, "com.android.vending");
    // On the desktop the store page opens as a web page.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("details?id=com.maker.other_game"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(SdkToolsTest, WithoutTheStoreAppTheUnboundViewIntentOpensThePage) {
    // With no installed packages the intent bound to the store app finds no taker.
    bridge.Settings().installedPackages.clear();
    SdkTools::Download("com.maker.game");
    EXPECT_TRUE(world.Logs().Contains("OpenGooglePlay: No Activity found"));
    // The bridge records the failed attempt as well: the first intent is bound to the store app
    // and the second, with an empty package, is open to any viewer.
    ASSERT_EQ(bridge.StartedIntents().size(), 2u);
    EXPECT_EQ(bridge.StartedIntents()[1].intent.package, "");
    // One page and not two, since the failed attempt opened nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SdkToolsTest, PackageIdsThatAreNotStorePackageIdsAreRefusedEverywhere) {
    // The rows break the form in different ways: no dot, an empty part, a part that starts with a
    // digit, a dot at either end, and characters that would alter a link, a log line or a path.
    const char* bad[] = {"",
                         "com",
                         "com..game",
                         "1com.game",
                         ".com.game",
                         "com.game.",
                         "com.game&id=evil",
                         "com.game\nInitSDK",
                         "com.game/../x",
                         "com.ga me"};
    // Needed because Rate still starts the review flow when the id is refused.
    auto& review = Add<SimulatedReviewService>(world.GetWorld());
    for (const char* id : bad) {
        SCOPED_TRACE(id);
        SdkTools::Download(id);
        SdkTools::ShareOther(id);
        SdkTools::Rate(id);
        std::string error;
        // This call reports refusal through its result and the error string, so the caller decides
        // what to do.
        EXPECT_FALSE(SdkTools::OpenMarket2(id, error));
        // Two seconds let the review flow of this id end before the next one is requested.
        world.StepSeconds(2);
    }
    EXPECT_TRUE(bridge.StartedIntents().empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Raised().empty());
    // Ten ids give twenty lines, two for each id over the four calls in the loop.
    EXPECT_EQ(world.Logs().Count("refused a package id"), 20);
    // The package only names the rate event: the review flow runs for every one of them.
    EXPECT_EQ(world.Logs().Count("Rate: a package id that is not a valid store package id names no event"), 10);
    EXPECT_EQ(review.Requests(), 10);
}

TEST_F(SdkToolsTest, ShareOtherOpensTheShareSheetWithTheStoreWebPage) {
    // The product name becomes the subject and the first word of the shared text, as the checks
    // below show.
    world.Device().productName = "Sortie";
    SdkTools::ShareOther("com.sortie.game");
    EXPECT_TRUE(world.Logs().Contains("ShareOther:com.sortie.game"));
    EXPECT_EQ(Raised(), (std::vector<EventName>{"Other_ShareOther_com.sortie.game"}));
    ASSERT_EQ(bridge.StartedIntents().size(), 1u);
    const auto& started = bridge.StartedIntents()[0];
    EXPECT_EQ(started.chooserTitle, "Share Games");
    EXPECT_EQ(started.intent.action, "ACTION_SEND");
    EXPECT_EQ(started.intent.type, "text/plain");
    // Extra returns a pointer that is null when the entry is absent, so it is asserted before
    // being dereferenced.
    ASSERT_NE(started.intent.Extra("EXTRA_SUBJECT"), nullptr);
    EXPECT_EQ(*started.intent.Extra("EXTRA_SUBJECT"), "Sortie");
    ASSERT_NE(started.intent.Extra("EXTRA_TEXT"), nullptr);
    const std::string& text = *started.intent.Extra("EXTRA_TEXT");
    EXPECT_EQ(text.rfind("Sortie Great Game. Download Url https://", 0), 0u);
    EXPECT_NE(text.find("id=com.sortie.game"), std::string::npos);
    EXPECT_EQ(started.intent.flags, (std::vector<std::string>{"FLAG_ACTIVITY_NEW_TASK"}));
}

TEST_F(SdkToolsTest, RateRunsTheReviewFlowAndARefusedRequestLaunchesNothing) {
    auto& review = Add<SimulatedReviewService>(world.GetWorld());
    SdkTools::Rate("com.sortie.game");
    EXPECT_TRUE(world.Logs().Contains("Rate: com.sortie.game"));
    EXPECT_EQ(Raised(), (std::vector<EventName>{"Other_Rate_com.sortie.game"}));
    EXPECT_TRUE(VkSDK::Tools::MainThreadDispatcher::Exists());  // the routine runs on it
    // After 0.4 s the request has been answered and the flow launched, and the review info is held
    // while the flow runs.
    world.StepSeconds(0.4f);
    ASSERT_EQ(review.LaunchedTickets().size(), 1u);
    EXPECT_TRUE(VkSDK::Review::PlayReviewInfo().has_value());
    // At 1.5 s in total the flow has ended and the info is cleared, so a later rating has to
    // request a new one.
    world.StepSeconds(1.1f);
    EXPECT_EQ(review.FlowsEnded(), 1);
    EXPECT_FALSE(VkSDK::Review::PlayReviewInfo().has_value());

    review.Settings().requestFails = true;
    SdkTools::Rate("com.sortie.game");
    world.StepSeconds(2);
    // The second request was made but the launch count stays at 1, and no info is left from the
    // failure.
    EXPECT_EQ(review.Requests(), 2);
    EXPECT_EQ(review.LaunchedTickets().size(), 1u);
    EXPECT_FALSE(VkSDK::Review::PlayReviewInfo().has_value());
}

TEST_F(SdkToolsTest, WrittenFilesStayInsideTheWritableFolder) {
    TempFolder folder;
    // A subfolder is used so that the Android check further down can tell the writable folder from
    // its parent.
    world.Device().persistentDataPath = (folder.Path() / "profile").string();
    const std::string inside = (folder.Path() / "profile").string() + "/";
    // Pairs a requested name with the file name kept from it: the text after the last slash or
    // backslash, so "../../etc/passwd" becomes "passwd" inside the folder.
    const std::pair<const char*, const char*> cases[] = {
        {"RemoteSelfAdsXMLData", "RemoteSelfAdsXMLData"},
        {"../../etc/passwd", "passwd"},
        {"icons\\evil.png", "evil.png"},
        {"/abs/icon.png", "icon.png"},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(SdkTools::PathForFile(name), inside + plain) << name;
    // Names that leave no file name give an empty path, which callers must treat as no path and
    // not as the folder itself.
    for (const char* nothing : {"", ".", "..", "folder/"}) EXPECT_EQ(SdkTools::PathForFile(nothing), "") << nothing;
    world.Device().platform = RuntimePlatform::Android;
    // On Android the result is a.png in the parent of profile, not profile/a.png.
    EXPECT_EQ(SdkTools::PathForFile("a.png"), (folder.Path() / "a.png").string());  // beside the folder
    EXPECT_EQ(SdkTools::GetDataFilePath("../appConfig.json").rfind("jar:file://", 0), 0u);
    world.Device().platform = RuntimePlatform::Headless;
    EXPECT_EQ(SdkTools::GetDataFilePath("x/appConfig.json"), Application::StreamingAssetsPath() + "/appConfig.json");
}

TEST_F(SdkToolsTest, FilesRoundTripAndFailuresAreLoggedAndRaised) {
    TempFolder folder;
    VkSDK::Tools::FileMgr files;
    const std::string path = (folder.Path() / "data.bin").string();
    // Includes a zero and values above 127, so text handling or stopping at a zero would damage
    // the data.
    const std::vector<uint8_t> bytes{0, 1, 2, 250, 251};
    EXPECT_TRUE(files.SaveFile(bytes, path));
    EXPECT_TRUE(files.Exists(path));
    EXPECT_EQ(files.ReadFile(path), bytes);
    // One byte over five: a write that did not shorten the old file would leave four bytes behind.
    EXPECT_TRUE(files.SaveFile({7}, path));  // replaces
    EXPECT_EQ(files.ReadFile(path), (std::vector<uint8_t>{7}));
    // The temporary name used while saving must not remain after success.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // An existing folder does not count as a file.
    EXPECT_FALSE(files.Exists(folder.Path().string() + "/"));
    EXPECT_FALSE(files.Exists(""));
    EXPECT_TRUE(Raised().empty());

    EXPECT_EQ(files.ReadFile((folder.Path() / "missing.bin").string()), std::nullopt);
    EXPECT_TRUE(world.Logs().Contains("FileMgr: ReadFile Error:"));
    // Saving does not create missing folders, so the absent parent makes it fail.
    EXPECT_FALSE(files.SaveFile(bytes, (folder.Path() / "no" / "such" / "x.bin").string()));
    EXPECT_TRUE(world.Logs().Contains("FileMgr: SaveFile Error:"));
    // A failure raises two names, the general one and one with the reason.
    // "FireMgr_SaveFile_Failed_" takes 24 characters, which leaves 15 for the reason.
    EXPECT_EQ(Raised(), (std::vector<EventName>{"FireMgr_ReadFile_Failed", "FireMgr_ReadFile_Failed_FileNotFound",
                                                "FireMgr_SaveFile_Failed",
                                                "FireMgr_SaveFile_Failed_DirectoryNotFou"}));  // cut to 39
}

// Runs downloads as routines on an object in the world, and notes when the handler was called
// relative to the log.
class DownloadTest : public SdkToolsTest {
protected:
    // Starts a download on a probe behaviour and steps until it has ended.
    std::optional<std::vector<uint8_t>> Download(const std::string& uri) {
        SceneObject* probe = world.GetWorld().CreateObject("probe");
        auto* owner = probe->AddComponent<Behaviour>();
        std::optional<std::vector<uint8_t>> got;
        // One test downloads several times, so the traces of the previous delivery are cleared
        // first.
        delivered = false;
        logLinesAtDelivery = 0;
        // The handler captures the local result by reference. That holds because the steps below
        // finish the routine before this function returns.
        owner->StartRoutine(VkSDK::Tools::HttpDownload().GetData(uri, [&](const std::vector<uint8_t>* data) {
            delivered = true;
            // Counts the lines at the moment of delivery, so a line written afterwards makes the
            // final count larger.
            logLinesAtDelivery = LogLines().size();
            // A null pointer means failure and leaves the result empty, which differs from a body
            // of zero bytes.
            if (data) got = *data;
        }));
        world.Step(3);
        return got;
    }
    bool delivered = false;
    size_t logLinesAtDelivery = 0;
};

TEST_F(DownloadTest, ABodyIsDeliveredAndAFailureDeliversNothingBeforeItIsLogged) {
    auto& http = Add<ScriptedHttpClient>();
    http.SetBody("https://cdn.example.test/icon.png", "PNGDATA");
    EXPECT_EQ(Download("https://cdn.example.test/icon.png"), (std::vector<uint8_t>{'P', 'N', 'G', 'D', 'A', 'T', 'A'}));
    EXPECT_EQ(Raised(), (std::vector<EventName>{"HttpDownload_Success"}));

    // Empties the event queue, so the names read after the failure do not include the earlier
    // success.
    Analytics::ResetProcessState();
    // No body was scripted for this address, and the client answers it with 404.
    EXPECT_EQ(Download("https://cdn.example.test/missing.png"), std::nullopt);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(world.Logs().Contains("HttpDownload Error: HTTP 404"));
    EXPECT_LT(logLinesAtDelivery, LogLines().size());  // the handler ran before the error line
    EXPECT_EQ(Raised(), (std::vector<EventName>{"HttpDownload_Failed", "HttpDownload_Failed_HTTP 404"}));

    // Addresses with these schemes are refused, yet the handler is still called, so the caller
    // learns that nothing will come.
    for (const char* refused : {"file:///etc/passwd", "ftp://cdn.example.test/x", "javascript:alert(1)"}) {
        EXPECT_EQ(Download(refused), std::nullopt);
        EXPECT_TRUE(delivered);
    }
    // The two requests are the icon and the missing file; the three refused addresses add none.
    EXPECT_EQ(http.Requested().size(), 2u);  // refused addresses never reach the network
}

TEST_F(DownloadTest, WithoutAnHttpClientTheDownloadFailsCleanly) {
    EXPECT_EQ(Download("https://cdn.example.test/icon.png"), std::nullopt);
    // The handler is called even with no client to ask, so a caller waiting for an answer can go
    // on.
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(world.Logs().Contains("HttpDownload Error: there is no HTTP client"));
}

}  // namespace
