// The painting kit: distances have the right sign and size, edges are anti-aliased with the right
// area, the fast paths (block skipping, threads, coarse canvases) draw what the plain path draws,
// and clear pixels next to a shape take its colour.
#include "art/textures/paint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace paint = art::paint;
using paint::Canvas;
using paint::Rgba;
using paint::Vec2;

// Distances are negative inside a shape, zero on its edge and positive outside.
TEST(Distances, SignAndSizeOfTheBasicShapes) {
  struct Case {
    const char* what;
    float got, want;
  };
  // The same corners in opposite order: the sign must not depend on the direction in which a
  // polygon is listed.
  const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Vec2 backwards[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const paint::Outline star = paint::StarOutline({0, 0}, 10, 0.5f, 5);
  // The box is given by its half size, so the point (8, 7) lies 3 and 4 beyond the corner (5, 3),
  // which makes 5. The capsule's point is 4 from the line, less the radius 1. The star centre row
  // compares the distance with itself capped at zero, so it only checks the sign.
  const Case cases[] = {
      {"circle centre", paint::Circle({0, 0}, {0, 0}, 5), -5},
      {"circle outside", paint::Circle({8, 0}, {0, 0}, 5), 3},
      {"box side", paint::Box({7, 0}, {0, 0}, {5, 3}), 2},
      {"box corner", paint::Box({8, 7}, {0, 0}, {5, 3}), 5},
      {"rounded box inside", paint::Box({0, 0}, {0, 0}, {5, 3}, 1), -3},
      {"capsule", paint::Capsule({5, 4}, {0, 0}, {10, 0}, 1), 3},
      {"polygon inside", paint::Polygon({5, 4}, square), -4},
      {"polygon outside", paint::Polygon({15, 5}, square), 5},
      {"either winding", paint::Polygon({5, 4}, backwards), -4},
      {"star tip", star({0, -10}), 0},
      {"star centre", std::min(star({0, 0}), 0.0f), star({0, 0})},
      {"ellipse edge", paint::Ellipse({6, 0}, {0, 0}, {6, 3}), 0},
      {"ellipse beyond", paint::Ellipse({0, 5}, {0, 0}, {6, 3}), 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 0.05f) << c.what;
  EXPECT_LT(star({0, 0}), 0);
  EXPECT_GT(star({9, -9}), 0) << "between two points is outside";
  EXPECT_LT(paint::Heart({50, 50}, {50, 50}, 80), 0);
  EXPECT_GT(paint::Heart({50, 10}, {50, 50}, 80), 0) << "the notch at the top is outside";
}

// Covered area of an image in pixels.
double Coverage(const engine::Image& img) {
  double sum = 0;
  // Starting at byte 3 and stepping by 4 reads only the alphas; a half-covered edge pixel adds
  // about 0.5.
  for (size_t i = 3; i < img.pixels.size(); i += 4) sum += img.pixels[i] / 255.0;
  return sum;
}

TEST(Canvas, CircleEdgesAreSmoothAndTheAreaIsRight) {
  Canvas c(64, 64);
  c.Fill([](Vec2 p) { return paint::Circle(p, {32, 32}, 20); }, paint::kWhite);
  const auto img = c.Finish();
  // A radius of 20 gives an area of 400 pi, about 1257 pixels, and one percent allows about 12.6
  // either way.
  EXPECT_NEAR(Coverage(*img), engine::kPi * 400, engine::kPi * 400 * 0.01);
  EXPECT_EQ(img->Row(32)[32 * 4 + 3], 255);
  EXPECT_EQ(img->Row(2)[2 * 4 + 3], 0);
  int partial = 0;
  for (size_t i = 3; i < img->pixels.size(); i += 4)
    partial += img->pixels[i] > 0 && img->pixels[i] < 255;
  // The circumference is about 126 pixels, so 60 asks for soft pixels along roughly half of it.
  EXPECT_GT(partial, 60) << "an edge of soft pixels all the way round";
}

TEST(Canvas, FastPathsPaintWhatThePlainPathPaints) {
  auto shapes = [](Canvas& c, paint::Area area) {
    c.FillVertical(
        [](Vec2 p) {
          return paint::Circle(p, {40, 40}, 25);
        },
        {1, 0, 0, 1}, {0, 0, 1, 1}, 15, 65, 1, area);
    c.Fill([](Vec2 p) { return paint::Box(p, {50, 45}, {12, 30}, 6); }, {0, 1, 0, 0.5f}, 4, area);
  };
  // Small areas are painted pixel by pixel; the whole of a big canvas goes by blocks and threads.
  Canvas plain(600, 600), fast(600, 600);
  // The three areas must not overlap, because the half-transparent box would be blended twice
  // where they did. Both shapes cross the seams at 60, so a mismatch between areas would show.
  shapes(plain, {0, 0, 60, 60});
  shapes(plain, {60, 0, 100, 100});
  shapes(plain, {0, 60, 60, 100});
  shapes(fast, {});
  const auto a = plain.Finish(), b = fast.Finish();
  int worst = 0;
  for (size_t i = 0; i < a->pixels.size(); ++i)
    worst = std::max(worst, std::abs(a->pixels[i] - b->pixels[i]));
  // One step out of 255 is left for rounding.
  EXPECT_LE(worst, 1);
}

TEST(Canvas, CoarseCanvasGivesTheFullSizePicture) {
  Canvas coarse(100, 60, 2), fine(100, 60);
  // Both canvases get the same coordinates: shapes are given in full-size pixels, whatever the
  // coarseness.
  for (Canvas* c : {&coarse, &fine})
    c->Fill([](Vec2 p) { return paint::Circle(p, {50, 30}, 20); }, paint::kWhite);
  const auto a = coarse.Finish(), b = fine.Finish();
  EXPECT_EQ(a->width, 100);
  EXPECT_EQ(a->height, 60);
  EXPECT_NEAR(Coverage(*a), Coverage(*b), Coverage(*b) * 0.03);
}

TEST(Canvas, ClearPixelsBesideAShapeTakeItsColour) {
  Canvas c(32, 32);
  c.Fill([](Vec2 p) { return paint::Box(p, {16, 16}, {6, 6}); }, {1, 0, 0, 1});
  const auto img = c.Finish();
  // The box covers columns 10 to 21, so column 23 is the second clear one. Its hidden colour
  // matters when a scaled picture is filtered: black there would leave a dark fringe.
  const uint8_t* beside = img->Row(16) + 23 * 4;  // clear, the second pixel right of the box
  EXPECT_EQ(beside[3], 0);
  EXPECT_EQ(beside[0], 255);
  EXPECT_EQ(beside[1], 0);
}

TEST(Canvas, OddSizesAndEmptyAreasAreHarmless) {
  Canvas tiny(0, -5);
  // Sizes below one are raised to one, so there is always a pixel to paint.
  EXPECT_EQ(tiny.width(), 1);
  // One area misses the canvas and the next reaches far beyond it; both must be clipped before any
  // pixel is written.
  tiny.Fill([](Vec2 p) { return paint::Circle(p, {0, 0}, 3); }, paint::kWhite, 1, {10, 10, 5, 5});
  tiny.Fill(
      [](Vec2 p) {
        return paint::Circle(p, {0, 0}, 3);
      },
      paint::kWhite, 1, {-50, -50, 200, 200});
  EXPECT_TRUE(tiny.Finish()->IsValid());
}

}  // namespace
