// ChapterVk: chapter flag and derived values.
#include "foundation/chapter_vk.h"

#include "platform/prefs/preferences.h"

// Builds a chapter's levels and derives its progress from their stored flags; the chapter's own
// open flag is separate and does not affect them.
ChapterVk::ChapterVk(GameMode mode, int chapterIndex, int levelCount) : gameMode(mode), chapter(chapterIndex) {
    // A negative count would turn into a huge size_t, so it reserves nothing and the loop adds no
    // levels.
    levelList.reserve(static_cast<size_t>(levelCount > 0 ? levelCount : 0));
    for (int i = 0; i < levelCount; ++i) levelList.emplace_back(mode, chapterIndex, i);
}

std::string ChapterVk::UnLockKey() const {
    return std::string(GameModeName(gameMode)) + "Chapter" + std::to_string(chapter);
}

bool ChapterVk::UnLock() const { return Prefs::GetInt(UnLockKey(), 0) == 1; }

void ChapterVk::SetUnLock(bool open) const { Prefs::SetInt(UnLockKey(), open ? 1 : 0); }

int ChapterVk::NextLevel() const {
    // Gaps do not matter: with levels 0, 1 and 4 open the result is 4.
    for (int i = static_cast<int>(levelList.size()) - 1; i >= 0; --i)
        if (levelList[static_cast<size_t>(i)].UnLock()) return i;
    return -1;
}

float ChapterVk::Completion() const {
    if (levelList.empty()) return 0.0f;
    int passed = 0;
    for (const LevelVk& l : levelList)
        if (l.Pass()) ++passed;
    return static_cast<float>(passed) / static_cast<float>(levelList.size());
}
