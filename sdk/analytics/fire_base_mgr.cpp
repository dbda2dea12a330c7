// FireBaseMgr: the start-up check.
#include "sdk/analytics/fire_base_mgr.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "sdk/analytics/analytics.h"

namespace VkSDK {

namespace {
// Runs the analytics service's dependency check and opens the event queue when the answer arrives.
// Init raises a first event, finds the service and passes it a callback; OnDependencyCheck records
// the result in two flags that Analytics and later Init calls read. Without a service the flags
// stay false and names keep collecting.
std::shared_ptr<FireBaseMgr>& Shared() {
    static std::shared_ptr<FireBaseMgr> shared;
    return shared;
}
}  // namespace

std::shared_ptr<FireBaseMgr> FireBaseMgr::Instance() {
    auto& shared = Shared();
    if (!shared) shared = std::make_shared<FireBaseMgr>();
    return shared;
}

void FireBaseMgr::ResetProcessState() { Shared().reset(); }

void FireBaseMgr::Init(const RemoteConfig::RemoteConfigFetchCallBack& /*remoteConfigFetchCallBack*/) {
    // Only an available result stops a repeated Init; after any other answer, calling it again
    // starts a new check.
    if (FirebaseInitializedAvailable) return;
    Log::Info("Firebase: Initialize");
    Analytics::Analytics::Event({"InitSDK", "InitFirebase"});
    World* world = World::Current();
    auto* service = world ? world->GetService<AnalyticsService>() : nullptr;
    if (!service) {
        Log::Warning("Firebase: no analytics service; the dependency check cannot run and events stay queued");
        return;
    }
    // The weak pointer lets an answer that arrives after ResetProcessState be ignored. It requires
    // the object to be owned by a shared_ptr, as Instance arranges.
    std::weak_ptr<FireBaseMgr> self = weak_from_this();
    service->CheckAndFixDependencies([self](DependencyStatus status) {
        if (auto mgr = self.lock()) mgr->OnDependencyCheck(status);
    });
}

void FireBaseMgr::OnDependencyCheck(DependencyStatus status) {
    // This must be set before the event at the end, for that event then flushes the queue:
    // InitSDK_InitFirebase goes out first, followed by the name carrying the status.
    FirebaseInitialized = true;
    const std::string name = DependencyStatusName(status);
    if (status == DependencyStatus::Available) {
        Log::Info("Firebase: Available");
        FirebaseInitializedAvailable = true;
        Analytics::FireBaseAnalytics::InitializeFirebase();
    } else {
        Log::Error("Firebase: Could not resolve all Firebase dependencies: " + name);
        FirebaseInitializedAvailable = false;
    }
    Analytics::Analytics::Event({"InitSDK", "InitFirebase", name});
}

}  // namespace VkSDK
