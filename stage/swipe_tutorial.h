// The first levels' demonstration of a swipe game: a hand on the tutorial overlay slides from
// where it rests along each stroke in turn (1 s each unless the game says), springs back before
// the next, and after its rounds the overlay goes. From the stored level 5 on (or past the levels
// the game's ShowsOn allows) the overlay goes at once and shows nothing. A game's tutorial class
// gives its strokes and rounds:
//
//   class Tutorial final : public stage::SwipeTutorial {
//    public:
//     Tutorial() : SwipeTutorial(kStrokes, 2) {}  // {{0, -150}, {0, 150}}: down and back, up and back
//     static void Reflect(engine::TypeBuilder<Tutorial>& t) { t.Base<stage::SwipeTutorial>(); }
//   };
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace stage {

class SwipeTutorial : public engine::Component {
 public:
  engine::GameObject* hand = nullptr;  // the hand picture, an interface element

  void Awake() override;
  void Start() override;
  // The next round of strokes, or the end of the demonstration after the last.
  void MoveHand();
  // Stops the hand and removes the overlay.
  void Destroy();

  // Where the hand rests between strokes (its anchored position).
  engine::Vec3 home() const { return firstPos; }

  static void Reflect(engine::TypeBuilder<SwipeTutorial>& t);

 protected:
  // `strokes`: canvas units (y up) from where the hand rests; the span must outlive the tutorial.
  SwipeTutorial(std::span<const engine::Vec2> strokes, int rounds, float strokeSeconds = 1.0f)
      : strokes_(strokes), rounds_(rounds), strokeSeconds_(strokeSeconds) {}
  // Whether the demonstration shows on the stored level `level` (else the overlay goes at once).
  virtual bool ShowsOn(int level) const { return level < 5; }

 private:
  void Stroke(std::size_t index);

  std::span<const engine::Vec2> strokes_;
  int rounds_;
  float strokeSeconds_;
  engine::Vec3 firstPos;
  std::uint8_t repeatCount = 0;  // rounds started
  bool gone_ = false;
};

}  // namespace stage
