// What the stage does with the answers on Dance's own levels: the dance numbers the performer's
// moves follow, the win at the end of the move after the last arrow (not when the level bar is
// full), the streak on the backing lights and the crowd, and the first level's tutorial hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "minigames/dance/streak.h"
#include "minigames/dance/tests/dance_test_util.h"
#include "minigames/dance/tutorial.h"
#include "platform/components/audio_source.h"
#include "platform/components/renderers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "stage/auto_player.h"
#include "stage/sound_manager.h"

namespace {

using Dance::GameManager;
using dance_test::DanceTest;

constexpr float kMove = 1.935f;  // seconds of one dance move

TEST_F(DanceTest, DanceNumbersFollowTheMovesEarned) {
  struct Case {
    const char* name;
    std::optional<stage::BotStyle> player;  // none: nobody swipes, every arrow is missed
  };
  for (const Case& c : {Case{"every answer right", stage::BotStyle::kWin}, Case{"no answer right", std::nullopt}}) {
    stage::SetAutoPlay(*game, c.player);
    GameManager* gm = StartLevel(kPractice);
    ASSERT_NE(gm, nullptr) << c.name;
    // The level bar is full long before the arrows are done: that ends nothing.
    gm->playSecond = 1;
    SceneControl::instance->SetLevelCount(1);
    engine::Animator* animator = gm->character->animator;
    std::vector<int> numbers;
    double lastJudged = -1, won = -1;
    for (double t = 0; t < 60 && GameManager::isGameStart; t += kFrame) {
      const bool wasLeft = !gm->directions.empty();
      const int before = animator->GetInteger("dance");
      game->Tick(kFrame);
      if (wasLeft && gm->directions.empty()) lastJudged = game->time();
      const int n = animator->GetInteger("dance");
      if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
      if (!GameManager::isGameStart) won = game->time();
      // Each number plays its own move, from the frame after it was given.
      if (GameManager::isGameStart && animator->currentState().starts_with("dance")) {
        EXPECT_EQ(animator->currentState(), "dance" + std::to_string(before)) << c.name << " at " << t;
      }
    }
    EXPECT_FALSE(GameManager::isGameStart) << c.name;
    if (!c.player) {
      EXPECT_EQ(numbers, std::vector<int>{0}) << c.name;
      EXPECT_FALSE(PlayedToResult()) << c.name;
      continue;
    }
    // 0, then 2, 3, 4, ... one number per move.
    ASSERT_GE(numbers.size(), 4u) << c.name;
    EXPECT_EQ(numbers[0], 0);
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1) << c.name;
    // Won at the end of the move that was playing when the last arrow was judged.
    ASSERT_GE(lastJudged, 0);
    EXPECT_GE(won, lastJudged);
    EXPECT_LE(won - lastJudged, kMove + 2 * kFrame);
    EXPECT_TRUE(animator->currentState().starts_with("win")) << animator->currentState();
    EXPECT_TRUE(PlayedToResult()) << c.name;
    stage::SetAutoPlay(*game, std::nullopt);
  }
}

TEST_F(DanceTest, AStreakLightsTheBackingLightsAndEveryFourthCheers) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Dance::Streak* streak = Dance::Streak::instance;
  ASSERT_NE(streak, nullptr);
  ASSERT_GE(streak->lights.size(), 6u);
  const engine::Vec3 fanHome = streak->fans.front()->transform().localPosition;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(WaitForArrow()) << "arrow " << i;
    Swipe(circle()->currentDirection->currentDir);
  }
  EXPECT_EQ(streak->streak(), 4);
  EXPECT_EQ(streak->cheers(), 1);
  Run(0.2);
  for (size_t i = 0; i < streak->lights.size(); ++i)
    EXPECT_EQ(streak->lights[i]->color == streak->unlitColor, i >= 4) << "light " << i;
  EXPECT_GT(streak->fans.front()->transform().localPosition.y, fanHome.y + 0.1f) << "the front row jumps";
  EXPECT_EQ(streak->label->text, "4 in a row!");
  EXPECT_GT(streak->label->color.a, 0.5f);
  const engine::AudioSource* crowd = SoundManager::instance->audioSource;
  ASSERT_NE(crowd->clip, nullptr);
  EXPECT_TRUE(crowd->clip->name.starts_with("whistle")) << crowd->clip->name;
  // A miss ends the streak and the lights go dim.
  ASSERT_TRUE(WaitForArrow());
  Dance::Direction* missed = circle()->currentDirection;
  ASSERT_TRUE(RunUntil([&] { return missed->judged(); }, 3.0));
  EXPECT_EQ(streak->streak(), 0);
  Run(0.4);
  for (size_t i = 0; i < streak->lights.size(); ++i)
    EXPECT_EQ(streak->lights[i]->color, streak->unlitColor) << "light " << i;
  EXPECT_EQ(gm->failCount, 1);
}

TEST_F(DanceTest, TheFirstLevelsHandShowsTheFourSwipesThenGoes) {
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  engine::GameObject* hand = game->Find("/Tutorial/Hand");
  ASSERT_NE(hand, nullptr);
  auto* rect = hand->GetComponent<engine::ui::RectTransform>();
  auto* tutorial = game->Find("/Tutorial")->GetComponent<Dance::Tutorial>();
  const engine::Vec2 home{tutorial->home().x, tutorial->home().y};
  struct Stroke {
    const char* way;
    engine::Vec2 towards;  // canvas units, y up
  };
  const Stroke strokes[] = {{"right", {1, 0}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"up", {0, 1}}};
  Run(0.45);
  for (const Stroke& s : strokes) {
    const engine::Vec2 moved = rect->anchoredPosition - home;
    EXPECT_GT(moved.x * s.towards.x + moved.y * s.towards.y, 50.0f) << s.way;
    EXPECT_LT(std::abs(moved.x * s.towards.y - moved.y * s.towards.x), 1.0f) << s.way;
    Run(1.0);
  }
  Run(0.4);
  EXPECT_EQ(game->Find("/Tutorial"), nullptr) << "the tutorial removes itself after one demonstration";
  // Later levels have none.
  ASSERT_NE(EnterLevel(13), nullptr);
  EXPECT_EQ(game->Find("/Tutorial"), nullptr);
}

}  // namespace
