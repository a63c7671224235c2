// The performer of Bounce: walks in and turns to the audience (the shared walk-in), then serves the
// first ball; from then on the slider moves it sideways (its X is the slider's value) and every
// ball that comes down within `posDis` of its kick is kicked up again. A ball that lands farther
// off is the mistake: it goes, and half a second later a new one is served (none after the third).
//
// Its animator has the states "walk", "Idle", "bounceBall", "win1".."win3" and "lose" and the
// trigger "Idle" (walk-in done); the kick clip calls Available, the first win clip CreateTrophy.
#pragma once

#include <memory>

#include "stage/performer.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
struct Prefab;
}  // namespace engine

namespace Bounce {

class Ball;
class BallParent;
class Bounce;  // the bounce indicator (inside this namespace, Bounce is the indicator's class)
class GameManager;

class Character final : public stage::Performer<Character, GameManager> {
 public:
  // Where the kick meets the ball, from the performer: to its right (+X) and in front (-Z, towards
  // the audience), on the floor.
  static constexpr float kKickSide = 0.4f;
  static constexpr float kKickFront = 2.0f;
  static constexpr float kServeHeight = 0.449f;  // a served ball rests here, at the kick
  static constexpr float kServeSeconds = 1.0f;
  static constexpr float kServeAfterMiss = 0.5f;

  Bounce* bounce = nullptr;
  BallParent* ballParent = nullptr;
  std::shared_ptr<engine::Prefab> PrefabBall;
  Ball* ball = nullptr;
  // What a kick and a miss look and sound like (optional): the ring on the floor that shows the
  // kick's reach, the miss and serve sounds, and effects copied to where the ball is.
  engine::SpriteRenderer* catchMark = nullptr;
  engine::AudioSource* missSound = nullptr;
  engine::AudioSource* serveSound = nullptr;
  std::shared_ptr<engine::Prefab> kickEffect;
  std::shared_ptr<engine::Prefab> missEffect;

  void Update(float dt) override;

  // A new ball, carried to the kick over 1 s; there it is checked like any landing.
  void CreateBall();
  // The ball has come down (or arrived from the serve): kicked up again, or missed.
  void SetBall();
  // The slider's value changed (bound to its onValueChanged): the performer's X, while the
  // performance runs and no serve or miss holds it.
  void Move(float value);
  // The kick clip's event: the bounce indicator comes back 0.2 s later.
  void Available();

  // The X the kick meets the ball at, and whether a ball coming down at `x` is caught there.
  float CatchX() const;
  bool Reaches(float x) const;
  bool moveLock() const { return moveLock_; }

  static void Reflect(engine::TypeBuilder<Character>& t);

 protected:
  void OnWalkDone() override { CreateBall(); }

 private:
  void Spawn(const std::shared_ptr<engine::Prefab>& effect, engine::Vec3 at);

  bool moveLock_ = false;  // steering is blocked: during a serve and after a miss
  bool served_ = false;    // the first ball has been served
};

}  // namespace Bounce
