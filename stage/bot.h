// The automatic player: plays whichever mini-game is loaded through the same pointer events a
// player's finger makes (it never calls the game's operations). `bot on` in the console and
// `--autoplay` switch it on; `bot lose` plays badly on purpose.
//
// Each mini-game adds its own player:
//   class BalanceBot final : public stage::GameBot<BalanceBot, GameManager> { ... };
// and names BalanceBot::Make as its module's makeBot (stage/minigame_module.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/bot_skill.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace stage {

enum class BotStyle {
  kWin,   // plays as well as it can
  kLose,  // makes mistakes until the performance is lost
};

class Bot {
 public:
  virtual ~Bot() = default;
  // Once a frame, before the frame runs: the events it queues are delivered in that frame.
  virtual void Step(engine::Engine& game) = 0;
  // False once the scene it was made for has gone.
  virtual bool Attached() const = 0;
  // Lets go of what it holds.
  virtual void Release(engine::Engine& game) = 0;
};

// True when `controller` (a mini-game's performance controller, its class-wide instance) lives in
// `game`: a mini-game's makeBot makes its bot only then.
bool LiveIn(const engine::Component* controller, const engine::Engine& game);

// A mini-game's player: made for the loaded scene when that mini-game's performance controller
// `GM` lives in it, attached while that controller lives.
//
//   class BounceBot final : public stage::GameBot<BounceBot, GameManager> {
//    public:
//     BounceBot(engine::Engine& game, stage::BotStyle style) : GameBot(style) {}
//     ...
//   };
//   ... .makeBot = &BounceBot::Make ...
template <class Derived, class GM>
class GameBot : public Bot {
 public:
  static std::unique_ptr<Bot> Make(engine::Engine& game, BotStyle style) {
    if (!LiveIn(GM::instance, game)) return nullptr;
    return std::make_unique<Derived>(game, style);
  }
  bool Attached() const override { return !stage_.expired(); }

 protected:
  explicit GameBot(BotStyle style) : style_(style) {
    if (GM::instance) stage_ = GM::instance->LifeToken();
  }

  BotStyle style_;

 private:
  std::weak_ptr<const void> stage_;  // the scene's performance controller
};

struct BotEntry {
  std::string game;
  // A player for the loaded scene if it is this entry's mini-game, else null.
  std::function<std::unique_ptr<Bot>(engine::Engine&, BotStyle)> make;
};

void RegisterBot(BotEntry entry);
const std::vector<BotEntry>& RegisteredBots();

// Finds the player for the loaded scene, steps it, and finds a new one when the scene changes.
// The players it makes play at its skill, each drawing its reactions and misses from a seed of its
// own (the skill's seed and how many it made before).
class BotDriver {
 public:
  explicit BotDriver(BotStyle style, BotSkill skill = {}) : style_(style), skill_(skill) {}
  ~BotDriver();
  BotDriver(const BotDriver&) = delete;
  BotDriver& operator=(const BotDriver&) = delete;

  void Step(engine::Engine& game);
  void Stop(engine::Engine& game);
  BotStyle style() const { return style_; }
  const BotSkill& skill() const { return skill_; }
  // The mini-game being played, or "" while none is loaded.
  const std::string& playing() const { return playing_; }

 private:
  BotStyle style_;
  BotSkill skill_;
  std::uint64_t made_ = 0;  // players made so far
  std::unique_ptr<Bot> bot_;
  std::string playing_;
};

}  // namespace stage
