// The automatic player: plays whichever mini-game is loaded through the same pointer events a
// player's finger makes (it never calls the game's operations). `bot on` in the console and
// `--autoplay` switch it on; `bot lose` plays badly on purpose.
//
// Each mini-game adds its own player:
//   stage::RegisterBot({"Balance", [](engine::Engine& game, stage::BotStyle style) {
//     return Balance::GameManager::instance ? std::make_unique<BalanceBot>(style) : nullptr;
//   }});
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/bot_skill.h"

namespace engine {
class Component;
class Engine;
}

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

struct BotEntry {
  std::string game;
  // A player for the loaded scene if it is this entry's mini-game, else null.
  std::function<std::unique_ptr<Bot>(engine::Engine&, BotStyle)> make;
};

void RegisterBot(BotEntry entry);
// True when `controller` (a mini-game's performance controller, its class-wide instance) lives in
// `game`: a mini-game's makeBot makes its bot only then.
bool LiveIn(const engine::Component* controller, const engine::Engine& game);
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
