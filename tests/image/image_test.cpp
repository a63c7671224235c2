/*
 * Checks the in-memory image operations: flipping, channel conversion, validity and comparison.
 * Flips and conversions run on noise, where a misplaced row or channel is very likely to show, and
 * are compared with the untouched original. The comparison tests build small images with known
 * differences, so the expected fraction and maximum can be worked out by hand.
 */
#include "platform/image/image.h"

#include <gtest/gtest.h>

#include "tests/image/test_images.h"

namespace engine {
namespace {

using testing::MakeNoise;

TEST(ImageTest, FlipVerticalReversesRowsForOddAndEvenHeights) {
  // One row has nothing to swap, two rows form a single pair, and with five the middle row must
  // stay in place.
  for (int h : {1, 2, 5}) {
    SCOPED_TRACE(h);
    const Image original = MakeNoise(3, h, 4);
    Image flipped = original;
    flipped.FlipVertical();
    for (int y = 0; y < h; ++y) {
      EXPECT_TRUE(
          std::equal(flipped.Row(y), flipped.Row(y) + flipped.RowBytes(), original.Row(h - 1 - y)));
    }
    flipped.FlipVertical();
    EXPECT_EQ(flipped.pixels, original.pixels);
  }
}

TEST(ImageTest, ChannelConversionsKeepColourAndSetOpaqueAlpha) {
  const Image rgba = MakeNoise(5, 3, 4);
  const Image rgb = rgba.ToRGB();
  ASSERT_EQ(rgb.channels, 3);
  ASSERT_EQ(rgb.pixels.size(), 5u * 3u * 3u);
  const Image back = rgb.ToRGBA();
  ASSERT_EQ(back.channels, 4);
  // The same pixel sits at different offsets: the last, 14, starts at byte 42 in RGB and byte 56
  // in RGBA. Alpha is lost in ToRGB, so it comes back as 255, not as the original noise.
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(rgb.pixels[i * 3 + 0], rgba.pixels[i * 4 + 0]);
    EXPECT_EQ(rgb.pixels[i * 3 + 2], rgba.pixels[i * 4 + 2]);
    EXPECT_EQ(back.pixels[i * 4 + 1], rgba.pixels[i * 4 + 1]);
    EXPECT_EQ(back.pixels[i * 4 + 3], 255);
  }
}

TEST(ImageTest, ValidityChecksSizesAgree) {
  EXPECT_TRUE(Image(2, 2, 3).IsValid());
  EXPECT_FALSE(Image().IsValid());
  EXPECT_TRUE(Image().empty());
  EXPECT_FALSE(Image(2, 2, 2).IsValid());  // grey+alpha is not a layout we keep
  Image shortBuffer(2, 2, 4);
  // Leaves 15 bytes where 2 x 2 x 4 needs 16.
  shortBuffer.pixels.pop_back();
  EXPECT_FALSE(shortBuffer.IsValid());
}

struct DiffCase {
  const char* name;
  int tolerance;
  int changedPixels;  // pixels whose green channel is raised by 10
  double expectedFraction;
  // Largest channel difference, reported even when it lies within the tolerance.
  int expectedMax;
};

TEST(ImageTest, CompareImagesCountsPixelsOverTolerance) {
  // A pixel counts only when its difference exceeds the tolerance: 10 is over 9, giving 2 of 16
  // pixels, but not over 10, giving none.
  const DiffCase cases[] = {
      {"identical", 0, 0, 0.0, 0},
      {"two pixels over", 9, 2, 2.0 / 16.0, 10},
      {"within tolerance", 10, 2, 0.0, 10},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    Image a(4, 4, 3);
    Image b = a;
    for (int i = 0; i < c.changedPixels; ++i) b.pixels[static_cast<size_t>(i * 3 + 1)] += 10;
    const ImageDiff d = CompareImages(a, b, c.tolerance);
    EXPECT_TRUE(d.sameSize);
    EXPECT_DOUBLE_EQ(d.mismatchedFraction, c.expectedFraction);
    EXPECT_EQ(d.maxChannelDiff, c.expectedMax);
  }
}

TEST(ImageTest, CompareImagesTreatsMissingAlphaAsOpaque) {
  Image rgba = Image(2, 1, 3).ToRGBA();
  EXPECT_EQ(CompareImages(Image(2, 1, 3), rgba, 0).maxChannelDiff, 0);
  // The RGB side counts as alpha 255, so the difference is 255 - 55 = 200, in one pixel of two.
  rgba.pixels[3] = 55;  // first pixel half transparent
  const ImageDiff d = CompareImages(Image(2, 1, 3), rgba, 0);
  EXPECT_EQ(d.maxChannelDiff, 200);
  EXPECT_DOUBLE_EQ(d.mismatchedFraction, 0.5);
}

TEST(ImageTest, CompareImagesReportsSizeMismatch) {
  // Tolerance 255 accepts any channel difference, so only the size can cause the mismatch.
  const ImageDiff d = CompareImages(Image(4, 4, 3), Image(4, 5, 3), 255);
  EXPECT_FALSE(d.sameSize);
  EXPECT_EQ(d.mismatchedFraction, 1.0);
  EXPECT_FALSE(CompareImages(Image(4, 4, 3), Image(), 255).sameSize);
}

}  // namespace
}  // namespace engine
