// SelfAdsMgr: the catalogue's sources, the weighted choice, the picture downloads and the
// show operations of the cross-promotion views.
#include "sdk/selfads/self_ads_mgr.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/content/instantiate.h"
#include "platform/content/object_template.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/core/xml_document.h"
#include "platform/math/random.h"
#include "platform/services/http_client.h"
#include "sdk/analytics/analytics.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/persistent_instance.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/tools/file_mgr.h"
#include "sdk/tools/http_download.h"
#include "sdk/tools/sdk_tools.h"

namespace VkSDK::SelfAds {

namespace {
// Builds the catalogue of promoted games, picks one by weighted chance and opens the views that
// show it. Init reads the shipped list and then the stored copy of the delivered list;
// HandleRemoteSelfGamesConfig later takes in a newer delivered list, and both paths lead to
// picture downloads. The games share one number line, shipped ranges first and delivered ranges
// after them, on which GetSelfAd looks up a drawn value. The show methods give a view two
// closures: SourceFor supplies the next game and HandlerFor passes on ad states. Panels are kept
// by handle per orientation and rebuilt when gone.
Handle<SelfAdsMgr>& Kept() {
    static Handle<SelfAdsMgr> kept;
    return kept;
}

// What went wrong in a step, by kind: the kind's name ends the step's failure event.
struct Failure {
    std::string kind;
    std::string message;
};

// Only the short kind goes into the event; the full message, which can quote list content, is left
// to the caller's log line.
void RaiseFailure(const char* step, const Failure& f) {
    Analytics::Analytics::Event({"SelfAds", step, "Failed", f.kind}, {2});
}

// Six significant digits at most, so a third prints as 0.333333.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A whole decimal number of the text and nothing else.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // Surrounding blanks and one leading plus are dropped first, because from_chars accepts
    // neither. Thus " +12 " reads as 12.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" parses up to the a and gives nullopt instead of
    // 12. A value out of the type's range fails through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LogGame(const char* origin, const SelfAd& g) {
    Log::Info(std::string(origin) + ",SelfAds: Name: " + g.Name + " ,SelfAds: Pacakge: " + g.Pacakge +
              " ,SelfAds: Icon: " + g.Icon + " ,SelfAds: Image: " + g.Image + " ,SelfAds: Weight: " + Number(g.Weight));
}

// One game from its element; nullopt (with the reason) when a field does not read.
std::optional<SelfAd> ReadGame(const XmlNode& game, std::string& why) {
    // Fields may come in any order, and unknown names are passed over. A missing field keeps its
    // default, an empty string or weight 0, and a repeated one takes the last text.
    SelfAd ad;
    for (const XmlNode& field : game.children) {
        if (!field.IsElement()) continue;
        const std::string text = field.Text();
        if (field.name == "Name") ad.Name = text;
        else if (field.name == "Pacakge") ad.Pacakge = text;
        else if (field.name == "Icon") ad.Icon = text;
        else if (field.name == "IconURL") ad.IconURL = text;
        else if (field.name == "Image") ad.Image = text;
        else if (field.name == "ImageURL") ad.ImageURL = text;
        else if (field.name == "Weight") {
            const std::optional<float> weight = ParseNumber<float>(text);
            // Weight is the one field that can refuse a game; the text fields are taken as they
            // stand.
            if (!weight) {
                why = "its Weight \"" + text.substr(0, 40) + "\" is not a number";
                return std::nullopt;
            }
            ad.Weight = *weight;
        }
    }
    // A weight that cannot measure a share counts as none.
    if (!std::isfinite(ad.Weight) || ad.Weight < 0) ad.Weight = 0;
    return ad;
}

// Lets ParsingXMLData refuse a game element that directly holds something other than field
// elements.
const XmlNode* FirstNonElement(const XmlNode& node) {
    for (const XmlNode& c : node.children)
        if (!c.IsElement()) return &c;
    return nullptr;
}
}  // namespace

// The handle in Kept carries the manager from call to call.
SelfAdsMgr* SelfAdsMgr::Instance() { return PersistentInstance(Kept(), "SelfAdsMgr"); }

// Clears both the manager's handle and the kept sprites, so neither outlives the reset. The
// manager object itself is not destroyed here.
void SelfAdsMgr::ResetProcessState() {
    Kept() = {};
    SelfAd::ResetProcessState();
}

// --- sources -------------------------------------------------------------------------------

void SelfAdsMgr::Init() {
    Analytics::Analytics::Event({"InitSDK", "InitSelfAds"});
    auto shipped = Resources::Load<TextAsset>(SelfAdsXMLPath);
    // Without the shipped list the start ends here, and the stored copy is not read either.
    if (!shipped) {
        const Failure f{"MissingResource", std::string("the games list ") + SelfAdsXMLPath + " is missing"};
        Log::Error("SelfAds: Init Error: " + f.message);
        Analytics::Analytics::Event({"InitSDK", "InitSelfAds", "Failed", f.kind}, {2});
        return;
    }
    // Must come before the delivered list, whose weight ranges begin where the shipped ones end.
    ParsingXMLData(shipped->text, [this](std::shared_ptr<SelfAd> ad) { AddLocalSelfAd(std::move(ad)); });
    // On a first start there is no stored copy: the reader gives nullopt, the parse returns false
    // and no download begins.
    if (ParsingRemoteXMLData(ReadStoredCopy())) DownloadRemoteData();
    Analytics::Analytics::Event({"InitSDK", "InitSelfAds", "Success"});
}

SelfAdsMgr::ParseResult SelfAdsMgr::ParsingXMLData(const std::optional<std::string>& xmlData,
                                                   const AddSelfAd& addSelfAdToList) {
    // Having no text is an ordinary case, so it fails without a log line or a failure event.
    if (!xmlData) return ParseResult::Failed;
    const auto fail = [](const Failure& f) {
        Log::Error("SelfAds: " + f.message);
        RaiseFailure("ParsingXMLData", f);
        return ParseResult::Failed;
    };
    std::string error;
    std::optional<XmlDocument> doc = XmlDocument::Parse(*xmlData, error);
    if (!doc) return fail({"XmlException", "the games list is not well-formed XML (" + error + ")"});
    const XmlNode* games = doc->Select(GamesNode);
    if (!games) return fail({"MissingNode", std::string("the games list has no ") + GamesNode});
    for (const XmlNode& game : games->children) {
        // A wrong node ends the parse, but games before it have already gone to the callback. A
        // caller that wants all or nothing must collect them aside, as ParsingRemoteXMLData does.
        if (!game.IsElement() || FirstNonElement(game))
            return fail({"InvalidCastException", "the games list holds a node that is not an element"});
        std::string why;
        std::optional<SelfAd> ad = ReadGame(game, why);
        // An unreadable game costs only itself; the loop goes on and the list can still end as
        // Complete.
        if (!ad) {
            Log::Warning("SelfAds: a game of the games list is skipped: " + why);
            continue;
        }
        addSelfAdToList(std::make_shared<SelfAd>(std::move(*ad)));
    }
    return ParseResult::Complete;
}

// Keeps the application from advertising itself. With no configuration to compare against, no game
// counts as its own.
bool SelfAdsMgr::IsOwnPackage(const SelfAd& selfAd) const {
    auto config = Config::SDKConfig::Instance();
    if (!config || selfAd.Pacakge != config->PackageName()) return false;
    Log::Info("SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: " + selfAd.Pacakge);
    return true;
}

// Gives each game a half-open range right after the previous one. Weights 2, 3 and 5 become [0,2),
// [2,5) and [5,10), so the last end is also the total. A weight of 0 makes an empty range that no
// draw can hit. The application's own package leaves before this, so it takes no share and leaves
// no gap.
void SelfAdsMgr::AddLocalSelfAd(std::shared_ptr<SelfAd> selfAd) {
    if (IsOwnPackage(*selfAd)) return;
    selfAd->WeightStart = selfAdsList_.empty() ? 0 : selfAdsList_.back()->WeightEnd;
    selfAd->WeightEnd = selfAd->WeightStart + selfAd->Weight;
    selfAdsList_.push_back(selfAd);
    LogGame("SelfAds: Local Game:  ", *selfAd);
}

bool SelfAdsMgr::ParsingRemoteXMLData(const std::optional<std::string>& xmlData) {
    if (!xmlData) return false;
    SelfAdList parsed;
    // Delivered ranges continue the shipped line: if that ends at 10, weights 4 and 6 become
    // [10,14) and [14,20). The ends are computed once, here, so the shipped list must already be
    // filled.
    const float shippedEnd = selfAdsList_.empty() ? 0 : selfAdsList_.back()->WeightEnd;
    const ParseResult result = ParsingXMLData(xmlData, [&](std::shared_ptr<SelfAd> ad) {
        if (IsOwnPackage(*ad)) return;
        ad->WeightStart = parsed.empty() ? shippedEnd : parsed.back()->WeightEnd;
        ad->IsRemote = true;
        ad->WeightEnd = ad->WeightStart + ad->Weight;
        // Games gather in a local list, and remoteSelfAdsList_ stays untouched while the parse can
        // still fail.
        parsed.push_back(ad);
        LogGame("SelfAds: Remote Game: ", *ad);
    });
    // Only a list that parsed to its end replaces the one in use.
    if (result != ParseResult::Complete) return false;
    remoteSelfAdsList_ = std::move(parsed);
    return true;
}

// Gives the delivered list as it was last saved, byte for byte, or nullopt when there is none or
// it cannot be read. Both callers take nullopt as having no delivered list.
std::optional<std::string> SelfAdsMgr::ReadStoredCopy() {
    const std::string path = Tools::SdkTools::PathForFile(RemoteSelfAdsXMLData);
    Tools::FileMgr files;
    if (path.empty() || !files.Exists(path)) {
        Log::Warning("SelfAds: " + path + " File Not Exist");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = files.ReadFile(path);
    if (!bytes) {
        Log::Error("SelfAds: the stored games list " + path + " could not be read");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// Reads just the version of a list. Each failure gives -1, so a missing or damaged stored copy
// ranks below any list numbered 0 or higher.
int SelfAdsMgr::GetSelfAdsXMLDataVersion(const std::optional<std::string>& xmlData) {
    if (!xmlData) return -1;
    const auto fail = [](const Failure& f) {
        Log::Error("SelfAds: " + f.message);
        RaiseFailure("GetSelfAdsXMLDataVersion", f);
        return -1;
    };
    std::string error;
    std::optional<XmlDocument> doc = XmlDocument::Parse(*xmlData, error);
    if (!doc) return fail({"XmlException", "the games list is not well-formed XML (" + error + ")"});
    const XmlNode* version = doc->Select(VersionNode);
    if (!version) return fail({"NullReferenceException", std::string("the games list has no ") + VersionNode});
    const std::optional<int> number = ParseNumber<int>(version->Text());
    if (!number)
        return fail({"FormatException",
                     "the games list's version \"" + version->Text().substr(0, 40) + "\" is not a whole number"});
    return *number;
}

// Reads and parses the stored file at each call, so the answer follows the disk and not the list
// in memory.
int SelfAdsMgr::CurRemoteSelfAdsXMLDataVersion() { return GetSelfAdsXMLDataVersion(ReadStoredCopy()); }

void SelfAdsMgr::HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig) {
    if (!remoteSelfGamesConfig) return;
    const int cur = CurRemoteSelfAdsXMLDataVersion();
    Log::Info("SelfAds: curRemoteSelfAdsXMLDataVersion: " + std::to_string(cur));
    const int next = GetSelfAdsXMLDataVersion(remoteSelfGamesConfig);
    Log::Info("SelfAds: remoteSelfAdsXMLDataVersion: " + std::to_string(next));
    // Only a higher version is taken: stored 3 against delivered 3 stops here, while a missing
    // copy (-1) against 3 goes on. An unreadable delivered list is -1 itself and can never be
    // higher.
    if (cur >= next) return;
    Analytics::Analytics::Event({"SelfAds", "UpdateRemoteSelfAdsXMLData", std::to_string(next)});
    if (!ParsingRemoteXMLData(remoteSelfGamesConfig)) return;
    // Written after the list proved good, through a temporary file and a rename.
    const std::string path = Tools::SdkTools::PathForFile(RemoteSelfAdsXMLData);
    // Without a usable path the list is not saved, yet it stays in use for this run.
    if (!path.empty())
        Tools::FileMgr().SaveFile(std::vector<uint8_t>(remoteSelfGamesConfig->begin(), remoteSelfGamesConfig->end()),
                                  path);
    DownloadRemoteData();
}

void SelfAdsMgr::DownloadRemoteData() {
    Tools::FileMgr files;
    // Only delivered games need files; the shipped ones take their pictures from the resources.
    for (const auto& ad : remoteSelfAdsList_) {
        for (const auto& [name, url] : {std::pair(ad->Icon, ad->IconURL), std::pair(ad->Image, ad->ImageURL)}) {
            // Checked before the name is made into a path, so that it stays one plain name inside
            // the folder. A name that fails, an empty one included, ends the whole pass, and later
            // games get no download from this call.
            if (!SelfAd::IsPictureFileName(name)) {
                const Failure f{"ArgumentException", "the picture name \"" + name.substr(0, 80) + "\" of " + ad->Name +
                                                         " is not a plain file name"};
                Log::Error("SelfAds: " + f.message);
                RaiseFailure("DownloadRemoteData", f);
                return;
            }
            // Files already present are not fetched again, so a later start asks only for what is
            // still missing.
            if (url.empty() || files.Exists(Tools::SdkTools::PathForFile(name))) continue;
            StartDownload(url, name);
        }
    }
}

void SelfAdsMgr::StartDownload(const std::string& url, const std::string& fileName) {
    if (!IsFetchableUrl(url)) {
        Log::Warning("SelfAds: the picture address of " + fileName + " is not an http or https address; skipped");
        return;
    }
    // The callback takes its own copy of the name and nothing of the game record, which may be
    // replaced while the download runs.
    StartRoutine(Tools::HttpDownload().GetData(url, [fileName](const std::vector<uint8_t>* data) {
        // A failed download leaves no file, so the next DownloadRemoteData tries it again.
        if (!data) return;
        // The size is tested before the decode, which spares decoding an oversized download.
        if (data->size() > kMaxPictureBytes) {
            Log::Warning("SelfAds: the picture " + fileName + " is larger than " + std::to_string(kMaxPictureBytes) +
                         " bytes; not kept");
            return;
        }
        // The decoded image is thrown away; this is only a test, and the original bytes are what
        // gets saved.
        if (!Image::Decode(fileName, *data)) {
            Log::Warning("SelfAds: the download of " + fileName + " is not a picture; not kept");
            return;
        }
        const std::string path = Tools::SdkTools::PathForFile(fileName);
        if (path.empty() || !Tools::FileMgr().SaveFile(*data, path)) return;
        // Comes after the save, so the next lookup decodes the new file instead of returning the
        // kept sprite.
        SelfAd::ForgetSprite(fileName);
    }));
}

// --- choice --------------------------------------------------------------------------------

float SelfAdsMgr::TotalWeight() const {
    // Delivered ranges start at the shipped end, so their last end already includes the shipped
    // weights: 20 in a line of 10 shipped and 10 delivered, not 10.
    if (!remoteSelfAdsList_.empty()) return remoteSelfAdsList_.back()->WeightEnd;
    if (!selfAdsList_.empty()) return selfAdsList_.back()->WeightEnd;
    return 0;
}

// Finds a game by its package, with weights playing no part. Shipped games are searched first, so
// they win when both lists hold the same package.
std::shared_ptr<SelfAd> SelfAdsMgr::GetSelfAd(const std::string& package) {
    for (const auto& ad : selfAdsList_)
        if (ad->Pacakge == package) {
            Log::Info("SelfAds: Get Self Ad:" + ad->Name + " at Local Config");
            return ad;
        }
    for (const auto& ad : remoteSelfAdsList_)
        if (ad->Pacakge == package) {
            Log::Info("SelfAds: Get Self Ad:" + ad->Name + " at Remote Config");
            return ad;
        }
    return nullptr;
}

std::shared_ptr<SelfAd> SelfAdsMgr::GetSelfAd(const ConfigAds* configAds) {
    // One entry of the caller's list is drawn and tried once. If the catalogue does not have that
    // package, the weighted choice below takes over, so the result can be a game outside the
    // caller's list.
    if (configAds && !configAds->empty()) {
        const int index = Random::Range(0, static_cast<int>(configAds->size()));
        if (auto ad = GetSelfAd((*configAds)[static_cast<size_t>(index)])) return ad;
    }
    const float total = TotalWeight();
    Log::Info("SelfAds: TotalWeight:" + Number(total));
    // A real draw in [0, total), so that fractional weights get their share.
    float r = 0;
    // With no weight at all the draw stays 0 and every range is empty, which leads to the fallback
    // at the end.
    if (total > 0) {
        r = Random::Value() * total;
        // Rounding, or a draw of exactly 1, can give the total itself, which lies outside the last
        // half-open range; the next lower float falls inside it.
        if (r >= total) r = std::nextafter(total, 0.0f);
    }
    Log::Info("SelfAds: Random Weight Value:" + Number(r));
    // With shipped games ending at 10 and a draw of 12.5, this loop finds nothing and the next one
    // returns the delivered game with [10,14).
    for (const auto& ad : selfAdsList_)
        if (ad->WeightStart <= r && r < ad->WeightEnd) {
            Log::Info("SelfAds: Get Self Ad:" + ad->Name + " at Local Config");
            return ad;
        }
    for (const auto& ad : remoteSelfAdsList_)
        if (ad->WeightStart <= r && r < ad->WeightEnd) {
            Log::Info("SelfAds: Get Self Ad:" + ad->Name + " at Remote Config");
            return ad;
        }
    // Reached when no range holds the draw, as when all weights are 0: the first shipped game
    // stands in, then the first delivered one, and null only for an empty catalogue.
    if (!selfAdsList_.empty()) return selfAdsList_.front();
    if (!remoteSelfAdsList_.empty()) return remoteSelfAdsList_.front();
    return nullptr;
}

// --- views ---------------------------------------------------------------------------------

bool SelfAdsMgr::IsPortrait() { return Screen::Width() < Screen::Height(); }

// Each call builds another canvas, so callers keep what they find in it. The new object is marked
// to survive scene loads, and the kept handles stay usable across them.
SceneObject* SelfAdsMgr::GetCanvas(const std::string& canvas) {
    auto layout = Resources::Load<ObjectTemplate>(canvas);
    if (!layout) {
        Log::Error("SelfAds: the canvas template " + canvas + " is missing");
        return nullptr;
    }
    SceneObject* object = Instantiate(*layout);
    if (World* world = World::Current()) world->DontDestroyOnLoad(object);
    return object;
}

// Accepts a null canvas, so the result of GetCanvas can be passed straight in; a failure there
// ends as null here.
SceneObject* SelfAdsMgr::FindPanel(SceneObject* canvas, const std::string& panelName) {
    Transform* child = canvas ? canvas->GetTransform()->Find(panelName) : nullptr;
    if (!child) {
        Log::Error("SelfAds: No " + panelName + " In SelfAdsCanvas");
        return nullptr;
    }
    return child->Owner();
}

Transform* SelfAdsMgr::BannerContainer() {
    // Portrait means width below height, so a square screen uses the landscape canvas.
    const bool portrait = IsPortrait();
    Handle<Transform>& cached = portrait ? bannerSelfAdsPanelV : bannerSelfAdsPanelH;
    // A handle whose object is gone gives null, and the container is then built again.
    if (Transform* alive = cached.Get()) return alive;
    SceneObject* canvas = GetCanvas(portrait ? BannerSelfAdsCanvasV : BannerSelfAdsCanvasH);
    SceneObject* panel = FindPanel(canvas, "Panel");
    if (!panel) return nullptr;
    cached = Handle<Transform>(panel->GetTransform());
    return panel->GetTransform();
}

GetSelfAdSource SelfAdsMgr::SourceFor(const ConfigAds* configAds) {
    // The list is copied because the source is called at later refreshes, when the caller's list
    // may no longer exist. The optional keeps a null list apart from an empty one.
    std::optional<ConfigAds> ads;
    if (configAds) ads = *configAds;
    return [self = Handle<SelfAdsMgr>(this), ads = std::move(ads)]() -> std::shared_ptr<SelfAd> {
        // Views may outlast the manager; they then get no game instead of using a dead pointer.
        SelfAdsMgr* mgr = self.Get();
        return mgr ? mgr->GetSelfAd(ads ? &*ads : nullptr) : nullptr;
    };
}

// Wraps a caller's handler so that a click first sends the named events and then goes on to the
// caller. Other states pass straight through, and a null caller is allowed. Handlers can be
// nested, which ShowBannerSelfAdCanvas relies on.
ActionAdState SelfAdsMgr::HandlerFor(std::vector<std::string> clickEvents, ActionAdState caller) {
    return [clickEvents = std::move(clickEvents), caller = std::move(caller)](VkSDK::Ad::AdState state) {
        if (state == VkSDK::Ad::AdState::OnAdClick)
            for (const auto& name : clickEvents) Analytics::Analytics::Event(name);
        if (caller) caller(state);
    };
}

namespace {
void OpenStoreOf(const std::shared_ptr<SelfAd>& game) {
    // A click can come while the view has no game, for instance after its source returned null.
    if (!game) {
        Log::Warning("SelfAds: a cross-promotion button was clicked without a game; no store page is opened");
        return;
    }
    SDKMgr::Download(game->Pacakge);
}
}  // namespace

// Each call makes a separate button and returns it; the manager keeps no record of it. The icon
// has no outside state handler, so its states serve only the click event. A null configAds means
// the plain weighted choice.
SdkSelfAds* SelfAdsMgr::ShowSelfAdIcon(AnchorPresets anchorPresets, Vector2 position, Transform* parent, Vector3 scale,
                                       const ConfigAds* configAds, float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowSelfAdIcon");
    SdkSelfAds* view = SdkSelfAds::CreateSelfAdIcon(anchorPresets, position, parent, scale);
    if (!view) return nullptr;
    view->Show(HandlerFor({"SelfAds_ShowSelfAdIcon_Click"}, nullptr), OpenStoreOf, refreshTime, SourceFor(configAds));
    return view;
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdBanner(ActionAdState actionAdState, Transform* parent,
                                         SdkSelfAds::BannerPosition position, SdkSelfAds::BannerSize size,
                                         Vector3 scale, const ConfigAds* configAds, float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowSelfAdBanner");
    SdkSelfAds* view = SdkSelfAds::CreateSelfAdBanner(position, size, parent, scale);
    // A missing template gives null before any handler is attached, so the caller's handler hears
    // nothing.
    if (!view) return nullptr;
    view->Show(HandlerFor({"SelfAds_ShowSelfAdBanner_Click"}, std::move(actionAdState)), OpenStoreOf, refreshTime,
               SourceFor(configAds));
    return view;
}

SdkSelfAds* SelfAdsMgr::ShowBannerSelfAdCanvas(ActionAdState actionAdState, SdkSelfAds::BannerPosition position,
                                               SdkSelfAds::BannerSize size, const ConfigAds* configAds,
                                               float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowBannerSelfAdCanvas");
    Transform* container = BannerContainer();
    if (!container) return nullptr;
    // ShowSelfAdBanner wraps this handler once more. One click therefore sends
    // SelfAds_ShowSelfAdBanner_Click, then SelfAds_ShowBannerSelfAdCanvas_Click, and then reaches
    // the caller.
    return ShowSelfAdBanner(HandlerFor({"SelfAds_ShowBannerSelfAdCanvas_Click"}, std::move(actionAdState)), container,
                            position, size, Vector3::One(), configAds, refreshTime);
}

void SelfAdsMgr::ShowMoreSelfAd(bool bShowExitBtn, const ConfigAds* configAds, float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowMoreSelfAd");
    Log::Info("Screen.width:" + std::to_string(Screen::Width()));
    const bool portrait = IsPortrait();
    // Taken by reference, so the assignment below fills the manager's own field for this
    // orientation.
    Handle<MoreSelfAdsPanel>& cached = portrait ? moreSelfAdsPanelV : moreSelfAdsPanelH;
    if (!cached.Get())
        cached = Handle<MoreSelfAdsPanel>(
            GetPanel<MoreSelfAdsPanel>(GetCanvas(portrait ? MoreAdsCanvasV : MoreAdsCanvasH),
                                       portrait ? MoreSelfAdsPanelVertical : MoreSelfAdsPanelHorizontal));
    // Read again through the handle, which is still empty when the canvas or its panel was not
    // found; a later call then tries anew.
    MoreSelfAdsPanel* panel = cached.Get();
    if (!panel) return;
    panel->ShowMoreSelfAd(HandlerFor({"SelfAds_ShowMoreSelfAd_Click"}, nullptr), SourceFor(configAds), refreshTime,
                          bShowExitBtn);
}

namespace {
// Returns the kept panel, or builds its canvas and keeps the new panel through the reference. A
// failed build leaves the handle empty and gives null, so every caller must check the result.
template <class T>
T* CachedPanel(SelfAdsMgr& mgr, Handle<T>& cached, const char* canvas, const char* panelName) {
    if (!cached.Get()) cached = Handle<T>(mgr.GetPanel<T>(mgr.GetCanvas(canvas), panelName));
    return cached.Get();
}
}  // namespace

void SelfAdsMgr::ShowFullSelfAds(ActionAdState actionAdState, const ConfigAds* configAds, float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowSelfFullAd");
    const bool portrait = IsPortrait();
    FullSelfAdsPanel* panel =
        CachedPanel(*this, portrait ? fullSelfAdsPanelV : fullSelfAdsPanelH, portrait ? FullAdsCanvasV : FullAdsCanvasH,
                    portrait ? FullSelfAdsPanelVertical : FullSelfAdsPanelHorizontal);
    if (!panel) return;
    panel->ShowFullSelfAd(HandlerFor({"SelfAds_ShowSelfFullAd_Click"}, std::move(actionAdState)), SourceFor(configAds),
                          refreshTime);
}

void SelfAdsMgr::ShowFullCenterSelfAds(ActionAdState actionAdState, const ConfigAds* configAds, float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowSelfFullCenterAd");
    const bool portrait = IsPortrait();
    FullCenterSelfAdsPanel* panel = CachedPanel(
        *this, portrait ? fullCenterSelfAdsPanelV : fullCenterSelfAdsPanelH, portrait ? FullAdsCanvasV : FullAdsCanvasH,
        portrait ? FullCenterSelfAdsPanelVertical : FullCenterSelfAdsPanelHorizontal);
    if (!panel) return;
    panel->ShowFullSelfAd(HandlerFor({"SelfAds_ShowSelfFullCenterAd_Click"}, std::move(actionAdState)),
                          SourceFor(configAds), refreshTime);
}

// Hands the reward to the panel and never calls it here. If the panel cannot be built, the method
// returns and the reward is dropped uncalled.
void SelfAdsMgr::ShowRewardSelfAds(ActionAdState actionAdState, std::function<void()> reward,
                                   const ConfigAds* configAds, float refreshTime) {
    Analytics::Analytics::Event("SelfAds_ShowSelfAdReward");
    const bool portrait = IsPortrait();
    FullSelfAdsPanel* panel =
        CachedPanel(*this, portrait ? fullSelfAdsPanelV : fullSelfAdsPanelH, portrait ? FullAdsCanvasV : FullAdsCanvasH,
                    portrait ? FullSelfAdsPanelVertical : FullSelfAdsPanelHorizontal);
    if (!panel) return;
    panel->ShowRewardSelfAd(HandlerFor({"SelfAds_ShowSelfAdReward_Click"}, std::move(actionAdState)), std::move(reward),
                            SourceFor(configAds), refreshTime);
}

void SelfAdsMgr::OpenSelfAdMarket() {
    // A null list skips the caller's choice and goes straight to the weighted draw. The result is
    // null only when both lists are empty.
    std::shared_ptr<SelfAd> game = GetSelfAd(static_cast<const ConfigAds*>(nullptr));
    if (!game) {
        Log::Warning("SelfAds: the catalogue is empty; there is no store page to open");
        return;
    }
    Tools::SdkTools::Download(game->Pacakge);
}

}  // namespace VkSDK::SelfAds
