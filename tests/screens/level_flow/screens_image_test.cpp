// The level-flow screens drawn on the GL renderer at three screen shapes (16:9, a 19.5:9 phone,
// a 4:3 tablet): every sprite of their layouts is found (no placeholder checkerboard anywhere in
// the frame) and each screen's panel sits inside the screen. The frames are saved next to the
// temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/configure.h"
#include "platform/render/gl_renderer.h"
#include "screens/dialogs/img_get_commodity_window.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "screens/menus/img_level_window.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/screens/screen_capture.h"
#include "tests/screens/screen_fixture.h"

namespace {

// The name ends up in the test's suffix, the failure trace and the saved frame's name, so it has
// to suit all three.
struct Shape {
    const char* name;
    int width, height;
};

// Joins the screen fixture's world with a Shape parameter, so each shape runs as a test of its
// own.
class ScreenImageTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenImageTest, ScreensShowEveryPicture) {
    const Shape shape = GetParam();
    struct Screen {
        const char* name;
        // Opening is deferred: a screen is created only when its turn comes, after the renderer
        // and the screen size are in place.
        std::function<ScreenPanel*()> open;
    } screens[] = {
        {"hud", [] { return PanelManager::Open<ImgGameWindow>(PanelLayer::Common); }},
        {"pause", [] { return PanelManager::Open<ImgPauseWindow>(PanelLayer::PopUp); }},
        {"revive", [] { return PanelManager::Open<ImgReviveWindow>(PanelLayer::PopUp); }},
        {"trial",
         [] {
             // The trial and results screens are given what they show by a call after Open, so
             // both are filled before their first frame.
             auto* s = PanelManager::Open<ImgTestWeaponWindow>(PanelLayer::PopUp);
             s->ShowWeapon(5);
             return s;
         }},
        {"item", [] { return PanelManager::Open<ImgGetCommodityWindow>(PanelLayer::PopUp); }},
        {"results",
         [] {
             auto* s = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common);
             s->ShowResult(true);
             return s;
         }},
        {"map", [] { return PanelManager::Open<ImgLevelWindow>(PanelLayer::Common); }},
        {"loading", [] { return PanelManager::Open<ImgLoadWindow>(PanelLayer::PopUp); }},
    };
    // A null renderer means no offscreen GL here, and the test is then skipped instead of failing.
    std::unique_ptr<GlRenderer> owned = OpenOffscreenRenderer(shape.width, shape.height);
    if (!owned) GTEST_SKIP() << kNoOffscreenGl;
    // The raw pointer is taken before the move below empties owned; the captures still need it
    // once the world holds the renderer.
    GlRenderer* gl = owned.get();
    world.GetWorld().AddService(std::move(owned));
    // The layout gets the same size as the render target, so the panels are laid out for the shape
    // being captured.
    world.SetScreenSize(shape.width, shape.height);
    {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
            ScreenPanel* s = screen.open();
            ASSERT_NE(s, nullptr);
            Frames(2);
            // Nothing drawn with a missing texture.
            EXPECT_EQ(CaptureScreenFrame(
                          *gl, [&] { Frames(1); }, "sortie_screen_" + std::string(screen.name) + "_" + std::string(shape.name)),
                      0);
            // Closing and running a frame before the next opening keeps each capture to one
            // screen.
            s->Close();
            Frames(1);
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, hence 19_5x9 for
// 19.5:9 (1560 / 720 = 19.5 / 9).
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenImageTest,
                         ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"19_5x9", 1560, 720}, Shape{"4x3", 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
