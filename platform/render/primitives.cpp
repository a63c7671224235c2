/*
 * Builds box, sphere, cylinder, plane and quad geometry as plain CPU arrays, with no GL calls.
 * Flat shapes are put together from four-corner faces; the sphere and cylinder lay down rings of
 * vertices first and then index the grid those rings form. Positions, normals and uvs are pushed
 * in step, so one index addresses all three. Triangles wind counter-clockwise seen from outside,
 * which back-face culling relies on.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::gfx {
namespace {

// One flat face: corners counter-clockwise seen from outside, starting top-left.
void AddFace(MeshData* m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  // Taken before the corners go in, so the indices point at this face's own vertices: for a second
  // face base is 4 and they are 4, 5, 6, 4, 6, 7. Corners are not shared between faces, because
  // each face needs its own normal there.
  const uint32_t base = static_cast<uint32_t>(m->positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m->positions.push_back(p);
    m->normals.push_back(normal);
  }
  m->uvs.insert(m->uvs.end(), {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}});
  m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

MeshData MakeBox(Vec3 size) {
  MeshData m;
  const float x = size.x * 0.5f, y = size.y * 0.5f, z = size.z * 0.5f;
  // a (top-left), b (bottom-left), c (bottom-right), d (top-right) seen from outside.
  AddFace(&m, {-x, y, z}, {-x, -y, z}, {x, -y, z}, {x, y, z}, {0, 0, 1});       // front
  AddFace(&m, {x, y, -z}, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {0, 0, -1});  // back
  AddFace(&m, {x, y, z}, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {1, 0, 0});       // right
  AddFace(&m, {-x, y, -z}, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-1, 0, 0});  // left
  AddFace(&m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0});       // top
  AddFace(&m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {0, -1, 0});  // bottom
  return m;
}

MeshData MakeCube(float size) {
  return MakeBox({size, size, size});
}

MeshData MakeSphere(float radius, int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume. At the upper limits the grid has 513
  // * 513 vertices, well within 32-bit indices.
  segments = std::clamp(segments, 3, 512);
  rings = std::clamp(rings, 2, 512);
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / rings;
    const float phi = v * kPi;  // 0 at the top
    // Runs one step past the last segment: the extra column repeats the first one's place with u =
    // 1, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments;
      const float theta = u * 2 * kPi;
      const Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
      m.positions.push_back(n * radius);
      m.normals.push_back(n);
      m.uvs.push_back({u, v});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // a is the upper vertex and b the one below it: with 32 segments a row holds 33, so r = 1, s
      // = 0 gives a = 33 and b = 66.
      const uint32_t a = r * row + s, b = a + row;
      // In the top row a and a + 1 are both the pole, and in the bottom row b and b + 1 are, so
      // the triangle without area is left out there.
      if (r != 0) m.indices.insert(m.indices.end(), {a, b, a + 1});
      if (r != rings - 1) m.indices.insert(m.indices.end(), {a + 1, b, b + 1});
    }
  }
  return m;
}

MeshData MakeCylinder(float radius, float height, int segments) {
  segments = std::clamp(segments, 3, 512);
  MeshData m;
  const float h = height * 0.5f;
  // Side: its own ring of vertices so the edge to the caps stays sharp.
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / segments;
    const float theta = u * 2 * kPi;
    const Vec3 n{std::sin(theta), 0, std::cos(theta)};
    m.positions.push_back({n.x * radius, h, n.z * radius});
    m.normals.push_back(n);
    m.uvs.push_back({u, 0});
    m.positions.push_back({n.x * radius, -h, n.z * radius});
    m.normals.push_back(n);
    m.uvs.push_back({u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Top and bottom vertices alternate, two a step: s = 1 uses 2 and 3 for this edge, 4 and 5 for
    // the next.
    const uint32_t a = s * 2, b = a + 1, c = a + 2, d = a + 3;
    m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? h : -h;
    const Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
    const uint32_t centre = static_cast<uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float theta = static_cast<float>(s) / segments * 2 * kPi;
      const float sx = std::sin(theta), cz = std::cos(theta);
      m.positions.push_back({sx * radius, y, cz * radius});
      m.normals.push_back(n);
      m.uvs.push_back({0.5f + sx * 0.5f, 0.5f - cz * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = centre + 1 + s, b = a + 1;
      if (cap == 0) {
        m.indices.insert(m.indices.end(), {centre, a, b});
      } else {
        // Seen from below the ring runs the other way round, so a and b swap to keep the face
        // outwards.
        m.indices.insert(m.indices.end(), {centre, b, a});
      }
    }
  }
  return m;
}

MeshData MakePlane(float width, float depth) {
  MeshData m;
  const float x = width * 0.5f, z = depth * 0.5f;
  AddFace(&m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
  return m;
}

MeshData MakeQuad(float width, float height) {
  MeshData m;
  const float x = width * 0.5f, y = height * 0.5f;
  AddFace(&m, {-x, y, 0}, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {0, 0, 1});
  return m;
}

}  // namespace engine::gfx
