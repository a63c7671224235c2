// The ball's flight on a hand-built ball (no stage, so nobody checks its landings): the curve, the
// control points of a bounce, a flight time that does not depend on the height, the landing on the
// spot, and where a bounce may land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "minigames/bounce/ball.h"
#include "minigames/bounce/ball_parent.h"
#include "minigames/bounce/tests/bounce_test_util.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"

namespace {

using Bounce::Ball;
using engine::Vec3;

class FlightTest : public bounce_test::BounceTest {
 protected:
  void SetUp() override {
    BounceTest::SetUp();
    engine::GameObject* holder = game->CreateObject("BallParent");
    slider = holder->AddComponent<engine::ui::Slider>();
    parent = holder->AddComponent<Bounce::BallParent>();
    parent->slider = slider;
    SetRange(-3, 3);
    ball = game->CreateObject("Ball")->AddComponent<Ball>();
    Run(kFrame);  // the ball's Start finds the holder
  }
  void SetRange(float lo, float hi) {
    slider->minValue = lo;
    slider->maxValue = hi;
  }
  void PutBall(Vec3 at) { ball->transform().SetPosition(at); }
  // The landing spot of one bounce from `x` (on the floor).
  float Bounce(float x) {
    PutBall({x, Ball::kLandingHeight, 12});
    ball->StartRoutine(ball->SetUp(3));
    Run(kFrame);  // the flight starts on the next frame
    return ball->landing().x;
  }

  engine::ui::Slider* slider = nullptr;
  Bounce::BallParent* parent = nullptr;
  Ball* ball = nullptr;
};

TEST_F(FlightTest, TheCurveIsTheCubicThroughItsFourPointsAndEndsOnThem) {
  PutBall({-1.25f, 0.449f, 12.5f});
  ball->JumpTo(4.5f, 1.75f);
  const Vec3 a{-1.25f, 0.449f, 12.5f}, b{-1.25f, 4.949f, 12.5f}, c{1.75f, 4.949f, 12.5f},
      d{1.75f, 0.4f, 12.5f};
  EXPECT_EQ(ball->DeCasteljausAlgorithm(0), a);
  EXPECT_EQ(ball->DeCasteljausAlgorithm(1), d);  // exactly: the catch is judged on this X
  EXPECT_EQ(ball->landing(), d);
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f, 0.97f}) {
    const float s = 1 - t;
    const Vec3 want = a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
    const Vec3 got = ball->DeCasteljausAlgorithm(t);
    EXPECT_NEAR(got.x, want.x, 1e-5f) << t;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << t;
    EXPECT_EQ(got.z, 12.5f) << t;
  }
}

TEST_F(FlightTest, EveryFlightTakesOneOverRotSpeedAndLandsOnTheSpotWhateverItsHeight) {
  for (float rotSpeed : {0.7f, 0.85f, 1.0f}) {
    parent->rotSpeed = rotSpeed;
    int first = -1;
    for (float height : {0.5f, 3.0f, 9.0f}) {
      PutBall({0.5f, 0.449f, 12});
      ball->JumpTo(height, -1.0f);
      int frames = 0;
      float lowest = 10;
      while (ball->ready() && frames < 1000) {
        Run(kFrame);
        ++frames;
        lowest = std::min(lowest, ball->transform().position().y);
      }
      EXPECT_TRUE(ball->landed());
      if (first < 0) first = frames;
      EXPECT_EQ(frames, first) << rotSpeed << " " << height;
      EXPECT_NEAR(frames * kFrame, 1.0 / rotSpeed, kFrame) << rotSpeed << " " << height;
      EXPECT_EQ(ball->transform().position(), (Vec3{-1.0f, Ball::kLandingHeight, 12})) << height;
      EXPECT_GE(lowest, Ball::kLandingHeight) << "never under the floor";
      Run(5 * kFrame);
      EXPECT_EQ(ball->transform().position(), (Vec3{-1.0f, Ball::kLandingHeight, 12})) << "it stays";
    }
  }
}

TEST_F(FlightTest, ABounceLandsWithinTheSliderRangeAndAtMostTwoUnitsAside) {
  const struct {
    float lo, hi, from;
    float landLo, landHi;  // every landing lies here
    float reachAbove;      // and some lie above this (-inf: none need to)
  } cases[] = {
      // A narrow stage: every first draw is near enough, and keeps 0.5 from the ends.
      {-1.5f, 1.5f, 0.0f, -1.0f, 1.0f, 0.8f},
      // At the right end most first draws are too far; the redraws use the whole range.
      {-3, 3, 3.0f, 1.0f, 3.0f, 2.6f},
      // A ball far off the stage still gets a spot (the nearest allowed), at once.
      {-3, 3, 10.0f, 8.0f, 8.0f, -1e9f},
  };
  for (auto c : cases) {
    SetRange(c.lo, c.hi);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 200; ++i) {
      const float x = Bounce(c.from);
      low = std::min(low, x);
      high = std::max(high, x);
      ASSERT_LE(std::fabs(x - c.from), Ball::kMaxSideways + 1e-5f) << c.from;
    }
    EXPECT_GE(low, c.landLo - 1e-5f) << c.from;
    EXPECT_LE(high, c.landHi + 1e-5f) << c.from;
    EXPECT_GT(high, c.reachAbove) << c.from;
  }
  // Without a slider there is no range: the ball goes straight up and down.
  parent->slider = nullptr;
  EXPECT_EQ(Bounce(1.25f), 1.25f);
}

}  // namespace
