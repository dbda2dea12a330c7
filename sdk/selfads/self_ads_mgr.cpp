// SelfAdsMgr: the persistent entry of the cross-promotion manager.
#include "sdk/selfads/self_ads_mgr.h"

#include "platform/core/log.h"
#include "sdk/core/persistent_instance.h"

namespace VkSDK::SelfAds {

namespace {
Handle<SelfAdsMgr>& Kept() {
    static Handle<SelfAdsMgr> kept;
    return kept;
}
}  // namespace

SelfAdsMgr* SelfAdsMgr::Instance() { return PersistentInstance(Kept(), "SelfAdsMgr"); }

void SelfAdsMgr::HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig) {
    if (!remoteSelfGamesConfig) return;
    Log::Info("SelfAds: a delivered games list arrived; this version keeps no catalogue");
}

}  // namespace VkSDK::SelfAds
