// Touches: phases and deltas across frames, taps inside one frame, several fingers, cancel.
#include "tests/platform/input/input_fixture.h"

namespace {

using TouchTest = InputFixture;

TEST_F(TouchTest, FingerIsReportedEveryFrameWithPhaseAndDeltaSinceLastFrame) {
    script->FingerDown(0, {100, 200});
    EXPECT_EQ(Frame(), "0:Began@100,200+0,0");
    script->FingerMove(0, {110, 190});
    script->FingerMove(0, {130, 185});  // several moves in one frame add up
    EXPECT_EQ(Frame(), "0:Moved@130,185+30,-15");
    EXPECT_EQ(Frame(), "0:Stationary@130,185+0,0");
    EXPECT_EQ(Frame(), "0:Stationary@130,185+0,0");
    script->FingerUp(0, {135, 185});
    EXPECT_EQ(Frame(), "0:Ended@135,185+5,0");
    EXPECT_EQ(Frame(), "");
}

TEST_F(TouchTest, TapInsideOneFrameIsBeganThenEndedNextFrame) {
    script->Tap(0, {50, 60});
    EXPECT_EQ(Frame(), "0:Began@50,60+0,0");
    EXPECT_EQ(Frame(), "0:Ended@50,60+0,0");
    EXPECT_EQ(Frame(), "");

    // Lifted and put down again before one frame: the old finger ends, the new one begins after.
    script->FingerDown(0, {10, 10});
    Frame();
    script->FingerUp(0);
    script->FingerDown(0, {300, 300});
    script->FingerMove(0, {310, 300});
    EXPECT_EQ(Frame(), "0:Ended@10,10+0,0");
    EXPECT_EQ(Frame(), "0:Began@310,300+0,0");
    EXPECT_EQ(Frame(), "0:Stationary@310,300+0,0");
}

TEST_F(TouchTest, FingersAreOrderedByIdAndIndependent) {
    script->FingerDown(3, {1, 1});
    script->FingerDown(1, {2, 2});
    EXPECT_EQ(Frame(), "1:Began@2,2+0,0 3:Began@1,1+0,0");
    script->FingerMove(3, {4, 1});
    script->FingerUp(1);
    EXPECT_EQ(Frame(), "1:Ended@2,2+0,0 3:Moved@4,1+3,0");
    EXPECT_EQ(Frame(), "3:Stationary@4,1+0,0");
}

TEST_F(TouchTest, StrayEventsAreIgnored) {
    script->FingerMove(5, {1, 1});  // never went down
    script->FingerUp(6);
    script->FingerDown(-1, {1, 1});
    EXPECT_EQ(Frame(), "");
    EXPECT_TRUE(world.Logs().Contains("finger id -1"));
}

TEST_F(TouchTest, LosingFocusCancelsFingersAndReleasesKeysAndButtons) {
    script->FingerDown(0, {5, 5});
    script->KeyDown(KeyCode::W);
    script->MouseButtonDown(1);
    Frame();
    script->FingerDown(1, {9, 9});  // went down in the same frame the focus went: canceled next frame
    script->LoseFocus();
    EXPECT_EQ(Frame(), "0:Canceled@5,5+0,0 1:Began@9,9+0,0");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Frame(), "1:Canceled@9,9+0,0");
    EXPECT_EQ(Frame(), "");
}

TEST_F(TouchTest, GetTouchOutsideTheRangeGivesAnEmptyTouchAndOneLogLine) {
    script->FingerDown(2, {7, 8});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
    EXPECT_EQ(world.Logs().Count("Input::GetTouch"), 1);
}

TEST_F(TouchTest, AFloodOfEventsIsCappedWithOneLogLine) {
    for (int i = 0; i < 5000; ++i) script->FingerMove(0, {float(i), 0});
    script->FingerDown(0, {1, 1});  // past the cap: dropped
    EXPECT_EQ(Frame(), "");
    EXPECT_EQ(world.Logs().Count("events in one frame"), 1);
    script->FingerDown(0, {1, 1});
    EXPECT_EQ(Frame(), "0:Began@1,1+0,0");
}

}  // namespace
