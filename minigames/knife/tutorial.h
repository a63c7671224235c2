// The swipe hint of the first levels: the hand swipes right and left twice (0.8 s each way, from
// where it stands), then the hint removes itself. Past the first cycle of levels it removes itself
// at once.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
}

namespace Knife {

class Tutorial : public engine::Component {
 public:
  static constexpr float kSwipe = 150;     // reference pixels each way
  static constexpr float kSeconds = 0.8f;  // one way

  engine::GameObject* hand = nullptr;

  void Awake() override;
  void Start() override;
  void MoveHand();
  void Destroy();

  std::uint8_t swipes() const { return repeatCount; }

  static void Reflect(engine::TypeBuilder<Tutorial>& t);

 private:
  engine::Vec3 firstPos;
  std::uint8_t repeatCount = 0;
};

}  // namespace Knife
