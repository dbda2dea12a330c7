// ImgLevelWindow: the level map of the menu scene. One card per chapter of the current mode (art,
// name, completion, lock) and a strip of numbered level buttons of the selected chapter; the
// start button starts the selected level (or, when it is locked, the highest open level of the
// first chapter that has one) through the "StartGame" interstitial and the loading screen. A
// locked chapter opens by the "UnlockChapter" rewarded advertisement. A selection beyond the
// mode's chapters or levels falls back to chapter 0 or is ignored. The strips are dragged within
// their window (the cards across the screen, the level buttons in a framed window that scrolls to
// show the selected level and settles on whole buttons). Main thread.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/screen_panel.h"

class SceneObject;

struct ImgLevelWindowData {};

class ImgLevelWindow : public ScreenPanel {
public:
    int CurChapter() const { return curChapter_; }
    // Selects a chapter of the mode (rebuilding the level strip); nothing when already selected
    // unless `rebuild`, or when out of range.
    void SetCurChapter(int chapter, bool rebuild = false);
    int CurLevel() const { return curLevel_; }
    void SetCurLevel(int level);

    int nextLevel = -1;
    std::vector<Handle<SceneObject>> allChapters;
    std::vector<Handle<SceneObject>> allLevels;
    bool dragChapter = false, dragLevel = false;

    void NextLevelButton();
    void LastLevelButton();
    void UnlockChapter(int chapter);
    void StartButton();
    void StartAction();

    void OnCreate() override;
    void OnOpen() override;
    void Update() override;

private:
    int ChapterCount() const;
    int LevelCount(int chapter) const;
    void ShowCardArt(SceneObject* card, int i);
    // Keeps a strip within its window; the level strip also settles on whole buttons, the
    // selected one in view when `showSelected`.
    void ClampChapterStrip();
    void PlaceLevelStrip(bool showSelected);
    int curChapter_ = -1;
    int curLevel_ = -1;
    int endDragChapterFrames_ = -1, endDragLevelFrames_ = -1;
    float spin_ = 0;
    int firstShownLevel_ = 0;
};
