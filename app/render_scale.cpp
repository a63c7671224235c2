#include "app/render_scale.h"

#include <algorithm>

RenderScale::RenderScale(double framesPerSecond)
    : frameMs_(1000.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)) {}

float RenderScale::Frame(double intervalMs, double workMs) {
  if (!(intervalMs >= 0)) return scale();  // a clock that went backwards, or no number
  if (workMs >= frameMs_) return scale();
  ++frames_;
  if (intervalMs > frameMs_ * kLateBy) ++late_;
  windowSeconds_ += intervalMs / 1000.0;
  if (frames_ < kWindow) return scale();

  const int late = late_;
  const double seconds = windowSeconds_;
  frames_ = late_ = 0;
  windowSeconds_ = 0;

  if (late > kLateFrames) {
    if (trying_) retrySeconds_ = std::min(retrySeconds_ * 2, kLongestRetrySeconds);
    trying_ = false;
    fastSeconds_ = 0;
    if (step_ + 1 < kStepCount) ++step_;
    return scale();
  }
  // Keeping up: a step up that held for a whole window is proven.
  trying_ = false;
  fastSeconds_ += seconds;
  if (step_ > 0 && fastSeconds_ >= retrySeconds_) {
    --step_;
    trying_ = true;
    fastSeconds_ = 0;
  }
  return scale();
}

void RenderScale::Restart() {
  frames_ = late_ = 0;
  windowSeconds_ = 0;
  fastSeconds_ = 0;
}
