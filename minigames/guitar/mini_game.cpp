/*
 * Runs the arrow rounds on two timers set by Play: a repeating call draws arrows, and a single
 * later one locks and hides the panel. Each draw first settles the arrow before it, so a miss is
 * found only when the next arrow is due. Answers come in through CheckArrow, which gives the
 * feedback and reports a wrong one to the manager. The arrow's isClick flag links the two paths:
 * CheckArrow sets it, and NewRotForArrow tests and then clears it.
 */
#include "minigames/guitar/mini_game.h"

#include <cmath>
#include <string>

#include "minigames/guitar/arrow.h"
#include "minigames/guitar/game_manager.h"
#include "minigames/guitar/line_wire.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace Guitar {

void MiniGame::Play() {
  // A period the scene cannot mean (none, or negative) would draw an arrow every frame.
  float period = second;
  // The negated comparison catches NaN as well, and isfinite catches infinity.
  if (!(period > 0) || !std::isfinite(period)) {
    engine::Log::Error("guitar", "MiniGame: second " + std::to_string(second) +
                                     " is no period between arrows; they come every 2 s");
    period = 2;
  }
  InvokeRepeating("NewRotForArrow", 0.3f, period);
  const GameManager* gm = GameManager::instance;
  // A performance of 60 s closes the panel at 57 s; without a manager the delay is 0.
  Invoke("CancelInvoke", 0.95f * static_cast<float>(gm ? gm->playSecond : 0));
}

engine::Vec3 MiniGame::NewRotForArrow() {
  if (!GameManager::isGameStart || locked || !arrow) return arrowV3;
  // An arrow left unanswered is a mistake; before the first arrow the picture is still off.
  if (!arrow->isClick && arrow->image && arrow->image->enabled()) {
    FeelMistake();
    if (GameManager* gm = GameManager::instance) gm->Fail();
    // The miss may have ended the performance; the panel is then gone and draws nothing more.
    if (!GameManager::isGameStart) return arrowV3;
  }
  arrow->SetColor(_empty);
  // This has to follow the miss test above, which reads the previous arrow's mark.
  arrow->SetClick(false);
  if (gameObject()->engine().random().Range(0, 2) == 1) {
    arrowV3 = {0, 0, 90};
    currentDirection = Dir::up;
  } else {
    arrowV3 = {0, 0, -90};
    currentDirection = Dir::down;
  }
  arrow->SetRotate(arrowV3);
  ++arrowCount;
  return arrowV3;
}

void MiniGame::CancelInvoke() {
  locked = true;
  gameObject()->SetActive(false);
}

void MiniGame::CheckArrow(bool value) {
  if (!arrow) return;
  // The pulse starts before Fail, which may end the performance and deactivate this panel.
  StartShakeWire(value);
  if (value) {
    FeelRight();
  } else {
    FeelMistake();
    if (GameManager* gm = GameManager::instance) gm->Fail();
  }
  // A wrong answer marks the arrow too, so the next draw does not count a second mistake for it.
  arrow->SetClick(true);
  arrow->SetColor(value ? _true : _false);
}

engine::Routine MiniGame::ShakeWire(bool value) {
  for (LineWire* line : lineWires) {
    if (line) line->ShakeWire(value);
    // The wait follows a null entry too, which keeps the rhythm. With four lines the last pulse
    // starts at 0.6 s and ends at 1.2 s.
    co_await engine::Wait(0.2f);
  }
}

void MiniGame::StartShakeWire(bool value) {
  StartRoutine(ShakeWire(value));
}

void MiniGame::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  if (!audioSource || !clip) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void MiniGame::FeelRight() {
  PlaySound(rightSound);
  if (!ring) return;
  // A ring swells out of the arrow and fades.
  engine::GameObject* o = ring->gameObject();
  // The fade runs on the image and the swell on its object, so both are stopped; neither has to
  // finish, since size and colour are reset below.
  engine::animate::KillTweens(ring, false);
  engine::animate::KillTweens(o, false);
  o->transform().localScale = {0.7f, 0.7f, 0.7f};
  ring->color = _true;
  ring->color.a = 0.9f;
  engine::animate::Scale(o, 1.7f, 0.45f).SetEase(engine::Ease::OutQuad);
  engine::animate::Fade(ring, 0.0f, 0.45f).SetEase(engine::Ease::InQuad);
}

void MiniGame::FeelMistake() {
  PlaySound(wrongSound);
  // The panel wobbles about its middle and settles where it was.
  wobble_.Kill(true);
  wobble_ = engine::animate::ShakeRotation(gameObject(), 0.4f, 9.0f, 30.0f, 60.0f, true);
}

void MiniGame::Reflect(engine::TypeBuilder<MiniGame>& t) {
  // The name ShakeWire is bound to StartShakeWire, because the routine has to be started to run.
  t.Field("lineWires", &MiniGame::lineWires)
      .State("locked", &MiniGame::locked)
      .Field("arrow", &MiniGame::arrow)
      .Field("_true", &MiniGame::_true)
      .Field("_false", &MiniGame::_false)
      .Field("_empty", &MiniGame::_empty)
      .State("arrowV3", &MiniGame::arrowV3)
      .State("currentDirection", &MiniGame::currentDirection)
      .Field("second", &MiniGame::second)
      .State("arrowCount", &MiniGame::arrowCount)
      .Field("audioSource", &MiniGame::audioSource)
      .Field("rightSound", &MiniGame::rightSound)
      .Field("wrongSound", &MiniGame::wrongSound)
      .Field("ring", &MiniGame::ring)
      .Method("Play", &MiniGame::Play)
      .Method("NewRotForArrow", &MiniGame::NewRotForArrow)
      .Method("CancelInvoke", &MiniGame::CancelInvoke)
      .Method("CheckArrow", &MiniGame::CheckArrow)
      .Method("ShakeWire", &MiniGame::StartShakeWire);
}

}  // namespace Guitar
