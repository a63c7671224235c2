// The hold-to-steer slider on a Balance stage: the hand area holds and steers with one finger,
// and nothing steers before the performance.
#include <gtest/gtest.h>

#include "minigames/balance/tests/balance_test_util.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "stage/slider_control.h"

namespace {

using Balance::GameManager;

class SliderTest : public balance_test::BalanceTest {};

// The tray turns at twice the slider's value, so 6 gives 12 and -5 gives -10. One finger goes
// down, moves and lifts, and the checks after each step rely on the state the step before left.
TEST_F(SliderTest, HandAreaHoldsAndSteersWithOneFingerAndTheInputStaysAfterRelease) {
  GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  HoldTrayStill();
  SliderControl* control = SliderControl::instance;
  ASSERT_NE(control, nullptr);
  auto* slider = control->gameObject()->GetComponent<engine::ui::Slider>();
  Balance::GlassParent* tray = gm->GlassParent;
  engine::Rect r = engine::ui::ScreenRectOf(slider->gameObject());
  const float y = r.y + r.height / 2;
  // Places pointer 0 where the slider would show the given value, halfway up its rectangle, then
  // runs one frame so that the event is handled before the checks.
  auto push = [&](engine::PointerEvent::Type type, float value) {
    game->input().Push({type, 0, {slider->ScreenXOfValue(value), y}});
    Run(kFrame);
  };

  push(engine::PointerEvent::Type::Down, 6);
  EXPECT_TRUE(control->isClick);
  EXPECT_TRUE(control->isChanging);
  EXPECT_EQ(control->handArea->color.a, 0.0f);
  EXPECT_NEAR(slider->value, 6, 0.05);
  EXPECT_NEAR(tray->rotPower(), 12, 0.1);
  EXPECT_TRUE(control->isSliderOn);

  push(engine::PointerEvent::Type::Move, -5);
  EXPECT_NEAR(slider->value, -5, 0.05);
  EXPECT_NEAR(tray->rotPower(), -10, 0.1);
  EXPECT_FALSE(tray->isRight);

  push(engine::PointerEvent::Type::Up, -5);
  EXPECT_FALSE(control->isClick);
  EXPECT_FALSE(control->isChanging);
  EXPECT_FLOAT_EQ(control->handArea->color.a, 0.03f);
  EXPECT_NEAR(tray->rotPower(), -10, 0.1);  // releasing does not take the input back

  // A light touch near the middle is too weak to steer.
  push(engine::PointerEvent::Type::Down, 0.5f);
  // A value of 0.5 asks for 1 degree a second, under the dead zone of 2, so it also replaces the
  // -10 kept from the last touch with zero.
  EXPECT_EQ(tray->rotPower(), 0.0f);
  EXPECT_FALSE(control->isSliderOn);
  push(engine::PointerEvent::Type::Up, 0.5f);

  control->SetVisible();
  EXPECT_FALSE(control->gameObject()->activeSelf());
}

TEST_F(SliderTest, SliderDoesNothingBeforeThePerformance) {
  GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  ASSERT_FALSE(GameManager::isGameStart);
  auto* slider = SliderControl::instance->gameObject()->GetComponent<engine::ui::Slider>();
  // During a performance 10 would steer at 20 degrees a second, far beyond the dead zone, so a
  // zero here can come just from the performance not having started.
  slider->SetValue(10);
  EXPECT_EQ(gm->GlassParent->rotPower(), 0.0f);
  EXPECT_FALSE(SliderControl::instance->isSliderOn);
}

}  // namespace
