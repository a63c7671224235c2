/*
 * Loads a font through FreeType and turns text into quads that sample an atlas of signed distance
 * fields. Layout breaks the text into lines, takes metrics from GlyphFor and has Rasterise draw a
 * glyph into the atlas when it is first needed; Measure shares the line breaking but draws
 * nothing. AtlasTexture uploads changed rows, so it belongs after Layout and before the quads are
 * drawn. SaveAtlas and LoadAtlas carry drawn glyphs between runs, and loading has to come before
 * the first glyph is drawn. Metrics are held in em units, so one atlas cell serves different text
 * sizes.
 */
#include "platform/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "platform/image/file_io.h"
#include "platform/render/texture.h"

namespace engine::gfx {
namespace {

// Glyphs are drawn this many times larger than the atlas before the distance transform, so
// edges land within a quarter of an atlas pixel.
constexpr int kOversample = 4;
// Pixels per em that FreeType renders at; dividing a bitmap offset by it gives em units.
constexpr int kRasterEm = Font::kAtlasEm * kOversample;
constexpr uint32_t kReplacement = 0xFFFD;

FT_Library Lib(void* p) {
  return static_cast<FT_Library>(p);
}
FT_Face Face(void* p) {
  return static_cast<FT_Face>(p);
}

// Squared distance transform of one row or column (Felzenszwalb and Huttenlocher).
void Transform1D(const float* f, int n, float* d, int* v, float* z) {
  // v lists the positions whose parabolas form the lower envelope, and parabola k is lowest from
  // z[k] to z[k + 1]. With f = {0, 9, 0} the envelope keeps positions 0 and 2, meeting at 1, and d
  // becomes {0, 1, 0}. z needs n + 1 entries, and d must not overlap f, which is still read while
  // d is filled.
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
    // If the new parabola wins from before the last one's stretch begins, the last one is hidden
    // and dropped. z[0] is minus infinity, so a finite s ends the loop before k falls below 0.
    while (s <= z[k]) {
      --k;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// In place: grid holds 0 at feature pixels and a large value elsewhere; becomes squared
// distances to the nearest feature pixel.
void Transform2D(std::vector<float>* grid, int w, int h) {
  // Both passes share these buffers, so they are sized for the longer side.
  const int n = std::max(w, h);
  std::vector<float> d(n), z(n + 1);
  std::vector<int> v(n);
  // Columns a block at a time: each row of the grid is read and written once per block, not
  // once per column.
  constexpr int kBlock = 16;
  std::vector<float> columns(static_cast<size_t>(kBlock) * h);
  for (int x0 = 0; x0 < w; x0 += kBlock) {
    // The last block may be narrower: a width of 40 is done as 16, 16 and 8.
    const int bw = std::min(kBlock, w - x0);
    for (int y = 0; y < h; ++y) {
      const float* row = &(*grid)[static_cast<size_t>(y) * w + x0];
      // Column b lies in one piece from b * h on, since Transform1D reads its input as consecutive
      // values.
      for (int b = 0; b < bw; ++b) columns[static_cast<size_t>(b) * h + y] = row[b];
    }
    for (int b = 0; b < bw; ++b) {
      float* column = &columns[static_cast<size_t>(b) * h];
      Transform1D(column, h, d.data(), v.data(), z.data());
      std::copy(d.begin(), d.begin() + h, column);
    }
    for (int y = 0; y < h; ++y) {
      float* row = &(*grid)[static_cast<size_t>(y) * w + x0];
      for (int b = 0; b < bw; ++b) row[b] = columns[static_cast<size_t>(b) * h + y];
    }
  }
  // The row pass takes the squared vertical distances as input and adds the squared horizontal
  // part, which gives the full squared distance.
  for (int y = 0; y < h; ++y) {
    Transform1D(&(*grid)[y * w], w, d.data(), v.data(), z.data());
    std::copy(d.begin(), d.begin() + w, grid->begin() + y * w);
  }
}

// Matches "<sprite=N>" at text[i]; sets *index and *length.
bool MatchIconTag(const std::u32string& text, size_t i, int* index, size_t* length) {
  static const std::u32string kTag = U"<sprite=";
  // compare stops at the end of the text, so a tag that is cut short does not match.
  if (text.compare(i, kTag.size(), kTag) != 0) return false;
  size_t j = i + kTag.size();
  int value = 0;
  size_t digits = 0;
  // Six digits keep value well inside an int. A seventh is left standing where '>' is expected, so
  // the match fails and the '<' is treated as ordinary text.
  while (j < text.size() && text[j] >= U'0' && text[j] <= U'9' && digits < 6) {
    value = value * 10 + static_cast<int>(text[j] - U'0');
    ++j;
    ++digits;
  }
  if (digits == 0 || j >= text.size() || text[j] != U'>') return false;
  *index = value;
  *length = j + 1 - i;
  return true;
}

}  // namespace

// Never fails: broken input yields replacement marks among the good characters. The lead byte
// gives the length and top bits, and later bytes add six bits each, so E2 82 AC goes 0x2, 0x82,
// 0x20AC.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is refused here, before a byte past the end could
    // be read.
    bool ok = i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are refused like broken bytes.
    static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      // Steps over the lead byte alone, so a good character right after it is still decoded. The
      // overlong pair C0 80 therefore gives two marks.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// In order of preference, as LoadDefault returns the first one that loads.
const std::vector<std::filesystem::path>& Font::DefaultFontPaths() {
  static const std::vector<std::filesystem::path> paths = {
      "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/system/fonts/Roboto-Bold.ttf",  // phones
  };
  return paths;
}

// Notes why each candidate was passed over, so the final message names every path tried. On
// success *error is left untouched.
std::unique_ptr<Font> Font::LoadDefault(std::string* error) {
  std::string looked;
  for (const auto& p : DefaultFontPaths()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
      looked += "\n  " + p.string() + " (missing)";
      continue;
    }
    std::string why;
    if (auto f = Load(p, &why)) return f;
    looked += "\n  " + p.string() + " (" + why + ")";
  }
  if (error) {
    *error = "no usable UI font; install fonts-comfortaa or fonts-dejavu-core. Looked at:" + looked;
  }
  return nullptr;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such font file");
  // The font takes each handle as soon as it exists, so a failure further down releases them
  // through the destructor.
  std::unique_ptr<Font> font(new Font());
  font->path_ = file;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return fail("FreeType did not start");
  font->library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) return fail("not a font FreeType can read");
  font->face_ = face;
  // Outlines are needed for the large raster size, and units_per_EM is divided by below.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return fail("not a scalable font");
  if (FT_Set_Pixel_Sizes(face, 0, kRasterEm) != 0) return fail("cannot be sized");
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  const float upem = face->units_per_EM;
  font->ascender_em_ = face->ascender / upem;
  font->descender_em_ = face->descender / upem;
  // FreeType gives the descender as negative below the baseline, so the difference is the full
  // height from top to bottom. Lines are not set closer than that even if the font's own height is
  // smaller.
  font->line_height_em_ = std::max(face->height / upem, font->ascender_em_ - font->descender_em_);
  font->has_kerning_ = FT_HAS_KERNING(face);
  // Zero stands for far outside a glyph, so unused atlas pixels read as blank.
  font->atlas_.assign(static_cast<size_t>(kAtlasSize) * font->atlas_height_, 0);
  return font;
}

Font::~Font() {
  // The face goes first because closing the library also frees the faces it still holds. Either
  // handle may be null after a failed Load.
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(Lib(library_));
}

// Finds or creates the metrics entry without drawing it. A character the font lacks shares the
// replacement's entry and is not stored under its own code point, so it is looked up in FreeType
// again next time.
Font::Glyph& Font::GlyphFor(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  FT_Face face = Face(face_);
  Glyph g;
  g.index = FT_Get_Char_Index(face, codepoint);
  if (g.index == 0 && codepoint != kReplacement) {
    // Not in this font: show the replacement mark (or the font's empty box).
    return GlyphFor(kReplacement);
  }
  if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_SCALE) == 0) {
    // FT_LOAD_NO_SCALE gives the advance in font units: 1024 in a 2048-unit font becomes 0.5 em.
    g.advance = static_cast<float>(face->glyph->metrics.horiAdvance) / face->units_per_EM;
  }
  return glyphs_.emplace(codepoint, g).first->second;
}

// Result is in em, usually negative for pairs drawn closer together. Index 0 is the missing glyph,
// and also what icon and newline items carry, so it gets no kerning.
float Font::Kerning(uint32_t left_index, uint32_t right_index) const {
  if (!has_kerning_ || left_index == 0 || right_index == 0) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(Face(face_), left_index, right_index, FT_KERNING_UNSCALED, &delta) != 0) {
    return 0;
  }
  return static_cast<float>(delta.x) / Face(face_)->units_per_EM;
}

void Font::Rasterise(Glyph* g) {
  // Set before anything can fail, so a glyph that cannot be drawn stays blank instead of being
  // tried again at each layout.
  g->rasterised = true;
  FT_Face face = Face(face_);
  if (FT_Load_Glyph(face, g->index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return;
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;

  constexpr int pad = kSpread * kOversample;
  const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
  // Rounds up to whole atlas pixels: 101 raster pixels become 104, a cell 26 wide. The extra lands
  // on the right and bottom, so left and top below only need pad taken off.
  const int w = (bw + 2 * pad + kOversample - 1) / kOversample * kOversample;
  const int h = (bh + 2 * pad + kOversample - 1) / kOversample * kOversample;
  const int cw = w / kOversample, ch = h / kOversample;

  // Place the cell in the atlas first; a full atlas leaves the glyph blank.
  if (shelf_x_ + cw + 1 > kAtlasSize) {
    // Opens a new shelf under the tallest cell of the current one, with a one-pixel gap between
    // them.
    shelf_x_ = 1;
    shelf_y_ += shelf_height_ + 1;
    shelf_height_ = 0;
  }
  // The atlas starts a few shelves tall and doubles its height as glyphs need it (rows below
  // keep their place), up to a square.
  if (shelf_y_ + ch + 1 > atlas_height_ && atlas_height_ < kAtlasSize) {
    while (shelf_y_ + ch + 1 > atlas_height_ && atlas_height_ < kAtlasSize) atlas_height_ *= 2;
    atlas_height_ = std::min(atlas_height_, kAtlasSize);
    // Rows have a fixed width, so growing only appends rows and earlier cells keep their offsets.
    // AtlasTexture sees the changed height and makes a new texture.
    atlas_.resize(static_cast<size_t>(kAtlasSize) * atlas_height_, 0);
  }
  // The second test catches a cell too wide even for a fresh shelf, which starts at 1 and needs a
  // gap after the cell.
  if (shelf_y_ + ch + 1 > atlas_height_ || cw + 2 > kAtlasSize) {
    if (!atlas_full_logged_) {
      Log::Error("font", "glyph atlas is full; further new characters are not drawn");
      atlas_full_logged_ = true;
    }
    return;
  }
  g->ax = shelf_x_;
  g->ay = shelf_y_;
  g->aw = cw;
  g->ah = ch;
  shelf_x_ += cw + 1;
  shelf_height_ = std::max(shelf_height_, ch);

  // Large but finite: with infinity, subtracting two far cells in Transform1D would give NaN.
  constexpr float kFar = 1e12f;
  std::vector<float> to_inside(static_cast<size_t>(w) * h, kFar);
  std::vector<float> to_outside(static_cast<size_t>(w) * h, 0.0f);
  for (int y = 0; y < bh; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < bw; ++x) {
      // Half coverage or more counts as inside. Each pixel is a feature in exactly one grid, 0
      // there and kFar in the other.
      if (row[x] >= 128) {
        const size_t i = static_cast<size_t>(y + pad) * w + (x + pad);
        to_inside[i] = 0;
        to_outside[i] = kFar;
      }
    }
  }
  // The two distance fields are independent: one is made on a helper thread, or after the other
  // where there are no threads (the browser).
  std::thread outside;
  // Starting a thread can throw, and then the same work is done here. The helper uses w, h and
  // to_outside by reference, so they must outlive it.
  try {
    outside = std::thread([&] { Transform2D(&to_outside, w, h); });
  } catch (const std::system_error&) {
    Transform2D(&to_outside, w, h);
  }
  Transform2D(&to_inside, w, h);
  // The join has to come before signed_distance reads to_outside.
  if (outside.joinable()) outside.join();

  // Signed distance in raster pixels, positive inside; pixel centres sit half a pixel from
  // the edge between them.
  auto signed_distance = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * w + x;
    // An inside pixel next to the edge gives 1 - 0.5 = 0.5 and its outside neighbour 0.5 - 1 =
    // -0.5, so zero falls midway between them.
    return to_inside[i] == 0 ? std::sqrt(to_outside[i]) - 0.5f : 0.5f - std::sqrt(to_inside[i]);
  };
  for (int cy = 0; cy < ch; ++cy) {
    for (int cx = 0; cx < cw; ++cx) {
      // Picks the middle four of the cell's 4x4 raster pixels, columns and rows 1 and 2 for the
      // first cell, so their average lies at the atlas pixel's centre. Dividing by kOversample
      // turns raster pixels into atlas pixels.
      const int x = cx * kOversample + kOversample / 2 - 1;
      const int y = cy * kOversample + kOversample / 2 - 1;
      const float d = (signed_distance(x, y) + signed_distance(x + 1, y) +
                       signed_distance(x, y + 1) + signed_distance(x + 1, y + 1)) *
                      0.25f / kOversample;
      // The edge maps to 0.5, stored as 128. kSpread atlas pixels inside reaches 1, the same
      // distance outside reaches 0, and anything beyond is clamped.
      const float value = 0.5f + d / (2.0f * kSpread);
      atlas_[static_cast<size_t>(g->ay + cy) * kAtlasSize + g->ax + cx] =
          static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  // Offsets from the pen position and baseline to the padded cell's corner, in em; top counts
  // upwards.
  g->left = static_cast<float>(face->glyph->bitmap_left - pad) / kRasterEm;
  g->top = static_cast<float>(face->glyph->bitmap_top + pad) / kRasterEm;
  g->empty = false;
  // While the atlas is clean the old row range is stale and must be replaced, not widened.
  if (!atlas_dirty_) {
    dirty_y0_ = g->ay;
    dirty_y1_ = g->ay + ch;
  } else {
    dirty_y0_ = std::min(dirty_y0_, g->ay);
    dirty_y1_ = std::max(dirty_y1_, g->ay + ch);
  }
  atlas_dirty_ = true;
}

// One unit of laid-out text: an icon if icon is 0 or more, a line break if newline is set,
// otherwise a character.
struct Font::Item {
  uint32_t codepoint = 0;
  int icon = -1;
  bool space = false;
  bool newline = false;
  float advance = 0;   // em, for glyphs
  uint32_t index = 0;  // FreeType glyph index, for kerning
};

// Fills lines with half-open [begin, end) ranges into items, leaving out the newline or space a
// line was broken at. It reads metrics without drawing, so Layout can call it repeatedly while
// shrinking. The block height does not include the style's line spacing.
void Font::BreakLines(std::string_view text, float size, float wrap_width, std::vector<Item>* items,
                      std::vector<std::pair<size_t, size_t>>* lines, Vec2* block) const {
  items->clear();
  lines->clear();
  const std::u32string cps = DecodeUtf8(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    Item it;
    int icon = 0;
    size_t length = 0;
    if (cps[i] == U'<' && MatchIconTag(cps, i, &icon, &length)) {
      it.icon = icon;
      // The loop's own ++i steps over the tag's last character.
      i += length - 1;
    } else if (cps[i] == U'\n') {
      it.newline = true;
    } else if (cps[i] == U'\r') {
      // Dropped, so "\r\n" makes one line break.
      continue;
    } else {
      it.codepoint = cps[i] == U'\t' ? U' ' : cps[i];
      it.space = it.codepoint == U' ';
      const Glyph& g = GlyphFor(it.codepoint);
      it.advance = g.advance;
      it.index = g.index;
    }
    items->push_back(it);
  }

  const float icon_side = LineHeight(size);
  // The width an item adds depends on where its line starts, because the first item has no left
  // neighbour to kern with. Icons are squares one line high and take no kerning on either side.
  auto advance = [&](size_t i, size_t line_start) {
    const Item& it = (*items)[i];
    if (it.icon >= 0) return icon_side;
    float a = it.advance * size;
    if (i > line_start && (*items)[i - 1].icon < 0) {
      a += Kerning((*items)[i - 1].index, it.index) * size;
    }
    return a;
  };
  auto line_width = [&](size_t begin, size_t end) {
    while (end > begin && (*items)[end - 1].space) --end;  // trailing spaces do not count
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += advance(i, begin);
    return w;
  };

  // Empty text has no lines at all, while a lone newline gives two empty ones.
  if (items->empty()) {
    *block = {};
    return;
  }
  size_t start = 0;
  float width = 0;
  size_t last_space = std::string_view::npos;
  for (size_t i = 0; i < items->size(); ++i) {
    const Item& it = (*items)[i];
    if (it.newline) {
      lines->emplace_back(start, i);
      start = i + 1;
      width = 0;
      last_space = std::string_view::npos;
      continue;
    }
    float a = advance(i, start);
    // Spaces never cause a break, as trailing ones are not measured. Requiring i > start leaves at
    // least one item on each line, so a width narrower than one character still makes progress.
    if (wrap_width > 0 && !it.space && i > start && width + a > wrap_width) {
      // With every advance 1 and a wrap width of 4, "ab cd" overflows at the d: the line {0, 2} is
      // stored, start becomes 3, and the c is carried over with a width of 1.
      if (last_space != std::string_view::npos && last_space > start) {
        lines->emplace_back(start, last_space);
        start = last_space + 1;
      } else {
        lines->emplace_back(start, i);  // one long word: break inside it
        start = i;
      }
      while (start < i && (*items)[start].space) ++start;
      last_space = std::string_view::npos;
      for (size_t k = start; k < i; ++k) {
        if ((*items)[k].space) last_space = k;
      }
      // The items carried over are measured again from the new start. The current one is too,
      // since it may now begin the line and lose its kerning.
      width = 0;
      for (size_t k = start; k < i; ++k) width += advance(k, start);
      a = advance(i, start);
    }
    if (it.space) last_space = i;
    width += a;
  }
  // Stored even when empty, so text ending in a newline has an empty last line.
  lines->emplace_back(start, items->size());

  float widest = 0;
  for (const auto& [b, e] : *lines) widest = std::max(widest, line_width(b, e));
  *block = {widest, static_cast<float>(lines->size()) * LineHeight(size)};
}

Vec2 Font::Measure(std::string_view text, float size, float wrap_width) const {
  // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
  if (!(size > 0) || !std::isfinite(size)) return {};
  std::vector<Item> items;
  std::vector<std::pair<size_t, size_t>> lines;
  Vec2 block;
  BreakLines(text, size, wrap_width, &items, &lines, &block);
  return block;
}

// Coordinates come out in the same units as rect, and glyphs not yet in the atlas are drawn into
// it on the way. A size that is not positive and finite returns an empty layout.
TextLayout Font::Layout(std::string_view text, const Rect& rect, const TextStyle& style) {
  TextLayout layout;
  float size = style.size;
  if (!(size > 0) || !std::isfinite(size)) return layout;
  const float spacing = style.line_spacing > 0 ? style.line_spacing : 1.0f;
  const float wrap = style.wrap ? rect.width : 0;

  std::vector<Item> items;
  std::vector<std::pair<size_t, size_t>> lines;
  Vec2 block;
  for (int attempt = 0;; ++attempt) {
    BreakLines(text, size, wrap, &items, &lines, &block);
    block.y *= spacing;
    const bool fits = block.x <= rect.width + 0.5f && block.y <= rect.height + 0.5f;
    // Each retry is 7% smaller, so 20 goes to 18.6, 17.3 and 16.1. It stops after 40 retries or
    // once below 4, even if the text still does not fit. Leaving right after BreakLines keeps
    // items, lines and block in step with size.
    if (!style.shrink_to_fit || fits || attempt >= 40 || size < 4) break;
    size *= 0.93f;
  }
  layout.font_size = size;
  layout.size = block;
  layout.line_count = static_cast<int>(lines.size());

  const float line_box = LineHeight(size) * spacing;
  float top = rect.y;
  if (style.valign == VAlign::kMiddle) top += (rect.height - block.y) * 0.5f;
  if (style.valign == VAlign::kBottom) top += rect.height - block.y;
  const float glyph_box = (ascender_em_ - descender_em_) * size;
  const float icon_side = LineHeight(size);
  float block_left = rect.x + rect.width;

  for (size_t l = 0; l < lines.size(); ++l) {
    auto [begin, end] = lines[l];
    size_t visible_end = end;
    while (visible_end > begin && items[visible_end - 1].space) --visible_end;
    // Must add up the same advances and kerning as the placing loop below, or centred and
    // right-aligned lines would be shifted.
    float line_w = 0;
    for (size_t i = begin; i < visible_end; ++i) {
      const Item& it = items[i];
      line_w += it.icon >= 0 ? icon_side : it.advance * size;
      if (i > begin && it.icon < 0 && items[i - 1].icon < 0) {
        line_w += Kerning(items[i - 1].index, it.index) * size;
      }
    }
    float x = rect.x;
    if (style.align == HAlign::kCenter) x += (rect.width - line_w) * 0.5f;
    if (style.align == HAlign::kRight) x += rect.width - line_w;
    block_left = std::min(block_left, x);
    const float line_top = top + l * line_box;
    // Centres the ascender-to-descender box in the line box. With size 10, ascender 0.9, descender
    // -0.2 and a line box of 15, the glyph box is 11 and the baseline lies 2 + 9 = 11 below the
    // line's top.
    const float baseline = line_top + (line_box - glyph_box) * 0.5f + ascender_em_ * size;
    for (size_t i = begin; i < visible_end; ++i) {
      const Item& it = items[i];
      if (it.icon >= 0) {
        layout.quads.push_back(
            {{x, line_top + (line_box - icon_side) * 0.5f, icon_side, icon_side}, {}, it.icon});
        x += icon_side;
        continue;
      }
      if (i > begin && items[i - 1].icon < 0) x += Kerning(items[i - 1].index, it.index) * size;
      Glyph& g = GlyphFor(it.codepoint);
      // Spaces are not drawn, so they take no room in the atlas.
      if (!g.rasterised && !it.space) Rasterise(&g);
      if (!g.empty) {
        const float scale = size / kAtlasEm;
        // The source rectangle is in atlas pixels, not fractions, so quads stay right if a later
        // glyph makes the atlas taller.
        layout.quads.push_back(
            {{x + g.left * size, baseline - g.top * size, g.aw * scale, g.ah * scale},
             {static_cast<float>(g.ax), static_cast<float>(g.ay), static_cast<float>(g.aw),
              static_cast<float>(g.ah)},
             -1});
      }
      x += it.advance * size;
    }
  }
  layout.bounds = {lines.empty() ? rect.x : block_left, top, block.x, block.y};
  return layout;
}

// Brings the texture up to date with the atlas and returns it, still owned by the font. The
// pointer may go stale at a later call that finds the atlas has grown, and it is null if the
// texture could not be made.
const Texture* Font::AtlasTexture() {
  if (!texture_ || texture_->height() != atlas_height_) {
    TextureOptions options;
    options.format = TextureFormat::kR8;
    std::string error;
    texture_ = Texture::Create(kAtlasSize, atlas_height_, atlas_.data(), options, &error);
    if (!texture_) {
      Log::Error("font", "glyph atlas texture: " + error);
      return nullptr;
    }
    // Creation uploaded the whole atlas, so no dirty rows remain.
    atlas_dirty_ = false;
    return texture_.get();
  }
  if (atlas_dirty_ && dirty_y1_ > dirty_y0_) {
    // Sends full-width rows only: a dirty range of 100 to 140 uploads 40 rows.
    texture_->Update(0, dirty_y0_, kAtlasSize, dirty_y1_ - dirty_y0_,
                     atlas_.data() + static_cast<size_t>(dirty_y0_) * kAtlasSize);
  }
  atlas_dirty_ = false;
  return texture_.get();
}

namespace {

constexpr char kAtlasMagic[4] = {'E', 'G', 'L', 'A'};
// LoadAtlas refuses a file with another number, so a change to the stored fields needs a new one
// here.
constexpr uint32_t kAtlasLayout = 1;
// Nine 4-byte fields and one byte make 37. LoadAtlas works out the expected file size from this,
// so it must match what SaveAtlas writes per glyph.
constexpr size_t kGlyphBytes = 4 * 9 + 1;  // code point, advance, index, cell (4), left, top, empty

// Little-endian fields of an atlas file.
struct Writer {
  std::vector<uint8_t> out;
  void U32(uint32_t v) {
    uint8_t b[4];
    PutU32(b, v);
    out.insert(out.end(), b, b + 4);
  }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void Bytes(std::string_view b) { out.insert(out.end(), b.begin(), b.end()); }
};
// A read past the end clears ok, returns zero or an empty view and leaves the position alone, so a
// run of fields can be read and checked once afterwards. Views from Bytes point into the input and
// last only as long as it is unchanged.
struct Reader {
  const std::vector<uint8_t>& in;
  size_t at = 0;
  bool ok = true;
  uint32_t U32() {
    if (at + 4 > in.size()) {
      ok = false;
      return 0;
    }
    const uint32_t v = GetU32(in.data() + at);
    at += 4;
    return v;
  }
  float F32() {
    const uint32_t v = U32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  std::string_view Bytes(size_t n) {
    if (at + n > in.size()) {
      ok = false;
      return {};
    }
    std::string_view b(reinterpret_cast<const char*>(in.data()) + at, n);
    at += n;
    return b;
  }
};

// What the file was drawn from: the maker and the font file as it is on disk now.
std::string AtlasKey(const std::filesystem::path& font, std::string_view maker) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(font, ec);
  // The clock's count may be wider than any to_string overload (128 bits in some libraries).
  const auto time = static_cast<long long>(
      std::filesystem::last_write_time(font, ec).time_since_epoch().count());
  // LoadAtlas compares this whole string, so another maker, a touched font file or a change to the
  // em, spread or oversampling constants makes the saved atlas stale.
  return std::string(maker) + "|" + font.string() + "|" + std::to_string(ec ? 0 : size) + "|" +
         std::to_string(ec ? 0 : time) + "|" + std::to_string(Font::kAtlasEm) + "|" +
         std::to_string(Font::kSpread) + "|" + std::to_string(kOversample);
}

}  // namespace

// Writes the header, key, shelf position and glyph records in the order LoadAtlas reads them; the
// pixels are handed over separately from atlas_ instead of being copied into the writer.
bool Font::SaveAtlas(const std::filesystem::path& file, std::string_view maker,
                     std::string* error) const {
  Writer w;
  w.Bytes({kAtlasMagic, sizeof kAtlasMagic});
  w.U32(kAtlasLayout);
  const std::string key = AtlasKey(path_, maker);
  w.U32(static_cast<uint32_t>(key.size()));
  w.Bytes(key);
  w.U32(static_cast<uint32_t>(atlas_height_));
  w.U32(static_cast<uint32_t>(shelf_x_));
  w.U32(static_cast<uint32_t>(shelf_y_));
  w.U32(static_cast<uint32_t>(shelf_height_));
  uint32_t count = 0;
  for (const auto& [cp, g] : glyphs_) count += g.rasterised ? 1 : 0;
  w.U32(count);
  for (const auto& [cp, g] : glyphs_) {
    // Glyphs that were only measured have no cell and are left out. Drawn ones that stayed blank
    // are kept, with empty set.
    if (!g.rasterised) continue;
    w.U32(cp);
    w.F32(g.advance);
    w.U32(g.index);
    for (int v : {g.ax, g.ay, g.aw, g.ah}) w.U32(static_cast<uint32_t>(v));
    w.F32(g.left);
    w.F32(g.top);
    w.out.push_back(g.empty ? 1 : 0);
  }
  return WriteFileAtomic(file, w.out, atlas_, error);
}

// Reads everything into locals and checks it before touching the font, so a false return leaves
// the font as it was and glyphs are drawn as usual.
bool Font::LoadAtlas(const std::filesystem::path& file, std::string_view maker) {
  for (const auto& [cp, g] : glyphs_)
    if (g.rasterised) return false;  // its own glyphs would be lost
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file);
  if (!bytes) return false;
  Reader r{*bytes};
  if (r.Bytes(sizeof kAtlasMagic) != std::string_view(kAtlasMagic, sizeof kAtlasMagic) ||
      r.U32() != kAtlasLayout)
    return false;
  const uint32_t key_size = r.U32();
  // The size limit is tested before the key is read, and a different key means the atlas was drawn
  // from something else.
  if (!r.ok || key_size > 4096 || r.Bytes(key_size) != AtlasKey(path_, maker)) return false;
  const int height = static_cast<int>(r.U32());
  const int shelf_x = static_cast<int>(r.U32()), shelf_y = static_cast<int>(r.U32());
  const int shelf_height = static_cast<int>(r.U32());
  const uint32_t count = r.U32();
  // A huge stored value turns negative in the cast and fails the range tests. The exact size match
  // comes after the count limit and guarantees that the records and height full rows of pixels are
  // there.
  bool sane = r.ok && height >= kAtlasFirstHeight && height <= kAtlasSize &&
              (height & (height - 1)) == 0 && shelf_x >= 0 && shelf_x <= kAtlasSize &&
              shelf_y >= 0 && shelf_y <= height && shelf_height >= 0 &&
              shelf_height <= height && count <= 1u << 16 &&
              bytes->size() == r.at + count * kGlyphBytes + static_cast<size_t>(kAtlasSize) * height;
  if (!sane) return false;
  std::unordered_map<uint32_t, Glyph> glyphs;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t cp = r.U32();
    Glyph g;
    g.advance = r.F32();
    g.index = r.U32();
    g.ax = static_cast<int>(r.U32());
    g.ay = static_cast<int>(r.U32());
    g.aw = static_cast<int>(r.U32());
    g.ah = static_cast<int>(r.U32());
    g.left = r.F32();
    g.top = r.F32();
    g.empty = r.Bytes(1) != std::string_view("\0", 1);
    // Only drawn glyphs are saved, so this keeps Layout from drawing them into the atlas a second
    // time.
    g.rasterised = true;
    // Every cell inside the atlas, every number a number.
    sane = sane && g.ax >= 0 && g.ay >= 0 && g.aw >= 0 && g.ah >= 0 && g.ax + g.aw <= kAtlasSize &&
           g.ay + g.ah <= height && std::isfinite(g.advance) && std::isfinite(g.left) &&
           std::isfinite(g.top);
    glyphs[cp] = g;
  }
  const size_t pixels_at = r.at;
  r.Bytes(static_cast<size_t>(kAtlasSize) * height);
  if (!sane || !r.ok || r.at != bytes->size()) return false;
  // Entries that were only measured go with the old map, and GlyphFor makes them again on demand.
  // References it returned earlier are no longer valid.
  glyphs_ = std::move(glyphs);
  atlas_height_ = height;
  // The file's own bytes become the atlas: no second megabyte while it is taken in.
  bytes->erase(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(pixels_at));
  atlas_ = std::move(*bytes);
  // With the shelf position restored, Rasterise goes on after the saved cells instead of drawing
  // over them.
  shelf_x_ = shelf_x;
  shelf_y_ = shelf_y;
  shelf_height_ = shelf_height;
  // Without a texture, the next AtlasTexture call makes one from the loaded pixels even if the
  // height has not changed.
  texture_.reset();
  atlas_dirty_ = true;
  dirty_y0_ = 0;
  dirty_y1_ = atlas_height_;
  return true;
}

}  // namespace engine::gfx
