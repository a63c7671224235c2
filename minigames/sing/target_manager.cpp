#include "minigames/sing/target_manager.h"

#include "minigames/sing/game_manager.h"
#include "minigames/sing/target.h"
#include "platform/animate/animate.h"
#include "platform/components/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"

namespace Sing {
namespace {

constexpr engine::Color kRight{0, 1, 0, 1};
constexpr engine::Color kWrong{1, 0, 0, 1};
// A wrong note is sung a little flat: sour against the song.
constexpr float kSourPitch = 0.94f;

// The hint picture on an object's first child, if it has one.
engine::ui::Image* HintOf(const engine::ui::Image* image) {
  if (!image) return nullptr;
  const auto& children = image->gameObject()->children();
  return children.empty() ? nullptr : children.front()->GetComponent<engine::ui::Image>();
}

void ShowHint(engine::ui::Image* hint) {
  if (!hint) return;
  hint->SetEnabled(true);
  // It beats while it shows.
  engine::GameObject* o = hint->gameObject();
  engine::animate::KillTweens(o);
  o->transform().localScale = {1, 1, 1};
  engine::animate::Scale(o, 1.15f, 0.3f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

bool TargetManager::TutorialLevel() {
  const SceneControl* sc = SceneControl::instance;
  return sc && LevelManager::GetLevel() <= sc->ModCount;
}

void TargetManager::Play() {
  InvokeRepeating("CreateTarget", kFirstCard, secondPer);
  const GameManager* gm = GameManager::instance;
  Invoke("CancelInvoke", static_cast<float>(gm ? gm->playSecond : 0) * kLockShare);
}

void TargetManager::CreateTarget() {
  if (!GameManager::isGameStart || locked) return;
  if (selectedTarget) {
    // A card nobody tapped is a mistake.
    if (!selectedTarget->isClicked && GameManager::instance) GameManager::instance->Fail();
    gameObject()->engine().Destroy(selectedTarget->gameObject());
    selectedTarget = nullptr;
    TrueNota = nullptr;
    selectedNota = nullptr;
    // That mistake may have ended the performance: no new card then.
    if (!GameManager::isGameStart) return;
  }
  if (!target) return;
  engine::GameObject* card = gameObject()->engine().Instantiate(*target, gameObject());
  selectedTarget = card ? card->GetComponent<Target>() : nullptr;
}

void TargetManager::CancelInvoke() {
  locked = true;
  gameObject()->SetActive(false);
}

void TargetManager::NewSelect(std::shared_ptr<engine::Sprite> sprite, engine::ui::Image* button) {
  if (selectedImage) {
    engine::GameObject* display = selectedImage->gameObject();
    displayPulse_.Kill();
    display->transform().localScale = {1, 1, 1};
    displayPulse_ = engine::animate::Scale(display, 1.1f, 0.5f)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::OutBack);
  }
  TrueNota = button;
  selectedNota = std::move(sprite);
  if (bubble) bubble->SetActive(true);

  if (TutorialLevel()) {
    // Every button of the card loses its hint (those the pick left out of the list too); then the
    // display and the wanted button show theirs, if the display has a hint at all.
    if (selectedTarget) {
      for (engine::ui::Image* b : selectedTarget->buttons())
        if (engine::ui::Image* hint = HintOf(b)) hint->SetEnabled(false);
      for (engine::ui::Image* b : selectedTarget->notaSprites)
        if (engine::ui::Image* hint = HintOf(b)) hint->SetEnabled(false);
    }
    if (engine::ui::Image* hint = HintOf(selectedImage)) {
      ShowHint(hint);
      ShowHint(HintOf(TrueNota));
    }
  }

  if (selectedImage) {
    selectedImage->color = engine::Color::White();
    selectedImage->sprite = selectedNota;
    selectedImage->SetEnabled(true);
  }
}

void TargetManager::ShowTrueNota() {
  if (!TrueNota) return;
  TrueNota->color = selectedTarget ? selectedTarget->_trueColor : kRight;
}

void TargetManager::Answer(const std::shared_ptr<engine::SoundClip>& note, bool right) {
  if (selectedImage) selectedImage->color = right ? kRight : kWrong;
  if (voice && note) {
    voice->clip = note;
    voice->SetPitch(right ? 1.0f : kSourPitch);
    voice->Play();
  }
  if (selectedImage && !right) {
    // A shake still running settles first, so the display never ends up crooked.
    displayShake_.Kill(true);
    displayShake_ = engine::animate::ShakeRotation(selectedImage->gameObject(), 0.4f, 18, 30, 90, true);
  }
  if (ring) {
    // A ring bursts off the display in the answer's colour.
    engine::GameObject* o = ring->gameObject();
    engine::animate::KillTweens(o);
    engine::animate::KillTweens(ring);
    engine::Color c = right ? engine::Color{0.4f, 1, 0.45f, 0.95f} : engine::Color{1, 0.3f, 0.3f, 0.95f};
    ring->color = c;
    ring->SetEnabled(true);
    o->transform().localScale = {0.9f, 0.9f, 0.9f};
    engine::animate::Scale(o, 1.7f, 0.45f).SetEase(engine::Ease::OutQuad);
    engine::animate::Fade(ring, 0, 0.45f).SetEase(engine::Ease::InQuad);
  }
}

void TargetManager::Reflect(engine::TypeBuilder<TargetManager>& t) {
  t.Field("secondPer", &TargetManager::secondPer)
      .Field("target", &TargetManager::target)
      .Field("locked", &TargetManager::locked)
      .Field("selectedImage", &TargetManager::selectedImage)
      .State("selectedNota", &TargetManager::selectedNota)
      .State("selectedTarget", &TargetManager::selectedTarget)
      .State("TrueNota", &TargetManager::TrueNota)
      .Field("bubble", &TargetManager::bubble)
      .Field("voice", &TargetManager::voice)
      .Field("ring", &TargetManager::ring)
      .Method("Play", &TargetManager::Play)
      .Method("CreateTarget", &TargetManager::CreateTarget)
      .Method("CancelInvoke", static_cast<void (TargetManager::*)()>(&TargetManager::CancelInvoke))
      .Method("NewSelect", &TargetManager::NewSelect)
      .Method("ShowTrueNota", &TargetManager::ShowTrueNota);
}

}  // namespace Sing
