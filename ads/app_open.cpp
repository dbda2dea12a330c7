// AppOpen: load for the configured orientation, show, and the delayed release of old objects.
#include "ads/app_open.h"

#include <algorithm>

#include "platform/core/log.h"
#include "sdk/config/sdk_config.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::Ad {

// Holds two ad slots: the current ad, filled by a finished load, and the previous one, filled when
// the current ad opens. RequestAd empties both through CreateAd and starts a load; TakeLoaded
// stores the result, ShowCurrent shows it, and OnOpened moves it aside, so the unit stops counting
// as loaded once its ad is on screen. Objects leaving a slot go through DisposeLater, while the
// destructor releases at once whatever is left.
AppOpen::AppOpen(int id, std::string adUnitId, bool isNpa)
    : FullScreenUnit(ADType::OpenAd,
                     {"App open ad", "OpenAd", "App Open ad loaded. Please background the app and return.",
                      "App open ad failed to load with error: ", true, "AD: OpenAd AdOpening, Id:", true},
                     id, std::move(adUnitId), isNpa) {}

AppOpen::~AppOpen() {
    Release(m_AppOpenAd);
    Release(m_TmpAppOpenAd);
    for (auto& ad : disposing_) Release(ad);
}

bool AppOpen::IsLoadedFromAdInstance() const {
    if (!m_AppOpenAd) return false;
    Log::Info("AD: AppOpenAd Check IsLoaded : True , Id:" + IdText());
    return true;
}

void AppOpen::CreateAd() {
    AdBase::CreateAd();
    DisposeLater(std::move(m_AppOpenAd));
    DisposeLater(std::move(m_TmpAppOpenAd));
    m_AppOpenAd.reset();
    m_TmpAppOpenAd.reset();
}

void AppOpen::DisposeLater(std::shared_ptr<AdNetwork::FullScreenAd> ad) {
    if (!ad) return;
    // Kept in the list until the routine has destroyed it, so that it is destroyed at the
    // unit's end at the latest, also when the dispatcher drops the routine.
    disposing_.push_back(ad);
    // The routine gets only a weak pointer; the entry in disposing_ is what keeps the ad alive
    // through the delay.
    VkSDK::Tools::MainThreadDispatcher::executeCoroutine(DisposeAfterDelay(ad));
    // Finished entries are swept only here, so an ad destroyed after its 5 seconds stays listed
    // until the next one is let go or the unit ends.
    std::erase_if(disposing_, [](const auto& a) { return a->IsDestroyed(); });
}

// Static, with its argument by value, because the routine can outlast the unit: it must not touch
// members, and a failed lock means the ad is already gone.
Routine AppOpen::DisposeAfterDelay(std::weak_ptr<AdNetwork::FullScreenAd> ad) {
    co_await WaitRealSeconds(kDisposeDelaySeconds);
    if (auto a = ad.lock()) a->Destroy();
}

void AppOpen::RequestAd() {
    CreateAd();
    // Out-of-range settings are pulled to the nearest end before the cast: 0 becomes 1, 7 becomes
    // 4.
    auto orientation = static_cast<AdNetwork::ScreenOrientation>(
        std::clamp(static_cast<int>(VkSDK::Config::SDKConfig::Instance()->AppOpenScreenOrientation), 1, 4));
    AdNetwork::AppOpenAd::Load(AdUnitId(), orientation, GetAdRequest(), LoadCompletionFor<AdNetwork::AppOpenAd>());
}

void AppOpen::TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) {
    // The same object delivered again must not be scheduled for destruction while it stays
    // current.
    if (m_AppOpenAd != ad) DisposeLater(std::move(m_AppOpenAd));
    m_AppOpenAd = std::move(ad);
}

// Needs a current ad, since m_AppOpenAd is dereferenced untested. The downcast holds because
// RequestAd loads only AdNetwork::AppOpenAd objects.
void AppOpen::ShowCurrent() {
    if (!m_AppOpenAd->CanShowAd()) {
        PostShowFailure("the ad cannot be shown");
        return;
    }
    std::static_pointer_cast<AdNetwork::AppOpenAd>(m_AppOpenAd)->Show();
}

void AppOpen::OnOpened(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) {
    // An opening reported by an ad that is no longer current leaves both slots alone.
    if (ad != m_AppOpenAd) return;
    if (m_TmpAppOpenAd != m_AppOpenAd) DisposeLater(std::move(m_TmpAppOpenAd));
    m_TmpAppOpenAd = std::move(m_AppOpenAd);
    m_AppOpenAd.reset();
}

std::string AppOpen::ShowFailedLine(const std::string& errorText) const {
    return "AD: OpenAd FailedToShow, Id:" + IdText() + ", Error: " + errorText;
}

}  // namespace VkSDK::Ad
