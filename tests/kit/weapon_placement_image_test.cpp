// Every weapon drawn offscreen as the player holds it: at the hip it sits in the lower right and
// leaves the middle of the view free, its hands covering no more than part of the gun; aimed, its
// sights come to the middle of the view (the weapons with a scope show no model while scoped). The
// weapon's pixels are those that change when the weapon camera stops drawing, the gun's those
// that change when only the arms are drawn as well. Skipped without an offscreen GL context.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/kit/kit_fixture.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Where the weapon is drawn: its pixel count and bounding box (origin bottom left).
struct Drawn {
    int pixels = 0;
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    float Share() const { return static_cast<float>(pixels) / (kWidth * kHeight); }
    // Whether the weapon is drawn at pixel (x, y).
    std::vector<bool> mask;
    bool At(int x, int y) const { return mask[static_cast<size_t>(y * kWidth + x)]; }
};

Drawn Difference(const CapturedFrame& with, const CapturedFrame& without) {
    Drawn d;
    d.mask.assign(kWidth * kHeight, false);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 a = with.Pixel(x, y), b = without.Pixel(x, y);
            const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (diff < 24) continue;
            d.mask[static_cast<size_t>(y * kWidth + x)] = true;
            ++d.pixels;
            d.x0 = std::min(d.x0, x);
            d.x1 = std::max(d.x1, x);
            d.y0 = std::min(d.y0, y);
            d.y1 = std::max(d.y1, y);
        }
    return d;
}

class WeaponPlacementImageTest : public KitTest {
protected:
    GlRenderer* gl = nullptr;
    const char* out = std::getenv("SORTIE_SAVE_FRAMES");

    CapturedFrame Capture(const std::string& name) {
        gl->RequestCapture();
        world.Step();
        if (out) gl->SaveFramePng(std::string(out) + "/" + name + ".png");
        return gl->LastCapture();
    }
    // The weapon's pixels this frame: the frame against one with the weapon camera off.
    Drawn WeaponPixels(const std::string& name) {
        const CapturedFrame with = Capture(name);
        Camera* weaponCam = Cam()->WeaponCamera.Get();
        const int mask = weaponCam->cullingMask;
        weaponCam->cullingMask = 0;
        const CapturedFrame without = Capture(name + "_bare");
        weaponCam->cullingMask = mask;
        return Difference(with, without);
    }
    // The share of the top of the gun (drawn without the arms) that stays in view with the arms.
    float GunShownPastTheArms(WeaponBehavior* w, const std::string& name) {
        const CapturedFrame full = Capture(name + "_arms");
        auto arms = w->Owner()->GetComponentsInChildren<SkinnedMeshRenderer>(false);
        for (SkinnedMeshRenderer* r : arms) r->SetEnabled(false);
        const CapturedFrame gunOnly = Capture(name + "_gun");
        for (SkinnedMeshRenderer* r : arms) r->SetEnabled(true);
        Camera* weaponCam = Cam()->WeaponCamera.Get();
        const int mask = weaponCam->cullingMask;
        weaponCam->cullingMask = 0;
        const CapturedFrame bare = Capture(name + "_bare");
        weaponCam->cullingMask = mask;
        const Drawn gun = Difference(gunOnly, bare);
        const Drawn covered = Difference(full, gunOnly);
        // The top of the gun (its upper half in the view: the slide, receiver and sights; a
        // pistol's grip below is in the hand).
        int top = 0, shown = 0;
        for (int y = (gun.y0 + gun.y1) / 2; y <= gun.y1; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (gun.At(x, y)) {
                    ++top;
                    if (!covered.At(x, y)) ++shown;
                }
        return top > 0 ? static_cast<float>(shown) / static_cast<float>(top) : 0.0f;
    }
};

TEST_F(WeaponPlacementImageTest, EveryWeaponSitsAtTheHipAndBringsItsSightsToTheMiddleWhenAimed) {
    auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
    if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
    world.SetScreenSize(kWidth, kHeight);
    gl = static_cast<GlRenderer*>(world.GetWorld().AddService(std::move(renderer)));
    LoadTestLevel(3.0f);
    Teleport({0, 1, 8});
    world.StepSeconds(0.5f);
    for (int row = 0; row < 18; ++row) {
        EventManagement::PlayEvent(EventName::CHANGE_WEAPON, static_cast<float>(row));
        world.StepSeconds(1.5f);
        WeaponBehavior* w = Held();
        ASSERT_NE(w, nullptr);
        const std::string name = w->Owner()->Name();
        SCOPED_TRACE(name);
        const Drawn hip = WeaponPixels("hip_" + std::to_string(row));
        // Seen, in the lower right, and not over the middle of the view.
        EXPECT_GT(hip.Share(), 0.02f);
        EXPECT_LT(hip.Share(), 0.25f);
        EXPECT_GT(hip.x1, kWidth * 3 / 4);
        EXPECT_LT(hip.y1, kHeight * 3 / 5);
        EXPECT_FALSE(hip.At(kWidth / 2, kHeight / 2));
        const float gunShown = GunShownPastTheArms(w, "hip_" + std::to_string(row));
        EXPECT_GT(gunShown, 0.7f) << "the hands hide the top of the gun";

        Input()->zoomHold = true;
        world.StepSeconds(1.0f);
        const Drawn aimed = WeaponPixels("aimed_" + std::to_string(row));
        if (w->canZoom && w->hasScope) {
            EXPECT_EQ(aimed.pixels, 0) << "the model shows through the scope";
        } else if (w->canZoom) {
            // The sights end just under the middle of the view, the weapon below them.
            EXPECT_LT(aimed.Share(), 0.35f);
            int sightTop = -1;
            for (int y = 0; y < kHeight; ++y)
                if (aimed.At(kWidth / 2, y)) sightTop = y;
            EXPECT_GT(sightTop, kHeight / 2 - kHeight / 8);
            EXPECT_LT(sightTop, kHeight / 2 + kHeight / 40);
        }
        Input()->zoomHold = false;
        world.StepSeconds(1.0f);
    }
}

}  // namespace
