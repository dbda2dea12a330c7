// The SDK's component registrations.
#include "sdk/register_sdk.h"

#include "platform/content/component_registry.h"
#include "platform/core/process_state.h"
#include "sdk/core/ad_layer.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/test_sdk.h"
#include "sdk/sdk_process_state.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "sdk/tools/facebook_sdk_script.h"
#include "sdk/tools/game_analytics_script.h"
#include "sdk/tools/game_analytics_settings_holder.h"
#include "sdk/tools/main_thread_dispatcher.h"
#include "sdk/tools/sdk_loading.h"

namespace {
// Connects the SDK to the process-state resets and to the component registry. Dropping the ad
// layer provider is a hook of its own because ResetSdkProcessState leaves the provider in place;
// code that calls only that function keeps its ad layer.
void ForgetAdLayer() { VkSDK::SetAdLayerProvider(nullptr); }
}  // namespace

// Has no guard of its own, so repeated calls rely on AddReset and Register accepting the same
// entry again.
void RegisterSdkComponents() {
    using namespace VkSDK;
    ProcessState::AddReset(&ResetSdkProcessState);
    ProcessState::AddReset(&ForgetAdLayer);
    ComponentRegistry::Register<SDKMgr>("SDKMgr");
    ComponentRegistry::Register<Tools::MainThreadDispatcher>("MainThreadDispatcher");
    ComponentRegistry::Register<SelfAds::SelfAdsMgr>("SelfAdsMgr");
    ComponentRegistry::Register<FacebookSDKScript>("FacebookSDKScript");
    ComponentRegistry::Register<GameAnalyticsScript>("GameAnalyticsScript");
    ComponentRegistry::Register<SdkLoading>("SdkLoading");
    // Field exposes a member to content under the given string, so renaming the member must leave
    // the string alone.
    ComponentRegistry::Register<TestSDK>("TestSDK")
        .Field("txtResult", &TestSDK::txtResult)
        .Field("Panel", &TestSDK::Panel);
    ComponentRegistry::Register<TestSelfAds>("TestSelfAds");
    ComponentRegistry::Register<TestFirebase>("TestFirebase");
    // Registered under a name that differs from the class name; content must use the string.
    ComponentRegistry::Register<GameAnalyticsSettingsHolder>("GameAnalyticsSettings")
        .Field("build", &GameAnalyticsSettingsHolder::build)
        .Field("infoLog", &GameAnalyticsSettingsHolder::infoLog);
}
