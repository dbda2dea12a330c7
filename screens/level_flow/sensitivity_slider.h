// SensitivitySlider: the look-sensitivity slider of the pause and settings screens. Both show the
// stored Sensitivity on one range and label it the same way; setting the slider from the profile
// at opening never writes the profile back, only the player's own moves do.
#pragma once

#include <string>

class ScreenPanel;
class Slider;

struct SensitivitySlider {
    static constexpr float kMin = 0;
    static constexpr float kMax = 1;
    // Sets the range, shows the stored value without notifying, and (once per slider) stores
    // every change the player makes.
    static void Show(Slider* slider);
    // Show for the screen's "SliderSensitivity".
    static void Show(const ScreenPanel& screen);
    // Writes the Label of the screen's "SliderSensitivity" into its "TxtSensitivityValue".
    static void ShowLabel(const ScreenPanel& screen);
    // Stores the value of the screen's "SliderSensitivity" as the profile's Sensitivity.
    static void Store(const ScreenPanel& screen);
    // "X" + max(2 x value, 0.1) with two decimals and a trailing space, e.g. "X0.50 ".
    static std::string Label(float sliderValue);
};
