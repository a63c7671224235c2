// The automatic player on the stage: a persistent object "AutoPlayer" whose component steps a
// BotDriver every frame, in the window and headless alike. `bot on|lose|off [SKILL]` and
// --autoplay switch it; the events it queues in a frame reach the interface at the start of the
// next one.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "stage/bot.h"

namespace stage {

class AutoPlayer : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AutoPlayer";

  void Update(float dt) override;
  void OnDisable() override;
  void OnDestroy() override;

  // A new style or skill starts a new driver (the player in hand lets go).
  void SetStyle(BotStyle style, const BotSkill& skill = {});
  BotStyle style() const { return style_; }
  const BotSkill& skill() const { return skill_; }
  // The mini-game being played ("" between performances).
  std::string playing() const { return driver_ ? driver_->playing() : std::string(); }

  static void Reflect(engine::TypeBuilder<AutoPlayer>& t);

 private:
  BotStyle style_ = BotStyle::kWin;
  BotSkill skill_;
  std::unique_ptr<BotDriver> driver_;
};

// Switches the automatic player of `game` on with a style and skill, or off (nullopt). Returns it
// (null: off).
AutoPlayer* SetAutoPlay(engine::Engine& game, std::optional<BotStyle> style, const BotSkill& skill = {});
AutoPlayer* FindAutoPlayer(engine::Engine& game);

void RegisterAutoPlayerType();

}  // namespace stage
