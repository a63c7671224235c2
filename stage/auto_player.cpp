#include "stage/auto_player.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace stage {

void AutoPlayer::SetStyle(BotStyle style) {
  if (driver_ && style == style_) return;
  if (driver_) driver_->Stop(gameObject()->engine());
  style_ = style;
  driver_ = std::make_unique<BotDriver>(style);
}

void AutoPlayer::Update(float) {
  if (!driver_) driver_ = std::make_unique<BotDriver>(style_);
  driver_->Step(gameObject()->engine());
}

void AutoPlayer::OnDisable() {
  if (driver_) driver_->Stop(gameObject()->engine());
}

void AutoPlayer::OnDestroy() {
  OnDisable();
}

void AutoPlayer::Reflect(engine::TypeBuilder<AutoPlayer>& t) {
  t.Getter("style", [](const AutoPlayer& a) {
     return std::string(a.style() == BotStyle::kWin ? "win" : "lose");
   }).Getter("playing", [](const AutoPlayer& a) { return a.playing(); });
}

AutoPlayer* FindAutoPlayer(engine::Engine& game) {
  for (const auto& root : game.roots())
    if (root->name == AutoPlayer::kObjectName && !root->destroyed())
      if (auto* a = root->GetComponent<AutoPlayer>()) return a;
  return nullptr;
}

AutoPlayer* SetAutoPlay(engine::Engine& game, std::optional<BotStyle> style) {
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
  player->SetStyle(*style);
  return player;
}

void RegisterAutoPlayerType() {
  engine::TypeRegistry::Get().Add<AutoPlayer>("AutoPlayer");
}

}  // namespace stage
