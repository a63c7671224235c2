/*
 * Checks how anchors, pivot, position, size and scale combine into a screen rect. Most cases live
 * in a table run through one test body, which sets the fields and reads ScreenRect() straight
 * away; no tick is needed because the result follows the current values. Anchored positions count
 * y upwards while the expected rects count y downwards from the top of a 1080 x 1920 screen, so
 * most expected y values involve a flip. Two further tests cover objects without a rect, the
 * canvas itself and the press scale.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "tests/ui/ui_test_util.h"

namespace engine::ui::testing {
namespace {

struct RectCase {
  const char* name;
  bool inParent;  // under a box at screen {100, 200, 400, 300}, pivot at its top-left
  // Read only when inParent is set; the other cases hang directly from the canvas.
  float parentScale;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float scale;
  Rect want;  // screen, y down
};
void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.name;
}

class RectLayout : public UiStage, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayout, ScreenRect) {
  const RectCase& c = GetParam();
  GameObject* parent = canvas;
  if (c.inParent) {
    // Box puts the pivot at the top-left, so scaling the parent keeps that corner at (100, 200)
    // and shrinks the box towards it.
    parent = Box("Parent", canvas, {100, 200, 400, 300});
    parent->transform().localScale = {c.parentScale, c.parentScale, 1};
  }
  GameObject* o = engine.CreateObject("Child", parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.anchoredPosition;
  rt->sizeDelta = c.sizeDelta;
  o->transform().localScale = {c.scale, c.scale, 1};
  ExpectRect(rt->ScreenRect(), c.want, c.name);
}

const Vec2 kMid{0.5f, 0.5f};

// Size is the anchor span plus sizeDelta: the inset case is 1080 - 100 = 980 wide. The y flip for
// "bottom-left, y up" gives 1920 - 20 - 50 = 1850. In "parent's scale carries over" the parent
// covers 200 x 150 with its centre at (200, 275); the offset 40 halves to 20 and the size to 50,
// so the left edge is 220 - 25 = 195. "scales multiply" doubles the child about that same point,
// so its own scale leaves the offset alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{
            "centred", false, 1, kMid, kMid, kMid, {0, 0}, {200, 100}, 1, {440, 910, 200, 100}},
        RectCase{"bottom-left, y up",
                 false,
                 1,
                 {0, 0},
                 {0, 0},
                 {0, 0},
                 {10, 20},
                 {100, 50},
                 1,
                 {10, 1850, 100, 50}},
        RectCase{"stretched with inset",
                 false,
                 1,
                 {0, 0},
                 {1, 1},
                 kMid,
                 {0, 0},
                 {-100, -200},
                 1,
                 {50, 100, 980, 1720}},
        RectCase{
            "top bar", false, 1, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, 1, {0, 0, 1080, 150}},
        RectCase{"bottom-right corner",
                 false,
                 1,
                 {1, 0},
                 {1, 0},
                 {1, 0},
                 {-10, 10},
                 {100, 100},
                 1,
                 {970, 1810, 100, 100}},
        RectCase{"pivot shifts the rect",
                 false,
                 1,
                 kMid,
                 kMid,
                 {0, 0},
                 {0, 0},
                 {100, 100},
                 1,
                 {540, 860, 100, 100}},
        RectCase{"left half of the parent",
                 true,
                 1,
                 {0, 0},
                 {0.5f, 1},
                 kMid,
                 {0, 0},
                 {0, 0},
                 1,
                 {100, 200, 200, 300}},
        RectCase{"parent's top-right corner",
                 true,
                 1,
                 {1, 1},
                 {1, 1},
                 {1, 1},
                 {-10, -10},
                 {50, 50},
                 1,
                 {440, 210, 50, 50}},
        RectCase{"scaled about the centre",
                 false,
                 1,
                 kMid,
                 kMid,
                 kMid,
                 {0, 0},
                 {200, 100},
                 2,
                 {340, 860, 400, 200}},
        RectCase{"scaled about a corner pivot",
                 false,
                 1,
                 {0, 0},
                 {0, 0},
                 {0, 0},
                 {100, 100},
                 {200, 200},
                 0.5f,
                 {100, 1720, 100, 100}},
        RectCase{"parent's scale carries over",
                 true,
                 0.5f,
                 kMid,
                 kMid,
                 kMid,
                 {40, 0},
                 {100, 100},
                 1,
                 {195, 250, 50, 50}},
        RectCase{"scales multiply",
                 true,
                 0.5f,
                 kMid,
                 kMid,
                 kMid,
                 {40, 0},
                 {100, 100},
                 2,
                 {170, 225, 100, 100}}),
    [](const ::testing::TestParamInfo<RectCase>& info) {
      // GoogleTest does not accept spaces or punctuation in test names, so "bottom-left, y up"
      // becomes "bottomleftyup". Names must still differ once stripped, since duplicates are
      // rejected. The cast matters because isalnum is undefined for negative char values.
      std::string s;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) s += *p;
      return s;
    });

TEST_F(UiStage, ObjectsWithoutRectTakeTheParentsRectAndCanvasesCoverTheScreen) {
  // The canvas's own RectTransform values do not shrink it.
  auto* canvasRect = canvas->AddComponent<RectTransform>();
  // A canvas that honoured this would be 10 x 10, and the first check below would fail.
  canvasRect->sizeDelta = {10, 10};
  GameObject* panel = Box("Panel", canvas, {100, 200, 400, 300});
  // Has no RectTransform, so Inner's anchors must resolve against Panel's rect passed through it.
  GameObject* plain = engine.CreateObject("Plain", panel);
  GameObject* inner = engine.CreateObject("Inner", plain);
  auto* rt = inner->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  ExpectRect(ScreenRectOf(canvas), {0, 0, 1080, 1920}, "canvas");
  ExpectRect(ScreenRectOf(plain), {100, 200, 400, 300}, "plain object");
  ExpectRect(rt->ScreenRect(), {100, 200, 400, 300}, "stretched through a plain object");
}

// Anchors, pivot and position keep their defaults, which centre the element at (540, 960). Halving
// 200 x 100 about that point gives a left edge of 540 - 50 = 490 and a top of 960 - 25 = 935.
TEST_F(UiStage, PressScaleShrinksAboutThePivot) {
  GameObject* o = engine.CreateObject("B", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 100};
  rt->pressScale = 0.5f;
  ExpectRect(rt->ScreenRect(), {490, 935, 100, 50});
}

}  // namespace
}  // namespace engine::ui::testing
