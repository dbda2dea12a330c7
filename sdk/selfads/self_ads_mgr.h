// SelfAdsMgr: the cross-promotion manager (namespace VkSDK::SelfAds), a component kept across
// scene loads. It keeps the catalogue of the maker's other games, read from games lists in XML
// from three sources (the shipped text resource "SelfAds/SelfAds", a newer list delivered by
// remote configuration, and the stored copy of that list), downloads the pictures of the
// delivered games, picks the next game by weight, and creates and drives the cross-promotion
// views. The SDK's start-up creates it and does not call Init, so in the game the lists stay
// empty and the views show their default pictures. Main thread only.
//
// Games list:
//   <GamesConfig><Version>3</Version><Games>
//     <Game><Name>..</Name><Pacakge>com.x.y</Pacakge><Icon>a.png</Icon><IconURL>https://..</IconURL>
//           <Image>b.png</Image><ImageURL>https://..</ImageURL><Weight>1.5</Weight></Game>
//   </Games></GamesConfig>
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "sdk/selfads/full_center_self_ads_panel.h"
#include "sdk/selfads/full_self_ads_panel.h"
#include "sdk/selfads/more_self_ads_panel.h"
#include "sdk/selfads/sdk_self_ads.h"
#include "sdk/selfads/self_ad.h"

namespace VkSDK::SelfAds {

class SelfAdsMgr : public Behaviour {
public:
    using SelfAdList = std::vector<std::shared_ptr<SelfAd>>;
    using ConfigAds = std::vector<std::string>;

    static constexpr const char* SelfAdsXMLPath = "SelfAds/SelfAds";
    static constexpr const char* MoreAdsCanvasH = "SelfAds/MoreAdsCanvasH";
    static constexpr const char* MoreAdsCanvasV = "SelfAds/MoreAdsCanvasV";
    static constexpr const char* BannerSelfAdsCanvasH = "SelfAds/BannerSelfAdsCanvasH";
    static constexpr const char* BannerSelfAdsCanvasV = "SelfAds/BannerSelfAdsCanvasV";
    static constexpr const char* FullAdsCanvasH = "SelfAds/FullAdsCanvasH";
    static constexpr const char* FullAdsCanvasV = "SelfAds/FullAdsCanvasV";
    static constexpr const char* MoreSelfAdsPanelHorizontal = "MoreSelfAdsPanelHorizontal";
    static constexpr const char* MoreSelfAdsPanelVertical = "MoreSelfAdsPanelVertical";
    static constexpr const char* FullSelfAdsPanelHorizontal = "FullSelfAdsPanelHorizontal";
    static constexpr const char* FullSelfAdsPanelVertical = "FullSelfAdsPanelVertical";
    static constexpr const char* FullCenterSelfAdsPanelHorizontal = "FullCenterSelfAdsPanelHorizontal";
    static constexpr const char* FullCenterSelfAdsPanelVertical = "FullCenterSelfAdsPanelVertical";
    static constexpr const char* RemoteSelfAdsXMLData = "RemoteSelfAdsXMLData";
    static constexpr const char* VersionNode = "GamesConfig/Version";
    static constexpr const char* GamesNode = "GamesConfig/Games";
    // Largest downloaded picture that is kept.
    static constexpr size_t kMaxPictureBytes = size_t(8) << 20;

    // The kept manager, else one found in the loaded scenes, else a new object "SelfAdsMgr".
    static SelfAdsMgr* Instance();

    // Loads the shipped list and the stored copy of the delivered list.
    void Init();
    // Offers a delivered list; taken only when its version is above the stored copy's.
    void HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig);

    // The next game to show: one of `configAds` when it names a known game, else by weight.
    std::shared_ptr<SelfAd> GetSelfAd(const ConfigAds* configAds);
    // The game with that package: shipped list first, then the delivered list; else null.
    std::shared_ptr<SelfAd> GetSelfAd(const std::string& package);

    float TotalWeight() const;
    const SelfAdList& SelfAdsList() const { return selfAdsList_; }
    const SelfAdList& RemoteSelfAdsList() const { return remoteSelfAdsList_; }
    // The stored copy's version, -1 without one.
    int CurRemoteSelfAdsXMLDataVersion();
    // The version of a list's text, -1 for none or an unreadable one.
    int GetSelfAdsXMLDataVersion(const std::optional<std::string>& xmlData);

    float RefreshAdIntervalTime = 10;

    SdkSelfAds* ShowSelfAdIcon(AnchorPresets anchorPresets, Vector2 position, Transform* parent, Vector3 scale,
                               const ConfigAds* configAds, float refreshTime);
    SdkSelfAds* ShowSelfAdBanner(ActionAdState actionAdState, Transform* parent, SdkSelfAds::BannerPosition position,
                                 SdkSelfAds::BannerSize size, Vector3 scale, const ConfigAds* configAds,
                                 float refreshTime);
    SdkSelfAds* ShowBannerSelfAdCanvas(ActionAdState actionAdState, SdkSelfAds::BannerPosition position,
                                       SdkSelfAds::BannerSize size, const ConfigAds* configAds, float refreshTime);
    void ShowMoreSelfAd(bool bShowExitBtn, const ConfigAds* configAds, float refreshTime);
    void ShowFullSelfAds(ActionAdState actionAdState, const ConfigAds* configAds, float refreshTime);
    void ShowFullCenterSelfAds(ActionAdState actionAdState, const ConfigAds* configAds, float refreshTime);
    void ShowRewardSelfAds(ActionAdState actionAdState, std::function<void()> reward, const ConfigAds* configAds,
                           float refreshTime);
    // The store page of the next game; with an empty catalogue one warning and nothing else.
    void OpenSelfAdMarket();

    // A new instance of a canvas template, kept across scene loads; nullptr (logged) without one.
    SceneObject* GetCanvas(const std::string& canvas);
    // The child `panelName` of `canvas` with a new T on it; nullptr (logged) without the child.
    template <class T>
    T* GetPanel(SceneObject* canvas, const std::string& panelName) {
        SceneObject* child = FindPanel(canvas, panelName);
        if (!child) return nullptr;
        T* panel = child->AddComponent<T>();
        panel->Bind();
        return panel;
    }

    // The cached views (empty until first used for that orientation).
    MoreSelfAdsPanel* MoreSelfAdsPanelFor(bool portrait) const {
        return (portrait ? moreSelfAdsPanelV : moreSelfAdsPanelH).Get();
    }
    FullSelfAdsPanel* FullSelfAdsPanelFor(bool portrait) const {
        return (portrait ? fullSelfAdsPanelV : fullSelfAdsPanelH).Get();
    }
    FullCenterSelfAdsPanel* FullCenterSelfAdsPanelFor(bool portrait) const {
        return (portrait ? fullCenterSelfAdsPanelV : fullCenterSelfAdsPanelH).Get();
    }
    Transform* BannerSelfAdsPanelFor(bool portrait) const {
        return (portrait ? bannerSelfAdsPanelV : bannerSelfAdsPanelH).Get();
    }

    // Drops the kept instance (process state).
    static void ResetProcessState();

private:
    enum class ParseResult { Complete, Failed };
    using AddSelfAd = std::function<void(std::shared_ptr<SelfAd>)>;

    ParseResult ParsingXMLData(const std::optional<std::string>& xmlData, const AddSelfAd& addSelfAdToList);
    void AddLocalSelfAd(std::shared_ptr<SelfAd> selfAd);
    // Parses a delivered list into a new list; replaces the current one only when it parses.
    bool ParsingRemoteXMLData(const std::optional<std::string>& xmlData);
    void DownloadRemoteData();
    void StartDownload(const std::string& url, const std::string& fileName);
    // The stored copy's text; nullopt when missing (warned) or unreadable (error).
    std::optional<std::string> ReadStoredCopy();
    bool IsOwnPackage(const SelfAd& selfAd) const;
    static bool IsPortrait();
    SceneObject* FindPanel(SceneObject* canvas, const std::string& panelName);
    Transform* BannerContainer();
    // The game source handed to a view.
    GetSelfAdSource SourceFor(const ConfigAds* configAds);
    // The view handler: the click event on OnAdClick, then every state to the caller.
    static ActionAdState HandlerFor(std::vector<std::string> clickEvents, ActionAdState caller);

    SelfAdList selfAdsList_;
    SelfAdList remoteSelfAdsList_;
    Handle<MoreSelfAdsPanel> moreSelfAdsPanelH, moreSelfAdsPanelV;
    Handle<FullSelfAdsPanel> fullSelfAdsPanelH, fullSelfAdsPanelV;
    Handle<FullCenterSelfAdsPanel> fullCenterSelfAdsPanelH, fullCenterSelfAdsPanelV;
    Handle<Transform> bannerSelfAdsPanelH, bannerSelfAdsPanelV;
};

}  // namespace VkSDK::SelfAds
