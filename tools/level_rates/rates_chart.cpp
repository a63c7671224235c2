/*
 * Turns a CSV table of win counts into a PNG line chart, drawn on the CPU without a window.
 * ReadRates checks each row and gathers them; WriteChart then groups them by skill and level and
 * paints from back to front: bands, shading, grid, labels, then a line per skill with its legend
 * entry. Shapes and text alike end in Canvas::Blend, which clips to the image and mixes the colour
 * in. The font has to be loaded before any text is drawn. Failures come back as false with a
 * message in the caller's string.
 */
#include "tools/level_rates/rates_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/image/file_io.h"
#include "platform/image/image.h"
#include "platform/render/font.h"

namespace level_rates {
namespace {

// Channels run from 0 to 1; Blend scales them to bytes.
struct Rgb {
  float r, g, b;
};

constexpr int kWidth = 2000, kHeight = 1000;
// Margins around the plot. The right one is wide because it holds the legend, and the bottom one
// holds two rows of labels and the note.
constexpr float kLeft = 110, kRight = 330, kTop = 120, kBottom = 150;
// Level indices run from 0 to 62 and make 63 / 9 = 7 location bands. ReadRates turns down a level
// outside this range, so a column cannot fall outside the plot.
constexpr int kLevels = 63, kPerLocation = 9;
const Rgb kPaper{1, 1, 1}, kInk{0.16f, 0.1f, 0.3f}, kGrid{0.85f, 0.83f, 0.9f};
const Rgb kBand{0.95f, 0.94f, 0.98f}, kShow{1, 0.93f, 0.8f};
// Full skill first, then lesser ones: from deep purple to hot red.
const Rgb kSkillColours[] = {{0.3f, 0.15f, 0.55f}, {0.15f, 0.45f, 0.85f}, {0.1f, 0.65f, 0.45f},
                             {0.95f, 0.6f, 0.1f},  {0.9f, 0.2f, 0.3f},    {0.5f, 0.5f, 0.5f}};

class Canvas {
 public:
  Canvas() : image_(kWidth, kHeight, 3) { Fill(0, 0, kWidth, kHeight, kPaper); }

  void Blend(int x, int y, Rgb c, float a) {
    // Callers rely on this clipping: strokes and glyphs may reach past the image edge.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || a <= 0) return;
    a = std::min(a, 1.0f);
    uint8_t* p = image_.Row(y) + 3 * x;
    // Half-covering white with a channel of 0.3 gives 255 * 0.5 + 76.5 * 0.5 = 165.75, stored as
    // 166.
    const float rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
      p[i] = static_cast<uint8_t>(std::lround(p[i] * (1 - a) + 255 * rgb[i] * a));
  }
  // Edges are cut down to whole pixels and the far edge is left out, so two areas that meet at the
  // same coordinate neither overlap nor leave a gap.
  void Fill(float x0, float y0, float x1, float y1, Rgb c, float a = 1) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) Blend(x, y, c, a);
  }
  // A round-ended stroke `width` wide from a to b, its edge smoothed over a pixel.
  void Line(float ax, float ay, float bx, float by, float width, Rgb c) {
    const float r = width / 2;
    // Visits only the box around the stroke, grown by a pixel for the soft edge.
    const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - r - 1)),
              x1 = static_cast<int>(std::ceil(std::max(ax, bx) + r + 1));
    const int y0 = static_cast<int>(std::floor(std::min(ay, by) - r - 1)),
              y1 = static_cast<int>(std::ceil(std::max(ay, by) + r + 1));
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f - ax, py = y + 0.5f - ay;
        // t is how far along the stroke the nearest point lies. Holding it within 0 to 1 is what
        // rounds the ends. A Dot has no length, so t is 0 and the distance is measured from its
        // centre.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
        const float d = std::hypot(px - t * dx, py - t * dy);
        // For a width of 3, r is 1.5: a pixel 1 away is fully covered, one 1.5 away half, and one
        // 2 away not at all.
        Blend(x, y, c, std::clamp(r + 0.5f - d, 0.0f, 1.0f));
      }
  }
  void Dot(float x, float y, float radius, Rgb c) { Line(x, y, x, y, 2 * radius, c); }

  // Text in the game's font, sampled from its distance-field atlas.
  void Text(const std::string& text, float x, float y, float w, float h, float size, Rgb c,
            engine::gfx::HAlign align = engine::gfx::HAlign::kLeft) {
    // Without a font, text is silently left out, which is why WriteChart calls LoadFont first.
    if (!font_) return;
    engine::gfx::TextStyle style;
    style.size = size;
    style.align = align;
    style.valign = engine::gfx::VAlign::kMiddle;
    style.wrap = false;
    const engine::gfx::TextLayout layout = font_->Layout(text, {x, y, w, h}, style);
    const std::vector<uint8_t>& atlas = font_->atlas_pixels();
    constexpr int kSide = engine::gfx::Font::kAtlasSize;
    for (const engine::gfx::TextQuad& q : layout.quads) {
      // Icons and empty quads have no glyph to sample; the width test also guards the division
      // below.
      if (q.icon >= 0 || q.rect.width <= 0 || q.rect.height <= 0) continue;
      const float perPixel = q.atlas.width / q.rect.width;  // atlas pixels per image pixel
      // Half a pixel of edge, in distance-field units.
      const float edge = 0.5f * perPixel / (2.0f * engine::gfx::Font::kSpread);
      for (int py = static_cast<int>(q.rect.y);
           py < static_cast<int>(std::ceil(q.rect.y + q.rect.height)); ++py)
        for (int px = static_cast<int>(q.rect.x);
             px < static_cast<int>(std::ceil(q.rect.x + q.rect.width)); ++px) {
          // Finds the atlas position under the centre of the image pixel. The last half is taken
          // off because atlas values sit at pixel centres; the whole part then picks the four
          // neighbours and the fraction weighs them.
          const float u = q.atlas.x + (px + 0.5f - q.rect.x) * perPixel - 0.5f;
          const float v = q.atlas.y + (py + 0.5f - q.rect.y) * perPixel - 0.5f;
          const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
          // All four neighbours must lie inside the atlas, or the lookup would read past its data.
          if (iu < 0 || iv < 0 || iu + 1 >= kSide || iv + 1 >= kSide) continue;
          const float fu = u - iu, fv = v - iv;
          auto at = [&](int a, int b) {
            return atlas[static_cast<size_t>(b) * kSide + a] / 255.0f;
          };
          const float d = (at(iu, iv) * (1 - fu) + at(iu + 1, iv) * fu) * (1 - fv) +
                          (at(iu, iv + 1) * (1 - fu) + at(iu + 1, iv + 1) * fu) * fv;
          // The glyph's outline lies at 0.5. Cover rises from 0 at 0.5 - edge to 1 at 0.5 + edge,
          // which keeps the edge about a pixel soft at any text size.
          Blend(px, py, c, std::clamp((d - 0.5f + edge) / (2 * edge), 0.0f, 1.0f));
        }
    }
  }

  bool LoadFont(std::string* error) {
    font_ = engine::gfx::Font::LoadDefault(error);
    return font_ != nullptr;
  }
  const engine::Image& image() const { return image_; }

 private:
  engine::Image image_;
  std::unique_ptr<engine::gfx::Font> font_;
};

// Commas inside quotes belong to the field and a doubled quote stands for one: 1,"a ""b"", c",x
// gives three fields, the middle one being a "b", c. An empty line gives one empty field.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"')
        out.back() += line[++i];
      else
        quoted = !quoted;
    } else if (c == ',' && !quoted) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// The first two letters would not tell bounce from boxing, so the known games have fixed codes. An
// unknown name falls back to its first two letters.
std::string Short(const std::string& game) {
  static const std::map<std::string, std::string> kShort = {
      {"balance", "Ba"}, {"bounce", "Bo"}, {"guitar", "Gu"}, {"piano", "Pi"}, {"dance", "Da"},
      {"boxing", "Bx"},  {"sing", "Si"},   {"fall", "Fa"},   {"knife", "Kn"}};
  auto it = kShort.find(game);
  return it != kShort.end() ? it->second : game.substr(0, 2);
}

std::string SkillName(float skill) {
  char text[48];
  if (skill >= 1)
    std::snprintf(text, sizeof text, "skill 1 (full)");
  else if (skill <= 0)
    std::snprintf(text, sizeof text, "skill 0 (careless)");
  else
    std::snprintf(text, sizeof text, "skill %.2g", static_cast<double>(skill));
  return text;
}

}  // namespace

// Appends to rates and stops at the first bad row, so after a failure the rows before it are still
// in there.
bool ReadRates(const std::filesystem::path& file, std::vector<Rate>* rates, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = file.string() + ": cannot be read";
    return false;
  }
  std::string line;
  // Only the start of the header is compared, so further columns may follow; the rows are likewise
  // allowed more than seven fields.
  if (!std::getline(in, line) || line.rfind("level,game,played_by,mode,skill,won,played", 0) != 0) {
    *error =
        file.string() + ": the first line must start level,game,played_by,mode,skill,won,played";
    return false;
  }
  for (int n = 2; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    const std::vector<std::string> f = SplitCsv(line);
    Rate r;
    char* end = nullptr;
    // Each later step runs only while ok holds, so no field is read that the row does not have.
    bool ok = f.size() >= 7;
    if (ok) {
      r.level = static_cast<int>(std::strtol(f[0].c_str(), &end, 10));
      // end must have reached the end of the field, so a value such as 3x is turned down.
      ok = *end == 0 && r.level >= 0 && r.level < kLevels;
    }
    if (ok) {
      r.game = f[1];
      r.playedBy = f[2];
      r.mode = f[3];
      r.skill = std::strtof(f[4].c_str(), &end);
      ok = *end == 0 && r.skill >= 0 && r.skill <= 1;
    }
    if (ok) {
      r.won = static_cast<int>(std::strtol(f[5].c_str(), &end, 10));
      ok = *end == 0;
      r.played = static_cast<int>(std::strtol(f[6].c_str(), &end, 10));
      // played above 0 makes the later division possible, and won within 0 to played keeps the
      // rate from 0 to 1, inside the plot.
      ok = ok && *end == 0 && r.played > 0 && r.won >= 0 && r.won <= r.played;
    }
    if (!ok) {
      *error = file.string() + ":" + std::to_string(n) + ": not a rate row: " + line;
      return false;
    }
    rates->push_back(r);
  }
  if (rates->empty()) {
    *error = file.string() + ": no rates";
    return false;
  }
  return true;
}

bool WriteChart(const std::filesystem::path& ratesFile, const std::filesystem::path& png,
                std::string* error) {
  std::vector<Rate> rates;
  if (!ReadRates(ratesFile, &rates, error)) return false;
  Canvas c;
  if (!c.LoadFont(error)) return false;

  // Sorted from high to low, so the highest skill takes the first colour and the top of the
  // legend.
  std::set<float, std::greater<>> skills;
  // Points into rates, which must not grow from here on. emplace keeps the first row of a level,
  // so that row decides its game, player and mode.
  std::map<int, const Rate*> byLevel;
  int played = 0;
  for (const Rate& r : rates) {
    skills.insert(r.skill);
    byLevel.emplace(r.level, &r);
    played = std::max(played, r.played);
  }
  // The plot is 1560 by 730 pixels, which makes a column about 24.8 wide.
  const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  const float column = plotW / kLevels;
  auto xOf = [&](int level) { return kLeft + (level + 0.5f) * column; };
  // Image y grows downwards, so the rate is turned over: 1 lies at 120, 0.5 at 485 and 0 at 850.
  auto yOf = [&](float rate) { return kTop + (1 - rate) * plotH; };

  // Locations as bands, show levels shaded, the rate grid.
  for (int k = 0; k < kLevels / kPerLocation; ++k) {
    const float x0 = kLeft + k * kPerLocation * column;
    if (k % 2 == 0) c.Fill(x0, kTop, x0 + kPerLocation * column, kTop + plotH, kBand);
    c.Text("Location " + std::to_string(k), x0, kTop - 40, kPerLocation * column, 34, 24, kInk,
           engine::gfx::HAlign::kCenter);
  }
  // Painted after the bands and before the grid, so a little of the band shows through and the
  // grid lines stay visible.
  for (const auto& [level, r] : byLevel)
    if (r->mode != "practice")
      c.Fill(xOf(level) - column / 2, kTop, xOf(level) + column / 2, kTop + plotH, kShow, 0.8f);
  for (int p = 0; p <= 100; p += 25) {
    const float y = yOf(p / 100.0f);
    c.Line(kLeft, y, kLeft + plotW, y, p == 0 || p == 100 ? 2.0f : 1.0f, kGrid);
    c.Text(std::to_string(p) + "%", 0, y - 16, kLeft - 14, 32, 22, kInk,
           engine::gfx::HAlign::kRight);
  }
  // The level under each column (as the player counts it) and the mini-game it plays.
  for (const auto& [level, r] : byLevel) {
    const float x = xOf(level);
    // The box is two columns wide and centred on the column, since one column is narrow for a
    // label such as "Ba*".
    c.Text(std::to_string(level + 1), x - column, kTop + plotH + 8, 2 * column, 28, 17, kInk,
           engine::gfx::HAlign::kCenter);
    const std::string name = Short(r->game) + (r->playedBy != r->game ? "*" : "");
    c.Text(name, x - column, kTop + plotH + 36, 2 * column, 28, 17, kInk,
           engine::gfx::HAlign::kCenter);
  }
  c.Text(
      "level (1 .. 63) and its mini-game; * a stand-in plays it; shaded: a show in front of the "
      "jury",
      kLeft, kHeight - 70, plotW, 40, 24, kInk);
  char title[160];
  std::snprintf(title, sizeof title,
                "How often the automatic player wins each level, by skill (%d seeds each)", played);
  c.Text(title, kLeft, 16, plotW, 50, 34, kInk);

  // A line per skill, and the legend.
  int i = 0;
  for (float skill : skills) {
    // A seventh skill and those after it share the last colour, instead of reading past the table.
    const Rgb colour = kSkillColours[std::min<size_t>(i, std::size(kSkillColours) - 1)];
    // Ordered by level. If a level and skill occur twice, the later row wins here. Comparing the
    // skills exactly is fine, as both values come from the same parsed rows.
    std::map<int, float> line;
    for (const Rate& r : rates)
      if (r.skill == skill)
        line[r.level] = static_cast<float>(r.won) / static_cast<float>(r.played);
    const std::pair<const int, float>* last = nullptr;
    for (const auto& point : line) {
      // Joins only neighbouring levels: with levels 0, 1, 2 and 5, the line runs from 0 to 2 and 5
      // stands as a lone dot.
      if (last && point.first == last->first + 1)
        c.Line(xOf(last->first), yOf(last->second), xOf(point.first), yOf(point.second), 3, colour);
      last = &point;
    }
    for (const auto& [level, rate] : line) c.Dot(xOf(level), yOf(rate), 5.5f, colour);
    // Legend rows are 44 pixels apart in the right margin, in the same order as the skills.
    const float ly = kTop + 20 + 44.0f * i;
    c.Line(kWidth - kRight + 24, ly, kWidth - kRight + 64, ly, 4, colour);
    c.Dot(kWidth - kRight + 44, ly, 6, colour);
    c.Text(SkillName(skill), kWidth - kRight + 72, ly - 18, kRight - 76, 36, 20, kInk);
    ++i;
  }
  return engine::WritePng(png, c.image(), error);
}

}  // namespace level_rates
