// AppOpen: the network unit of the app-open format (namespace VkSDK::Ad). A request lets go of
// its current and previous ad objects, which are destroyed 5 real seconds later by a routine on
// the dispatcher's object (or by the unit's end, whichever comes first); an opening moves the
// shown object aside. It counts as loaded while it holds a current object.
#pragma once

#include <vector>

#include "ads/full_screen_unit.h"
#include "platform/core/routine.h"
#include "platform/services/ads/app_open_ad.h"

namespace VkSDK::Ad {

class AppOpen : public FullScreenUnit {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the source's own
    static constexpr float kDisposeDelaySeconds = 5;

    AppOpen(int id, std::string adUnitId, bool isNpa);
    ~AppOpen() override;

    bool IsLoadedFromAdInstance() const override;
    void CreateAd() override;

protected:
    void RequestAd() override;
    std::shared_ptr<AdNetwork::FullScreenAd> Current() const override { return m_AppOpenAd; }
    void TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) override;
    void ShowCurrent() override;
    void OnOpened(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) override;
    std::string ShowFailedLine(const std::string& errorText) const override;

private:
    void DisposeLater(std::shared_ptr<AdNetwork::FullScreenAd> ad);
    static Routine DisposeAfterDelay(std::weak_ptr<AdNetwork::FullScreenAd> ad);

    std::shared_ptr<AdNetwork::FullScreenAd> m_AppOpenAd;
    std::shared_ptr<AdNetwork::FullScreenAd> m_TmpAppOpenAd;
    std::vector<std::shared_ptr<AdNetwork::FullScreenAd>> disposing_;  // let go of, not yet destroyed
};

}  // namespace VkSDK::Ad
