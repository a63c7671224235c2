// The game's own pictures and meshes as engine assets, all made in code and only when first used
// (a headless run that never draws pays for none of them).
//
// Sprites: every picture of art/textures/pictures.h, each also registered as a texture of the same
// name; nine-slice borders and pivots come from the picture table.
// Textures: the figure skins "performer_skin" and "jury_skin_1" .. "jury_skin_3" (256x256, layout
// in art/rig/performer_rig.h; PaintSkin makes more, e.g. the shop's skins), also known by the
// first scenes' names "performer_look" and "jury_look1" .. "jury_look3".
// Meshes: every entry of art/meshes/meshes.h ("backdrop" is another name of "stage_backdrop").
//
// Mesh assets: `engine::MeshAsset::data` of every mesh of this game points at a const
// art::MeshPayload. Make one with MakeMeshAsset and read it with MeshPayloadOf:
//
//   const art::MeshPayload* payload = art::MeshPayloadOf(asset.get());
//   const engine::gfx::MeshData& data = payload->mesh();  // built on first call
//   if (const art::Rig* rig = payload->rig()) { ... }     // skinned: pose it (art/rig/clips.h)
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "art/rig/rig.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/assets.h"
#include "platform/render/mesh.h"

namespace art {

class MeshPayload {
 public:
  MeshPayload(std::function<engine::gfx::MeshData()> build, std::shared_ptr<const Rig> rig)
      : build_(std::move(build)), rig_(std::move(rig)) {}

  // The mesh, built on the first call (safe from any thread).
  const engine::gfx::MeshData& mesh() const;
  bool built() const { return built_; }
  // The skeleton of a skinned mesh; null for props.
  const Rig* rig() const { return rig_.get(); }
  const std::shared_ptr<const Rig>& shared_rig() const { return rig_; }

 private:
  std::function<engine::gfx::MeshData()> build_;
  std::shared_ptr<const Rig> rig_;
  mutable std::once_flag once_;
  mutable engine::gfx::MeshData mesh_;
  mutable std::atomic<bool> built_{false};
};

std::shared_ptr<engine::MeshAsset> MakeMeshAsset(std::string name,
                                                 std::function<engine::gfx::MeshData()> build,
                                                 std::shared_ptr<const Rig> rig = nullptr);
// Null for a null asset or one without data.
const MeshPayload* MeshPayloadOf(const engine::MeshAsset* asset);

// A texture whose pixels come from `paint` on first use, through the picture cache when there is
// one (art/picture_cache.h); its `prepare` paints into that cache ahead of time.
std::shared_ptr<engine::Texture> MakeLazyTexture(
    std::string name, int width, int height,
    std::function<std::shared_ptr<const engine::Image>()> paint);

// A mini-game's own picture (its module's registerAssets): a texture painted by `paint` on first
// use and a sprite over all of it (`pivot`, 100 pixels a unit), both under `name`.
void AddPicture(engine::Assets& assets, std::string name, int width, int height,
                std::function<std::shared_ptr<const engine::Image>()> paint,
                engine::Vec2 pivot = {0.5f, 0.5f});

// A mini-game's own sound under `name`: `build` synthesizes it the first time any game of the
// process plays it (safe from several threads), and every later game reuses those samples.
using SoundRecipe = std::shared_ptr<const engine::AudioClip> (*)();
void AddSound(engine::Assets& assets, std::string name, SoundRecipe build);

// Adds every sprite, texture and mesh above to `assets`.
void RegisterArt(engine::Assets& assets);

std::vector<std::string_view> SpriteNames();
std::vector<std::string_view> SkinTextureNames();
std::vector<std::string_view> MeshNames();

}  // namespace art
