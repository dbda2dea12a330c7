// FacebookSDKScript: the social SDK's starter (namespace VkSDK), added to the SDK's object at
// start-up. When created it starts the social SDK with its settings (application id and client
// token from the keys file), or, when the SDK is already up (the boot scene was entered again),
// only tells it that the application was activated. While the social SDK covers the game, the
// game's time scale is 0.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/services/social_service.h"

namespace VkSDK {

class FacebookSDKScript : public Behaviour {
public:
    void Awake() override;

    // The start-up's completion: activation when the SDK reports itself initialised.
    static void InitCallback();
    // The SDK covering (false) or uncovering (true) the game.
    static void OnHideGame(bool isGameShown);

    static SocialSettings Settings();
    static constexpr const char* Locale = "en_US";
};

}  // namespace VkSDK
