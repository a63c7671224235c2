// The tray's mechanics on a hand-built tray: the steering dead zone, impulses slowed while the
// player steers, the rebound at +-40 degrees, the steering limit, the angle reading, which glass an
// impulse throws, and the glass colours.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "minigames/balance/game_manager.h"
#include "minigames/balance/glass.h"
#include "minigames/balance/glass_parent.h"
#include "minigames/balance/tray_glow.h"
#include "platform/components/renderers.h"
#include "platform/physics/scene/colliders.h"
#include "stage/slider_control.h"
#include "minigames/balance/tests/balance_test_util.h"

namespace {

using Balance::GlassParent;
using balance_test::BalanceTest;

// Builds a bare tray and slider control without loading a level, so a test sets the tilt, impulse
// and steering itself and calls the tray's methods directly.
class TrayTest : public BalanceTest {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override {
    BalanceTest::SetUp();
    engine::GameObject* pivot = game->CreateObject("Tray");
    tray = pivot->AddComponent<GlassParent>();
    control = game->CreateObject("Slider")->AddComponent<SliderControl>();
    tray->sliderControl = control;
    // rotMax is both the speed of a new impulse and the range in which angles below a full turn
    // read as negative. rotMin is the lean beyond which an impulse throws a glass.
    tray->rotMax = 60;
    tray->rotMin = 10;
  }
  // Glasses stand half a unit apart from x = -1 and join the list in that order, so the highest
  // index is the last one placed.
  void AddGlasses(int n) {
    for (int i = 0; i < n; ++i) {
      engine::GameObject* o =
          game->CreateObject("Glass" + std::to_string(i + 1), tray->gameObject());
      o->transform().localPosition = {-1.0f + 0.5f * static_cast<float>(i), 0.3f, 0};
      o->AddComponent<engine::MeshRenderer>();
      o->AddComponent<engine::BoxCollider>();
      tray->glasses.push_back(o->AddComponent<Balance::Glass>());
    }
  }
  void SetTilt(float degrees) { tray->transform().SetLocalEulerAngles({0, 0, degrees}); }
  // The reading is also stored in tray->rot, which NewRot and the glow use, so calling this after
  // SetTilt brings that field up to date.
  float Tilt() { return tray->GetRotZ(); }

  GlassParent* tray = nullptr;
  SliderControl* control = nullptr;
};

TEST_F(TrayTest, SteeringSlowerThanTwoDegreesPerSecondDoesNothing) {
  const struct {
    float power;
    bool steers;
  } cases[] = {{-30, true},    {-2.0f, true}, {-1.99f, false}, {0, false},
               {1.99f, false}, {2.0f, true},  {7.5f, true}};
  for (auto c : cases) {
    // Cleared first, so the check below proves that ChangeRot sets it even when the power is too
    // weak to steer.
    control->isChanging = false;
    tray->ChangeRot(c.power, c.power >= 0);
    EXPECT_TRUE(control->isChanging) << c.power;
    EXPECT_EQ(control->isSliderOn, c.steers) << c.power;
    EXPECT_EQ(tray->rotPower(), c.steers ? c.power : 0.0f) << c.power;
    SetTilt(0);
    // An impulse of zero speed with its timer already run out leaves steering as the sole thing
    // that turns the tray. At 7.5 degrees a second, half a second gives 3.75 degrees.
    tray->SetImpulse(0, -1);
    tray->Update(0.5f);
    EXPECT_NEAR(Tilt(), c.steers ? c.power * 0.5f : 0.0f, 1e-3f) << c.power;
  }
}

TEST_F(TrayTest, ImpulseTurnsAtThreeTenthsWhileThePlayerSteers) {
  for (bool held : {false, true}) {
    control->isChanging = held;
    SetTilt(0);
    // Half a second at -20 gives -10 degrees, or -3 at three tenths of the speed. The timer is not
    // slowed: it falls from 1 to 0.5 either way.
    tray->SetImpulse(-20, 1.0f);
    tray->Update(0.5f);
    EXPECT_NEAR(Tilt(), held ? -3.0f : -10.0f, 1e-3f) << held;
    EXPECT_NEAR(tray->timer(), 0.5f, 1e-6f);
  }
  // The impulse acts while its timer is not negative, then the tray stays where it is.
  control->isChanging = false;
  SetTilt(0);
  // At 60 frames a second the timer reads 0.11, 0.093 and so on down to 0.01 in the seventh frame,
  // and is negative in the eighth. Seven frames at 20 degrees a second turn the tray about 2.33
  // degrees.
  tray->SetImpulse(20, 0.11f);
  for (int i = 0; i < 30; ++i) tray->Update(kStep);
  EXPECT_NEAR(Tilt(), 20 * 7 * kStep, 1e-3f);  // it acts in the 7 frames that find the timer >= 0
}

TEST_F(TrayTest, ImpulseReboundsAtFortyDegreesAtHalfThenAQuarterOfItsSpeed) {
  for (float start : {100.0f, -100.0f}) {
    SetTilt(0);
    tray->SetImpulse(start, 10);
    std::vector<float> speeds{start};
    float extreme = 0;
    // At 100 degrees a second the limit comes after 0.4 s; the swing back across 80 degrees at 50
    // takes 1.6 s more. Both rebounds therefore fit into 3 s, and the 10 s timer never runs out.
    for (int i = 0; i < 60 * 3; ++i) {
      tray->Update(kStep);
      if (tray->rndRot() != speeds.back()) {
        speeds.push_back(tray->rndRot());
        EXPECT_GE(std::fabs(Tilt()), 38.0f);  // turns back only at the limit
      }
      extreme = std::max(extreme, std::fabs(Tilt()));
    }
    ASSERT_GE(speeds.size(), 3u) << start;
    EXPECT_FLOAT_EQ(speeds[1], -start / 2);
    EXPECT_FLOAT_EQ(speeds[2], start / 4);
    // The limit is noticed a step at a time, so the tilt may pass 40 by one step, about 1.7
    // degrees at this speed.
    EXPECT_LT(extreme, 40 + std::fabs(start) * kStep + 1e-3f);
  }
}

TEST_F(TrayTest, SteeringPushesTheTiltToFortyDegreesAndNoFurther) {
  for (float power : {50.0f, -50.0f}) {
    SetTilt(0);
    tray->SetImpulse(0, -1);
    tray->ChangeRot(power, power >= 0);
    // At 50 degrees a second the limit is reached in 0.8 s; the remaining time shows that the tray
    // holds there and does not bounce as an impulse does.
    for (int i = 0; i < 60 * 3; ++i) tray->Update(kStep);
    const float tilt = Tilt();
    EXPECT_GE(std::fabs(tilt), 39.0f) << power;
    EXPECT_LT(std::fabs(tilt), 40.0f + 50 * kStep) << power;
    EXPECT_EQ(tilt > 0, power > 0);
  }
}

// Readings above 360 - rotMax become negative: with 60, 301 reads as -59 but 299 stays 299; with
// 20 the border moves to 340.
TEST_F(TrayTest, TiltReadingWrapsBelowAFullTurnByRotMax) {
  const struct {
    float euler, rotMax, reads;
  } cases[] = {{10, 60, 10},   {350, 60, -10},       {301, 60, -59}, {299, 60, 299},
               {330, 20, 330}, {339.5f, 20, 339.5f}, {345, 20, -15}, {0, 60, 0}};
  for (auto c : cases) {
    tray->rotMax = c.rotMax;
    SetTilt(c.euler);
    EXPECT_NEAR(tray->GetRotZ(), c.reads, 1e-3f) << c.euler << " " << c.rotMax;
    EXPECT_NEAR(tray->rot, c.reads, 1e-3f);
  }
}

TEST_F(TrayTest, AnImpulseThrowsTheLastGlassInPlaceOnlyWhenTheTrayLeansBeyondRotMin) {
  AddGlasses(4);
  // The flag is static and no level sets it here; without it NewRot gives no impulse.
  Balance::GameManager::isGameStart = true;
  // A thrown glass leaves its parent, so those still parented to the tray are the ones in place.
  auto onTray = [&] {
    int n = 0;
    for (auto* g : tray->glasses) n += g->gameObject()->parent() == tray->gameObject() ? 1 : 0;
    return n;
  };
  tray->rot = 10;  // exactly rotMin: not beyond it
  tray->NewRot();
  EXPECT_EQ(onTray(), 4);
  EXPECT_EQ(std::fabs(tray->rndRot()), tray->rotMax);
  EXPECT_EQ(tray->timer(), tray->rotTime);

  // A lean to the other side counts as well, because the size of the tilt is compared with rotMin,
  // not its sign.
  tray->rot = -10.5f;
  tray->NewRot();
  EXPECT_EQ(onTray(), 3);
  EXPECT_TRUE(tray->glasses[3]->thrown());
  EXPECT_TRUE(tray->glasses[3]->IsInvoking("SetBroke"));  // the fallback

  // Broken glasses are skipped; one glass per impulse.
  tray->glasses[3]->isBroke = true;
  // Glass 2 is marked broken while still on the tray, so the throw must pass over it and take
  // glass 1. The count falls from 3 to 2.
  tray->glasses[2]->isBroke = true;
  tray->rot = 25;
  tray->NewRot();
  EXPECT_EQ(onTray(), 2);
  EXPECT_TRUE(tray->glasses[1]->thrown());
  EXPECT_FALSE(tray->glasses[0]->thrown());

  for (auto* g : tray->glasses) g->isBroke = true;
  tray->NewRot();
  EXPECT_EQ(onTray(), 2);

  // Both directions come up, at the full impulse speed.
  std::set<float> signs;
  // With every glass broken these impulses throw nothing; fifty draws make it very unlikely that
  // one direction stays away.
  for (int i = 0; i < 50; ++i) {
    tray->NewRot();
    signs.insert(tray->rndRot());
  }
  EXPECT_EQ(signs, (std::set<float>{-60.0f, 60.0f}));

  // No performance, no impulse.
  Balance::GameManager::isGameStart = false;
  // The timer is made negative first, so an impulse that wrongly started would show as a refilled
  // timer.
  tray->SetImpulse(0, -1);
  tray->NewRot();
  EXPECT_LT(tray->timer(), 0.0f);
}

TEST_F(TrayTest, NeighbouringGlassesGetConsecutivePaletteColours) {
  AddGlasses(6);
  tray->glassColor = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                      engine::Color(0, 0, 1, 1), engine::Color(1, 1, 0, 1)};
  std::set<size_t> starts;
  for (int run = 0; run < 30; ++run) {
    // Start draws a new starting colour each time. The four colours differ, so the first glass's
    // colour gives away the start; from start 2, six glasses get colours 2, 3, 0, 1, 2, 3.
    tray->Start();
    size_t a = 0;
    while (tray->glassColor[a] != tray->glasses[0]->color()) ++a;
    starts.insert(a);
    for (size_t i = 0; i < tray->glasses.size(); ++i) {
      EXPECT_EQ(tray->glasses[i]->color(), tray->glassColor[(a + i) % 4]);
      EXPECT_EQ(
          tray->glasses[i]->gameObject()->GetComponent<engine::MeshRenderer>()->material.color,
          tray->glassColor[(a + i) % 4]);
    }
  }
  EXPECT_EQ(starts.size(), 4u);
}

}  // namespace

namespace {

// The tray's warning: white while level, warmer as the tilt nears its limit, red past it, and
// calm again once the tray has stopped with the performance.
TEST_F(TrayTest, GlowWarnsAsTheTiltNearsTheLimit) {
  auto* rim = tray->gameObject()->AddComponent<engine::MeshRenderer>();
  auto* glow = tray->gameObject()->AddComponent<Balance::TrayGlow>();
  glow->tray = tray;
  glow->rim = rim;
  const struct {
    float tilt;
    float minBlue, maxBlue;  // the white's blue fades to amber, then to red
  } cases[] = {{0, 0.99f, 1.0f}, {-3, 0.99f, 1.0f}, {8, 0.3f, 0.8f}, {-9.6f, 0.2f, 0.35f}, {12, 0, 0.3f}};
  for (auto c : cases) {
    SetTilt(c.tilt);
    // The glow reads tray->rot and not the transform, so the angle has to be read once before the
    // tick.
    Tilt();
    game->Tick(kStep);
    EXPECT_GE(rim->material.color.b, c.minBlue) << c.tilt;
    EXPECT_LE(rim->material.color.b, c.maxBlue) << c.tilt;
  }
  EXPECT_LT(rim->material.color.g, 0.75f) << "past the limit it is red";
  // The stored tilt is still 12, beyond the limit, so the return to white comes from the tray
  // being disabled.
  tray->SetEnabled(false);
  game->Tick(kStep);
  EXPECT_EQ(rim->material.color, engine::Color(1, 1, 1, 1));
}

}  // namespace
