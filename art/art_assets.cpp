/*
 * Turns tables of pictures, skins, meshes and sound recipes into engine assets that hold a name
 * and a way to make their content, not the content itself. RegisterArt walks the tables and wraps
 * each entry through MakeLazyTexture or MakeMeshAsset; AddPicture and AddSound do the same for one
 * item at a time. The expensive work runs later, when the engine calls a texture's or sound's
 * stored function or a reader calls MeshPayload::mesh. Sounds are shared across the process
 * through MadeOnce, while a mesh is built once per payload.
 */
#include "art/art_assets.h"

#include <map>
#include <mutex>

#include "art/meshes/meshes.h"
#include "art/picture_cache.h"
#include "art/rig/performer_rig.h"
#include "art/textures/pictures.h"
#include "platform/image/image.h"

namespace art {
namespace {

// The style is a function rather than a value, so it is worked out when the skin is painted and
// not when the table is set up.
struct SkinTexture {
  std::string_view name;
  SkinStyle (*style)();
};

// Texture names count from 1 and JurySkinStyle from 0, so "jury_skin_3" asks for style 2.
const SkinTexture kSkins[] = {
    {"performer_skin", PerformerSkinStyle},
    {"jury_skin_1", [] { return JurySkinStyle(0); }},
    {"jury_skin_2", [] { return JurySkinStyle(1); }},
    {"jury_skin_3", [] { return JurySkinStyle(2); }},
};

// Names the first scenes were written with: {alias, texture}.
constexpr std::string_view kSkinAliases[][2] = {{"performer_look", "performer_skin"},
                                                {"jury_look1", "jury_skin_1"},
                                                {"jury_look2", "jury_skin_2"},
                                                {"jury_look3", "jury_skin_3"}};

}  // namespace

const engine::gfx::MeshData& MeshPayload::mesh() const {
  // Threads arriving during the build wait here for it to finish. If the build throws, the flag
  // stays unset and the next call tries again.
  std::call_once(once_, [this] {
    // Without a build function the mesh stays empty but still counts as built.
    if (build_) mesh_ = build_();
    built_ = true;
  });
  return mesh_;
}

std::shared_ptr<engine::MeshAsset> MakeMeshAsset(std::string name,
                                                 std::function<engine::gfx::MeshData()> build,
                                                 std::shared_ptr<const Rig> rig) {
  auto asset = std::make_shared<engine::MeshAsset>();
  asset->name = std::move(name);
  asset->data = std::make_shared<const MeshPayload>(std::move(build), std::move(rig));
  return asset;
}

const MeshPayload* MeshPayloadOf(const engine::MeshAsset* asset) {
  if (!asset || !asset->data) return nullptr;
  // The cast is unchecked: it relies on all mesh data being a MeshPayload, as MakeMeshAsset makes
  // it.
  return static_cast<const MeshPayload*>(asset->data.get());
}

std::shared_ptr<engine::Texture> MakeLazyTexture(
    std::string name, int width, int height,
    std::function<std::shared_ptr<const engine::Image>()> paint) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  // One painter serves both functions below, so whatever `paint` captured is held once.
  auto shared = std::make_shared<Painter>(std::move(paint));
  // The name is taken from the texture because the parameter has been moved from. Capturing the
  // texture itself would make it own itself and never be freed.
  texture->generate = [name = texture->name, width, height, shared] {
    return CachedPicture(name, width, height, *shared);
  };
  texture->prepare = [name = texture->name, width, height, shared] {
    WarmPicture(name, width, height, *shared);
  };
  return texture;
}

void AddPicture(engine::Assets& assets, std::string name, int width, int height,
                std::function<std::shared_ptr<const engine::Image>()> paint, engine::Vec2 pivot) {
  auto texture = MakeLazyTexture(std::move(name), width, height, std::move(paint));
  assets.Add(engine::MakeSprite(texture, pivot, 100.0f));
  assets.Add(texture);
}

namespace {
// The samples of a recipe, made once per process.
std::shared_ptr<const engine::AudioClip> MadeOnce(SoundRecipe build) {
  // Recipes are told apart by function pointer, so two sound names with the same recipe share one
  // clip.
  struct Made {
    std::once_flag once;
    std::shared_ptr<const engine::AudioClip> clip;
  };
  static std::mutex mutex;
  static std::map<SoundRecipe, std::shared_ptr<Made>> made;
  std::shared_ptr<Made> entry;
  {
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<Made>& slot = made[build];
    if (!slot) slot = std::make_shared<Made>();
    entry = slot;
  }
  // Built outside the lock: other recipes are made meanwhile on other threads.
  std::call_once(entry->once, [&] { entry->clip = build(); });
  return entry->clip;
}
}  // namespace

void AddSound(engine::Assets& assets, std::string name, SoundRecipe build) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = std::move(name);
  if (build) clip->build = [build] { return MadeOnce(build); };
  assets.Add(clip);
}

void RegisterArt(engine::Assets& assets) {
  for (const PictureInfo& p : Pictures()) {
    auto texture = MakeLazyTexture(std::string(p.name), p.width, p.height, p.paint);
    auto sprite = engine::MakeSprite(texture, p.pivot, 100.0f);
    for (int i = 0; i < 4; ++i) sprite->border[i] = p.border[i];
    assets.Add(texture);
    assets.Add(sprite);
  }
  for (const SkinTexture& s : kSkins) {
    assets.Add(MakeLazyTexture(std::string(s.name), kSkinTextureSize, kSkinTextureSize,
                               [style = s.style] { return PaintSkin(style()); }));
  }
  // Aliases come after the skins because each looks up its target in `assets`; every target must
  // therefore be registered by now.
  for (const auto& [alias, name] : kSkinAliases) {
    // Shares the pixels of the texture it stands for.
    std::shared_ptr<engine::Texture> original = assets.FindTexture(name);
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::string(alias);
    texture->width = original->width;
    texture->height = original->height;
    texture->generate = [original] { return original->Pixels(); };
    assets.Add(texture);
  }
  for (const MeshInfo& m : Meshes()) {
    auto mesh = MakeMeshAsset(std::string(m.name), m.build, m.rig ? m.rig() : nullptr);
    assets.Add(mesh);
  }
  for (const MeshAlias& a : MeshAliases()) {
    // Copying the asset copies its data pointer, so both names share one payload and the mesh is
    // built once for the two.
    auto alias = std::make_shared<engine::MeshAsset>(*assets.FindMesh(a.mesh));
    alias->name = std::string(a.alias);
    assets.Add(alias);
  }
}

std::vector<std::string_view> SpriteNames() {
  std::vector<std::string_view> out;
  for (const PictureInfo& p : Pictures()) out.push_back(p.name);
  return out;
}

// Real names come first, then aliases: four of each, eight in all.
std::vector<std::string_view> SkinTextureNames() {
  std::vector<std::string_view> out;
  for (const SkinTexture& s : kSkins) out.push_back(s.name);
  for (const auto& a : kSkinAliases) out.push_back(a[0]);
  return out;
}

std::vector<std::string_view> MeshNames() {
  std::vector<std::string_view> out;
  for (const MeshInfo& m : Meshes()) out.push_back(m.name);
  for (const MeshAlias& a : MeshAliases()) out.push_back(a.alias);
  return out;
}

}  // namespace art
