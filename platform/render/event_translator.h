// Turns SDL events into WindowEvents. Kept apart from the window so the mapping can be checked
// without a display.
#pragma once

#include <cstdint>
#include <map>

#include "platform/render/letterbox.h"
#include "platform/render/window_event.h"

union SDL_Event;

namespace engine {

class EventTranslator {
 public:
  // The window size in SDL's coordinates and the drawable size in real pixels.
  void SetGeometry(int window_width, int window_height, int drawable_width, int drawable_height);

  // False for events the game has no use for (they are dropped).
  bool Translate(const SDL_Event& event, WindowEvent* out);

  // Window coordinates <-> reference pixels, through the letterbox of the drawable.
  Vec2 WindowToReference(Vec2 window) const;
  Vec2 ReferenceToWindow(Vec2 reference) const;

  const Letterbox& letterbox() const { return letterbox_; }  // in drawable pixels
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }
  int active_touches() const { return static_cast<int>(fingers_.size()); }

 private:
  int TouchPointer(int64_t finger, bool allocate);
  Vec2 DrawableScale() const;

  int window_width_ = 0, window_height_ = 0;
  int drawable_width_ = 0, drawable_height_ = 0;
  Letterbox letterbox_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> pointer number
  uint32_t mouse_buttons_ = 0;
};

}  // namespace engine
