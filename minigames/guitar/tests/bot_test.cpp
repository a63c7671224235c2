// The automatic player on every Guitar scene of the plan, in both modes (a level index 63k further
// on plays the same scene; one whose place in the level-kind cycle differs plays it in the other
// mode), through the real input path: playing to win it wins each, playing to lose it loses each.
// A final show's win hands over the trophy.
#include <gtest/gtest.h>

#include <string>

#include "minigames/guitar/tests/guitar_test_util.h"
#include "platform/anim/animator.h"
#include "scenes/game_state_popup.h"
#include "stage/auto_player.h"
#include "tests/stage/headless_game.h"

namespace {

using guitar_test::GuitarTest;

constexpr int kScenes[] = {2, 11, 20, 29, 38, 47, 56};  // Guitar's level indices in the plan

bool Practice(int level) { return level % 10 <= 6; }

// The same scene in the other mode: L + 63k for the first k that changes practice into show or
// back.
int OtherMode(int level) {
  for (int k = 1; k < 10; ++k)
    if (Practice(level + 63 * k) != Practice(level)) return level + 63 * k;
  return -1;
}

class BotTest : public GuitarTest {
 protected:
  // Plays `level` with the bot to the result popup; false when none came.
  bool PlayToResult(int level, stage::BotStyle style, std::string* what) {
    if (stage::SetAutoPlay(*game, style) == nullptr) {
      *what = "no automatic player";
      return false;
    }
    Guitar::GameManager* gm = StartLevel(level);
    if (!gm) {
      *what = "no Guitar performance started";
      return false;
    }
    const bool jury = gm->modeJury;
    if (jury == Practice(level)) {
      *what = "wrong mode";
      return false;
    }
    if (!RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, gm->playSecond + 5.0)) {
      *what = "no result";
      return false;
    }
    *what = "mistakes " + std::to_string(SceneControl::instance->failCount);
    return true;
  }
  // The popup's main button and the advert a win may bring, as a player would.
  void LeaveResult() {
    if (GameStatePopup* popup = SceneControl::instance->openPopup()) popup->Button();
    Run(2.0);
    stage_test::HeadlessGame::CloseAdverts(*game);
  }
};

TEST_F(BotTest, WinsOrLosesEveryGuitarSceneInBothModesAsAsked) {
  struct Style {
    stage::BotStyle style;
    bool win;
    int mistakes;
  };
  for (const Style& s : {Style{stage::BotStyle::kWin, true, 0}, Style{stage::BotStyle::kLose, false, 3}}) {
    for (int scene : kScenes) {
      for (int level : {scene, OtherMode(scene)}) {
        SCOPED_TRACE((s.win ? "to win, level " : "to lose, level ") + std::to_string(level));
        std::string what;
        ASSERT_TRUE(PlayToResult(level, s.style, &what)) << what;
        EXPECT_EQ(SceneControl::instance->isWin, s.win) << what;
        EXPECT_EQ(SceneControl::instance->failCount, s.mistakes) << what;
        Guitar::GameManager* gm = Guitar::GameManager::instance;
        if (s.win && gm->finalLevel) {
          // The first win clip's event hands over the trophy.
          EXPECT_EQ(gm->character->animator->currentState(), "win1");
          bool trophy = false;
          for (auto& child : gm->character->gameObject()->children()) trophy |= child->name == "Trophy";
          EXPECT_TRUE(trophy);
        }
        LeaveResult();
      }
    }
  }
}

}  // namespace
