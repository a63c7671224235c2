/*
 * Turns the live object tree into renderer calls, once per camera, and then lays the interface on
 * top. DrawStage walks the tree through Collect, which draws opaque and skinned meshes at once but
 * queues blended items and floor shadows until the solid stage is down. Skinned meshes get their
 * bone matrices from skinning.h, while GPU meshes and textures come from a cache that Render
 * sweeps now and then. The pose, particle and shadow vectors are members reused between draws, so
 * one instance can't draw two frames at the same time. The capture calls take the same paths into
 * a kept render target.
 */
#include "platform/present/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/components/particle_system.h"
#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/present/camera_view.h"
#include "platform/present/interface_draw.h"
#include "platform/render/screenshot.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace engine::present {
namespace {

// DrawStage projects with this fixed ratio, not with that of the target it draws to. The cast
// makes the division floating point even if both constants are integers.
constexpr float kReferenceAspect = static_cast<float>(kReferenceWidth) / kReferenceHeight;

// The photo hook lives on Camera in builds that have it; it is found at compile time so this
// library builds with and without it.
template <class C>
concept HasOffscreenHook = requires {
  C::offscreenRenderer = nullptr;
};

// The branch not taken is discarded only because C is a template parameter; written directly
// against Camera, the assignment would have to compile in builds without the hook. Passing nullptr
// gives an empty function, which clears the hook.
template <class C>
bool SetOffscreenHook(std::function<std::shared_ptr<Image>(C&, int, int)> hook) {
  if constexpr (HasOffscreenHook<C>) {
    C::offscreenRenderer = std::move(hook);
    return true;
  } else {
    return false;
  }
}

// The hook is a single static slot, so this records which renderer filled it last. A renderer
// destroyed after another has taken the slot must leave the newer hook in place.
const SceneRenderer* g_hookOwner = nullptr;

std::vector<const Camera*> ScreenCameras(const Engine& engine) {
  std::vector<const Camera*> out;
  for (const Camera* c : engine.FindAll<Camera>()) {
    // A camera with a target of its own is being photographed, not shown.
    if (c->isActiveAndEnabled() && !c->gameObject()->destroyed() && !c->targetTexture)
      out.push_back(c);
  }
  // Stable, so cameras of equal depth keep the order FindAll gave them. The first one after
  // sorting supplies the clear colour in Render.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Color Opaque(Color c) {
  c.a = 1;
  return c;
}

// Everything but Additive maps to alpha, so a sprite set to BlendMode::Opaque is still alpha
// blended.
gfx::BlendMode ToGfx(BlendMode b) {
  return b == BlendMode::Additive ? gfx::BlendMode::kAdditive : gfx::BlendMode::kAlpha;
}

// Exact float comparison will do here: a needless mismatch only costs DrawInterface one more pop
// and push.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

// Turns a pixel rect into fractions of the texture: a 64 by 64 rect at (128, 0) in a 256 by 128
// texture gives {0.5, 0, 0.25, 0.5}. An unknown texture size or an empty rect falls back to the
// whole texture, which also avoids dividing by zero.
Rect SpriteUv(const Sprite& s, int tw, int th) {
  if (tw <= 0 || th <= 0 || s.rect.width <= 0 || s.rect.height <= 0) return {0, 0, 1, 1};
  return {s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
}

}  // namespace

// One draw held back until the opaque pass is done. The component pointer is borrowed from the
// object tree, so the list must not outlive the DrawStage call that fills it, and kind decides
// which type the pointer may be cast to.
struct SceneRenderer::Blended {
  enum Kind { kMesh, kSprite, kParticles } kind;
  const Component* component;
  Mat4 world;
  float depth;  // along the camera's view, larger is farther
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create(gfx::Renderer& renderer,
                                                     std::string* warning) {
  std::string error;
  std::unique_ptr<gfx::Font> font = gfx::Font::LoadDefault(&error);
  if (!font && warning) *warning = error;
  return Create(renderer, std::move(font), error);
}

std::unique_ptr<SceneRenderer> SceneRenderer::Create(gfx::Renderer& renderer,
                                                     std::unique_ptr<gfx::Font> font,
                                                     const std::string& fontError) {
  if (!font) Log::Error("present", "no font, labels will not be drawn: " + fontError);
  return std::make_unique<SceneRenderer>(renderer, std::move(font));
}

SceneRenderer::SceneRenderer(gfx::Renderer& renderer, std::unique_ptr<gfx::Font> font)
    : renderer_(renderer), font_(std::move(font)) {}

SceneRenderer::~SceneRenderer() {
  // The installed hook captures this, so it has to be cleared before the object goes away.
  if (hookInstalled_ && g_hookOwner == this) {
    SetOffscreenHook<Camera>(nullptr);
    g_hookOwner = nullptr;
  }
}

bool SceneRenderer::InstallCameraHook() {
  // A failed photo is logged and handed back as null, so users of the hook must cope with getting
  // no image.
  const bool ok =
      SetOffscreenHook<Camera>([this](Camera& camera, int w, int h) -> std::shared_ptr<Image> {
        auto image = std::make_shared<Image>();
        std::string error;
        if (!CaptureCamera(camera, w, h, image.get(), &error)) {
          Log::Error("present", "camera photo failed: " + error);
          return nullptr;
        }
        // The hook hands pictures over as GL reads them: bottom row first.
        image->FlipVertical();
        return image;
      });
  if (ok) {
    hookInstalled_ = true;
    g_hookOwner = this;
  }
  return ok;
}

// ---- frames ----

void SceneRenderer::Render(Engine& engine, gfx::RenderTarget* target) {
  // DrawStage only adds to the counters, so with two cameras a mesh is counted once for each.
  stats_ = {};
  const std::vector<const Camera*> cameras = ScreenCameras(engine);
  // With no camera the target is still cleared, to black, and the interface is drawn over it.
  renderer_.BeginFrame(target,
                       cameras.empty() ? Color{0, 0, 0, 1} : Opaque(cameras[0]->backgroundColor));
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (i > 0) {
      // Later cameras draw over the earlier pictures, in front of nothing.
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    DrawStage(engine, *cameras[i]);
  }
  DrawInterface(engine);
  renderer_.EndFrame();
  stats_.cameras = static_cast<int>(cameras.size());
  stats_.gpu = renderer_.stats();
  // The count goes up first, so sweeps fall on frames 300, 600 and so on, not on the first.
  // RenderCamera doesn't advance it, so camera photos alone trigger no sweep.
  if (++frames_ % 300 == 0) SweepCaches(engine);
}

// Skips the tests in ScreenCameras, so a disabled camera can be drawn this way too. The stats of
// the last full frame are overwritten.
void SceneRenderer::RenderCamera(Engine& engine, const Camera& camera, gfx::RenderTarget* target) {
  stats_ = {};
  renderer_.BeginFrame(target, Opaque(camera.backgroundColor));
  DrawStage(engine, camera);
  renderer_.EndFrame();
  stats_.cameras = 1;
  stats_.gpu = renderer_.stats();
}

// Keeps a single target, so callers that alternate between two sizes rebuild it on each call.
gfx::RenderTarget* SceneRenderer::TargetOfSize(int width, int height, std::string* error) {
  if (target_ && target_->width() == width && target_->height() == height) return target_.get();
  // Released first so that the old and new targets don't take up GPU memory together. If Create
  // gives nothing, no target is kept and the next call tries again.
  target_.reset();
  target_ = gfx::RenderTarget::Create(width, height, 4, error);
  return target_.get();
}

bool SceneRenderer::CaptureFrame(Engine& engine, int width, int height, Image* out,
                                 std::string* error) {
  // Must come before TargetOfSize, which could otherwise destroy the very target that the open
  // frame is drawing into.
  if (renderer_.in_frame()) {
    if (error) *error = "cannot take a picture while a frame is being drawn";
    return false;
  }
  gfx::RenderTarget* target = TargetOfSize(width, height, error);
  if (!target) return false;
  Render(engine, target);
  return gfx::CaptureTarget(*target, out, error);
}

bool SceneRenderer::CaptureCamera(Camera& camera, int width, int height, Image* out,
                                  std::string* error) {
  if (renderer_.in_frame()) {
    if (error) *error = "cannot take a picture while a frame is being drawn";
    return false;
  }
  gfx::RenderTarget* target = TargetOfSize(width, height, error);
  if (!target) return false;
  RenderCamera(camera.gameObject()->engine(), camera, target);
  return gfx::CaptureTarget(*target, out, error);
}

void SceneRenderer::SweepCaches(Engine&) {
  cache_.Sweep();
  // The map is keyed by address and doesn't notice when a renderer dies; the expired life token is
  // what shows it.
  std::erase_if(skins_, [](const auto& kv) { return kv.second.alive.expired(); });
}

// ---- the stage ----

void SceneRenderer::DrawStage(Engine& engine, const Camera& camera) {
  renderer_.SetCamera(CameraView(camera), CameraProjection(camera, kReferenceAspect));
  glFrontFace(kWorldFrontFace);
  std::vector<Blended> blended;
  // The list belongs to one camera's pass. Without this, the next camera would draw the earlier
  // one's shadows again.
  shadows_.clear();
  for (const auto& root : engine.roots()) Collect(*root, Mat4::Identity(), camera, &blended);
  // Shadows go down before the sorted list so that blended items on the floor are drawn over them.
  for (const FloorShadow& s : shadows_)
    renderer_.DrawBlobShadow(s.centre, s.radius, {0.2f, 0.1f, 0.3f, s.alpha});
  stats_.shadows += static_cast<int>(shadows_.size());
  // Blending depends on order, so depths 5, 2 and 9 are drawn as 9, 5, 2. Equal depths keep tree
  // order, which lets sprites in one plane be layered by their place in the hierarchy.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
  for (const Blended& b : blended) {
    switch (b.kind) {
      case Blended::kMesh: {
        const auto& r = static_cast<const MeshRenderer&>(*b.component);
        gfx::Material m;
        m.color = r.material.color;
        m.texture = cache_.Texture(r.material.mainTexture);
        m.lit = r.material.lit;
        m.transparent = true;
        if (const gfx::Mesh* mesh = cache_.Mesh(r.mesh)) renderer_.DrawMesh(*mesh, m, b.world);
        break;
      }
      case Blended::kSprite:
        DrawSprite(static_cast<const SpriteRenderer&>(*b.component), b.world);
        break;
      case Blended::kParticles:
        DrawParticles(static_cast<const ParticleSystem&>(*b.component));
        break;
    }
  }
  // Puts GL's default winding back for whatever is drawn after the stage, such as the interface.
  glFrontFace(GL_CCW);
}

void SceneRenderer::Collect(GameObject& object, const Mat4& parentWorld, const Camera& camera,
                            std::vector<Blended>* blended) {
  // Stopping here hides the whole branch, whereas a disabled component, tested below, hides only
  // itself.
  if (!object.activeSelf() || object.destroyed()) return;
  // Interface branches hold nothing of the stage.
  if (object.GetComponent<ui::Canvas>()) return;
  const Mat4 world = parentWorld * LocalMatrix(object.transform());
  const Vec3 eye = camera.gameObject()->transform().position();
  const Vec3 forward = CameraForward(camera);
  // Measures along the view direction, not the distance to the eye: with the eye at the origin
  // looking along +z, (0, 0, 5) and (4, 0, 5) both get 5.
  auto depthOf = [&](Vec3 p) { return (p - eye).Dot(forward); };
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* m = c->As<const MeshRenderer>()) {
      DrawMeshRenderer(*m, world, camera, blended);
    } else if (const auto* s = c->As<const SkinnedMeshRenderer>()) {
      DrawSkinned(*s, world);
    } else if (const auto* sp = c->As<const SpriteRenderer>()) {
      // DrawSprite dereferences the sprite without a test, so a renderer that has none must not be
      // queued.
      if (sp->sprite)
        blended->push_back({Blended::kSprite, sp, world, depthOf(world.GetTranslation())});
    } else if (const auto* p = c->As<const ParticleSystem>()) {
      // A system is sorted as one item by its object's origin, so its particles never interleave
      // with other blended items.
      if (p->particleCount() > 0) {
        ++stats_.particleSystems;
        blended->push_back({Blended::kParticles, p, world, depthOf(world.GetTranslation())});
      }
    }
  }
  for (const auto& child : object.children()) Collect(*child, world, camera, blended);
}

void SceneRenderer::DrawMeshRenderer(const MeshRenderer& r, const Mat4& world, const Camera& camera,
                                     std::vector<Blended>* blended) {
  if (!r.mesh || !r.mesh->data) return;
  // Counted before the cache is asked, so a mesh that the cache can't supply still shows in the
  // stats.
  ++stats_.meshes;
  // Done before the blend test so that a see-through mesh casts a shadow too.
  if (r.castShadow)
    if (const gfx::Mesh* mesh = cache_.Mesh(r.mesh)) AddShadow(*mesh, world);
  if (r.material.blend != BlendMode::Opaque) {
    const Vec3 eye = camera.gameObject()->transform().position();
    blended->push_back(
        {Blended::kMesh, &r, world, (world.GetTranslation() - eye).Dot(CameraForward(camera))});
    return;
  }
  const gfx::Mesh* mesh = cache_.Mesh(r.mesh);
  if (!mesh) return;
  gfx::Material m;
  m.color = r.material.color;
  m.texture = cache_.Texture(r.material.mainTexture);
  m.lit = r.material.lit;
  renderer_.DrawMesh(*mesh, m, world);
}

void SceneRenderer::AddShadow(const gfx::Mesh& mesh, const Mat4& world) {
  if (auto s = FloorShadowOf(world, mesh.bounds_min(), mesh.bounds_max(), floorHeight_))
    shadows_.push_back(*s);
}

// Picks one of three cases: no live root bone, where the pose is built on a described rig; a mesh
// without skin data, drawn rigidly; and otherwise a cached binding to the scene's bones. Drawing
// happens during the tree walk even if the material blends, so skinned meshes take no part in the
// depth sort.
void SceneRenderer::DrawSkinned(const SkinnedMeshRenderer& r, const Mat4& world) {
  const gfx::Mesh* mesh = cache_.Mesh(r.mesh);
  if (!mesh) return;
  ++stats_.skinnedMeshes;
  if (r.castShadow) AddShadow(*mesh, world);
  gfx::Material m;
  m.color = r.material.color;
  m.texture = cache_.Texture(r.material.mainTexture);
  m.lit = r.material.lit;
  m.transparent = r.material.blend != BlendMode::Opaque;
  if (!r.rootBone || r.rootBone->destroyed()) {
    std::shared_ptr<const RigDescription> rig =
        mesh->skinned() && rigLookup_ ? rigLookup_(*r.mesh) : nullptr;
    if (!rig || rig->size() == 0) {
      renderer_.DrawMesh(*mesh, m, world);
      return;
    }
    // Starting from the bind pose lets bones that the clip leaves alone keep it. Overrides go on
    // after the animator, so a held bone wins over the clip.
    locals_ = rig->bind;
    if (const Animator* animator = AnimatorAbove(*r.gameObject())) {
      ApplyAnimator(*animator, rig->byName, &poseTo_, &poseFrom_, &locals_);
      ApplyBoneOverrides(*animator, rig->byName, &locals_);
    }
    RigPalette(*rig, locals_, &palette_);
    renderer_.DrawMesh(*mesh, m, world, palette_);
    return;
  }
  if (!mesh->skinned()) {
    renderer_.DrawMesh(*mesh, m, world);
    return;
  }
  Skin& skin = skins_[&r];
  // A new entry holds an empty weak_ptr, which counts as expired, so the first draw binds. The
  // same test catches a new renderer that was given the address of a dead one before the sweep
  // removed its entry.
  bool stale = skin.alive.expired() || skin.rootBone != r.rootBone;
  for (const GameObject* bone : skin.binding.bones) stale = stale || bone->destroyed();
  if (stale) {
    // Rebinding takes the bones' transforms of this moment as the new rest pose, so it happens
    // only when the old binding no longer fits, not on each draw.
    skin.alive = r.LifeToken();
    skin.rootBone = r.rootBone;
    skin.binding = BindSkin(*r.gameObject(), *r.rootBone, gfx::kMaxBones);
    if (skin.binding.size() >= static_cast<size_t>(gfx::kMaxBones) && !warnedBones_) {
      Log::Error("present", "rig of \"" + r.gameObject()->name + "\" has more than " +
                                std::to_string(gfx::kMaxBones) + " bones; the rest stay in place");
      warnedBones_ = true;
    }
  }
  const Animator* animator = AnimatorAbove(*r.gameObject());
  // The bones may hang outside the renderer's own branch, so a second search starts from the root
  // bone.
  if (!animator) animator = AnimatorAbove(*r.rootBone);
  if (animator)
    AnimatedLocals(skin.binding, *animator, &poseTo_, &poseFrom_, &locals_);
  else
    RestLocals(skin.binding, &locals_);
  ComputePalette(skin.binding, world, locals_, &palette_);
  renderer_.DrawMesh(*mesh, m, world, palette_);
}

void SceneRenderer::DrawSprite(const SpriteRenderer& r, const Mat4& world) {
  const Sprite& s = *r.sprite;
  ++stats_.sprites;
  gfx::SpriteDraw d;
  d.texture = cache_.Texture(s.texture);
  d.color = r.color;
  d.blend = ToGfx(r.blend);
  d.facing = r.billboard ? gfx::SpriteFacing::kCamera : gfx::SpriteFacing::kMatrix;
  // The declared size wins over the GPU one because the sprite's rect is measured in it: a 128
  // wide rect in a texture declared 512 wide covers a quarter, even if the GPU copy is 256 wide.
  // With neither known, 0 makes SpriteUv return the whole texture.
  const int tw = s.texture && s.texture->width > 0 ? s.texture->width
                 : d.texture                       ? d.texture->width()
                                                   : 0;
  const int th = s.texture && s.texture->height > 0 ? s.texture->height
                 : d.texture                        ? d.texture->height()
                                                    : 0;
  d.uv = SpriteUv(s, tw, th);
  d.pivot = s.pivot;
  // The size is applied first and the object's scale on top: a size of 2 under a scale of 3 scales
  // the sprite by 6.
  renderer_.DrawSprite(d, world * Mat4::Scaling({r.size.x, r.size.y, 1}));
}

void SceneRenderer::DrawParticles(const ParticleSystem& p) {
  const gfx::Texture* texture = p.sprite ? cache_.Texture(p.sprite->texture) : nullptr;
  // Covers both a system without a sprite and a texture that the cache can't supply.
  if (!texture) texture = &renderer_.soft_dot_texture();
  particles_.clear();
  for (const Particle& q : p.particles()) {
    // A lifetime of 0 counts as fully aged, which gives a fade of 0 and avoids the division. With
    // a lifetime of 2, an age of 1.7 gives life 0.85 and a fade of 0.15 / 0.3 = 0.5.
    const float life = q.lifetime > 0 ? std::clamp(q.age / q.lifetime, 0.0f, 1.0f) : 1.0f;
    // Full strength for most of the life, then a fade to nothing.
    const float fade = life < 0.7f ? 1.0f : (1.0f - life) / 0.3f;
    Color c = q.color;
    c.a *= fade;
    particles_.push_back({q.position, q.size, c, q.rotation});
  }
  renderer_.DrawParticles(particles_, texture,
                          p.additive ? gfx::BlendMode::kAdditive : gfx::BlendMode::kAlpha);
}

// ---- the interface ----

void SceneRenderer::DrawInterface(Engine& engine) {
  const ui::UiEventSystem* events = ui::EventsOf(engine);
  const ui::InputField* field = events ? events->focused() : nullptr;
  const ui::Text* caretText = field && field->caretVisible() ? field->textComponent : nullptr;
  std::optional<Rect> pushed;
  ui::ForEachInDrawOrder(engine, [&](const ui::UiNode& n) {
    // Neighbouring nodes with the same clip share one push. The old mask is popped before the next
    // goes on, so this walk holds at most one at a time, and n.clip must already be the full clip
    // for its node.
    if (!SameClip(pushed, n.clip)) {
      if (pushed) renderer_.PopMask();
      if (n.clip) renderer_.PushMask(*n.clip);
      pushed = n.clip;
    }
    if (n.alpha <= 0 || (n.clip && (n.clip->width <= 0 || n.clip->height <= 0))) return;
    // The return leaves the callback for this node only. It drops the object's texts as well as
    // its image.
    if (const ui::Mask* m = n.object->GetComponent<ui::Mask>();
        m && m->enabled() && !m->showMaskGraphic)
      return;
    for (const auto& c : n.object->components()) {
      if (!c->enabled()) continue;
      if (const auto* image = c->As<const ui::Image>()) {
        DrawImage(*image, n);
      } else if (const auto* text = c->As<const ui::Text>()) {
        DrawLabel(*text, n, text == caretText);
      }
    }
  });
  // The last clip is still in force when the walk ends.
  if (pushed) renderer_.PopMask();
}

void SceneRenderer::DrawImage(const ui::Image& image, const ui::UiNode& n) {
  Color color = image.color;
  color.a *= n.alpha;
  // The negated form also rejects a NaN alpha, which a test for <= 0 would let through.
  if (!(color.a > 0)) return;
  ++stats_.images;
  // Without a sprite, or when the cache has no texture, the quad is still drawn, with a null
  // texture and a size of 0.
  const gfx::Texture* texture = nullptr;
  int tw = 0, th = 0;
  if (image.sprite && image.sprite->texture) {
    const std::shared_ptr<Texture>& t = image.sprite->texture;
    texture = cache_.Texture(t);
    if (texture) {
      // Sprite rects are in the texture's declared pixels.
      tw = t->width > 0 ? t->width : texture->width();
      th = t->height > 0 ? t->height : texture->height();
    }
  }
  const Rect rect = image.FitRect(n.screenRect);
  gfx::UIQuad q = ImageQuad(image, rect, color, texture, tw, th);
  q.corners = TurnedCorners(*n.object, rect);
  renderer_.DrawUIQuad(q);
}

void SceneRenderer::DrawLabel(const ui::Text& text, const ui::UiNode& n, bool caret) {
  if (!font_) {
    if (!warnedFont_) Log::Error("present", "labels are not drawn: no font");
    warnedFont_ = true;
    return;
  }
  // A mirrored node has a negative scale; the absolute value passes 2 for a scale of -2, so the
  // text keeps a positive size.
  gfx::TextStyle style = TextStyleOf(text, n.alpha, std::fabs(n.frame.scale.y));
  if (!(style.size > 0) || !(style.color.a > 0)) return;
  ++stats_.texts;
  if (text.icon && text.icon->texture) style.icons = {cache_.Texture(text.icon->texture)};
  const gfx::TextLayout layout = renderer_.DrawText(*font_, text.text, n.screenRect, style);
  // The caret is placed from the layout that DrawText returned, so it can only come after the
  // text.
  if (!caret) return;
  gfx::UIQuad bar;
  bar.rect = CaretRect(layout, n.screenRect, style,
                       font_->LineHeight(layout.font_size > 0 ? layout.font_size : style.size));
  bar.color = style.color;
  renderer_.DrawUIQuad(bar);
}

}  // namespace engine::present
