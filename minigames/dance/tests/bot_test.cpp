// The automatic player wins every Dance level in both modes and, playing to lose, loses every one,
// through the same pointer events as a finger: each scene of the plan at its own level index and
// at an index 63 further on (the same scene) that falls on the other side of the practice/show
// line of the level-kind cycle.
#include <gtest/gtest.h>

#include <string>

#include "minigames/dance/tests/dance_test_util.h"
#include "stage/auto_player.h"

namespace {

using dance_test::DanceTest;

bool ShowLevel(int level) {
  return level % 10 > 6;
}

// The first index 63 k on (the same scene) in the other mode.
int OtherMode(int level) {
  int other = level + 63;
  while (ShowLevel(other) == ShowLevel(level)) other += 63;
  return other;
}

TEST_F(DanceTest, BotWinsAndLosesEveryLevelInBothModes) {
  struct Play {
    stage::BotStyle style;
    bool win;
  };
  for (const Play play : {Play{stage::BotStyle::kWin, true}, Play{stage::BotStyle::kLose, false}}) {
    ASSERT_NE(stage::SetAutoPlay(*game, play.style), nullptr);
    for (int scene : dance_test::kLevels) {
      for (int level : {scene, OtherMode(scene)}) {
        const std::string where = "level " + std::to_string(level) + (play.win ? " to win" : " to lose");
        Dance::GameManager* gm = EnterLevel(level);
        ASSERT_NE(gm, nullptr) << where;
        EXPECT_EQ(gm->modeJury, ShowLevel(level)) << where;
        ASSERT_TRUE(RunUntil([] { return !Dance::GameManager::isGameStart && Dance::GameManager::instance->started(); },
                             60.0)) << where;
        if (play.win) {
          EXPECT_EQ(gm->failCount, 0) << where;
          EXPECT_TRUE(gm->directions.empty()) << where;
        } else {
          EXPECT_EQ(gm->failCount, 3) << where;
        }
        EXPECT_EQ(PlayedToResult(), play.win) << where;
      }
    }
  }
}

}  // namespace
