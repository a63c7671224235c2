// One punch cycle on the real Boxing stage, played through taps on the buttons: the punch, the
// bag's swing, the row lighting up with one button to tap, the right tap that punches again, the
// wrong tap or no tap that lets the bag through when the miss timer runs out, the third mistake,
// and the win. And the punch numbers, which never repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "minigames/boxing/tests/boxing_test_util.h"
#include "platform/ui/image.h"
#include "scenes/game_state_popup.h"
#include "stage/healt_properties.h"

namespace {

using Boxing::Character;
using Boxing::KickButton;
using boxing_test::BoxingTest;

constexpr double kTick = 1.0 / 60.0;

float BagAngle() {
  return engine::DeltaAngle(0, Boxing::GameManager::instance->character->boxBag->transform().eulerAngles().z);
}

bool Near(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
         std::fabs(a.a - b.a) < 1e-4f;
}

class PunchCycleTest : public BoxingTest {
 protected:
  // Seconds from a punch's trigger to its fist meeting the bag, read off the clip playing.
  double WindUp() {
    Run(kTick);  // the trigger is taken in the next frame
    const engine::AnimationClip* clip = performer()->animator->CurrentClip();
    if (!clip || clip->events.empty()) {
      ADD_FAILURE() << "no punch clip playing: " << state();
      return 0;
    }
    return clip->events.front().time / performer()->animSpeed;
  }
};

TEST_F(PunchCycleTest, TheFirstPunchComesAfterTheStartAndTheRowLightsAtTheTopOfTheSwing) {
  struct Case {
    int level;
    bool hint;  // the tutorial levels point at the button to tap
  };
  for (const Case c : {Case{kTutorial, true}, Case{kPractice, false}}) {
    SCOPED_TRACE(c.level);
    ASSERT_NE(StartLevel(c.level), nullptr);
    EXPECT_EQ(performer()->lastTrigger(), 0);
    Run(0.25);
    EXPECT_EQ(performer()->lastTrigger(), 0) << "the first punch waits 0.3 s";
    ASSERT_TRUE(RunUntil([] { return performer()->lastTrigger() != 0; }, 0.1));
    const double windUp = WindUp();
    EXPECT_EQ(state(), "boxing" + std::to_string(performer()->lastTrigger()));
    EXPECT_EQ(ActiveButtons(), 0);

    // The row lights when the swing out is over: the wind-up, then `second`.
    double lit = kTick;
    ASSERT_TRUE(RunUntil([&] { lit += kTick; return row()->round() == 1; }, 3.0));
    EXPECT_NEAR(lit, windUp + bag()->second, 2.5 * kTick);
    EXPECT_NEAR(BagAngle(), bag()->swing(), 0.5f);
    EXPECT_GE(bag()->swing(), bag()->minRot);
    EXPECT_LE(bag()->swing(), bag()->maxRot);

    EXPECT_EQ(ActiveButtons(), static_cast<int>(row()->kickButtons.size()));
    EXPECT_FALSE(row()->isClick);
    int selected = 0;
    for (KickButton* b : row()->kickButtons) {
      selected += b->isSelected ? 1 : 0;
      EXPECT_TRUE(Near(b->image->color, b->isSelected ? row()->_selected : engine::Color{1, 1, 1, 1}));
      EXPECT_EQ(b->glow->gameObject()->activeSelf(), b->isSelected);
      EXPECT_EQ(b->hint()->activeSelf(), c.hint && b->isSelected);
    }
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(bag()->IsInvoking("Fail"));
  }
}

TEST_F(PunchCycleTest, RightTapsKeepThePerformerPunchingWithoutRepeatingAPunch) {
  ASSERT_NE(StartLevel(kPractice), nullptr);
  std::vector<int> punches;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(RunUntilLit());
    KickButton* right = Selected();
    ASSERT_NE(right, nullptr);
    punches.push_back(performer()->lastTrigger());
    Tap(right);
    EXPECT_TRUE(row()->isClick);
    EXPECT_TRUE(right->isSelected);
    EXPECT_TRUE(Near(right->image->color, row()->_true));
    EXPECT_NE(performer()->lastTrigger(), punches.back()) << "round " << i;
    // A second tap in the same swing changes nothing.
    const int punch = performer()->lastTrigger();
    Tap(NotSelected());
    EXPECT_EQ(performer()->lastTrigger(), punch);
    EXPECT_TRUE(Near(NotSelected()->image->color, {1, 1, 1, 1}));
  }
  // Each punch landed in time: its hit took the miss timer away and swung the bag out again.
  ASSERT_TRUE(RunUntilLit());
  EXPECT_EQ(gm()->failCount, 0);
  EXPECT_NE(state(), "hit");
}

TEST_F(PunchCycleTest, AMissCountsWhenTheMissTimerRunsOutAndTheBagGetsThrough) {
  for (const bool wrongTap : {true, false}) {
    SCOPED_TRACE(wrongTap ? "a wrong tap" : "no tap");
    ASSERT_NE(StartLevel(kPractice), nullptr);
    ASSERT_TRUE(RunUntilLit());
    const float second = bag()->second;
    const float swing = bag()->swing();
    const int punch = performer()->lastTrigger();
    double since = 0;
    if (wrongTap) {
      KickButton* right = Selected();
      KickButton* wrong = NotSelected();
      Tap(wrong);
      since += kTick;
      EXPECT_TRUE(Near(wrong->image->color, row()->_false));
      // The button that was to be tapped shows itself, and is no longer the one to tap.
      EXPECT_TRUE(Near(right->image->color, row()->_true));
      EXPECT_FALSE(right->isSelected);
      EXPECT_FALSE(right->glow->gameObject()->activeSelf());
      Tap(right);  // too late: the row took its one tap
      since += kTick;
      EXPECT_EQ(performer()->lastTrigger(), punch);
      EXPECT_EQ(gm()->failCount, 0) << "not at the tap";
    }
    Run(1.8 * second - since - 2 * kTick);
    EXPECT_EQ(gm()->failCount, 0);
    EXPECT_EQ(ActiveButtons(), static_cast<int>(row()->kickButtons.size()));
    Run(3 * kTick);
    EXPECT_EQ(gm()->failCount, 1);
    EXPECT_EQ(ActiveButtons(), 0) << "no tap until the next swing";
    EXPECT_EQ(state(), "hit");
    // The bag swings on through its rest to the far side, two swing-outs after its top.
    Run(0.2 * second - kTick);
    EXPECT_NEAR(BagAngle(), -0.8f * swing, 1.0f);
    Run(0.3);
    EXPECT_EQ(HealtProperties::instance->healts[0]->color.a, 0.0f);
    // Then the next punch comes.
    ASSERT_TRUE(RunUntil([&] { return performer()->lastTrigger() != punch; }, 0.6));
    EXPECT_EQ(gm()->failCount, 1);
  }
}

TEST_F(PunchCycleTest, APunchAskedForAsTheBagGetsThroughIsDropped) {
  ASSERT_NE(StartLevel(kPractice), nullptr);
  ASSERT_TRUE(RunUntilLit());
  // The right tap and the miss timer in the same frame: the miss counts, and the blow is taken.
  row()->Tapped(*Selected());
  bag()->Fail();
  EXPECT_EQ(gm()->failCount, 1);
  const int punch = performer()->lastTrigger();
  Run(0.4);
  EXPECT_EQ(state(), "hit");
  EXPECT_EQ(performer()->animator->speed, 1.0f);
  EXPECT_EQ(performer()->lastTrigger(), punch) << "the next punch waits its 0.5 s";
}

TEST_F(PunchCycleTest, TheThirdMistakeFloorsThePerformerInEitherMode) {
  for (const int level : {kPractice, kShow}) {
    SCOPED_TRACE(level);
    Boxing::GameManager* g = StartLevel(level);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->modeJury, level == kShow);
    for (int mistake = 1; mistake <= 3; ++mistake)
      ASSERT_TRUE(RunUntil([&] { return g->failCount == mistake; }, 6.0)) << mistake;
    EXPECT_EQ(state(), "lose");
    EXPECT_FALSE(performer()->IsInvoking("PlayAnim")) << "no punch after the third mistake";
    EXPECT_EQ(ActiveButtons(), 0);
    // A show is lost when the third member has crossed out, 0.2 s later.
    EXPECT_EQ(Boxing::GameManager::isGameStart, g->modeJury);
    Run(0.25);
    EXPECT_FALSE(Boxing::GameManager::isGameStart);
    EXPECT_FALSE(row()->gameObject()->activeSelf());
    // Floored once: the loss that follows does not start the fall again.
    EXPECT_EQ(state(), "lose");
    EXPECT_GT(performer()->animator->timeInState(), 0.2f);
    ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 4.0));
    EXPECT_FALSE(SceneControl::instance->isWin);
    EXPECT_EQ(g->failCount, 3);
  }
}

TEST_F(PunchCycleTest, AWinTurnsThePerformerToTheAudienceAndTheBagComesToRest) {
  Boxing::GameManager* g = StartLevel(kFinalShow);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->finalLevel);
  // Every swing answered at once, until the time is up.
  while (Boxing::GameManager::isGameStart) {
    if (!RunUntil([&] { return !Boxing::GameManager::isGameStart || (ActiveButtons() > 0 && !row()->isClick); },
                  4.0))
      FAIL() << "the row did not light up";
    if (Boxing::GameManager::isGameStart) Tap(Selected());
  }
  EXPECT_EQ(g->failCount, 0);
  EXPECT_FALSE(row()->gameObject()->activeSelf());
  EXPECT_EQ(state(), "win1") << "a final show bows with the first win";
  const size_t carried = performer()->gameObject()->children().size();
  Run(1.2);
  EXPECT_NEAR(performer()->transform().eulerAngles().y, 180.0f, 0.5f);
  EXPECT_EQ(performer()->gameObject()->children().size(), carried + 1) << "the trophy";
  // The bag's swing is not answered any more: it settles, and its miss timer counts nothing.
  Run(2 * bag()->second);
  EXPECT_NEAR(BagAngle(), 0.0f, 0.5f);
  Run(2.0);
  EXPECT_EQ(g->failCount, 0);
  ASSERT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 3.0));
  EXPECT_TRUE(SceneControl::instance->isWin);
}

// A draw source that hands out a fixed list and fails the test when asked for more.
struct Draws {
  std::vector<int> values;
  size_t next = 0;
  int operator()(int, int) {
    if (next == values.size()) throw std::runtime_error("drew more than expected");
    return values[next++];
  }
};

TEST(NextTrigger, NeverThePreviousPunchWhileTheRangeAllowsAnother) {
  struct Case {
    int min, max, previous;
    std::vector<int> draws;
    int expected;
    const char* why;
  };
  const Case cases[] = {
      {1, 4, 0, {2}, 2, "the first punch may be any"},
      {1, 4, 2, {2, 2, 3}, 3, "drawn again until it differs"},
      {1, 4, 3, {1}, 1, "a different number at once"},
      {2, 3, 2, {}, 2, "a range of one number repeats it, without drawing"},
      {3, 3, 0, {}, 3, "an empty range gives its start"},
      {4, 2, 4, {}, 4, "a reversed range gives its start"},
  };
  for (const Case& c : cases) {
    Draws draws{c.draws};
    const int n = Character::NextTrigger(static_cast<std::uint8_t>(c.min), static_cast<std::uint8_t>(c.max),
                                         static_cast<std::uint8_t>(c.previous), std::ref(draws));
    EXPECT_EQ(n, c.expected) << c.why;
    EXPECT_EQ(draws.next, c.draws.size()) << c.why;
  }
}

}  // namespace
