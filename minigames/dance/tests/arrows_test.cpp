// The arrows and the hit circle on Dance's own levels, played through the swipe area as a finger
// plays them: the start on the first arrow, answers by swipes and taps, each arrow judged once,
// misses, the loss at the third mistake, and an arrow the circle never takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/dance/tests/dance_test_util.h"
#include "platform/components/audio_source.h"
#include "platform/ui/image.h"
#include "services/cloud_remote_config.h"
#include "stage/healt_properties.h"

namespace {

using Dance::Dir;
using Dance::Direction;
using Dance::GameManager;
using dance_test::DanceTest;

constexpr Dir kOpposite[] = {Dir::right, Dir::left, Dir::down, Dir::up};

float HeartAlpha(size_t i) {
  return HealtProperties::instance->healts[i]->color.a;
}

TEST_F(DanceTest, TheFirstArrowInTheCircleStartsThePerformanceHoweverLongItTakes) {
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->modeJury);
  ASSERT_TRUE(RunUntil([&] { return !gm->directions.empty(); }, 5.0)) << "the row was never laid out";
  EXPECT_EQ(gm->directions.size(), gm->directionCount);
  Run(2 * kFrame);  // the arrows' first frame
  // The music starts with the row; the performance waits for the circle.
  Run(0.5);
  ASSERT_NE(gm->audioSource, nullptr);
  ASSERT_NE(gm->audioSource->clip, nullptr);
  // The dance song, unless the remote value asks for the shared one.
  EXPECT_EQ(gm->audioSource->clip->name,
            CloudRemoteConfig::music == "0" ? SceneControl::instance->defaultMusic->name : "music_dance");
  EXPECT_TRUE(gm->audioSource->isPlaying());
  // Slowed to a crawl, the first arrow takes many seconds to arrive.
  for (Direction* d : gm->directions) d->speed = 1;
  Run(3.0);
  EXPECT_FALSE(GameManager::isGameStart);
  EXPECT_FALSE(SceneControl::instance->startCounter);
  ASSERT_TRUE(WaitForArrow(20.0));
  EXPECT_TRUE(GameManager::isGameStart);
  EXPECT_TRUE(SceneControl::instance->startCounter);
  EXPECT_EQ(circle()->currentDirection, gm->directions.front());
  // The performer's first move.
  engine::Animator* animator = gm->character->animator;
  EXPECT_TRUE(animator->GetBool("danceActive"));
  EXPECT_EQ(animator->GetInteger("dance"), 0);
}

TEST_F(DanceTest, SwipesAndTapsAnswerTheWaitingArrow) {
  enum class Before { kNothing, kSwipeItsWay };
  enum class Answer { kItsWay, kOppositeWay, kTap };
  struct Case {
    const char* name;
    Before before;  // made while no arrow waits: it judges nothing
    Answer answer;
  };
  const Case cases[] = {
      {"a swipe its way", Before::kNothing, Answer::kItsWay},
      {"a swipe the opposite way", Before::kNothing, Answer::kOppositeWay},
      {"a tap before any long swipe answers left", Before::kNothing, Answer::kTap},
      {"a tap answers with the last long swipe", Before::kSwipeItsWay, Answer::kTap},
  };
  for (const Case& c : cases) {
    GameManager* gm = EnterLevel(kPractice);
    ASSERT_NE(gm, nullptr) << c.name;
    ASSERT_TRUE(RunUntil([&] { return !gm->directions.empty(); }, 5.0)) << c.name;
    Run(2 * kFrame);
    Direction* first = gm->directions.front();
    const Dir way = first->currentDir;
    if (c.before == Before::kSwipeItsWay) {
      Swipe(way);
      EXPECT_EQ(gm->directions.size(), gm->directionCount) << c.name;
      EXPECT_FALSE(first->judged()) << c.name;
    }
    ASSERT_TRUE(WaitForArrow()) << c.name;
    ASSERT_EQ(circle()->currentDirection, first) << c.name;
    bool right = true;
    switch (c.answer) {
      case Answer::kItsWay: Swipe(way); break;
      case Answer::kOppositeWay: Swipe(kOpposite[static_cast<int>(way)]); right = false; break;
      case Answer::kTap:
        Tap();
        right = c.before == Before::kSwipeItsWay || way == Dir::left;
        break;
    }
    EXPECT_TRUE(first->judged()) << c.name;
    EXPECT_FALSE(circle()->isAvailable) << c.name;
    EXPECT_EQ(gm->directions.size(), gm->directionCount - 1u) << c.name;
    EXPECT_EQ(first->Image->color, right ? first->_true : first->_false) << c.name;
    EXPECT_EQ(gm->availableAnimationCount, right ? 2 : 1) << c.name;
    EXPECT_EQ(gm->failCount, right ? 0 : 1) << c.name;
    Run(0.4);
    EXPECT_EQ(HeartAlpha(0), right ? 1.0f : 0.0f) << c.name;
    EXPECT_EQ(game->Find("/DanceCanvas/BarParent/Bar")->children().size(), gm->directionCount - 1u)
        << c.name << ": the answered arrow pops and goes";
  }
}

TEST_F(DanceTest, EachArrowIsJudgedOnceAndAMissCountsOne) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Direction* first = circle()->currentDirection;
  ASSERT_NE(first, nullptr);
  Swipe(first->currentDir);
  // A second swipe on the same arrow, still in the circle, is ignored.
  Swipe(kOpposite[static_cast<int>(first->currentDir)]);
  EXPECT_EQ(gm->availableAnimationCount, 2);
  EXPECT_EQ(gm->failCount, 0);
  // The answered arrow goes on out of the circle without a mistake; the next one arrives.
  ASSERT_TRUE(WaitForArrow());
  Direction* second = circle()->currentDirection;
  ASSERT_NE(second, first);
  EXPECT_EQ(gm->failCount, 0);
  // Left unanswered, it is missed once, as it leaves.
  ASSERT_TRUE(RunUntil([&] { return second->judged(); }, 3.0));
  EXPECT_EQ(second->Image->color, second->_false);
  EXPECT_EQ(gm->failCount, 1);
  Run(0.5);
  EXPECT_EQ(gm->failCount, 1);
}

TEST_F(DanceTest, TheThirdMistakeOfAPracticeLosesAtOnce) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  // Nobody swipes: every arrow is missed.
  ASSERT_TRUE(RunUntil([&] { return gm->failCount >= 3; }, 10.0));
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_FALSE(GameManager::isGameStart);
  EXPECT_FALSE(gm->barParent->activeSelf());
  EXPECT_EQ(gm->character->animator->currentState(), "lose");
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(HeartAlpha(i), 1.0f) << "heart " << i;
  EXPECT_EQ(SceneControl::instance->failCount, 3);
  EXPECT_FALSE(PlayedToResult());
}

TEST_F(DanceTest, AnArrowTheCircleNeverTakesIsMissedOffTheScreen) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  // The circle stays taken (as by an arrow that came too close behind another): nothing more is
  // taken, and the arrows scroll past it.
  circle()->currentDirection = nullptr;
  ASSERT_TRUE(circle()->isAvailable);
  ASSERT_TRUE(RunUntil([] { return !GameManager::isGameStart; }, 20.0)) << "the performance never ended";
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_FALSE(PlayedToResult());
}

TEST_F(DanceTest, APendingThirdCrossingIsNotAWin) {
  // A show level of the first scene: the third mistake, on the last arrow, is counted at once and
  // crosses the jury member out 0.2 s later; the dance move ending in between does not win.
  GameManager* gm = StartLevel(kPractice + 63);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->modeJury);
  std::vector<Direction*> arrows = gm->directions;
  ASSERT_GE(arrows.size(), 4u);
  for (size_t i = 0; i + 1 < arrows.size(); ++i) {
    arrows[i]->SetColor(i >= 2);
    Run(0.3);
  }
  EXPECT_EQ(gm->failCount, 2);
  arrows.back()->SetColor(false);
  EXPECT_EQ(gm->failCount, 3);
  EXPECT_TRUE(gm->directions.empty());
  gm->character->NextAnim();
  EXPECT_TRUE(GameManager::isGameStart);
  Run(0.25);
  EXPECT_FALSE(GameManager::isGameStart);
  EXPECT_FALSE(PlayedToResult());
}

}  // namespace
