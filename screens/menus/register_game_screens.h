// RegisterGameScreens: wires the screens into the foundation and into each other at start-up:
// the level flow's links to the HUD, and, while the menu scene has no main menu of its own, the
// level map standing in for it (the UI root opens it, and the level flow returns to it).
#pragma once

void RegisterGameScreens();
