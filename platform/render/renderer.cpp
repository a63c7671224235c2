/*
 * Draws frames of meshes, world quads and interface quads through GL. Between BeginFrame and
 * EndFrame a mesh is drawn at once, while shadows, sprites and particles collect in one CPU list
 * and interface and text quads in another. A list is sent when its texture or blending changes or
 * when another kind of drawing starts, so results follow the order of the calls and at most one
 * list is filled at a time. Changing the camera or mask sends the waiting vertices first, since
 * they are drawn with the state current at that moment.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/shaders.h"

namespace engine::gfx {
namespace {

uint8_t ToByte(float v) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, cut to 255.
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

GLint Uniform(GLuint program, const char* name) {
  // Gives -1 for a uniform the linked program does not use. The glUniform calls ignore location
  // -1, so callers need not check.
  return glGetUniformLocation(program, name);
}

// The locations hold no value until Locate has run, which needs id set. Programs::Mesh hands the
// struct out only after both.
struct MeshProgram {
  GLuint id = 0;
  GLint model, normal_matrix, view_proj, bones, texture, color, emissive, lit, rim_scale;
  GLint camera_pos, light_dir, light_color, sky, ground, rim_color, params, shininess;

  void Locate() {
    model = Uniform(id, "u_model");
    normal_matrix = Uniform(id, "u_normal_matrix");
    view_proj = Uniform(id, "u_view_proj");
    bones = Uniform(id, "u_bones");
    texture = Uniform(id, "u_texture");
    color = Uniform(id, "u_color");
    emissive = Uniform(id, "u_emissive");
    lit = Uniform(id, "u_lit");
    rim_scale = Uniform(id, "u_rim_scale");
    camera_pos = Uniform(id, "u_camera_pos");
    light_dir = Uniform(id, "u_light_dir");
    light_color = Uniform(id, "u_light_color");
    sky = Uniform(id, "u_sky");
    ground = Uniform(id, "u_ground");
    rim_color = Uniform(id, "u_rim_color");
    params = Uniform(id, "u_params");
    shininess = Uniform(id, "u_shininess");
  }
};

void SetColor(GLint location, Color c) {
  glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgb(GLint location, Color c) {
  glUniform3f(location, c.r, c.g, c.b);
}

// The upper 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
std::array<float, 9> NormalMatrix(const Mat4& model) {
  const Mat4 n = model.Inverse().Transposed();
  // Listed column by column, the order glUniformMatrix3fv takes without transposing. A model that
  // stretches x by 2 scales the x of normals by 0.5 here.
  return {n.at(0, 0), n.at(1, 0), n.at(2, 0), n.at(0, 1), n.at(1, 1),
          n.at(2, 1), n.at(0, 2), n.at(1, 2), n.at(2, 2)};
}

}  // namespace

// The interface program is made with the renderer (every frame draws the interface); the
// others are made the first time something is drawn with them, so a first frame that shows
// only the interface (the start-up screen) does not wait for them. Each is read back from the
// program folder when it was kept there by an earlier run, else compiled (and kept). A program
// that fails is logged once and what needs it is not drawn.
struct Renderer::Programs {
  explicit Programs(const std::filesystem::path& folder) : cache(folder) {}
  ProgramCache cache;
  // Two variants of the same sources; SKINNED is defined for the second.
  MeshProgram mesh, skinned;
  GLuint world = 0, ui = 0;
  GLint world_view_proj = -1, world_texture = -1;
  GLint ui_reference = -1, ui_texture = -1;
  bool mesh_tried = false, skinned_tried = false, world_tried = false;

  const MeshProgram* Mesh(bool skin) {
    MeshProgram& p = skin ? skinned : mesh;
    bool& tried = skin ? skinned_tried : mesh_tried;
    if (!tried) {
      // Set before building, so a program that fails is neither rebuilt nor logged again on the
      // next draw.
      tried = true;
      std::string why;
      // The name also becomes the cache's file name. Distinct names keep the two variants from
      // overwriting each other on disk.
      p.id = cache.Build(skin ? "skinned_mesh" : "mesh", shaders::kMeshVertex,
                         shaders::kMeshFragment, skin ? "#define SKINNED 1" : "", &why);
      if (p.id) {
        p.Locate();
      } else {
        Log::Error("render", std::string(skin ? "skinned " : "") + "mesh shader: " + why);
      }
    }
    return p.id ? &p : nullptr;
  }

  GLuint World() {
    if (!world_tried) {
      world_tried = true;
      std::string why;
      world = cache.Build("world", shaders::kWorldVertex, shaders::kWorldFragment, "", &why);
      if (world) {
        world_view_proj = Uniform(world, "u_view_proj");
        world_texture = Uniform(world, "u_texture");
      } else {
        Log::Error("render", "world shader: " + why);
      }
    }
    return world;
  }

  // Deletes GL objects, so the context must still be current when the renderer is destroyed.
  ~Programs() {
    for (GLuint p : {mesh.id, skinned.id, world, ui}) {
      if (p) glDeleteProgram(p);
    }
  }
};

// One interleaved vertex of 24 bytes: 12 of position, 8 of uv, 4 of colour. Init describes this
// layout to GL, so a changed field needs its attribute pointer changed too.
struct Renderer::WorldVertex {
  float position[3];
  float uv[2];
  uint8_t color[4];
};

Renderer::Renderer(const std::filesystem::path& program_folder)
    : programs_(std::make_unique<Programs>(program_folder)) {}

std::unique_ptr<Renderer> Renderer::Create(std::string* error,
                                           const std::filesystem::path& program_folder) {
  std::unique_ptr<Renderer> r(new Renderer(program_folder));
  if (!r->Init(error)) return nullptr;
  return r;
}

bool Renderer::Init(std::string* error) {
  auto& p = *programs_;
  std::string why;
  p.ui = p.cache.Build("interface", shaders::kUIVertex, shaders::kUIFragment, "", &why);
  if (!p.ui) {
    if (error) *error = "renderer: " + why;
    return false;
  }
  p.ui_reference = Uniform(p.ui, "u_reference_size");
  p.ui_texture = Uniform(p.ui, "u_texture");

  // Bound wherever a draw has no texture of its own, so textured and plain drawing share one
  // program.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Texture::Create(1, 1, white, {}, &why);
  constexpr int kDot = 64;
  std::vector<uint8_t> dot(kDot * kDot * 4);
  for (int y = 0; y < kDot; ++y) {
    for (int x = 0; x < kDot; ++x) {
      // Maps pixel centres to -1..1: column 0 gives about -0.984 and column 63 about 0.984, so the
      // dot is symmetric.
      const float dx = (x + 0.5f) / kDot * 2 - 1, dy = (y + 0.5f) / kDot * 2 - 1;
      // Capped at 1 so the corners outside the circle become fully transparent instead of rising
      // again. Half-way out r2 is 0.25, alpha 0.5625 and the byte 143.
      const float r2 = std::min(dx * dx + dy * dy, 1.0f);
      const float a = (1 - r2) * (1 - r2);
      uint8_t* px = &dot[(y * kDot + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = ToByte(a);
    }
  }
  TextureOptions dot_options;
  dot_options.mipmaps = true;
  soft_dot_ = Texture::Create(kDot, kDot, dot.data(), dot_options, &why);
  if (!white_ || !soft_dot_) {
    if (error) *error = "renderer: " + why;
    return false;
  }

  glGenVertexArrays(1, &world_vao_);
  glGenBuffers(1, &world_vbo_);
  glBindVertexArray(world_vao_);
  // The attribute pointers below record the buffer bound at the time they are set, so it has to be
  // bound first. The GL_ARRAY_BUFFER binding itself is not part of the vertex array, which is why
  // the flushes bind the buffer again before uploading.
  glBindBuffer(GL_ARRAY_BUFFER, world_vbo_);
  auto offset = [](size_t o) { return reinterpret_cast<const void*>(o); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                        offset(offsetof(WorldVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                        offset(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises: byte 255 arrives in the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex),
                        offset(offsetof(WorldVertex, color)));

  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(1, &ui_vbo_);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        offset(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), offset(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                        offset(offsetof(UIVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                        offset(offsetof(UIVertex, outline)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        offset(offsetof(UIVertex, params)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Starting matrices, so something drawn before the first SetCamera still has a usable
  // projection.
  view_ = Mat4::Identity();
  projection_ =
      Mat4::Perspective(50, static_cast<float>(kReferenceWidth) / kReferenceHeight, 0.1f, 100);
  view_projection_ = projection_ * view_;
  if (!CheckGl("Renderer::Init")) {
    if (error) *error = "renderer: GL reported an error while setting up";
    return false;
  }
  return true;
}

// Handles are still 0 when Init stopped early, for instance because the interface program did not
// build.
Renderer::~Renderer() {
  if (ui_vbo_) glDeleteBuffers(1, &ui_vbo_);
  if (ui_vao_) glDeleteVertexArrays(1, &ui_vao_);
  if (world_vbo_) glDeleteBuffers(1, &world_vbo_);
  if (world_vao_) glDeleteVertexArrays(1, &world_vao_);
}

const ProgramCache::Counts& Renderer::program_counts() const {
  return programs_->cache.counts();
}

void Renderer::SetScreenSize(int width, int height) {
  // Negative sizes become 0, which BeginFrame takes as unknown and ReadScreenPixels refuses.
  screen_width_ = std::max(width, 0);
  screen_height_ = std::max(height, 0);
}

bool Renderer::CheckInFrame(const char* what) {
  if (in_frame_) return true;
  // One flag serves all the drawing calls: after the first message, further misuse is dropped
  // silently, whichever method it comes from.
  if (!warned_outside_frame_) {
    Log::Error("renderer", std::string(what) + " outside BeginFrame/EndFrame is ignored");
    warned_outside_frame_ = true;
  }
  return false;
}

void Renderer::BeginFrame(RenderTarget* target, Color clear) {
  if (in_frame_) {
    Log::Error("renderer", "BeginFrame while a frame is open; closing the old one");
    // Closing sends what the old frame had queued and resolves its target before the new one is
    // set.
    EndFrame();
  }
  in_frame_ = true;
  target_ = target;
  // Reset here and not in EndFrame, so the counts of a finished frame stay readable until the next
  // one begins.
  stats_ = {};
  masks_.clear();
  ui_vertices_.clear();
  world_vertices_.clear();
  int w = screen_width_, h = screen_height_;
  if (target) {
    w = target->width();
    h = target->height();
    glBindFramebuffer(GL_FRAMEBUFFER, target->draw_framebuffer());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (w <= 0 || h <= 0) {
      // Nobody told us the window size: use what GL's viewport says.
      GLint vp[4] = {};
      glGetIntegerv(GL_VIEWPORT, vp);
      w = vp[2];
      h = vp[3];
    }
  }
  // Kept for PushMask, which has to flip y against the full framebuffer height.
  framebuffer_height_ = h;
  letterbox_ = Letterbox::Fit(w, h);

  // glClear obeys the scissor and the write masks, so leftovers from earlier drawing would keep
  // parts of the buffers from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(bar_color_.r, bar_color_.g, bar_color_.b, bar_color_.a);
  glClearDepthf(1.0f);
  glClearStencil(0);
  const bool bars = letterbox_.width != w || letterbox_.height != h;
  // The first clear paints the whole framebuffer in the bar colour, the second only the picture
  // area. With no bars the second covers everything and the first is skipped.
  if (bars) glClear(GL_COLOR_BUFFER_BIT);
  // The letterbox counts y from the top, GL from the bottom: in a framebuffer 1000 high, y = 100
  // with height 700 gives 200.
  const GLint gl_y = h - (letterbox_.y + letterbox_.height);
  // glClear ignores the viewport; only the scissor confines it to the picture.
  glEnable(GL_SCISSOR_TEST);
  glScissor(letterbox_.x, gl_y, letterbox_.width, letterbox_.height);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glViewport(letterbox_.x, gl_y, letterbox_.width, letterbox_.height);
}

void Renderer::SetCamera(const Mat4& view, const Mat4& projection) {
  // Waiting world quads were placed for the old camera, and FlushWorld reads view_projection_ when
  // it draws, so they must go out before it changes.
  Flush();
  view_ = view;
  projection_ = projection;
  view_projection_ = projection * view;
  // The inverse of the view matrix places the camera in the world, so its translation is the eye
  // point. The first two rows of the view matrix are the camera's right and up axes in world
  // space, which sprites and particles use to face it.
  camera_position_ = view.Inverse().GetTranslation();
  camera_right_ = Vec3{view.at(0, 0), view.at(0, 1), view.at(0, 2)}.Normalized();
  camera_up_ = Vec3{view.at(1, 0), view.at(1, 1), view.at(1, 2)}.Normalized();
}

void Renderer::SetBlend(bool enabled, BlendMode mode) {
  if (!enabled) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == BlendMode::kAdditive) {
    // Additive drawing adds colour scaled by its alpha and leaves the alpha already in the
    // framebuffer alone.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model,
                        std::span<const Mat4> bone_palette) {
  if (!CheckInFrame("DrawMesh")) return;
  // Quads queued earlier must reach GL before this mesh, which is drawn immediately.
  Flush();
  // A skinned mesh given no palette uses the plain program and is drawn without bone transforms.
  const bool skinned = mesh.skinned() && !bone_palette.empty();
  const MeshProgram* program = programs_->Mesh(skinned);
  if (!program) return;
  const MeshProgram& p = *program;
  glUseProgram(p.id);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Transparent meshes test depth but do not write it, so something drawn later behind them still
  // shows. Nothing is sorted here; the order among transparent meshes is the caller's.
  glDepthMask(material.transparent ? GL_FALSE : GL_TRUE);
  SetBlend(material.transparent, BlendMode::kAlpha);
  if (material.double_sided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, material.texture ? material.texture->id() : white_->id());
  glUniform1i(p.texture, 0);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, model.data());
  const auto normal = NormalMatrix(model);
  glUniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, normal.data());
  glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, view_projection_.data());
  SetColor(p.color, material.color);
  SetColor(p.emissive, material.emissive);
  glUniform1f(p.lit, material.lit ? 1.0f : 0.0f);
  glUniform1f(p.rim_scale, material.rim);
  glUniform3f(p.camera_pos, camera_position_.x, camera_position_.y, camera_position_.z);
  const Vec3 l = lighting_.direction.Normalized();
  glUniform3f(p.light_dir, l.x, l.y, l.z);
  SetRgb(p.light_color, lighting_.light);
  SetRgb(p.sky, lighting_.sky);
  SetRgb(p.ground, lighting_.ground);
  SetRgb(p.rim_color, lighting_.rim);
  glUniform4f(p.params, lighting_.wrap, lighting_.rim_strength, lighting_.rim_power,
              lighting_.specular);
  glUniform1f(p.shininess, std::max(lighting_.shininess, 1.0f));
  if (skinned) {
    if (bone_palette.size() > static_cast<size_t>(kMaxBones)) {
      Log::Error("renderer", "bone palette of " + std::to_string(bone_palette.size()) +
                                 " matrices; only the first 32 are used");
    }
    const int count = static_cast<int>(std::min(bone_palette.size(), size_t{kMaxBones}));
    std::array<float, 16 * kMaxBones> bones{};
    // Slots past the palette get the identity, so a vertex that names a missing bone is left
    // unmoved by it instead of collapsing to the origin as with a zero matrix. A palette of 20
    // fills slots 0..19 and the identity 20..31.
    for (int i = 0; i < kMaxBones; ++i) {
      const Mat4& m = i < count ? bone_palette[i] : Mat4::Identity();
      std::copy(m.m.begin(), m.m.end(), bones.begin() + i * 16);
    }
    glUniformMatrix4fv(p.bones, kMaxBones, GL_FALSE, bones.data());
  }
  mesh.Draw();
  ++stats_.draw_calls;
  stats_.triangles += mesh.index_count() / 3;
  glDisable(GL_CULL_FACE);
}

// Returns the list to append to, ready for this texture and blending. Callers push their vertices
// straight away, before another call can switch the batch.
std::vector<Renderer::WorldVertex>& Renderer::WorldBatch(const Texture* texture, BlendMode blend,
                                                         bool polygon_offset) {
  FlushUI();
  const GLuint id = texture ? texture->id() : white_->id();
  if (!world_vertices_.empty() &&
      (id != world_texture_ || blend != world_blend_ || polygon_offset != world_offset_)) {
    // Must run before the fields below change, because FlushWorld draws the waiting vertices with
    // the old values.
    FlushWorld();
  }
  world_texture_ = id;
  world_blend_ = blend;
  world_offset_ = polygon_offset;
  return world_vertices_;
}

void Renderer::FlushWorld() {
  if (world_vertices_.empty()) return;
  const GLuint world = programs_->World();
  if (!world) {
    // Without a program the vertices are dropped; kept, they would stay queued and pile up with
    // later draws.
    world_vertices_.clear();
    return;
  }
  glUseProgram(world);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Quads are hidden by nearer meshes but leave no depth, so overlapping soft sprites do not cut
  // holes in each other.
  glDepthMask(GL_FALSE);
  // PushQuad winds its triangles clockwise seen from the front, so back-face culling would remove
  // quads that face the camera.
  glDisable(GL_CULL_FACE);
  SetBlend(true, world_blend_);
  if (world_offset_) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the quad towards the viewer in depth, so a shadow lying exactly on the
    // floor does not flicker against it.
    glPolygonOffset(-1.0f, -4.0f);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, world_texture_);
  glUniform1i(programs_->world_texture, 0);
  glUniformMatrix4fv(programs_->world_view_proj, 1, GL_FALSE, view_projection_.data());
  glBindVertexArray(world_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, world_vbo_);
  // Replaces the whole store on each flush, which lets the driver hand out fresh memory instead of
  // waiting for the GPU to finish with the old vertices.
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(world_vertices_.size() * sizeof(WorldVertex)),
               world_vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(world_vertices_.size()));
  glBindVertexArray(0);
  if (world_offset_) glDisable(GL_POLYGON_OFFSET_FILL);
  // Back on, because a depth clear is also blocked by this mask.
  glDepthMask(GL_TRUE);
  ++stats_.draw_calls;
  stats_.triangles += static_cast<int>(world_vertices_.size() / 3);
  world_vertices_.clear();
}

void Renderer::Flush() {
  // The order of these two does not matter: AddUI sends the world list before adding and
  // WorldBatch sends the interface list, so one of them is empty.
  FlushUI();
  FlushWorld();
}

namespace {

// Expands four corners into six vertices, since the world batch is drawn without an index buffer.
// V needs float position and uv arrays and four colour bytes.
template <class V>
void PushQuad(std::vector<V>* out, const Vec3 (&corner)[4], const Rect& uv, Color color) {
  // corner: top-left, top-right, bottom-right, bottom-left.
  const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (int k : {0, 1, 2, 0, 2, 3}) {
    V v;
    v.position[0] = corner[k].x;
    v.position[1] = corner[k].y;
    v.position[2] = corner[k].z;
    v.uv[0] = uvs[k][0];
    v.uv[1] = uvs[k][1];
    std::copy(c, c + 4, v.color);
    out->push_back(v);
  }
}

}  // namespace

void Renderer::DrawBlobShadow(Vec3 ground_point, float radius, Color color) {
  // Written as !(radius > 0) so that NaN is rejected together with zero and negative radii.
  if (!CheckInFrame("DrawBlobShadow") || !(radius > 0)) return;
  const Vec3 c = ground_point;
  const Vec3 corner[4] = {{c.x - radius, c.y, c.z - radius},
                          {c.x + radius, c.y, c.z - radius},
                          {c.x + radius, c.y, c.z + radius},
                          {c.x - radius, c.y, c.z + radius}};
  PushQuad(&WorldBatch(soft_dot_.get(), BlendMode::kAlpha, true), corner, {0, 0, 1, 1}, color);
}

void Renderer::DrawSprite(const SpriteDraw& sprite, const Mat4& model) {
  if (!CheckInFrame("DrawSprite")) return;
  const Vec3 origin = model.GetTranslation();
  // The model's first two columns are the sprite's width and height axes in the world, and their
  // lengths are its size. Facing the camera keeps only those lengths; upright keeps the up axis
  // and turns the sprite around it.
  Vec3 right = model.Column(0), up = model.Column(1);
  if (sprite.facing == SpriteFacing::kCamera) {
    right = camera_right_ * right.Length();
    up = camera_up_ * up.Length();
  } else if (sprite.facing == SpriteFacing::kUpright) {
    // With up along +Y and the camera towards +Z the cross product is +X, the sprite's right as
    // the camera sees it.
    Vec3 side = up.Normalized().Cross(camera_position_ - origin).Normalized();
    // Looking straight along the up axis leaves no sideways direction, so the camera's own right
    // stands in.
    if (side.Length() == 0) side = camera_right_;
    right = side * right.Length();
  }
  // The pivot is the point of the unit sprite that sits on the model's origin: a pivot of (0.5, 0)
  // spans x from -0.5 to 0.5 and y from 0 to 1, so the sprite stands on it.
  const float x0 = -sprite.pivot.x, x1 = 1 - sprite.pivot.x;
  const float y0 = -sprite.pivot.y, y1 = 1 - sprite.pivot.y;
  auto at = [&](float x, float y) { return origin + right * x + up * y; };
  const Vec3 corner[4] = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
  PushQuad(&WorldBatch(sprite.texture, sprite.blend, false), corner, sprite.uv, sprite.color);
}

void Renderer::DrawParticles(std::span<const Particle> particles, const Texture* texture,
                             BlendMode blend) {
  if (!CheckInFrame("DrawParticles") || particles.empty()) return;
  std::vector<WorldVertex>& v = WorldBatch(texture, blend, false);
  v.reserve(v.size() + particles.size() * 6);
  for (const Particle& p : particles) {
    if (!(p.size > 0)) continue;
    const float h = p.size * 0.5f;
    const float r = p.rotation * kDegToRad;
    // Both factors already contain the half size, so ax and ay are turned half edges. At 0 degrees
    // ax points right and ay up; at 90 degrees ax points up and ay left.
    const float cs = std::cos(r) * h, sn = std::sin(r) * h;
    const Vec3 ax = camera_right_ * cs + camera_up_ * sn;
    const Vec3 ay = camera_up_ * cs - camera_right_ * sn;
    const Vec3 corner[4] = {p.position - ax + ay, p.position + ax + ay, p.position + ax - ay,
                            p.position - ax - ay};
    PushQuad(&v, corner, {0, 0, 1, 1}, p.color);
  }
}

void Renderer::AddUI(const std::vector<UIVertex>& vertices, GLuint texture, bool additive) {
  // Returning before FlushWorld keeps an empty draw from splitting a world batch.
  if (vertices.empty()) return;
  FlushWorld();
  if (!ui_vertices_.empty() && (texture != ui_texture_ || additive != ui_additive_)) FlushUI();
  ui_texture_ = texture;
  ui_additive_ = additive;
  ui_vertices_.insert(ui_vertices_.end(), vertices.begin(), vertices.end());
}

void Renderer::FlushUI() {
  if (ui_vertices_.empty()) return;
  glUseProgram(programs_->ui);
  // The interface ignores depth: later quads cover earlier ones, whatever the scene has drawn.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  SetBlend(true, ui_additive_ ? BlendMode::kAdditive : BlendMode::kAlpha);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, ui_texture_);
  glUniform1i(programs_->ui_texture, 0);
  glUniform2f(programs_->ui_reference, letterbox_.reference_width, letterbox_.reference_height);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_vertices_.size() * sizeof(UIVertex)),
               ui_vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_vertices_.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats_.draw_calls;
  // Interface batches are counted in draw_calls as well, so the two figures must not be added
  // together.
  ++stats_.ui_batches;
  stats_.triangles += static_cast<int>(ui_vertices_.size() / 3);
  ui_vertices_.clear();
}

void Renderer::DrawUIQuad(const UIQuad& quad) {
  if (!CheckInFrame("DrawUIQuad")) return;
  // scratch_ is reused to avoid an allocation per quad. AddUI copies the vertices out, so it can
  // be cleared again right after.
  scratch_.clear();
  const Texture* t = quad.texture ? quad.texture : white_.get();
  AppendUIQuad(quad, t->width(), t->height(), &scratch_);
  AddUI(scratch_, t->id(), quad.additive);
}

void Renderer::ApplyScissor() {
  if (masks_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // The top entry alone is enough, as PushMask has already cut it to the masks below.
  const auto& m = masks_.back();
  glEnable(GL_SCISSOR_TEST);
  glScissor(m[0], m[1], m[2], m[3]);
}

void Renderer::PushMask(const Rect& reference) {
  if (!CheckInFrame("PushMask")) return;
  // Quads queued so far belong under the previous scissor, so they go out before it changes.
  Flush();
  const Rect r = letterbox_.FromReference(reference);
  // Edges are rounded, not the width, so neighbouring masks meet without a gap: x = 10.4 and width
  // 10.4 give 10 and 21, and a mask starting at 20.8 also begins at 21.
  int x0 = static_cast<int>(std::lround(r.x));
  int x1 = static_cast<int>(std::lround(r.x + std::max(r.width, 0.0f)));
  // Flips to GL's bottom-up rows: in a framebuffer 1000 high, a mask at y = 100 and 50 high covers
  // 850 to 900.
  int y1 = framebuffer_height_ - static_cast<int>(std::lround(r.y));
  int y0 = framebuffer_height_ - static_cast<int>(std::lround(r.y + std::max(r.height, 0.0f)));
  if (!masks_.empty()) {
    const auto& p = masks_.back();
    x0 = std::max(x0, p[0]);
    y0 = std::max(y0, p[1]);
    x1 = std::min(x1, p[0] + p[2]);
    y1 = std::min(y1, p[1] + p[3]);
  }
  // Masks that do not overlap would give negative sizes, which glScissor rejects; cut to 0 they
  // simply let nothing through.
  masks_.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
  ApplyScissor();
}

void Renderer::PopMask() {
  if (!CheckInFrame("PopMask")) return;
  Flush();
  if (masks_.empty()) {
    Log::Error("renderer", "PopMask without PushMask");
    return;
  }
  masks_.pop_back();
  ApplyScissor();
}

TextLayout Renderer::DrawText(Font& font, std::string_view text, const Rect& rect,
                              const TextStyle& style) {
  if (!CheckInFrame("DrawText")) return {};
  TextLayout layout = font.Layout(text, rect, style);
  const Texture* atlas = font.AtlasTexture();
  // The layout is returned even when there is nothing to draw, so the caller still gets its
  // measurements.
  if (!atlas || layout.quads.empty()) return layout;

  const float size = layout.font_size;
  // Reference pixels -> distance-field units at this size.
  const float per_pixel = Font::kAtlasEm / (size * 2.0f * Font::kSpread);
  // per_pixel falls as the font size rises, so an outline keeps its width in reference pixels at
  // different sizes.
  const float outline = std::max(style.outline_width, 0.0f) * per_pixel;
  // 0.5 is the glyph's own edge, and an outline lowers the threshold to reach further out: 0.2
  // gives 0.3, while 0.6 stops at 0.03.
  const float edge = std::clamp(0.5f - outline, 0.03f, 0.5f);
  const float inv_w = 1.0f / static_cast<float>(atlas->width());
  const float inv_h = 1.0f / static_cast<float>(atlas->height());

  // Queues the glyphs once with the given offset and colours. The shadow and the text share an
  // atlas and blending, so both passes can go out in one draw.
  auto glyphs = [&](Vec2 offset, Color fill, Color line, float softness) {
    scratch_.clear();
    for (const TextQuad& q : layout.quads) {
      if (q.icon >= 0) continue;
      UIQuad quad;
      quad.rect = {q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height};
      quad.uv = {q.atlas.x * inv_w, q.atlas.y * inv_h, q.atlas.width * inv_w,
                 q.atlas.height * inv_h};
      quad.color = fill;
      const size_t first = scratch_.size();
      AppendUIQuad(quad, 1, 1, &scratch_);
      const UIVertex proto = [&] {
        UIVertex v{};
        SetVertexColor(&v, line);
        return v;
      }();
      // Starts at first, so only the vertices just added for this glyph are changed.
      for (size_t i = first; i < scratch_.size(); ++i) {
        std::copy(proto.outline, proto.outline + 4, scratch_[i].outline);
        scratch_[i].params[0] = 1;
        scratch_[i].params[1] = edge;
        scratch_[i].params[2] = softness;
      }
    }
    AddUI(scratch_, atlas->id(), false);
  };

  const bool shadow =
      (style.shadow_offset.x != 0 || style.shadow_offset.y != 0) && style.shadow_color.a > 0;
  if (shadow) {
    // Queued before the text so that the text covers it.
    glyphs(style.shadow_offset, style.shadow_color, style.shadow_color,
           std::max(style.shadow_softness, 0.0f) * per_pixel);
  }
  // Without an outline the line colour equals the fill, so no stray outline colour can show at the
  // glyph edges.
  glyphs({0, 0}, style.color, outline > 0 ? style.outline_color : style.color, 0);

  // Icons come after the glyphs because each brings its own texture; mixed in, they would break up
  // the glyph batch.
  for (const TextQuad& q : layout.quads) {
    if (q.icon < 0) continue;
    if (q.icon >= static_cast<int>(style.icons.size()) || !style.icons[q.icon]) {
      // Once: a text shown every frame would otherwise flood the log.
      if (!warned_missing_icon_) {
        Log::Error("renderer", "text asks for icon " + std::to_string(q.icon) +
                                   " but the style has " + std::to_string(style.icons.size()));
        warned_missing_icon_ = true;
      }
      continue;
    }
    UIQuad quad;
    quad.rect = q.rect;
    quad.texture = style.icons[q.icon];
    // A white tint keeps the icon's own colours, while the text's alpha lets both fade together.
    quad.color = {1, 1, 1, style.color.a};
    DrawUIQuad(quad);
  }
  return layout;
}

void Renderer::EndFrame() {
  if (!in_frame_) return;
  // Has to come before the scissor, blending and framebuffer change, and before Resolve, or the
  // last batch would miss the picture.
  Flush();
  if (!masks_.empty()) {
    Log::Error("renderer", std::to_string(masks_.size()) + " mask(s) still pushed at EndFrame");
    // A forgotten mask is dropped here so it cannot clip the next frame.
    masks_.clear();
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (target_) target_->Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  in_frame_ = false;
  target_ = nullptr;
#ifndef __EMSCRIPTEN__
  // (In WebGL glGetError waits for the GPU to finish the frame: the browser reports errors on the
  // console instead.)
  CheckGl("Renderer frame");
#endif
}

bool Renderer::ReadScreenPixels(std::vector<uint8_t>* rgb, int* width, int* height) const {
  int w = screen_width_, h = screen_height_;
  // Unlike BeginFrame this does not fall back to GL's viewport: SetScreenSize must have given a
  // size.
  if (w <= 0 || h <= 0) return false;
  if (!ReadFramebufferRgb(0, 0, 0, w, h, rgb)) return false;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

}  // namespace engine::gfx
