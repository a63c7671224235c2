/*
 * Keeps the list of mini-game players and lets BotDriver choose from it. Step drops a bot whose
 * scene has gone, asks the entries in registration order for a new one and steps it in the same
 * frame. A later entry with a game name already listed is ignored.
 */
#include "stage/bot.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace stage {
namespace {
std::vector<BotEntry>& Entries() {
  static std::vector<BotEntry> entries;
  return entries;
}
}  // namespace

void RegisterBot(BotEntry entry) {
  for (const BotEntry& e : Entries())
    if (e.game == entry.game) return;
  Entries().push_back(std::move(entry));
}

bool LiveIn(const engine::Component* controller, const engine::Engine& game) {
  return controller && controller->alive() && &controller->gameObject()->engine() == &game;
}

const std::vector<BotEntry>& RegisteredBots() {
  return Entries();
}

BotDriver::~BotDriver() = default;

void BotDriver::Step(engine::Engine& game) {
  if (bot_ && !bot_->Attached()) {
    bot_.reset();
    playing_.clear();
  }
  if (!bot_) {
    const BotSkillScope scope(skill_.Derived(made_));
    for (const BotEntry& e : Entries()) {
      if ((bot_ = e.make(game, style_))) {
        playing_ = e.game;
        // Only a bot really made counts, so frames without a mini-game don't shift the next seed.
        ++made_;
        break;
      }
    }
  }
  if (bot_) bot_->Step(game);
}

void BotDriver::Stop(engine::Engine& game) {
  if (bot_ && bot_->Attached()) bot_->Release(game);
  bot_.reset();
  playing_.clear();
}

}  // namespace stage
