// Dance's tests play its own levels of the plan: 4 (the first practice, with the tutorial hand),
// 58 (a show at the hardest tuning); a level index 63 further on plays the same scene in the other
// mode when that moves it across the practice/show line of the level-kind cycle.
#pragma once

#include <functional>
#include <vector>

#include "minigames/dance/character.h"
#include "minigames/dance/circle.h"
#include "minigames/dance/dance_bot.h"
#include "minigames/dance/direction.h"
#include "minigames/dance/game_manager.h"
#include "minigames/dance/mouse_control.h"
#include "platform/anim/animator.h"
#include "stage/bot_finger.h"
#include "scenes/game_state_popup.h"
#include "tests/stage/headless_game.h"
#include "tests/stage/stage_test_util.h"

namespace dance_test {

// The level scenes Dance plays, one per location (indices of the level plan).
inline constexpr int kLevels[] = {4, 13, 22, 31, 40, 51, 58};

class DanceTest : public stage_test::LevelTest {
 protected:
  static constexpr int kPractice = 4;
  static constexpr int kShow = 58;

  Dance::GameManager* EnterLevel(int level) { return LevelTest::EnterLevel<Dance::GameManager>(level); }
  Dance::GameManager* StartLevel(int level) { return LevelTest::StartLevel<Dance::GameManager>(level); }

  static Dance::Circle* circle() { return Dance::Circle::instance; }
  // Runs until an arrow waits in the circle.
  bool WaitForArrow(double limit = 6.0) {
    return RunUntil([] { return circle() && circle()->isAvailable; }, limit);
  }
  // Runs on to the result popup (within `limit` seconds) and leaves it as a player would: the
  // popup's main button, then past the advert that may follow. Whether it was a win.
  bool PlayedToResult(double limit = 5.0) {
    const bool ended = RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, limit);
    EXPECT_TRUE(ended) << "no result popup";
    if (!ended) return false;
    const bool won = SceneControl::instance->isWin;
    SceneControl::instance->openPopup()->Button();
    Run(2.0);
    stage_test::HeadlessGame::CloseAdverts(*game);
    return won;
  }
  // A finger gesture on the swipe area, played to its end through the interface.
  void Gesture(engine::Vec2 from, engine::Vec2 to) {
    stage::BotFinger finger;
    finger.Swipe(from, to);
    for (int i = 0; i < 60 && !finger.idle(); ++i) {
      finger.Step(*game);
      game->Tick(kFrame);
    }
  }
  void Swipe(Dance::Dir way) { Gesture(kFrom, Dance::DanceBot::SwipeEnd(kFrom, way)); }
  void Tap() { Gesture(kFrom, kFrom + engine::Vec2{10, 5}); }

  static constexpr engine::Vec2 kFrom{540, 1100};
};

}  // namespace dance_test
