// The act on Fall's own stage: the push and its dead zone, gusts, the edges, the fall and the lift,
// the end of the act, the fan, and what the air stream shows of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/fall/tests/fall_test_util.h"
#include "platform/anim/animator.h"
#include "platform/components/renderers.h"
#include "platform/ui/image.h"
#include "stage/healt_properties.h"

namespace {

using Fall::GameManager;
using fall_test::FallTest;

class AirTest : public FallTest {
 protected:
  static Fall::AirStream* Air() {
    engine::GameObject* o = GameManager::instance->gameObject()->engine().Find("/Air");
    return o ? o->GetComponent<Fall::AirStream>() : nullptr;
  }
  static float Alpha(engine::SpriteRenderer* s) { return s->color.a; }
  // Falls at the right edge and waits until the performer is down.
  void FallAtTheEdge() {
    PlaceAt(Slider()->maxValue);
    Run(kFrame);
  }
  // Which way an object's up axis leans in world X (the roll of a streak, the arrow's scale).
  static float LeanOf(const engine::Transform& t) {
    return (t.rotation() * engine::Vec3{0, 1, 0}).x;
  }
};

TEST_F(AirTest, ThePushIsTheSliderValueOutsideTheDeadZoneAppliedTwicePerFrame) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Fall::Character* c = Performer();
  // The scene starts without a push, so nothing drifts before the player touches the slider.
  EXPECT_EQ(c->movePower, 0.0f);
  Calm();
  const struct {
    const char* what;
    bool slide;  // through the slider, else the push a scene starts with
    float value, push;
  } cases[] = {
      {"the dead zone's right end", true, 0.2f, 0},
      {"its left end", true, -0.2f, 0},
      {"inside it", true, 0.15f, 0},
      {"just outside it", true, 0.25f, 0.25f},
      {"hard left", true, -2.5f, -2.5f},
      {"the code's start push", false, 2, 2},
  };
  for (const auto& k : cases) {
    PlaceAt(0);
    if (k.slide)
      Slider()->SetValue(k.value);
    else
      c->movePower = k.value;
    EXPECT_FLOAT_EQ(c->movePower, k.push) << k.what;
    const float x = At().x;
    Run(kFrame);
    EXPECT_NEAR(At().x - x, 2 * k.push * kFrame, 1e-4) << k.what;
  }
}

TEST_F(AirTest, GustsAreDrawnOnBothSidesWithinTheirRangeAndLastTimerMove) {
  ASSERT_NE(StartLevel(kPractice), nullptr);
  Fall::Character* c = Performer();
  ASSERT_LT(c->movePowerMin, c->movePowerMax);
  int left = 0, right = 0;
  for (int i = 0; i < 400; ++i) {
    c->NewPos();
    const float g = c->movePowerFan();
    EXPECT_GE(std::fabs(g), c->movePowerMin);
    EXPECT_LE(std::fabs(g), c->movePowerMax);
    (g < 0 ? left : right) += 1;
  }
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);

  // A gust moves the performer for timerMove seconds; then the next one is drawn.
  PlaceAt(0);
  c->timerMove = 0.5f;
  c->SetGust(1.2f);
  Run(0.25);
  EXPECT_NEAR(At().x, 0.3f, 0.03f);
  EXPECT_NEAR(c->movePowerFan(), 1.2f, 1e-6);
  Run(0.3);
  EXPECT_NE(c->movePowerFan(), 1.2f);
  EXPECT_LT(c->timer(), 0.1f);
}

TEST_F(AirTest, BobbingStaysBetweenThreeAndSix) {
  ASSERT_NE(StartLevel(kPractice), nullptr);
  Calm();
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 12 * 60; ++i) {
    Run(kFrame);
    low = std::min(low, At().y);
    high = std::max(high, At().y);
  }
  EXPECT_GE(low, Fall::Character::kBobLow - 1e-3f);
  EXPECT_LE(high, Fall::Character::kBobHigh + 1e-3f);
  EXPECT_GT(high - low, 1.0f);
}

TEST_F(AirTest, AnEdgeIsAFallAndTheLiftBringsThePerformerBackToTheMiddle) {
  for (const int side : {1, -1}) {
    GameManager* gm = StartLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    Calm();
    Fall::Character* c = Performer();
    const float edge = side > 0 ? Slider()->maxValue : Slider()->minValue;
    // Exactly at the edge, with no push: held there, and that is a fall.
    PlaceAt(edge);
    Run(kFrame);
    ASSERT_TRUE(c->isFall) << side;
    EXPECT_FLOAT_EQ(At().x, edge);
    EXPECT_EQ(gm->failCount, 1);
    EXPECT_TRUE(c->animator->GetBool("fall"));
    EXPECT_LT(HealtProperties::instance->healts[0]->color.a, 1.0f);

    // Down and during the lift neither the slider nor a gust moves the performer, and the gust's
    // time stands still.
    c->SetGust(3.0f * side);
    Slider()->SetValue(-2.0f * side);
    Run(0.5);
    EXPECT_NEAR(At().y, Fall::Character::kFallenY, 1e-3);
    EXPECT_FLOAT_EQ(At().x, edge);
    EXPECT_EQ(c->timer(), 0.0f);
    EXPECT_EQ(c->movePower, 0.0f);

    Run(0.55);  // the lift has begun: the slider is back in the middle
    EXPECT_TRUE(c->isFall);
    EXPECT_EQ(Slider()->value, 0.0f);
    EXPECT_FALSE(c->animator->GetBool("fall"));
    EXPECT_LT(std::fabs(At().x), std::fabs(edge));

    ASSERT_TRUE(RunUntil([c] { return !c->isFall; }, 1.0));
    EXPECT_NEAR(At().x, 0, 1e-3);
    EXPECT_NEAR(At().y, Fall::Character::kLiftY, 1e-3);
    EXPECT_TRUE(c->IsInvoking("GoUpOrDown"));
    Run(0.2);  // riding again: the gust counts from where it stopped
    EXPECT_GT(c->timer(), 0.1f);
  }
}

TEST_F(AirTest, TheThirdFallLosesAndThePerformerStaysDown) {
  const struct {
    int level;
    double lossAfter;  // seconds from the third fall to the loss: the jury's crossing takes 0.2
  } cases[] = {{kPractice, 0}, {kShow, 0.2}};
  for (const auto& k : cases) {
    GameManager* gm = StartLevel(k.level);
    ASSERT_NE(gm, nullptr);
    Calm();
    Fall::Character* c = Performer();
    for (int fall = 1; fall <= 2; ++fall) {
      FallAtTheEdge();
      ASSERT_TRUE(c->isFall);
      EXPECT_EQ(gm->failCount, fall) << "level " << k.level;
      Run(2.1);  // down and lifted
      ASSERT_FALSE(c->isFall);
    }
    FallAtTheEdge();
    EXPECT_EQ(gm->failCount, 3);
    EXPECT_EQ(GameManager::isGameStart, k.lossAfter > 0) << "level " << k.level;
    Run(k.lossAfter + 0.05);
    EXPECT_FALSE(GameManager::isGameStart) << "level " << k.level;
    // No lift after the loss: the performer stays on the mat where it fell.
    Run(2.5);
    EXPECT_TRUE(c->isFall);
    EXPECT_NEAR(At().x, Slider()->maxValue, 1e-3);
    EXPECT_NEAR(At().y, Fall::Character::kFallenY, 1e-3);
    EXPECT_EQ(c->animator->currentState(), "lose");
    EXPECT_FALSE(gm->fanSettings->isFanStart);
    EXPECT_FALSE(Fall::SliderControl::instance->gameObject()->activeSelf());
    EXPECT_EQ(SceneControl::instance->failCount, 3);
  }
}

TEST_F(AirTest, AnEndDuringTheLiftLeavesThePerformerAtRestInTheMiddle) {
  for (const bool won : {true, false}) {
    GameManager* gm = StartLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    Calm();
    Fall::Character* c = Performer();
    FallAtTheEdge();
    Run(1.3);  // being lifted
    ASSERT_TRUE(c->isFall);
    ASSERT_GT(At().y, Fall::Character::kFallenY + 0.2f);
    if (won)
      gm->GameWin();
    else
      gm->GameOver();
    Run(2.5);
    EXPECT_NEAR(At().x, 0, 1e-3) << (won ? "won" : "lost");
    EXPECT_NEAR(At().y, Fall::Character::kRestY, 1e-3) << (won ? "won" : "lost");
    EXPECT_TRUE(c->isFall);
    EXPECT_FALSE(c->IsInvoking("GoUpOrDown"));
  }
}

TEST_F(AirTest, AWinHoldsThePerformerOnTheFanAndStopsTheAct) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  Calm();
  Fall::Character* c = Performer();
  PlaceAt(1.0f);
  ASSERT_TRUE(RunUntil([] { return !GameManager::isGameStart; }, gm->playSecond + 1.0));
  EXPECT_EQ(gm->failCount, 0);
  EXPECT_TRUE(c->won());
  EXPECT_EQ(c->animator->currentState().rfind("win", 0), 0u) << c->animator->currentState();
  EXPECT_FALSE(c->IsInvoking("GoUpOrDown"));
  EXPECT_FALSE(gm->fanSettings->isFanStart);
  EXPECT_FALSE(Fall::SliderControl::instance->gameObject()->activeSelf());
  Run(kFrame);
  EXPECT_NEAR(At().x, 0, 1e-6);
  EXPECT_NEAR(At().y, Fall::Character::kRestY, 1e-6);
  // Held there every frame, whatever moves it.
  PlaceAt(2.5f);
  Run(kFrame);
  EXPECT_NEAR(At().x, 0, 1e-6);
  EXPECT_TRUE(RunUntil([] { return SceneControl::instance->openPopup() != nullptr; }, 3.0));
  EXPECT_TRUE(SceneControl::instance->isWin);
}

TEST_F(AirTest, WalkEndsFloatingFacingTheAudience) {
  ASSERT_NE(EnterLevel(kPractice), nullptr);
  Fall::Character* c = Performer();
  c->pos = {1, 4, At().z};
  c->Walk();
  EXPECT_EQ(c->animator->currentState(), "walk");
  Run(1.2);
  EXPECT_NEAR((At() - c->pos).Length(), 0, 1e-3);
  EXPECT_NEAR(c->transform().localEulerAngles().y, 180, 0.01);
  EXPECT_EQ(c->animator->currentState(), "Move");
}

TEST_F(AirTest, TheFanTurnsItsPropellerEachFrameAndFanStopEndsItAndTheGlow) {
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  FanSettings* fan = gm->fanSettings;
  ASSERT_NE(fan, nullptr);
  EXPECT_TRUE(fan->isFanStart);
  EXPECT_GE(fan->easeCount(), 0);
  EXPECT_LE(fan->easeCount(), 6);
  ASSERT_GT(fan->propellerSpeed, 0);
  // One step a frame, whatever the frame's length.
  engine::Transform& blades = fan->propeller->transform();
  for (const double frame : {kFrame, 2 * kFrame}) {
    const engine::Quat before = blades.localRotation;
    game->Tick(frame);
    const engine::Quat turn = before.Inverse() * blades.localRotation;
    EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::fabs(turn.w))) * engine::kRadToDeg,
                fan->propellerSpeed, 0.05)
        << frame;
    EXPECT_NEAR(std::fabs(turn.z), std::sqrt(1 - turn.w * turn.w), 1e-4);  // about its own Z
  }
  // The glow comes up, then pulses between 0.7 and 1.
  Run(0.5);
  EXPECT_NEAR(Alpha(fan->fanSprite), 1.0f, 1e-3);
  float low = 1, high = 0;
  for (int i = 0; i < 4 * 60; ++i) {
    Run(kFrame);
    low = std::min(low, Alpha(fan->fanSprite));
    high = std::max(high, Alpha(fan->fanSprite));
  }
  EXPECT_NEAR(low, 0.7f, 0.02f);
  EXPECT_NEAR(high, 1.0f, 0.02f);

  fan->FanStop();
  const engine::Quat stopped = blades.localRotation;
  Run(0.5);
  EXPECT_FALSE(fan->isFanStart);
  EXPECT_EQ(blades.localRotation, stopped);
  EXPECT_NEAR(Alpha(fan->fanSprite), 0.0f, 1e-3);
}

TEST_F(AirTest, TheStreamShowsTheGustTheDriftAndTheEdgeAhead) {
  ASSERT_NE(StartLevel(kPractice), nullptr);
  Calm();
  Fall::Character* c = Performer();
  Fall::AirStream* air = Air();
  ASSERT_NE(air, nullptr);
  ASSERT_FALSE(air->streaks.empty());
  for (const float side : {1.0f, -1.0f}) {
    // A gust held off by the slider: the performer stays put while the air blows past.
    PlaceAt(0);
    c->SetGust(2.5f * side);
    Slider()->SetValue(-1.25f * side);
    Run(0.8);
    EXPECT_NEAR(At().x, 0, 0.05f) << side;
    EXPECT_NEAR(air->shownGust(), 2.5f * side, 0.1f);
    // The streaks lean downwind, the arrow points downwind from the upwind side.
    for (engine::SpriteRenderer* s : air->streaks)
      EXPECT_GT(LeanOf(s->transform()) * side, 0.1f) << side;
    const engine::Transform& arrow = air->gustArrow->transform();
    EXPECT_GT(arrow.localScale.x * side, 0) << side;
    EXPECT_LT((arrow.position().x - At().x) * side, -1.0f) << side;
    EXPECT_GT(air->gustArrow->color.a, 0.5f);
  }
  // Drifting one way leans the figure one way, the other way the other.
  c->SetGust(0);
  float lean[2];
  for (int i = 0; i < 2; ++i) {
    PlaceAt(0);
    Slider()->SetValue(i == 0 ? 1.5f : -1.5f);
    Run(0.3);
    EXPECT_NEAR(air->shownDrift(), i == 0 ? 3.0f : -3.0f, 0.3f);
    lean[i] = LeanOf(air->body->transform());
  }
  EXPECT_GT(std::fabs(lean[0]), 0.1f);
  EXPECT_LT(lean[0] * lean[1], 0);
  // Near an edge, that edge lights up red and the other stays calm.
  Slider()->SetValue(0);
  PlaceAt(0.9f * Slider()->maxValue);
  Run(kFrame);
  EXPECT_GT(air->edgeWarning(1), 0.5f);
  EXPECT_EQ(air->edgeWarning(0), 0.0f);
  EXPECT_LT(air->edges[1]->color.g, air->edges[0]->color.g - 0.3f);
}

}  // namespace
