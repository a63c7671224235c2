/*
 * Turns the events queued since the last frame into button flags, a position and a movement for
 * the game to read.
 */
#include "platform/core/input.h"

namespace engine {

void Input::BeginFrame(std::vector<PointerEvent>& pointerEvents, std::vector<TextEvent>& textEvents) {
  pointerEvents.swap(pending_);
  pending_.clear();
  textEvents.swap(pendingText_);
  pendingText_.clear();
  pressedThisFrame_ = releasedThisFrame_ = false;
  Vec2 start = position_;
  for (const PointerEvent& e : pointerEvents) {
    position_ = e.position;
    if (e.type == PointerEvent::Type::Down) {
      down_ = true;
      pressedThisFrame_ = true;
      start = e.position;  // a press is a jump, not a movement
    } else if (e.type == PointerEvent::Type::Up) {
      down_ = false;
      releasedThisFrame_ = true;
    }
  }
  // A move from 100 to 130, then a press at 500 and a drag to 520, gives 20.
  frameDelta_ = position_ - start;
}

float Input::GetAxis(std::string_view axis) const {
  if (axis == "Mouse X") return frameDelta_.x * 0.1f;
  // Negated because y grows downwards: an upward drag reads positive.
  if (axis == "Mouse Y") return -frameDelta_.y * 0.1f;
  return 0.0f;
}

}  // namespace engine
