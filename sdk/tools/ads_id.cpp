// AdsId: the older store-page opener.
#include "sdk/tools/ads_id.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/android_bridge.h"
#include "platform/services/package_id.h"
#include "platform/services/store_links.h"
#include "sdk/tools/sdk_tools.h"

namespace {
// Opens a store page by one of two routes, chosen by asking the Android bridge whether the store
// app can be launched. Without a world or a bridge the answer is no, so the page goes to the URL
// opener. An invalid package id takes neither route.
AndroidBridge* Bridge() {
    World* world = World::Current();
    return world ? world->GetService<AndroidBridge>() : nullptr;
}
}  // namespace

bool AdsId::ChecakPacakge(const std::string& pName) {
    AndroidBridge* bridge = Bridge();
    if (!bridge) {
        Log::Info("exception: there is no Android bridge to ask for " + pName);
        return false;
    }
    return bridge->HasLaunchIntent(pName);
}

void AdsId::OpenGooglePlay(const std::string& pName) {
    if (!IsValidPackageId(pName)) {
        Log::Warning("AdsId: refused a package id that is not a valid store package id");
        return;
    }
    // The question is about the store app, not `pName`, which need not be installed.
    if (!ChecakPacakge(std::string(kStoreAppPackage))) {
        Application::OpenURL(MarketDetailsUri(pName));
        return;
    }
    std::string error;
    if (!VkSDK::Tools::SdkTools::OpenMarket1(pName, error)) Log::Error("AdsId: " + error);
}
