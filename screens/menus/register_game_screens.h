// RegisterGameScreens: wires the screens into the foundation and into each other at start-up:
// the level flow's links to the HUD, the UI root's openers of the top bar, the main menu and the
// banner pop-up, the links of the level flow and the dialogs to the menu screens, and the menus'
// links to the shop's screens.
#pragma once

void RegisterGameScreens();
