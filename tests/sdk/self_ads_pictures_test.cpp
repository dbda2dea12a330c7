// The pictures of delivered games: downloaded once from http(s) addresses (a loopback server of
// the test's own), kept only when they decode as images, refused for names that are not plain
// picture names and for other schemes, redirects included; read back as sprites, the shipped
// defaults standing in for what is missing, and a stored file that does not decode deleted.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/application.h"
#include "platform/services/curl_http_client.h"
#include "sdk/analytics/analytics.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;
using VkSDK::SelfAds::SelfAd;
using VkSDK::SelfAds::SelfAdsMgr;

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(Application::ResourcesPath() + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Remote {
    std::string name, icon, iconUrl, image, imageUrl;
};

std::string Delivered(int version, const std::vector<Remote>& games) {
    std::string xml = "<GamesConfig><Version>" + std::to_string(version) + "</Version><Games>";
    for (const Remote& g : games)
        xml += "<Game><Name>" + g.name + "</Name><Pacakge>com.maker." + g.name + "</Pacakge><Icon>" + g.icon +
               "</Icon><IconURL>" + g.iconUrl + "</IconURL><Image>" + g.image + "</Image><ImageURL>" + g.imageUrl +
               "</ImageURL><Weight>1</Weight></Game>";
    return xml + "</Games></GamesConfig>";
}

class SelfAdsPicturesTest : public SdkTest {
protected:
    SelfAdsPicturesTest() {
        world.Device().persistentDataPath = folder.Path().string();
        CurlHttpSettings settings;
        settings.timeoutMs = 5000;
        world.GetWorld().AddService(std::make_unique<CurlHttpClient>(world.GetWorld(), settings));
        png = ReadAsset("SelfAds/Image/Icon_blocks.png");
        server.SetBody("/icon.png", png);
        server.SetBody("/big.png", png);
        server.SetBody("/page.png", "<html>not a picture</html>");
        server.SetRoute("/to-file.png", {"302 Found", "Location: file:///etc/hostname\r\n", ""});
    }
    // Steps frames (with real pauses, the server answers on its thread) until `done` or 5 s.
    template <class Done>
    void StepUntil(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            world.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool Stored(const std::string& name) const { return std::filesystem::exists(folder.Path() / name); }

    TempFolder folder;
    LoopbackHttpServer server;
    std::string png;
};

TEST_F(SelfAdsPicturesTest, PicturesAreDownloadedOnceAndKeptOnlyWhenTheyDecode) {
    auto& mgr = *SelfAdsMgr::Instance();
    mgr.HandleRemoteSelfGamesConfig(
        Delivered(1, {{"one", "one.png", server.Url("/icon.png"), "one_big.png", server.Url("/big.png")},
                      {"two", "two.png", server.Url("/page.png"), "two_big.png", server.Url("/to-file.png")}}));
    StepUntil([&] { return server.Requested().size() >= 4 && Stored("one.png") && Stored("one_big.png"); });
    world.Step(5);
    EXPECT_TRUE(Stored("one.png"));
    EXPECT_TRUE(Stored("one_big.png"));
    EXPECT_FALSE(Stored("two.png"));      // a page, not a picture
    EXPECT_FALSE(Stored("two_big.png"));  // a redirect to a file address is not followed
    EXPECT_TRUE(world.Logs().Contains("SelfAds: the download of two.png is not a picture; not kept"));

    // The sprite of a stored picture is made once and kept.
    auto sprite = SelfAd::GetSprite(true, "one.png", SelfAd::DefaultIcon);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "one.png");
    EXPECT_EQ(sprite, SelfAd::GetSprite(true, "one.png", SelfAd::DefaultIcon));
    // A missing picture shows the default.
    auto missing = SelfAd::GetSprite(true, "two.png", SelfAd::DefaultIcon);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->name.find("SelfAds/Image/DefaultIcon"), std::string::npos);

    // A newer list with the same pictures downloads nothing that is already there.
    const size_t before = server.Requested().size();
    mgr.HandleRemoteSelfGamesConfig(
        Delivered(2, {{"one", "one.png", server.Url("/icon.png"), "one_big.png", server.Url("/big.png")}}));
    world.Step(10);
    EXPECT_EQ(server.Requested().size(), before);
}

TEST_F(SelfAdsPicturesTest, NamesThatAreNotPlainPictureNamesAreRefusedForWritingAndReading) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {{"icon.png", true}, {"Icon_2-b.PNG", true}, {"../icon.png", false},
                 {"a/b.png", false}, {"..", false},          {".", false},
                 {"", false},        {"icon .png", false},   {"c:\\x.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelfAd::IsPictureFileName(c.name), c.plain);
    }
    EXPECT_EQ(SelfAd::GetSprite(true, "../evil.png", SelfAd::DefaultIcon), nullptr);
    EXPECT_TRUE(world.Logs().Contains("SelfAds: \"../evil.png\" is not a plain picture file name"));

    SelfAdsMgr::Instance()->HandleRemoteSelfGamesConfig(
        Delivered(1, {{"bad", "../evil.png", server.Url("/icon.png"), "", ""},
                      {"after", "after.png", server.Url("/icon.png"), "", ""}}));
    world.Step(5);
    EXPECT_TRUE(server.Requested().empty());  // the game after the error gets no download either
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "evil.png"));
    const auto raised = Analytics::EventList();
    EXPECT_NE(std::find(raised.begin(), raised.end(), EventName("SelfAds_DownloadRemoteData_Failed_Argum")),
              raised.end());
}

TEST_F(SelfAdsPicturesTest, OnlyHttpAndHttpsAddressesAreFetched) {
    SelfAdsMgr::Instance()->HandleRemoteSelfGamesConfig(
        Delivered(1, {{"f", "f.png", "file:///etc/hostname", "g.png", "ftp://127.0.0.1/g.png"}}));
    world.Step(5);
    EXPECT_FALSE(Stored("f.png"));
    EXPECT_FALSE(Stored("g.png"));
    EXPECT_EQ(world.Logs().Count("is not an http or https address; skipped"), 2);
}

TEST_F(SelfAdsPicturesTest, AStoredPictureThatDoesNotDecodeIsDeletedAndTheDefaultShown) {
    std::ofstream(folder.Path() / "broken.png") << "not a png";
    auto sprite = SelfAd::GetSprite(true, "broken.png", SelfAd::DefaultImage2);
    ASSERT_TRUE(sprite);
    EXPECT_NE(sprite->name.find("SelfAds/Image/DefaultImage2"), std::string::npos);
    EXPECT_FALSE(Stored("broken.png"));
    // A shipped game's picture comes from the resources; a missing one is the default too.
    auto shipped = SelfAd::GetSprite(false, "Icon_tankline", SelfAd::DefaultIcon);
    EXPECT_NE(shipped->name.find("Icon_tankline"), std::string::npos);
    EXPECT_EQ(shipped, SelfAd::GetSprite(false, "Icon_tankline", SelfAd::DefaultIcon));
    EXPECT_NE(SelfAd::GetSprite(false, "NoSuchIcon", SelfAd::DefaultIcon)->name.find("DefaultIcon"), std::string::npos);
}

}  // namespace
