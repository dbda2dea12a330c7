// FacebookSDKScript: starting the social SDK.
#include "sdk/tools/facebook_sdk_script.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "sdk/config/sdk_keys.h"

namespace VkSDK {

namespace {
SocialService* Social() {
    World* world = World::Current();
    return world ? world->GetService<SocialService>() : nullptr;
}
}  // namespace

SocialSettings FacebookSDKScript::Settings() {
    const auto& keys = Config::SdkKeys::Get();
    SocialSettings settings;
    settings.appId = keys.socialAppId;
    settings.clientToken = keys.socialClientToken;
    return settings;
}

void FacebookSDKScript::Awake() {
    SocialService* social = Social();
    if (!social) {
        Log::Info("VkSDK: no social SDK in this build; it is not started");
        return;
    }
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    social->Init(Settings(), Locale, &FacebookSDKScript::OnHideGame, &FacebookSDKScript::InitCallback);
}

void FacebookSDKScript::InitCallback() {
    SocialService* social = Social();
    if (social && social->IsInitialized()) social->ActivateApp();
    else Log::Error("Failed to Initialize the Facebook SDK");
}

void FacebookSDKScript::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace VkSDK
