// LevelLoadFade: fades and the load at the end of one.
#include "kit/effects/level_load_fade.h"

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

// All fades share one overlay and one pending level, which Update loads when a step reports the
// fade's end. Starting a plain fade drops the pending level, so a replaced fade takes its load
// with it.
void LevelLoadFade::FadeAndLoadLevel(const Color& color, float fadeLength, int levelIndex) {
    DoFadeIn(fadeLength, color);
    // Must follow DoFadeIn, which clears the pending level.
    pendingLevel_ = levelIndex;
}

void LevelLoadFade::DoFadeIn(float fadeLength, const Color& color) {
    pendingLevel_ = -1;
    if (World* w = GetWorld()) fade_.Start(*w, color, 0, color.a, fadeLength);
}

void LevelLoadFade::DoFadeOut(float fadeLength, const Color& color) {
    pendingLevel_ = -1;
    if (World* w = GetWorld()) fade_.Start(*w, color, color.a, 0, fadeLength);
}

void LevelLoadFade::Update() {
    if (!fade_.Step(Time::UnscaledDeltaTime())) return;
    const int level = pendingLevel_;
    // Cleared before the load, so one fade cannot load twice.
    pendingLevel_ = -1;
    if (level >= 0) SceneManager::LoadScene(level);
}

void LevelLoadFade::OnDestroy() { fade_.Release(); }
