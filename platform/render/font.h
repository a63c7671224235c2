// Text for the UI: one signed-distance glyph atlas per font, so any size, thick outlines and soft
// drop shadows come from the same pictures. Sizes and positions are in reference pixels.
// The tag "<sprite=N>" in a text puts icon N of the style there, a square one line high.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace engine::gfx {

class Texture;

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

struct TextStyle {
  float size = 48;  // em size, reference pixels
  Color color = Color::White();
  HAlign align = HAlign::kLeft;
  VAlign valign = VAlign::kTop;
  bool wrap = true;            // break lines at spaces to fit the rect's width
  bool shrink_to_fit = false;  // make the size smaller until the text fits the rect
  float line_spacing = 1.0f;   // multiplies the font's line height

  float outline_width = 0;  // reference pixels, grows outwards
  Color outline_color{0.15f, 0.1f, 0.25f, 1};

  Vec2 shadow_offset{0, 0};  // reference pixels; no shadow while zero
  Color shadow_color{0, 0, 0, 0.4f};
  float shadow_softness = 0;  // reference pixels of blur

  std::vector<const Texture*> icons;  // what <sprite=N> draws
};

// One placed glyph or icon.
struct TextQuad {
  Rect rect;      // reference pixels
  Rect atlas;     // glyphs: the atlas region in pixels
  int icon = -1;  // >= 0: index into TextStyle::icons instead of a glyph
};

struct TextLayout {
  std::vector<TextQuad> quads;
  Vec2 size;            // of the text block
  Rect bounds;          // the block placed in the rect
  float font_size = 0;  // after shrink_to_fit
  int line_count = 0;
};

class Font {
 public:
  // nullptr and *error when the file is missing or not a font FreeType can read.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error);
  // The game's rounded bold font, else a plain bold fallback; *error lists where it looked.
  static std::unique_ptr<Font> LoadDefault(std::string* error);
  static const std::vector<std::filesystem::path>& DefaultFontPaths();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::filesystem::path& path() const { return path_; }
  float LineHeight(float size) const { return line_height_em_ * size; }
  float Ascender(float size) const { return ascender_em_ * size; }

  // The block size of a text; wrap_width <= 0 means no wrapping. Icons count as one line-height
  // square. Does not touch the atlas.
  Vec2 Measure(std::string_view text, float size, float wrap_width = 0) const;
  // Places the text in `rect` and makes sure its glyphs are in the atlas.
  TextLayout Layout(std::string_view text, const Rect& rect, const TextStyle& style);

  // For drawing. Distance-field values are 0.5 on the outline of a glyph and change by
  // 1 / (2 * spread) per atlas pixel; an atlas pixel is 1/kAtlasEm of an em.
  static constexpr int kAtlasEm = 64;
  static constexpr int kSpread = 12;
  // The atlas is kAtlasSize wide and atlas_height() tall: kAtlasFirstHeight at first, doubled
  // whenever a glyph needs more room, at most kAtlasSize.
  static constexpr int kAtlasSize = 2048;
  static constexpr int kAtlasFirstHeight = 256;
  int atlas_height() const { return atlas_height_; }
  // The atlas texture, uploaded on first use and refreshed when glyphs were added (made again at
  // its new size when the atlas grew). Needs a GL context; nullptr (and a log line) if it cannot
  // be made.
  const Texture* AtlasTexture();
  const std::vector<uint8_t>& atlas_pixels() const { return atlas_; }
  int glyph_count() const { return static_cast<int>(glyphs_.size()); }

  // The atlas and the glyphs drawn into it so far, kept in a file between runs (their distance
  // fields are most of a launch's work for text). `maker` names the code that drew them (the
  // build): LoadAtlas takes a file back only when it was saved by the same maker from this font
  // file (same path, size and modification time), and only into a font that has drawn nothing
  // yet; otherwise, or when the file is damaged, it changes nothing and returns false.
  bool SaveAtlas(const std::filesystem::path& file, std::string_view maker,
                 std::string* error = nullptr) const;
  bool LoadAtlas(const std::filesystem::path& file, std::string_view maker);

 private:
  struct Glyph {
    float advance = 0;   // em
    uint32_t index = 0;  // FreeType glyph index
    bool rasterised = false;
    bool empty = true;                   // nothing to draw (space)
    int ax = 0, ay = 0, aw = 0, ah = 0;  // atlas cell, pixels
    float left = 0, top = 0;             // cell offset from the pen, em (top is up)
  };
  struct Item;

  Font() = default;
  Glyph& GlyphFor(uint32_t codepoint) const;
  void Rasterise(Glyph* g);
  float Kerning(uint32_t left_index, uint32_t right_index) const;
  // Shared by Measure and Layout: the items of the text split into lines.
  void BreakLines(std::string_view text, float size, float wrap_width, std::vector<Item>* items,
                  std::vector<std::pair<size_t, size_t>>* lines, Vec2* block) const;

  std::filesystem::path path_;
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  float line_height_em_ = 1.2f, ascender_em_ = 0.9f, descender_em_ = -0.3f;
  bool has_kerning_ = false;

  mutable std::unordered_map<uint32_t, Glyph> glyphs_;
  int atlas_height_ = kAtlasFirstHeight;
  std::vector<uint8_t> atlas_;  // kAtlasSize x atlas_height_, one channel
  int shelf_x_ = 1, shelf_y_ = 1, shelf_height_ = 0;
  bool atlas_full_logged_ = false;
  bool atlas_dirty_ = true;
  int dirty_y0_ = 0, dirty_y1_ = kAtlasFirstHeight;
  std::unique_ptr<Texture> texture_;
};

// UTF-8 to code points; broken sequences give U+FFFD, never a crash.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::gfx
