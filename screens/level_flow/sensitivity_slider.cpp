// SensitivitySlider: range, opening value and label of the look-sensitivity slider.
#include "screens/level_flow/sensitivity_slider.h"

#include <algorithm>

#include "foundation/configure.h"
#include "platform/ui/screen_panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/level_flow/number_format.h"

// Ties a screen's slider to the stored sensitivity. Opening copies the stored value into the
// slider without notifying, and from then on a listener writes each change back. That listener is
// added only when the slider has none, so repeated openings do not stack it.
void SensitivitySlider::Show(Slider* slider) {
    if (!slider) return;
    slider->minValue = kMin;
    slider->maxValue = kMax;
    slider->wholeNumbers = false;
    slider->SetValueWithoutNotify(Configure::Sensitivity());
    if (slider->onValueChanged.ListenerCount() == 0)
        slider->onValueChanged.AddListener([](float v) { Configure::SetSensitivity(v); }, slider);
}

std::string SensitivitySlider::Label(float sliderValue) {
    // The floor applies after doubling: a slider at 0.02 gives 0.04 and reads "X0.10 ". Only the
    // label is raised, not the stored value.
    return "X" + FormatN2(std::max(2.0f * sliderValue, 0.1f)) + " ";
}

void SensitivitySlider::Show(const ScreenPanel& screen) { Show(screen.FindWidget<Slider>("SliderSensitivity")); }

void SensitivitySlider::ShowLabel(const ScreenPanel& screen) {
    if (Slider* s = screen.FindWidget<Slider>("SliderSensitivity"))
        if (Text* t = screen.FindWidget<Text>("TxtSensitivityValue")) t->text = Label(s->Value());
}

void SensitivitySlider::Store(const ScreenPanel& screen) {
    if (Slider* s = screen.FindWidget<Slider>("SliderSensitivity")) Configure::SetSensitivity(s->Value());
}
