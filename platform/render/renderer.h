// Draws what it is told, in the order it is told (the caller walks the scene; the last thing
// drawn is on top). A frame:
//   BeginFrame(target or screen, clear) -> SetCamera -> DrawMesh / DrawSprite / DrawParticles
//   -> DrawUIQuad / PushMask / DrawText / PopMask -> EndFrame, then Window::Present.
// 3D uses the letterboxed canvas at the reference aspect; UI uses reference pixels (1080x1920,
// y down) on the same canvas. Needs a current GL ES 3.0 context (see Window).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/gl.h"
#include "platform/render/letterbox.h"
#include "platform/render/mat4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/program_cache.h"
#include "platform/render/render_target.h"
#include "platform/render/texture.h"
#include "platform/render/ui_geometry.h"

namespace engine::gfx {

// Soft, bright stage lighting: one key light with wrapped falloff, a sky/floor ambient and a rim.
struct Lighting {
  Vec3 direction{-0.45f, 0.8f, 0.55f};  // towards the key light
  Color light{0.5f, 0.48f, 0.45f};
  Color sky{0.56f, 0.57f, 0.68f};
  Color ground{0.44f, 0.38f, 0.46f};
  Color rim{1.0f, 0.95f, 1.0f};
  float rim_strength = 0.35f;
  float rim_power = 2.6f;
  float wrap = 0.6f;  // how far the light reaches round the back (0 = plain lambert)
  float specular = 0.08f;
  float shininess = 20.0f;
};

enum class SpriteFacing {
  kMatrix,   // the quad lies in the model's XY plane
  kCamera,   // turned to face the camera; the model gives position and size only
  kUpright,  // turns about the model's Y axis towards the camera (light cones, trees)
};

struct SpriteDraw {
  const Texture* texture = nullptr;  // null: plain colour
  Color color = Color::White();
  BlendMode blend = BlendMode::kAlpha;
  SpriteFacing facing = SpriteFacing::kMatrix;
  Rect uv{0, 0, 1, 1};
  Vec2 pivot{0.5f, 0.5f};  // the model origin within the unit quad; (0.5, 1) hangs from the top
};

struct Particle {
  Vec3 position;
  float size = 0.1f;  // world units, edge length
  Color color = Color::White();
  float rotation = 0;  // degrees about the view axis
};

struct FrameStats {
  int draw_calls = 0;
  int triangles = 0;
  int ui_batches = 0;
};

class Renderer {
 public:
  // `program_folder`: where the linked shader programs are kept between runs (ProgramCache);
  // empty: each is compiled from its sources.
  static std::unique_ptr<Renderer> Create(std::string* error,
                                          const std::filesystem::path& program_folder = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The default framebuffer's size in pixels (Window::drawable_width/height); call again on
  // every kResized event.
  void SetScreenSize(int width, int height);
  void SetBarColor(Color color) { bar_color_ = color; }
  void SetLighting(const Lighting& lighting) { lighting_ = lighting; }
  const Lighting& lighting() const { return lighting_; }

  // target null: the screen.
  void BeginFrame(RenderTarget* target, Color clear);
  void SetCamera(const Mat4& view, const Mat4& projection);
  void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model,
                std::span<const Mat4> bone_palette = {});
  // A soft dark disc on the floor under a performer or prop.
  void DrawBlobShadow(Vec3 ground_point, float radius, Color color = {0.2f, 0.1f, 0.3f, 0.35f});
  // A textured unit quad placed by `model` (its scale sets the size); depth-tested, no depth write.
  void DrawSprite(const SpriteDraw& sprite, const Mat4& model);
  void DrawParticles(std::span<const Particle> particles, const Texture* texture, BlendMode blend);

  void DrawUIQuad(const UIQuad& quad);
  // Clips later drawing to a rectangle in reference pixels (nested masks intersect).
  void PushMask(const Rect& reference);
  void PopMask();
  TextLayout DrawText(Font& font, std::string_view text, const Rect& rect, const TextStyle& style);

  void EndFrame();

  // The whole screen, RGB bottom row first. Call after EndFrame and before Window::Present.
  bool ReadScreenPixels(std::vector<uint8_t>* rgb, int* width, int* height) const;

  const Letterbox& frame_letterbox() const { return letterbox_; }
  const FrameStats& stats() const { return stats_; }
  bool in_frame() const { return in_frame_; }
  const Texture& white_texture() const { return *white_; }
  // A round spot fading out to the rim: blob shadows, soft particles, glows.
  const Texture& soft_dot_texture() const { return *soft_dot_; }
  // How the shader programs made so far were got (read back or compiled).
  const ProgramCache::Counts& program_counts() const;

 private:
  struct Programs;
  struct WorldVertex;
  explicit Renderer(const std::filesystem::path& program_folder);
  bool Init(std::string* error);
  bool CheckInFrame(const char* what);
  void FlushUI();
  void AddUI(const std::vector<UIVertex>& vertices, GLuint texture, bool additive);
  void SetBlend(bool enabled, BlendMode mode);
  // World triangles (sprites, particles, shadows) wait in one batch while they share a texture,
  // blend and polygon offset: each draw call costs far more than its few pixels on a software GL.
  // Returns the batch to append to, drawing the waiting one first when it differs.
  std::vector<WorldVertex>& WorldBatch(const Texture* texture, BlendMode blend,
                                       bool polygon_offset);
  void FlushWorld();
  // Draws whatever batch waits (UI or world: at most one does), before any other drawing.
  void Flush();
  void ApplyScissor();

  std::unique_ptr<Programs> programs_;
  std::unique_ptr<Texture> white_, soft_dot_;
  GLuint world_vao_ = 0, world_vbo_ = 0;
  GLuint ui_vao_ = 0, ui_vbo_ = 0;

  int screen_width_ = 0, screen_height_ = 0;
  Color bar_color_{0, 0, 0, 1};
  Lighting lighting_;

  bool in_frame_ = false;
  RenderTarget* target_ = nullptr;
  int framebuffer_height_ = 0;
  Letterbox letterbox_;
  Mat4 view_, projection_, view_projection_;
  Vec3 camera_position_, camera_right_{1, 0, 0}, camera_up_{0, 1, 0};
  FrameStats stats_;

  std::vector<UIVertex> ui_vertices_;
  std::vector<UIVertex> scratch_;
  GLuint ui_texture_ = 0;
  bool ui_additive_ = false;
  std::vector<WorldVertex> world_vertices_;
  GLuint world_texture_ = 0;
  BlendMode world_blend_ = BlendMode::kAlpha;
  bool world_offset_ = false;
  std::vector<std::array<int, 4>> masks_;  // GL scissor boxes
  bool warned_outside_frame_ = false;
  bool warned_missing_icon_ = false;
};

}  // namespace engine::gfx
