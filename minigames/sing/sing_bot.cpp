/*
 * Plays the cards through a simulated finger: on each step it moves the finger on, looks for a
 * ready card it has not handled yet, chooses a button by sprite and schedules one tap.
 */
#include "minigames/sing/sing_bot.h"

#include "minigames/sing/game_manager.h"
#include "minigames/sing/nota.h"
#include "minigames/sing/target.h"
#include "minigames/sing/target_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace Sing {

SingBot::SingBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

engine::ui::Image* SingBot::Choice(const Target& card, const TargetManager& dispenser) const {
  const bool win = style_ == stage::BotStyle::kWin;
  for (engine::ui::Image* button : card.buttons()) {
    if (!button) continue;
    const Nota* note = button->gameObject()->GetComponent<Nota>();
    const engine::ui::Image* face = note && note->nota ? note->nota : button;
    // Playing to win takes the first match; playing to lose, `win` is false and the first mismatch
    // is taken.
    if ((face->sprite == dispenser.selectedNota) == win) return button;
  }
  return nullptr;
}

void SingBot::Step(engine::Engine& game) {
  finger_.Step(game);
  const TargetManager* dispenser = TargetManager::instance;
  if (!Attached() || !GameManager::isGameStart || !dispenser || !dispenser->isActiveAndEnabled())
    return;
  const Target* card = dispenser->selectedTarget;
  if (!card || !card->ready() || card->isClicked) return;
  // The address alone is not enough, as a new card may reuse a destroyed card's memory; the
  // expired token tells them apart.
  if (card == answeredCard_ && !answered_.expired()) return;
  answeredCard_ = card;
  answered_ = card->LifeToken();
  if (engine::ui::Image* button = Choice(*card, *dispenser))
    finger_.Tap(stage::ScreenCentreOf(button->gameObject()), kReaction);
}

void SingBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
}

}  // namespace Sing
