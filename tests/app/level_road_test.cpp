// A level's road played headless through the program's own session and its real input path
// (taps, keys and the mouse into the UI and the HUD): the level map starts a level that loads
// behind its bar, the HUD comes up and is played with keys and the mouse, a picked-up AKMS and a
// trial weapon share the switch list, a death in the common mode offers the revive for a rewarded
// ad, the pause screen stops and resumes the level, and the won level goes through its
// interstitial to the results, which pay and lead to the menu scene, from where the next level
// starts. The simulated ad network answers in step with the frames, so the run repeats.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/foundation_hooks.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "missions/level/enemy_brain.h"
#include "missions/level/game_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/camera.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "screens/menus/img_level_window.h"
#include "screens/menus/img_sign_in_window.h"

namespace {

CommandLine Parse(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("sortie")};
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

class LevelRoadTest : public ::testing::Test {
protected:
    LevelRoadTest() {
        dir_ = std::filesystem::temp_directory_path() / ("sortie-road-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const CommandLine options = Parse({"--headless", "--data-dir", dir_.string(), "--seed", "7"});
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        session = CreateHeadlessSession(options, std::move(source));
        LoadFirstScene(*session, options);
    }
    ~LevelRoadTest() override {
        session.reset();
        FoundationHooks::Reset();
        std::filesystem::remove_all(dir_);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->world->Tick(1.0f / 60, 1.0 / 60);
    }
    // Steps frames until `done` holds, for at most `seconds` of frames.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    template <class T>
    T* Shown() {
        T* s = PanelManager::Find<T>();
        return s && s->IsShown() ? s : nullptr;
    }
    // A tap in the middle of a screen's widget, as a finger on the glass.
    void Tap(ScreenPanel* screen, const char* widget) {
        SceneObject* o = screen ? screen->FindObject(widget) : nullptr;
        ASSERT_NE(o, nullptr) << widget;
        ASSERT_TRUE(o->ActiveInHierarchy()) << widget;
        TapAt(o);
    }
    void TapAt(SceneObject* o) {
        const Rect r = dynamic_cast<RectTransform*>(o->GetTransform())->WorldRect();
        input->Tap(7, {r.x + r.width / 2, r.y + r.height / 2});
        Frames(2);
    }
    static std::string TextOf(ScreenPanel* s, const char* name) {
        Text* t = s->FindWidget<Text>(name);
        return t ? t->text : "<missing>";
    }
    // The main menu stands on the menu scene; the level map is opened from it for the mode.
    ImgLevelWindow* LevelMap() {
        // Back on the menu after a played level, the day's sign-in opens over it: close it as a player would.
        if (auto* signIn = Shown<ImgSignInWindow>()) {
            Tap(signIn, "BtnClose");
            Frames(2);
        }
        if (auto* map = Shown<ImgLevelWindow>()) return map;
        Configure::SetCurGameMode(GameMode::CommonMode);
        return PanelManager::Open<ImgLevelWindow>(PanelLayer::Common);
    }
    FPSPlayer* Player() { return session->world->FindObjectOfType<FPSPlayer>(); }
    PlayerWeapons* Weapons() { return session->world->FindObjectOfType<PlayerWeapons>(); }
    // Starts the selected level from the map and waits for its HUD to take the controls.
    ImgGameWindow* StartLevel() {
        ImgLevelWindow* map = LevelMap();
        if (!map) return nullptr;
        Tap(map, "BtnStart");
        float barSeen = 0;
        Until(
            [&] {
                if (auto* loading = Shown<ImgLoadWindow>()) barSeen = loading->FindWidget<UiImage>("ImgLoad")->FillAmount();
                auto* hud = Shown<ImgGameWindow>();
                return hud && hud->canMove && !PanelManager::Find<ImgLoadWindow>();
            },
            20);
        EXPECT_GT(barSeen, 0.2f);  // the bar was seen filling
        return Shown<ImgGameWindow>();
    }

    ScriptedInputSource* input = nullptr;
    std::unique_ptr<GameSession> session;

private:
    std::filesystem::path dir_;
};

TEST_F(LevelRoadTest, FromTheMapThroughALevelToTheResultsAndIntoTheNextLevel) {
    Frames(25);
    input->Tap(0, {640, 720 * 0.16f});  // the consent question: personalised ads
    ASSERT_TRUE(Until([&] { return SceneManager::GetActiveScene().buildIndex == 1; }, 15));
    Frames(30);

    // The first start of an install: no interstitial, the loading bar, then the HUD over level 1.
    ImgGameWindow* hud = StartLevel();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(TextOf(hud, "TxtCountDown"), "1-1");
    ASSERT_NE(Player(), nullptr);

    // Keys and the mouse: W walks, the mouse turns the view, its left button fires.
    {
        SCOPED_TRACE("keys and mouse");
        const Vector3 start = Player()->GetTransform()->Position();
        const Vector3 facing = Camera::Main()->GetTransform()->Forward();
        input->KeyDown(KeyCode::W);
        Frames(60);
        input->KeyUp(KeyCode::W);
        Frames(5);
        EXPECT_GT((Player()->GetTransform()->Position() - start).Magnitude(), 0.5f);
        for (int i = 0; i < 20; ++i) {
            input->MouseMoveRelative({12, 0});
            Frames(1);
        }
        EXPECT_LT(Vector3::Dot(facing, Camera::Main()->GetTransform()->Forward()), 0.99f);
        WeaponBehavior* gun = Weapons()->CurrentWeaponBehavior();
        ASSERT_NE(gun, nullptr);
        const int rounds = gun->bulletsLeft;
        input->MouseMove({640, 360});
        input->MouseButtonDown(0);
        Frames(30);
        input->MouseButtonUp(0);
        Frames(5);
        EXPECT_LT(gun->bulletsLeft, rounds);
    }

    // A picked-up AKMS goes after the counted weapons; the trial weapon, earned by a rewarded ad,
    // takes the first appended slot and its list item chooses it, not the AKMS.
    {
        SCOPED_TRACE("trial weapon after an AKMS pick-up");
        EventManagement::PlayEvent(EventName::PICKUP_WEAPON);
        Frames(40);
        const int curWeapon = Configure::CurWeapon();
        Tap(hud, "BtnTestWeapon");  // the first level offers the trial from the HUD
        auto* offer = Shown<ImgTestWeaponWindow>();
        ASSERT_NE(offer, nullptr);
        const int row = offer->testWeaponID;
        Tap(offer, "BtnConfirm");
        ASSERT_TRUE(Until([&] { return !offer->IsShown(); }, 30));
        EXPECT_FALSE(hud->FindObject("BtnTestWeapon")->ActiveSelf());
        Frames(60);
        Tap(hud, "BtnWeapon");
        SceneObject* grid = hud->FindObject("GridUnLock");
        ASSERT_GT(grid->GetTransform()->ChildCount(), 0);
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_EQ(hud->unLockWeapons.size(), 18u);
        // The trial item is the owned grid's last.
        TapAt(grid->GetTransform()->GetChild(grid->GetTransform()->ChildCount() - 1)->Owner());
        EXPECT_EQ(Time::TimeScale(), 1);
        Frames(60);
        WeaponBehavior* held = Weapons()->CurrentWeaponBehavior();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(Weapons()->currentWeapon, 19);
        EXPECT_EQ(held->weaponID, row);
        EXPECT_EQ(Weapons()->WeaponInSlot(20)->Owner()->Name(), "AKMS");
        EXPECT_EQ(Configure::CurWeapon(), curWeapon);
    }

    // A death in the common mode: the revive offer, a rewarded ad, and the level goes on.
    {
        SCOPED_TRACE("death and revive");
        Player()->ApplyDamage(100000);
        ASSERT_TRUE(Until([&] { return Shown<ImgReviveWindow>() != nullptr; }, 5));
        EXPECT_EQ(TextOf(Shown<ImgReviveWindow>(), "TxtCountDownValue"), "5");
        Tap(Shown<ImgReviveWindow>(), "BtnRevive");
        ASSERT_TRUE(Until([&] { return !Shown<ImgReviveWindow>(); }, 30));
        Frames(30);
        EXPECT_GT(Player()->hitPoints, 0);
        EXPECT_FALSE(GameController::Instance()->isGameOver);
        EXPECT_EQ(Shown<ImgSettlementWindow>(), nullptr);
    }

    // Escape pauses: the level's clock stands still until Continue.
    {
        SCOPED_TRACE("pause");
        input->PressKey(KeyCode::Escape);
        Frames(2);
        auto* pause = Shown<ImgPauseWindow>();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(Time::TimeScale(), 0);
        const std::string clock = TextOf(hud, "TxtSurplusTarget");
        Frames(120);
        EXPECT_EQ(TextOf(hud, "TxtSurplusTarget"), clock);
        Tap(pause, "BtnCotinue");
        EXPECT_EQ(Time::TimeScale(), 1);
        Frames(120);
        EXPECT_NE(TextOf(hud, "TxtSurplusTarget"), clock);
    }

    // The enemies fall (hit as the rifle hits them); the won level's interstitial, then the
    // results, which pay the level's coins.
    {
        SCOPED_TRACE("win and results");
        const int coins = Configure::Coin();
        ASSERT_TRUE(Until(
            [&] {
                for (EnemyBrain* e : session->world->FindObjectsOfType<EnemyBrain>())
                    if (!e->isDie) e->Hit(100000, RaycastHit{});
                return Shown<ImgSettlementWindow>() != nullptr;
            },
            60));
        auto* results = Shown<ImgSettlementWindow>();
        EXPECT_TRUE(results->FindObject("BtnNext")->ActiveSelf());
        EXPECT_EQ(PanelManager::Find<ImgGameWindow>(), nullptr);
        const int paid = std::stoi(TextOf(results, "TxtCoin"));
        EXPECT_GT(paid, 0);
        EXPECT_EQ(Configure::Coin(), coins + paid);
        Tap(results, "BtnNext");  // during the payout's wait: nothing
        EXPECT_TRUE(results->IsShown());
        Frames(130);
        Tap(results, "BtnNext");
        ASSERT_TRUE(Until([&] { return SceneManager::GetActiveScene().buildIndex == 1; }, 5));
        EXPECT_FALSE(results->IsShown());
        EXPECT_TRUE(Configure::FindLevel(GameMode::CommonMode, 0, 1)->UnLock());
    }

    // From the menu the next level starts, now behind the "StartGame" interstitial.
    {
        SCOPED_TRACE("the next level");
        Frames(30);
        ImgLevelWindow* map = LevelMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->CurLevel(), 1);
        hud = StartLevel();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(TextOf(hud, "TxtCountDown"), "1-2");
        EXPECT_EQ(Configure::CurLevel(), 1);
    }
}

}  // namespace
