// Shapes of UI quads: how much of the rect a fill covers and where, and nine-slice corners.
#include "platform/render/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::gfx {
namespace {

// Twice the signed area of triangle o, a, b. The sign tells on which side of the line from o to a
// the point b lies, and zero means on the line: (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Takes the vertices as separate triangles, three at a time. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a matching sum also speaks against
// overlaps.
float Area(const std::vector<UIVertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    area += std::fabs(Cross(v[i].position, v[i + 1].position, v[i + 2].position)) * 0.5f;
  }
  return area;
}

// A point is outside a triangle when its three edge values have mixed signs, whichever way the
// triangle winds. Points on an edge count as covered, so the tests probe well away from the edges.
bool Covers(const std::vector<UIVertex>& v, Vec2 p) {
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const float d1 = Cross(v[i].position, v[i + 1].position, p);
    const float d2 = Cross(v[i + 1].position, v[i + 2].position, p);
    const float d3 = Cross(v[i + 2].position, v[i].position, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// A quad with no texture borders can keep the 1x1 default size; the nine-slice tests pass a real
// one. Every result must consist of whole triangles.
std::vector<UIVertex> Build(const UIQuad& q, int tw = 1, int th = 1) {
  std::vector<UIVertex> v;
  AppendUIQuad(q, tw, th, &v);
  EXPECT_EQ(v.size() % 3, 0u);
  return v;
}

// Side 400 at (100, 200), so the full area is 160000 and a fraction u of the width lies at x = 100
// + 400u.
UIQuad Square(FillMethod fill, FillOrigin origin, float amount) {
  UIQuad q;
  q.rect = {100, 200, 400, 400};
  q.fill = fill;
  q.fill_origin = origin;
  q.fill_amount = amount;
  return q;
}

// The two points lie on either side of the expected cut, so a fill with the right area in the
// wrong place still fails. A left fill of 0.3 must cover x = 0.25 and leave out 0.35.
struct FillCase {
  FillMethod fill;
  FillOrigin origin;
  bool clockwise;
  float amount;
  float area_fraction;
  Vec2 inside, outside;  // in the unit square of the rect, y down
};

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversTheRightPart) {
  const FillCase& c = GetParam();
  UIQuad q = Square(c.fill, c.origin, c.amount);
  q.clockwise = c.clockwise;
  const auto v = Build(q);
  EXPECT_NEAR(Area(v), c.area_fraction * 400 * 400, 1.0f);
  // Maps the unit square onto the rect: {0.25, 0.5} becomes (200, 400).
  auto at = [&](Vec2 u) { return Vec2{100 + u.x * 400, 200 + u.y * 400}; };
  EXPECT_TRUE(Covers(v, at(c.inside)));
  EXPECT_FALSE(Covers(v, at(c.outside)));
}

using FM = FillMethod;
using FO = FillOrigin;
// With y down, a clockwise quarter from the top is the top-right one, and counter-clockwise it is
// the top-left. The full circle leaves nothing uncovered inside, so its outside point lies beyond
// the rect at x = -0.1.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    testing::Values(
        FillCase{FM::kHorizontal, FO::kLeft, true, 0.3f, 0.3f, {0.25f, 0.5f}, {0.35f, 0.5f}},
        FillCase{FM::kHorizontal, FO::kRight, true, 0.3f, 0.3f, {0.75f, 0.5f}, {0.65f, 0.5f}},
        FillCase{FM::kVertical, FO::kBottom, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
        FillCase{FM::kVertical, FO::kTop, true, 0.25f, 0.25f, {0.5f, 0.1f}, {0.5f, 0.3f}},
        // Radial from 12 o'clock: an eighth reaches the top-right corner exactly.
        FillCase{FM::kRadial360, FO::kTop, true, 0.125f, 0.125f, {0.6f, 0.1f}, {0.4f, 0.1f}},
        FillCase{FM::kRadial360, FO::kTop, true, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        FillCase{FM::kRadial360, FO::kTop, true, 0.5f, 0.5f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        FillCase{FM::kRadial360, FO::kTop, true, 0.75f, 0.75f, {0.25f, 0.75f}, {0.25f, 0.25f}},
        FillCase{FM::kRadial360, FO::kTop, false, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        FillCase{FM::kRadial360, FO::kBottom, true, 0.25f, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        FillCase{FM::kRadial360, FO::kTop, true, 1.0f, 1.0f, {0.1f, 0.1f}, {-0.1f, 0.5f}}));

// NaN compares false with everything, so a plain "amount <= 0" test would let it through to the
// geometry.
TEST(UIGeometryTest, EmptyOrBrokenFillsDrawNothing) {
  for (float amount : {0.0f, -1.0f, std::nanf("")}) {
    for (FM fill : {FM::kHorizontal, FM::kVertical, FM::kRadial360}) {
      EXPECT_TRUE(Build(Square(fill, FO::kLeft, amount)).empty()) << amount;
    }
  }
  UIQuad broken;
  broken.rect = {0, 0, std::nanf(""), 10};
  EXPECT_TRUE(Build(broken).empty());
  // Amounts past one are a full quad.
  EXPECT_NEAR(Area(Build(Square(FM::kRadial360, FO::kTop, 3.0f))), 160000, 1.0f);
}

TEST(UIGeometryTest, FillKeepsTextureCoordinatesWithThePixels) {
  UIQuad q = Square(FM::kHorizontal, FO::kLeft, 0.5f);
  // The third value is a width, not a right edge: at the cut, x = 300, s is 0.5 and u is 0.2 + 0.4
  // * 0.5 = 0.4.
  q.uv = {0.2f, 0.0f, 0.4f, 1.0f};
  for (const UIVertex& v : Build(q)) {
    // Half the width of the rect shows half the width of the picture.
    const float s = (v.position.x - 100) / 400;
    EXPECT_NEAR(v.uv.x, 0.2f + 0.4f * s, 1e-5f);
    EXPECT_LE(v.position.x, 300.001f);
  }
}

TEST(UIGeometryTest, NineSliceKeepsCornersAtTheirSize) {
  UIQuad q;
  q.rect = {0, 0, 600, 300};
  q.slice = {20, 10, 30, 40};
  q.slice_scale = 2;
  // The left border of 20 texels at scale 2 ends at x = 40, where u = 20 / 100. The bottom border
  // of 40 starts at y = 300 - 80 = 220, where v = 1 - 40 / 100 = 0.6.
  const auto v = Build(q, 100, 100);
  // Nine cells of two triangles each.
  EXPECT_EQ(v.size(), 9u * 6u);
  EXPECT_NEAR(Area(v), 600 * 300, 1.0f);
  // Every vertex on the inner grid lines carries the border's texture coordinate.
  bool saw_left = false, saw_bottom = false;
  for (const UIVertex& p : v) {
    if (std::fabs(p.position.x - 40) < 1e-3f) {
      saw_left = true;
      EXPECT_NEAR(p.uv.x, 0.2f, 1e-5f);
    }
    if (std::fabs(p.position.y - 220) < 1e-3f) {
      saw_bottom = true;
      EXPECT_NEAR(p.uv.y, 0.6f, 1e-5f);
    }
  }
  // Without these flags the checks in the loop would pass even if no vertex lay on the grid lines.
  EXPECT_TRUE(saw_left);
  EXPECT_TRUE(saw_bottom);
}

TEST(UIGeometryTest, NineSliceSmallerThanItsBordersShrinksThem) {
  UIQuad q;
  q.rect = {0, 0, 40, 40};
  // Two borders of 30 need 60 but only 40 is there, so each has to shrink to 20 and the middle
  // vanishes.
  q.slice = {30, 30, 30, 30};
  const auto v = Build(q, 90, 90);
  EXPECT_NEAR(Area(v), 1600, 0.5f);
  for (const UIVertex& p : v) {
    EXPECT_GE(p.position.x, -1e-3f);
    EXPECT_LE(p.position.x, 40.001f);
  }
  // With no middle left only the four corners remain.
  EXPECT_EQ(v.size(), 4u * 6u);
}

TEST(UIGeometryTest, FilledNineSliceBarCoversItsShare) {
  // The cut falls at x = 100 + 0.6 * 400 = 340, and what remains must be 96000 in area.
  UIQuad q = Square(FM::kHorizontal, FO::kLeft, 0.6f);
  q.slice = {40, 40, 40, 40};
  const auto v = Build(q, 96, 96);
  EXPECT_NEAR(Area(v), 0.6f * 160000, 1.0f);
}

TEST(UIGeometryTest, RotatedQuadFollowsItsCorners) {
  UIQuad q;
  // The corners go clockwise from the one that stands for the rect's top-left. In the quad's own
  // unit square, (70, 40) is u = 0.6, v = 0.2, and (30, 40) is u = 0.2, v = 0.6.
  q.corners = std::array<Vec2, 4>{Vec2{50, 0}, Vec2{100, 50}, Vec2{50, 100}, Vec2{0, 50}};
  q.fill = FM::kRadial360;
  q.fill_origin = FO::kTop;
  q.fill_amount = 0.25f;
  const auto v = Build(q);
  // A quarter of a diamond of side sqrt(2) * 50.
  EXPECT_NEAR(Area(v), 5000 * 0.25f, 1.0f);
  // Its top edge runs from (50, 0) to (100, 50), so the first quarter lies on that side.
  EXPECT_TRUE(Covers(v, {70, 40}));
  EXPECT_FALSE(Covers(v, {30, 40}));
}

}  // namespace
}  // namespace engine::gfx
