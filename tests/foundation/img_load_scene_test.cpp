// The boot scene: the menu scene activates on about frame 70 at 60 frames per second behind
// the fill bar, the SDK starts, the layout root is scaled to the screen's shape; a boot object
// without a first child is logged and the menu still loads, and a missing menu scene is logged
// while the boot scene stays.
#include "foundation/img_load_scene.h"
#include "platform/core/transform.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

class ImgLoadSceneTest : public FoundationTest {
protected:
    ImgLoadSceneTest() {
        world.UseScenes({{"Boot", R"({"objects": []})"}, {"Menu", R"({"objects": [{"name": "Menu Root"}]})"}});
    }
    // The boot object with its layout root and fill bar, in the active scene.
    ImgLoadScene* MakeBoot(float startFill = 0, bool withLayout = true) {
        SceneObject* boot = world.GetWorld().CreateObject("ImgLoadScene");
        ImgLoadScene* load = boot->AddComponent<ImgLoadScene>();
        if (withLayout) {
            SceneObject* layout = world.GetWorld().CreateObject("Layout", boot->GetTransform());
            SceneObject* barObject = world.GetWorld().CreateObject("ImgLoad", layout->GetTransform());
            bar = barObject->AddComponent<UiImage>();
            bar->SetFillAmount(startFill);
            load->ImgLoad = Handle<UiImage>(bar);
        }
        return load;
    }

    // Steps 60 fps frames until the menu scene is active; the frame count, or -1.
    int FramesToMenu(int limit = 300) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step(1, 1.0f / 60.0f);
            if (world.GetWorld().ActiveScene().BuildIndex() == 1) return frame;
        }
        return -1;
    }

    // How often the SDK's start-up ran: it logs the line "InitSDK" once per start.
    int SdkStarts() {
        int starts = 0;
        for (const auto& line : world.Logs().Texts()) starts += line == "InitSDK";
        return starts;
    }

    UiImage* bar = nullptr;
};

TEST_F(ImgLoadSceneTest, FromAnEmptyBarTheMenuActivatesOnAboutFrameSeventy) {
    MakeBoot();
    Handle<UiImage> barHandle(bar);
    float last = 0;
    bool growing = true;
    for (int frame = 1; frame <= 60; ++frame) {
        world.Step(1, 1.0f / 60.0f);
        growing = growing && barHandle->FillAmount() >= last;
        last = barHandle->FillAmount();
    }
    EXPECT_TRUE(growing);
    EXPECT_NEAR(last, 58 * (0.8f / 60.0f), 1e-3f);  // two frames before the bar starts
    const int frames = 60 + FramesToMenu();
    EXPECT_GE(frames, 68);
    EXPECT_LE(frames, 72);
    EXPECT_FALSE(barHandle);  // the boot scene has ended
    EXPECT_EQ(SdkStarts(), 1);
}

TEST_F(ImgLoadSceneTest, ABarStartedFromTheLayoutValueNeedsFewerFrames) {
    MakeBoot(0.5f);
    // 0.4 to go at 0.8 / 60 per frame: about 30 frames of growth after the first two.
    const int frames = FramesToMenu();
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 34);
}

TEST_F(ImgLoadSceneTest, TheBarEndsFullAndNeverExceedsOne) {
    // A menu scene that cannot be read keeps the boot scene, so the bar's end can be seen.
    world.UseScenes({{"Boot", R"({"objects": []})"}, {"Menu", "not a scene"}});
    ImgLoadScene* load = MakeBoot(0.85f);
    float highest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        world.Step(1, 1.0f / 60.0f);
        highest = std::max(highest, bar->FillAmount());
    }
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_LE(highest, 1.0f);
    ASSERT_TRUE(load->asyncLoad);
    EXPECT_TRUE(load->asyncLoad->AllowSceneActivation());
    EXPECT_EQ(world.GetWorld().ActiveScene().BuildIndex(), -1);
}

TEST_F(ImgLoadSceneTest, AFullLayoutBarActivatesAtOnce) {
    MakeBoot(1.0f);
    EXPECT_EQ(FramesToMenu(), 3);  // request, read, activate
}

TEST_F(ImgLoadSceneTest, TheLayoutRootIsScaledToTheScreenShape) {
    struct Shape {
        int width, height;
        float scale;
    };
    for (Shape s : {Shape{1280, 720, 1.0f}, Shape{2340, 1080, 1.21875f}, Shape{1024, 768, 0.75f}}) {
        world.SetScreenSize(s.width, s.height);
        ImgLoadScene* load = MakeBoot();
        world.Step(1);
        EXPECT_EQ(load->GetTransform()->GetChild(0)->LocalScale(), (Vector3{s.scale, s.scale, s.scale}))
            << s.width << "x" << s.height;
        DestroyImmediate(load->Owner());
    }
}

TEST_F(ImgLoadSceneTest, WithoutALayoutRootTheMenuStillLoads) {
    MakeBoot(0, false);
    EXPECT_GT(FramesToMenu(), 60);
    EXPECT_TRUE(world.Logs().Contains("has no layout root to scale"));
    EXPECT_TRUE(world.Logs().Contains("no fill bar"));
    EXPECT_EQ(SdkStarts(), 1);  // the missing child stops only the scaling
}

TEST_F(ImgLoadSceneTest, WithoutAMenuSceneTheBootSceneStays) {
    world.UseScenes({{"Boot", R"({"objects": []})"}});
    MakeBoot();
    EXPECT_EQ(FramesToMenu(200), -1);
    EXPECT_TRUE(world.Logs().Contains("there is no menu scene"));
    EXPECT_EQ(SdkStarts(), 1);
}

}  // namespace
