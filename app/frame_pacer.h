// How the desktop loop keeps to the game's frame rate.
//
// Where the display's swap interval works (vsync is on and frames are presented no faster than the
// display allows), the swap's wait paces the loop and nothing else waits: sleeping as well would
// only make frames miss their refresh. Where it does not (no swap interval, or a driver that
// accepts one and ignores it: presents keep coming back much sooner than a frame), the loop sleeps
// for what is left of each frame. The frames then keep a steady cadence: a frame that ran late is
// made up by the next ones (up to one frame's worth), and a longer stall is forgiven rather than
// followed by a burst of frames.
#pragma once

#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Presents in a row coming back in under two thirds of a frame that show the swap does not wait.
  static constexpr int kEarlyPresents = 8;

  // `swapWaits`: the window's swap interval was set (vsync on). `now`: the loop starts.
  FramePacer(bool swapWaits, Clock::time_point now);

  // After a frame was presented at `now`, with the game asking for `framesPerSecond`: when the next
  // frame may start (`now` or earlier: at once).
  Clock::time_point FrameDone(Clock::time_point now, double framesPerSecond);
  // The loop goes on after a pause: the time away is no frame's.
  void Restart(Clock::time_point now);

  // True while the display's swap is taken to pace the frames.
  bool swapPaces() const { return swapPaces_; }

 private:
  bool swapPaces_;
  int early_ = 0;
  Clock::time_point last_;  // the last frame's present
  Clock::time_point next_;  // the cadence: when the next frame is due
};
