// The automatic player on every Bounce level of the plan, in the level's own mode and in the other
// one (the same scene at a level index of the other kind), through the slider as a player's thumb:
// playing to win it wins without a miss, playing to lose it loses at the third miss.
#include <gtest/gtest.h>

#include "minigames/bounce/tests/bounce_test_util.h"
#include "scenes/game_state_popup.h"
#include "stage/auto_player.h"
#include "stage/slider_control.h"

namespace {

using Bounce::GameManager;
using bounce_test::kLevels;
using bounce_test::OtherMode;

class BotTest : public bounce_test::BounceTest {};

TEST_F(BotTest, WinsEveryLevelInBothModesAndLosesThemWhenAskedTo) {
  for (stage::BotStyle style : {stage::BotStyle::kWin, stage::BotStyle::kLose}) {
    const bool win = style == stage::BotStyle::kWin;
    for (int level : kLevels) {
      for (int index : {level, OtherMode(level)}) {
        SCOPED_TRACE(testing::Message() << (win ? "win" : "lose") << ", level index " << index);
        Boot(7);
        ASSERT_NE(stage::SetAutoPlay(*game, style), nullptr);
        GameManager* gm = StartLevel(index);
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(game->activeScene(), level + 1);
        EXPECT_EQ(gm->modeJury, index % 10 > 6);
        // The scene starts its performance before the served ball comes down: play begins.
        ASSERT_TRUE(RunUntilFlying(3.0));
        EXPECT_TRUE(Bounce::SliderControl::instance->isClick) << "the bot holds the slider";
        ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; },
                             gm->playSecond + 5.0));
        EXPECT_EQ(SceneControl::instance->isWin, win);
        EXPECT_EQ(gm->failCount, win ? 0 : 3);
        // A won final show ends with the trophy in the performer's hands (the win clip's event).
        EXPECT_EQ(game->Find("/Performer/Trophy") != nullptr, win && gm->finalLevel);
      }
    }
  }
}

}  // namespace
