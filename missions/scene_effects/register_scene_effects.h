// The scene effects' component registrations (snow, twinkle, reload sounds).
#pragma once

void RegisterSceneEffectsComponents();
