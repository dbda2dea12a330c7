// The consent kit's widgets: the sliding toggle, which slides in real time, and the privacy
// policy link, which opens only web addresses.
#include <gtest/gtest.h>

#include "ads/privacy_policy_link.h"
#include "ads/register_consent_kit.h"
#include "ads/sliding_toggle.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_world.h"

using namespace VkSDK::Ad;

namespace {

// Builds small UI scenes from JSON in a test world and drives the consent widgets as a player
// would, by touch or by a button click. The constructor registers the components first, so that
// the scenes can name them, then adds the input and UI services. Touches put into the scripted
// source take effect as the world steps, while opened addresses are caught by a hook on the
// simulated device.
class ConsentKitTest : public ::testing::Test {
protected:
    ConsentKitTest() {
        RegisterUiComponents();
        RegisterConsentKitComponents();
        auto source = std::make_unique<ScriptedInputSource>();
        // The pointer must be taken before the source is moved into the input service, which owns
        // it from then on.
        input = source.get();
        world.GetWorld().AddService(std::make_unique<InputService>(std::move(source)));
        world.GetWorld().AddService(std::make_unique<UiSystem>());
    }
    TestWorld world;
    ScriptedInputSource* input = nullptr;
};

TEST_F(ConsentKitTest, SlidingToggleFlipsOnATapAndSlidesInRealTime) {
    // The knob's image is no raycast target, so a tap on the knob reaches the switch beneath it,
    // which carries the toggle. A travel of 48 about the centre puts the knob at 24 when on and
    // -24 when off; the scene starts it at -24 although the toggle begins on.
    SceneObject* root = world.Spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Switch", "components": [{"type": "RectTransform", "sizeDelta": [96, 44]},
            {"type": "Image"}, {"type": "SlidingToggle", "knob": {"ref": "Canvas/Switch/Knob"},
             "track": {"ref": "Canvas/Switch"}, "travel": 48, "slideSeconds": 0.2}],
          "children": [{"name": "Knob", "components": [{"type": "RectTransform", "anchoredPosition": [-24, 0],
             "sizeDelta": [40, 40]}, {"type": "Image", "raycastTarget": false}]}]}]})");
    ASSERT_NE(root, nullptr);
    auto* toggle = world.GetWorld().Find("Switch")->GetComponent<SlidingToggle>();
    auto* knob = world.GetWorld().Find("Knob")->GetComponent<RectTransform>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    world.Step();
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 24);  // on, knob at the end of its travel
    Time::SetTimeScale(0);                            // a paused game: the knob still slides
    input->FingerDown(0, {640, 360});
    // Finger down and finger up each get a frame of their own, so that the UI sees a press and
    // then a release.
    world.Step(1, 0.05f);
    input->FingerUp(0, {640, 360});
    world.Step(1, 0.05f);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_GT(knob->AnchoredPosition().x, -24);  // on its way
    // Five frames of 0.05 s make 0.25 s, more than the 0.2 s slide, so the knob must have arrived.
    world.Step(5, 0.05f);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, -24);
    EXPECT_EQ(toggle->track->color, toggle->offColor);
    toggle->SetValue(false);  // no change, no notice
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ConsentKitTest, PrivacyPolicyLinkShowsItsNameAndOpensItsAddress) {
    std::vector<std::string> opened;
    // Stands in for the device's browser: it notes the address and reports success.
    world.Device().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    world.Spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Link", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "Image"}, {"type": "Button"}, {"type": "PrivacyPolicyLink"}],
          "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
    auto* link = world.GetWorld().Find("Link")->GetComponent<PrivacyPolicyLink>();
    link->Initialize("Privacy Policy", "https://sim-ads.example/privacy");
    EXPECT_EQ(world.GetWorld().Find("Label")->GetComponent<Text>()->text, "Privacy Policy");
    world.GetWorld().Find("Link")->GetComponent<Button>()->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://sim-ads.example/privacy"}));
    link->Initialize("Files", "file:///etc/passwd");
    // Open is called directly because its result tells of the refusal, which a click would not
    // return. The count staying at one shows that the device was never asked.
    EXPECT_FALSE(link->Open());  // only web addresses open
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
