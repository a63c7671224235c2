// GPU copies of the game's assets, made on first use: textures from their pixels (again whenever
// the texture's `revision` changes; a texture with a `generate` painter then lets go of its
// pixels) and meshes from their triangles. MeshAsset::data is a gfx::MeshData unless SetMeshData
// says how to find the triangles in what it holds.
// Copies belong to the cache, not to the assets, so they go with the GL context that made them;
// a copy whose asset has gone is dropped by Sweep.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/assets.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine::present {

class GpuCache {
 public:
  // Null when the texture has no pixels or they cannot be uploaded (logged once per texture).
  const gfx::Texture* Texture(const std::shared_ptr<engine::Texture>& texture);
  // Null for an asset without mesh data or with data the renderer refuses (logged once).
  const gfx::Mesh* Mesh(const std::shared_ptr<MeshAsset>& mesh);
  // The triangles of a mesh asset, or null.
  const gfx::MeshData* MeshDataOf(const MeshAsset& mesh) const;
  using MeshDataLookup = std::function<const gfx::MeshData*(const MeshAsset& mesh)>;
  void SetMeshData(MeshDataLookup lookup) { meshData_ = std::move(lookup); }

  // Frees copies whose asset is gone.
  void Sweep();
  void Clear();

  size_t textureCount() const { return textures_.size(); }
  size_t meshCount() const { return meshes_.size(); }
  // Texture uploads so far (first uploads and refreshes).
  std::uint64_t textureUploads() const { return textureUploads_; }

 private:
  struct TextureEntry {
    std::weak_ptr<engine::Texture> source;
    std::unique_ptr<gfx::Texture> gpu;
    std::uint64_t revision = 0;
    bool failed = false;  // nothing to upload at this revision
  };
  struct MeshEntry {
    std::weak_ptr<const void> source;
    std::unique_ptr<gfx::Mesh> gpu;
    bool failed = false;
  };
  void Warn(const std::string& what, const std::string& name);

  MeshDataLookup meshData_;
  std::unordered_map<const engine::Texture*, TextureEntry> textures_;
  std::unordered_map<const void*, MeshEntry> meshes_;
  std::unordered_set<std::string> warned_;
  std::uint64_t textureUploads_ = 0;
};

}  // namespace engine::present
