// SDKConfig: defaults, the shared record and the numbered composite getters.
#include "sdk/config/sdk_config.h"

#include "platform/core/log.h"
#include "sdk/config/sdk_config_imp.h"
#include "sdk/config/sdk_keys.h"

namespace VkSDK::Config {

namespace {
// The simulated ad network's sample units, answered with test advertisements.
constexpr const char* kSampleAppId = "sim-app-0000000000";
constexpr const char* kSampleBanner = "sim-sample/banner";
constexpr const char* kSampleAppOpen = "sim-sample/app-open";
constexpr const char* kSampleInterstitial = "sim-sample/interstitial";
constexpr const char* kSampleRewarded = "sim-sample/rewarded";

// Holds the one shared record. Code that kept a shared_ptr from before a Reset goes on seeing the
// old record.
std::shared_ptr<SDKConfig>& Shared() {
    static std::shared_ptr<SDKConfig> shared;
    return shared;
}

template <size_t N>
const std::string& Numbered(const std::array<std::string, N>& ids, int n, const char* name) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    // With six ids, 1 gives ids[0] and 6 gives ids[5], while 0 and 7 log a warning and return the
    // empty string.
    if (n < 1 || n > static_cast<int>(N)) {
        Log::Warning(std::string("SDKConfig: there is no ") + name + std::to_string(n));
        return none;
    }
    return ids[static_cast<size_t>(n - 1)];
}
}  // namespace

// Runs before the body of SDKConfigImp's constructor, so values the subclass assigns replace
// these. Of the release set only Appid and PackageName are filled here; the unit ids start empty.
SDKConfig::SDKConfig() {
    r.Appid = kSampleAppId;
    r.PackageName = "com.sortiegames.sdk";
    t.Appid = kSampleAppId;
    // Every numbered slot gets the same sample unit, so in test mode BannerID(1) and BannerID(6)
    // return equal ids.
    t.BannerID.fill(kSampleBanner);
    t.BannerID2.fill(kSampleBanner);
    t.OpenAdID1 = kSampleAppOpen;
    t.InterstitialAdID.fill(kSampleInterstitial);
    t.RewardedAdID.fill(kSampleRewarded);
    t.SecondAdsGameId = "sim-second-0000";
    t.SecondAdsInterstitialId = "sim-second/interstitial";
    t.SecondAdsRewardedId = "sim-second/rewarded";
    t.PackageName = "com.example.placeholder";
    ApplovinKey = SdkKeys::Get().mediationKey;
}

std::shared_ptr<SDKConfig> SDKConfig::Instance() {
    auto& shared = Shared();
    if (!shared) shared = std::make_shared<SDKConfigImp>();
    return shared;
}

// References returned by the getters point into the record, so they must not be kept across a
// Reset unless the old record is still held.
void SDKConfig::Reset() { Shared() = std::make_shared<SDKConfigImp>(); }
void SDKConfig::ResetProcessState() { Shared().reset(); }

const std::string& SDKConfig::BannerID(int n) const { return Numbered(Ids().BannerID, n, "BannerID"); }
// The trailing underscore in the label makes the warning match the id's name, for example
// BannerID2_4.
const std::string& SDKConfig::BannerID2(int n) const { return Numbered(Ids().BannerID2, n, "BannerID2_"); }
const std::string& SDKConfig::InterstitialAdID(int n) const {
    return Numbered(Ids().InterstitialAdID, n, "InterstitialAdID");
}
const std::string& SDKConfig::RewardedAdID(int n) const { return Numbered(Ids().RewardedAdID, n, "RewardedAdID"); }

}  // namespace VkSDK::Config
