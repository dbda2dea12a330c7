// Test: a developer behaviour of the SDK's test scene. On its first frame it opens the consent
// dialog with three sample privacy-policy addresses (the answer is logged as an error, so it
// stands out), then the terms-of-service dialog with two sample addresses. The addresses are
// ours and can be set in the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

class Test : public Behaviour {
public:
    std::vector<std::string> privacyPolicyUrls{"https://sortie-games.example/privacy",
                                               "https://sortie-games.example/privacy/ads",
                                               "https://sortie-games.example/privacy/analytics"};
    std::string termsOfServiceUrl = "https://sortie-games.example/terms";
    std::string termsPrivacyUrl = "https://sortie-games.example/privacy";

    void Start() override;
};
