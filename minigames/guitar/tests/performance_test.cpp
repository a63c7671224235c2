// The Guitar performance on its own levels: the walk-in and the song's start, detuning at each
// mistake and its return, what a win and a loss do to the song and the panel, a show level's
// crossings, and the tutorial hand.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/guitar/tests/guitar_test_util.h"
#include "minigames/guitar/tutorial.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "stage/healt_properties.h"

namespace {

using Guitar::Dir;
using guitar_test::GuitarTest;

class PerformanceTest : public GuitarTest {
 protected:
  static bool Detuned() {
    const float p = Song()->pitch;
    return p >= 0.5f && p <= 0.6f;
  }
  // Answers the current arrow the wrong way.
  void Wrong() {
    Panel()->currentDirection = Dir::up;
    SwipeDown();
  }
};

TEST_F(PerformanceTest, ThePerformerWalksOnTurnsToTheAudienceAndPlaysFromTheStart) {
  Guitar::GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Guitar::Character* performer = gm->character;
  ASSERT_NE(performer, nullptr);
  EXPECT_EQ(performer->animator->currentState(), "walk");
  EXPECT_FALSE(Song()->isPlaying());
  ASSERT_TRUE(RunUntil([] { return Guitar::GameManager::isGameStart; }, 3.0));
  // The song and the strumming wait for their delays, counted from the start.
  Run(performer->songDelay - 0.05);
  EXPECT_FALSE(Song()->isPlaying());
  Run(0.1);
  EXPECT_TRUE(Song()->isPlaying());
  Run(1.5);
  EXPECT_EQ(performer->animator->currentState(), "guitar");
  // Facing the audience, on its mark.
  EXPECT_NEAR(std::fabs(performer->transform().localEulerAngles().y), 180.0f, 0.5f);
  EXPECT_NEAR(performer->transform().position().x, performer->pos.x, 1e-3);
}

TEST_F(PerformanceTest, EachMistakeDetunesTheSongUntilFailSecondAfterIt) {
  // The third location's arrows come 1.4 s apart: two mistakes closer than failSecond, and the
  // arrow after them not yet counted missed when the first one's reset comes.
  Guitar::GameManager* gm = StartLevel(kThirdLocationPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(NextArrow());
  Run(0.5);  // the song has started
  ASSERT_TRUE(Song()->isPlaying());
  EXPECT_FLOAT_EQ(Song()->pitch, 1.0f);
  Wrong();
  const double first = game->time();
  EXPECT_TRUE(Detuned());
  ASSERT_TRUE(NextArrow());
  Wrong();
  const double second = game->time();
  EXPECT_TRUE(Detuned());
  ASSERT_LT(second - first, gm->failSecond);
  // The first mistake's reset comes on its own time and restores the song already.
  Run(first + gm->failSecond - game->time() - 0.05);
  EXPECT_TRUE(Detuned());
  Run(0.1);
  EXPECT_FLOAT_EQ(Song()->pitch, 1.0f);
  EXPECT_TRUE(Song()->isPlaying());
  EXPECT_EQ(Mistakes(), 2);
}

TEST_F(PerformanceTest, AMissDetunesToo) {
  Guitar::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(NextArrow());
  ASSERT_TRUE(NextArrow());  // the first went unanswered
  EXPECT_EQ(Mistakes(), 1);
  EXPECT_TRUE(Detuned());
  Run(gm->failSecond + 0.05);
  EXPECT_FLOAT_EQ(Song()->pitch, 1.0f);
}

TEST_F(PerformanceTest, AWinFadesTheSongToSilenceAndPutsThePanelAway) {
  Guitar::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Run(1.0);
  ASSERT_TRUE(Song()->isPlaying());
  gm->GameWin();
  EXPECT_FALSE(Panel()->enabled());
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  Run(1.05);
  EXPECT_FLOAT_EQ(Song()->volume, 0.0f);
  EXPECT_TRUE(Song()->isPlaying()) << "faded, not stopped";
  const std::string state = gm->character->animator->currentState();
  EXPECT_TRUE(state == "win1" || state == "win2" || state == "win3") << state;
}

TEST_F(PerformanceTest, TheThirdMistakeOfAPracticeLosesAndStopsTheSongAtOnce) {
  Guitar::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(NextArrow());
    if (i == 0) Run(0.5);  // the song has started
    Wrong();
    EXPECT_EQ(Mistakes(), i + 1);
  }
  EXPECT_FALSE(Guitar::GameManager::isGameStart);
  EXPECT_FALSE(Song()->isPlaying());
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  Run(0.1);
  EXPECT_EQ(gm->character->animator->currentState(), "lose");
  for (engine::ui::Image* heart : HealtProperties::instance->healts) {
    Run(0.35);
    EXPECT_LT(heart->color.a, 1.0f);
  }
}

TEST_F(PerformanceTest, AShowMistakeCrossesAMemberOutAndTheThirdLoses) {
  Guitar::GameManager* gm = StartLevel(kShow);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->modeJury);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(NextArrow());
    Wrong();
    EXPECT_EQ(Mistakes(), i + 1);
    EXPECT_TRUE(Detuned());
  }
  // The third crossed member ends the performance 0.2 s later.
  EXPECT_TRUE(Guitar::GameManager::isGameStart);
  Run(0.25);
  EXPECT_FALSE(Guitar::GameManager::isGameStart);
  for (auto* member : gm->juries) EXPECT_TRUE(member->isClick);
  EXPECT_FALSE(Song()->isPlaying());
}

TEST_F(PerformanceTest, TheTutorialHandShowsADownAndAnUpSwipeTwiceThenGoes) {
  Guitar::GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  auto* tutorial = game->FindFirst<Guitar::Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  auto* hand = tutorial->hand->GetComponent<engine::ui::RectTransform>();
  // Its Start ran a frame ago: the hand has only just left home.
  const float home = hand->anchoredPosition.y;
  float low = home, high = home;
  int downs = 0;
  bool wasLow = false;
  double goneAt = -1;
  for (double t = 0; t < 6 && goneAt < 0; t += kFrame) {
    Run(kFrame);
    if (!game->FindFirst<Guitar::Tutorial>()) {
      goneAt = t;
      break;
    }
    const float y = hand->anchoredPosition.y;
    low = std::min(low, y);
    high = std::max(high, y);
    const bool isLow = y < home - 100;
    downs += isLow && !wasLow ? 1 : 0;
    wasLow = isLow;
  }
  EXPECT_NEAR(goneAt, 4.0, 0.1);
  EXPECT_EQ(downs, 2);
  EXPECT_LT(low, home - 140);
  EXPECT_GT(high, home + 140);
}

TEST_F(PerformanceTest, FromLevelFiveTheTutorialHandNeverShows) {
  Guitar::GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->tutorialCanvas);
  game->settings().SetInt("level", 5);
  engine::GameObject* copy = game->Instantiate(*gm->tutorialCanvas);
  ASSERT_NE(copy, nullptr);
  auto* tutorial = copy->GetComponent<Guitar::Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  std::weak_ptr<const void> alive = tutorial->LifeToken();
  Run(kFrame);
  EXPECT_TRUE(alive.expired());
}

}  // namespace
