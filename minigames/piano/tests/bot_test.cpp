// The automatic player on every Piano level scene of the plan, in both modes: each scene is also
// entered with a level index of the other mode that plays the same scene (L + 63k), through the
// automatic player's pointer taps. Playing to win it wins without a mistake; playing to lose it
// loses.
#include <gtest/gtest.h>

#include <string>

#include "minigames/piano/tests/piano_test_util.h"
#include "scenes/game_state_popup.h"
#include "scenes/scene_control.h"
#include "stage/auto_player.h"
#include "tests/stage/headless_game.h"

namespace {

using piano_test::PianoTest;

bool Practice(int level) { return level % 10 <= 6; }

// The same scene (L + 63k) in the other mode.
int OtherMode(int level) {
  for (int k = 1; k < 10; ++k)
    if (Practice(level + 63 * k) != Practice(level)) return level + 63 * k;
  return -1;
}

class PianoBotTest : public PianoTest, public ::testing::WithParamInterface<stage::BotStyle> {
 protected:
  // Plays `level` with the automatic player to its result popup; the popup's outcome.
  bool Play(int level) {
    Piano::GameManager* g = EnterLevel(level);
    EXPECT_NE(g, nullptr) << "level " << level;
    if (!g) return false;
    EXPECT_EQ(g->modeJury, !Practice(level)) << "level " << level;
    const bool ended = RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 40.0);
    EXPECT_TRUE(ended) << "level " << level << " never came to its result";
    if (!ended) return false;
    const bool won = SceneControl::instance->isWin;
    if (won) {
      EXPECT_EQ(SceneControl::instance->failCount, 0) << "level " << level;
      EXPECT_GT(gm()->pianoKeyManager->litCount(), 5) << "level " << level;
    }
    // On as a player would: the popup's main button, then past the advert that may follow.
    SceneControl::instance->openPopup()->Button();
    Run(2.0);
    stage_test::HeadlessGame::CloseAdverts(*game);
    return won;
  }
};

TEST_P(PianoBotTest, WinsOrLosesEveryLevelInBothModes) {
  const stage::BotStyle style = GetParam();
  stage::SetAutoPlay(*game, style);
  for (int level : kLevels) {
    for (int played : {level, OtherMode(level)}) {
      ASSERT_GE(played, 0);
      EXPECT_EQ(Play(played), style == stage::BotStyle::kWin) << "level " << played;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, PianoBotTest, ::testing::Values(stage::BotStyle::kWin, stage::BotStyle::kLose),
                         [](const auto& info) {
                           return std::string(info.param == stage::BotStyle::kWin ? "Win" : "Lose");
                         });

}  // namespace
