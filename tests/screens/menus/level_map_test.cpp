// The level map: cards, locks and the level strip from the profile, the fall-backs for a
// selection the mode does not have, the start action and the chapter unlock.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/menus/img_level_window.h"
#include "tests/screens/screen_fixture.h"

namespace {

class LevelMapTest : public ScreenTest {
protected:
    ImgLevelWindow* Open() {
        map = PanelManager::Open<ImgLevelWindow>(PanelLayer::Common);
        return map;
    }
    SceneObject* Child(SceneObject* o, const char* name) {
        for (Transform* c : o->GetTransform()->Children())
            if (c->Owner()->Name() == name) return c->Owner();
        return nullptr;
    }
    SceneObject* Card(int i) { return map->allChapters[static_cast<size_t>(i)].Get(); }
    // 0 open, 1 selected, 2 locked, by the level icon a button shows.
    int IconOf(int level) {
        auto* img = map->allLevels[static_cast<size_t>(level)].Get()->GetComponent<UiImage>();
        for (int k = 0; k < 3; ++k)
            if (img->sprite && img->sprite->texture == ResManager::ImageAt(ResManager::LevelIcon(), k)) return k;
        return -1;
    }
    ImgLevelWindow* map = nullptr;
};

TEST_F(LevelMapTest, FreshInstallOpensOnTheFirstLevelWithEveryOtherChapterLocked) {
    Open();
    ASSERT_EQ(map->allChapters.size(), 6u);
    EXPECT_EQ(map->CurChapter(), 0);
    EXPECT_EQ(map->CurLevel(), 0);
    ASSERT_EQ(map->allLevels.size(), 30u);
    EXPECT_EQ(IconOf(0), 1);
    for (int k = 1; k < 30; ++k) EXPECT_EQ(IconOf(k), 2) << k;
    EXPECT_FALSE(Child(Card(0), "ImgLock")->ActiveSelf());
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(Child(Card(i), "ImgLock")->ActiveSelf()) << i;
    EXPECT_EQ(Configure::PlayerType(), 1);  // written when missing
    // With playerType 1 the first card shows the third chapter's name.
    const auto& names = ResManager::GetLanguageManager().CurLanguage().chapterNames;
    EXPECT_EQ(Child(Card(0), "TxtName")->GetComponent<Text>()->text, names[2]);
    // The last level of the strip has no next one.
    map->SetCurLevel(29);
    map->NextLevelButton();
    EXPECT_EQ(map->CurLevel(), 29);
}

TEST_F(LevelMapTest, AChapterTheModeDoesNotHaveSelectsChapterZero) {
    Configure::SetCurGameMode(GameMode::BombMode);
    Configure::SetCurChapter(4);
    Open();
    EXPECT_EQ(map->allChapters.size(), 2u);
    EXPECT_EQ(map->CurChapter(), 0);
    EXPECT_EQ(map->allLevels.size(), 50u);
    map->SetCurLevel(50);  // past the strip: ignored
    EXPECT_EQ(map->CurLevel(), 0);
}

TEST_F(LevelMapTest, StartingALockedLevelPlaysTheHighestOpenOne) {
    Configure::FindLevel(GameMode::CommonMode, 0, 1)->SetUnLock(true);
    Configure::FindLevel(GameMode::CommonMode, 0, 2)->SetUnLock(true);
    Open();
    EXPECT_EQ(map->CurLevel(), 2);
    map->SetCurLevel(6);
    map->StartButton();  // the first start ever: no interstitial, the marker is written
    EXPECT_TRUE(Prefs::HasKey("Firest"));
    EXPECT_EQ(Configure::CurChapter(), 0);
    EXPECT_EQ(Configure::CurLevel(), 2);
    auto* loading = PanelManager::Find<ImgLoadWindow>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->testWeapon);
    EXPECT_FALSE(map->IsShown());
}

TEST_F(LevelMapTest, UnlockingAChapterByAdvertisementOpensItsFirstLevel) {
    StartAds();
    Open();
    Button* unlock = Child(Child(Card(3), "ImgLock"), "BtnUnLock")->GetComponent<Button>();
    unlock->onClick.Invoke();
    StepReal(12);
    EXPECT_TRUE(Configure::FindLevel(GameMode::CommonMode, 3, 0)->UnLock());
    EXPECT_EQ(map->CurChapter(), 3);
    EXPECT_FALSE(Child(Card(3), "ImgLock")->ActiveSelf());
    SceneObject* progress = Child(Card(3), "ImgProgress");
    EXPECT_TRUE(progress->ActiveSelf());
    EXPECT_EQ(Child(progress, "TxtValue")->GetComponent<Text>()->text, "0%");
}

}  // namespace
