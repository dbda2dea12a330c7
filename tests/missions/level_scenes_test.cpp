// The six shipped level scenes: each loads at its build index with its point groups, bakes its
// navigation mesh, places the player and spawns its first soldiers (and, in the bomb and hostage
// modes, its first target) without a warning; the snow levels snow.
#include <string>

#include "missions/scene_effects/snow.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_service.h"
#include "tests/missions/missions_fixture.h"

namespace {

TEST_F(MissionsTest, SixLevelScenesLoadAndStartTheirLevel) {
    world.UseAssetScenes();
    const char* names[] = {"Factory", "Desert", "Snow", "CargoShip", "SnowNight", "DesertNight"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        World& w = world.GetWorld();
        ASSERT_EQ(w.GetSceneSource()->SceneName(2 + i), names[i]);
        const GameMode mode = static_cast<GameMode>(i % 3);
        Configure::SetCurGameMode(mode);
        Configure::SetCurChapter(0);
        Configure::SetCurLevel(9);
        world.Logs().Clear();
        world.LoadScene(2 + i);
        world.Step(3);
        for (const char* group : {"PlayerPoints", "EnemyPoints", "BombPoints", "FearPoint", "Sound"})
            EXPECT_NE(w.Find(group), nullptr) << group;
        EXPECT_EQ(w.Find("FearPoint")->GetTransform()->ChildCount(), 2);
        EXPECT_TRUE(w.GetService<NavigationService>()->HasMesh());
        GameController* gc = Controller();
        ASSERT_NE(gc, nullptr);
        EXPECT_NE(gc->player.Get(), nullptr);
        EXPECT_EQ(static_cast<int>(gc->enemyList.size()), gc->maxEnemy);
        EXPECT_EQ(static_cast<bool>(gc->bomb), mode == GameMode::BombMode);
        EXPECT_EQ(static_cast<bool>(gc->hostage), mode == GameMode::HostageMode);
        const bool snowy = std::string(names[i]).rfind("Snow", 0) == 0;
        EXPECT_EQ(w.FindObjectOfType<Snow>() != nullptr, snowy);
        // Recast's own note that it grew a buffer is not a fault of the scene.
        for (const LogLine& line : world.Logs().Lines())
            if (line.level != LogLevel::Info && line.text.find("Expanding max contours") == std::string::npos)
                ADD_FAILURE() << line.text;
    }
}

}  // namespace
