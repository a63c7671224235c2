// The ball in play. Each flight is a cubic Bezier curve from where the ball is (A), straight up
// (B), across at the same height (C) and down to the landing spot (D, at height 0.4); it takes
// 1 / rotSpeed seconds whatever its height, and lands exactly on D. The landing is reported to the
// performer (Character::SetBall), which kicks it up again or lets it go.
//
// While it flies, a marker on the floor shows where it will come down (green once the performer's
// kick reaches it), and its shadow follows it on the floor.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Bounce {

class BallParent;

class Ball : public engine::Component {
 public:
  static constexpr float kLandingHeight = 0.4f;  // D's height: the ball's radius over the floor
  static constexpr float kMaxSideways = 2.0f;    // a landing spot lies at most this far aside

  engine::AudioSource* audioSource = nullptr;  // the bounce sound
  // What shows the flight: the shadow under the ball and the marker at the landing spot, both on
  // the floor, and the ball's body that spins as it flies (children of the ball; optional).
  engine::SpriteRenderer* shadow = nullptr;
  engine::SpriteRenderer* marker = nullptr;
  engine::GameObject* body = nullptr;

  void Start() override;
  void Update(float dt) override;

  // The bounce: the sound, then a landing spot within reach of the slider's range and at most
  // 2 units aside, then (next frame) the flight of height `y` to it. The performer starts it.
  engine::Routine SetUp(float y);
  void JumpTo(float y, float x);
  // The point of the current flight curve at `t` (0 .. 1).
  engine::Vec3 DeCasteljausAlgorithm(float t) const;
  float GetPosX() const;
  void Destroy();

  bool ready() const { return ready_; }
  bool landed() const { return isLock_; }
  float timer() const { return timer_; }
  // Where the current (or last) flight comes down.
  engine::Vec3 landing() const { return D; }

  static void Reflect(engine::TypeBuilder<Ball>& t);

 private:
  float FlightSpeed() const;
  // The landing spot of a bounce from here: the draws of SetUp.
  float DrawLanding();
  void Land();
  // Shadow, marker and spin for this frame.
  void Dress(float dt);

  BallParent* ballParent = nullptr;
  engine::Vec3 A, B, C, D;
  bool ready_ = false;  // a flight is in progress
  float timer_ = 1;     // the curve parameter of the flight
  bool isLock_ = false;  // the landing of the current flight has been reported
  engine::Vec3 last_;    // the position a frame ago (the spin follows the ball's way)
  bool haveLast_ = false;
  engine::Vec2 shadowSize_{1, 1}, markerSize_{1, 1};  // as the scene made them
};

}  // namespace Bounce
