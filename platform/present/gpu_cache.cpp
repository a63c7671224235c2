#include "platform/present/gpu_cache.h"

#include "platform/core/log.h"
#include "platform/image/image.h"

namespace engine::present {

void GpuCache::Warn(const std::string& what, const std::string& name) {
  // Once per asset: a texture drawn every frame would otherwise flood the log.
  if (warned_.insert(what + "|" + name).second) Log::Error("present", what + " \"" + name + "\"");
}

const gfx::Texture* GpuCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return nullptr;
  TextureEntry& e = textures_[texture.get()];
  if (e.source.lock() != texture) e = TextureEntry{texture, nullptr, 0, false};  // a new asset
  if (e.revision == texture->revision && (e.gpu || e.failed)) return e.gpu.get();
  e.revision = texture->revision;
  e.failed = false;
  std::shared_ptr<const Image> pixels = texture->Pixels();
  if (!pixels || !pixels->IsValid() || pixels->empty()) {
    // Keep the old picture, if any, rather than showing nothing.
    if (!e.gpu) {
      e.failed = true;
      Warn("texture without pixels:", texture->name);
    }
    return e.gpu.get();
  }
  gfx::TextureOptions options;
  options.mipmaps = true;  // interface art is drawn well below its size on small screens
  std::string error;
  auto gpu = gfx::Texture::FromImage(*pixels, options, &error);
  if (!gpu) {
    if (!e.gpu) e.failed = true;
    Warn("texture upload failed (" + error + "):", texture->name);
    return e.gpu.get();
  }
  e.gpu = std::move(gpu);
  ++textureUploads_;
  // A picture its painter can make again keeps no CPU copy once the GPU has it: what is drawn is
  // the GPU copy, and captures read the screen back. Decoded photos and captures have no painter
  // and keep their pixels for whoever reads them.
  if (texture->generate) texture->pixels.reset();
  return e.gpu.get();
}

const gfx::MeshData* GpuCache::MeshDataOf(const MeshAsset& mesh) const {
  if (!mesh.data) return nullptr;
  return meshData_ ? meshData_(mesh) : static_cast<const gfx::MeshData*>(mesh.data.get());
}

const gfx::Mesh* GpuCache::Mesh(const std::shared_ptr<MeshAsset>& mesh) {
  if (!mesh || !mesh->data) return nullptr;
  const void* key = mesh->data.get();
  MeshEntry& e = meshes_[key];
  if (e.source.lock() != mesh->data) e = MeshEntry{mesh->data, nullptr, false};
  if (e.gpu || e.failed) return e.gpu.get();
  std::string error = "no triangles";
  if (const gfx::MeshData* data = MeshDataOf(*mesh)) e.gpu = gfx::Mesh::Create(*data, &error);
  if (!e.gpu) {
    e.failed = true;
    Warn("mesh refused (" + error + "):", mesh->name);
  }
  return e.gpu.get();
}

void GpuCache::Sweep() {
  std::erase_if(textures_, [](const auto& kv) { return kv.second.source.expired(); });
  std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });
}

void GpuCache::Clear() {
  textures_.clear();
  meshes_.clear();
}

}  // namespace engine::present
