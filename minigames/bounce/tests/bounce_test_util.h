// Bounce's tests play its own levels of the plan: indices 1 and 10 (practices with the tutorial), 19
// (the third location's final show), 28 and 37 (shows), 46 and 55 (practices, 55 the hardest).
#pragma once

#include <array>

#include "minigames/bounce/ball.h"
#include "minigames/bounce/character.h"
#include "minigames/bounce/game_manager.h"
#include "tests/stage/stage_test_util.h"

namespace bounce_test {

inline constexpr std::array<int, 7> kLevels = {1, 10, 19, 28, 37, 46, 55};
inline constexpr int kPractice = 1;
inline constexpr int kShow = 28;

// The same scene in the other mode: L + 63k plays scene L again, and 63k moves the level's place
// in the level-kind cycle (L mod 10; 0..6 practice, 7..9 show).
inline int OtherMode(int level) {
  const bool show = level % 10 > 6;
  for (int k = 1;; ++k)
    if (((level + 63 * k) % 10 > 6) != show) return level + 63 * k;
}

class BounceTest : public stage_test::LevelTest {
 protected:
  Bounce::GameManager* EnterLevel(int level) { return LevelTest::EnterLevel<Bounce::GameManager>(level); }
  Bounce::GameManager* StartLevel(int level) { return LevelTest::StartLevel<Bounce::GameManager>(level); }

  static Bounce::Character* Performer() {
    return Bounce::GameManager::instance ? Bounce::GameManager::instance->character : nullptr;
  }
  static Bounce::Ball* TheBall() { return Performer() ? Performer()->ball : nullptr; }
  // Runs until a ball is in the air (the served ball takes off when the performance has started).
  bool RunUntilFlying(double limit = 5.0) {
    return RunUntil([] { return TheBall() && TheBall()->ready(); }, limit);
  }
  // Puts the performer (not through the slider) where its kick meets x.
  static void PlaceKickAt(float x) {
    engine::Transform& t = Performer()->transform();
    engine::Vec3 p = t.position();
    p.x = x - Bounce::Character::kKickSide;
    t.SetPosition(p);
  }
};

}  // namespace bounce_test
