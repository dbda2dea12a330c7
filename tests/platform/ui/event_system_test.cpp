// The event system: click rules, press and release triggers, interactability, raycast blocking,
// drags taken by a scroll view, several fingers, and layout-bound actions.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_action_target.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
// Button "Btn" spans pixels x 540..740, y 310..410 on a 1280 x 720 screen.
const Vector2 kInside{640, 360};
// Lies outside the button, whose left edge is at x = 540.
const Vector2 kOutside{100, 100};
// Two components without enclosing brackets, so the text can be pasted into a widget's component
// list.
const std::string kButton = R"({"type": "Image"}, {"type": "Button"})";

// Fixture with one counted button. The listeners write to the counters below, so a test can tell
// press, release and click apart.
class EventSystemTest : public UiFixture {
protected:
    // The extra text goes straight after the button's entry, so it has to start with a comma. A
    // widget added this way is a later sibling and lies above the button.
    Button* MakeButton(const std::string& extra = "") {
        SpawnCanvas(Widget("Btn", 0, 0, 200, 100, kButton) + extra);
        Button* b = Find<Button>("Btn");
        b->onClick.AddListener([this] { ++clicks; });
        b->onPress.AddListener([this] { ++presses; });
        b->onRelease.AddListener([this] { ++releases; });
        return b;
    }
    int clicks = 0, presses = 0, releases = 0;
};

// One finger stroke and the counts it must produce. The path needs at least two points, since its
// first and last are used for down and up.
struct ClickCase {
    const char* what;
    std::vector<Vector2> path;  // down at the first point, moves, up at the last
    int clicks;
    // Also the expected number of releases, wherever the finger is lifted.
    int presses;
};

TEST_F(EventSystemTest, ClickRules) {
    const ClickCase cases[] = {
        {"press and release inside", {kInside, kInside}, 1, 1},
        {"press inside, release outside", {kInside, kOutside}, 0, 1},
        {"press outside, release inside", {kOutside, kInside}, 0, 0},
        {"slide out and back in before release", {kInside, kOutside, {650, 370}}, 1, 1},
        {"release on the edge pixel", {kInside, {740, 410}}, 1, 1},
    };
    MakeButton();
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One button serves all the cases, so counts from the previous stroke must be cleared.
        clicks = presses = releases = 0;
        Down(c.path.front());
        // Visits just the points between the ends: none for a path of two, one for a path of
        // three.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i]);
        Up(c.path.back());
        world.Step(1);
        // A click needs the press and the release on the button; what happens in between does not
        // matter. The edge case (740, 410) is the corner 640 + 100, 360 + 50, and it still counts
        // as inside.
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(releases, c.presses);  // every accepted press is released once
    }
}

TEST_F(EventSystemTest, PressAndReleaseTriggersFollowTheFingerAndTintTheButton) {
    Button* b = MakeButton();
    auto* image = Find<UiImage>("Btn");
    Down(kInside);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_LT(image->Tint().r, 1.0f);
    MoveTo(kOutside);
    EXPECT_EQ(releases, 0);  // held outside: still pressed
    Up(kOutside);
    EXPECT_EQ(releases, 1);
    // Release answers the press wherever the finger is lifted, while a click also needs it lifted
    // over the button.
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(image->Tint().r, 1.0f);
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsIgnoreFingers) {
    Button* b = MakeButton();
    b->interactable = false;
    Tap(kInside);
    EXPECT_EQ(clicks + presses + releases, 0);
    world.Step(1);
    EXPECT_LT(Find<UiImage>("Btn")->Tint().a, 1.0f);  // the disabled look
    b->interactable = true;
    // The group sits on the button's own object, which shows that it governs that object and not
    // just its children. The button is interactable again by now, so the group alone stops the
    // tap.
    auto* group = b->Owner()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(kInside);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockLetsFingersThroughAndAModalBlockerStopsThem) {
    MakeButton(", " + Widget("Cover", 0, 0, 400, 400,
                             R"({"type": "Image"}, {"type": "CanvasGroup", "blocksRaycasts": true})"));
    Tap(kInside);
    // The cover has no button or trigger, yet it takes the finger: being hit is enough to shield
    // what lies below.
    EXPECT_EQ(clicks, 0);  // the cover lies above the button
    Find<CanvasGroup>("Cover")->blocksRaycasts = false;
    Tap(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->Raycast(kInside), Find<Button>("Btn")->Owner());
    // A pop-up canvas with a full-screen blocker takes every finger, whatever its order of creation.
    SpawnCanvas(Widget("Blocker", 0, 0, 1280, 720, R"({"type": "Image", "color": [0, 0, 0, 0.5]})"), 10, "PopUp");
    // Created last but with the lowest order, so the results below can come out right only if
    // canvases are ranked by order, not by age.
    SpawnCanvas(Widget("Low", 0, 0, 100, 100, R"({"type": "Image"})"), -5, "Below");
    Tap(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->Raycast(kInside)->Name(), "Blocker");
    const auto all = ui->RaycastAll(kInside);
    // Hits are listed from the top down. Four images lie under this point, and the cover is the
    // one left out.
    ASSERT_EQ(all.size(), 3u);  // blocker, button (the cover lets rays through), low image
    EXPECT_EQ(all[1]->Name(), "Btn");
    EXPECT_EQ(all[2]->Name(), "Low");
}

TEST_F(EventSystemTest, AScrollViewThatTakesTheDragCancelsTheButtonsClick) {
    // Unrestricted movement and no inertia make the content follow the finger exactly, so its
    // position can be checked as a plain number.
    SpawnCanvas(Widget("View", 0, 0, 300, 300, R"({"type": "Image"}, {"type": "RectMask"},
        {"type": "ScrollRect", "content": {"ref": "Canvas/View/Content"}, "horizontal": false, "movementType": "Unrestricted", "inertia": false})",
                       Widget("Content", 0, 0, 300, 900, "", Widget("Btn", 0, 0, 200, 100, kButton))));
    Button* b = Find<Button>("Btn");
    b->onClick.AddListener([this] { ++clicks; });
    b->onRelease.AddListener([this] { ++releases; });
    auto* content = Find<RectTransform>("Content");
    Down(kInside);
    MoveTo({640, 365});  // under the drag threshold: nothing moves yet
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    // Now 60 pixels from the press, enough to start the drag.
    MoveTo({640, 420});
    EXPECT_EQ(releases, 1);  // the scroll view took the finger: the press ends
    MoveTo({640, 480});      // the content follows the finger from where the drag began
    // Measured from where the drag began: 480 - 420 = 60, not the 120 pixels since the press.
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 1e-3f);
    Up({640, 480});
    EXPECT_EQ(clicks, 0);
    // Content scrolled out of the viewport (top edge at pixel 510) cannot be tapped through the mask.
    content->SetAnchoredPosition({0, 250});  // the button now spans pixels y 560..660
    world.Step(1);
    // The point is on the button (360 + 250 gives its centre, 610) but beyond the mask's edge, so
    // the mask alone keeps the tap off.
    Tap({640, 600});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui->Raycast({640, 600}), nullptr);
}

TEST_F(EventSystemTest, FingersAreIndependentAndACanceledFingerDoesNotClick) {
    SpawnCanvas(Widget("A", -300, 0, 200, 100, kButton) + ", " + Widget("B", 300, 0, 200, 100, kButton));
    int a = 0, b = 0;
    Find<Button>("A")->onClick.AddListener([&] { ++a; });
    Find<Button>("B")->onClick.AddListener([&] { ++b; });
    // The buttons are centred at 640 - 300 = 340 and 640 + 300 = 940. Finger 1 is lifted first, so
    // b must count while finger 0 still holds A.
    input->FingerDown(0, {340, 360});
    input->FingerDown(1, {940, 360});
    world.Step(1);
    input->FingerUp(1, {940, 360});
    world.Step(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    EXPECT_TRUE(ui->Events().IsPointerOverUi(0));
    input->FingerUp(0, {340, 360});
    world.Step(1);
    EXPECT_EQ(a, 1);
    Down({340, 360});
    // Focus is lost with the finger still down. The count stays at 1 from the earlier tap, and the
    // pointer is forgotten instead of being left pressed.
    input->LoseFocus();
    world.Step(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(ui->Events().Pointer(0), nullptr);
}

// Stands in for a game screen: layouts name actions as strings, and this object on the canvas
// supplies the code behind them.
class ActionScreen : public Behaviour, public UiActionTarget {
public:
    ActionScreen() {
        BindAction("FireStart", [this] { journal += "start;"; });
        BindAction("FireEnd", [this] { journal += "end;"; });
        BindAction("Shoot", [this] { journal += "click;"; });
    }
    // One string for all actions, so the test checks their order as well as their number.
    std::string journal;
};

TEST_F(EventSystemTest, LayoutsBindPressReleaseAndClickToActionsOfTheirScreen) {
    SceneObject* canvas = SpawnCanvas(
        Widget("Fire", -300, 0, 200, 100,
               R"({"type": "Image"}, {"type": "EventTrigger", "pointerDown": "FireStart", "pointerUp": "FireEnd"})") +
        ", " +
        Widget("Btn", 300, 0, 200, 100,
               R"({"type": "Image"}, {"type": "Button", "onClick": "Shoot", "onPress": "Missing"})"));
    // The screen is added after the layout has been spawned, and the actions named there must
    // still reach it.
    auto* screen = canvas->AddComponent<ActionScreen>();
    Tap({340, 360});
    Tap({940, 360});
    Tap({940, 360});
    EXPECT_EQ(screen->journal, "start;end;click;click;");
    // The button is pressed twice but its unknown action is reported once, and the click that
    // follows each press still goes through.
    EXPECT_EQ(world.Logs().Count("'Missing'"), 1);
}

class TurnScreen : public Behaviour, public UiActionTarget {
public:
    TurnScreen() {
        // Assigns instead of adding, so the field holds the latest drag event and not a running
        // total.
        BindAction("Drag", [this] { dragX = Input::GetAxis("Mouse X") * -2; });
    }
    float dragX = 0;
};

TEST_F(EventSystemTest, ADragBoundInTheLayoutReadsTheHorizontalPointerAxis) {
    // The image has alpha 0: it draws nothing but still has to catch the finger for the drag.
    SceneObject* canvas =
        SpawnCanvas(Widget("Preview", 0, 0, 600, 400,
                           R"({"type": "Image", "color": [1, 1, 1, 0]}, {"type": "EventTrigger", "drag": "Drag"})"));
    auto* screen = canvas->AddComponent<TurnScreen>();
    Down({600, 360});
    MoveTo({615, 360});  // past the drag threshold: the drag begins and follows at once
    EXPECT_FLOAT_EQ(screen->dragX, -2 * 15 * Input::PointerAxisScale);
    MoveTo({645, 360});
    // The axis gives the movement of the latest step, 645 - 615 = 30, not the 45 pixels since the
    // finger went down.
    EXPECT_FLOAT_EQ(screen->dragX, -2 * 30 * Input::PointerAxisScale);
    Up({645, 360});
}

class WheelProbe : public Behaviour, public ScrollHandler {
public:
    // Adds up the deltas, so a scroll delivered twice or to the wrong place changes the total.
    void OnScroll(PointerEventData& data) override { total += data.scrollDelta; }
    Vector2 total;
};

TEST_F(EventSystemTest, TheWheelScrollsWhatLiesUnderTheMouse) {
    SpawnCanvas(Widget("Area", 0, 0, 200, 200, R"({"type": "Image"})"));
    auto* probe = world.GetWorld().Find("Area")->AddComponent<WheelProbe>();
    input->MouseMove(kInside);
    input->Scroll({0, -2});
    world.Step(1);
    input->MouseMove(kOutside);
    input->Scroll({0, -5});
    world.Step(1);
    // Just the first scroll happened over the area; had the second reached it too, the total would
    // be -7.
    EXPECT_FLOAT_EQ(probe->total.y, -2);
}
}  // namespace
