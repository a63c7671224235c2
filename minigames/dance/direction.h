// One arrow of the bar (the template and its copies, tagged "direction"). It points right, up,
// left or down at random, moves left every physics step, and is judged once by the hit circle: a
// right answer colours it `_true` and earns a dance move; a wrong one or a miss colours it
// `_false` and is a mistake. Either way it pops and goes.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "stage/swipe.h"

namespace engine {
class Collider2D;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace Dance {

enum class Dir : std::int32_t { left = 0, right = 1, up = 2, down = 3 };

class GameManager;

class Direction : public engine::Component {
 public:
  static constexpr const char* kTag = "direction";

  engine::ui::Image* Image = nullptr;
  Dir currentDir = Dir::right;
  float speed = 0;      // leftward movement per physics step
  engine::Color _true;   // after a right answer
  engine::Color _false;  // after a wrong answer or a miss
  engine::Color _empty;  // while waiting

  void Start() override;
  void FixedUpdate(float dt) override;

  // Points the arrow one of the four ways at random.
  void GetRandomRot();
  // Judges the arrow: true for a right answer, false for a wrong one or a miss.
  void SetColor(bool value);
  // Takes the arrow off the controller's list of arrows to judge.
  void RemoveList();

  // Judged already (it is popping).
  bool judged() const { return judged_; }

  static void Reflect(engine::TypeBuilder<Direction>& t);

 private:
  // Where the arrow is on screen, looked at every few steps: its collider takes part only while
  // the arrow is on screen and waiting to be judged, and one that has gone off the left is missed.
  void Look();

  engine::Vec3 dir;  // the arrow's rotation, degrees
  Dance::GameManager* GameManager = nullptr;
  engine::ui::RectTransform* rect_ = nullptr;
  engine::ui::ElementChain chain_;  // where it is drawn, as of chainVersion_ (the tree's)
  std::uint64_t chainVersion_ = 0;
  engine::Collider2D* collider_ = nullptr;
  int lookIn_ = 0;  // physics steps to the next look
  bool judged_ = false;
};

// The direction a swipe reader's answer stands for.
constexpr Dir ToDir(stage::SwipeDir d) {
  return static_cast<Dir>(static_cast<std::int32_t>(d));
}
constexpr stage::SwipeDir ToSwipeDir(Dir d) {
  return static_cast<stage::SwipeDir>(static_cast<std::int32_t>(d));
}

}  // namespace Dance

template <>
struct engine::EnumNames<Dance::Dir> {
  static constexpr const char* kNames[] = {"left", "right", "up", "down"};
};
