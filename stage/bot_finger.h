// A finger for the automatic players: every bot plays through the pointer events a player's finger
// makes — taps, swipes, a slider held and dragged — spread over frames like a person's hand, never
// by calling the game's operations.
//
//   finger.Tap(ScreenCentreOf(key), /*after=*/0.2f);
//   finger.Swipe(from, from + Vec2{0, -300});      // up the screen
//   finger.Hold(ScreenPointOfValue(slider, 0));    // then finger.DragTo(...) each frame
//   finger.Step(game);                             // once a frame, before the frame runs
//
// Gestures queue one after another; times are the game clock's, so a headless run at any speed
// plays the same. Positions are reference pixels (1080 x 1920, origin top-left).
//
// A finger plays at the skill of the bot it belongs to (BotSkill): a full-skill finger goes where
// and when its bot says; a lesser one starts no gesture sooner than a reaction time after the cue
// it answers, lags that long behind on a held slider, and lands off its aim, as a casual player's
// thumb does. The bot itself plays the same at every skill.
#pragma once

#include <deque>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "stage/bot_skill.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Slider;
}
}  // namespace engine

namespace stage {

// How quickly and how exactly a bot's hand moves.
struct BotHand {
  float tapHold = 0.07f;    // seconds a tap stays down
  float swipeTime = 0.12f;  // seconds a swipe takes from press to release
  int swipeSteps = 4;       // moves between the press and the release of a swipe
};

class BotFinger {
 public:
  explicit BotFinger(int pointer = 0, BotHand hand = {})
      : pointer_(pointer), hand_(hand) {
    SetSkill(BotSkillScope::NextFinger());
  }

  // Plays at `skill` from the next gesture on (its draws start again from its seed).
  void SetSkill(const BotSkill& skill);
  const BotSkill& skill() const { return skill_; }

  // A tap at `at`, `after` seconds after the previous gesture ends (or from now). `sinceCue`: how
  // long ago the bot saw what it answers. Below full skill the tap waits until a reaction time
  // after that cue, so a bot that waited for reasons of its own (a rhythm) loses no more time.
  void Tap(engine::Vec2 at, float after = 0, float sinceCue = 0);
  // A press at `from`, a slide to `to` and a release there (`after`, `sinceCue` as for Tap).
  void Swipe(engine::Vec2 from, engine::Vec2 to, float after = 0, float sinceCue = 0);
  // Presses and keeps the finger down (a slider's hand area); DragTo moves it, Release lifts it.
  // Below full skill the held finger misses along the slider's line only (a thumb stays on its
  // track) and every drag and the release come a reaction time late.
  void Hold(engine::Vec2 at, float after = 0);
  void DragTo(engine::Vec2 at);
  void Release();
  // Lets go at once and forgets what was queued.
  void Cancel(engine::Engine& game);

  // Sends what is due by now. Call once a frame before the frame runs: the events reach the
  // interface in that frame.
  void Step(engine::Engine& game);

  bool down() const { return down_; }
  // Nothing queued and the finger is up.
  bool idle() const { return queue_.empty() && !down_; }
  engine::Vec2 position() const { return at_; }

 private:
  enum class Kind { kDown, kMove, kUp };
  struct Event {
    Kind kind;
    engine::Vec2 at;
    double delay;      // seconds after the event before it; or, if lagged, after it was asked for
    bool lagged = false;
    double dueAt = -1;  // a lagged event's game time (< 0: stamped at the next Step)
  };
  void Queue(Kind kind, engine::Vec2 at, double delay);
  void QueueLagged(Kind kind, engine::Vec2 at);
  // A reaction time drawn for the next gesture (0 at full skill).
  float Reaction();
  // Seconds before a gesture its bot wants `after` seconds from now for a cue `sinceCue` ago.
  double Wait(float after, float sinceCue);
  // Where a gesture aimed at `at` lands.
  engine::Vec2 Aim(engine::Vec2 at);
  float Miss();

  int pointer_;
  BotHand hand_;
  BotSkill skill_;
  engine::Random random_;
  double lag_ = 0;          // the held finger's lag behind its bot (seconds)
  float dragMiss_ = 0;      // how far the held finger lands off along the slider now
  double nextDragMiss_ = -1;  // game time a new miss is drawn for it
  std::deque<Event> queue_;
  double due_ = -1;  // game time the front event is due (< 0: not scheduled yet)
  bool down_ = false;
  bool pressQueued_ = false;  // a press is queued or the finger is down
  engine::Vec2 at_;
};

// Where to aim at an interface element: the centre of its rectangle on screen.
engine::Vec2 ScreenCentreOf(const engine::GameObject* element);
// Where a slider's handle stands for `value` (on the middle line of the slider).
engine::Vec2 ScreenPointOfValue(const engine::ui::Slider& slider, float value);

}  // namespace stage
