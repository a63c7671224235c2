// The little painting kit every game picture is drawn with: shapes as signed distances (pixels,
// negative inside) composited onto a float canvas with a one-pixel soft edge, so every outline
// comes out anti-aliased at any size. Pictures are RGBA, rows top first (y grows downwards).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/image.h"

namespace art::paint {

using engine::Vec2;

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          a};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Rgba WithAlpha(Rgba c, float a) {
  return {c.r, c.g, c.b, a};
}
// Lighter (t > 0, towards white) or darker (t < 0, towards a deep violet so shade stays warm).
Rgba Shade(Rgba c, float t);

inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kInk = Hex(0x4A2C6B);  // the deep violet used for outlines and shadows

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Smoothstep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline Vec2 Rotate(Vec2 p, float degrees) {
  const float a = degrees * engine::kDegToRad, c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// ---- signed distances (pixels; < 0 inside) ----
inline float Circle(Vec2 p, Vec2 c, float r) {
  return (p - c).Length() - r;
}
// Not exact away from the edge, but close enough for soft edges and outlines.
float Ellipse(Vec2 p, Vec2 c, Vec2 radii);
float Box(Vec2 p, Vec2 c, Vec2 half, float corner = 0);
// A capsule round the segment a-b.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r);
// Any simple polygon, either winding.
float Polygon(Vec2 p, std::span<const Vec2> points);
// A polygon of up to 64 corners kept ready for measuring (stars, arrows): the distance is
// `outline(p)`.
struct Outline {
  std::array<Vec2, 64> points;
  int count = 0;
  float operator()(Vec2 p) const;
};
// An n-pointed star (n <= 32); `inner` is the valley radius as a share of `r`.
Outline StarOutline(Vec2 c, float r, float inner, int points, float degrees = 0);
// The classic rounded heart, `size` is about its width.
float Heart(Vec2 p, Vec2 c, float size);
// A triangle pointing along `degrees` (0 = right).
float Triangle(Vec2 p, Vec2 c, float r, float degrees);

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}  // a minus b
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
float SmoothUnion(float a, float b, float k);
inline float Ring(float d, float half_width) {
  return std::fabs(d) - half_width;
}

// An axis-aligned pixel box that limits the work of one layer.
struct Area {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
  static Area Around(Vec2 c, float rx, float ry) {
    return {static_cast<int>(c.x - rx) - 2, static_cast<int>(c.y - ry) - 2,
            static_cast<int>(c.x + rx) + 3, static_cast<int>(c.y + ry) + 3};
  }
};

class Canvas {
 public:
  // Shapes are given in pixels of a width x height picture. With `coarse` above 1 the canvas
  // paints at 1/coarse of the size and Finish scales the result up smoothly (soft backgrounds).
  Canvas(int width, int height, int coarse = 1);
  int width() const { return width_; }
  int height() const { return height_; }

  // Composites `colour(p, d)` over the canvas wherever `sdf(p)` is inside, the edge blended over
  // `soft` pixels (raise it for glows and shadows). p is a pixel centre. Large areas are walked in
  // 8x8 blocks that are skipped (or filled) whole when their centre is far enough outside (or
  // inside), so `sdf` should not overstate distances by much; big areas use several threads, so
  // `sdf` and `colour` must only read what they capture.
  template <class Sdf, class Colour>
  void Paint(const Sdf& sdf, const Colour& colour, float soft = 1.0f, Area area = {}) {
    Clip(&area);
    if (area.x1 <= area.x0 || area.y1 <= area.y0) return;
    const float k = static_cast<float>(coarse_);
    soft = std::max(soft, k);
    const float inv = 1.0f / soft;
    const long pixels = static_cast<long>(area.x1 - area.x0) * (area.y1 - area.y0);
    const bool blocks = pixels > kBlockArea;
    constexpr int kB = 8;
    // Half the block's diagonal with some slack for distances that are only close to exact.
    const float reach = kB * 0.7072f * 1.3f * k, edge = 0.5f * soft + 0.5f * k;
    auto at = [k](int x, int y) { return Vec2{(x + 0.5f) * k, (y + 0.5f) * k}; };
    auto pixel = [&](int x, int y, float d) {
      const float cover = Clamp01(0.5f - d * inv);
      if (cover <= 0) return;
      Rgba c = colour(at(x, y), d);
      c.a *= cover;
      Over(x, y, c);
    };
    auto rows = [&](int r0, int r1) {
      if (!blocks) {
        for (int y = area.y0 + r0; y < area.y0 + r1; ++y) {
          for (int x = area.x0; x < area.x1; ++x) pixel(x, y, sdf(at(x, y)));
        }
        return;
      }
      for (int by = r0; by < r1; ++by) {
        const int y0 = area.y0 + by * kB, y1 = std::min(y0 + kB, area.y1);
        for (int x0 = area.x0; x0 < area.x1; x0 += kB) {
          const int x1 = std::min(x0 + kB, area.x1);
          const float dc = sdf(Vec2{(x0 + x1) * 0.5f * k, (y0 + y1) * 0.5f * k});
          if (dc - reach > edge) continue;
          const bool inside = dc + reach < -edge;
          for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) pixel(x, y, inside ? dc : sdf(at(x, y)));
          }
        }
      }
    };
    const int count = blocks ? (area.y1 - area.y0 + kB - 1) / kB : area.y1 - area.y0;
    if (pixels >= kThreadArea) {
      Split(count, rows);
    } else {
      rows(0, count);
    }
  }
  // A flat colour.
  template <class Sdf>
  void Fill(const Sdf& sdf, Rgba colour, float soft = 1.0f, Area area = {}) {
    Paint(
        sdf, [colour](Vec2, float) { return colour; }, soft, area);
  }
  // A top-to-bottom gradient between picture rows y0 and y1.
  template <class Sdf>
  void FillVertical(const Sdf& sdf, Rgba top, Rgba bottom, float y0, float y1, float soft = 1.0f,
                    Area area = {}) {
    const float span = std::max(y1 - y0, 1e-3f);
    Paint(
        sdf, [=](Vec2 p, float) { return Mix(top, bottom, Clamp01((p.y - y0) / span)); }, soft,
        area);
  }
  // Every pixel of `area` from a function of the pixel centre (backgrounds).
  template <class Colour>
  void Wash(const Colour& colour, Area area = {}) {
    Clip(&area);
    if (area.x1 <= area.x0 || area.y1 <= area.y0) return;
    const float k = static_cast<float>(coarse_);
    auto rows = [&](int r0, int r1) {
      for (int y = area.y0 + r0; y < area.y0 + r1; ++y) {
        for (int x = area.x0; x < area.x1; ++x)
          Over(x, y, colour(Vec2{(x + 0.5f) * k, (y + 0.5f) * k}));
      }
    };
    const long pixels = static_cast<long>(area.x1 - area.x0) * (area.y1 - area.y0);
    if (pixels >= kThreadArea) {
      Split(area.y1 - area.y0, rows);
    } else {
      rows(0, area.y1 - area.y0);
    }
  }

  // The finished picture: colour un-premultiplied, and fully clear pixels take the colour of
  // their painted neighbours so filtering never pulls a dark fringe into an edge.
  std::shared_ptr<engine::Image> Finish() const;

 private:
  static constexpr long kBlockArea = 64 * 64;     // above: walk in blocks
  static constexpr long kThreadArea = 400 * 400;  // from here: share the rows out to threads
  // Runs fn(begin, end) over [0, count) in a few slices at once.
  static void Split(int count, const std::function<void(int, int)>& fn);
  // Picture pixels to canvas cells (rounding outwards).
  void Clip(Area* a) const {
    a->x0 = std::max(a->x0 / coarse_, 0);
    a->y0 = std::max(a->y0 / coarse_, 0);
    a->x1 = std::min(a->x1 >= (1 << 29) ? cells_w_ : (a->x1 + coarse_ - 1) / coarse_, cells_w_);
    a->y1 = std::min(a->y1 >= (1 << 29) ? cells_h_ : (a->y1 + coarse_ - 1) / coarse_, cells_h_);
  }
  void Over(int x, int y, Rgba c) {
    float* px = &pixels_[(static_cast<size_t>(y) * cells_w_ + x) * 4];
    const float k = 1 - c.a;
    px[0] = c.r * c.a + px[0] * k;
    px[1] = c.g * c.a + px[1] * k;
    px[2] = c.b * c.a + px[2] * k;
    px[3] = c.a + px[3] * k;
  }
  int width_, height_, coarse_, cells_w_, cells_h_;
  std::vector<float> pixels_;  // premultiplied RGBA, cells_w_ x cells_h_
};

// The house style of icons and buttons: a soft drop shadow, a white rim, a body with a gentle
// top-to-bottom gradient, a darker lip along the bottom and a glossy highlight near the top.
struct Sticker {
  Rgba top{1, 1, 1, 1};
  Rgba bottom{0.9f, 0.9f, 0.95f, 1};
  Rgba rim = kWhite;
  float rim_width = 0;          // pixels outside the shape; 0: no rim
  float lip = 0;                // pixels of darker band along the bottom; 0: none
  Rgba lip_colour{0, 0, 0, 0};  // alpha 0: the bottom colour shaded darker
  float shadow = 0;             // drop distance and blur in pixels; 0: none
  Rgba shadow_colour = {kInk.r, kInk.g, kInk.b, 0.28f};
  float gloss = 0.35f;   // highlight strength, 0: none
  float y0 = 0, y1 = 0;  // rows the gradient runs over (the shape's extent)
};

template <class Sdf>
void DrawSticker(Canvas& c, const Sdf& sdf, const Sticker& s, Area area = {}) {
  const float rim = s.rim_width;
  if (s.shadow > 0) {
    const Vec2 drop{0, s.shadow * 0.6f};
    c.Fill([&](Vec2 p) { return sdf(p - drop) - rim; }, s.shadow_colour, s.shadow, area);
  }
  if (rim > 0) c.Fill([&](Vec2 p) { return sdf(p) - rim; }, s.rim, 1.0f, area);
  const Rgba lip = s.lip_colour.a > 0 ? s.lip_colour : Shade(s.bottom, -0.22f);
  if (s.lip > 0) c.Fill(sdf, lip, 1.0f, area);
  // The face: the shape lifted by the lip, cut to the shape.
  const Vec2 lift{0, s.lip};
  auto face = [&](Vec2 p) { return std::max(sdf(p), sdf(p + lift)); };
  c.FillVertical(face, s.top, s.bottom, s.y0, s.y1 - s.lip, 1.0f, area);
  if (s.gloss > 0) {
    // A soft crescent hugging the top of the face.
    const float h = (s.y1 - s.y0) * 0.16f;
    const Vec2 down{0, h};
    c.Fill([&](Vec2 p) { return std::max(face(p) + h * 0.25f, -sdf(p - down) - h * 0.1f); },
           Rgba{1, 1, 1, s.gloss}, 1.5f, area);
  }
}

}  // namespace art::paint
