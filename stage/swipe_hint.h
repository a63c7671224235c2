// What the swipe hints of the first levels share (Knife's and Dance's `Tutorial`): the hand picture
// that demonstrates the swipe, where it rests between strokes (`firstPos`, its anchored position
// when the hint is made), the demonstrations started (`repeatCount`), and the hint's going: the
// hand's tweens stop where they are and the hint's object goes, once. A mini-game's hint adds its
// strokes (MoveHand) and when it removes itself at once.
//
//   class Tutorial : public stage::SwipeHint {
//     void Awake() override { if (past the first levels) Destroy(); else RememberHome(); }
//     void MoveHand();  // the strokes from home(), then Destroy()
//     static void Reflect(engine::TypeBuilder<Tutorial>& t) { ReflectHint(t); t.Method("MoveHand", ...); }
//   };
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "stage/reflect_util.h"

namespace engine::ui {
class RectTransform;
}

namespace stage {

class SwipeHint : public engine::Component {
 public:
  engine::GameObject* hand = nullptr;

  // Stops the hand and removes the hint (again: nothing).
  void Destroy();

  engine::Vec2 home() const { return {firstPos.x, firstPos.y}; }
  std::uint8_t swipes() const { return repeatCount; }
  bool gone() const { return gone_; }

 protected:
  // The hand's rectangle (null without a hand).
  engine::ui::RectTransform* handRect() const;
  // Takes the hand's place now as its rest.
  void RememberHome();

  // The fields and Destroy under their scene names.
  template <class T>
  static void ReflectHint(engine::TypeBuilder<T>& t) {
    t.Field("hand", Inherited<T>(&SwipeHint::hand))
        .State("firstPos", Inherited<T>(&SwipeHint::firstPos))
        .State("repeatCount", Inherited<T>(&SwipeHint::repeatCount))
        .Method("Destroy", Inherited<T>(&SwipeHint::Destroy));
  }

  engine::Vec3 firstPos;
  std::uint8_t repeatCount = 0;

 private:
  bool gone_ = false;
};

}  // namespace stage
