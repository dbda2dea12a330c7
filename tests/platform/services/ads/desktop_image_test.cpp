// An offscreen image of the simulated ads as the desktop shows them, drawn by the GL renderer:
// a banner strip along the bottom edge over the game, then an interstitial covering the whole
// screen with its close button in the top-right corner. Checks pixel properties, not exact
// images. Skipped without an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/ads/banner_view.h"
#include "platform/ui/ui_ad_presenter.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/platform/services/ads/network_fixture.h"

using namespace SimAds;

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 360;

TEST(DesktopAdImage, BannerStripAndInterstitialAreVisible) {
    auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
    if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
    TestWorld world;
    GlRenderer* gl = renderer.get();
    World& w = world.GetWorld();
    w.AddService(std::move(renderer));
    world.SetScreenSize(kWidth, kHeight);
    w.AddService(std::make_unique<UiSystem>());
    RegisterUiComponents();
    NetworkService* ads = &simads_test::AddNetwork(w, simads_test::Settings(), DeliveryMode::Pumped);
    ads->SetPresenter(std::make_unique<UiAdPresenter>());
    // The game: a plain green background.
    ASSERT_NE(world.Spawn(R"({"name": "Game", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Field", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, {"type": "Image", "color": "#30A040"}]}]})"),
              nullptr);

    auto banner = BannerView::Create("sim/test/banner", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd({});
    std::shared_ptr<InterstitialAd> interstitial;
    InterstitialAd::Load("sim/test/interstitial", {}, [&](auto ad, auto) { interstitial = ad; });
    world.StepSeconds(2.2f);
    gl->RequestCapture();
    world.Step();
    CapturedFrame frame = gl->LastCapture();
    ASSERT_FALSE(frame.Empty());
    auto green = [](Color32 c) { return c.g > 120 && c.r < 90; };
    auto navy = [](Color32 c) { return c.b > c.g && c.r < 60 && c.g < 70; };
    EXPECT_TRUE(navy(frame.Pixel(kWidth / 2, 10))) << "the banner strip at the bottom";
    EXPECT_TRUE(green(frame.Pixel(kWidth / 2, kHeight / 2))) << "the game above it";
    EXPECT_TRUE(green(frame.Pixel(10, 10))) << "a 320-unit banner leaves the corners free";

    ASSERT_TRUE(interstitial);
    interstitial->Show();
    for (int i = 0; i < 12; ++i) w.Tick(0.1f, 0.1);  // held frames: the ad alone
    ASSERT_TRUE(ads->HoldsGameFrames());
    gl->RequestCapture();
    w.Tick(0.1f, 0.1);
    frame = gl->LastCapture();
    const std::string saved = (std::filesystem::temp_directory_path() / "sortie_sim_interstitial.png").string();
    gl->SaveFramePng(saved);
    RecordProperty("image", saved);
    auto cover = [](Color32 c) { return c.r < 40 && c.g < 40 && c.b < 60; };
    auto light = [](Color32 c) { return c.r > 180 && c.g > 180 && c.b > 180; };
    EXPECT_TRUE(cover(frame.Pixel(40, kHeight / 2))) << "the ad covers the game";
    EXPECT_TRUE(cover(frame.Pixel(kWidth / 2, 10))) << "and the banner";
    const float s = kHeight / 720.0f;
    EXPECT_TRUE(light(frame.Pixel(kWidth - int(40 * s), kHeight - int(40 * s)))) << "the close button";
    interstitial->Destroy();
    banner->Destroy();
}

}  // namespace
