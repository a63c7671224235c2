// The punching bag, a heavy pendulum hung from its hook (this object's origin). A punch swings it
// out, easing off towards its highest point; there the button row lights up and the miss timer
// starts, and the bag falls back, gathering speed, through its rest and on into the performer,
// then settles. A punch that lands first (Character::Hit) cancels the miss timer and swings it out
// again from wherever it is.
//
//   out:  (0, 0, r) over `second`, OutQuad, r drawn in [minRot, maxRot]
//   back: (0, 0, -0.8 r) over 2 x `second`, InSine; the miss timer runs out after 1.8 x `second`
//   rest: (0, 0, 0) over `second`
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace Boxing {

class BoxBag : public engine::Component {
 public:
  float second = 0.8f;  // seconds of one swing out; the swing back takes twice as long
  float maxRot = 30, minRot = 20;  // the swing-out angle about Z, degrees
  engine::Color boxBagColor{1, 1, 1, 1};
  engine::MeshRenderer* boxBag = nullptr;
  // Felt at every punch: the thud, a burst where the fist lands, and the bag bulging on its hook.
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::Prefab> hitEffect;
  engine::GameObject* impact = nullptr;  // where the fist lands (a child that swings with the bag)

  void Start() override;

  // A punch lands.
  void Hit();
  // The miss timer: the swing went unanswered.
  void Fail();
  // The performance is over: no more swings, the bag eases back to rest.
  void Settle();

  // The angle of the swing under way (0 before the first punch).
  float swing() const { return swing_; }

  static void Reflect(engine::TypeBuilder<BoxBag>& t);

 private:
  void SwingBack();
  void Bulge();

  float swing_ = 0;
};

}  // namespace Boxing
