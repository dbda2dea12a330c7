// The kit on its test level: the player template stands up with its rig, holds the chosen
// weapon and reports its health and ammunition.
#include "tests/kit/kit_fixture.h"

namespace {

TEST_F(KitTest, ThePlayerTemplateStandsOnTheTestLevelHoldingTheChosenWeapon) {
    LoadTestLevel();
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Weapons(), nullptr);
    ASSERT_NE(Held(), nullptr);
    // The default "CurWeapon" is row 1: slot 2, the M4A1.
    EXPECT_EQ(Weapons()->currentWeapon, 2);
    EXPECT_EQ(Held()->Owner()->Name(), "M4A1");
    EXPECT_EQ(static_cast<int>(Weapons()->weaponOrder.size()), 19);
    EXPECT_NEAR(PlayerPosition().y, 1.0f, 0.1f);
    for (const auto& line : world.Logs().Texts()) ADD_FAILURE() << line;
}

}  // namespace
