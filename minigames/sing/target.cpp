/*
 * Sets up a note card when it starts: the pulse and timer run at once, then a random button is
 * picked and reported to the dispenser. Only after that report does the card become ready for
 * taps.
 */
#include "minigames/sing/target.h"

#include "minigames/sing/target_manager.h"
#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/core/reflect.h"

namespace Sing {

void Target::Start() {
  engine::GameObject* self = gameObject();
  engine::animate::Scale(self, 1.05f, 0.3f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::OutBack);
  TargetManager* dispenser = TargetManager::instance;
  if (timer && dispenser) {
    timer->fillAmount = 1;
    engine::animate::FillAmount(timer, 0, dispenser->secondPer).SetEase(engine::Ease::Linear);
  }

  // Copied before the draw below overwrites entries, so the full set stays available for clearing
  // hints and for the bot.
  buttons_ = notaSprites;
  const int n = static_cast<int>(notaSprites.size());
  if (n == 0) return;
  // Six entries expected; a card with fewer draws among those it has.
  const int draws = n < kButtons ? n : kButtons;
  engine::Random& random = self->engine().random();
  const int c = random.Range(0, draws);
  for (int k = 0; k < 3; ++k) {
    const int i = random.Range(0, draws);
    const int j = random.Range(0, draws);
    // With c = 2, drawing i = 2 and j = 4 makes the fifth button the wanted one, unless a later
    // round overwrites entry 2 again.
    notaSprites[static_cast<size_t>(i)] = notaSprites[static_cast<size_t>(j)];
  }
  engine::ui::Image* wanted = notaSprites[static_cast<size_t>(c)];
  // Only the dispenser's current card asks for a note.
  if (!wanted || !dispenser || dispenser->selectedTarget != this) return;
  dispenser->NewSelect(wanted->sprite, wanted);
  ready_ = true;
}

void Target::Reflect(engine::TypeBuilder<Target>& t) {
  t.Field("isClicked", &Target::isClicked)
      .Field("_trueColor", &Target::_trueColor)
      .Field("_falseColor", &Target::_falseColor)
      .Field("notaSprites", &Target::notaSprites)
      .Field("timer", &Target::timer)
      .State("ready", &Target::ready_);
}

}  // namespace Sing
