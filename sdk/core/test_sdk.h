// The SDK's developer behaviours for its test scene (namespace VkSDK): TestSDK, a panel whose
// buttons reach every SDK feature (their layout binds each button's click to the action of
// the method's name); TestSelfAds, which opens the more-games panel; and TestFirebase, which
// keeps an analytics-service manager of its own. The game's own scenes never hold them.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_action_target.h"

namespace VkSDK {

class FireBaseMgr;

class TestSDK : public Behaviour, public UiActionTarget {
public:
    Handle<Text> txtResult;   // set in the scene, not written
    Handle<Transform> Panel;  // where the cross-promotion test views go

    void Awake() override;
    // Starts the SDK as the boot scene does, then logs the interstitial's last close time.
    void Start() override;

    void Rate();
    void ShowSelfFullAds();
    void ShowFullSelfAds();
    void ShowSelfRewardAds();
    void ShowBannerSelfAds();
    void ShowBigBannerSelfAds();
    void ShowBannerSelfAdsCanvas();
    void ShowIconSelfAds();
    void ShowMoreSelfAds();
    void ShowFullCenterSelfAds();
    void ShowSelfAdMarket();
    void ShowFullads();
    void ShowReward();
    void ShowAppOpen();
    void ShowBanner();
    void ShowBanner2();
    void HideBanner();
    void GDPR();
    void TermService();
    void ShowPrivacy();
    void GDPRAccpet(bool result);
    void EnableEvent();
    void DisableEvent();
    void EnableMediationTestSuite();
    void LoadPlayScene();
    void LoadMenuScene();
    // Fetches the remote configuration with the start-up's handler: nothing else in the system
    // starts a fetch, so this is where it is seen.
    void FetchRemoteConfig();
};

class TestSelfAds : public Behaviour {
public:
    void Start() override;
};

class TestFirebase : public Behaviour {
public:
    void Start() override;
    void InitFirebase() {}
    void FetchData() {}
    void Update() override {}
    const std::shared_ptr<FireBaseMgr>& OwnFireBaseMgr() const { return m_FireBaseMgr; }

private:
    std::shared_ptr<FireBaseMgr> m_FireBaseMgr;
};

}  // namespace VkSDK
