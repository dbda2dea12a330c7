// ResetSdkProcessState implementation.
#include "sdk/sdk_process_state.h"

#include "sdk/analytics/analytics.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/config/sdk_config.h"
#include "sdk/config/sdk_keys.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "sdk/tools/facebook_sdk_script.h"
#include "sdk/tools/main_thread_dispatcher.h"
#include "sdk/tools/review.h"

// Calls the static reset of nine SDK classes in turn, so that a start-up can be repeated in one
// process. An SDK class that gains static state needs its reset added here, or that state carries
// over into the next run.
void ResetSdkProcessState() {
    using namespace VkSDK;
    Analytics::Analytics::ResetProcessState();
    FireBaseMgr::ResetProcessState();
    Config::SDKConfig::ResetProcessState();
    Config::SdkKeys::ResetProcessState();
    FacebookSDKScript::ResetProcessState();
    Tools::MainThreadDispatcher::ResetProcessState();
    Review::ResetProcessState();
    SelfAds::SelfAdsMgr::ResetProcessState();
    SDKMgr::ResetProcessState();
}
