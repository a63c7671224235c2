// The note-card dispenser of the Sing stage. From the start of the performance it deals a card
// every `secondPer` seconds (the first after 0.3 s): the card before it is taken away, and one that
// was never tapped counts a mistake. The large display shows the note the current card wants; on
// the first levels of the cycle a hint points from the display to the wanted button. At 95 % of
// the performance the dispenser locks and hides (`CancelInvoke`, which cancels nothing): the last
// card shown is never judged.
//
// Its object is the parent of the cards; the display (and its hint, the display's first child) is
// a child too, so hiding the dispenser hides everything of it.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/tween/tween.h"

namespace engine {
class AudioSource;
namespace ui {
class Image;
}
}  // namespace engine

namespace Sing {

class Target;

class TargetManager : public engine::Component, public engine::ClassInstance<TargetManager> {
 public:
  static constexpr float kFirstCard = 0.3f;   // seconds from the start to the first card
  static constexpr float kLockShare = 0.95f;  // of the performance, when the dispenser locks

  float secondPer = 2;  // seconds between two cards
  std::shared_ptr<engine::Prefab> target;  // the card template
  bool locked = false;
  engine::ui::Image* selectedImage = nullptr;  // the display
  std::shared_ptr<engine::Sprite> selectedNota;  // the wanted note of the current card
  Target* selectedTarget = nullptr;              // the current card
  // The bubble round the display, shown from the first card on (null: none).
  engine::GameObject* bubble = nullptr;
  // What the player hears and sees of a tap: the sung note, and a ring bursting off the display.
  engine::AudioSource* voice = nullptr;
  engine::ui::Image* ring = nullptr;

  // Schedules the cards and the lock.
  void Play();
  // One card replaced by the next (scheduled).
  void CreateTarget();
  // Locks the dispenser and hides it (scheduled; despite the name it cancels no call).
  void CancelInvoke();
  using engine::Component::CancelInvoke;
  // The current card asks for `sprite`, shown on `button`.
  void NewSelect(std::shared_ptr<engine::Sprite> sprite, engine::ui::Image* button);
  // The wanted button turns green (after a wrong tap).
  void ShowTrueNota();

  // A tap was judged: the performer sings its note (in tune or sour) and the display answers.
  void Answer(const std::shared_ptr<engine::SoundClip>& note, bool right);

  // The button of the current card that shows the wanted note (null until the card is set up).
  engine::ui::Image* trueNota() const { return TrueNota; }
  // The hints show on the first levels of the cycle (replays included).
  static bool TutorialLevel();

  static void Reflect(engine::TypeBuilder<TargetManager>& t);

 private:
  engine::ui::Image* TrueNota = nullptr;
  engine::TweenHandle displayPulse_;
  engine::TweenHandle displayShake_;
};

}  // namespace Sing
