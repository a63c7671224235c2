/*
 * Builds the triangles of one UI quad on the CPU. AppendUIQuad is the entry point: it settles the
 * four corners, has MakeCells divide the quad into one cell or a nine-slice grid, trims those
 * cells to the fill, and passes what is left to an Emitter. Slicing and clipping work in a unit
 * square (s right, t down) with texture coordinates carried along, and corner positions are
 * applied only when a vertex is written. That is why rotated and skewed quads need no code of
 * their own.
 */
#include "platform/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::gfx {
namespace {

// A point in the quad's own unit square (s right, t down) with its texture coordinate.
struct Point {
  float s, t, u, v;
};

// Moves from a (k = 0) to b (k = 1), blending position and texture coordinate by the same k so
// that a cut edge still samples the right place in the picture.
Point Mix(const Point& a, const Point& b, float k) {
  return {a.s + (b.s - a.s) * k, a.t + (b.t - a.t) * k, a.u + (b.u - a.u) * k,
          a.v + (b.v - a.v) * k};
}

struct Cell {
  float s0, s1, t0, t1;
  float u0, u1, v0, v1;
};

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Writes polygons given in the unit square as triangles on the real quad. Corners arrive in the
// order top-left, top-right, bottom-right, bottom-left. The output vector is borrowed and only
// appended to, so quads can share one vector.
class Emitter {
 public:
  Emitter(const std::array<Vec2, 4>& c, Color color, std::vector<UIVertex>* out)
      : tl_(c[0]), tr_(c[1]), br_(c[2]), bl_(c[3]), out_(out) {
    SetVertexColor(&proto_, color);
  }

  // A convex polygon, as a fan.
  void Polygon(const std::vector<Point>& p) {
    // n points give n - 2 triangles, so five points give three. Writing the test as i + 1 < size
    // keeps an empty polygon from wrapping the unsigned size.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      Vertex(p[0]);
      Vertex(p[i]);
      Vertex(p[i + 1]);
    }
  }

  void CellQuad(const Cell& c) {
    Polygon({{c.s0, c.t0, c.u0, c.v0},
             {c.s1, c.t0, c.u1, c.v0},
             {c.s1, c.t1, c.u1, c.v1},
             {c.s0, c.t1, c.u0, c.v1}});
  }

 private:
  void Vertex(const Point& p) {
    UIVertex v = proto_;
    // Bilinear, so rotated and skewed quads keep their slices and fills.
    const Vec2 top = tl_ + (tr_ - tl_) * p.s;
    const Vec2 bottom = bl_ + (br_ - bl_) * p.s;
    v.position = top + (bottom - top) * p.t;
    v.uv = {p.u, p.v};
    out_->push_back(v);
  }

  Vec2 tl_, tr_, br_, bl_;
  // Holds the colour and zeroed params shared by the whole quad; Vertex copies it and fills in
  // position and uv.
  UIVertex proto_{};
  std::vector<UIVertex>* out_;
};

// Keeps the part of `poly` clockwise of the ray from the centre along `dir` (or the other side).
std::vector<Point> ClipHalfPlane(const std::vector<Point>& poly, Vec2 dir, bool keep_clockwise) {
  auto f = [&](const Point& p) {
    const float dx = p.s - 0.5f, dy = p.t - 0.5f;
    const float side = dir.x * dy - dir.y * dx;  // > 0: p is clockwise of dir (y down)
    return keep_clockwise ? side : -side;
  };
  std::vector<Point> out;
  // Walks the edges a to b, with the modulo closing the loop. A corner on the kept side or exactly
  // on the line stays, and an edge that changes sides adds its crossing point. Starting from a
  // convex polygon, the result is convex again, or empty.
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % poly.size()];
    const float fa = f(a), fb = f(b);
    if (fa >= 0) out.push_back(a);
    // The signs differ here, so fa - fb is never zero. With fa = 0.3 and fb = -0.1 the cut lies at
    // 0.3 / 0.4 = 0.75 of the way from a to b.
    if ((fa >= 0) != (fb >= 0)) out.push_back(Mix(a, b, fa / (fa - fb)));
  }
  return out;
}

Vec2 Direction(float clockwise_degrees) {
  const float r = clockwise_degrees * kDegToRad;
  return {std::sin(r), -std::cos(r)};  // 0 degrees points up
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::kTop:
      return 0;
    case FillOrigin::kRight:
      return 90;
    case FillOrigin::kBottom:
      return 180;
    case FillOrigin::kLeft:
      return 270;
  }
  // Reached only by a value outside the enum, which then starts at the top.
  return 0;
}

std::vector<Cell> MakeCells(const UIQuad& q, const std::array<Vec2, 4>& c, int tw, int th) {
  const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width;
  const float v0 = q.uv.y, v1 = q.uv.y + q.uv.height;
  // Without borders or a usable texture size the whole quad is one cell.
  if (q.slice.empty() || tw < 1 || th < 1) return {{0, 1, 0, 1, u0, u1, v0, v1}};

  // Lengths are taken along the top and left edges, so a rotated quad measures correctly. A zero
  // length returns no cells, as it would be a divisor below.
  const float width_px = (c[1] - c[0]).Length();
  const float height_px = (c[3] - c[0]).Length();
  if (width_px <= 0 || height_px <= 0) return {};
  const float scale = q.slice_scale > 0 ? q.slice_scale : 1.0f;
  float sl = std::max(q.slice.left, 0.0f) * scale / width_px;
  float sr = std::max(q.slice.right, 0.0f) * scale / width_px;
  float st = std::max(q.slice.top, 0.0f) * scale / height_px;
  float sb = std::max(q.slice.bottom, 0.0f) * scale / height_px;
  // A quad smaller than its borders shrinks the corners instead of folding them over.
  if (sl + sr > 1) {
    // Both borders shrink by the same factor, keeping their ratio: 0.75 and 0.5 add up to 1.25 and
    // become 0.6 and 0.4, leaving no room for a middle column.
    const float k = 1 / (sl + sr);
    sl *= k;
    sr *= k;
  }
  if (st + sb > 1) {
    const float k = 1 / (st + sb);
    st *= k;
    sb *= k;
  }
  // A negative uv width or height mirrors the picture, so the texture insets must run in that
  // direction too.
  const float su = q.uv.width < 0 ? -1.0f : 1.0f;
  const float sv = q.uv.height < 0 ? -1.0f : 1.0f;
  // Texture insets use neither slice_scale nor the shrink factor, so a shrunken corner still shows
  // its full piece of the picture. A border of 16 in a 64 pixel texture is always 0.25.
  const float ul = su * std::max(q.slice.left, 0.0f) / tw;
  const float ur = su * std::max(q.slice.right, 0.0f) / tw;
  const float vt = sv * std::max(q.slice.top, 0.0f) / th;
  const float vb = sv * std::max(q.slice.bottom, 0.0f) / th;
  const float s_grid[4] = {0, sl, 1 - sr, 1};
  const float u_grid[4] = {u0, u0 + ul, u1 - ur, u1};
  const float t_grid[4] = {0, st, 1 - sb, 1};
  const float v_grid[4] = {v0, v0 + vt, v1 - vb, v1};
  std::vector<Cell> cells;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Drops columns and rows with no area, such as a missing border; the tolerance absorbs
      // rounding in the shrunken case.
      if (s_grid[col + 1] - s_grid[col] <= 1e-6f || t_grid[row + 1] - t_grid[row] <= 1e-6f) {
        continue;
      }
      cells.push_back({s_grid[col], s_grid[col + 1], t_grid[row], t_grid[row + 1], u_grid[col],
                       u_grid[col + 1], v_grid[row], v_grid[row + 1]});
    }
  }
  return cells;
}

// Cuts a cell to [lo, hi] along s (horizontal) or t (vertical); false when nothing is left.
bool ClipCell(Cell* c, bool horizontal, float lo, float hi) {
  float& a = horizontal ? c->s0 : c->t0;
  float& b = horizontal ? c->s1 : c->t1;
  float& ta = horizontal ? c->u0 : c->v0;
  float& tb = horizontal ? c->u1 : c->v1;
  const float na = std::max(a, lo), nb = std::min(b, hi);
  if (nb - na <= 1e-6f) return false;
  const float span = b - a;
  // Cut positions become fractions of the old cell, then move the texture range equally. A cell
  // with s 0.2..0.8 and u 0.3..0.7, cut at 0.5, gets kb = 0.5 and ends at u = 0.5. The old ends
  // are saved first because ta is overwritten before tb is computed.
  const float ka = (na - a) / span, kb = (nb - a) / span;
  const float ta0 = ta, tb0 = tb;
  ta = ta0 + (tb0 - ta0) * ka;
  tb = ta0 + (tb0 - ta0) * kb;
  a = na;
  b = nb;
  return true;
}

}  // namespace

void SetVertexColor(UIVertex* v, Color c) {
  v->color[0] = v->outline[0] = ToByte(c.r);
  v->color[1] = v->outline[1] = ToByte(c.g);
  v->color[2] = v->outline[2] = ToByte(c.b);
  v->color[3] = v->outline[3] = ToByte(c.a);
  // Clears the params as well, so a caller wanting other values must set them after this call.
  v->params[0] = v->params[1] = v->params[2] = v->params[3] = 0;
}

void AppendUIQuad(const UIQuad& q, int texture_width, int texture_height,
                  std::vector<UIVertex>* out) {
  // A NaN or infinite amount counts as 0, so a filled quad draws nothing. Quads with kNone ignore
  // the amount.
  const float amount = std::isfinite(q.fill_amount) ? std::clamp(q.fill_amount, 0.0f, 1.0f) : 0;
  if (q.fill != FillMethod::kNone && amount <= 0) return;
  std::array<Vec2, 4> c;
  if (q.corners) {
    c = *q.corners;
  } else {
    const Rect& r = q.rect;
    c = {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height},
         Vec2{r.x, r.y + r.height}};
  }
  // One non-finite corner drops the whole quad before anything is appended.
  for (const Vec2& p : c) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  Emitter emit(c, q.color, out);
  std::vector<Cell> cells = MakeCells(q, c, texture_width, texture_height);

  switch (q.fill) {
    case FillMethod::kNone:
      for (const Cell& cell : cells) emit.CellQuad(cell);
      return;
    case FillMethod::kHorizontal:
    case FillMethod::kVertical: {
      const bool horizontal = q.fill == FillMethod::kHorizontal;
      // t runs downwards, so a bar filling from the bottom keeps the high end of t.
      const bool from_high =
          horizontal ? q.fill_origin == FillOrigin::kRight : q.fill_origin != FillOrigin::kTop;
      // An amount of 0.25 keeps 0..0.25 from the low end, or 0.75..1 from the high end.
      const float lo = from_high ? 1 - amount : 0;
      const float hi = from_high ? 1 : amount;
      for (Cell cell : cells) {
        if (ClipCell(&cell, horizontal, lo, hi)) emit.CellQuad(cell);
      }
      return;
    }
    case FillMethod::kRadial360: {
      if (amount >= 1) {
        for (const Cell& cell : cells) emit.CellQuad(cell);
        return;
      }
      const float sweep = amount * 360.0f;
      // An amount of 0.6 sweeps 216 degrees, which needs three pieces of 72 degrees. Angles are
      // measured in the unit square, so 45 degrees points at a corner even when the quad is not
      // square.
      const int pieces = static_cast<int>(std::ceil(sweep / 90.0f));
      const float start = StartAngle(q.fill_origin);
      for (int k = 0; k < pieces; ++k) {
        const float a = sweep * k / pieces, b = sweep * (k + 1) / pieces;
        // Each piece is a wedge of at most 90 degrees, convex, so cells clip to convex shapes.
        const float lo = q.clockwise ? start + a : start - b;
        const float hi = q.clockwise ? start + b : start - a;
        for (const Cell& cell : cells) {
          std::vector<Point> poly = {{cell.s0, cell.t0, cell.u0, cell.v0},
                                     {cell.s1, cell.t0, cell.u1, cell.v0},
                                     {cell.s1, cell.t1, cell.u1, cell.v1},
                                     {cell.s0, cell.t1, cell.u0, cell.v1}};
          poly = ClipHalfPlane(poly, Direction(lo), true);
          if (poly.size() < 3) continue;
          poly = ClipHalfPlane(poly, Direction(hi), false);
          if (poly.size() >= 3) emit.Polygon(poly);
        }
      }
      return;
    }
  }
}

}  // namespace engine::gfx
