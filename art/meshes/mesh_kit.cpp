/*
 * Generates triangle meshes for simple solids, then moves, colours and joins them. Most round
 * shapes only work out a profile and let Lathe spin it; RoundedBox, Torus and Extrude lay out
 * their own vertices. The generators end by painting every vertex, directly or through Lathe, and
 * those that need placing pass through Transform, which keeps normals and winding right. Merge
 * then appends finished parts to one mesh, shifting their indices.
 */
#include "art/meshes/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::meshes {
namespace {

using engine::kPi;

// A zero-length vector stays zero instead of dividing by zero, so coinciding points add nothing to
// a sum of tangents.
Vec2 Normalize2(Vec2 v) {
  const float l = v.Length();
  return l > 1e-9f ? Vec2{v.x / l, v.y / l} : Vec2{0, 0};
}

// Splits along a-c. Corners go counter-clockwise as seen from outside, or the face points inwards.
void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// The turn that takes +Y onto `dir`.
Quat FromUp(Vec3 dir) {
  const Vec3 up{0, 1, 0};
  const Vec3 d = dir.Normalized();
  const float dot = up.Dot(d);
  // Near straight up or down the cross product shrinks to nothing and gives no axis, so these
  // cases are fixed: no turn, or a half turn round X.
  if (dot > 0.99999f) return {};
  if (dot < -0.99999f) return Quat::AngleAxis(180, {1, 0, 0});
  return Quat::AngleAxis(std::acos(dot) * engine::kRadToDeg, up.Cross(d));
}

}  // namespace

// Bytes are scaled to 0..1 with no gamma step: 0xFF8000 gives (1, 0.502, 0). Bits above the lowest
// 24 are ignored and alpha is 1.
Color Rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
          1};
}

// Each profile point becomes a ring of segments + 1 vertices, and neighbouring rings are joined by
// quads. A ring's first and last vertex share a place but not their u, so a texture does not run
// backwards across the last column. Fewer than two points give an empty mesh.
MeshData Lathe(std::span<const Vec2> profile, int segments, Color colour, bool caps) {
  MeshData m;
  const size_t n = profile.size();
  if (n < 2) return m;
  segments = std::max(segments, 3);
  // Length along the profile, for v.
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (profile[i] - profile[i - 1]).Length();
  const float total = std::max(along.back(), 1e-6f);
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = profile[i];
    // A point given twice makes two rings in one place: the first takes its normal from the edge
    // before, the second from the edge after. At the lower rim of an unbevelled Cylinder that is
    // straight down, then straight outwards. The quads between the twins have no area.
    const bool crease_next = i + 1 < n && (profile[i + 1] - p).Length() < 1e-7f;
    const bool crease_prev = i > 0 && (p - profile[i - 1]).Length() < 1e-7f;
    Vec2 t{0, 0};
    if (i > 0 && !crease_prev) t = t + Normalize2(p - profile[i - 1]);
    if (i + 1 < n && !crease_next) t = t + Normalize2(profile[i + 1] - p);
    if (crease_prev && i + 1 < n) t = Normalize2(profile[i + 1] - p);
    if (crease_next && i > 0) t = Normalize2(p - profile[i - 1]);
    t = Normalize2(t);
    // The tangent turned a quarter clockwise: going up, (0, 1), gives (1, 0), which is outwards.
    // This is why the profile must run from bottom to top; the other way, normals and winding
    // would face inwards.
    const Vec2 nn{t.y, -t.x};
    for (int k = 0; k <= segments; ++k) {
      const float u = static_cast<float>(k) / segments;
      const float th = kPi + u * 2 * kPi;
      const float s = std::sin(th), c = std::cos(th);
      m.positions.push_back({p.x * s, p.y, p.x * c});
      m.normals.push_back(Vec3{nn.x * s, nn.y, nn.x * c}.Normalized());
      m.uvs.push_back({u, 1 - along[i] / total});
    }
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
      const uint32_t a = i * row + k;
      Quad(m, a, a + 1, a + 1 + row, a + row);
    }
  }
  // A cap needs vertices of its own, because the rim's existing ones carry the wall's normals. An
  // end that already lies on the axis is closed and gets none.
  auto cap = [&](size_t i, bool top) {
    const Vec2 p = profile[i];
    if (!caps || p.x <= 1e-6f) return;
    const Vec3 normal{0, top ? 1.0f : -1.0f, 0};
    const uint32_t centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, p.y, 0});
    m.normals.push_back(normal);
    m.uvs.push_back({0.5f, 0.5f});
    for (int k = 0; k <= segments; ++k) {
      const float th = kPi + static_cast<float>(k) / segments * 2 * kPi;
      m.positions.push_back({p.x * std::sin(th), p.y, p.x * std::cos(th)});
      m.normals.push_back(normal);
      m.uvs.push_back({0.5f + 0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th)});
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
      const uint32_t a = centre + 1 + k;
      // The angle runs counter-clockwise seen from above, so the bottom cap swaps two corners to
      // face down.
      if (top)
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
      else
        m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
  };
  cap(0, false);
  cap(n - 1, true);
  Paint(m, colour);
  return m;
}

MeshData Sphere(float radius, int segments, int rings, Color colour) {
  return SphereCap(radius, 180, segments, rings, colour);
}

// Walks the arc from rim to pole, the order Lathe needs. With 90 degrees and 2 rings the angles
// are 90, 45 and 0, so the heights are 0, 0.707 and 1 times the radius. Below 180 degrees the rim
// stays open, as caps are off.
MeshData SphereCap(float radius, float degrees, int segments, int rings, Color colour) {
  rings = std::max(rings, 2);
  std::vector<Vec2> profile;
  const float top = std::clamp(degrees, 1.0f, 180.0f) * engine::kDegToRad;
  for (int i = 0; i <= rings; ++i) {
    const float phi = top * (1 - static_cast<float>(i) / rings);  // from the rim up to the pole
    profile.push_back({radius * std::sin(phi), radius * std::cos(phi)});
  }
  return Lathe(profile, segments, colour, false);
}

// Scaling a unit sphere through Transform also corrects the normals, which would otherwise still
// be those of a sphere.
MeshData Ellipsoid(Vec3 radii, int segments, int rings, Color colour) {
  MeshData m = Sphere(1, segments, rings, colour);
  Transform(m, Mat4::Scaling(radii));
  return m;
}

MeshData Capsule(Vec3 a, Vec3 b, float ra, float rb, int segments, Color colour) {
  const Vec3 d = b - a;
  const float len = d.Length();
  std::vector<Vec2> profile;
  // A quarter circle gets a quarter of the segments, so both directions bend in similar steps: 16
  // segments give 4 steps of 22.5 degrees.
  const int half = std::max(segments / 4, 2);
  for (int i = 0; i <= half; ++i) {
    const float phi = kPi * 0.5f * static_cast<float>(i) / half;
    profile.push_back({ra * std::sin(phi), -ra * std::cos(phi)});
  }
  // The upper arc starts at its widest point, and the straight line from the lower arc's last
  // point forms the side, tapered when the radii differ. The tips reach ra and rb beyond a and b.
  for (int i = 0; i <= half; ++i) {
    const float phi = kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / half;
    profile.push_back({rb * std::sin(phi), len - rb * std::cos(phi)});
  }
  MeshData m = Lathe(profile, segments, colour, false);
  // The shape was built standing on Y with a at the origin. When a and b coincide there is no
  // direction to turn to, so it is left upright.
  Transform(m, Mat4::TRS(a, FromUp(len > 1e-6f ? d : Vec3{0, 1, 0}), Vec3::One()));
  return m;
}

MeshData RoundedBox(Vec3 size, float radius, int steps, Color colour) {
  MeshData m;
  steps = std::max(steps, 1);
  const Vec3 h = size * 0.5f;
  // The radius stays above zero because each normal is an offset of that size, scaled to length 1.
  const float r = std::clamp(radius, 1e-4f, std::min({h.x, h.y, h.z}));
  const Vec3 inner{h.x - r, h.y - r, h.z - r};
  // Grid lines across a face: the flat middle, then steps that turn evenly round each edge
  // (tan spacing, so the normals sweep in equal angles).
  auto coords = [&](float in) {
    std::vector<float> c;
    // With 2 steps the offsets are 0, 0.414 r and r, which are the tangents of 0, 22.5 and 45
    // degrees. Each face stops at 45 degrees, where its neighbour takes over.
    for (int i = steps; i >= 0; --i) c.push_back(-in - r * std::tan(kPi * 0.25f * i / steps));
    for (int i = 0; i <= steps; ++i) c.push_back(in + r * std::tan(kPi * 0.25f * i / steps));
    return c;
  };
  auto get = [](Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  struct Face {
    int n, u, v;
    float sign;
  };
  // Tangent pairs with u x v = the face normal.
  const Face faces[6] = {{0, 1, 2, 1},  {0, 2, 1, -1}, {1, 2, 0, 1},
                         {1, 0, 2, -1}, {2, 0, 1, 1},  {2, 1, 0, -1}};
  for (const Face& f : faces) {
    const std::vector<float> cu = coords(get(inner, f.u));
    const std::vector<float> cv = coords(get(inner, f.v));
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (size_t j = 0; j < cv.size(); ++j) {
      for (size_t i = 0; i < cu.size(); ++i) {
        float q[3];
        q[f.n] = f.sign * get(h, f.n);
        q[f.u] = cu[i];
        q[f.v] = cv[j];
        // The nearest point of the inner box is the centre of the rounding. Going out from it by r
        // gives flat faces, cylindrical edges and spherical corners with one formula, and the
        // direction serves as the normal.
        const float in[3] = {std::clamp(q[0], -inner.x, inner.x),
                             std::clamp(q[1], -inner.y, inner.y),
                             std::clamp(q[2], -inner.z, inner.z)};
        const Vec3 dir = Vec3{q[0] - in[0], q[1] - in[1], q[2] - in[2]}.Normalized();
        m.positions.push_back(Vec3{in[0], in[1], in[2]} + dir * r);
        m.normals.push_back(dir);
        m.uvs.push_back(
            {static_cast<float>(i) / (cu.size() - 1), 1 - static_cast<float>(j) / (cv.size() - 1)});
      }
    }
    // Indices start from this face's base: faces share no vertices, though those along a common
    // edge agree in position and normal.
    const uint32_t w = static_cast<uint32_t>(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
      for (uint32_t i = 0; i + 1 < w; ++i) {
        const uint32_t a = base + j * w + i;
        Quad(m, a, a + 1, a + 1 + w, a + w);
      }
    }
  }
  Paint(m, colour);
  return m;
}

MeshData Cylinder(float radius, float height, int segments, Color colour, float bevel) {
  const float h = height * 0.5f;
  std::vector<Vec2> p;
  // Staying just under the limit leaves a sliver of flat end and straight side, so the two bevel
  // arcs do not meet.
  const float b = std::clamp(bevel, 0.0f, std::min(radius, h) * 0.99f);
  p.push_back({0, -h});
  if (b > 0) {
    for (int i = 0; i <= 3; ++i) {
      const float a = kPi * 0.5f * i / 3;
      p.push_back({radius - b + b * std::sin(a), -h + b - b * std::cos(a)});
    }
    for (int i = 0; i <= 3; ++i) {
      const float a = kPi * 0.5f * i / 3;
      p.push_back({radius - b + b * std::cos(a), h - b + b * std::sin(a)});
    }
  } else {
    // The doubled rim points are creases for Lathe, keeping wall and ends sharply apart.
    p.insert(p.end(), {{radius, -h}, {radius, -h}, {radius, h}, {radius, h}});
  }
  p.push_back({0, h});
  // The profile starts and ends on the axis, so the ends are already closed and Lathe's caps are
  // not needed.
  return Lathe(p, segments, colour, false);
}

MeshData Disc(float inner, float outer, int segments, Color colour) {
  // Listed from outside to inside, so that Lathe's normal rule gives +Y. The triangles face up
  // only.
  const Vec2 profile[] = {{outer, 0}, {std::max(inner, 0.0f), 0}};
  return Lathe(profile, segments, colour, false);
}

MeshData Torus(float radius, float tube, int segments, int sides, Color colour) {
  MeshData m;
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int j = 0; j <= sides; ++j) {
    // Starts on the inner side and goes under, out and over: with 4 sides the angles are -180,
    // -90, 0, 90 and 180 degrees. That order makes the quads face outwards. The first and last
    // rows coincide, so v can run from 0 to 1.
    const float phi = -kPi + 2 * kPi * j / sides;
    for (int i = 0; i <= segments; ++i) {
      const float th = kPi + 2 * kPi * i / segments;
      const Vec3 n{std::cos(phi) * std::sin(th), std::sin(phi), std::cos(phi) * std::cos(th)};
      const float ring = radius + tube * std::cos(phi);
      m.positions.push_back({ring * std::sin(th), tube * std::sin(phi), ring * std::cos(th)});
      m.normals.push_back(n);
      m.uvs.push_back({static_cast<float>(i) / segments, static_cast<float>(j) / sides});
    }
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      const uint32_t a = j * row + i;
      Quad(m, a, a + 1, a + 1 + row, a + row);
    }
  }
  Paint(m, colour);
  return m;
}

MeshData Extrude(std::span<const Vec2> outline, float depth, Color colour) {
  MeshData m;
  const size_t n = outline.size();
  if (n < 3) return m;
  const float z = depth * 0.5f;
  Vec2 centre{0, 0};
  for (Vec2 p : outline) centre = centre + p * (1.0f / static_cast<float>(n));
  // Faces are fans round the centre, so any outline that can see its centre works (stars too).
  for (int side = 0; side < 2; ++side) {
    const float zz = side == 0 ? z : -z;
    const Vec3 normal{0, 0, side == 0 ? 1.0f : -1.0f};
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({centre.x, centre.y, zz});
    m.normals.push_back(normal);
    // Texture coordinates are the outline's own units, not fitted to 0..1, with v flipped.
    m.uvs.push_back({centre.x, -centre.y});
    for (Vec2 p : outline) {
      m.positions.push_back({p.x, p.y, zz});
      m.normals.push_back(normal);
      m.uvs.push_back({p.x, -p.y});
    }
    for (uint32_t k = 0; k < n; ++k) {
      // The modulo joins the last point back to the first; the back face swaps two corners to face
      // -Z.
      const uint32_t a = base + 1 + k, b = base + 1 + static_cast<uint32_t>((k + 1) % n);
      if (side == 0)
        m.indices.insert(m.indices.end(), {base, a, b});
      else
        m.indices.insert(m.indices.end(), {base, b, a});
    }
  }
  // Each wall has its own four vertices, so it is shaded flat and the corners stay sharp. On a
  // counter-clockwise outline the outside lies to the right of the edge: one going +X gets the
  // normal -Y.
  for (size_t k = 0; k < n; ++k) {
    const Vec2 a = outline[k], b = outline[(k + 1) % n];
    const Vec2 e = Normalize2(b - a);
    const Vec3 normal{e.y, -e.x, 0};
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : {Vec3{a.x, a.y, -z}, Vec3{b.x, b.y, -z}, Vec3{b.x, b.y, z}, Vec3{a.x, a.y, z}}) {
      m.positions.push_back(p);
      m.normals.push_back(normal);
      m.uvs.push_back({0, 0});
    }
    Quad(m, base, base + 1, base + 2, base + 3);
  }
  Paint(m, colour);
  return m;
}

void Transform(MeshData& mesh, const Mat4& m) {
  // Normals need the inverse transpose to stay perpendicular under uneven scaling; they are
  // brought back to length 1 because scaling stretches them.
  const Mat4 normal = m.Inverse().Transposed();
  for (Vec3& p : mesh.positions) p = m.TransformPoint(p);
  for (Vec3& n : mesh.normals) n = normal.TransformVector(n).Normalized();
  // A mirroring transform turns the triangles inside out: wind them back.
  const Vec3 x = m.Column(0), y = m.Column(1), zc = m.Column(2);
  // A negative determinant means mirroring, for example a scale of (-1, 1, 1).
  if (x.Cross(y).Dot(zc) < 0) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

MeshData Moved(MeshData mesh, Vec3 position, Quat rotation, Vec3 scale) {
  Transform(mesh, Mat4::TRS(position, rotation, scale));
  return mesh;
}

void Paint(MeshData& mesh, Color colour) {
  // Sizes the colours to match the positions, so call it after the last vertex has been added; it
  // replaces earlier colours.
  mesh.colors.assign(mesh.positions.size(), colour);
}

void Merge(MeshData& into, const MeshData& part) {
  // Taken before anything is appended: it is both the offset for the part's indices and the length
  // that older attributes are padded to.
  const uint32_t base = static_cast<uint32_t>(into.positions.size());
  const size_t n = part.positions.size();
  auto fill = [&](auto& dst, const auto& src, auto blank) {
    // Keeps each attribute as long as the positions: a gap in the target is filled first, then
    // come the part's values, or blanks if it has none.
    if (dst.size() < base) dst.resize(base, blank);
    if (src.size() == n)
      dst.insert(dst.end(), src.begin(), src.end());
    else
      dst.resize(base + n, blank);
  };
  into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
  fill(into.normals, part.normals, Vec3{0, 1, 0});
  fill(into.uvs, part.uvs, Vec2{0, 0});
  fill(into.colors, part.colors, Color::White());
  // One skinned side is enough. Vertices without skinning are bound fully to bone 0, so they
  // follow that bone.
  if (part.skinned() || into.skinned()) {
    fill(into.bone_indices, part.bone_indices, std::array<uint8_t, 4>{0, 0, 0, 0});
    fill(into.bone_weights, part.bone_weights, std::array<float, 4>{1, 0, 0, 0});
  }
  // A part without indices lists its triangles in vertex order, so it gets running numbers: 3
  // vertices after 10 existing ones give 10, 11, 12.
  if (part.indices.empty()) {
    for (uint32_t i = 0; i < n; ++i) into.indices.push_back(base + i);
  } else {
    for (uint32_t i : part.indices) into.indices.push_back(base + i);
  }
}

}  // namespace art::meshes
