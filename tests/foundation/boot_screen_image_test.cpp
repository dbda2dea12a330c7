// The title screen as a player sees it, drawn offscreen with the GL renderer at the screen shapes
// of phones and tablets: the background art covers the screen, the name and the caption are
// bright and on screen, and the fill bar shows its filled part on the left and its empty frame on
// the right while the menu scene loads. Skipped without an offscreen GL
// context. Checks pixel properties, not exact images.
#include <cstdlib>

#include "platform/render/register_render.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/ui_system.h"
#include "tests/foundation/foundation_fixture.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace {

// The layout root is 1280 units wide and fills the screen's width, centred: one unit is
// width / 1280 pixels whatever the shape.
struct Shape {
    const char* name;
    int width, height;
};
class TitleScreenTest : public FoundationTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(TitleScreenTest, ShowsItsArtNameAndAGrowingBarAtEveryShape) {
    const Shape shape = GetParam();
    RegisterRenderComponents();
    auto renderer = OpenOffscreenRenderer(shape.width, shape.height);
    if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
    world.SetScreenSize(shape.width, shape.height);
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
    if (const char* out = std::getenv("SORTIE_SAVE_FRAMES"))
        gl->SaveFramePng(std::string(out) + "/boot-" + shape.name + ".png");

    const float unit = float(shape.width) / 1280.0f;
    const int cx = shape.width / 2, cy = shape.height / 2;
    auto at = [&](float x, float y) { return frame.Pixel(cx + int(x * unit), cy + int(y * unit)); };
    // The bar sits 200 units below the centre: filled on the left, its dark frame on the right.
    const Color32 filled = at(-300, -200);
    const Color32 empty = at(300, -200);
    EXPECT_GT(filled.r, 180);
    EXPECT_GT(filled.r, filled.b + 80);           // the warm fill
    EXPECT_LT(empty.r + empty.g + empty.b, 200);  // the dark frame behind it
    // The art covers the screen to its top and bottom edges (no black bands at 4:3).
    for (const Color32& edge : {frame.Pixel(cx, shape.height - 2), frame.Pixel(2, 2), frame.Pixel(cx, 1)}) {
        EXPECT_EQ(edge.a, 255);
        EXPECT_GT(edge.r + edge.g + edge.b, 30);
    }
    // The name's letters are bright across its row, 104 units above the centre, and the
    // caption under the bar (244 units below) shows on the widest shape too.
    int brightInTitle = 0, brightInCaption = 0;
    for (float x = -460; x < 60; x += 4) {
        const Color32 c = at(x, 104);
        brightInTitle += c.r > 200 && c.g > 200 && c.b > 180;
    }
    for (float x = -60; x < 60; x += 1) {
        const Color32 c = at(x, -244);
        brightInCaption += c.r > 200 && c.g > 200 && c.b > 180;
    }
    EXPECT_GT(brightInTitle, 20);
    EXPECT_GT(brightInCaption, 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitleScreenTest,
                         ::testing::Values(Shape{"Wide16x9", 640, 360}, Shape{"Phone21x9", 780, 360},
                                           Shape{"Tablet4x3", 512, 384}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
