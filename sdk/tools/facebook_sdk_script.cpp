// FacebookSDKScript: starting the social SDK.
#include "sdk/tools/facebook_sdk_script.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "sdk/config/sdk_keys.h"

namespace VkSDK {

namespace {
// The game's time scale when the social SDK covered it; empty while the game is shown.
std::optional<float> gScaleWhenHidden;

// Null without a world or without the service, so each caller tests the result.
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
    // The completion callback takes no arguments, so InitCallback looks the service up again and
    // judges success by IsInitialized. Both callbacks are static and do not depend on this
    // component staying alive.
    social->Init(Settings(), Locale, &FacebookSDKScript::OnHideGame, &FacebookSDKScript::InitCallback);
}

void FacebookSDKScript::InitCallback() {
    SocialService* social = Social();
    if (social && social->IsInitialized()) social->ActivateApp();
    else Log::Error("Failed to Initialize the Facebook SDK");
}

void FacebookSDKScript::OnHideGame(bool isGameShown) {
    if (!isGameShown) {
        // Only the first of several hide reports keeps the scale. With 1.5 running, a second
        // report would find 0 and keep that, and the game would stay frozen once uncovered.
        if (!gScaleWhenHidden) gScaleWhenHidden = Time::TimeScale();
        Time::SetTimeScale(0.0f);
        return;
    }
    if (!gScaleWhenHidden) return;  // shown without having been hidden: the scale stands
    Time::SetTimeScale(*gScaleWhenHidden);
    // Emptied so that the next hide reads the scale afresh. Presence is what counts, not the
    // value: a paused game keeps 0, which differs from empty.
    gScaleWhenHidden.reset();
}

void FacebookSDKScript::ResetProcessState() { gScaleWhenHidden.reset(); }

}  // namespace VkSDK
