// The snow seen through the main camera, drawn offscreen: light flakes over a dark night, and
// none without the effect. Skipped without an offscreen GL context. Frames are saved to
// $SORTIE_SAVE_FRAMES when it is set.
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "tests/foundation/foundation_fixture.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

int LightPixels(const CapturedFrame& f) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = f.Pixel(x, y);
            n += c.r + c.g + c.b > 450;
        }
    return n;
}

class SnowImageTest : public FoundationTest {
protected:
    SnowImageTest() { RegisterAllComponents(); }
};

TEST_F(SnowImageTest, FlakesFallInFrontOfTheCamera) {
    auto renderer = OpenOffscreenRenderer(kWidth, kHeight);
    if (!renderer) GTEST_SKIP() << kNoOffscreenGl;
    world.SetScreenSize(kWidth, kHeight);
    GlRenderer* gl = static_cast<GlRenderer*>(world.GetWorld().AddService(std::move(renderer)));
    const char* out = std::getenv("SORTIE_SAVE_FRAMES");
    SceneObject* cam = world.GetWorld().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0.05f, 0.07f, 0.12f, 1};
    cam->GetTransform()->SetPosition({0, 1.8f, 0});
    auto capture = [&](const char* name) -> CapturedFrame {
        gl->RequestCapture();
        world.Step();
        if (out) gl->SaveFramePng(std::string(out) + "/" + name + ".png");
        return gl->LastCapture();
    };
    const CapturedFrame night = capture("snow_none");
    ASSERT_FALSE(night.Empty());
    EXPECT_EQ(LightPixels(night), 0);

    ASSERT_TRUE(world.SpawnResource("FX/Weather/Snow"));
    world.StepSeconds(3.0f);
    // The camera walks on; the flakes come along.
    cam->GetTransform()->SetPosition({30, 1.8f, 30});
    world.StepSeconds(1.0f);
    const CapturedFrame snowing = capture("snow_falling");
    EXPECT_GT(LightPixels(snowing), 150);
}

}  // namespace
