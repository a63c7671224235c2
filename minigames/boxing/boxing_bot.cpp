#include "minigames/boxing/boxing_bot.h"

#include "minigames/boxing/box_bag.h"
#include "minigames/boxing/character.h"
#include "minigames/boxing/game_manager.h"
#include "minigames/boxing/kick_button.h"
#include "minigames/boxing/mini_game.h"
#include "platform/core/engine.h"

namespace Boxing {

BoxingBot::BoxingBot(engine::Engine&, stage::BotStyle style) : GameBot(style) {}

KickButton* BoxingBot::Choose() const {
  GameManager* gm = GameManager::instance;
  MiniGame* row = gm ? gm->miniGame : nullptr;
  if (!row) return nullptr;
  for (KickButton* button : row->kickButtons) {
    if (!button || !button->gameObject()->activeInHierarchy()) continue;
    if (button->isSelected == (style_ == stage::BotStyle::kWin)) return button;
  }
  return nullptr;
}

bool BoxingBot::TimeToTap() const {
  if (style_ == stage::BotStyle::kLose) return true;
  GameManager* gm = GameManager::instance;
  const BoxBag* bag = gm && gm->character ? gm->character->boxBag : nullptr;
  if (!bag || bag->swing() == 0) return true;
  const float angle = engine::DeltaAngle(0, bag->transform().eulerAngles().z);
  return angle / bag->swing() <= kTapAt;
}

void BoxingBot::Step(engine::Engine& game) {
  GameManager* gm = GameManager::instance;
  if (!Attached() || !gm) return;
  MiniGame* row = gm->miniGame;
  if (!GameManager::isGameStart || !row) {
    Release(game);
    return;
  }
  if (row->round() != seen_) {
    seen_ = row->round();
    litAt_ = game.time();
  }
  // A row that has lit up and not yet taken its tap: answer it once, when it is time.
  if (row->round() != answered_ && !row->isClick && game.time() - litAt_ >= kReaction &&
      TimeToTap()) {
    if (KickButton* button = Choose()) {
      answered_ = row->round();
      // The light is the cue: a slow hand's reaction runs from it, partly while the bag comes back.
      finger_.Tap(stage::ScreenCentreOf(button->gameObject()), 0,
                  static_cast<float>(game.time() - litAt_));
    }
  }
  finger_.Step(game);
}

}  // namespace Boxing
