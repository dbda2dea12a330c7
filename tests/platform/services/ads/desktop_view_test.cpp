// What the player sees of the simulated network on the desktop: banner strips, and the
// full-screen ad with its count-down and close button during held frames.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/scripted_input_source.h"
#include "platform/services/ads/banner_view.h"
#include "platform/ui/ui_ad_presenter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/services/ads/network_fixture.h"

using namespace SimAds;

namespace {

class DesktopViewTest : public simads_test::NetworkTest {
protected:
    DesktopViewTest() {
        RegisterUiComponents();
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
    // The game held the pointer to look around: the ad lets it go, to be clicked.
    world.GetWorld().GetService<InputService>()->SetCursorState({CursorLockMode::Locked, false});
    ad->Show();
    Frame();  // the first held frame builds the ad's screen
    ASSERT_NE(view->FullScreen(), nullptr);
    EXPECT_EQ(input->CursorState(), (CursorRequest{CursorLockMode::None, true}));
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

}  // namespace
