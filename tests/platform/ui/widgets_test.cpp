// Widgets that hold a value: slider clamping and notification, toggles and groups, text fields,
// and scroll views (clamping, rubber-banding, wheel, normalised position).
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {
// Anchors on the parent's opposite corners with no extra size make the object cover its parent
// exactly. It is a component description to be pasted into a widget's JSON.
const std::string kStretch =
    R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

class WidgetsTest : public UiFixture {};

// --- slider --------------------------------------------------------------------------------------

class SliderTest : public WidgetsTest {
protected:
    // Builds a slider whose fill and handle are found by their path from the canvas, then records
    // each notified value in heard. A failed ASSERT here keeps gtest from running the test body,
    // so the tests may use the pointer unchecked.
    void SetUp() override {
        // 200 units wide at the screen centre: pixels x 540..740.
        SpawnCanvas(
            R"({"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
            {"type": "Slider", "fillRect": {"ref": "Canvas/Slider/Fill"}, "handleRect": {"ref": "Canvas/Slider/HandleArea/Handle"}}],
            "children": [{"name": "Fill", "components": [)" +
            kStretch + R"(, {"type": "Image"}]},
                         {"name": "HandleArea", "components": [)" +
            kStretch + R"(], "children": [
                             {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 0]}, {"type": "Image"}]}]}]})");
        slider = Find<Slider>("Slider");
        ASSERT_NE(slider, nullptr);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToTheRange) {
    // Rows worth noting: halves round to the even neighbour (3.5 to 4, but 2.5 to 2), a range of
    // no width pins the value to 5, and a minimum above the maximum (10 and 0) still lets 7
    // through.
    const struct {
        float min, max;
        bool whole;
        float set, expect;
    } cases[] = {
        {0, 1, false, 0.5f, 0.5f}, {0, 1, false, 2, 1},       {0, 1, false, -1, 0},       {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.5f, 4},    {0, 10, true, 2.5f, 2},    {5, 5, false, 7, 5},        {-20, -10, false, 0, -10},
        {10, 0, false, 7, 7},      {0, 100, true, 1e9f, 100}, {0, 1, false, INFINITY, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " set " + std::to_string(c.set));
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Each row starts from its own minimum, so a refused value shows as no change: the
        // INFINITY row stays at 0.
        slider->SetValueWithoutNotify(c.min);
        slider->SetValue(c.set);
        const float expect = std::isfinite(c.set) ? c.expect : c.min;  // a non-finite value is refused
        EXPECT_FLOAT_EQ(slider->Value(), expect);
    }
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->wholeNumbers = false;
    slider->SetValue(0.25f);
    // NaN compares false with any bound, so plain clamping cannot be relied on to catch it; the
    // value must stay at 0.25.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(SliderTest, CodeAndDragsNotifyOnlyRealChanges) {
    slider->SetValue(0.3f);
    slider->SetValue(0.3f);
    slider->SetValueWithoutNotify(0.6f);
    // Only the first call is heard: the second sets an equal value and the third is silent by
    // request.
    EXPECT_EQ(heard, (std::vector<float>{0.3f}));
    // Setting without notice still has to move the picture; the fill's right anchor follows the
    // value.
    EXPECT_FLOAT_EQ(Find<RectTransform>("Fill")->AnchorMax().x, 0.6f);
    heard.clear();
    // The track starts at pixel 540 and is 200 wide, so (590 - 540) / 200 = 0.25. The move to 690
    // below gives 0.75 in the same way, and its change in height does not matter.
    Down({590, 360});  // a quarter along: the value jumps there at once
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
    MoveTo({690, 380});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    MoveTo({900, 380});  // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Up({900, 380});
    // One notice for the press and one for each move; the release changes nothing and stays
    // silent.
    EXPECT_EQ(heard.size(), 3u);
    const Vector3 handle = Find<RectTransform>("Handle")->Position();
    // At value 1 the centre of the handle sits on the right end of the track, 540 + 200.
    EXPECT_NEAR(handle.x, 740, 1e-3f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresFingers) {
    slider->interactable = false;
    Down({700, 360});
    MoveTo({720, 360});
    Up({720, 360});
    EXPECT_TRUE(heard.empty());
}

// --- toggle --------------------------------------------------------------------------------------

TEST_F(WidgetsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    // A starts on and B off in a group that does not yet allow all to be off. A also has a check
    // mark as its graphic. Their centres are at pixels 440 and 840, which the taps below use.
    SpawnCanvas(R"({"name": "Group", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup"}]},)" +
                Widget("A", -200, 0, 100, 100,
                       R"({"type": "Image"}, {"type": "Toggle", "isOn": true, "group": {"ref": "Canvas/Group"},
                       "graphic": {"ref": "Canvas/A/Check"}})",
                       Widget("Check", 0, 0, 50, 50, R"({"type": "Image"})")) +
                "," +
                Widget("B", 200, 0, 100, 100,
                       R"({"type": "Image"}, {"type": "Toggle", "isOn": false, "group": {"ref": "Canvas/Group"}})"));
    auto* a = Find<Toggle>("A");
    auto* b = Find<Toggle>("B");
    std::vector<std::string> heard;
    a->onValueChanged.AddListener([&](bool on) { heard.push_back(std::string("A") + (on ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool on) { heard.push_back(std::string("B") + (on ? "1" : "0")); });
    Tap({840, 360});  // B
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_FALSE(Find<UiImage>("Check")->Enabled());
    Tap({840, 360});  // B again: the group does not allow all off
    EXPECT_TRUE(b->IsOn());
    a->SetIsOn(true);
    // In each switch the toggle going off reports before the one coming on: A0, B1 for the first
    // tap, then B0, A1 when code turns A on. The second tap on B leaves no entry, as it changes
    // nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"A0", "B1", "B0", "A1"}));
    EXPECT_TRUE(Find<UiImage>("Check")->Enabled());
    // With this set, a tap on the toggle that is on may turn it off and leave the group with none.
    Find<ToggleGroup>("Group")->allowSwitchOff = true;
    Tap({440, 360});
    EXPECT_FALSE(a->IsOn());
}

// --- text field ----------------------------------------------------------------------------------

class InputFieldTest : public WidgetsTest {
protected:
    // The field shows its text in one child and its hint in another, and accepts six code points.
    // Changes and finished edits are recorded apart, since a test may expect one without the
    // other.
    void SetUp() override {
        SpawnCanvas(Widget("Name", 0, 0, 300, 60, R"({"type": "Image"}, {"type": "InputField", "characterLimit": 6,
                "textComponent": {"ref": "Canvas/Name/Text"}, "placeholder": {"ref": "Canvas/Name/Hint"}})",
                           R"({"name": "Text", "components": [)" + kStretch + R"(, {"type": "Text"}]},
                              {"name": "Hint", "components": [)" +
                               kStretch + R"(, {"type": "Text", "text": "Your name"}]})"));
        field = Find<InputField>("Name");
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingIsLimitedCleanedAndEndsOnReturn) {
    Tap({640, 360});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::IsTextInputActive());
    // The control character does not use up the limit: the six letters around it fill the field
    // and both exclamation marks are cut.
    input->Type("Прив\x01ет!!");  // a control character is dropped; the limit is 6 code points
    world.Step(1);
    EXPECT_EQ(field->GetText(), "Привет");
    EXPECT_EQ(Find<Text>("Text")->text, "Привет");
    EXPECT_FALSE(Find<Text>("Hint")->Enabled());
    // Backspace takes off a whole code point, here the two bytes of the last letter, which leaves
    // room for one more.
    input->KeyDown(KeyCode::Backspace);
    world.Step(1);
    input->KeyUp(KeyCode::Backspace);
    input->Type("\xFF");
    world.Step(1);
    // A byte that is not valid UTF-8 becomes U+FFFD, written EF BF BD, so the text held stays well
    // formed.
    EXPECT_EQ(field->GetText(), "Приве\xEF\xBF\xBD");
    input->PressKey(KeyCode::Return);
    world.Step(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::IsTextInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"Приве\xEF\xBF\xBD"}));
    // One change each for the typed word, the Backspace and the replaced byte; Return ends the
    // edit without a further change.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEditAndCodeSetsTheText) {
    Tap({640, 360});
    Tap({100, 100});
    EXPECT_FALSE(field->IsFocused());
    // The end of an edit is reported even though nothing was typed.
    EXPECT_EQ(ended.size(), 1u);
    field->SetTextWithoutNotify("<b>Bob</b>");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(field->GetText(), "<b>Bob");  // six code points at most
    // Markup is off for the shown text, so a typed tag appears as the characters it is made of and
    // does not style the field.
    EXPECT_FALSE(Find<Text>("Text")->richText);
    field->SetText("");
    // Unlike the silent setter above, this one notifies, and the emptied field shows its hint
    // again.
    EXPECT_EQ(changes, (std::vector<std::string>{""}));
    EXPECT_TRUE(Find<Text>("Hint")->Enabled());
    field->SetText(std::string(10000, 'x'));
    EXPECT_EQ(field->GetText(), "xxxxxx");
}

// --- scroll view ---------------------------------------------------------------------------------

class ScrollTest : public WidgetsTest {
protected:
    // The content is 600 units longer than the viewport. With its pivot at the top, an anchored y
    // of 0 shows the start of the list and 600 its end. The movement argument goes into the JSON
    // as it is, so it must be a movement type name.
    void Make(const std::string& movement, bool inertia = false) {
        // A 300 x 300 viewport at the centre (pixels 490..790, 210..510) with a 900-unit-high list
        // whose top sits at the viewport's top.
        SpawnCanvas(Widget(
            "View", 0, 0, 300, 300,
            R"({"type": "Image"}, {"type": "RectMask"},
            {"type": "ScrollRect", "content": {"ref": "Canvas/View/Content"}, "horizontal": false,
             "movementType": ")" +
                movement + R"(", "inertia": )" + (inertia ? "true" : "false") + "}",
            R"({"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                               "pivot": [0.5, 1], "sizeDelta": [0, 900]}]})"));
        view = Find<ScrollRect>("View");
        content = Find<RectTransform>("Content");
    }
    // The first 15 pixels only start the drag and do not scroll, so the content is asked to move
    // by dy alone. Positive dy pushes the list up and shows what lies below.
    void Drag(float dy) {
        Down({640, 300});
        MoveTo({640, 315});  // past the drag threshold; the drag starts here
        MoveTo({640, 315 + dy});
        Up({640, 315 + dy});
    }
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, ClampedDragsStopAtTheEdges) {
    Make("Clamped");
    const struct { float drag, expect; } cases[] = {{200, 200}, {-100, 0}, {1000, 600}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        // Each row starts from the top, so its result does not hang on the one before: -100 is
        // held at 0 and 1000 at 900 - 300 = 600.
        content->SetAnchoredPosition({0, 0});
        Drag(c.drag);
        EXPECT_NEAR(content->AnchoredPosition().y, c.expect, 1e-3f);
    }
}

TEST_F(ScrollTest, ElasticOverDragsGiveWayLessAndSpringBack) {
    Make("Elastic");
    Down({640, 300});
    MoveTo({640, 315});
    MoveTo({640, 215});  // 100 units past the top edge
    const float stretched = content->AnchoredPosition().y;
    // The stretch lies between the two plain outcomes: 0 would mean clamping, and -100 would mean
    // following the finger in full.
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100);
    Up({640, 215});
    // The spring needs time after the release; one second must bring the content back to within
    // half a unit of the edge.
    world.StepSeconds(1.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, InertiaCarriesAFlickOnAndSlowsDown) {
    // Without limits no edge can stop or pull back the content, so what moves it after the release
    // is inertia alone.
    Make("Unrestricted", true);
    Down({640, 300});
    MoveTo({640, 315});
    // Five frames of 20 pixels each build up the speed that the release hands on; the finger lifts
    // where the last move left it.
    for (int i = 1; i <= 5; ++i) MoveTo({640, 315 + 20.0f * i});
    Up({640, 415});
    const float released = content->AnchoredPosition().y;
    world.Step(10);
    const float later = content->AnchoredPosition().y;
    EXPECT_GT(later, released);
    const float speed = view->Velocity().y;
    world.Step(30);
    // Only a drop in speed is required, not a standstill, so the test does not depend on the exact
    // rate of slowing.
    EXPECT_LT(view->Velocity().y, speed);
}

TEST_F(ScrollTest, HorizontalListsScrollSidewaysByFingerWheelAndCode) {
    // Here the pivot is on the left, so the content moves through negative x: 0 shows the left end
    // and -(900 - 300) = -600 the right end.
    SpawnCanvas(Widget(
        "View", 0, 0, 300, 300, R"({"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Canvas/View/Content"},
        "vertical": false, "movementType": "Clamped", "inertia": false})",
        R"({"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                           "pivot": [0, 0.5], "sizeDelta": [900, 0]}]})"));
    view = Find<ScrollRect>("View");
    content = Find<RectTransform>("Content");
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0, 1e-4f);
    Down({700, 360});
    MoveTo({685, 360});
    MoveTo({485, 380});  // 200 to the left; the vertical part is ignored
    Up({485, 380});
    EXPECT_NEAR(content->AnchoredPosition().x, -200, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    // 200 of the 600 units that can be scrolled is one third.
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);
    // The pointer has to be over the view for the wheel to reach it. One notch moves 20 units,
    // from -200 to -220.
    input->MouseMove({640, 360});
    input->Scroll({0, -1});  // a vertical wheel moves a sideways list
    world.Step(1);
    EXPECT_NEAR(content->AnchoredPosition().x, -220, 1e-3f);
    view->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->AnchoredPosition().x, -600, 1e-3f);
}

TEST_F(ScrollTest, TheWheelAndTheNormalisedPositionMoveTheContent) {
    Make("Clamped");
    // The vertical position counts from the bottom, so 1 is the top of the list, where it starts,
    // and 0 is its end.
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-4f);
    input->MouseMove({640, 360});
    input->Scroll({0, -1});  // towards the user: show what lies below
    world.Step(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 20, 1e-3f);
    // Five notches back would be 100 units from a position of only 20, so the content has to stop
    // at the edge.
    input->Scroll({0, 5});
    world.Step(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);  // clamped at the top
    view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
    view->SetVerticalNormalizedPosition(0.5f);
    // Halfway is 0.5 x 600 = 300, and reading the position back must give the same fraction.
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}
}  // namespace
