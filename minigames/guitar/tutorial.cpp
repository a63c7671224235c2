#include "minigames/guitar/tutorial.h"
#include "platform/core/reflect.h"

namespace Guitar {
namespace {
// Down the screen and back, then up and back (canvas units, y up).
constexpr engine::Vec2 kStrokes[] = {{0, -150}, {0, 150}};
}  // namespace

Tutorial::Tutorial() : SwipeTutorial(kStrokes, 2) {}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
  t.Base<stage::SwipeTutorial>();
}

}  // namespace Guitar
