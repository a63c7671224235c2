// Guitar's tests play its own levels of the plan: 2 (practice, the tutorial level), 29 (the fourth
// location's final show), 38 (a show), 56 (the hardest, practice, an arrow a second). Swipes and
// taps go through the real input path: pointer events on the screen, delivered frame by frame.
#pragma once

#include <cmath>

#include "minigames/guitar/arrow.h"
#include "minigames/guitar/character.h"
#include "minigames/guitar/game_manager.h"
#include "minigames/guitar/mini_game.h"
#include "platform/components/audio_source.h"
#include "platform/ui/image.h"
#include "stage/bot_finger.h"
#include "tests/stage/stage_test_util.h"

namespace guitar_test {

class GuitarTest : public stage_test::GameLevelTest<Guitar::GameManager> {
 protected:
  static constexpr int kPractice = 2;
  static constexpr int kThirdLocationPractice = 20;  // arrows 1.4 s apart
  static constexpr int kFinalShow = 29;
  static constexpr int kShow = 38;
  static constexpr int kHardest = 56;
  // Where a thumb swipes: the lower middle of the screen (the whole screen reads swipes).
  static constexpr engine::Vec2 kThumb{540, 1250};

  static Guitar::MiniGame* Panel() { return Guitar::MiniGame::instance; }
  static Guitar::Arrow* TheArrow() { return Panel() ? Panel()->arrow : nullptr; }
  static bool ArrowShown() {
    const Guitar::Arrow* a = TheArrow();
    return a && a->image && a->image->enabled();
  }
  static engine::AudioSource* Song() {
    Guitar::GameManager* gm = Guitar::GameManager::instance;
    return gm && gm->character ? gm->character->audioSource : nullptr;
  }
  static int Mistakes() { return Guitar::GameManager::instance->failCount; }

  // Runs until the next arrow is drawn (a fresh, unanswered one); false if none comes in time.
  bool NextArrow(double limit = 3.0) {
    const int drawn = Panel()->arrowCount;
    return RunUntil([&] { return Panel()->arrowCount > drawn; }, limit);
  }

  // A finger gesture, played out frame by frame until the finger has lifted.
  void Play(stage::BotFinger& finger) {
    for (int i = 0; i < 120 && !finger.idle(); ++i) {
      finger.Step(*game);
      game->Tick(kFrame);
    }
  }
  // A vertical swipe of `dy` reference pixels (negative: up the screen), with `dx` sideways.
  void Swipe(float dy, float dx = 0) {
    stage::BotFinger finger;
    finger.Swipe(kThumb, {kThumb.x + dx, kThumb.y + dy});
    Play(finger);
  }
  void SwipeUp() { Swipe(-300); }
  void SwipeDown() { Swipe(300); }
  void Tap() {
    stage::BotFinger finger;
    finger.Tap(kThumb);
    Play(finger);
  }
};

}  // namespace guitar_test
