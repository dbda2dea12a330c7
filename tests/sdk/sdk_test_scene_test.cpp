// The SDK's test scene as shipped: TestSDK starts the SDK on its first frame, and every button of
// its panel reaches its facade call (the ad layer is a recording fake; the cross-promotion views
// are the shipped layouts over an empty catalogue, as in the game).
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/application.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/register_ui.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/test_sdk.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "sdk/tools/sdk_loading.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/sdk/fake_ad_layer.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::SelfAds::SdkSelfAds;
using VkSDK::SelfAds::SelfAdsMgr;

// Reads the whole scene file into a string. A file that cannot be opened gives an empty string and
// no error here.
std::string SceneText(const std::string& name) {
    std::ifstream in(Application::AssetsPath() + "/Scenes/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loads the shipped scene and runs its first frame in the constructor, so a test body begins with
// the SDK already started by the scene itself.
class SdkTestSceneTest : public SdkTest {
protected:
    SdkTestSceneTest() {
        // Registration and the ad layer provider come before the scene is loaded, because the
        // scene's components are built on loading and start the SDK on the step that follows.
        RegisterUiComponents();
        // Files written by the SDK go to the temporary folder and not to a real profile.
        world.Device().persistentDataPath = folder.Path().string();
        world.Device().openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        VkSDK::SetAdLayerProvider([this] { return &ads; });
        // The panel's scene has index 0; Play is an empty scene that exists as a target for the
        // load button.
        world.UseScenes({{"SDKTest", SceneText("SDKTest")}, {"Play", R"({"objects": []})"}});
        world.LoadScene(0);
        world.Step(1);
    }
    // Finds a button by its path below the canvas and clicks it. The assertions leave this helper
    // only, so a missing button fails the test but the caller carries on with its next statement.
    void Press(const std::string& name) {
        Transform* t = world.GetWorld().Find("Canvas")
                           ? world.GetWorld().Find("Canvas")->GetTransform()->Find("TestSDK/" + name)
                           : nullptr;
        ASSERT_NE(t, nullptr) << name;
        Button* b = t->Owner()->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << name;
        b->Click();
    }
    // Collects the views among the direct children of the panel in child order, so a newly added
    // view is found at the end.
    std::vector<SdkSelfAds*> ViewsUnderPanel() {
        std::vector<SdkSelfAds*> out;
        Transform* panel = world.GetWorld().Find("Canvas")->GetTransform()->Find("TestSDK/Panel");
        for (Transform* c : panel->Children())
            if (auto* v = c->Owner()->GetComponent<SdkSelfAds>()) out.push_back(v);
        return out;
    }
    // Dereferences the instance unchecked, which relies on the start-up in the constructor having
    // created it.
    SelfAdsMgr& Catalogue() { return *SelfAdsMgr::Instance(); }

    TempFolder folder;
    fake::AdLayer ads;
    std::vector<std::string> opened;
};

TEST_F(SdkTestSceneTest, ThePanelStartsTheSdkOnItsFirstFrame) {
    ASSERT_NE(world.GetWorld().FindObjectOfType<VkSDK::TestSDK>(), nullptr);
    ASSERT_NE(world.GetWorld().FindObjectOfType<VkSDK::TestFirebase>(), nullptr);
    // No test code called InitSDK; the first frame of the scene did.
    EXPECT_TRUE(VkSDK::SDKMgr::Instance()->IsInitedSDK());
    EXPECT_EQ(ads.inits, 1);
    EXPECT_TRUE(world.Logs().Contains("Interstitial LastCloseAdTime: 0"));
    EXPECT_NE(world.GetWorld().FindObjectOfType<VkSDK::TestFirebase>()->OwnFireBaseMgr(), nullptr);
    // The Firebase test panel works on a manager of its own, separate from the shared one.
    EXPECT_NE(world.GetWorld().FindObjectOfType<VkSDK::TestFirebase>()->OwnFireBaseMgr(),
              VkSDK::FireBaseMgr::Instance());
}

// The rows share one scene and run in table order, so their counts build on each other: the views
// under the panel go from 1 to 2 to 4, and the banner calls from 1 to 2 to 3. Moving or adding a
// row changes the numbers expected after it.
TEST_F(SdkTestSceneTest, EveryButtonReachesItsFacadeCall) {
    struct Case {
        const char* button;
        // Called once, right after the press. Besides checking, it may hide the panel or step the
        // world for the sake of the rows that follow.
        std::function<bool()> reached;
    } cases[] = {
        {"Rate", [&] { return world.Logs().Contains("Rate: "); }},
        {"ShowSelfFullAds",
         [&] {
             auto* p = Catalogue().FullSelfAdsPanelFor(false);
             // The state is read before Hide, and the pointer is tested first so that a missing
             // panel gives false and not a crash.
             const bool up = p && p->IsUp() && p->MaxCountDown() == 5.0f;
             // The next two rows look at the same panel, so leaving it up would let them pass
             // without their buttons doing anything.
             if (p) p->Hide();
             return up;
         }},
        {"ShowFullSelfAds",
         [&] {
             auto* p = Catalogue().FullSelfAdsPanelFor(false);
             const bool up = p && p->IsUp();
             if (p) p->Hide();
             return up;
         }},
        {"ShowSelfRewardAds",
         [&] {
             auto* p = Catalogue().FullSelfAdsPanelFor(false);
             // The reward form lasts at least 15 s, against 5 s for the first row, and stops game
             // time while it is up.
             const bool up = p && p->IsUp() && p->MaxCountDown() >= 15.0f && Time::TimeScale() == 0.0f;
             if (p) p->Hide();
             // Hiding has to restore the time scale to 1, which is read here after the panel has
             // gone.
             return up && Time::TimeScale() == 1.0f;
         }},
        {"ShowBannerSelfAds",
         [&] {
             auto v = ViewsUnderPanel();
             return v.size() == 1 && v[0]->GetBannerSize() == SdkSelfAds::BannerSize::Banner;
         }},
        {"ShowBigBannerSelfAds",
         [&] {
             auto v = ViewsUnderPanel();
             // The first banner is still there, so the new one is the second entry.
             return v.size() == 2 && v[1]->GetBannerSize() == SdkSelfAds::BannerSize::MediumRectangle;
         }},
        {"ShowBannerSelfAdsCanvas",
         [&] {
             // This banner is placed under a parent of its own, which is why the child is counted
             // there and not in the test panel.
             Transform* c = Catalogue().BannerSelfAdsPanelFor(false);
             return c && c->ChildCount() == 1;
         }},
        {"ShowIconSelfAds", [&] { return ViewsUnderPanel().size() == 4; }},
        {"ShowMoreSelfAds",
         [&] {
             auto* p = Catalogue().MoreSelfAdsPanelFor(false);
             const bool up = p && p->IsUp();
             if (p) p->Hide();
             return up;
         }},
        {"ShowFullCenterSelfAds",
         [&] {
             auto* p = Catalogue().FullCenterSelfAdsPanelFor(false);
             const bool up = p && p->IsUp();
             if (p) p->Hide();
             return up;
         }},
        {"ShowSelfAdMarket",
         [&] { return world.Logs().Count("SelfAds: the catalogue is empty; there is no store page to open") == 1; }},
        {"ShowFullads",
         [&] {
             // The button first logs whether an ad is loaded and then asks for it, so both traces
             // are expected although the fake has nothing loaded.
             return world.Logs().Contains("Interstitial IsLoaded: False") &&
                    ads.interstitial.calls == std::vector<std::string>{"ShowInterstitial fu"};
         }},
        {"ShowReward",
         [&] {
             return world.Logs().Contains("Reward IsLoaded: False") &&
                    ads.reward.calls ==
                        std::vector<std::string>{"ShowReward over / Ad Load Failed, Please Try Again Later!"};
         }},
        {"ShowAppOpen", [&] { return ads.appOpen.calls == std::vector<std::string>{"ShowOpenAd over"}; }},
        {"ShowBanner",
         [&] {
             // The loading overlay must also be up at this point, which the recorded call alone
             // would not show.
             return world.Logs().Contains("Banner IsLoaded: False") && !VkSDK::SdkLoading::IsHide() &&
                    ads.banner.calls == std::vector<std::string>{"ShowBanner top"};
         }},
        {"ShowBanner2", [&] { return ads.banner.calls.size() == 2 && ads.banner.calls[1] == "ShowBanner top"; }},
        {"HideBanner", [&] { return ads.banner.calls.size() == 3 && ads.banner.calls[2] == "HideAd"; }},
        {"GDPR", [&] { return static_cast<bool>(ads.consentAnswer); }},
        {"TermService", [&] { return ads.termsShown == 1; }},
        {"ShowPrivacy", [&] { return !opened.empty() && opened.back() == "https://sortie-games.example/"; }},
        {"GDPRAccpetTrue", [&] { return world.Logs().Contains("GDPRAccpet Result: True"); }},
        {"GDPRAccpetFalse", [&] { return world.Logs().Contains("GDPRAccpet Result: False"); }},
        {"DisableEvent", [&] { return !VkSDK::Analytics::Analytics::IsEnableAnalytics(); }},
        {"EnableEvent", [&] { return VkSDK::Analytics::Analytics::IsEnableAnalytics(); }},
        {"EnableMediationTestSuite", [&] { return !world.Logs().Contains("offers the action"); }},
        {"FetchRemoteConfig", [&] { return world.Logs().Contains("Firebase: Fetching data..."); }},
        {"LoadPlayScene",
         [&] {
             // The load finishes over the following frames, so the active scene is read after
             // three steps. This row stays last because the empty Play scene has no canvas to
             // press.
             world.Step(3);
             return SceneManager::GetActiveScene().name == "Play";
         }},
    };
    for (const Case& c : cases) {
        // Names the button in any failure below, including one raised inside Press.
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_TRUE(c.reached());
    }
}

TEST_F(SdkTestSceneTest, TheMenuButtonLoadsSceneZero) {
    // Replaces the scene list so that index 0 is the menu; the fixture's own list has the panel
    // there, and a load of scene 0 would prove nothing.
    world.UseScenes({{"Menu", R"({"objects": []})"}, {"SDKTest", SceneText("SDKTest")}});
    world.LoadScene(1);
    world.Step(1);
    Press("LoadMenuScene");
    world.Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

}  // namespace
