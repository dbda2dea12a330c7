// RegisterHudLinks: hands the level-flow screens their links to ImgGameWindow (HudLink). Called
// once at start-up by the program and by tests that run a level's road.
#pragma once

void RegisterHudLinks();
