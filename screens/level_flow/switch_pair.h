// SwitchPair: the settings the pause and settings screens switch with two buttons each, "on" and
// "off": sound, music and auto-aim. The button of the current choice shows image 0 of
// ResManager::SetUpButtOn, the other image 1. Main thread.
#pragma once

class ScreenPanel;

enum class SettingSwitch { Sound, Music, AutoAim };

// Stores the switch in the profile and redraws its pair of buttons.
void SetSwitch(const ScreenPanel& screen, SettingSwitch which, bool on);
// Redraws every pair as the profile holds it.
void ShowSwitches(const ScreenPanel& screen);
// Wires the six buttons of `screen`: a click stores and shows the choice, turns sound or music on
// or off at once, then plays the click (turning sound off is silent, turning it on is heard).
void ConnectSwitches(ScreenPanel& screen);
