// SwitchPair: a setting shown as two buttons, "on" and "off", on the pause and settings screens.
// The button of the current choice shows image 0 of ResManager::SetUpButtOn, the other image 1.
#pragma once

class ScreenPanel;

void ShowSwitchPair(const ScreenPanel& screen, const char* onName, const char* offName, bool value);
