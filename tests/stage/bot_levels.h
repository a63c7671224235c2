// The table every mini-game's bot test plays: each of its seven level scenes in both modes, with
// the automatic player playing to win and playing to lose. A scene's level index L and L + 63k
// play the same scene, and k is picked so the two differ in mode (practice: L mod 10 up to 6).
//
//   constexpr int kLevels[] = {8, 17, 26, 35, 44, 53, 62, 71, 80, 89, 98, 107, 179, 188};
//   INSTANTIATE_TEST_SUITE_P(BothModes, KnifeBotTest, ::testing::ValuesIn(stage_test::BotCases(kLevels)),
//                            stage_test::BotCaseName);
//   TEST(KnifeLevelPlan, ...) { stage_test::ExpectOtherModes(kLevels); }
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "stage/bot.h"

namespace stage_test {

struct BotCase {
  int level;
  stage::BotStyle style;
};

inline std::string BotCaseName(const ::testing::TestParamInfo<BotCase>& info) {
  return "Level" + std::to_string(info.param.level) +
         (info.param.style == stage::BotStyle::kWin ? "Wins" : "Loses");
}

// Every level, played to win and played to lose.
inline std::vector<BotCase> BotCases(std::span<const int> levels) {
  std::vector<BotCase> out;
  for (int level : levels)
    for (stage::BotStyle style : {stage::BotStyle::kWin, stage::BotStyle::kLose}) out.push_back({level, style});
  return out;
}

// The second half of `levels` plays the scenes of the first half, each in the other mode.
inline void ExpectOtherModes(std::span<const int> levels) {
  auto practice = [](int level) { return level % 10 <= 6; };
  const size_t half = levels.size() / 2;
  ASSERT_EQ(levels.size(), 2 * half);
  for (size_t k = 0; k < half; ++k) {
    const int scene = levels[k], other = levels[k + half];
    EXPECT_EQ(other % 63, scene % 63) << other;
    EXPECT_NE(practice(other), practice(scene)) << other;
  }
}

}  // namespace stage_test
