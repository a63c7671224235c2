// The first level's hint: a hand shows one swipe each way (right, down, left, up), about 4 s in
// all, then the overlay goes. From the sixth level on it removes itself at once.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Dance {

class Tutorial : public engine::Component {
 public:
  engine::GameObject* hand = nullptr;

  void Awake() override;
  void Start() override;
  void MoveHand();
  void Destroy();

  // Where the hand rests between strokes.
  engine::Vec3 home() const { return firstPos; }

  static void Reflect(engine::TypeBuilder<Tutorial>& t);

 private:
  // One stroke of the demonstration from the start position, then the next.
  void Stroke(int index);

  engine::Vec3 firstPos;
  std::uint8_t repeatCount = 0;
  bool gone_ = false;
};

}  // namespace Dance
