// A backing dancer of the Sing stage: when the song starts it walks in to its spot (heading
// `walkRot`, 3 s), turns to the audience and dances "dance<danceNumber>"; or it dances where it
// stands; or it stays still. At the end of the performance it goes back to "idle" (one still
// walking in arrives and stays idle). Its animator
// has the states "idle", "walk" and "dance1".."dance5" and the trigger "walk".
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
}

class Dancer : public engine::Component {
 public:
  static constexpr float kWalkSeconds = 3.0f;
  static constexpr float kTurnSeconds = 0.3f;

  engine::Animator* animator = nullptr;
  engine::Vec3 walkPos;
  engine::Vec3 walkRot;  // Euler degrees, the heading while walking
  bool WalkAfterDance = false;
  bool JustDance = false;  // only when WalkAfterDance is off
  std::uint8_t danceNumber = 1;

  void PlayMove();
  void PlayAnim();
  void StopMove();

  static void Reflect(engine::TypeBuilder<Dancer>& t);

 private:
  bool stopped_ = false;  // the performance is over: a walk still under way ends without a dance
};
