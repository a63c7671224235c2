/*
 * Measures shapes as distances, hands rows out to threads and turns the finished float canvas into
 * an 8-bit image. The shape functions keep no state: the canvas layers sample them at pixel or
 * block centres and turn the result into edge coverage. Layers accumulate as premultiplied floats
 * in the canvas cells, in the order they are painted. Finish comes last and only reads those
 * cells, scaling them up when the canvas is coarse.
 */
#include "art/textures/paint.h"

#include <array>
#include <atomic>
#include <thread>

namespace art::paint {

Rgba Shade(Rgba c, float t) {
  if (t >= 0) return Mix(c, Rgba{1, 1, 1, c.a}, t);
  // Both targets carry c.a, so the blend leaves alpha alone. At t = -0.25 the colour moves a
  // quarter of the way to the darkened ink.
  return Mix(c, Rgba{kInk.r * 0.8f, kInk.g * 0.8f, kInk.b * 0.8f, c.a}, -t);
}

float Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
  const Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
  const float k = q.Length();
  // At the centre k is 0 and the gradient below would divide by it; the nearest edge is the
  // smaller radius away.
  if (k < 1e-6f) return -std::min(radii.x, radii.y);
  // Distance along the gradient of the implicit function: good near the edge.
  const Vec2 g{q.x / (radii.x * k), q.y / (radii.y * k)};
  // With radii 10 and 5 and p 20 right of the centre, k is 2 and the gradient 0.1, giving 10.
  return (k - 1) / std::max(g.Length(), 1e-6f);
}

float Box(Vec2 p, Vec2 c, Vec2 half, float corner) {
  const float qx = std::fabs(p.x - c.x) - half.x + corner;
  const float qy = std::fabs(p.y - c.y) - half.y + corner;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The box was shrunk by `corner` above and grows back here, which rounds it. Half size 10,
  // corner 2, p 13 to the right: qx = 5, so 5 - 2 = 3.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = Dot(ba, ba);
  // A zero-length segment takes h = 0 and becomes a circle round a.
  const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
  return (pa - ba * h).Length() - r;
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
  const size_t n = v.size();
  // Too few corners enclose nothing; the huge distance keeps such a shape from painting.
  if (n < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i and starts at the last corner, so the closing edge is measured too.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    // The floor covers repeated corners: e is zero there, and the distance falls back to the
    // corner itself.
    const float h = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
    const Vec2 b = w - e * h;
    d = std::min(d, Dot(b, b));
    // Crossing count for inside/outside.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // One test is >= and the other <, so a corner level with p is not counted twice and horizontal
    // edges never count. The two cases cover rising and falling edges, hence either winding.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Outline::operator()(Vec2 p) const {
  return Polygon(p, std::span<const Vec2>(points.data(), static_cast<size_t>(count)));
}

Outline StarOutline(Vec2 c, float r, float inner, int points, float degrees) {
  Outline o;
  // Tips and valleys alternate, so 32 points fill all 64 slots of the array.
  o.count = std::clamp(points, 2, 32) * 2;
  for (int i = 0; i < o.count; ++i) {
    // The -90 puts the first tip straight up, since y grows downwards.
    const float a = (degrees - 90.0f + 360.0f * i / o.count) * engine::kDegToRad;
    const float rr = (i % 2 == 0) ? r : r * inner;
    o.points[static_cast<size_t>(i)] = {c.x + std::cos(a) * rr, c.y + std::sin(a) * rr};
  }
  return o;
}

float Heart(Vec2 p, Vec2 c, float size) {
  // Two circles and a rounded point, unioned smoothly: plump lobes, a soft tip.
  const float s = size;
  // At size 100 each lobe reaches 22 + 27 = 49 pixels sideways from c.
  const float lobe = s * 0.27f;
  const float l = Circle(p, {c.x - s * 0.22f, c.y - s * 0.12f}, lobe);
  const float r = Circle(p, {c.x + s * 0.22f, c.y - s * 0.12f}, lobe);
  const Vec2 tri[3] = {{c.x - s * 0.47f, c.y - s * 0.04f},
                       {c.x + s * 0.47f, c.y - s * 0.04f},
                       {c.x, c.y + s * 0.44f}};
  // Subtracting from the distance grows the triangle outwards and rounds its corners, including
  // the tip.
  const float t = Polygon(p, tri) - s * 0.035f;
  return SmoothUnion(SmoothUnion(l, r, s * 0.05f), t, s * 0.12f);
}

float Triangle(Vec2 p, Vec2 c, float r, float degrees) {
  Vec2 v[3];
  for (int i = 0; i < 3; ++i) {
    const float a = (degrees + 120.0f * i) * engine::kDegToRad;
    v[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  return Polygon(p, v);
}

float SmoothUnion(float a, float b, float k) {
  // h reaches 1 or 0 once the distances differ by k, leaving the plain minimum. In between the
  // shape bulges, most where they are equal: a = b = 3 with k = 8 gives 1. k divides, so it must
  // be above zero.
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}

// Returns only after every slice is done, so `fn` may capture the caller's locals by reference.
// Slices don't overlap, which lets callers write their own rows without locks.
void Canvas::Split(int count, const std::function<void(int, int)>& fn) {
  // hardware_concurrency may report 0, which the clamp turns into 1.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  if (threads <= 1 || count < threads * 2) {
    fn(0, count);
    return;
  }
  std::vector<std::thread> pool;
  const int slice = (count + threads - 1) / threads;
  for (int t = 1; t < threads; ++t) {
    const int b = t * slice, e = std::min(count, b + slice);
    // Rounding the slice up can use up the rows early: 17 rows on 8 threads make slices of 3, and
    // the seventh would start at 18.
    if (b < e) pool.emplace_back(fn, b, e);
  }
  fn(0, std::min(count, slice));
  for (std::thread& th : pool) th.join();
}

// The cell counts are computed from the clamped members, so those must stay declared first. They
// round up: width 10 at coarse 4 needs 3 cells.
Canvas::Canvas(int width, int height, int coarse)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      coarse_(std::clamp(coarse, 1, 8)),
      cells_w_((width_ + coarse_ - 1) / coarse_),
      cells_h_((height_ + coarse_ - 1) / coarse_),
      pixels_(static_cast<size_t>(cells_w_) * cells_h_ * 4, 0.0f) {}

std::shared_ptr<engine::Image> Canvas::Finish() const {
  auto img = std::make_shared<engine::Image>(width_, height_, 4);
  const size_t n = static_cast<size_t>(width_) * height_;
  // Marks pixels whose colour is meaningful; the bleed below reads and extends it.
  std::vector<uint8_t> painted(n, 0);
  // One premultiplied sample of the picture: the cell itself, or a smooth blend of the four
  // nearest cells when the canvas is coarse.
  auto sample = [&](int x, int y, float out[4]) {
    if (coarse_ == 1) {
      const float* px = &pixels_[(static_cast<size_t>(y) * cells_w_ + x) * 4];
      for (int k = 0; k < 4; ++k) out[k] = px[k];
      return;
    }
    // Cell centres sit at half cells: at coarse 4, x = 6 gives 1.125, an eighth of the way from
    // cell 1 to cell 2. The clamp holds the border cells' colour out to the picture's edge.
    const float fx = std::clamp((x + 0.5f) / coarse_ - 0.5f, 0.0f, cells_w_ - 1.0f);
    const float fy = std::clamp((y + 0.5f) / coarse_ - 0.5f, 0.0f, cells_h_ - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, cells_w_ - 1), y1 = std::min(y0 + 1, cells_h_ - 1);
    const float tx = fx - x0, ty = fy - y0;
    const float* a = &pixels_[(static_cast<size_t>(y0) * cells_w_ + x0) * 4];
    const float* b = &pixels_[(static_cast<size_t>(y0) * cells_w_ + x1) * 4];
    const float* c = &pixels_[(static_cast<size_t>(y1) * cells_w_ + x0) * 4];
    const float* d = &pixels_[(static_cast<size_t>(y1) * cells_w_ + x1) * 4];
    for (int k = 0; k < 4; ++k) {
      out[k] = (a[k] * (1 - tx) + b[k] * tx) * (1 - ty) + (c[k] * (1 - tx) + d[k] * tx) * ty;
    }
  };
  // Shared by the slices; each gathers its own flag and stores here at most once.
  std::atomic<bool> any_clear{false};
  auto rows = [&](int y0, int y1) {
    bool clear = false;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        float px[4];
        sample(x, y, px);
        uint8_t* out = &img->pixels[i * 4];
        const float a = px[3];
        // Un-premultiplying divides by alpha, so nearly clear pixels are left for the bleed to
        // colour.
        if (a > 1e-4f) {
          for (int k = 0; k < 3; ++k)
            out[k] = static_cast<uint8_t>(Clamp01(px[k] / a) * 255.0f + 0.5f);
          painted[i] = 1;
        } else {
          clear = true;
        }
        out[3] = static_cast<uint8_t>(Clamp01(a) * 255.0f + 0.5f);
      }
    }
    if (clear) any_clear = true;
  };
  if (n >= static_cast<size_t>(kThreadArea)) {
    Split(height_, rows);
  } else {
    rows(0, height_);
  }
  if (!any_clear) return img;
  // Bleed colour two pixels into the clear surround.
  for (int pass = 0; pass < 2; ++pass) {
    // New pixels are recorded in a copy, so each pass grows by one pixel only; marking `painted`
    // directly would smear colour along the scan.
    std::vector<uint8_t> next = painted;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (painted[i]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_) continue;
          const size_t j = static_cast<size_t>(ny[k]) * width_ + nx[k];
          if (!painted[j]) continue;
          for (int c = 0; c < 3; ++c) sum[c] += img->pixels[j * 4 + c];
          ++count;
        }
        if (count == 0) continue;
        // Alpha is left as it was, so the bleed doesn't change the visible shape.
        for (int c = 0; c < 3; ++c) img->pixels[i * 4 + c] = static_cast<uint8_t>(sum[c] / count);
        next[i] = 1;
      }
    }
    painted.swap(next);
  }
  return img;
}

}  // namespace art::paint
