/*
 * Builds rows and grids of boxes on a canvas, ticks the engine so the layout groups place them,
 * and compares the resulting screen rects with hand-computed ones. Two parameterised suites feed
 * tables of cases through one test body each; every case gets a new fixture and so its own engine.
 * Placement happens during a tick, so each check follows at least one Frame() call. The last test
 * covers a group's life: a child joining late, then the group being destroyed.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout_group.h"
#include "tests/ui/ui_test_util.h"

namespace engine::ui::testing {
namespace {

// One alignment or expansion setting for the row. The content is 100 + 10 + 200 + 10 + 100 = 420
// wide and the padded area is 960 x 190, which leaves 540 pixels to distribute.
struct RowCase {
  const char* name;
  TextAnchor alignment;
  bool expand;
  // Indexed in step with the active children A, B, C, so it needs three entries.
  std::vector<Rect> want;  // screen rects of the three active children
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class RowLayout : public UiStage, public ::testing::WithParamInterface<RowCase> {};

// A 1000x200 row at the screen's top-left, padding 20 left/right and 5 top/bottom, spacing 10,
// children 100x50, 200x80, 100x50 and an inactive one.
TEST_P(RowLayout, PlacesActiveChildren) {
  const RowCase& c = GetParam();
  GameObject* row = Box("Row", canvas, {0, 0, 1000, 200});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->padding = {20, 20, 5, 5};
  group->childAlignment = c.alignment;
  group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
  // A starts far outside the row and must still end up first in line: order among the siblings
  // decides the slot, not the starting position.
  std::vector<GameObject*> kids = {Box("A", row, {500, 500, 100, 50}),
                                   Box("B", row, {0, 0, 200, 80}), Box("C", row, {0, 0, 100, 50})};
  // If the inactive child were counted, its 300 pixels and an extra gap would shift the centred
  // and right-aligned cases and shrink the expanded shares.
  Box("Hidden", row, {0, 0, 300, 300})->SetActive(false);
  for (int frame = 0; frame < 3; ++frame) Frame();  // placing again must not drift
  for (size_t i = 0; i < kids.size(); ++i)
    ExpectRect(ScreenRectOf(kids[i]), c.want[i], kids[i]->name);
}

// MiddleCenter starts at 20 + 540 / 2 = 290, and each child is centred vertically on its own: 5 +
// (190 - 50) / 2 = 75, but 60 for the 80-high one. LowerRight starts at 1000 - 20 - 420 = 560.
// Expanded gives each child 540 / 3 = 180 more width and the full 190 height.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowLayout,
    ::testing::Values(RowCase{"UpperLeft",
                              TextAnchor::UpperLeft,
                              false,
                              {{20, 5, 100, 50}, {130, 5, 200, 80}, {340, 5, 100, 50}}},
                      RowCase{"MiddleCenter",
                              TextAnchor::MiddleCenter,
                              false,
                              {{290, 75, 100, 50}, {400, 60, 200, 80}, {610, 75, 100, 50}}},
                      RowCase{"LowerRight",
                              TextAnchor::LowerRight,
                              false,
                              {{560, 145, 100, 50}, {670, 115, 200, 80}, {880, 145, 100, 50}}},
                      RowCase{"Expanded",
                              TextAnchor::UpperLeft,
                              true,
                              {{20, 5, 280, 190}, {310, 5, 380, 190}, {700, 5, 280, 190}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One rule for choosing the number of columns. Only corners are listed, because the size of each
// child must equal the cell size.
struct GridCase {
  const char* name;
  GridConstraint constraint;
  int count;
  TextAnchor alignment;
  std::vector<Vec2> want;  // top-left corners of the five children
};
void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.name;
}

class GridLayout : public UiStage, public ::testing::WithParamInterface<GridCase> {};

// A 1000x600 grid, cells 100x50, spacing 10 x 20.
TEST_P(GridLayout, FillsRowsLeftToRight) {
  const GridCase& c = GetParam();
  GameObject* grid = Box("Grid", canvas, {0, 0, 1000, 600});
  auto* group = grid->AddComponent<GridLayoutGroup>();
  group->cellSize = {100, 50};
  group->spacing = {10, 20};
  group->constraint = c.constraint;
  group->constraintCount = c.count;
  group->childAlignment = c.alignment;
  std::vector<GameObject*> kids;
  // Children start at 30 x 30, so the 100 x 50 expected below shows that the grid resizes them as
  // well as moving them.
  for (int i = 0; i < 5; ++i) kids.push_back(Box("Cell" + std::to_string(i), grid, {0, 0, 30, 30}));
  Frame();
  for (size_t i = 0; i < kids.size(); ++i)
    ExpectRect(ScreenRectOf(kids[i]), {c.want[i].x, c.want[i].y, 100, 50}, kids[i]->name);
}

// Cells repeat every 110 pixels across and 70 down. TwoRows needs three columns for five children,
// so the second row holds two. Flexible fits all five, as 5 * 100 + 4 * 10 = 540 is under 1000.
// CentredBlock is 210 x 190, giving a corner at (395, 205), and its lone last cell stays in the
// left column instead of being centred.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(GridCase{"TwoColumns",
                               GridConstraint::FixedColumnCount,
                               2,
                               TextAnchor::UpperLeft,
                               {{0, 0}, {110, 0}, {0, 70}, {110, 70}, {0, 140}}},
                      GridCase{"TwoRows",
                               GridConstraint::FixedRowCount,
                               2,
                               TextAnchor::UpperLeft,
                               {{0, 0}, {110, 0}, {220, 0}, {0, 70}, {110, 70}}},
                      GridCase{"FlexibleFitsOneRow",
                               GridConstraint::Flexible,
                               0,
                               TextAnchor::UpperLeft,
                               {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}}},
                      GridCase{"CentredBlock",
                               GridConstraint::FixedColumnCount,
                               2,
                               TextAnchor::MiddleCenter,
                               {{395, 205}, {505, 205}, {395, 275}, {505, 275}, {395, 345}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiStage, RemovingTheLayoutLeavesChildrenWhereTheyAre) {
  GameObject* row = Box("Row", canvas, {0, 0, 1000, 200});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  GameObject* a = Box("A", row, {0, 0, 100, 50});
  GameObject* b = Box("B", row, {0, 0, 100, 50});
  GameObject* late = Box("Late", row, {0, 0, 100, 50});
  late->SetActive(false);
  Frame();
  late->SetActive(true);  // joins the row on the next frame
  Frame();
  // Third slot: two widths of 100 and two gaps of 10 come before it.
  ExpectRect(ScreenRectOf(late), {220, 0, 100, 50}, "activated child");

  // The tick after Destroy lets the removal take effect before the component is looked up.
  engine.Destroy(group);
  Frame();
  EXPECT_EQ(row->GetComponent<HorizontalLayoutGroup>(), nullptr);
  a->GetComponent<RectTransform>()->sizeDelta.x =
      300;  // would push the others right under a layout
  // Adding a child and resizing A both change the row, so a group that still acted would show up
  // here: B would move to 310 and this box would leave its spot.
  Box("New", row, {600, 100, 10, 10});
  Frame();
  Frame();
  ExpectRect(ScreenRectOf(a), {0, 0, 300, 50}, "A");
  ExpectRect(ScreenRectOf(b), {110, 0, 100, 50}, "B");
  ExpectRect(ScreenRectOf(late), {220, 0, 100, 50}, "Late");
  ExpectRect(ScreenRectOf(row->FindChild("New")), {600, 100, 10, 10}, "New");
}

}  // namespace
}  // namespace engine::ui::testing
