// Fall's seven levels, each as a practice and as a show (a level 63 further on plays the same
// scene in the other mode), played by the automatic player through the slider's hand area: it wins
// every one without a fall, and playing to lose it loses every one. The tuning rises with the
// location.
#include <gtest/gtest.h>

#include <string>

#include "minigames/fall/tests/fall_test_util.h"
#include "scenes/progress_store.h"
#include "stage/auto_player.h"

namespace {

using Fall::GameManager;
using fall_test::FallTest;

bool Show(int level) {
  return level % 10 > 6;
}

// The same scene in the other mode: 63 levels on (a whole cycle of scenes) moves the place in the
// level-kind cycle.
int OtherMode(int level) {
  int other = level + 63;
  while (Show(other) == Show(level)) other += 63;
  return other;
}

class LevelsTest : public FallTest {};

TEST_F(LevelsTest, TheBotWinsEveryLevelInBothModesAndLosesEveryOnePlayingToLose) {
  for (const int planned : kLevels) {
    for (const int level : {planned, OtherMode(planned)}) {
      for (const stage::BotStyle style : {stage::BotStyle::kWin, stage::BotStyle::kLose}) {
        const bool win = style == stage::BotStyle::kWin;
        const std::string what =
            "level " + std::to_string(level) + (win ? ", playing to win" : ", playing to lose");
        Boot(7);
        ASSERT_NE(stage::SetAutoPlay(*game, style), nullptr);
        GameManager* gm = EnterLevel(level);
        ASSERT_NE(gm, nullptr) << what;
        EXPECT_EQ(gm->modeJury, Show(level)) << what;
        // The finger is on the slider's hand area once the act is on.
        ASSERT_TRUE(RunUntil([] { return GameManager::isGameStart; }, 5.0)) << what;
        EXPECT_TRUE(RunUntil([] { return Fall::SliderControl::instance->isClick; }, 0.5)) << what;
        ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; },
                             gm->playSecond + 5.0))
            << what;
        EXPECT_EQ(SceneControl::instance->isWin, win) << what;
        EXPECT_EQ(SceneControl::instance->failCount, win ? 0 : 3) << what;
        // A won final show ends with the trophy in the performer's hands, once.
        int trophies = 0;
        for (auto& child : gm->character->gameObject()->children())
          trophies += child->name == "Trophy";
        EXPECT_EQ(trophies, win && level % 10 == 9 ? 1 : 0) << what;
      }
    }
  }
}

TEST_F(LevelsTest, GustsGrowStrongerAndTurnMoreOftenFromTheFirstLocationToTheLast) {
  float lastMax = 0, lastMin = 0, lastTimer = 1e9f;
  int lastSeconds = 0;
  for (const int level : kLevels) {
    GameManager* gm = EnterLevel(level);
    ASSERT_NE(gm, nullptr) << level;
    const Fall::Character* c = gm->character;
    EXPECT_GT(c->movePowerMax, lastMax) << level;
    EXPECT_GT(c->movePowerMin, lastMin) << level;
    EXPECT_LT(c->timerMove, lastTimer) << level;
    EXPECT_GE(gm->playSecond, lastSeconds) << level;
    // The strongest gust can always be pushed back: the push is twice the slider's reach.
    EXPECT_LT(c->movePowerMax, 2 * c->slider->maxValue) << level;
    lastMax = c->movePowerMax;
    lastMin = c->movePowerMin;
    lastTimer = c->timerMove;
    lastSeconds = gm->playSecond;
  }
}

TEST_F(LevelsTest, TheTutorialLevelShowsTheHint) {
  ASSERT_NE(EnterLevel(kShow), nullptr);
  EXPECT_NE(game->Find("/Tutorial"), nullptr);
  ASSERT_NE(EnterLevel(kPractice), nullptr);
  EXPECT_EQ(game->Find("/Tutorial"), nullptr);
}

}  // namespace
