// Balance's tests play its own levels of the plan: 0 (practice, the tutorial level), 9 (the first
// location's final show), 18 (a show), 54 (the hardest, practice, seven glasses).
#pragma once

#include "minigames/balance/character.h"
#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass_parent.h"
#include "tests/stage/stage_test_util.h"

namespace balance_test {

class BalanceTest : public stage_test::GameLevelTest<Balance::GameManager> {
 protected:
  static constexpr int kPractice = 0;
  static constexpr int kFinalShow = 9;
  static constexpr int kShow = 18;
  static constexpr int kHardest = 54;

  // Keeps the tray level, so no glass goes unless a test throws it.
  static void HoldTrayStill() {
    if (Balance::GlassParent::instance) Balance::GlassParent::instance->SetEnabled(false);
  }
};

}  // namespace balance_test
