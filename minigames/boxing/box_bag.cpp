/*
 * Runs the bag as a chain of rotation tweens, each started when the one before completes. Hit
 * draws an angle into `swing_` and starts the swing out; its completion calls SwingBack, which
 * asks for a new button, starts the miss timer and swings the bag back by a share of the same
 * angle. Another Hit or a Settle breaks the chain at any point, and both must stop the timer as
 * well as the tweens.
 */
#include "minigames/boxing/box_bag.h"

#include "minigames/boxing/game_manager.h"
#include "minigames/boxing/mini_game.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"

namespace Boxing {
namespace {
constexpr float kBackReach = 0.8f;   // the swing back goes this far past rest, the other way
// With `second` at 0.8 the timer runs out 1.44 s into the 1.6 s swing. By then InSine has taken a
// bag swung out to 25 degrees to about -13, past rest and on its way to -20.
constexpr float kMissShare = 0.9f;   // of the swing back, when the miss timer runs out
constexpr float kBulge = 1.08f;      // the bag's width for a moment after a punch
}  // namespace

void BoxBag::Start() {
  if (boxBag) boxBag->material.color = boxBagColor;
}

void BoxBag::Hit() {
  const float r = gameObject()->engine().random().Range(minRot, maxRot);
  swing_ = r;
  CancelInvoke("Fail");
  // Tweens left running would compete for the rotation, and an old swing out could still complete
  // and call SwingBack.
  engine::animate::KillTweens(gameObject());
  if (audioSource) audioSource->Play();
  if (hitEffect && impact)
    gameObject()->engine().Instantiate(*hitEffect, impact->transform().position(), engine::Quat{});
  Bulge();
  engine::animate::Rotate(gameObject(), {0, 0, r}, second)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] { SwingBack(); });
}

void BoxBag::SwingBack() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->miniGame) gm->miniGame->NewKickButton();
  Invoke("Fail", second * 2 * kMissShare);
  engine::GameObject* self = gameObject();
  // The last leg uses the duration read here, even if `second` changes during the swing.
  const float back = second;
  engine::animate::Rotate(self, {0, 0, -kBackReach * swing_}, second * 2)
      .SetEase(engine::Ease::InSine)
      .OnComplete([self, back] { engine::animate::Rotate(self, {0, 0, 0}, back); });
}

void BoxBag::Fail() {
  if (GameManager* gm = GameManager::instance) gm->Fail();
}

void BoxBag::Settle() {
  // Stops a swing already under way from reporting a miss after the end.
  CancelInvoke("Fail");
  engine::animate::KillTweens(gameObject());
  engine::animate::Rotate(gameObject(), {0, 0, 0}, second * 2).SetEase(engine::Ease::InOutSine);
}

void BoxBag::Bulge() {
  // The mesh hangs from the hook too, so widening it keeps it on the hook.
  if (!boxBag || boxBag->gameObject() == gameObject()) return;
  engine::GameObject* body = boxBag->gameObject();
  // Two Yoyo loops return to the scale they started from, so a bulge begun during another would
  // leave the mesh too wide.
  engine::animate::KillTweens(body, true);
  engine::animate::Scale(body, {kBulge, 0.97f, kBulge}, 0.07f).SetLoops(2, engine::LoopType::Yoyo);
}

void BoxBag::Reflect(engine::TypeBuilder<BoxBag>& t) {
  t.Field("second", &BoxBag::second)
      .Field("maxRot", &BoxBag::maxRot)
      .Field("minRot", &BoxBag::minRot)
      .Field("boxBagColor", &BoxBag::boxBagColor)
      .Field("boxBag", &BoxBag::boxBag)
      .Field("audioSource", &BoxBag::audioSource)
      .Field("hitEffect", &BoxBag::hitEffect)
      .Field("impact", &BoxBag::impact)
      .State("swing", &BoxBag::swing_)
      .Method("Hit", &BoxBag::Hit)
      .Method("Fail", &BoxBag::Fail)
      .Method("Settle", &BoxBag::Settle);
}

}  // namespace Boxing
