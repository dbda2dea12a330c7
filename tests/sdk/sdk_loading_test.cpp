// The loading overlay: a wait counted in real seconds, the tip after it, the time-out action
// run once (by the count-down or by a tap after the wait), hiding before the time-out, a new
// Show restarting the wait, and a Show made by the time-out action itself.
#include "sdk/tools/sdk_loading.h"

#include "platform/core/time.h"
#include "platform/ui/register_ui.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::SdkLoading;

class SdkLoadingTest : public SdkTest {
protected:
    SdkLoadingTest() { RegisterUiComponents(); }
    // Steps whole frames of 0.1 s of real time each, with the game paused (time scale 0).
    void Wait(float seconds) {
        Time::SetTimeScale(0);
        world.StepSeconds(seconds, 0.1f);
    }
    int runs = 0;
    std::function<void()> Count() {
        return [this] { ++runs; };
    }
};

TEST_F(SdkLoadingTest, TheWaitRunsInRealTimeThenTheActionRunsOnceAndTheOverlayHides) {
    EXPECT_TRUE(SdkLoading::IsHide());
    SdkLoading::Hide();  // nothing to hide yet
    SdkLoading::Show("", 5, Count());
    SdkLoading* overlay = SdkLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(SdkLoading::IsHide());
    ASSERT_TRUE(overlay->txtLoading);
    EXPECT_EQ(overlay->txtLoading->text, "Loading...");
    Wait(5.05f);
    EXPECT_EQ(overlay->ShownText(), "Loading...");  // no tip was given
    EXPECT_FALSE(SdkLoading::IsHide());
    Wait(1.9f);
    EXPECT_EQ(runs, 0);
    Wait(0.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(SdkLoading::IsHide());
    EXPECT_TRUE(overlay->IsTimeOut());
    Wait(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SdkLoadingTest, AfterTheWaitTheTipShowsAndATapHidesAndRunsTheActionOnce) {
    SdkLoading::Show("Ad Load Failed, Please Try Again Later!", 5, Count());
    SdkLoading* overlay = SdkLoading::Instance();
    SceneObject* button = overlay->GetTransform()->Find("ImgLoading")->Owner();
    Wait(3);
    UiActionTarget::Run(button, "ClickHide");  // a tap during the wait does nothing
    EXPECT_FALSE(SdkLoading::IsHide());
    Wait(3);
    EXPECT_EQ(overlay->txtLoading->text, "Ad Load Failed, Please Try Again Later!");
    UiActionTarget::Run(button, "ClickHide");
    EXPECT_TRUE(SdkLoading::IsHide());
    EXPECT_EQ(runs, 1);
    Wait(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(SdkLoadingTest, HidingBeforeTheTimeOutMeansTheActionNeverRuns) {
    SdkLoading::Show("", 5, Count());
    Wait(3);
    SdkLoading::Hide();
    EXPECT_TRUE(SdkLoading::IsHide());
    Wait(6);
    EXPECT_EQ(runs, 0);
}

TEST_F(SdkLoadingTest, ASecondShowRestartsTheWaitWithItsOwnTipAndAction) {
    int first = 0;
    SdkLoading::Show("first", 5, [&] { ++first; });
    Wait(3);
    SdkLoading::Show("second", 5, Count());
    Wait(5.5f);
    EXPECT_EQ(SdkLoading::Instance()->ShownText(), "second");
    EXPECT_FALSE(SdkLoading::IsHide());
    Wait(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(runs, 1);
}

TEST_F(SdkLoadingTest, AShowMadeByTheTimeOutActionStands) {
    SdkLoading::Show("", 1, [this] {
        ++runs;
        SdkLoading::Show("again", 4, Count());
    });
    Wait(3.2f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(SdkLoading::IsHide());
    EXPECT_GT(SdkLoading::Instance()->TimeIndex(), 3.5f);  // the new wait of 4 s has just begun
    Wait(6.2f);
    EXPECT_EQ(runs, 2);  // the new wait's own action, once
    EXPECT_TRUE(SdkLoading::IsHide());
}

TEST_F(SdkLoadingTest, TheSpinnerTurnsClockwiseAndTheOverlaySurvivesSceneLoads) {
    world.UseScenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": []})"}});
    world.LoadScene(0);
    SdkLoading::Show("", 10, nullptr);
    world.Step(1, 0.1f);
    world.LoadScene(1);
    SdkLoading* overlay = SdkLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->loadAni);
    const float before = overlay->loadAni->LocalEulerAngles().z;
    world.Step(1, 0.25f);
    EXPECT_NEAR(overlay->loadAni->LocalEulerAngles().z, std::fmod(before - 45 + 360, 360.0f), 0.01f);
}

TEST_F(SdkLoadingTest, WithoutItsTemplateTheWaitAndItsActionStillRun) {
    world.Device().assetsPath = "/nonexistent";
    Resources::ClearCache();
    SdkLoading::Show("tip", 0.5f, Count());
    ASSERT_NE(SdkLoading::Instance(), nullptr);
    EXPECT_TRUE(world.Logs().Contains("SdkLoading: the overlay template cannot be used"));
    Wait(3);
    EXPECT_EQ(runs, 1);
}

}  // namespace
