// What the renderer draws of a stage object: a mesh with a material, a skinned (animated) mesh, or a
// flat sprite in the world. Each renderer owns its material, so tinting one glass leaves the others.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
template <>
struct EnumNames<BlendMode> {
  static constexpr const char* kNames[] = {"Opaque", "Alpha", "Additive"};
};

struct Material {
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  bool lit = true;
  BlendMode blend = BlendMode::Opaque;
  static void Reflect(RecordBuilder<Material>& b);
};

class MeshRenderer : public Component {
 public:
  std::shared_ptr<MeshAsset> mesh;
  Material material;
  // A soft shadow on the stage floor under the mesh, following it as it moves (off unless the
  // scene asks: scenery has none).
  bool castShadow = false;

  void SetColor(Color c) { material.color = c; }
  static void Reflect(TypeBuilder<MeshRenderer>& t);
};

// A mesh deformed by the bones below its object, posed by the animator of its performer.
class SkinnedMeshRenderer : public Component {
 public:
  std::shared_ptr<MeshAsset> mesh;
  Material material;
  GameObject* rootBone = nullptr;
  bool castShadow = false;  // as MeshRenderer's

  void SetMainTexture(std::shared_ptr<Texture> t) { material.mainTexture = std::move(t); }
  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  BlendMode blend = BlendMode::Alpha;
  bool billboard = false;  // faces the camera
  Vec2 size{1, 1};         // world units

  static void Reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
