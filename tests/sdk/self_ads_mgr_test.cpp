// The cross-promotion catalogue: the shipped list, the stored copy and delivered lists in their
// order with their versions, the weight line and the weighted choice (scripted draws), records
// that do not read, and lists that do not parse, which never replace the one in use.
#include "sdk/selfads/self_ads_mgr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/application.h"
#include "sdk/analytics/analytics.h"
#include "sdk/tools/sdk_tools.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;
using VkSDK::SelfAds::SelfAd;
using VkSDK::SelfAds::SelfAdsMgr;

// One record of a games list. The weight is kept as text so that a case can ship values such as
// "nan" or "heavy" exactly as written.
struct Game {
    std::string name, package, weight;
};

// Builds the list by plain concatenation, with no escaping, so names and weights must not hold XML
// markup. The tag Pacakge is spelled as the expected log lines spell it; changing it here alone
// would break the match. `extra` lands after the last game but still inside Games, which lets a
// test put an unexpected node among the records.
std::string GamesList(int version, const std::vector<Game>& games, const std::string& extra = "") {
    std::string xml = "<GamesConfig><Version>" + std::to_string(version) + "</Version><Games>";
    for (const Game& g : games)
        xml += "<Game><Name>" + g.name + "</Name><Pacakge>" + g.package + "</Pacakge><Icon>" + g.name +
               ".png</Icon><Image>" + g.name + "_big.png</Image><Weight>" + g.weight + "</Weight></Game>";
    return xml + extra + "</Games></GamesConfig>";
}

// Reads the whole file in one go. A file that is missing gives an empty string rather than an
// error, so comparing the result with a non-empty list also proves that the file exists.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets a temporary folder of its own with two parts: "data" for the stored copy and
// "assets" for shipped resources. Ship and Store must run before Init when their content is meant
// to be part of the start.
class SelfAdsMgrTest : public SdkTest {
protected:
    // The data folder is made here because Store opens a file stream, and a stream does not create
    // missing folders.
    SelfAdsMgrTest() {
        world.Device().persistentDataPath = (folder.Path() / "data").string();
        std::filesystem::create_directories(folder.Path() / "data");
    }
    // Ships `xml` as the resource "SelfAds/SelfAds" of a resources folder of the test's own.
    void Ship(const std::string& xml) {
        std::filesystem::create_directories(folder.Path() / "assets/Resources/SelfAds");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the manager can read it.
        std::ofstream(folder.Path() / "assets/Resources/SelfAds/SelfAds.xml") << xml;
        // Set only here, so a test that never calls Ship goes on reading the resources that the
        // base fixture points to.
        world.Device().assetsPath = (folder.Path() / "assets").string();
    }
    void Store(const std::string& xml) { std::ofstream(StoredPath()) << xml; }
    std::filesystem::path StoredPath() const { return folder.Path() / "data" / "RemoteSelfAdsXMLData"; }
    SelfAdsMgr& Mgr() { return *SelfAdsMgr::Instance(); }
    std::vector<EventName> Raised() const { return Analytics::EventList(); }
    // The name is wrapped in EventName so that it is compared in the same form as the recorded
    // events. Long names are expected in their cut form of 39 characters.
    bool Raised(const std::string& name) const {
        auto all = Analytics::EventList();
        return std::find(all.begin(), all.end(), EventName(name)) != all.end();
    }
    static std::vector<std::string> Names(const SelfAdsMgr::SelfAdList& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g->Name);
        return out;
    }

    TempFolder folder;
};

// A game left out takes no room on the weight line: Own has weight 5, yet B starts at 1 and not at
// 6. Each range starts where the previous one ends, so weights 1, 2 and 3 give [0, 1), [1, 3) and
// [3, 6), a total of 6.
TEST_F(SelfAdsMgrTest, ShippedGamesTakeConsecutiveRangesAndTheOwnPackageIsLeftOut) {
    Ship(GamesList(1, {{"A", "com.maker.a", "1"},
                       {"Own", "com.sortie.game", "5"},
                       {"B", "com.maker.b", "2"},
                       {"C", "com.maker.c", "3"}}));
    Mgr().Init();
    const auto& list = Mgr().SelfAdsList();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));
    const float ranges[][2] = {{0, 1}, {1, 3}, {3, 6}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]->WeightStart, ranges[i][0]);
        EXPECT_EQ(list[i]->WeightEnd, ranges[i][1]);
        EXPECT_FALSE(list[i]->IsRemote);
    }
    EXPECT_EQ(Mgr().TotalWeight(), 6.0f);
    EXPECT_TRUE(world.Logs().Contains("SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: com.sortie.game"));
    EXPECT_TRUE(
        world.Logs().Contains("SelfAds: Local Game:  ,SelfAds: Name: B ,SelfAds: Pacakge: com.maker.b "
                              ",SelfAds: Icon: B.png ,SelfAds: Image: B_big.png ,SelfAds: Weight: 2"));
    // No copy was stored, and that is a normal start: the absence is logged and the success event
    // still follows.
    EXPECT_TRUE(world.Logs().Contains("RemoteSelfAdsXMLData File Not Exist"));
    // Compares the whole event list, so an additional failure or update event would fail the test
    // too.
    EXPECT_EQ(Raised(), (std::vector<EventName>{"InitSDK_InitSelfAds", "InitSDK_InitSelfAds_Success"}));
}

// Ship is not called, so this checks the catalogue in the base fixture's resources. Adding,
// removing or reordering a shipped game means changing the expected names here.
TEST_F(SelfAdsMgrTest, TheShippedCatalogueListsTheMakersOtherGamesWithPictures) {
    Mgr().Init();
    ASSERT_EQ(Names(Mgr().SelfAdsList()),
              (std::vector<std::string>{"Rooftop Run", "Tank Line", "Harbor Master", "Sky Race", "Block Builder"}));
    for (const auto& g : Mgr().SelfAdsList()) {
        SCOPED_TRACE(g->Name);
        // rfind with position 0 can match only at the very start, which makes this a prefix check.
        EXPECT_EQ(g->Pacakge.rfind("com.sortiegames.", 0), 0u);
        auto icon = g->GetSpriteIcon();
        auto image = g->GetSpriteImage(SelfAd::DefaultImage1);
        ASSERT_TRUE(icon && image);
        // A missing picture yields the default sprite instead of null, so the check for a non-null
        // sprite cannot detect it. The sprite's name tells the two apart.
        EXPECT_EQ(icon->name.find("DefaultIcon"), std::string::npos);
        EXPECT_EQ(image->name.find("DefaultImage1"), std::string::npos);
    }
}

// The draw is scaled to r = unit * total weight, and the game whose range holds r is picked, start
// included and end excluded. Weights 1, 2, 3 with 0.5 give r = 3, which belongs to [3, 6) and not
// to [1, 3). For "-3" and "2" the total is 2 and r = 0.2; the first game's range is empty, so the
// second is picked.
TEST_F(SelfAdsMgrTest, TheWeightedChoiceDrawsARealNumberOverTheWeightLine) {
    struct Case {
        std::vector<std::string> weights;
        float unit;
        std::string picked;
    } cases[] = {
        {{"1", "2", "3"}, 0.5f, "G2"},                                // r = 3: the third game
        {{"1", "2", "3"}, 0.1f, "G0"},                                // r = 0.6
        {{"1.5", "1"}, 0.0f, "G0"},                                   // [0, 1.5) and [1.5, 2.5)
        {{"1.5", "1"}, 0.59f, "G0"},                                  // r = 1.475
        {{"1.5", "1"}, 0.61f, "G1"},                                  // r = 1.525: a fractional weight gets its share
        {{"1.5", "1"}, 1.0f, "G1"},                                   // the top of the draw stays inside the line
        {{"0.5", "0.5"}, 0.75f, "G1"},     {{"0", "0"}, 0.5f, "G0"},  // no weight at all: the first shipped game
        {{"-3", "2"}, 0.1f, "G1"},                                    // a negative weight counts as 0
        {{"nan", "inf", "1"}, 0.5f, "G2"},                            // so do weights that are not finite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights.size() == 0 ? "" : c.weights[0] + " ... draw " + std::to_string(c.unit));
        std::vector<Game> games;
        for (size_t i = 0; i < c.weights.size(); ++i)
            games.push_back({"G" + std::to_string(i), "com.maker.g" + std::to_string(i), c.weights[i]});
        // Every case ships its list under the same resource name, so a cached copy of the previous
        // list could otherwise be read again.
        Resources::ClearCache();
        Ship(GamesList(1, games));
        // A fresh component for each case, instead of the shared instance, starts with no games or
        // ranges from the case before.
        auto* mgr = world.GetWorld().CreateObject("Catalogue")->AddComponent<SelfAdsMgr>();
        mgr->Init();
        world.SetRandomSequence({c.unit});
        // The cast selects the overload that takes a caller's game list; null means there is none,
        // so the weighted choice decides alone.
        auto picked = mgr->GetSelfAd(static_cast<const SelfAdsMgr::ConfigAds*>(nullptr));
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->Name, c.picked);
    }
}

// The second argument of SetRandomSequence scripts the whole-number draw that picks an entry of
// the caller's list. Index 1 names com.maker.b, while the real draw 0 would have led to A, so
// getting B proves that the caller's list came first.
TEST_F(SelfAdsMgrTest, AGameListOfTheCallerIsTriedFirst) {
    Ship(GamesList(1, {{"A", "com.maker.a", "1"}, {"B", "com.maker.b", "1"}}));
    Mgr().Init();
    const SelfAdsMgr::ConfigAds known{"com.maker.zzz", "com.maker.b"};
    world.SetRandomSequence({0.0f}, {1});
    EXPECT_EQ(Mgr().GetSelfAd(&known)->Name, "B");
    EXPECT_TRUE(world.Logs().Contains("SelfAds: Get Self Ad:B at Local Config"));
    world.SetRandomSequence({0.0f}, {0});  // names no known game: the weighted choice
    EXPECT_EQ(Mgr().GetSelfAd(&known)->Name, "A");
    // Asking for one package by name has no weighted fallback: an unknown package gives null.
    EXPECT_EQ(Mgr().GetSelfAd("com.maker.none"), nullptr);
}

// Init is not called, so both lists are empty and the total weight is 0. Choosing a game must then
// return null, and opening the store page must stop at one log line.
TEST_F(SelfAdsMgrTest, AnEmptyCatalogueGivesNoGameAndOpensNoStorePage) {
    EXPECT_EQ(Mgr().GetSelfAd(static_cast<const SelfAdsMgr::ConfigAds*>(nullptr)), nullptr);
    EXPECT_EQ(Mgr().TotalWeight(), 0.0f);
    Mgr().OpenSelfAdMarket();
    EXPECT_EQ(world.Logs().Count("SelfAds: the catalogue is empty; there is no store page to open"), 1);
    EXPECT_FALSE(world.Logs().Contains("Download: "));
}

// The shipped weights add up to 6, so the stored games take [6, 8) and [8, 10). Both lists share
// one line and one draw, and IsRemote tells which list a game came from.
TEST_F(SelfAdsMgrTest, TheStoredCopyContinuesTheWeightLineAfterTheShippedGames) {
    Ship(GamesList(1, {{"A", "com.maker.a", "1"}, {"B", "com.maker.b", "2"}, {"C", "com.maker.c", "3"}}));
    Store(GamesList(3, {{"R1", "com.maker.r1", "2"}, {"R2", "com.maker.r2", "2"}}));
    Mgr().Init();
    const auto& remote = Mgr().RemoteSelfAdsList();
    ASSERT_EQ(Names(remote), (std::vector<std::string>{"R1", "R2"}));
    EXPECT_EQ(remote[0]->WeightStart, 6.0f);
    EXPECT_EQ(remote[0]->WeightEnd, 8.0f);
    EXPECT_EQ(remote[1]->WeightStart, 8.0f);
    EXPECT_EQ(remote[1]->WeightEnd, 10.0f);
    EXPECT_TRUE(remote[0]->IsRemote);
    EXPECT_EQ(Mgr().TotalWeight(), 10.0f);
    EXPECT_EQ(Mgr().CurRemoteSelfAdsXMLDataVersion(), 3);
    world.SetRandomSequence({0.85f});  // r = 8.5
    EXPECT_EQ(Mgr().GetSelfAd(static_cast<const SelfAdsMgr::ConfigAds*>(nullptr))->Name, "R2");
    EXPECT_TRUE(world.Logs().Contains("SelfAds: Get Self Ad:R2 at Remote Config"));
}

// The version must be strictly greater than the current one. With 3 in use, a second list of
// version 3 is ignored even though its games differ, while version 4 replaces the list and the
// file.
TEST_F(SelfAdsMgrTest, OnlyANewerDeliveredListIsTakenAndStored) {
    Store(GamesList(3, {{"Old", "com.maker.old", "1"}}));
    Mgr().Init();
    const std::string same = GamesList(3, {{"Same", "com.maker.same", "1"}});
    Mgr().HandleRemoteSelfGamesConfig(same);
    EXPECT_TRUE(world.Logs().Contains("SelfAds: curRemoteSelfAdsXMLDataVersion: 3"));
    EXPECT_TRUE(world.Logs().Contains("SelfAds: remoteSelfAdsXMLDataVersion: 3"));
    EXPECT_EQ(Names(Mgr().RemoteSelfAdsList()), (std::vector<std::string>{"Old"}));
    EXPECT_FALSE(Raised("SelfAds_UpdateRemoteSelfAdsXMLData_3"));

    const std::string newer = GamesList(4, {{"New", "com.maker.new", "1"}});
    Mgr().HandleRemoteSelfGamesConfig(newer);
    EXPECT_TRUE(Raised("SelfAds_UpdateRemoteSelfAdsXMLData_4"));
    EXPECT_EQ(Names(Mgr().RemoteSelfAdsList()), (std::vector<std::string>{"New"}));
    // The file holds the delivered text unchanged, not a list written anew from the parsed games,
    // and no ".tmp" file stays beside it.
    EXPECT_EQ(Slurp(StoredPath()), newer);
    EXPECT_FALSE(std::filesystem::exists(StoredPath().string() + ".tmp"));
    Mgr().HandleRemoteSelfGamesConfig(std::nullopt);  // an absent list changes nothing
    EXPECT_EQ(Names(Mgr().RemoteSelfAdsList()), (std::vector<std::string>{"New"}));
}

// With nothing stored the current version is -1, so even version 0 counts as newer. Init has not
// run here either; a delivered list does not depend on it.
TEST_F(SelfAdsMgrTest, WithoutAStoredCopyAnyReadableVersionIsTaken) {
    EXPECT_EQ(Mgr().CurRemoteSelfAdsXMLDataVersion(), -1);
    Mgr().HandleRemoteSelfGamesConfig(GamesList(0, {{"Zero", "com.maker.zero", "1"}}));
    EXPECT_EQ(Names(Mgr().RemoteSelfAdsList()), (std::vector<std::string>{"Zero"}));
    EXPECT_EQ(Mgr().CurRemoteSelfAdsXMLDataVersion(), 0);
}

// Three ways for a version to be unreadable: text that is not a whole number, no Version element,
// and XML that is never closed. All return -1 and differ in the logged message.
TEST_F(SelfAdsMgrTest, UnreadableVersionsCountAsMinusOneWithTheirFailureEvents) {
    struct Case {
        std::string xml, message;
    } cases[] = {
        {"<GamesConfig><Version>x3</Version><Games/></GamesConfig>",
         "SelfAds: the games list's version \"x3\" is not a whole number"},
        {"<GamesConfig><Games/></GamesConfig>", "SelfAds: the games list has no GamesConfig/Version"},
        {"<GamesConfig><Version>3</Version>", "SelfAds: the games list is not well-formed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Events pile up in process-wide state, and the exact comparison below needs only those of
        // the current case.
        Analytics::ResetProcessState();
        EXPECT_EQ(Mgr().GetSelfAdsXMLDataVersion(c.xml), -1);
        // The second name is cut to 39 characters, which leaves no room for the kind.
        EXPECT_EQ(Raised(), (std::vector<EventName>{"SelfAds_GetSelfAdsXMLDataVersion_Failed",
                                                    "SelfAds_GetSelfAdsXMLDataVersion_Failed"}));
        EXPECT_TRUE(world.Logs().Contains(c.message));
        Mgr().HandleRemoteSelfGamesConfig(c.xml);  // -1 is never newer than -1
        EXPECT_TRUE(Mgr().RemoteSelfAdsList().empty());
    }
}

// Version 5 is newer than 3, so the list passes the version check and fails only in the parse. The
// one good game before the comment must not be taken on its own: the list in use and the file
// change together or not at all.
TEST_F(SelfAdsMgrTest, ADeliveredListThatDoesNotParseLeavesTheListAndTheStoredCopyAlone) {
    const std::string stored = GamesList(3, {{"Old", "com.maker.old", "1"}});
    Store(stored);
    Mgr().Init();
    // Readable version, but a comment among the games ends the parse as an error.
    Mgr().HandleRemoteSelfGamesConfig(GamesList(5, {{"New", "com.maker.new", "1"}}, "<!-- note -->"));
    EXPECT_TRUE(Raised("SelfAds_ParsingXMLData_Failed_InvalidCa"));
    EXPECT_EQ(Names(Mgr().RemoteSelfAdsList()), (std::vector<std::string>{"Old"}));
    EXPECT_EQ(Slurp(StoredPath()), stored);
}

// Only the bad record is dropped, and it takes no range, so C starts at 1 where A ends. This
// differs from "nan", which reads as a number and keeps its game in the list with weight 0.
TEST_F(SelfAdsMgrTest, AGameWhoseWeightDoesNotReadIsSkippedWithAWarning) {
    Ship(GamesList(1, {{"A", "com.maker.a", "1"}, {"Bad", "com.maker.bad", "heavy"}, {"C", "com.maker.c", "2"}}));
    Mgr().Init();
    EXPECT_EQ(Names(Mgr().SelfAdsList()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Mgr().SelfAdsList()[1]->WeightStart, 1.0f);
    EXPECT_TRUE(
        world.Logs().Contains("SelfAds: a game of the games list is skipped: its Weight \"heavy\" is not a number"));
    EXPECT_TRUE(Raised("InitSDK_InitSelfAds_Success"));
}

// The text breaks off inside a closing tag, after a complete Name. Nothing read before the break
// is kept. Two events are expected, the plain failure and the one that carries the kind of error,
// cut to 39 characters.
TEST_F(SelfAdsMgrTest, MalformedShippedXmlIsLoggedAndTheCatalogueStaysEmpty) {
    Ship("<GamesConfig><Games><Game><Name>A</Name></Gam");
    Mgr().Init();
    EXPECT_TRUE(Mgr().SelfAdsList().empty());
    EXPECT_TRUE(Raised("SelfAds_ParsingXMLData_Failed"));
    EXPECT_TRUE(Raised("SelfAds_ParsingXMLData_Failed_XmlExcept"));
    EXPECT_TRUE(world.Logs().Contains("SelfAds: the games list is not well-formed XML (offset"));
}

}  // namespace
