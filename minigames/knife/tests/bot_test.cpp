// The automatic player on each of Knife's seven level scenes, in both modes: a scene's level index
// L and L + 63k play the same scene, and k is picked so the two differ in mode. Playing to win it
// wins every one without a mistake; playing to lose it loses every one at the third mistake.
#include <gtest/gtest.h>

#include <string>

#include "minigames/knife/tests/knife_test_util.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/auto_player.h"

namespace {

using knife_test::KnifeTest;

struct BotCase {
  int level;
  stage::BotStyle style;
};

std::string Name(const ::testing::TestParamInfo<BotCase>& info) {
  return "Level" + std::to_string(info.param.level) +
         (info.param.style == stage::BotStyle::kWin ? "Wins" : "Loses");
}

class KnifeBotTest : public KnifeTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(KnifeBotTest, PlaysThroughTheRealInputToItsResult) {
  const BotCase& c = GetParam();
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

std::vector<BotCase> Cases() {
  std::vector<BotCase> out;
  for (int level : kLevels)
    for (stage::BotStyle style : {stage::BotStyle::kWin, stage::BotStyle::kLose}) out.push_back({level, style});
  return out;
}

INSTANTIATE_TEST_SUITE_P(BothModes, KnifeBotTest, ::testing::ValuesIn(Cases()), Name);

TEST(KnifeLevelPlan, TheOtherModeLevelsPlayTheSameScenesInTheOtherMode) {
  auto practice = [](int level) { return level % 10 <= 6; };
  for (int k = 0; k < 7; ++k) {
    const int scene = kLevels[k], other = kLevels[k + 7];
    EXPECT_EQ(other % 63, scene % 63) << other;
    EXPECT_NE(practice(other), practice(scene)) << other;
  }
}

}  // namespace
