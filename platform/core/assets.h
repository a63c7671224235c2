// Named assets that scene data refers to: textures, sprites (a region of a texture), sound clips,
// animator controllers, meshes, and templates (objects that code copies at run time; the template
// itself, engine::Prefab, is in platform/core/prefab.h).
// Pixels and sound are made by the game's own code; a texture may generate its pixels on first use.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect_fwd.h"

namespace engine {

struct Image;
struct AudioClip;
struct AnimatorController;

struct Texture {
  std::string name;
  int width = 0, height = 0;
  // Pixels, made on demand (a texture in headless runs usually never needs them).
  std::function<std::shared_ptr<const Image>()> generate;
  // Gets ahead of `generate` without keeping anything in memory (e.g. paints the picture into a
  // cache on disk that `generate` then reads); safe on any thread. Run by the preload.
  std::function<void()> prepare;
  std::shared_ptr<const Image> pixels;  // set directly for decoded photos and captures
  std::uint64_t revision = 1;           // bumped when the pixels change, so the GPU copy is refreshed
  // Opaque slot for the renderer's GPU copy.
  std::shared_ptr<void> gpu;
  std::uint64_t gpuRevision = 0;

  std::shared_ptr<const Image> Pixels();
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                 // region of the texture in pixels
  Vec2 pivot{0.5f, 0.5f};    // 0..1 within the region
  float pixelsPerUnit = 100;
  float border[4] = {0, 0, 0, 0};  // nine-slice borders in pixels: left, bottom, right, top
};

struct SoundClip {
  std::string name;
  std::shared_ptr<const AudioClip> pcm;
  // Makes the samples on first use (the game's sounds are synthesized).
  std::function<std::shared_ptr<const AudioClip>()> build;
  // Gets ahead of `build` without keeping the samples (e.g. stores them in a cache on disk); safe
  // on any thread. Run by the preload.
  std::function<void()> prepare;

  std::shared_ptr<const AudioClip> Pcm() {
    if (!pcm && build) pcm = build();
    return pcm;
  }
};

struct MeshAsset {
  std::string name;
  std::shared_ptr<const void> data;  // the renderer's mesh description
};

class Assets {
 public:
  void Add(std::shared_ptr<Texture> t) { textures_[t->name] = std::move(t); }
  void Add(std::shared_ptr<Sprite> s) { sprites_[s->name] = std::move(s); }
  void Add(std::shared_ptr<SoundClip> s) { sounds_[s->name] = std::move(s); }
  void Add(std::shared_ptr<AnimatorController> a, const std::string& name) { animators_[name] = std::move(a); }
  void Add(std::shared_ptr<MeshAsset> m) { meshes_[m->name] = std::move(m); }

  std::shared_ptr<Texture> FindTexture(std::string_view name) const { return Find(textures_, name); }
  std::shared_ptr<Sprite> FindSprite(std::string_view name) const { return Find(sprites_, name); }
  std::shared_ptr<SoundClip> FindSound(std::string_view name) const { return Find(sounds_, name); }
  std::shared_ptr<AnimatorController> FindAnimator(std::string_view name) const { return Find(animators_, name); }
  std::shared_ptr<MeshAsset> FindMesh(std::string_view name) const { return Find(meshes_, name); }

  // Asked for names not yet known (lets the game make assets lazily, e.g. a flag picture).
  std::function<std::shared_ptr<Sprite>(std::string_view)> spriteFactory;
  std::function<std::shared_ptr<Texture>(std::string_view)> textureFactory;

  std::vector<std::string> SpriteNames() const;
  std::vector<std::string> SoundNames() const;

  // ---- getting ahead of assets' first use ----
  // Off by default: a run that never draws never pays for its pictures. A window turns it on, and
  // the start-up screen then runs the work on worker threads while it shows its loading bar.
  void SetPreload(bool on) { preload_ = on; }
  bool preload() const { return preload_; }
  // Work the engine cannot see into (the game's meshes); run with the rest, on any thread.
  void AddPreload(std::function<void()> work) { extraPreloads_.push_back(std::move(work)); }
  // What is still to do, one piece each, every piece safe on a worker thread: the `prepare` of
  // textures and sounds without their data yet, then the added work. A texture or sound without
  // `prepare` is made on its first use. Empty while preload is off.
  std::vector<std::function<void()>> PreloadWork() const;

 private:
  template <class M>
  static typename M::mapped_type Find(const M& map, std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : it->second;
  }
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::map<std::string, std::shared_ptr<SoundClip>> sounds_;
  std::map<std::string, std::shared_ptr<AnimatorController>> animators_;
  std::map<std::string, std::shared_ptr<MeshAsset>> meshes_;
  std::vector<std::function<void()>> extraPreloads_;
  bool preload_ = false;
};

// A sprite over a whole texture (a photo, a capture).
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit);
// The middle of `sprite` cut to `aspect` (width / height): the longer side is trimmed evenly at
// both ends, so the picture fills a frame of that shape without bars. Null for a null sprite; an
// unusable aspect gives a plain copy.
std::shared_ptr<Sprite> CropToAspect(const std::shared_ptr<Sprite>& sprite, float aspect);

}  // namespace engine
