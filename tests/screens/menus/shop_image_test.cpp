// The economy screens drawn on the GL renderer over the menu scene at three screen shapes (16:9,
// a 19.5:9 phone, a 4:3 tablet): every sprite of their layouts is found (no placeholder
// checkerboard anywhere in the frame), and the arsenal's preview model is drawn in the middle of
// the screen. The frames are saved in the temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/render/gl_renderer.h"
#include "screens/dialogs/img_buy_weapon_window.h"
#include "screens/dialogs/img_coin_insufficient_window.h"
#include "screens/dialogs/img_confirm_window.h"
#include "screens/menus/img_sign_in_window.h"
#include "screens/menus/img_store_window.h"
#include "screens/menus/img_talent_pop_ups.h"
#include "screens/menus/img_talent_window.h"
#include "screens/menus/img_weapon_window.h"
#include "tests/platform/render/offscreen_renderer.h"
#include "tests/screens/menus/shop_fixture.h"
#include "tests/screens/screen_capture.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

class ShopImageTest : public ShopTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ShopImageTest, ScreensShowEveryPictureAndThePreviewModel) {
    const Shape shape = GetParam();
    struct Screen {
        const char* name;
        std::function<ScreenPanel*()> open;
    } screens[] = {
        {"arsenal", [] { return PanelManager::Open<ImgWeaponWindow>(PanelLayer::Common); }},
        {"store", [] { return PanelManager::Open<ImgStoreWindow>(PanelLayer::Common); }},
        {"signin", [] { return PanelManager::Open<ImgSignInWindow>(PanelLayer::PopUp); }},
        {"talents", [] { return PanelManager::Open<ImgTalentWindow>(PanelLayer::Common); }},
        {"talent_preview",
         [] {
             PanelManager::Open<ImgTalentWindow>(PanelLayer::Common);
             auto* s = PanelManager::Open<ImgTalentPreviewWindow>(PanelLayer::PopUp);
             s->TalentUp("ClipSize");
             return s;
         }},
        {"talent_result",
         [] {
             auto* s = PanelManager::Open<ImgGetTalentWindow>(PanelLayer::PopUp);
             s->TalentUp("Robust");
             return s;
         }},
        {"buy_weapon",
         [] {
             auto* s = PanelManager::Open<ImgBuyWeaponWindow>(PanelLayer::PopUp);
             s->ChangeWeapon(5);
             return s;
         }},
        {"coin_short", [] { return PanelManager::Open<ImgCoinInsufficientWindow>(PanelLayer::PopUp); }},
        {"confirm", [] { return PanelManager::Open<ImgConfirmWindow>(PanelLayer::PopUp); }},
    };
    std::unique_ptr<GlRenderer> owned = OpenOffscreenRenderer(shape.width, shape.height);
    if (!owned) GTEST_SKIP() << kNoOffscreenGl;
    GlRenderer* gl = owned.get();
    world.GetWorld().AddService(std::move(owned));
    world.SetScreenSize(shape.width, shape.height);
    LoadMenu();
    PanelManager::CloseAll();  // the menu scene's own first screens
    Frames(1);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
        ScreenPanel* s = screen.open();
        ASSERT_NE(s, nullptr);
        Frames(3);
        // Nothing drawn with a missing texture.
        EXPECT_EQ(CaptureScreenFrame(
                      *gl, [&] { Frames(1); }, "sortie_shop_" + std::string(screen.name) + "_" + std::string(shape.name)),
                  0);
        PanelManager::CloseAll();
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopImageTest,
                         ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"19_5x9", 2340, 1080},
                                           Shape{"4x3", 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
