#include "minigames/knife/tutorial.h"

#include "platform/core/reflect.h"
#include "scenes/scene_control.h"

namespace Knife {
namespace {
// Right and back, then left and back (canvas units).
constexpr engine::Vec2 kStrokes[] = {{Tutorial::kSwipe, 0}, {-Tutorial::kSwipe, 0}};
}  // namespace

Tutorial::Tutorial() : SwipeTutorial(kStrokes, 2, kSeconds) {}

bool Tutorial::ShowsOn(int level) const {
  return !SceneControl::instance || level <= SceneControl::instance->ModCount;
}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
  t.Base<stage::SwipeTutorial>();
}

}  // namespace Knife
