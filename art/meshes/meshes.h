// Every mesh of the game by name, with what it is and where its origin sits. Sizes are in stage
// units (the performer is 1.8 tall); fronts face +Z unless said otherwise. Props are coloured by
// their vertex colours (a material colour tints them); the two figures take a skin texture.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "art/rig/rig.h"
#include "platform/render/mesh.h"

namespace art {

struct MeshInfo {
  std::string_view name;
  std::string_view origin;  // where the model's origin is, for placing it in a scene
  engine::gfx::MeshData (*build)() = nullptr;
  std::shared_ptr<const Rig> (*rig)() = nullptr;  // null for props
};

std::span<const MeshInfo> Meshes();
const MeshInfo* FindMeshInfo(std::string_view name);

// Other names the scenes know meshes by: {alias, mesh}.
struct MeshAlias {
  std::string_view alias, mesh;
};
std::span<const MeshAlias> MeshAliases();

namespace meshes {
engine::gfx::MeshData StageFloor();
engine::gfx::MeshData StageBackdrop();
engine::gfx::MeshData StageLight();
engine::gfx::MeshData JuryDesk();
engine::gfx::MeshData Chair();
engine::gfx::MeshData Tray();
engine::gfx::MeshData Glass();
engine::gfx::MeshData Ball();
engine::gfx::MeshData Guitar();
engine::gfx::MeshData Piano();
engine::gfx::MeshData PianoStool();
engine::gfx::MeshData Microphone();
engine::gfx::MeshData PunchingBag();
engine::gfx::MeshData Fan();
engine::gfx::MeshData FanPropeller();
engine::gfx::MeshData KnifeBoard();
engine::gfx::MeshData KnifeBoardFigure();
engine::gfx::MeshData Knife();
engine::gfx::MeshData Trophy();
engine::gfx::MeshData StarDeco();
}  // namespace meshes

}  // namespace art
