/*
 * Polls the keyboard on each step and hands at most one tap per lit key to its finger. What was
 * answered is remembered as the count of lit keys, not as the key, because the same key may light
 * twice running.
 */
#include "minigames/piano/piano_bot.h"

#include "minigames/piano/game_manager.h"
#include "minigames/piano/piano_key.h"
#include "minigames/piano/piano_key_manager.h"
#include "platform/core/engine.h"

namespace Piano {

PianoBot::PianoBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

void PianoBot::Step(engine::Engine& game) {
  // Comes before the early returns, so the finger keeps advancing while there is no key to answer.
  finger_.Step(game);
  GameManager* gm = GameManager::instance;
  if (!Attached() || !gm || !GameManager::isGameStart) return;
  PianoKeyManager* keyboard = gm->pianoKeyManager;
  if (!keyboard || !keyboard->isActiveAndEnabled() || keyboard->IsClicked) return;
  PianoKey* lit = keyboard->currentKey();
  if (!lit || !lit->isSelected || keyboard->litCount() == answered_) return;
  answered_ = keyboard->litCount();
  PianoKey* target = lit;
  if (style_ == stage::BotStyle::kLose) {
    // A neighbour of the lit key: the slip of a hurried finger.
    const auto& keys = keyboard->pianoKeys;
    // Takes the right neighbour, or the left one at the end: of 7 keys, index 6 gives 5. A lone
    // key stands for itself.
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == lit) target = keys[i + 1 < keys.size() ? i + 1 : (i > 0 ? i - 1 : i)];
  }
  if (target) finger_.Tap(stage::ScreenCentreOf(target->gameObject()), kReaction);
}

void PianoBot::Release(engine::Engine& game) {
  finger_.Cancel(game);
}

}  // namespace Piano
