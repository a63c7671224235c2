// The arrow panel on the real Guitar stage, answered through the real input path: how a swipe is
// read (long, short, tap, sideways), how an answer is judged and shown, that each arrow takes one
// answer and one mistake at most, and that drawing stops at 0.95 of the performance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/guitar/line_wire.h"
#include "minigames/guitar/tests/guitar_test_util.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using Guitar::Dir;
using guitar_test::GuitarTest;

class ArrowPanelTest : public GuitarTest {
 protected:
  // Enters the practice level and runs to its first arrow.
  Guitar::GameManager* FirstArrow(int level = kPractice) {
    Guitar::GameManager* gm = StartLevel(level);
    if (!gm || !NextArrow()) return nullptr;
    return gm;
  }
  // The arrow asks for `want` (whichever way its random draw pointed it).
  static void Ask(Dir want) { Panel()->currentDirection = want; }
};

enum class Gesture { kUp, kDown, kTap, kShortUp, kSideways, kJustLongDown };

struct Answer {
  Dir asked;
  Gesture gesture;
  bool right;
};

struct SwipeCase {
  const char* name;
  std::vector<Answer> answers;  // one per arrow, in order
};

TEST_F(ArrowPanelTest, SwipesAreReadVerticallyAndShortOnesKeepTheLastDirection) {
  const SwipeCase cases[] = {
      {"long up on an up arrow", {{Dir::up, Gesture::kUp, true}}},
      {"long down on an up arrow", {{Dir::up, Gesture::kDown, false}}},
      {"a tap before any long swipe", {{Dir::up, Gesture::kTap, false}, {Dir::down, Gesture::kTap, false}}},
      {"a tap after a long up", {{Dir::up, Gesture::kUp, true}, {Dir::up, Gesture::kTap, true},
                                 {Dir::down, Gesture::kTap, false}}},
      {"a short drag up after a long down", {{Dir::down, Gesture::kDown, true}, {Dir::up, Gesture::kShortUp, false}}},
      {"a sideways swipe after a long up", {{Dir::up, Gesture::kUp, true}, {Dir::up, Gesture::kSideways, true}}},
      {"exactly the shortest long swipe", {{Dir::down, Gesture::kJustLongDown, true}}},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Guitar::GameManager* gm = FirstArrow();
    ASSERT_NE(gm, nullptr);
    const float distance = 90;  // the levels' shortest long swipe
    int mistakes = 0;
    for (size_t i = 0; i < c.answers.size(); ++i) {
      const Answer& a = c.answers[i];
      if (i > 0) {
        ASSERT_TRUE(NextArrow());
      }
      Ask(a.asked);
      switch (a.gesture) {
        case Gesture::kUp: SwipeUp(); break;
        case Gesture::kDown: SwipeDown(); break;
        case Gesture::kTap: Tap(); break;
        case Gesture::kShortUp: Swipe(-(distance - 10)); break;
        case Gesture::kSideways: Swipe(-(distance - 10), -400); break;
        case Gesture::kJustLongDown: Swipe(distance); break;
      }
      mistakes += a.right ? 0 : 1;
      EXPECT_TRUE(TheArrow()->isClick) << "answer " << i;
      EXPECT_EQ(TheArrow()->image->color, a.right ? Panel()->_true : Panel()->_false) << "answer " << i;
      EXPECT_EQ(Mistakes(), mistakes) << "answer " << i;
    }
  }
}

TEST_F(ArrowPanelTest, AnArrowTakesOneAnswerAndCostsOneMistakeAtMost) {
  // First right or first wrong; the second swipe, either way, changes nothing.
  for (bool firstRight : {true, false}) {
    SCOPED_TRACE(firstRight ? "right first" : "wrong first");
    Guitar::GameManager* gm = FirstArrow();
    ASSERT_NE(gm, nullptr);
    Ask(Dir::up);
    if (firstRight) SwipeUp(); else SwipeDown();
    const int after = Mistakes();
    EXPECT_EQ(after, firstRight ? 0 : 1);
    if (firstRight) SwipeDown(); else SwipeUp();
    EXPECT_EQ(Mistakes(), after);
    EXPECT_EQ(TheArrow()->image->color, firstRight ? Panel()->_true : Panel()->_false);
    // Answered, wrongly or not, it is no miss when the next arrow comes.
    ASSERT_TRUE(NextArrow());
    EXPECT_EQ(Mistakes(), after);
    EXPECT_FALSE(TheArrow()->isClick);
    EXPECT_EQ(TheArrow()->image->color, Panel()->_empty);
  }
}

TEST_F(ArrowPanelTest, AnUnansweredArrowIsOneMistakeWhenTheNextIsDrawn) {
  Guitar::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  // The first tick finds the picture still off: no miss.
  EXPECT_FALSE(ArrowShown());
  ASSERT_TRUE(NextArrow());
  EXPECT_TRUE(ArrowShown());
  EXPECT_EQ(Mistakes(), 0);
  // Left alone, it counts once, at the next arrow and not before.
  Run(Panel()->second - 0.1);
  EXPECT_EQ(Mistakes(), 0);
  ASSERT_TRUE(NextArrow());
  EXPECT_EQ(Mistakes(), 1);
  Run(0.5);
  EXPECT_EQ(Mistakes(), 1);
}

TEST_F(ArrowPanelTest, SwipesBeforeTheFirstArrowOrAfterTheEndAreIgnored) {
  Guitar::GameManager* gm = EnterLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  SwipeUp();  // during the walk-in
  ASSERT_TRUE(RunUntil([] { return Guitar::GameManager::isGameStart; }, 3.0));
  SwipeUp();  // the performance runs but no arrow has been drawn yet
  EXPECT_FALSE(TheArrow()->isAvailable);
  EXPECT_FALSE(TheArrow()->isClick);
  ASSERT_TRUE(NextArrow());
  EXPECT_FALSE(TheArrow()->isClick);
  // Three wrong answers lose; a swipe after that is not judged.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(NextArrow());
    }
    Ask(Dir::up);
    SwipeDown();
  }
  EXPECT_FALSE(Guitar::GameManager::isGameStart);
  EXPECT_EQ(Mistakes(), 3);
  TheArrow()->isClick = false;
  SwipeDown();
  EXPECT_FALSE(TheArrow()->isClick);
  EXPECT_EQ(Mistakes(), 3);
}

TEST_F(ArrowPanelTest, TheStringsPulseInOrderGreenForRightRedForWrong) {
  for (bool right : {true, false}) {
    Guitar::GameManager* gm = FirstArrow();
    ASSERT_NE(gm, nullptr);
    const std::vector<Guitar::LineWire*> lines = Panel()->lineWires;
    ASSERT_EQ(lines.size(), 4u);
    auto colour = [](Guitar::LineWire* l) { return l->gameObject()->GetComponent<engine::ui::Image>()->color; };
    auto height = [](Guitar::LineWire* l) { return l->transform().localScale.y; };
    const engine::Color rest = colour(lines[0]);
    Ask(Dir::down);
    // The release happens in the last frame of the swipe: the first line starts at once.
    if (right) SwipeDown(); else SwipeUp();
    Run(0.1);
    // 0.1 s after the release: line 1 is on its way, line 2 has not started.
    const engine::Color first = colour(lines[0]);
    if (right) {
      EXPECT_GT(first.g, first.r);
    } else {
      EXPECT_GT(first.r, first.g);
    }
    EXPECT_LT(height(lines[0]), 1.0f);
    EXPECT_EQ(colour(lines[1]), rest);
    Run(0.3);  // 0.4 s: line 3 has started, line 4 not yet
    EXPECT_NE(colour(lines[2]), rest);
    EXPECT_EQ(colour(lines[3]), rest);
    Run(1.2);  // every pulse is over: each line is back to its own colour and height
    for (Guitar::LineWire* l : lines) {
      EXPECT_EQ(colour(l), rest);
      EXPECT_FLOAT_EQ(height(l), 1.0f);
    }
  }
}

TEST_F(ArrowPanelTest, PulsesInQuickSuccessionLeaveNoLineTinted) {
  Guitar::GameManager* gm = FirstArrow();
  ASSERT_NE(gm, nullptr);
  Guitar::LineWire* line = Panel()->lineWires[0];
  auto* image = line->gameObject()->GetComponent<engine::ui::Image>();
  const engine::Color rest = image->color;
  line->ShakeWire(false);
  Run(0.2);
  line->ShakeWire(true);  // mid-pulse
  Run(0.1);
  line->ShakeWire(false);
  Run(1.0);
  EXPECT_EQ(image->color, rest);
  EXPECT_FLOAT_EQ(line->transform().localScale.y, 1.0f);
}

TEST_F(ArrowPanelTest, DrawingStopsAtNineteenTwentiethsAndTheLastArrowIsNoMiss) {
  Guitar::GameManager* gm = StartLevel(kPractice);
  ASSERT_NE(gm, nullptr);
  const float lock = 0.95f * static_cast<float>(gm->playSecond);
  // Arrows come at 0.3 s and every `second` after: every one is answered right but the last
  // before the lock, which is left alone.
  const int arrows = 1 + static_cast<int>((lock - 0.3f) / Panel()->second);
  while (Panel()->arrowCount < arrows) {
    ASSERT_TRUE(NextArrow());
    if (Panel()->arrowCount == arrows) break;
    if (Panel()->currentDirection == Dir::up) SwipeUp(); else SwipeDown();
  }
  EXPECT_EQ(Mistakes(), 0);
  EXPECT_FALSE(TheArrow()->isClick);
  ASSERT_TRUE(RunUntil([] { return Panel()->locked; }, Panel()->second + 0.5));
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  // The panel has gone with its last arrow: a swipe now, the wrong way, is not judged.
  if (Panel()->currentDirection == Dir::up) SwipeDown(); else SwipeUp();
  EXPECT_FALSE(TheArrow()->isClick);
  Run(gm->playSecond - lock + 0.2);
  EXPECT_EQ(Panel()->arrowCount, arrows);
  EXPECT_EQ(Mistakes(), 0);
  EXPECT_FALSE(Guitar::GameManager::isGameStart);
  EXPECT_FALSE(Panel()->enabled());
  EXPECT_EQ(SceneControl::instance->failCount, 0);
}

TEST_F(ArrowPanelTest, APeriodTheSceneCannotMeanIsReportedAndArrowsComeEveryTwoSeconds) {
  for (float bad : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(bad);
    Guitar::GameManager* gm = EnterLevel(kPractice);
    ASSERT_NE(gm, nullptr);
    Panel()->second = bad;
    engine::Log::TakeRecent();
    ASSERT_TRUE(RunUntil([] { return Guitar::GameManager::isGameStart; }, 3.0));
    bool reported = false;
    for (const std::string& line : engine::Log::TakeRecent())
      reported |= line.find("MiniGame: second") != std::string::npos;
    EXPECT_TRUE(reported);
    Run(4.4);  // arrows at 0.3, 2.3 and 4.3 s
    EXPECT_EQ(Panel()->arrowCount, 3);
  }
}

}  // namespace
