// The automatic Knife player: it watches the aim markers like a player and drags the board round
// with one finger, through the screen-wide drag area, the way a thumb would (pressing, sliding a
// little each frame, lifting and pressing again when it nears the screen's edge). Playing to win it
// turns the figure the least way that leaves every live marker clear of it; playing to lose it
// puts the newest marker on the figure.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "stage/bot.h"
#include "stage/bot_finger.h"

class Aim;
class Target;

namespace Knife {

class GameManager;

class MouseControl;

class KnifeBot final : public stage::GameBot<KnifeBot, GameManager> {
 public:
  static constexpr float kReaction = 0.12f;    // seconds from a new marker to the first move
  static constexpr float kFingerSpeed = 2400;  // reference pixels a second at most
  static constexpr float kClearance = 0.2f;    // board units kept between a marker and the figure
  static constexpr float kSettled = 1.0f;      // degrees close enough to the aim

  KnifeBot(engine::Engine& game, stage::BotStyle style);

  void Step(engine::Engine& game) override;
  void Release(engine::Engine& game) override;

  // The turn of the board (degrees about its Z, the way MouseControl turns it) that the bot wants
  // from where it is now: the smallest that keeps `markers` clear of the figure (win) or puts the
  // last of them on it (lose). 0 when nothing needs doing.
  float WantedTurn(const Target& board, const engine::GameObject& spinner,
                   const std::vector<const Aim*>& markers) const;

 private:
  struct Disc {
    engine::Vec2 centre;  // in the spinner's own XY
    float radius;
  };
  std::vector<Disc> FigureOf(const engine::GameObject& spinner) const;

  std::weak_ptr<const void> seen_;  // the newest marker it has reacted to
  double reactAt_ = -1;             // game time it starts turning for that marker
  float goal_ = 0;                  // the spinner's Z angle it turns to
  bool turning_ = false;
  float fingerX_ = 0;
  stage::BotFinger finger_;
};

}  // namespace Knife
