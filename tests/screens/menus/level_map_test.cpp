// The level map: cards, locks and the level strip from the profile, the fall-backs for a
// selection the mode does not have, the start action and the chapter unlock, the level strip's
// window at three screen shapes, and the delayed twinkle of cards and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "missions/scene_effects/register_scene_effects.h"
#include "missions/scene_effects/wait_twinkle.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/menus/img_level_window.h"
#include "tests/screens/screen_fixture.h"

namespace {

class LevelMapTest : public ScreenTest {
protected:
    // The cards' and buttons' twinkle: an animator and its delay.
    LevelMapTest() {
        RegisterAnimComponents();
        RegisterSceneEffectsComponents();
        world.GetWorld().AddService(std::make_unique<AnimationService>());
    }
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

// The level strip shows whole buttons in its window, the selected one among them, at every
// screen shape; the arrows, the window and the start button stay on the screen.
TEST_F(LevelMapTest, TheLevelStripShowsWholeButtonsWithTheSelectedOneOnEveryShape) {
    struct Shape {
        int width, height;
    } shapes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
    auto rectOf = [](SceneObject* o) { return dynamic_cast<RectTransform*>(o->GetTransform())->WorldRect(); };
    auto inside = [](const Rect& r, const Rect& outer) {
        constexpr float e = 0.5f;
        return r.XMin() >= outer.XMin() - e && r.XMax() <= outer.XMax() + e && r.YMin() >= outer.YMin() - e &&
               r.YMax() <= outer.YMax() + e;
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        world.SetScreenSize(shape.width, shape.height);
        Open();
        Frames(1);  // the canvas takes the new shape
        const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        for (const char* name : {"LevelView", "BtnLastLevel", "BtnNextLevel", "BtnStart"})
            EXPECT_TRUE(inside(rectOf(map->FindObject(name)), screen)) << name;
        const Rect view = rectOf(map->FindObject("LevelView"));
        for (int level : {0, 8, 9, 17, 29, 3}) {
            map->SetCurLevel(level);
            Frames(1);
            SCOPED_TRACE(level);
            int whole = 0;
            for (int k = 0; k < 30; ++k) {
                const Rect b = rectOf(map->allLevels[static_cast<size_t>(k)].Get());
                const bool in = inside(b, view), out = b.XMax() <= view.XMin() + 0.5f || b.XMin() >= view.XMax() - 0.5f;
                EXPECT_TRUE(in || out) << "button " << k + 1 << " is cut by the window";
                whole += in;
                if (k == level) {
                    EXPECT_TRUE(in) << "the selected button is out of sight";
                }
            }
            EXPECT_EQ(whole, 9);
        }
        map->Close();
        Frames(1);
    }
}

// Every card and level button starts its glint after its own delay of k x 0.005 s (k from 0 to
// 99); the glint then flares.
TEST_F(LevelMapTest, CardsAndButtonsTwinkleAfterTheirDelays) {
    Open();
    std::vector<SceneObject*> buttons;
    for (auto& c : map->allChapters) buttons.push_back(c.Get());
    for (auto& l : map->allLevels) buttons.push_back(l.Get());
    ASSERT_EQ(buttons.size(), 36u);
    std::vector<float> delays;
    for (SceneObject* b : buttons) {
        auto* twinkle = b->GetComponent<WaitTwinkle>();
        ASSERT_NE(twinkle, nullptr);
        ASSERT_NE(b->GetComponent<Animator>(), nullptr) << b->Name();
        ASSERT_EQ(twinkle->myAnimator.Get(), b->GetComponent<Animator>()) << b->Name();
        const float steps = twinkle->waitTime / 0.005f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        EXPECT_GE(twinkle->waitTime, 0);
        EXPECT_LE(twinkle->waitTime, 0.495f + 1e-5f);
        delays.push_back(twinkle->waitTime);
        EXPECT_EQ(twinkle->myAnimator.Get()->Enabled(), twinkle->waitTime <= 0);
    }
    EXPECT_GT(std::set<float>(delays.begin(), delays.end()).size(), 1u);  // drawn per button
    float brightest = 0;
    for (int i = 0; i < 45; ++i) {  // 0.75 s: past every delay and into the first flare
        Frames(1);
        for (SceneObject* b : buttons)
            brightest = std::max(brightest, Child(b, "Glint")->GetComponent<UiImage>()->color.a);
    }
    for (SceneObject* b : buttons) EXPECT_TRUE(b->GetComponent<Animator>()->Enabled()) << b->Name();
    EXPECT_GT(brightest, 0.9f);
}

}  // namespace
