// Boxing's tests play its own levels of the plan: 5 (the first location's practice, a tutorial
// level), 14 (a practice past the tutorial), 59 (the last location's final show, the hardest) and
// 68 (level 5's scene as a show: 68 mod 63 = 5, 68 mod 10 = 8).
#pragma once

#include <string>

#include "minigames/boxing/box_bag.h"
#include "minigames/boxing/character.h"
#include "minigames/boxing/game_manager.h"
#include "minigames/boxing/kick_button.h"
#include "minigames/boxing/mini_game.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_actions.h"
#include "tests/stage/stage_test_util.h"

namespace boxing_test {

class BoxingTest : public stage_test::GameLevelTest<Boxing::GameManager> {
 protected:
  static constexpr int kTutorial = 5;
  static constexpr int kPractice = 14;
  static constexpr int kFinalShow = 59;
  static constexpr int kShow = 68;


  static Boxing::GameManager* gm() { return Boxing::GameManager::instance; }
  static Boxing::MiniGame* row() { return gm()->miniGame; }
  static Boxing::Character* performer() { return gm()->character; }
  static Boxing::BoxBag* bag() { return performer()->boxBag; }
  static std::string state() { return performer()->animator->currentState(); }

  // Runs until the row lights up again; false when it did not within `limit` seconds.
  bool RunUntilLit(double limit = 4.0) {
    const auto before = row()->round();
    return RunUntil([&] { return row()->round() != before; }, limit);
  }
  Boxing::KickButton* Selected() const {
    for (Boxing::KickButton* b : row()->kickButtons)
      if (b->isSelected) return b;
    return nullptr;
  }
  Boxing::KickButton* NotSelected() const {
    for (Boxing::KickButton* b : row()->kickButtons)
      if (!b->isSelected) return b;
    return nullptr;
  }
  // A player's tap on a button: the press and release reach it in the next frame.
  void Tap(Boxing::KickButton* button) {
    std::string error;
    ASSERT_TRUE(engine::ui::Tap(*game, button->gameObject(), &error)) << error;
    Run(kFrame);
  }
  int ActiveButtons() const {
    int n = 0;
    for (Boxing::KickButton* b : row()->kickButtons) n += b->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace boxing_test
