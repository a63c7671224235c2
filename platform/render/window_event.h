// Input and window happenings in a form the game understands without knowing about SDL.
// Pointer positions are in reference pixels (1080x1920, y down), so UI code never sees the
// window size, the pixel density or the letterbox bars.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace engine {

// Printable ASCII keys use their (lower case) character code; the rest are named here.
enum class Key : int32_t {
  kUnknown = 0,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEscape = 27,
  kSpace = 32,
  kDelete = 127,
  kLeft = 0x1000,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kShift,
  kControl,
  kAlt,
  kBack,  // the phone's back button
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// Held modifier keys, as bits.
enum KeyModifier : uint32_t {
  kModShift = 1u << 0,
  kModControl = 1u << 1,
  kModAlt = 1u << 2,
};

enum class WindowEventType {
  kPointerDown,
  kPointerMove,
  kPointerUp,
  kKeyDown,
  kKeyUp,
  kTextInput,
  kFocusLost,
  kFocusGained,
  kMinimized,
  kRestored,
  kResized,
  kQuit,
};

inline constexpr int kMousePointer = 0;

struct WindowEvent {
  WindowEventType type = WindowEventType::kQuit;

  // Pointer events: 0 is the mouse, touches get 1, 2, ... (the lowest free number while held).
  int pointer = kMousePointer;
  Vec2 position;         // reference pixels; may lie outside 0..1080 x 0..1920 over a bar
  int button = 1;        // 1 left (and every touch), 2 middle, 3 right
  bool pressed = false;  // move events: whether the pointer is held down

  Key key = Key::kUnknown;
  bool repeat = false;
  uint32_t modifiers = 0;

  std::string text;  // text input, UTF-8

  // Resized: the new window size and the size in real pixels (they differ on high-DPI screens).
  int width = 0, height = 0;
  int drawable_width = 0, drawable_height = 0;
};

const char* ToString(WindowEventType type);

}  // namespace engine
