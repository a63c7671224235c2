// Draws one frame of an engine with the renderer. A frame:
//   1. every enabled camera (not rendering into a target of its own) in increasing depth: the
//      first clears to its background colour, later ones only clear depth; each draws the
//      opaque meshes, skinned meshes, the floor shadows of renderers that cast one
//      (floor_shadow.h, on the floor at floorHeight), then meshes, sprites and particles that
//      blend, far to near
//   2. the interface: every enabled canvas by sortingOrder, its hierarchy in order (a parent
//      before its children, the last child on top), masks clipping what lies below them
// Cameras follow the convention in camera_view.h. Needs the renderer's GL context current.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/components/camera.h"
#include "platform/core/engine.h"
#include "platform/image/image.h"
#include "platform/present/floor_shadow.h"
#include "platform/present/gpu_cache.h"
#include "platform/present/render_api.h"
#include "platform/present/skinning.h"

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class ParticleSystem;
namespace ui {
class Image;
class Text;
struct UiNode;
}  // namespace ui
}  // namespace engine

namespace engine::present {

// What the last frame walked.
struct PresentStats {
  int cameras = 0;
  int meshes = 0;
  int skinnedMeshes = 0;
  int sprites = 0;
  int particleSystems = 0;
  int shadows = 0;  // floor shadows drawn
  int images = 0;
  int texts = 0;
  gfx::FrameStats gpu;  // draw calls and triangles the renderer issued
};

class SceneRenderer {
 public:
  // Loads the interface font (Font::LoadDefault). Without one, labels are not drawn and the
  // reason is logged once; *warning says so.
  static std::unique_ptr<SceneRenderer> Create(gfx::Renderer& renderer,
                                               std::string* warning = nullptr);
  // With a font loaded beforehand (on another thread, say); a null font is logged as above with
  // `fontError`.
  static std::unique_ptr<SceneRenderer> Create(gfx::Renderer& renderer,
                                               std::unique_ptr<gfx::Font> font,
                                               const std::string& fontError);
  SceneRenderer(gfx::Renderer& renderer, std::unique_ptr<gfx::Font> font);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The whole frame into `target` (null: the screen, sized by Renderer::SetScreenSize).
  void Render(Engine& engine, gfx::RenderTarget* target = nullptr);
  // One camera and the stage only, no interface.
  void RenderCamera(Engine& engine, const Camera& camera, gfx::RenderTarget* target);

  // Off-screen pictures (RGB, top row first) through a render target of that size kept for the
  // next call. False and *error for a bad size or a failed read-back; the screen is untouched.
  bool CaptureFrame(Engine& engine, int width, int height, Image* out,
                    std::string* error = nullptr);
  bool CaptureCamera(Camera& camera, int width, int height, Image* out,
                     std::string* error = nullptr);

  // Where skinned meshes without bone objects find the rig they were modelled on (null: such
  // meshes are drawn in their bind pose).
  using RigLookup = std::function<std::shared_ptr<const RigDescription>(const MeshAsset& mesh)>;
  void SetRigLookup(RigLookup lookup) { rigLookup_ = std::move(lookup); }
  // Where the triangles of a mesh asset are (see GpuCache::SetMeshData).
  void SetMeshData(GpuCache::MeshDataLookup lookup) { cache_.SetMeshData(std::move(lookup)); }

  // Lets game code photograph a camera (Camera::offscreenRenderer, in builds that have that
  // hook) through CaptureCamera; those pictures come bottom row first, as GL reads them. Undone
  // by the destructor. False when the build has no hook.
  bool InstallCameraHook();

  // Height of the stage floor that shadows fall on (world units).
  void SetFloorHeight(float y) { floorHeight_ = y; }
  float floorHeight() const { return floorHeight_; }

  const PresentStats& stats() const { return stats_; }
  gfx::Renderer& renderer() { return renderer_; }
  gfx::Font* font() { return font_.get(); }
  GpuCache& cache() { return cache_; }

 private:
  struct Blended;
  struct Skin {
    std::weak_ptr<const void> alive;
    const GameObject* rootBone = nullptr;
    SkinBinding binding;
  };

  void DrawStage(Engine& engine, const Camera& camera);
  void Collect(GameObject& object, const Mat4& parentWorld, const Camera& camera,
               std::vector<Blended>* blended);
  void DrawMeshRenderer(const MeshRenderer& r, const Mat4& world, const Camera& camera,
                        std::vector<Blended>* blended);
  void DrawSkinned(const SkinnedMeshRenderer& r, const Mat4& world);
  // Keeps the floor shadow of a renderer that casts one, drawn once the opaque stage is down.
  void AddShadow(const gfx::Mesh& mesh, const Mat4& world);
  void DrawSprite(const SpriteRenderer& r, const Mat4& world);
  void DrawParticles(const ParticleSystem& p);
  void DrawInterface(Engine& engine);
  void DrawImage(const ui::Image& image, const ui::UiNode& node);
  void DrawLabel(const ui::Text& text, const ui::UiNode& node, bool caret);
  gfx::RenderTarget* TargetOfSize(int width, int height, std::string* error);
  void SweepCaches(Engine& engine);

  gfx::Renderer& renderer_;
  std::unique_ptr<gfx::Font> font_;
  RigLookup rigLookup_;
  GpuCache cache_;
  PresentStats stats_;
  std::unordered_map<const SkinnedMeshRenderer*, Skin> skins_;
  std::vector<Mat4> palette_;
  std::vector<LocalPose> locals_;
  std::vector<BonePose> poseTo_, poseFrom_;
  std::vector<gfx::Particle> particles_;
  std::vector<FloorShadow> shadows_;
  float floorHeight_ = 0;
  std::unique_ptr<gfx::RenderTarget> target_;
  std::uint64_t frames_ = 0;
  bool hookInstalled_ = false;
  bool warnedFont_ = false;
  bool warnedBones_ = false;
};

}  // namespace engine::present
