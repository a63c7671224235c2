/*
 * Judges a tap on a note button. The first tap on a ready card closes it, the button's sprite is
 * compared with the one the dispenser wants, and the dispenser answers before a mistake is counted
 * or the wanted button is revealed.
 */
#include "minigames/sing/nota.h"

#include "minigames/sing/game_manager.h"
#include "minigames/sing/target.h"
#include "minigames/sing/target_manager.h"
#include "platform/animate/animate.h"
#include "platform/ui/image.h"

namespace Sing {

void Nota::Click() {
  // One tap per card; a card still choosing its note takes none.
  if (!Target || Target->isClicked || !Target->ready()) return;
  engine::GameObject* self = gameObject();
  engine::animate::Scale(self, 0.9f, 0.2f).SetEase(engine::Ease::OutQuad).OnComplete([self] {
    engine::animate::Scale(self, 1.0f, 0.2f).SetEase(engine::Ease::OutQuad);
  });
  Target->isClicked = true;

  TargetManager* dispenser = TargetManager::instance;
  // Pointers are compared, not pictures: another button holding the same sprite object is right
  // too, and while the dispenser wants no sprite nothing is.
  const bool right = dispenser && nota && dispenser->selectedNota && nota->sprite == dispenser->selectedNota;
  auto* own = self->GetComponent<engine::ui::Image>();
  if (dispenser) dispenser->Answer(sound, right);
  if (right) {
    if (own) own->color = Target->_trueColor;
    return;
  }
  if (GameManager::instance) GameManager::instance->Fail();
  if (dispenser) dispenser->ShowTrueNota();
  if (own) own->color = Target->_falseColor;
}

void Nota::Reflect(engine::TypeBuilder<Nota>& t) {
  t.Field("Target", &Nota::Target)
      .Field("nota", &Nota::nota)
      .Field("sound", &Nota::sound)
      .Method("Click", &Nota::Click);
}

}  // namespace Sing
