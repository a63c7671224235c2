#include "app/frame_pacer.h"

#include <algorithm>

#include "platform/core/log.h"

FramePacer::FramePacer(bool swapWaits, Clock::time_point now)
    : swapPaces_(swapWaits), last_(now), next_(now) {}

FramePacer::Clock::time_point FramePacer::FrameDone(Clock::time_point now, double framesPerSecond) {
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1.0)));
  const Clock::duration interval = now - last_;
  last_ = now;
  if (swapPaces_) {
    // A swap chain may hand back its first few buffers at once; only a run of early presents
    // says the swap does not wait for the display.
    early_ = interval * 3 < period * 2 ? early_ + 1 : 0;
    if (early_ < kEarlyPresents) {
      next_ = now;
      return now;
    }
    swapPaces_ = false;
    engine::Log::Info("window", "the display's swap does not wait for its refresh; the game paces "
                                "its own frames");
  }
  next_ = std::max(next_ + period, now - period);
  return next_;
}

void FramePacer::Restart(Clock::time_point now) {
  last_ = now;
  next_ = now;
  early_ = 0;
}
