// FireBaseMgr: owner of the analytics and remote-configuration wrappers and of the analytics
// service's start-up check (namespace VkSDK). Until the check has reported, whatever its
// answer, Analytics queues every name. One shared instance, made on first use; main thread.
#pragma once

#include <memory>

#include "platform/services/analytics_service.h"
#include "sdk/analytics/fire_base_analytics.h"
#include "sdk/analytics/fire_base_remote_config.h"

namespace VkSDK {

class FireBaseMgr : public std::enable_shared_from_this<FireBaseMgr> {
public:
    static std::shared_ptr<FireBaseMgr> Instance();

    // Starts the dependency check unless the service was already found available. The handler
    // is not kept: start-up never fetches remote values.
    void Init(const RemoteConfig::RemoteConfigFetchCallBack& remoteConfigFetchCallBack);

    Analytics::FireBaseAnalytics fireBaseAnalytics;
    RemoteConfig::FireBaseRemoteConfig fireBaseRemoteConfig;
    bool FirebaseInitialized = false;           // the check has reported
    bool FirebaseInitializedAvailable = false;  // and found the service available

    // Drops the shared instance (tests).
    static void ResetProcessState();

private:
    void OnDependencyCheck(DependencyStatus status);
};

}  // namespace VkSDK
