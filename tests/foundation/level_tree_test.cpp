// The level tree: its shape, the keys of its flags, what the first build opens, and the writes
// that reading a level's open flag makes.
#include "foundation/configure.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class LevelTreeTest : public FoundationTest {};

TEST_F(LevelTreeTest, ShapeOfTheTree) {
    const auto& tree = Configure::AllLevels();
    ASSERT_EQ(tree.size(), 3u);
    struct Shape {
        GameMode mode;
        size_t chapters, levels;
    };
    for (Shape s :
         {Shape{GameMode::CommonMode, 6, 30}, Shape{GameMode::BombMode, 2, 50}, Shape{GameMode::HostageMode, 2, 50}}) {
        // The reference avoids copying a whole mode, and at() throws if the mode is missing from
        // the tree.
        const GameModeVk& mode = tree.at(s.mode);
        EXPECT_EQ(mode.gameMode, s.mode);
        // Must stop the test on a wrong size, because the loop below indexes up to this count.
        ASSERT_EQ(mode.chapterList.size(), s.chapters);
        for (size_t c = 0; c < s.chapters; ++c) {
            const ChapterVk& chapter = mode.chapterList[c];
            EXPECT_EQ(chapter.chapter, static_cast<int>(c));
            ASSERT_EQ(chapter.levelList.size(), s.levels);
            // Levels count from 0, so the last of 30 is level 29.
            EXPECT_EQ(chapter.levelList.back().level, static_cast<int>(s.levels) - 1);
            EXPECT_EQ(chapter.levelList.back().chapter, static_cast<int>(c));
        }
    }
    // BombMode has chapters 0 and 1, so 2 is one past the end. An index outside the tree, negative
    // ones included, gives null.
    EXPECT_EQ(Configure::FindChapter(GameMode::BombMode, 2), nullptr);
    EXPECT_EQ(Configure::FindLevel(GameMode::CommonMode, 0, 30), nullptr);
    EXPECT_EQ(Configure::FindLevel(GameMode::CommonMode, -1, 0), nullptr);
}

TEST_F(LevelTreeTest, FlagKeys) {
    // A chapter's open key has no prefix. Adding "Level" and a number to it gives a level's pass
    // key, and "unLock" in front of that gives the level's open key.
    EXPECT_EQ(Configure::FindChapter(GameMode::CommonMode, 0)->UnLockKey(), "CommonModeChapter0");
    EXPECT_EQ(Configure::FindLevel(GameMode::BombMode, 1, 19)->PassKey(), "BombModeChapter1Level19");
    EXPECT_EQ(Configure::FindLevel(GameMode::HostageMode, 0, 0)->UnLockKey(), "unLockHostageModeChapter0Level0");
}

TEST_F(LevelTreeTest, FirstBuildOpensTheCommonChaptersAndTheFirstLevel) {
    // Called for its effect: building the tree writes the first open flags to the preferences.
    Configure::AllLevels();
    for (int c = 0; c < 6; ++c) EXPECT_EQ(StoredInt("CommonModeChapter" + std::to_string(c)), 1);
    EXPECT_EQ(StoredInt("unLockCommonModeChapter0Level0"), 1);
    // Six chapter flags and one level flag make 7, so nothing else was written. This has to come
    // before the NextLevel calls below, which store further keys.
    EXPECT_EQ(world.Preferences().Keys().size(), 7u);

    EXPECT_EQ(Configure::FindChapter(GameMode::CommonMode, 0)->NextLevel(), 0);
    // Chapter 1 is open but none of its levels are, so there is no next level and the result is
    // -1.
    EXPECT_EQ(Configure::FindChapter(GameMode::CommonMode, 1)->NextLevel(), -1);
    EXPECT_EQ(Configure::FindChapter(GameMode::BombMode, 0)->NextLevel(), -1);
    EXPECT_FALSE(Configure::FindChapter(GameMode::BombMode, 0)->UnLock());
}

TEST_F(LevelTreeTest, NextLevelWritesZeroUnderEveryMissingOpenKeyDownToTheFirstOpenLevel) {
    const ChapterVk& chapter = *Configure::FindChapter(GameMode::CommonMode, 0);
    // The search starts at level 29 and goes down. Reading a missing open flag stores 0 for it, so
    // levels 29 to 1 gain a key before level 0 ends the search.
    EXPECT_EQ(chapter.NextLevel(), 0);
    for (int l = 1; l < 30; ++l) EXPECT_EQ(StoredInt("unLockCommonModeChapter0Level" + std::to_string(l)), 0) << l;
    EXPECT_EQ(StoredInt("unLockCommonModeChapter0Level0"), 1);

    // A win opens the next level; the search stops at the highest open one.
    chapter.levelList[0].SetPass(true);
    chapter.levelList[1].SetUnLock(true);
    // Level 1 now ends the search before it reaches level 0, which is open as well.
    EXPECT_EQ(chapter.NextLevel(), 1);
}

TEST_F(LevelTreeTest, PassedLevelWithoutOpenKeyReadsAsOpen) {
    // Stores only the pass flag, so the level counts as passed while its open key does not exist.
    world.Preferences().SetInt("CommonModeChapter2Level5", 1);
    const LevelVk& level = *Configure::FindLevel(GameMode::CommonMode, 2, 5);
    EXPECT_TRUE(level.UnLock());
    // The read itself wrote the open key, so a getter changes the stored state here.
    EXPECT_EQ(StoredInt("unLockCommonModeChapter2Level5"), 1);
    EXPECT_EQ(Configure::FindChapter(GameMode::CommonMode, 2)->NextLevel(), 5);
    // The open key, once written, is what counts.
    level.SetPass(false);
    // The pass flag no longer says so, but the stored open flag of 1 is read first and keeps the
    // level open.
    EXPECT_TRUE(level.UnLock());
}

TEST_F(LevelTreeTest, FlagsCountOnlyOne) {
    // A flag is set only when it equals 1; a stored 2 counts as not set, for both kinds of flag.
    world.Preferences().SetInt("CommonModeChapter3Level0", 2);
    world.Preferences().SetInt("unLockCommonModeChapter3Level1", 2);
    EXPECT_FALSE(Configure::FindLevel(GameMode::CommonMode, 3, 0)->Pass());
    EXPECT_FALSE(Configure::FindLevel(GameMode::CommonMode, 3, 1)->UnLock());
}

TEST_F(LevelTreeTest, Completion) {
    const ChapterVk& chapter = *Configure::FindChapter(GameMode::CommonMode, 4);
    EXPECT_FLOAT_EQ(chapter.Completion(), 0.0f);
    // Three of the chapter's 30 levels are passed, wherever they lie, so the completion is 3 / 30
    // = 0.1.
    for (int l : {0, 7, 29}) chapter.levelList[static_cast<size_t>(l)].SetPass(true);
    EXPECT_FLOAT_EQ(chapter.Completion(), 0.1f);
    EXPECT_FLOAT_EQ(ChapterVk(GameMode::CommonMode, 9, 0).Completion(), 0.0f);
}

TEST_F(LevelTreeTest, BuiltOncePerProcess) {
    const ChapterVk* first = Configure::FindChapter(GameMode::CommonMode, 0);
    world.Preferences().DeleteAll();
    // The same address shows that the tree was not built again. The keys therefore stay deleted,
    // since only the first build writes the opening flags.
    EXPECT_EQ(Configure::FindChapter(GameMode::CommonMode, 0), first);
    EXPECT_TRUE(world.Preferences().Keys().empty());
}

}  // namespace
