/*
 * Keeps one BotDriver running from a component on a persistent object. SetAutoPlay finds or
 * creates that object and passes the style and skill to SetStyle, or destroys it to switch off;
 * Update then steps the driver each frame. Disabling or destroying the component stops the driver,
 * so a held press is let go.
 */
#include "stage/auto_player.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace stage {

namespace {
// SetStyle ignores a change in a field that isn't compared here.
bool Same(const BotSkill& a, const BotSkill& b) {
  return a.level == b.level && a.reactionMin == b.reactionMin && a.reactionMax == b.reactionMax &&
         a.aim == b.aim && a.seed == b.seed;
}
}  // namespace

void AutoPlayer::SetStyle(BotStyle style, const BotSkill& skill) {
  // Asking again for the same settings keeps the driver, so a performance under way isn't
  // interrupted.
  if (driver_ && style == style_ && Same(skill, skill_)) return;
  if (driver_) driver_->Stop(gameObject()->engine());
  style_ = style;
  skill_ = skill;
  driver_ = std::make_unique<BotDriver>(style, skill);
}

void AutoPlayer::Update(float) {
  if (!driver_) driver_ = std::make_unique<BotDriver>(style_, skill_);
  driver_->Step(gameObject()->engine());
}

void AutoPlayer::OnDisable() {
  if (driver_) driver_->Stop(gameObject()->engine());
}

void AutoPlayer::OnDestroy() {
  // Stopping twice does no harm, since the first Stop leaves the driver without a bot.
  OnDisable();
}

void AutoPlayer::Reflect(engine::TypeBuilder<AutoPlayer>& t) {
  t.Getter("style", [](const AutoPlayer& a) {
     return std::string(a.style() == BotStyle::kWin ? "win" : "lose");
   })
      .Getter("skill", [](const AutoPlayer& a) { return a.skill().level; })
      .Getter("playing", [](const AutoPlayer& a) { return a.playing(); });
}

AutoPlayer* FindAutoPlayer(engine::Engine& game) {
  for (const auto& root : game.roots())
    if (root->name == AutoPlayer::kObjectName && !root->destroyed())
      if (auto* a = root->GetComponent<AutoPlayer>()) return a;
  return nullptr;
}

AutoPlayer* SetAutoPlay(engine::Engine& game, std::optional<BotStyle> style, const BotSkill& skill) {
  AutoPlayer* player = FindAutoPlayer(game);
  if (!style) {
    if (player) game.Destroy(player->gameObject());
    return nullptr;
  }
  if (!player) {
    engine::GameObject* o = game.CreateObject(AutoPlayer::kObjectName);
    game.DontDestroyOnLoad(o);
    player = o->AddComponent<AutoPlayer>();
    if (!player) return nullptr;
  }
  player->SetStyle(*style, skill);
  return player;
}

void RegisterAutoPlayerType() {
  engine::TypeRegistry::Get().Add<AutoPlayer>("AutoPlayer");
}

}  // namespace stage
