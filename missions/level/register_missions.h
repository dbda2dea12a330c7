// The missions' component registrations (the level controller, enemies, targets, loot, rocket).
#pragma once

void RegisterMissionsComponents();
