// The automatic player on each of Knife's seven level scenes, in both modes: playing to win it
// wins every one without a mistake, through the screen-wide drag; playing to lose it loses every
// one at the third mistake.
#include <gtest/gtest.h>

#include "minigames/knife/tests/knife_test_util.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/auto_player.h"
#include "tests/stage/bot_levels.h"

namespace {

using knife_test::KnifeTest;

class KnifeBotTest : public KnifeTest, public ::testing::WithParamInterface<stage_test::BotCase> {};

TEST_P(KnifeBotTest, PlaysThroughTheRealInputToItsResult) {
  const stage_test::BotCase& c = GetParam();
  ASSERT_NE(stage::SetAutoPlay(*game, c.style), nullptr);
  Knife::GameManager* gm = StartLevel(c.level);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(game->activeScene(), c.level % 63 + 1);
  const bool win = c.style == stage::BotStyle::kWin;
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 40.0));
  EXPECT_EQ(SceneControl::instance->openPopup()->isWin, win);
  EXPECT_EQ(gm->failCount, win ? 0 : 3);
  if (win) {
    EXPECT_EQ(gm->KnifeCount, 0);
  }
}

// The seven scenes (levels 8, 17, 26, 35, 44, 53, 62) and the same scenes in the other mode.
constexpr int kLevels[] = {8, 17, 26, 35, 44, 53, 62, 71, 80, 89, 98, 107, 179, 188};

INSTANTIATE_TEST_SUITE_P(BothModes, KnifeBotTest, ::testing::ValuesIn(stage_test::BotCases(kLevels)),
                         stage_test::BotCaseName);

TEST(KnifeLevelPlan, TheOtherModeLevelsPlayTheSameScenesInTheOtherMode) {
  stage_test::ExpectOtherModes(kLevels);
}

}  // namespace
