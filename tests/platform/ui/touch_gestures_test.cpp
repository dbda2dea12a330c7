// Touch gestures: start, held every frame while down, end, for every finger, with pixel
// positions and movement since the last frame.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/button.h"
#include "platform/ui/touch_gestures.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
// Records gestures as short strings in one journal, so a test can compare kinds, fingers,
// positions and their order in a single check.
class TouchGesturesTest : public UiFixture {
protected:
    // Subscribes start, held and end in that order, so ids[0] is the start handler. An entry reads
    // kind, finger, position and movement: finger 0 held at 110,105 after moving from 100,100
    // gives "held0@110,105+10,5".
    void Listen(Object* owner = nullptr) {
        auto note = [this](const char* kind) {
            return [this, kind](const TouchGesture& g) {
                std::ostringstream s;
                s << kind << g.fingerId << '@' << g.position.x << ',' << g.position.y << '+' << g.deltaPosition.x << ','
                  << g.deltaPosition.y;
                journal.push_back(s.str());
            };
        };
        ids.push_back(TouchGestures::OnTouchStart(note("start"), owner));
        ids.push_back(TouchGestures::OnTouchHeld(note("held"), owner));
        ids.push_back(TouchGestures::OnTouchEnd(note("end"), owner));
    }
    std::vector<std::string> journal;
    std::vector<int> ids;
};

TEST_F(TouchGesturesTest, AFingerStartsIsHeldEveryFrameAndEnds) {
    Listen();
    Down({100, 100});
    world.Step(1);  // down and still
    MoveTo({110, 105});
    Up({110, 105});
    world.Step(1);
    // The frame of the touch reports only the start, the still frame a held with no movement, and
    // the frame after the lift nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"start0@100,100+0,0", "held0@100,100+0,0", "held0@110,105+10,5",
                                                 "end0@110,105+0,0"}));
}

TEST_F(TouchGesturesTest, EveryFingerIsReportedEvenOverAButtonThatStillClicks) {
    // The button is centred on the screen, so finger 1 at 640,360 presses it while finger 0 at
    // 100,100 is outside.
    SpawnCanvas(Widget("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "Button"})"));
    int clicks = 0;
    Find<Button>("Btn")->onClick.AddListener([&] { ++clicks; });
    Listen();
    input->FingerDown(0, {100, 100});
    input->FingerDown(1, {640, 360});
    world.Step(1);
    input->FingerUp(1, {640, 360});
    world.Step(1);
    input->FingerUp(0, {100, 100});
    world.Step(1);
    EXPECT_EQ(clicks, 1);
    // When finger 1 lifts, finger 0 is still reported as held in that frame, before the end of
    // finger 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"start0@100,100+0,0", "start1@640,360+0,0", "held0@100,100+0,0",
                                                 "end1@640,360+0,0", "end0@100,100+0,0"}));
}

TEST_F(TouchGesturesTest, HandlersCanBeRemovedAndEndWithTheirOwner) {
    SceneObject* owner = world.GetWorld().CreateObject("Hud");
    Listen(owner);
    EXPECT_EQ(ui->Gestures().Count(), 3u);
    TouchGestures::Remove(ids[0]);
    Down({10, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{}));  // the start handler is gone
    world.Step(1);
    EXPECT_EQ(journal.size(), 1u);
    Destroy(owner);  // at the end of this frame, after its held report
    world.Step(1);
    Up({10, 10});
    // One held entry from each of the two steps; the lift adds none because the owner took the end
    // handler with it.
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(ui->Gestures().Count(), 0u);
}

TEST(TouchGesturesWithoutUi, SubscribingWithoutAUiSystemIsRefusedOnce) {
    TestWorld world;
    // An id of 0 means that nothing was subscribed. Removing an id that was never given out must
    // do no harm either.
    EXPECT_EQ(TouchGestures::OnTouchStart([](const TouchGesture&) {}), 0);
    TouchGestures::Remove(7);
    EXPECT_LE(world.Logs().Count("TouchGestures"), 1);
}
}  // namespace
