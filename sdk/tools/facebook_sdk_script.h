// FacebookSDKScript: the social SDK's starter (namespace VkSDK), added to the SDK's object at
// start-up. When created it starts the social SDK with its settings (application id and client
// token from the keys file), or, when the SDK is already up (the boot scene was entered again),
// only tells it that the application was activated. While the social SDK covers the game, the
// game's time scale is 0; when it uncovers the game, the scale the game had before comes back
// (a paused game stays paused).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/services/social_service.h"

namespace VkSDK {

class FacebookSDKScript : public Behaviour {
public:
    void Awake() override;

    // The start-up's completion: activation when the SDK reports itself initialised.
    static void InitCallback();
    // The SDK covering (false) or uncovering (true) the game. Covering keeps the time scale it
    // finds; uncovering restores it. A repeated report of either changes nothing.
    static void OnHideGame(bool isGameShown);
    // Forgets a kept time scale (process reset).
    static void ResetProcessState();

    static SocialSettings Settings();
    static constexpr const char* Locale = "en_US";
};

}  // namespace VkSDK
