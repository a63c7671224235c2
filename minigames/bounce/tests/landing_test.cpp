// Landings on the real Bounce stage: the catch tolerance, what a miss does in each mode, steering
// held while a serve comes, the third miss, landings before the start and after the end, and the
// bounce indicator.
#include <gtest/gtest.h>

#include <string>

#include "minigames/bounce/ball.h"
#include "minigames/bounce/bounce.h"
#include "minigames/bounce/tests/bounce_test_util.h"
#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_actions.h"
#include "stage/healt_properties.h"
#include "stage/slider_control.h"

namespace {

using Bounce::Ball;
using Bounce::GameManager;
using bounce_test::kPractice;
using bounce_test::kShow;

// The fixture works on the real stage through static helpers that look up the current performer at
// each call, so they stay valid when StartLevel replaces the scene in the middle of a test.
class LandingTest : public bounce_test::BounceTest {
 protected:
  // Sends the ball now in the air down again `offset` from the kick; true once it has come down
  // (caught, or missed and gone).
  bool Land(float offset) {
    Ball* ball = TheBall();
    // The target is fixed at this call, so a test must not move the performer before the ball is
    // down, or the offset no longer holds.
    ball->JumpTo(2.0f, Performer()->CatchX() + offset);
    // A miss takes the ball away from the performer, so the pointers are compared first and
    // `landed()` is read only while the performer still has this ball.
    return RunUntil([ball] { return Performer()->ball != ball || ball->landed(); }, 3.0);
  }
  static engine::ui::Slider* TheSlider() {
    return Bounce::SliderControl::instance->gameObject()->GetComponent<engine::ui::Slider>();
  }
  static float PerformerX() { return Performer()->transform().position().x; }
  static const std::string& State() { return Performer()->animator->currentState(); }
  int BallsOnStage() const {
    int n = 0;
    // Balls are counted among the root objects, and one already marked destroyed is skipped though
    // it is still in the list.
    for (auto& r : game->roots()) n += !r->destroyed() && r->GetComponent<Ball>() ? 1 : 0;
    return n;
  }
};

TEST_F(LandingTest, ABallLandingUpToPosDisFromTheKickIsCaught) {
  // The limit itself counts as caught. With posDis at 0.5, landings at 0.5 and -0.5 are caught,
  // while 0.51, -0.51 and 1.5 are missed.
  const struct {
    float offset;  // in units of posDis
    float beyond;  // and further out
    bool caught;
  } cases[] = {{0, 0, true},      {1, 0, true},      {-1, 0, true},
               {1, 0.01f, false}, {-1, -0.01f, false}, {3, 0, false}};
  for (auto c : cases) {
    // Each case starts the level afresh, so failCount is 0 before its one landing.
    GameManager* gm = StartLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(RunUntilFlying());
    // Kept to show that a catch goes on with the same ball object instead of serving another.
    Ball* ball = TheBall();
    ASSERT_TRUE(Land(c.offset * gm->posDis + c.beyond));
    SCOPED_TRACE(c.offset * gm->posDis + c.beyond);
    if (c.caught) {
      EXPECT_EQ(gm->failCount, 0);
      EXPECT_EQ(TheBall(), ball);
      EXPECT_EQ(State(), "bounceBall");
      Run(kFrame);
      EXPECT_TRUE(ball->ready()) << "kicked up again";
      // Halfway through the flight the two raised control points weigh 3/8 each, so the curve
      // reaches 0.75 of the bounce's height: a height of 2 gives 1.5 above the landing height. The
      // height is drawn at random, so only its lower bound can be checked.
      EXPECT_GE(ball->DeCasteljausAlgorithm(0.5f).y - Ball::kLandingHeight, 0.75f * gm->minY - 1e-4f);
    } else {
      EXPECT_EQ(gm->failCount, 1);
      EXPECT_EQ(TheBall(), nullptr);
      EXPECT_EQ(State(), "Idle");
    }
  }
}

TEST_F(LandingTest, AMissCostsAHeartOrACrossAndHoldsThePerformerUntilTheNextServeArrives) {
  for (int level : {kPractice, kShow}) {
    SCOPED_TRACE(level);
    GameManager* gm = StartLevel(level);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(RunUntilFlying());
    // 2.5 units aside is well outside the catch, so this is a miss in both modes.
    ASSERT_TRUE(Land(2.5f));
    EXPECT_EQ(gm->failCount, 1);
    // Held: the slider moves, the performer does not, until the new ball lies at the kick.
    const float before = PerformerX();
    EXPECT_TRUE(Performer()->moveLock());
    TheSlider()->SetValue(before + 1.5f);
    EXPECT_EQ(PerformerX(), before);
    // 0.45 s and then 0.1 s more bracket the 0.5 s delay: no ball yet at 0.45, one at 0.55.
    Run(0.45);
    EXPECT_EQ(BallsOnStage(), 0);
    Run(0.1);
    ASSERT_EQ(BallsOnStage(), 1) << "served 0.5 s after the miss";
    if (gm->modeJury) {
      int crossed = 0;
      for (auto* member : gm->juries) crossed += member->isClick ? 1 : 0;
      EXPECT_EQ(crossed, 1);
    } else {
      // Hearts go from index 0 upwards, and a lost one turns transparent.
      EXPECT_EQ(HealtProperties::instance->healts[0]->color.a, 0.0f);
      EXPECT_EQ(HealtProperties::instance->healts[1]->color.a, 1.0f);
    }
    // The second try comes with the new ball already on its way: serving it does not release the
    // performer, only its arrival does.
    TheSlider()->SetValue(before - 1.0f);
    EXPECT_EQ(PerformerX(), before);
    ASSERT_TRUE(RunUntil([] { return !Performer()->moveLock(); }, 1.1));
    // Read before another frame runs, because the next one catches the ball and kicks it up from
    // here.
    const engine::Vec3 at = TheBall()->transform().position();
    EXPECT_NEAR(at.x, Performer()->CatchX(), 1e-4f);
    EXPECT_NEAR(at.y, Bounce::Character::kServeHeight, 1e-4f);
    Run(kFrame);
    EXPECT_TRUE(TheBall()->ready()) << "the served ball is caught and kicked up";
    TheSlider()->SetValue(before + 0.5f);
    // The slider's value is the performer's X itself, and it applies within SetValue, with no
    // frame between.
    EXPECT_EQ(PerformerX(), TheSlider()->value);
    EXPECT_EQ(gm->failCount, 1);
  }
}

TEST_F(LandingTest, TheThirdMissLosesTheShowAndNoBallFollows) {
  for (int level : {kPractice, kShow}) {
    SCOPED_TRACE(level);
    GameManager* gm = StartLevel(level);
    ASSERT_NE(gm, nullptr);
    for (int miss = 1; miss <= 3; ++miss) {
      // After a miss this also waits out the serve delay and the new ball's descent, hence the
      // longer limit.
      ASSERT_TRUE(RunUntilFlying(4.0)) << miss;
      ASSERT_TRUE(Land(-2.0f));
      EXPECT_EQ(gm->failCount, miss);
    }
    // A serve left pending here would put a ball on the stage of a finished show.
    EXPECT_FALSE(Performer()->IsInvoking("CreateBall"));
    Run(0.3);  // a show is lost as the third member crosses out
    EXPECT_FALSE(GameManager::isGameStart);
    EXPECT_EQ(State(), "lose") << "the lose animation stays";
    EXPECT_FALSE(Bounce::SliderControl::instance->gameObject()->activeSelf());
    // Far longer than the serve delay, so a late ball would show up in the count.
    Run(3.0);
    EXPECT_EQ(BallsOnStage(), 0);
    EXPECT_EQ(SceneControl::instance->failCount, 3);
  }
}

TEST_F(LandingTest, LandingsBeforeTheStartAndAfterTheEndCountNothing) {
  // Before: the served ball waits at the kick and nothing moves.
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  // Cancelling the pending start keeps the level in its waiting state for as long as the test
  // needs.
  gm->CancelInvoke("GameStart");
  Run(4.0);
  ASSERT_NE(TheBall(), nullptr);
  EXPECT_FALSE(TheBall()->ready());
  EXPECT_NEAR(TheBall()->GetPosX(), Performer()->CatchX(), 1e-4f);
  // The lock is open, so the performer standing still below comes from the performance not having
  // started, not from the hold after a miss.
  EXPECT_FALSE(Performer()->moveLock());
  const float x = PerformerX();
  TheSlider()->SetValue(x + 2);
  EXPECT_EQ(PerformerX(), x);

  // After: a ball in the air comes down where it will and stays there, uncounted.
  gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(RunUntilFlying());
  Ball* ball = TheBall();
  // In play this landing would be a miss. The win comes while the ball is still in the air, so
  // only the ended performance can keep it from counting.
  ball->JumpTo(3.0f, Performer()->CatchX() + 2.5f);
  gm->GameWin();
  EXPECT_FALSE(Bounce::SliderControl::instance->gameObject()->activeSelf());
  Run(2.0);
  // A counted miss would have cleared the performer's ball, as in the catch test.
  ASSERT_EQ(TheBall(), ball);
  EXPECT_TRUE(ball->landed());
  EXPECT_FALSE(ball->ready());
  EXPECT_EQ(ball->transform().position(), ball->landing());
  EXPECT_EQ(gm->failCount, 0);
  EXPECT_FALSE(Performer()->IsInvoking("CreateBall"));
}

TEST_F(LandingTest, TheBounceIndicatorComesBackAfterEachKickAndATapPutsItAway) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Bounce::Bounce* indicator = Performer()->bounce;
  ASSERT_NE(indicator, nullptr);
  EXPECT_FALSE(indicator->image->enabled());
  // The second round shows that a tap hides the indicator for one kick only. Nobody steers here,
  // so that kick may be of a newly served ball.
  for (int kick = 0; kick < 2; ++kick) {
    ASSERT_TRUE(RunUntil([] { return State() == "bounceBall"; }, 4.0)) << kick;
    const double kicked = game->time();
    ASSERT_TRUE(RunUntil([&] { return indicator->image->enabled(); }, 1.0)) << kick;
    EXPECT_NEAR(game->time() - kicked, 0.25, 0.05) << "0.2 s after the kick clip's event";
    std::string error;
    ASSERT_TRUE(engine::ui::Tap(*game, indicator->gameObject(), &error)) << error;
    Run(kFrame);  // the tap arrives
    EXPECT_TRUE(indicator->image->enabled());
    Run(kFrame);
    EXPECT_FALSE(indicator->image->enabled()) << "gone on the next frame";
    // Without waiting for the clip to end, the next round would find the same kick still playing
    // and take it for a new one.
    ASSERT_TRUE(RunUntil([] { return State() != "bounceBall"; }, 2.0));
  }
}

}  // namespace
