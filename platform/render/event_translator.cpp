/*
 * Maps SDL events to WindowEvents, turning mouse and touch positions into reference pixels on the
 * way. Window coordinates are first scaled to drawable pixels and then passed through the
 * letterbox, so SetGeometry has to supply the sizes before Translate can give useful positions.
 * Translate remembers the held mouse buttons and the number given to each finger between calls, so
 * presses and releases must reach it in the order they happened. Events it has no mapping for are
 * dropped with a false return.
 */
#include "platform/render/event_translator.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Left and right variants fold into one Key. A key with no mapping becomes kUnknown, and Translate
// still reports it.
Key TranslateKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_ESCAPE:
      return Key::kEscape;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_DELETE:
      return Key::kDelete;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_HOME:
      return Key::kHome;
    case SDLK_END:
      return Key::kEnd;
    case SDLK_PAGEUP:
      return Key::kPageUp;
    case SDLK_PAGEDOWN:
      return Key::kPageDown;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::kControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::kAlt;
    case SDLK_AC_BACK:
      return Key::kBack;
    default:
      break;
  }
  // SDL numbers F1 to F12 consecutively, so the offset carries over as long as Key does the same:
  // F5 gives kF1 + 4.
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    return static_cast<Key>(static_cast<int32_t>(Key::kF1) + (k - SDLK_F1));
  }
  // Printable ASCII keeps its own code, so SDLK_a becomes 97 whether or not Shift is held. Space
  // (32) and Delete (127) lie outside this range because the switch has already handled them.
  if (k > 32 && k < 127) return static_cast<Key>(k);
  return Key::kUnknown;
}

// The KMOD masks cover both the left and the right key, so either side sets the flag.
uint32_t TranslateModifiers(uint16_t mod) {
  uint32_t m = 0;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_CTRL) m |= kModControl;
  if (mod & KMOD_ALT) m |= kModAlt;
  return m;
}

}  // namespace

const char* ToString(WindowEventType type) {
  switch (type) {
    case WindowEventType::kPointerDown:
      return "pointer-down";
    case WindowEventType::kPointerMove:
      return "pointer-move";
    case WindowEventType::kPointerUp:
      return "pointer-up";
    case WindowEventType::kKeyDown:
      return "key-down";
    case WindowEventType::kKeyUp:
      return "key-up";
    case WindowEventType::kTextInput:
      return "text-input";
    case WindowEventType::kFocusLost:
      return "focus-lost";
    case WindowEventType::kFocusGained:
      return "focus-gained";
    case WindowEventType::kMinimized:
      return "minimized";
    case WindowEventType::kRestored:
      return "restored";
    case WindowEventType::kResized:
      return "resized";
    case WindowEventType::kQuit:
      return "quit";
  }
  // Reached only by a value that matches none of the cases above.
  return "?";
}

// The letterbox is fitted to the drawable, so this has to run again when either size changes, or
// positions are mapped with the old scale and bars.
void EventTranslator::SetGeometry(int window_width, int window_height, int drawable_width,
                                  int drawable_height) {
  window_width_ = window_width;
  window_height_ = window_height;
  drawable_width_ = drawable_width;
  drawable_height_ = drawable_height;
  letterbox_ = Letterbox::Fit(drawable_width, drawable_height);
}

// Drawable pixels per window unit: a 1280x720 window with a 2560x1440 drawable gives {2, 2}.
// Without a window size yet, {1, 1} avoids dividing by zero.
Vec2 EventTranslator::DrawableScale() const {
  if (window_width_ <= 0 || window_height_ <= 0) return {1, 1};
  return {static_cast<float>(drawable_width_) / window_width_,
          static_cast<float>(drawable_height_) / window_height_};
}

Vec2 EventTranslator::WindowToReference(Vec2 window) const {
  const Vec2 s = DrawableScale();
  return letterbox_.ToReference({window.x * s.x, window.y * s.y});
}

// Undoes WindowToReference in reverse order, letterbox first and scale second. A drawable side of
// 0 makes that scale 0, and the coordinate is then returned as 0.
Vec2 EventTranslator::ReferenceToWindow(Vec2 reference) const {
  const Vec2 s = DrawableScale();
  const Vec2 d = letterbox_.FromReference(reference);
  return {s.x > 0 ? d.x / s.x : 0.0f, s.y > 0 ? d.y / s.y : 0.0f};
}

// Gives a finger the lowest free number from 1 up and keeps it until Translate erases the finger.
// With fingers 1 and 2 down, lifting 1 lets the next touch become 1 while the other stays 2. An
// unknown finger gives -1 when allocate is false.
int EventTranslator::TouchPointer(int64_t finger, bool allocate) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int id = 1;
  auto taken = [this](int candidate) {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [candidate](const auto& entry) { return entry.second == candidate; });
  };
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

// Writes *out only when it returns true; on false the caller's event is left as it was.
bool EventTranslator::Translate(const SDL_Event& e, WindowEvent* out) {
  WindowEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      ev.type = WindowEventType::kQuit;
      break;

    case SDL_APP_WILLENTERBACKGROUND:
      ev.type = WindowEventType::kMinimized;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      ev.type = WindowEventType::kRestored;
      break;

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ev.type = WindowEventType::kFocusGained;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ev.type = WindowEventType::kFocusLost;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          ev.type = WindowEventType::kMinimized;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          ev.type = WindowEventType::kRestored;
          break;
        // Reports the stored sizes, not those in the SDL event, so SetGeometry must already have
        // been given the new ones.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          ev.type = WindowEventType::kResized;
          ev.width = window_width_;
          ev.height = window_height_;
          ev.drawable_width = drawable_width_;
          ev.drawable_height = drawable_height_;
          break;
        default:
          return false;
      }
      break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the touch itself is reported
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      ev.type = down ? WindowEventType::kPointerDown : WindowEventType::kPointerUp;
      ev.pointer = kMousePointer;
      ev.button = e.button.button == SDL_BUTTON_RIGHT    ? 3
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                         : 1;
      // One bit per held button: 2 for button 1, 4 for button 2, 8 for button 3. Motion events
      // read a non-zero mask as pressed.
      const uint32_t bit = 1u << ev.button;
      mouse_buttons_ = down ? (mouse_buttons_ | bit) : (mouse_buttons_ & ~bit);
      ev.pressed = down;
      ev.position =
          WindowToReference({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      ev.type = WindowEventType::kPointerMove;
      ev.pointer = kMousePointer;
      ev.pressed = mouse_buttons_ != 0;
      ev.position =
          WindowToReference({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // made up from the mouse
      const int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
      const bool down = e.type == SDL_FINGERDOWN;
      const int pointer = TouchPointer(finger, true);
      // Erased only after the number was looked up, so the pointer-up carries the same number as
      // the pointer-down and the number is then free again.
      if (e.type == SDL_FINGERUP) fingers_.erase(finger);
      ev.type = down                         ? WindowEventType::kPointerDown
                : e.type == SDL_FINGERMOTION ? WindowEventType::kPointerMove
                                             : WindowEventType::kPointerUp;
      ev.pointer = pointer;
      ev.pressed = e.type != SDL_FINGERUP;
      // Touch coordinates come normalised to the window.
      ev.position = WindowToReference({e.tfinger.x * window_width_, e.tfinger.y * window_height_});
      break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP:
      ev.type = e.type == SDL_KEYDOWN ? WindowEventType::kKeyDown : WindowEventType::kKeyUp;
      ev.key = TranslateKey(e.key.keysym.sym);
      ev.repeat = e.key.repeat != 0;
      ev.modifiers = TranslateModifiers(e.key.keysym.mod);
      break;

    case SDL_TEXTINPUT:
      ev.type = WindowEventType::kTextInput;
      ev.text = e.text.text;
      break;

    default:
      return false;
  }
  *out = std::move(ev);
  return true;
}

}  // namespace engine
