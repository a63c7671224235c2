// Triangle meshes: the CPU description the game builds (or the primitive generators make) and the
// GPU copy that DrawMesh takes. Skinned meshes carry up to four bones per vertex.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl.h"

namespace engine::gfx {

inline constexpr int kMaxBones = 32;

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // empty: computed smooth on upload
  std::vector<Vec2> uvs;          // empty: all zero
  std::vector<Color> colors;      // empty: white
  std::vector<uint32_t> indices;  // triangles; empty: positions are already a triangle list
  // Skinning, both empty or one entry per vertex. Weights need not sum to one (they are
  // normalised); indices are < kMaxBones.
  std::vector<std::array<uint8_t, 4>> bone_indices;
  std::vector<std::array<float, 4>> bone_weights;

  bool skinned() const { return !bone_indices.empty(); }
  // False and *error when the arrays disagree or an index points past the vertices.
  bool Validate(std::string* error) const;
  // Area-weighted smooth normals from the triangles.
  void ComputeNormals();
  // Appends another mesh moved by `offset` (handy for building props from primitives).
  void Append(const MeshData& other, Vec3 offset = {});
};

class Mesh {
 public:
  static std::unique_ptr<Mesh> Create(const MeshData& data, std::string* error);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  int vertex_count() const { return vertex_count_; }
  int index_count() const { return index_count_; }
  bool skinned() const { return skinned_; }
  Vec3 bounds_min() const { return bounds_min_; }
  Vec3 bounds_max() const { return bounds_max_; }

  // Binds the vertex array and issues the draw; the program is the caller's.
  void Draw() const;

 private:
  Mesh() = default;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int vertex_count_ = 0, index_count_ = 0;
  GLenum index_type_ = GL_UNSIGNED_SHORT;
  bool skinned_ = false;
  Vec3 bounds_min_, bounds_max_;
};

}  // namespace engine::gfx
