// How well an automatic player plays: the reaction time and the aim of its hand. Full skill (the
// default) is the quick, exact hand the bots were made with; a lesser skill is a casual player's.
// The fingers apply it (stage/bot_finger.h), so every mini-game's bot plays at any skill unchanged.
//
//   stage::SetAutoPlay(game, stage::BotStyle::kWin, stage::BotSkill::Level(0.5f, seed));
#pragma once

#include <cstdint>

namespace stage {

// How well a player's hand plays. The default is full skill: no reaction added and exact aim.
struct BotSkill {
  float level = 1;         // 1: full skill .. 0: a slow, careless player (what Level() made)
  float reactionMin = 0;   // seconds from a cue to the gesture that answers it at the soonest,
  float reactionMax = 0;   // drawn evenly from this range for each gesture
  float aim = 0;           // spread of where a gesture lands around its aim (reference pixels)
  std::uint64_t seed = 0;  // the same seed draws the same reactions and misses

  // Skill `level` from 0 to 1 (clamped): a reaction of (1 - level) x 0.25 .. 0.6 s (a casual
  // player's at 0) and an aim off by (1 - level) x kCarelessAim pixels (one standard deviation).
  static BotSkill Level(float level, std::uint64_t seed = 0);
  static constexpr float kSlowestReaction[2] = {0.25f, 0.6f};
  static constexpr float kCarelessAim = 45;

  bool full() const { return reactionMax <= 0 && aim <= 0; }
  // The same skill with a seed of its own for its k-th use (a bot, a finger): draws that differ
  // from use to use and repeat from run to run.
  BotSkill Derived(std::uint64_t k) const;
};

// While one lives, the fingers made on its thread take its skill, each with a seed of its own
// (made the same way in every run). A BotDriver opens one while it makes a bot, so a mini-game's
// bot plays at the driver's skill without knowing of it; a finger made outside one is full skill.
class BotSkillScope {
 public:
  explicit BotSkillScope(const BotSkill& skill);
  ~BotSkillScope();
  BotSkillScope(const BotSkillScope&) = delete;
  BotSkillScope& operator=(const BotSkillScope&) = delete;

  // The skill for the next finger made on this thread.
  static BotSkill NextFinger();

 private:
  BotSkill skill_;
  int fingers_ = 0;
  BotSkillScope* outer_;
};

}  // namespace stage
