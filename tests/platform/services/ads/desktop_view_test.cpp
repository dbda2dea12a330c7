// What the player sees of the simulated network on the desktop: banner strips, the full-screen
// ad with its count-down and close button during held frames, and the consent kit's widgets.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/scripted_input_source.h"
#include "platform/services/ads/banner_view.h"
#include "platform/services/ads/privacy_policy_link.h"
#include "platform/services/ads/register_consent_kit.h"
#include "platform/services/ads/sliding_toggle.h"
#include "platform/services/ads/ui_ad_presenter.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/services/ads/network_fixture.h"

using namespace SimAds;

namespace {

class DesktopViewTest : public simads_test::NetworkTest {
protected:
    DesktopViewTest() {
        RegisterUiComponents();
        RegisterConsentKitComponents();
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        world.GetWorld().AddService(std::make_unique<InputService>(std::move(source)));
        world.GetWorld().AddService(std::make_unique<UiSystem>());
        auto presenter = std::make_unique<UiAdPresenter>();
        view = presenter.get();
        service_->SetPresenter(std::move(presenter));
    }
    void Frame() { world.GetWorld().Tick(0.1f, 0.1); }
    ScriptedInputSource* input = nullptr;
    UiAdPresenter* view = nullptr;
};

TEST_F(DesktopViewTest, LoadedVisibleBannersAreDrawnAsStripsAtTheirPosition) {
    auto banner = BannerView::Create("sim/test/banner", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    world.StepSeconds(1.9f);
    EXPECT_EQ(view->BannerCount(), 0u);  // not loaded yet
    world.StepSeconds(0.3f);
    EXPECT_EQ(view->BannerCount(), 1u);
    SceneObject* strip = world.GetWorld().Find("SimBanner");
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->GetComponent<RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), Vector2(0.5f, 1));  // along the top edge
    banner->Hide();
    world.Step();
    EXPECT_EQ(view->BannerCount(), 0u);
    banner->Show();
    world.Step();
    EXPECT_EQ(view->BannerCount(), 1u);
    banner->Destroy();
    world.Step();
    EXPECT_EQ(world.GetWorld().Find("SimBanner"), nullptr);
}

TEST_F(DesktopViewTest, TheFullScreenAdCoversTheGameAndItsCloseButtonEndsIt) {
    auto ad = LoadInterstitial();
    ad->Show();
    Frame();  // the first held frame builds the ad's screen
    ASSERT_NE(view->FullScreen(), nullptr);
    EXPECT_FALSE(view->CloseButton()->Owner()->ActiveSelf());  // not offered in the first second
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(view->CloseButton()->Owner()->ActiveSelf());
    view->CloseButton()->Click();
    Frame();
    Frame();
    EXPECT_FALSE(Net().IsFullScreenShowing());
    EXPECT_FALSE(service_->HoldsGameFrames());
    EXPECT_EQ(view->FullScreen(), nullptr);
    ad->Destroy();
}

TEST_F(DesktopViewTest, TheRewardedAdCountsDownToItsReward) {
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("sim/test/rewarded", {}, [&](auto a, auto) { ad = a; });
    world.StepSeconds(2.1f);
    ASSERT_TRUE(ad);
    bool rewarded = false;
    ad->Show([&](const Reward&) { rewarded = true; });
    Frame();
    EXPECT_EQ(view->Countdown()->text, "Reward in 10 s");
    for (int i = 0; i < 35; ++i) Frame();
    EXPECT_EQ(view->Countdown()->text, "Reward in 7 s");
    while (service_->HoldsGameFrames()) Frame();
    EXPECT_TRUE(rewarded);
    ad->Destroy();
}

TEST_F(DesktopViewTest, SlidingToggleFlipsOnATapAndSlidesInRealTime) {
    SceneObject* root = world.Spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Switch", "components": [{"type": "RectTransform", "sizeDelta": [96, 44]},
            {"type": "Image"}, {"type": "SlidingToggle", "knob": {"ref": "Canvas/Switch/Knob"},
             "track": {"ref": "Canvas/Switch"}, "travel": 48, "slideSeconds": 0.2}],
          "children": [{"name": "Knob", "components": [{"type": "RectTransform", "anchoredPosition": [-24, 0],
             "sizeDelta": [40, 40]}, {"type": "Image", "raycastTarget": false}]}]}]})");
    ASSERT_NE(root, nullptr);
    auto* toggle = world.GetWorld().Find("Switch")->GetComponent<SlidingToggle>();
    auto* knob = world.GetWorld().Find("Knob")->GetComponent<RectTransform>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    world.Step();
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 24);  // on, knob at the end of its travel
    Time::SetTimeScale(0);                            // a paused game: the knob still slides
    input->FingerDown(0, {640, 360});
    world.Step(1, 0.05f);
    input->FingerUp(0, {640, 360});
    world.Step(1, 0.05f);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_GT(knob->AnchoredPosition().x, -24);  // on its way
    world.Step(5, 0.05f);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, -24);
    EXPECT_EQ(toggle->track->color, toggle->offColor);
    toggle->SetValue(false);  // no change, no notice
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DesktopViewTest, PrivacyPolicyLinkShowsItsNameAndOpensItsAddress) {
    std::vector<std::string> opened;
    world.Device().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    world.Spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Link", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "Image"}, {"type": "Button"}, {"type": "PrivacyPolicyLink"}],
          "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
    auto* link = world.GetWorld().Find("Link")->GetComponent<PrivacyPolicyLink>();
    link->Initialize("Privacy Policy", "https://sim-ads.example/privacy");
    EXPECT_EQ(world.GetWorld().Find("Label")->GetComponent<Text>()->text, "Privacy Policy");
    world.GetWorld().Find("Link")->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://sim-ads.example/privacy"}));
    link->Initialize("Files", "file:///etc/passwd");
    EXPECT_FALSE(link->Open());  // only web addresses open
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
