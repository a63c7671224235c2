/*
 * Turns plain vertex arrays into a GL vertex array object ready to draw. Mesh::Create first runs
 * Validate, whose checks let the packing loop index the arrays freely, then adds normals with
 * ComputeNormals if there are none, interleaves the attributes into Vertex records and uploads
 * them with an index list. Append merges meshes on the CPU before that step. Creating, drawing and
 * destroying a Mesh all need the GL context to be current.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gfx {
namespace {

// One interleaved vertex as the GPU reads it, 56 bytes long. Offsets come from offsetof, so fields
// can move, but changing a type or count also means changing the matching attribute call in
// Mesh::Create.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
  uint8_t bones[4];
  float weights[4];
};

// Attribute slots shared with the mesh shaders.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kBones = 4,
  kWeights = 5,
};

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps
// colours above 1 from overflowing the byte.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Stops at the first broken rule and names it in *error. Optional attributes may be empty, but
// otherwise need one entry per vertex.
bool MeshData::Validate(std::string* error) const {
  auto fail = [error](std::string why) {
    if (error) *error = "mesh: " + std::move(why);
    return false;
  };
  const size_t n = positions.size();
  if (n == 0) return fail("no vertices");
  if (n > 0xFFFFFFFFu) return fail("too many vertices");
  if (!normals.empty() && normals.size() != n) return fail("normal count differs from vertices");
  if (!uvs.empty() && uvs.size() != n) return fail("uv count differs from vertices");
  if (!colors.empty() && colors.size() != n) return fail("colour count differs from vertices");
  if (bone_indices.size() != bone_weights.size()) {
    return fail("bone indices and bone weights differ in count");
  }
  if (!bone_indices.empty() && bone_indices.size() != n) {
    return fail("bone count differs from vertices");
  }
  for (const auto& b : bone_indices) {
    for (uint8_t i : b) {
      if (i >= kMaxBones) return fail("bone index " + std::to_string(i) + " >= 32");
    }
  }
  // Without indices, the positions themselves are the triangle list, three per triangle.
  if (indices.empty() ? n % 3 != 0 : indices.size() % 3 != 0) {
    return fail("triangle list length is not a multiple of 3");
  }
  for (uint32_t i : indices) {
    if (i >= n)
      return fail("index " + std::to_string(i) + " past " + std::to_string(n) + " vertices");
  }
  // Finite positions also keep the bounds computed in Mesh::Create finite.
  for (const Vec3& p : positions) {
    if (!Finite(p)) return fail("a position is not a finite number");
  }
  return true;
}

// Adds each triangle's normal to its three corners and normalises the sums. Vertices shared
// through indices come out smooth, while a mesh without indices gets flat faces, since no two
// triangles share a vertex.
void MeshData::ComputeNormals() {
  normals.assign(positions.size(), Vec3{});
  const size_t count = indices.empty() ? positions.size() : indices.size();
  auto index = [&](size_t k) { return indices.empty() ? static_cast<uint32_t>(k) : indices[k]; };
  for (size_t k = 0; k + 2 < count; k += 3) {
    const uint32_t a = index(k), b = index(k + 1), c = index(k + 2);
    // Append calls this without validating first, so an index past the end is skipped here rather
    // than read.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised cross product: larger triangles weigh more.
    const Vec3 face = (positions[b] - positions[a]).Cross(positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& nrm : normals) {
    nrm = nrm.Normalized();
    // Vertices that no triangle uses, or only triangles without area, have a zero sum and point up
    // instead.
    if (nrm.Length() == 0) nrm = {0, 1, 0};
  }
}

// Joins other onto this mesh, moved by offset. The attribute arrays come before the positions
// because padding and ComputeNormals both rely on the old vertex count, and the indices come last
// because they are shifted by it.
void MeshData::Append(const MeshData& other, Vec3 offset) {
  const uint32_t base = static_cast<uint32_t>(positions.size());
  const size_t old_n = positions.size();
  // The first resize gives the existing vertices defaults if they lacked the attribute. Four
  // vertices without uvs plus three with them: dst grows to 4 zero uvs, then takes the 3 real
  // ones, making 7.
  auto pad = [&](auto& dst, const auto& src, auto fill) {
    if (dst.empty() && src.empty()) return;
    dst.resize(old_n, fill);
    if (src.empty()) {
      dst.resize(old_n + other.positions.size(), fill);
    } else {
      dst.insert(dst.end(), src.begin(), src.end());
    }
  };
  // Missing attributes on one side are filled with defaults so the arrays stay aligned.
  if (!normals.empty() || !other.normals.empty()) {
    if (normals.empty() && old_n) ComputeNormals();
    // other is const, so its missing normals are computed on a copy.
    MeshData tmp = other;
    if (tmp.normals.empty()) tmp.ComputeNormals();
    normals.insert(normals.end(), tmp.normals.begin(), tmp.normals.end());
  }
  pad(uvs, other.uvs, Vec2{});
  pad(colors, other.colors, Color::White());
  pad(bone_indices, other.bone_indices, std::array<uint8_t, 4>{});
  // The default weight ties vertices from an unskinned part fully to bone 0.
  pad(bone_weights, other.bone_weights, std::array<float, 4>{1, 0, 0, 0});
  for (const Vec3& p : other.positions) positions.push_back(p + offset);
  // This mesh was a plain triangle list until now. Once any indices exist they alone decide what
  // is drawn, so the old vertices need 0 to base - 1 written out first.
  if (indices.empty() && !other.indices.empty()) {
    for (uint32_t i = 0; i < base; ++i) indices.push_back(i);
  }
  if (!other.indices.empty()) {
    // Shifts past the vertices already here: with base 4, index 2 becomes 6.
    for (uint32_t i : other.indices) indices.push_back(base + i);
  } else if (!indices.empty()) {
    // The reverse case, where only this mesh has indices. When neither has any, the list stays
    // empty and the result remains a plain triangle list.
    for (uint32_t i = 0; i < other.positions.size(); ++i) indices.push_back(base + i);
  }
}

std::unique_ptr<Mesh> Mesh::Create(const MeshData& data, std::string* error) {
  if (!data.Validate(error)) return nullptr;
  // src avoids a copy when normals are present. Otherwise it points at with_normals, which
  // therefore has to live until the end of the function.
  const MeshData* src = &data;
  MeshData with_normals;
  if (data.normals.empty()) {
    with_normals = data;
    with_normals.ComputeNormals();
    src = &with_normals;
  }
  const size_t n = src->positions.size();
  std::vector<Vertex> vertices(n);
  Vec3 lo = src->positions[0], hi = src->positions[0];
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = vertices[i];
    const Vec3 p = src->positions[i];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    v.position[0] = p.x;
    v.position[1] = p.y;
    v.position[2] = p.z;
    const Vec3 nrm = src->normals[i];
    v.normal[0] = nrm.x;
    v.normal[1] = nrm.y;
    v.normal[2] = nrm.z;
    const Vec2 uv = src->uvs.empty() ? Vec2{} : src->uvs[i];
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    const Color c = src->colors.empty() ? Color::White() : src->colors[i];
    v.color[0] = ToByte(c.r);
    v.color[1] = ToByte(c.g);
    v.color[2] = ToByte(c.b);
    v.color[3] = ToByte(c.a);
    if (src->skinned()) {
      const auto& w = src->bone_weights[i];
      float sum = 0;
      // Negative weights count as 0 and the rest are scaled to add up to 1: 2, 1, 1, 0 has sum 4
      // and becomes 0.5, 0.25, 0.25, 0.
      for (float x : w) sum += std::max(x, 0.0f);
      for (int k = 0; k < 4; ++k) {
        v.bones[k] = src->bone_indices[i][k];
        // A vertex with no weight follows bone 0 fully rather than collapsing to the origin.
        v.weights[k] = sum > 1e-6f ? std::max(w[k], 0.0f) / sum : (k == 0 ? 1.0f : 0.0f);
      }
    } else {
      std::fill(std::begin(v.bones), std::end(v.bones), uint8_t{0});
      v.weights[0] = 1;
      v.weights[1] = v.weights[2] = v.weights[3] = 0;
    }
  }

  std::unique_ptr<Mesh> m(new Mesh());
  m->vertex_count_ = static_cast<int>(n);
  m->skinned_ = src->skinned();
  m->bounds_min_ = lo;
  m->bounds_max_ = hi;
  glGenVertexArrays(1, &m->vao_);
  // While bound, the vertex array object records the attribute setup and the index buffer binding,
  // so it must stay bound until both are done.
  glBindVertexArray(m->vao_);
  glGenBuffers(1, &m->vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  auto offset = [](size_t o) { return reinterpret_cast<const void*>(o); };
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kColor);
  // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(kBones);
  glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_BYTE, stride, offset(offsetof(Vertex, bones)));
  glEnableVertexAttribArray(kWeights);
  glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, weights)));

  std::vector<uint32_t> list;
  const std::vector<uint32_t>* idx = &src->indices;
  // Draw always uses glDrawElements, so a plain triangle list gets the indices 0 to n - 1.
  if (idx->empty()) {
    list.resize(n);
    for (size_t i = 0; i < n; ++i) list[i] = static_cast<uint32_t>(i);
    idx = &list;
  }
  m->index_count_ = static_cast<int>(idx->size());
  glGenBuffers(1, &m->ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo_);
  // Up to 65535 vertices the largest index is 65534, which fits 16 bits and halves the buffer. It
  // also stays clear of 0xFFFF, the value GL ES 3.0 reserves for primitive restart.
  if (n <= 0xFFFF) {
    std::vector<uint16_t> small(idx->begin(), idx->end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(),
                 GL_STATIC_DRAW);
    m->index_type_ = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx->size() * 4), idx->data(),
                 GL_STATIC_DRAW);
    m->index_type_ = GL_UNSIGNED_INT;
  }
  glBindVertexArray(0);
  // An error left in GL by earlier calls also fails this check. On failure m goes out of scope and
  // its destructor deletes the GL objects.
  if (!CheckGl("Mesh::Create")) {
    if (error) *error = "mesh: GL refused the vertex upload";
    return nullptr;
  }
  return m;
}

Mesh::~Mesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Mesh::Draw() const {
  glBindVertexArray(vao_);
  // The null pointer is a byte offset of 0 into the index buffer recorded in the vertex array
  // object, not client memory.
  glDrawElements(GL_TRIANGLES, index_count_, index_type_, nullptr);
  // Unbinding keeps a later index buffer binding elsewhere from changing this mesh's vertex array
  // object.
  glBindVertexArray(0);
}

}  // namespace engine::gfx
