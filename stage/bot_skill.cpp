/*
 * Scales a hand's reaction range and aim spread by how far its level falls short of 1, and passes
 * skills to new fingers through a per-thread chain of scopes. Scopes must close in reverse order
 * on the thread that opened them, because each destructor simply puts its outer one back.
 */
#include "stage/bot_skill.h"

#include <algorithm>

namespace stage {
namespace {
thread_local BotSkillScope* tScope = nullptr;

// splitmix64: neighbouring inputs give unrelated seeds.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

BotSkill BotSkill::Level(float level, std::uint64_t seed) {
  const float l = std::clamp(level, 0.0f, 1.0f);
  // Level 0.5 gives reactions of 0.125 to 0.3 s and an aim spread of 22.5 pixels.
  const float lack = 1 - l;
  BotSkill s;
  s.level = l;
  s.reactionMin = lack * kSlowestReaction[0];
  s.reactionMax = lack * kSlowestReaction[1];
  s.aim = lack * kCarelessAim;
  s.seed = seed;
  return s;
}

BotSkill BotSkill::Derived(std::uint64_t k) const {
  BotSkill s = *this;
  s.seed = Mix(seed ^ Mix(k));
  return s;
}

BotSkillScope::BotSkillScope(const BotSkill& skill) : skill_(skill), outer_(tScope) {
  tScope = this;
}

BotSkillScope::~BotSkillScope() {
  tScope = outer_;
}

BotSkill BotSkillScope::NextFinger() {
  if (!tScope) return {};
  return tScope->skill_.Derived(static_cast<std::uint64_t>(tScope->fingers_++));
}

}  // namespace stage
