// The performer of Fall, floating in the fan's air stream. It bobs up and down by itself
// (GoUpOrDown), gusts push it sideways (NewPos draws one every `timerMove` seconds) and the player
// pushes back with the slider (Move). The slider's minimum and maximum are also the stream's left
// and right edges in world X: reaching either is a fall (Fail), a mistake, after which the
// performer is lifted back to the middle (NewHealt) and floats on.
//
// Every frame while the performance runs and it is in the air: the player's push twice (once
// for each edge test, so it moves at 2 x movePower units a second), then the gust, then the edge
// test. Its animator has the bool "fall" (down on the mat), the floating state "Move", "walk",
// "win1".."win3" and "lose"; the first win clip's event calls CreateTrophy.
#pragma once

#include "platform/tween/tween.h"
#include "stage/performer.h"

namespace engine::ui {
class Slider;
}

namespace Fall {

class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  // Heights of the act, world Y of the performer.
  static constexpr float kBobLow = 3, kBobHigh = 6;  // the bobbing's range
  static constexpr float kFallenY = 1.7f;            // down on the mat after a fall
  static constexpr float kLiftY = 5;                 // where the lift brings it, at X 0
  static constexpr float kRestY = 1.8f;              // after the performance, at X 0
  static constexpr float kDeadZone = 0.2f;           // slider values this close to 0 do not push

  float movePower = 2;  // the player's push, units a second (the slider's value once it moved)
  bool isFall = false;  // from a fall until the performer is back in the air
  engine::ui::Slider* slider = nullptr;  // its range is the stream's edges in world X
  float movePowerMax = 0;                // the range of a gust's strength, units a second
  float movePowerMin = 0;
  float timerMove = 1;  // seconds one gust lasts

  void Update(float dt) override;

  // The bobbing: rises or sinks to a random height and back over 2 s, again every 1.3 s.
  void GoUpOrDown();
  // A new gust: a random side, a random strength in [movePowerMin, movePowerMax].
  void NewPos();
  // The slider's value changed (bound to its onValueChanged, which passes the value).
  void Move(float value);
  // The performer falls onto the mat: a mistake, and the lift is scheduled.
  void Fail();
  // Lifts the performer back into the stream, unless the performance is over.
  void NewHealt();
  float GetX() const;

  void Win() override;
  void Lose() override;

  float movePowerFan() const { return movePowerFan_; }
  float timer() const { return timer_; }
  bool won() const { return win_; }
  // For tests and tools: the gust acting from now on.
  void SetGust(float signedStrength) {
    movePowerFan_ = signedStrength;
    timer_ = 0;
  }

  static void Reflect(engine::TypeBuilder<Character>& t);

 protected:
  // Walk (no part of the act calls it) ends facing the audience, floating.
  void OnWalkDone() override;

 private:
  bool Running() const;
  void SetX(float x);
  void Push(float speed, float dt);
  // A tween of the world Y alone, bound to the performer like its other transform tweens.
  engine::TweenHandle MoveY(float y, float seconds);

  float movePowerFan_ = 0;  // the current gust, signed: negative pushes towards the minimum edge
  float timer_ = 0;         // seconds the current gust has lasted
  bool win_ = false;
};

}  // namespace Fall
