// Shared calculations: radar positions, clock texts, talent multipliers and the level suffix.
#include "foundation/configure.h"
#include "foundation/level_event_suffix.h"
#include "foundation/tools_vk.h"
#include "platform/core/transform.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Checks pure calculations against worked values: positions relative to a player, clock texts,
// talent multipliers and level suffixes. The suffix test also covers the form without arguments,
// which takes mode, chapter and level from Configure.
class ToolsVkTest : public FoundationTest {};

TEST_F(ToolsVkTest, RelativePositionIgnoresHeight) {
    Transform* player = world.GetWorld().CreateObject("Player")->GetTransform();
    // The unturned player stands at the origin, so right is +x and forward is +z. The result holds
    // right in x and forward in y, and the height of 5 is dropped.
    EXPECT_EQ(ToolsVk::GetRelativeV2(player, {3, 5, 4}), (Vector3{3, 4, 0}));

    // Turned 90 degrees to the right: forward is +x, right is -z.
    player->SetPosition({1, 0, 1});
    player->SetEulerAngles({0, 90, 0});
    // The offset is 5 along +z, which is now the player's left, hence x = -5.
    EXPECT_EQ(ToolsVk::GetRelativeV2(player, {1, 7, 6}), (Vector3{-5, 0, 0}));
    EXPECT_EQ(ToolsVk::GetRelativeV2(player, {4, -2, 1}), (Vector3{0, 3, 0}));

    EXPECT_EQ(ToolsVk::GetRelativeV2(nullptr, {4, 0, 1}), Vector3::Zero());
}

TEST_F(ToolsVkTest, NumToTime) {
    // Minutes do not roll over into hours: 3725 = 62 x 60 + 5 gives 62:05. Negative seconds show
    // as zero.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},   {9, "00:09"},   {60, "01:00"},   {65, "01:05"},
                                                 {599, "09:59"}, {600, "10:00"}, {3725, "62:05"}, {-30, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ToolsVk::NumToTime(seconds), text) << seconds;
}

TEST_F(ToolsVkTest, TalentAddition) {
    EXPECT_FLOAT_EQ(ToolsVk::TalentAddition(1, 1.1f, 1.05f, 0), 1.0f);
    EXPECT_FLOAT_EQ(ToolsVk::TalentAddition(1, 1.1f, 1.05f, -4), 1.0f);
    EXPECT_FLOAT_EQ(ToolsVk::TalentAddition(1, 1.1f, 1.05f, 1), 1.1f);
    EXPECT_FLOAT_EQ(ToolsVk::TalentAddition(1, 1.1f, 1.05f, 2), 1.155f);
    EXPECT_FLOAT_EQ(ToolsVk::TalentAddition(200, 1.2f, 1.1f, 1), 240.0f);
    // The first level multiplies by 1.2 and each further one by 1.1: 100 x 1.2 x 1.1 x 1.1 =
    // 145.2.
    EXPECT_NEAR(ToolsVk::TalentAddition(100, 1.2f, 1.1f, 3), 145.2f, 1e-4f);
    // A corrupt talent level ends quickly at the value the steps settle on.
    EXPECT_TRUE(std::isinf(ToolsVk::TalentAddition(100, 1.2f, 1.1f, INT_MAX)));
    EXPECT_FLOAT_EQ(ToolsVk::TalentAddition(100, 1.2f, 1.0f, INT_MAX), 120.0f);
}

TEST_F(ToolsVkTest, LevelEventSuffixPadsWithoutCutting) {
    // Two and three digits are minimum widths, so longer numbers are kept whole.
    EXPECT_EQ(LevelEventSuffix(GameMode::CommonMode, 0, 9), "CommonMode_Chapter00_Level009");
    EXPECT_EQ(LevelEventSuffix(GameMode::HostageMode, 1, 49), "HostageMode_Chapter01_Level049");
    EXPECT_EQ(LevelEventSuffix(GameMode::CommonMode, 10, 100), "CommonMode_Chapter10_Level100");
    EXPECT_EQ(LevelEventSuffix(GameMode::BombMode, 123, 4567), "BombMode_Chapter123_Level4567");

    EXPECT_EQ(LevelEventSuffix(), "CommonMode_Chapter00_Level000");
    Configure::SetCurGameMode(GameMode::BombMode);
    Configure::SetCurChapter(1);
    Configure::SetCurLevel(19);
    EXPECT_EQ(LevelEventSuffix(), "BombMode_Chapter01_Level019");
}

}  // namespace
