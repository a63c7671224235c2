// How much of the screen's resolution the game draws at, where the drawing surface can be drawn
// smaller and stretched to the window (a browser's canvas).
//
// A device that cannot fill every pixel in a frame (a browser drawing without a GPU, a weak phone)
// keeps its frame rate by drawing fewer pixels: the game goes on at the same speed, the picture is
// a little softer. The scale steps down while frames come too far apart and, after a long stretch
// at full speed, tries one step up again; a step up that turns out too slow is taken back, and the
// next try waits twice as long, so a device that is just too slow for a step does not swing
// between the two.
#pragma once

class RenderScale {
 public:
  // The scales tried, finest first: each is the share of the full resolution along each side.
  static constexpr float kSteps[] = {1.0f, 0.85f, 0.72f, 0.6f, 0.5f};
  static constexpr int kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);
  // Frames judged together. A frame is late when it came this much over the frame the game asks
  // for (on a display's beat, a late frame comes a whole frame late); a window with more than
  // kLateFrames of them is too slow, so a single stall (a scene load, a collection) moves nothing.
  static constexpr int kWindow = 30;
  static constexpr double kLateBy = 1.25;
  static constexpr int kLateFrames = 3;
  // Full speed for this long before a step up is tried; doubled after a failed try, up to the
  // longest.
  static constexpr double kRetrySeconds = 8.0, kLongestRetrySeconds = 64.0;

  // `framesPerSecond`: the frame rate the game asks for.
  explicit RenderScale(double framesPerSecond = 60.0);

  // One frame came `intervalMs` after the one before it, and the game's own work in it (updating
  // and handing the drawing over) took `workMs`. The scale to draw at from now on. A frame whose
  // own work took a whole frame (a scene loading, pictures being made) is not judged: fewer pixels
  // would not have brought it sooner.
  float Frame(double intervalMs, double workMs = 0);
  // The frames so far say nothing about the next ones (after a pause, or when the window changed
  // size): judging starts again, at the current scale.
  void Restart();

  float scale() const { return kSteps[step_]; }
  int step() const { return step_; }

 private:
  double frameMs_;
  int step_ = 0;
  // The window being judged: its frames, how many came late, and the time they took.
  int frames_ = 0, late_ = 0;
  double windowSeconds_ = 0;
  double fastSeconds_ = 0;     // time at full speed since the last change
  double retrySeconds_ = kRetrySeconds;
  bool trying_ = false;        // the last change was a step up not yet proven
};
