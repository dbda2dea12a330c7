// Banner: the view's life, loading and showing, and its events on the main thread.
#include "ads/banner.h"

#include "ads/unit_dispatch.h"
#include "platform/core/log.h"
#include "ads/ad_analytics.h"

namespace VkSDK::Ad {

using VkSDK::Config::AdBannerPosition;
using VkSDK::Config::AdBannerSize;

// Owns one network banner view at a time and turns the view's callbacks into calls of the unit's
// handlers. RequestAd has CreateAd replace the view and wire its events, then starts the load;
// Show and Hide act on whichever view is held. Callbacks go through PostToUnit and are applied
// only if their view is still the held one when they run.
Banner::Banner(int id, std::string adUnitId, bool isNpa, AdBannerSize size, AdBannerPosition position)
    : AdBase(id, std::move(adUnitId), isNpa, nullptr), m_AdSize(size), m_AdPosition(position) {}

Banner::~Banner() {
    if (m_BannerView) m_BannerView->Destroy();
}

AdNetwork::AdSize Banner::ToNetworkSize(AdBannerSize size) {
    switch (size) {
        case AdBannerSize::Banner:
            return AdNetwork::AdSize::Banner();
        case AdBannerSize::MediumRectangle:
            return AdNetwork::AdSize::MediumRectangle();
        case AdBannerSize::LargeBanner:
            return AdNetwork::AdSize::LargeBanner();
        case AdBannerSize::FullBanner:
            return {468, 60};
        case AdBannerSize::Leaderboard:
            return AdNetwork::AdSize::Leaderboard();
        case AdBannerSize::Adaptive:
            return {0, 50};  // as wide as the screen
    }
    // Reached by a value outside the enumeration, which gets the standard banner size.
    return AdNetwork::AdSize::Banner();
}

// Converts by number, so both enumerations must keep the same numbering; reordering either one
// would move banners without a compile error.
AdNetwork::AdPosition Banner::ToNetworkPosition(AdBannerPosition position) {
    return static_cast<AdNetwork::AdPosition>(static_cast<int>(position));
}

void Banner::CreateAd() {
    AdBase::CreateAd();
    if (m_BannerView) m_BannerView->Destroy();
    m_BannerView = AdNetwork::BannerView::Create(AdUnitId(), ToNetworkSize(m_AdSize), ToNetworkPosition(m_AdPosition));
    // The unit must already be owned by a shared_ptr, or shared_from_this throws; CreateAd
    // therefore cannot run from the constructor.
    std::weak_ptr<Banner> self = std::static_pointer_cast<Banner>(shared_from_this());
    // Weak, because the callbacks are stored in the view itself and a strong pointer would keep it
    // alive for good.
    std::weak_ptr<AdNetwork::BannerView> view = m_BannerView;
    // An event of a view the unit has replaced since is not the unit's any more.
    auto post = [self, view](std::function<void(Banner&)> action) {
        PostToUnit<Banner>(self, [view, action = std::move(action)](Banner& u) {
            // Tested when the action runs, not when the event is raised: if view B replaces A in
            // between, A's queued event is dropped. The null test keeps an expired view from
            // matching an empty m_BannerView.
            if (u.m_BannerView && u.m_BannerView == view.lock()) action(u);
        });
    };
    AdNetwork::BannerViewEvents events;
    events.onBannerAdLoaded = [post] { post([](Banner& u) { u.HandleOnAdLoaded(); }); };
    // The error is copied into the posted action, as the reference may be dead by the time it
    // runs.
    events.onBannerAdLoadFailed = [post](const AdNetwork::AdError& error) {
        post([error](Banner& u) { u.ReportLoadFailure(error); });
    };
    events.onAdFullScreenContentOpened = [post] { post([](Banner& u) { u.HandleOnAdOpening(); }); };
    events.onAdFullScreenContentClosed = [post] { post([](Banner& u) { u.HandleOnAdClosed(); }); };
    m_BannerView->SetEvents(std::move(events));
}

void Banner::RequestAd() {
    // Comes first so that the events are attached before LoadAd can report a result.
    CreateAd();
    m_BannerView->LoadAd(GetAdRequest());
}

void Banner::ReportLoadFailure(const AdNetwork::AdError& error) {
    Log::Info("AD: Banner AdFailedToLoad with message: " + error.ToString() + "Id:" + std::to_string(Id()));
    RaiseLoadFailure(*this, std::to_string(error.code), error.message);
    HandleOnAdFailedToLoad();
}

void Banner::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    // Before the first request there is no view, and only the base's part of the show happens.
    if (!m_BannerView) return;
    m_BannerView->Hide();
    m_BannerView->Show();
}

void Banner::Hide() {
    AdBase::Hide();
    if (m_BannerView) m_BannerView->Hide();
}

}  // namespace VkSDK::Ad
