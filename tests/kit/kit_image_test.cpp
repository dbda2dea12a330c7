// The player's view drawn offscreen: the held weapon in the lower right, its muzzle flash while
// firing, and bullet marks on the wall ahead. Skipped without an offscreen GL context. Checks
// pixel properties, not exact images.
#include <cstdlib>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "tests/kit/kit_fixture.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

int DarkPixels(const CapturedFrame& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = f.Pixel(x, y);
            n += c.r + c.g + c.b < 150;
        }
    return n;
}

TEST_F(KitTest, ThePlayerSeesTheWeaponItsFlashAndTheMarksItLeaves) {
    auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
    if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
    world.SetScreenSize(kWidth, kHeight);
    GlRenderer* gl = static_cast<GlRenderer*>(world.GetWorld().AddService(std::move(renderer)));
    const char* out = std::getenv("SORTIE_SAVE_FRAMES");
    LoadTestLevel(2.5f);
    // Four metres from the target wall.
    Teleport({0, 1, 8});
    world.StepSeconds(1.0f);
    auto capture = [&](const char* name) -> const CapturedFrame& {
        gl->RequestCapture();
        world.Step();
        if (out) gl->SaveFramePng(std::string(out) + "/" + name + ".png");
        return gl->LastCapture();
    };
    const CapturedFrame before = capture("kit_before");
    ASSERT_FALSE(before.Empty());
    // The wall ahead is light; the weapon in the lower right is dark.
    // The wall around the aim point, above the weapon (rows count from the bottom).
    const int wallDarkBefore = DarkPixels(before, kWidth / 2 - 60, kHeight / 2 - 5, kWidth / 2 + 60, kHeight / 2 + 60);
    EXPECT_GT(DarkPixels(before, kWidth / 2, 0, kWidth, kHeight / 2), 200) << "no weapon in the lower right";

    // Firing: the flash is bright at the muzzle.
    Input()->fireHold = true;
    world.Step(8);
    Input()->fireHold = false;
    Held()->bulletsLeft = Held()->bulletsPerClip;
    Input()->fireHold = true;
    world.Step(5);
    const CapturedFrame& firing = capture("kit_firing");
    Input()->fireHold = false;
    Camera* weaponCam = Cam()->WeaponCamera.Get();
    ASSERT_NE(weaponCam, nullptr);
    const Vector3 muzzle = weaponCam->WorldToViewportPoint(Held()->muzzleFlash->Position());
    const int mx = static_cast<int>(muzzle.x * kWidth), my = static_cast<int>(muzzle.y * kHeight);
    const CapturedFrame flashFrame = firing;

    // The marks stay on the wall once the flash has gone.
    world.StepSeconds(0.5f);
    const CapturedFrame& after = capture("kit_marks");
    int brighter = 0;
    for (int y = my - 15; y <= my + 15; ++y)
        for (int x = mx - 15; x <= mx + 15; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const Color32 a = flashFrame.Pixel(x, y), b = after.Pixel(x, y);
            brighter += a.r > b.r + 40 && a.g > b.g + 30;
        }
    EXPECT_GT(brighter, 10) << "no muzzle flash at " << mx << "," << my;
    const int wallDarkAfter = DarkPixels(after, kWidth / 2 - 60, kHeight / 2 - 5, kWidth / 2 + 60, kHeight / 2 + 60);
    EXPECT_GT(wallDarkAfter, wallDarkBefore + 10) << "no bullet marks on the wall";
}

}  // namespace
