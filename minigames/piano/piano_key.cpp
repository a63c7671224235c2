/*
 * Handles one key's colours, animation and note, and judges the player's tap. The keyboard resets
 * each key and then selects one; Click compares the tap with that selection and reports a wrong
 * one to the GameManager. The keyboard's IsClicked is shared by the keys, so one tap, right or
 * wrong, uses up the turn until NewKey clears it.
 */
#include "minigames/piano/piano_key.h"

#include "minigames/piano/game_manager.h"
#include "minigames/piano/piano_key_manager.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace Piano {

engine::ui::Image* PianoKey::hint() const {
  const auto& children = gameObject()->children();
  return children.empty() ? nullptr : children.front()->GetComponent<engine::ui::Image>();
}

void PianoKey::SetSelected() {
  isSelected = true;
  if (image && PianoKeyManager) image->color = PianoKeyManager->_select;
}

void PianoKey::BackToNormalColor() {
  isSelected = false;
  engine::GameObject* self = gameObject();
  // The old tweens end first, so a tap's animation and the pulse do not drive the same scale
  // together.
  engine::animate::KillTweens(self, true);
  if (image && PianoKeyManager) image->color = PianoKeyManager->_empty;
  // Every key gives a little pulse with each new lit key.
  engine::animate::Scale(self, 1.05f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
}

void PianoKey::Click() {
  Piano::PianoKeyManager* keyboard = PianoKeyManager;
  if (!keyboard || keyboard->IsClicked || !GameManager::isGameStart) return;
  engine::GameObject* self = gameObject();
  engine::animate::KillTweens(self, true);
  engine::animate::Scale(self, 0.9f, 0.2f).OnComplete([self] { engine::animate::Scale(self, 1.0f, 0.2f); });
  keyboard->IsClicked = true;
  if (isSelected) {
    isSelected = false;
    if (image) image->color = keyboard->_true;
    if (engine::ui::Image* h = hint()) h->SetEnabled(false);
    Sound(true);
    Flash();
    return;
  }
  // A tap before any key has lit also lands here and fails; ShowTrueNota then has no key to
  // colour.
  keyboard->ShowTrueNota();
  if (image) image->color = keyboard->_false;
  Sound(false);
  if (GameManager* gm = GameManager::instance) gm->Fail();
}

void PianoKey::Sound(bool right) {
  if (!audioSource) return;
  // Set on each press, since the source keeps the last value. At 0.94 a 523 Hz note sounds near
  // 492 Hz.
  audioSource->pitch = right ? 1.0f : kSourPitch;
  audioSource->Play();
}

void PianoKey::Flash() {
  if (!glow) return;
  // An older fade still running would pull the new flash's alpha down with it.
  engine::animate::KillTweens(glow, true);
  glow->color.a = 0.9f;
  engine::animate::Fade(glow, 0.0f, 0.35f).SetEase(engine::Ease::OutQuad);
}

void PianoKey::Reflect(engine::TypeBuilder<PianoKey>& t) {
  t.Field("image", &PianoKey::image)
      .State("isSelected", &PianoKey::isSelected)
      .Field("PianoKeyManager", &PianoKey::PianoKeyManager)
      .Field("audioSource", &PianoKey::audioSource)
      .Field("glow", &PianoKey::glow)
      .Method("SetSelected", &PianoKey::SetSelected)
      .Method("BackToNormalColor", &PianoKey::BackToNormalColor)
      .Method("Click", &PianoKey::Click);
}

}  // namespace Piano
