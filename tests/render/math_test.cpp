// Camera and pose matrices, and where the portrait canvas lands in windows of other shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/letterbox.h"
#include "platform/render/mat4.h"

namespace engine {
namespace {

// Checks the matrix and letterbox arithmetic on plain numbers, with no window or GL context. The
// matrix tests transform points with known results or multiply a matrix by its inverse and expect
// the identity, using the two helpers here with a small tolerance. The letterbox tests fit the
// 1080 by 1920 canvas into windows of several shapes and map points between window and reference
// coordinates, in both directions where the window is not empty.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectIdentity(const Mat4& m, float eps = 1e-4f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.at(r, c), r == c ? 1.0f : 0.0f, eps) << r << "," << c;
}

TEST(Mat4Test, TrsAppliesScaleThenRotationThenTranslation) {
  // A quarter turn about Y together with unequal offsets makes a wrong order visible: moving
  // before turning would give a different point.
  const Quat q = Quat::AngleAxis(90, {0, 1, 0});
  const Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 2, 2});
  // (1,0,0) scaled to (2,0,0), turned 90 degrees about Y to (0,0,-2), then moved.
  ExpectNear(m.TransformPoint({1, 0, 0}), {1, 2, 1});
  // Same as the quaternion itself would do.
  ExpectNear(Mat4::Rotation(q).TransformVector({0.3f, -0.5f, 0.8f}), q * Vec3{0.3f, -0.5f, 0.8f});
  // The rightmost matrix acts on the point first, so this product scales, rotates and then
  // translates.
  EXPECT_EQ(Mat4::Translation({1, 2, 3}) * Mat4::Rotation(q) * Mat4::Scaling({2, 2, 2}), m);
}

TEST(Mat4Test, InverseUndoesPosesAndRefusesSingular) {
  const Mat4 poses[] = {
      Mat4::TRS({1, -2, 5}, Quat::Euler({30, 45, 10}), {1, 2, 0.5f}),
      Mat4::Perspective(60, 0.5625f, 0.1f, 100),
      Mat4::LookAt({3, 4, 5}, {0, 1, 0}, {0, 1, 0}),
  };
  for (const Mat4& m : poses) {
    // Starts as the opposite of the expected answer, here and for the singular case below, so
    // Inverse has to write the flag itself.
    bool ok = false;
    ExpectIdentity(m * m.Inverse(&ok));
    EXPECT_TRUE(ok);
  }
  bool ok = true;
  // A zero scale flattens Y, which cannot be undone. The result is then the identity, with the
  // flag set to false.
  ExpectIdentity(Mat4::Scaling({1, 0, 1}).Inverse(&ok));
  EXPECT_FALSE(ok);
}

TEST(Mat4Test, ViewOfAPoseIsItsInverse) {
  const Vec3 pos{2, 3, 8};
  const Quat rot = Quat::Euler({-15, 20, 0});
  const Mat4 view = Mat4::View(pos, rot);
  // A view matrix takes world points into camera space, so the camera's own pose followed by its
  // view must cancel out. The scale is one because View takes only a position and a rotation.
  ExpectIdentity(view * Mat4::TRS(pos, rot, Vec3::One()));
  ExpectNear(view.TransformPoint(pos), {0, 0, 0});
}

TEST(Mat4Test, LookAtPutsTheTargetStraightAhead) {
  const Mat4 view = Mat4::LookAt({0, 3, 9}, {0, 1, 0}, {0, 1, 0});
  ExpectNear(view.TransformPoint({0, 3, 9}), {0, 0, 0});
  // The target is 2 below and 9 in front of the eye, so it must appear on the axis at sqrt(4 +
  // 81), about 9.22 units.
  const Vec3 t = view.TransformPoint({0, 1, 0});
  EXPECT_NEAR(t.x, 0, 1e-4f);
  EXPECT_NEAR(t.y, 0, 1e-4f);
  EXPECT_NEAR(t.z, -std::sqrt(4.0f + 81.0f), 1e-4f);  // ahead is -Z
  // Straight down along the up vector still gives a usable matrix.
  bool ok = false;
  // The view direction is parallel to the up vector, so their cross product is zero and gives no
  // sideways axis. A matrix built from it would be singular, which Inverse would report.
  Mat4::LookAt({0, 5, 0}, {0, 0, 0}, {0, 1, 0}).Inverse(&ok);
  EXPECT_TRUE(ok);
}

TEST(Mat4Test, PerspectiveMapsNearFarAndFieldOfView) {
  const Mat4 p = Mat4::Perspective(90, 0.5f, 1, 10);
  // TransformPoint has to divide by w for this to hold: the near plane at 1 maps to -1 and the far
  // plane at 10 to +1, as GL expects.
  EXPECT_NEAR(p.TransformPoint({0, 0, -1}).z, -1, 1e-5f);
  EXPECT_NEAR(p.TransformPoint({0, 0, -10}).z, 1, 1e-5f);
  // 90 degrees vertical: at distance 2 the top edge is y = 2; half as wide as tall.
  EXPECT_NEAR(p.TransformPoint({0, 2, -2}).y, 1, 1e-5f);
  EXPECT_NEAR(p.TransformPoint({1, 0, -2}).x, 1, 1e-5f);
}

// A window size, then the offset and size of the canvas expected inside it.
struct LetterboxCase {
  int w, h;
  int x, y, cw, ch;
};

class LetterboxTest : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheCanvasAndMapsBothWays) {
  const LetterboxCase& c = GetParam();
  // For 1000 by 1000 the width is 1000 * 1080 / 1920 = 562.5, rounded to 563, and the left bar is
  // 437 / 2, cut to 218. In a 1 by 1 window the width of 0.5625 rounds up to 1, so the canvas does
  // not vanish.
  const Letterbox b = Letterbox::Fit(c.w, c.h);
  EXPECT_EQ(b.x, c.x);
  EXPECT_EQ(b.y, c.y);
  EXPECT_EQ(b.width, c.cw);
  EXPECT_EQ(b.height, c.ch);
  // The canvas corners are the reference corners.
  const Vec2 tl = b.ToReference({static_cast<float>(b.x), static_cast<float>(b.y)});
  EXPECT_NEAR(tl.x, 0, 1e-3f);
  EXPECT_NEAR(tl.y, 0, 1e-3f);
  const Vec2 br =
      b.ToReference({static_cast<float>(b.x + b.width), static_cast<float>(b.y + b.height)});
  // Rounding leaves 563 by 1000 not quite 9:16, so each axis needs its own scale for this corner
  // to land on the reference corner.
  EXPECT_NEAR(br.x, 1080, 1e-2f);
  EXPECT_NEAR(br.y, 1920, 1e-2f);
  // The last point lies off the canvas, so neither direction may clamp. In the 1 by 1 window a
  // reference unit is under a thousandth of a pixel, so FromReference must not round to whole
  // pixels either.
  for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1079, 10}, Vec2{-50, 2000}}) {
    const Vec2 back = b.ToReference(b.FromReference(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LetterboxTest,
    testing::Values(LetterboxCase{540, 960, 0, 0, 540, 960},        // exact, half size
                    LetterboxCase{1080, 1920, 0, 0, 1080, 1920},    // reference itself
                    LetterboxCase{1000, 1000, 218, 0, 563, 1000},   // square: side bars
                    LetterboxCase{1920, 1080, 656, 0, 608, 1080},   // landscape monitor
                    LetterboxCase{1080, 2400, 0, 240, 1080, 1920},  // tall phone: top/bottom
                    LetterboxCase{1, 1, 0, 0, 1, 1}));

TEST(LetterboxTest, PointsOnTheBarsMapOutsideTheCanvas) {
  // The canvas covers columns 218 to 780. Column 100 maps to (100 - 218) * 1080 / 563, about -226,
  // and column 950 to about 1404.
  const Letterbox b = Letterbox::Fit(1000, 1000);
  EXPECT_FALSE(b.OnCanvas({100, 500}));
  EXPECT_TRUE(b.OnCanvas({500, 500}));
  EXPECT_LT(b.ToReference({100, 500}).x, 0);
  EXPECT_GT(b.ToReference({950, 500}).x, 1080);
}

TEST(LetterboxTest, EmptySurfaceDoesNotDivideByZero) {
  // With no canvas there is no scale to divide by, so each point maps to the origin and none
  // counts as on the canvas, not even (0, 0).
  const Letterbox b = Letterbox::Fit(0, 0);
  EXPECT_TRUE(b.empty());
  const Vec2 p = b.ToReference({10, 10});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_FALSE(b.OnCanvas({0, 0}));
}

}  // namespace
}  // namespace engine
