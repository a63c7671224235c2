// The automatic player on every Boxing level of the plan, each as a practice and as a show (the
// same scene at a level index 63 k further on, where the level-kind cycle gives the other mode),
// through its finger on the screen: `bot on` wins them all, `bot lose` loses them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/boxing/tests/boxing_test_util.h"
#include "scenes/game_state_popup.h"
#include "scenes/progress_store.h"
#include "stage/auto_player.h"

namespace {

using boxing_test::BoxingTest;

// Boxing's positions in the level plan (docs/levels.md).
constexpr int kLevels[] = {5, 14, 23, 32, 41, 50, 59};

bool Show(int level) {
  return level % 10 > 6;
}

// The first level index that plays the same scene as `level` in the other mode.
int OtherMode(int level) {
  for (int k = 1;; ++k)
    if (Show(level + 63 * k) != Show(level)) return level + 63 * k;
}

class BoxingBotTest : public BoxingTest {
 protected:
  // Plays `level` with the bot from the scene change to the result popup; true for a win.
  bool Play(int level) {
    Boxing::GameManager* g = StartLevel(level);
    EXPECT_NE(g, nullptr) << level;
    if (!g) return false;
    EXPECT_EQ(g->modeJury, Show(level)) << level;
    EXPECT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, g->playSecond + 5.0))
        << "no result on level " << level;
    const bool won = SceneControl::instance->isWin;
    // The result is put away (its buttons would lead on to adverts, which are not tested here).
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) game->Destroy(popup->gameObject());
    Run(kFrame);
    return won;
  }
};

TEST_F(BoxingBotTest, WinsEveryLevelInBothModesAndLosesThemWhenAskedTo) {
  std::vector<int> levels;
  for (int level : kLevels) {
    levels.push_back(level);
    levels.push_back(OtherMode(level));
  }
  for (const stage::BotStyle style : {stage::BotStyle::kWin, stage::BotStyle::kLose}) {
    ASSERT_NE(stage::SetAutoPlay(*game, style), nullptr);
    for (int level : levels) {
      const bool won = Play(level);
      EXPECT_EQ(won, style == stage::BotStyle::kWin) << "level " << level;
      EXPECT_EQ(SceneControl::instance->failCount, style == stage::BotStyle::kWin ? 0 : 3) << "level " << level;
    }
  }
}

}  // namespace
