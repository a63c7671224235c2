// Text measuring and layout with the game's font (no GPU needed).
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/file_io.h"

namespace engine::gfx {
namespace {

class FontTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = Font::LoadDefault(&error_); }
  static void TearDownTestSuite() { font_.reset(); }
  void SetUp() override {
    if (!font_) GTEST_SKIP() << "no font installed: " << error_;
  }
  static inline std::unique_ptr<Font> font_;
  static inline std::string error_;
};

TEST_F(FontTest, WiderTextMeasuresWiderAndScalesWithSize) {
  const Vec2 short_text = font_->Measure("Hi", 48);
  const Vec2 long_text = font_->Measure("Hi there", 48);
  EXPECT_GT(short_text.x, 0);
  EXPECT_GT(long_text.x, short_text.x);
  EXPECT_FLOAT_EQ(long_text.y, short_text.y);
  EXPECT_NEAR(font_->Measure("Hi there", 96).x, 2 * long_text.x, 0.01f);
  EXPECT_FLOAT_EQ(short_text.y, font_->LineHeight(48));
  // Trailing spaces do not widen a line; a newline adds one.
  EXPECT_FLOAT_EQ(font_->Measure("Hi   ", 48).x, short_text.x);
  EXPECT_FLOAT_EQ(font_->Measure("Hi\nHi", 48).y, 2 * font_->LineHeight(48));
  EXPECT_EQ(font_->Measure("", 48).x, 0);
  EXPECT_EQ(font_->Measure("Hi", -3).x, 0);
}

TEST_F(FontTest, InlineIconIsOneLineHeightSquare) {
  const float line = font_->LineHeight(60);
  EXPECT_NEAR(font_->Measure("<sprite=0>", 60).x, line, 1e-3f);
  EXPECT_NEAR(font_->Measure("<sprite=3><sprite=12>", 60).x, 2 * line, 1e-3f);
  EXPECT_NEAR(font_->Measure("x<sprite=0>", 60).x, font_->Measure("x", 60).x + line, 1e-3f);
  // Broken tags are plain text.
  EXPECT_GT(font_->Measure("<sprite=>", 60).x, line);
  EXPECT_GT(font_->Measure("<sprite=1", 60).x, line);

  TextStyle style;
  style.size = 60;
  const TextLayout layout = font_->Layout("<sprite=2>", {0, 0, 500, 200}, style);
  ASSERT_EQ(layout.quads.size(), 1u);
  EXPECT_EQ(layout.quads[0].icon, 2);
  EXPECT_NEAR(layout.quads[0].rect.width, line, 1e-3f);
  EXPECT_NEAR(layout.quads[0].rect.height, line, 1e-3f);
}

TEST_F(FontTest, WrapsAtSpacesWithinTheWidth) {
  const std::string text = "Sing your heart out and the crowd will follow";
  const float width = font_->Measure("Sing your heart", 40).x + 1;
  const Vec2 block = font_->Measure(text, 40, width);
  EXPECT_LE(block.x, width);
  EXPECT_GE(block.y, 3 * font_->LineHeight(40));
  TextStyle style;
  style.size = 40;
  const TextLayout layout = font_->Layout(text, {10, 20, width, 1000}, style);
  EXPECT_EQ(layout.line_count, static_cast<int>(block.y / font_->LineHeight(40) + 0.5f));
  // Glyph cells carry a margin for outlines; the ink inside them stays within the rect.
  const float margin = 40.0f * Font::kSpread / Font::kAtlasEm;
  for (const TextQuad& q : layout.quads) {
    EXPECT_GE(q.rect.x + margin, 10 - 1.0f);
    EXPECT_LE(q.rect.x + q.rect.width - margin, 10 + width + 1.0f);
  }
  // One word longer than the width is broken rather than spilling out.
  const float narrow = font_->Measure("WWW", 40).x;
  EXPECT_LE(font_->Measure("WWWWWWWWW", 40, narrow).x, narrow + 0.01f);
}

struct AlignCase {
  HAlign h;
  VAlign v;
  float left, top;  // expected block position in a 1000x600 rect at (0,0) for a w x h block
};

TEST_F(FontTest, AlignsTheBlockInItsRect) {
  TextStyle style;
  style.size = 50;
  style.wrap = false;
  const Vec2 block = font_->Measure("Encore", 50);
  const AlignCase cases[] = {
      {HAlign::kLeft, VAlign::kTop, 0, 0},
      {HAlign::kCenter, VAlign::kMiddle, (1000 - block.x) / 2, (600 - block.y) / 2},
      {HAlign::kRight, VAlign::kBottom, 1000 - block.x, 600 - block.y},
  };
  for (const AlignCase& c : cases) {
    style.align = c.h;
    style.valign = c.v;
    const TextLayout layout = font_->Layout("Encore", {0, 0, 1000, 600}, style);
    EXPECT_NEAR(layout.bounds.x, c.left, 0.01f);
    EXPECT_NEAR(layout.bounds.y, c.top, 0.01f);
    EXPECT_NEAR(layout.bounds.width, block.x, 0.01f);
    ASSERT_FALSE(layout.quads.empty());
  }
}

TEST_F(FontTest, ShrinkToFitMakesLongTextFit) {
  TextStyle style;
  style.size = 120;
  style.wrap = false;
  style.shrink_to_fit = true;
  const TextLayout layout = font_->Layout("A very long title", {0, 0, 300, 200}, style);
  EXPECT_LT(layout.font_size, 120);
  EXPECT_LE(layout.size.x, 300.5f);
  style.shrink_to_fit = false;
  EXPECT_EQ(font_->Layout("A very long title", {0, 0, 300, 200}, style).font_size, 120);
}

TEST_F(FontTest, GlyphsGoIntoTheAtlasOnceWhenLaidOut) {
  TextStyle style;
  const int before = font_->glyph_count();
  font_->Measure("qz", 30);
  const TextLayout a = font_->Layout("qzq", {0, 0, 500, 100}, style);
  ASSERT_EQ(a.quads.size(), 3u);
  // The same letter reuses its atlas cell, and the cell holds a distance field: an inside value
  // near the middle, the outside value at the border.
  EXPECT_EQ(a.quads[0].atlas.x, a.quads[2].atlas.x);
  EXPECT_NE(a.quads[0].atlas.x, a.quads[1].atlas.x);
  const auto& px = font_->atlas_pixels();
  const TextQuad& q = a.quads[1];
  auto at = [&](float x, float y) {
    return px[static_cast<size_t>(q.atlas.y + y) * Font::kAtlasSize +
              static_cast<size_t>(q.atlas.x + x)];
  };
  EXPECT_EQ(at(0, 0), 0);
  uint8_t peak = 0;
  for (float y = 0; y < q.atlas.height; ++y)
    for (float x = 0; x < q.atlas.width; ++x) peak = std::max(peak, at(x, y));
  EXPECT_GT(peak, 150);
  EXPECT_GE(font_->glyph_count(), before + 2);
}

// The atlas starts small and grows downwards as glyphs come: cells already placed keep their
// place and their pixels.
TEST(FontAtlasTest, GrowsAsGlyphsComeAndKeepsTheOnesPlaced) {
  std::string error;
  std::unique_ptr<Font> font = Font::LoadDefault(&error);
  if (!font) GTEST_SKIP() << error;
  EXPECT_EQ(font->atlas_height(), Font::kAtlasFirstHeight);
  TextStyle style;
  style.size = 40;
  style.wrap = false;
  const TextQuad first = font->Layout("Q", {0, 0, 500, 100}, style).quads.at(0);
  auto cell = [&](const TextQuad& q) {
    std::vector<uint8_t> out;
    for (int y = 0; y < static_cast<int>(q.atlas.height); ++y)
      for (int x = 0; x < static_cast<int>(q.atlas.width); ++x)
        out.push_back(font->atlas_pixels()[static_cast<size_t>(q.atlas.y + y) * Font::kAtlasSize +
                                           static_cast<size_t>(q.atlas.x + x)]);
    return out;
  };
  const std::vector<uint8_t> before = cell(first);
  std::string many;
  for (char c = '!'; c <= '~'; ++c) many += c;
  many += "\u00e0\u00e1\u00e2\u00e4\u00e7\u00e8\u00e9\u00ea\u00eb\u00ee\u00ef\u00f1\u00f4\u00f6\u00f9\u00fa\u00fc\u00c0\u00c9\u00d6\u00dc\u00df";
  font->Layout(many, {0, 0, 100000, 100}, style);
  EXPECT_GT(font->atlas_height(), Font::kAtlasFirstHeight);
  EXPECT_LE(font->atlas_height(), Font::kAtlasSize);
  EXPECT_EQ(font->atlas_pixels().size(), static_cast<size_t>(Font::kAtlasSize) * font->atlas_height());
  const TextQuad again = font->Layout("Q", {0, 0, 500, 100}, style).quads.at(0);
  EXPECT_EQ(again.atlas.x, first.atlas.x);
  EXPECT_EQ(again.atlas.y, first.atlas.y);
  EXPECT_EQ(cell(again), before);
}

// A saved atlas is taken back by a fresh font of the same file, which then lays text out on the
// kept glyphs without drawing them again; a file of another build, another font file, a damaged
// file or a font that has drawn glyphs of its own leaves the font as it was.
TEST(FontAtlasTest, KeptAtlasIsTakenBackOnlyWhenItFits) {
  namespace fs = std::filesystem;
  std::string error;
  std::unique_ptr<Font> drawn = Font::LoadDefault(&error);
  if (!drawn) GTEST_SKIP() << error;
  TextStyle style;
  style.size = 40;
  style.wrap = false;
  const Rect rect{0, 0, 100000, 100};
  const TextLayout want = drawn->Layout("Encore!", rect, style);
  const fs::path dir = fs::path(testing::TempDir()) / "kept_atlas";
  fs::create_directories(dir);
  const fs::path file = dir / "glyphs.atlas";
  ASSERT_TRUE(drawn->SaveAtlas(file, "build 1", &error)) << error;

  std::unique_ptr<Font> fresh = Font::Load(drawn->path(), &error);
  ASSERT_TRUE(fresh);
  ASSERT_TRUE(fresh->LoadAtlas(file, "build 1"));
  EXPECT_EQ(fresh->atlas_pixels(), drawn->atlas_pixels());
  const TextLayout got = fresh->Layout("Encore!", rect, style);
  ASSERT_EQ(got.quads.size(), want.quads.size());
  for (size_t i = 0; i < got.quads.size(); ++i) {
    EXPECT_FLOAT_EQ(got.quads[i].rect.x, want.quads[i].rect.x) << i;
    EXPECT_FLOAT_EQ(got.quads[i].atlas.x, want.quads[i].atlas.x) << i;
    EXPECT_FLOAT_EQ(got.quads[i].atlas.y, want.quads[i].atlas.y) << i;
  }
  EXPECT_EQ(fresh->atlas_pixels(), drawn->atlas_pixels()) << "the kept glyphs were drawn again";
  // Glyphs it did not keep are still drawn when asked for.
  EXPECT_FALSE(fresh->Layout("xyz", rect, style).quads.empty());
  EXPECT_NE(fresh->atlas_pixels(), drawn->atlas_pixels());

  const fs::path copy = dir / "same_font_elsewhere.ttf";
  fs::copy_file(drawn->path(), copy, fs::copy_options::overwrite_existing);
  const std::optional<std::vector<uint8_t>> kept = ReadFileBytes(file);
  ASSERT_TRUE(kept);
  struct Case {
    const char* what;
    fs::path font;
    const char* maker;
    std::function<void(std::vector<uint8_t>&)> damage;
    bool drawFirst;
  };
  const Case cases[] = {
      {"another build", drawn->path(), "build 2", nullptr, false},
      {"another font file", copy, "build 1", nullptr, false},
      {"cut short", drawn->path(), "build 1", [](std::vector<uint8_t>& b) { b.resize(b.size() - 100); }, false},
      {"a cell outside the atlas", drawn->path(), "build 1",
       [](std::vector<uint8_t>& b) {
         // The first glyph's cell x (after the header, the key, five numbers and its code point,
         // advance and index) pushed far right.
         const size_t key = b[8] | (b[9] << 8);
         const size_t at = 12 + key + 20 + 12;
         b[at + 1] = 0x7f;
       },
       false},
      {"a font that drew its own glyphs", drawn->path(), "build 1", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = *kept;
    if (c.damage) c.damage(bytes);
    ASSERT_TRUE(WriteFileAtomic(file, {}, bytes));
    std::unique_ptr<Font> font = Font::Load(c.font, &error);
    ASSERT_TRUE(font);
    if (c.drawFirst) font->Layout("Q", rect, style);
    const std::vector<uint8_t> before = font->atlas_pixels();
    EXPECT_FALSE(font->LoadAtlas(file, c.maker));
    EXPECT_EQ(font->atlas_pixels(), before);
    EXPECT_FALSE(font->Layout("Encore!", rect, style).quads.empty());
  }
  fs::remove_all(dir);
}

TEST(FontLoadTest, MissingOrBrokenFilesGiveReasons) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
  const std::string junk = testing::TempDir() + "/not_a_font.ttf";
  std::FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("this is not a font", f);
  std::fclose(f);
  EXPECT_EQ(Font::Load(junk, &error), nullptr);
  EXPECT_NE(error.find("not a font"), std::string::npos) << error;
}

struct Utf8Case {
  const char* bytes;
  std::u32string want;
};

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
  const Utf8Case cases[] = {
      {"abc", U"abc"},
      {"h\xC3\xA9llo", U"h\u00E9llo"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x8E\xA4", U"\U0001F3A4"},
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a lone surrogate
      {"a\xFFz", U"a\uFFFDz"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.want) << c.bytes;
}

}  // namespace
}  // namespace engine::gfx
