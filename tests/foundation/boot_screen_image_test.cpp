// The title screen as a player sees it, drawn offscreen with the GL renderer: the background
// art covers the screen, the title is bright, and the fill bar shows its filled part on the left
// and its empty frame on the right while the menu scene loads. Skipped without an offscreen GL
// context. Checks pixel properties, not exact images.
#include <cstdlib>

#include "platform/render/register_render.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/ui_system.h"
#include "tests/foundation/foundation_fixture.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

TEST_F(FoundationTest, TheTitleScreenShowsItsArtAndAGrowingBar) {
    RegisterRenderComponents();
    auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
    if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
    world.SetScreenSize(kWidth, kHeight);
    GlRenderer* gl = static_cast<GlRenderer*>(world.GetWorld().AddService(std::move(renderer)));
    auto* ui = static_cast<UiSystem*>(world.GetWorld().AddService(std::make_unique<UiSystem>()));
    gl->SetUiDrawSource(ui);
    AddSimulatedServices(world.GetWorld(), SimulatedServicesSettings{});
    world.UseAssetScenes();
    world.LoadScene(0);
    world.Step(40);  // about half of the bar
    gl->RequestCapture();
    world.Step();
    const CapturedFrame& frame = gl->LastCapture();
    ASSERT_FALSE(frame.Empty());
    if (const char* out = std::getenv("SORTIE_SAVE_FRAMES")) gl->SaveFramePng(std::string(out) + "/boot.png");

    // The bar sits 272 units below the centre of a 720-unit-high layout: y = 0.5 - 272 / 720.
    const int barY = static_cast<int>(kHeight * (0.5f - 272.0f / 720.0f));
    const Color32 filled = frame.Pixel(kWidth / 2 - 150, barY);
    const Color32 empty = frame.Pixel(kWidth / 2 + 150, barY);
    EXPECT_GT(filled.r, 180);
    EXPECT_GT(filled.r, filled.b + 80);           // the warm fill
    EXPECT_LT(empty.r + empty.g + empty.b, 200);  // the dark frame behind it
    // The art covers the corners, and the title letters are bright.
    EXPECT_EQ(frame.Pixel(2, 2).a, 255);
    int brightInTitle = 0;
    for (int x = 60; x < 360; x += 4) {
        const Color32 c = frame.Pixel(x, static_cast<int>(kHeight * (1 - 240.0f / 720.0f)));
        brightInTitle += c.r > 200 && c.g > 200 && c.b > 180;
    }
    EXPECT_GT(brightInTitle, 5);
}

}  // namespace
