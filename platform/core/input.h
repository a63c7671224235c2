// Pointer and keyboard state as the game reads it. Positions are in reference pixels of the portrait
// screen (1080 x 1920), origin at the top-left, y growing downwards. The mouse is pointer 0; fingers
// are pointers 1 and up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int pointer = 0;
  Vec2 position;
};

struct TextEvent {
  std::string text;        // typed UTF-8 text
  bool backspace = false;
  bool submit = false;
};

class Input {
 public:
  void Push(const PointerEvent& e) { pending_.push_back(e); }
  void PushText(const TextEvent& e) { pendingText_.push_back(e); }

  // Called by the engine at the start of a frame: takes the events of this frame and updates the state.
  void BeginFrame(std::vector<PointerEvent>& pointerEvents, std::vector<TextEvent>& textEvents);

  Vec2 mousePosition() const { return position_; }
  bool GetMouseButton() const { return down_; }
  bool GetMouseButtonDown() const { return pressedThisFrame_; }
  bool GetMouseButtonUp() const { return releasedThisFrame_; }
  // "Mouse X": the horizontal pointer movement of this frame, in tenths of reference pixels
  // (a drag across the whole screen is 108 units).
  float GetAxis(std::string_view axis) const;

 private:
  std::vector<PointerEvent> pending_;
  std::vector<TextEvent> pendingText_;
  Vec2 position_{kReferenceWidth / 2, kReferenceHeight / 2};
  Vec2 frameDelta_{};
  bool down_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
};

}  // namespace engine
