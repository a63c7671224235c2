// Piano's tests play its own levels of the plan: 3 (the first location's practice, the one scene
// with hints), 12 (a practice past the hint levels), 39 (the final show of location 4) and 48 (a
// show).
#pragma once

#include <cmath>
#include <string>

#include "minigames/piano/character.h"
#include "minigames/piano/game_manager.h"
#include "minigames/piano/piano_key.h"
#include "minigames/piano/piano_key_manager.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "stage/bot_finger.h"
#include "tests/stage/stage_test_util.h"

namespace piano_test {

class PianoTest : public stage_test::LevelTest {
 protected:
  static constexpr int kHintPractice = 3;
  static constexpr int kPractice = 12;
  static constexpr int kFinalShow = 39;
  static constexpr int kShow = 48;
  // Every level of the plan that Piano plays.
  static constexpr int kLevels[] = {3, 12, 21, 30, 39, 48, 57};

  Piano::GameManager* EnterLevel(int level) { return LevelTest::EnterLevel<Piano::GameManager>(level); }
  Piano::GameManager* StartLevel(int level) { return LevelTest::StartLevel<Piano::GameManager>(level); }

  static Piano::GameManager* gm() { return Piano::GameManager::instance; }
  static Piano::PianoKeyManager* keyboard() { return gm()->pianoKeyManager; }
  static Piano::PianoKey* lit() { return keyboard()->currentKey(); }
  // A key that is not lit now.
  static Piano::PianoKey* unlit() {
    for (Piano::PianoKey* k : keyboard()->pianoKeys)
      if (k != lit()) return k;
    return nullptr;
  }
  // Runs until the next key lights (false if none did within `limit`).
  bool RunToNextKey(double limit = 3.0) {
    const int before = keyboard()->litCount();
    return RunUntil([&] { return keyboard()->litCount() != before; }, limit);
  }
  // A finger on the key's middle, as a player presses it (delivered in the next frame).
  void Press(const Piano::PianoKey* key) {
    const engine::Vec2 at = stage::ScreenCentreOf(key->gameObject());
    game->input().Push({engine::PointerEvent::Type::Down, 0, at});
    game->Tick(kFrame);
    game->input().Push({engine::PointerEvent::Type::Up, 0, at});
    game->Tick(kFrame);
  }
  static engine::AudioSource* song() { return gm()->character->audioSource; }
};

}  // namespace piano_test
