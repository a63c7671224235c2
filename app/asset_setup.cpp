#include "app/asset_setup.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "art/art_assets.h"
#include "art/audio/sound_cache.h"
#include "art/audio/sound_library.h"
#include "art/picture_cache.h"
#include "art/rig/clips.h"
#include "art/rig/performer_rig.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "shop/shop_art.h"
#include "stage/minigame_module.h"

namespace {

// One library sound of the process: made (or read from the cache) once, whichever thread asks
// first; the preload only makes sure the cache holds it.
struct SoundSlot {
  std::mutex mutex;
  std::shared_ptr<const engine::AudioClip> clip;
  bool stored = false;  // known to be in the cache
};

SoundSlot& SlotOf(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<SoundSlot>> slots;
  std::lock_guard lock(mutex);
  auto& slot = slots[name];
  if (!slot) slot = std::make_unique<SoundSlot>();
  return *slot;
}

std::shared_ptr<const engine::AudioClip> CachedSound(const std::string& name,
                                                     const std::filesystem::path& cacheDir) {
  SoundSlot& slot = SlotOf(name);
  std::lock_guard lock(slot.mutex);
  if (!slot.clip) {
    slot.clip = cacheDir.empty() ? art::BuildSound(name) : art::LoadSounds(cacheDir, {name})[0];
  }
  return slot.clip;
}

void StoreSound(const std::string& name, const std::filesystem::path& cacheDir) {
  SoundSlot& slot = SlotOf(name);
  std::lock_guard lock(slot.mutex);
  if (slot.clip || slot.stored) return;
  if (!art::IsSoundCached(cacheDir, name)) art::LoadSounds(cacheDir, {name});
  slot.stored = true;
}

}  // namespace

void RegisterGameAssets(engine::Engine& game, const std::filesystem::path& cacheDir) {
  // Pictures and sounds are kept in the cache folder between runs, when there is one.
  art::SetPictureCacheDir(cacheDir);
  for (std::string_view n : art::SoundNames()) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = std::string(n);
    std::string name(n);
    clip->build = [name, cacheDir] { return CachedSound(name, cacheDir); };
    // Sounds are made when first played; the start-up screen only fills the cache with them.
    if (!cacheDir.empty()) clip->prepare = [name, cacheDir] { StoreSound(name, cacheDir); };
    game.assets().Add(clip);
  }
  // Pictures, figure skins and meshes, each made the first time something draws it.
  art::RegisterArt(game.assets());
  // What the mini-games bring of their own.
  stage::AddMiniGameAssets(game.assets());

  // The shop's skins, entry pictures, photo backgrounds and poses.
  shop_art::RegisterShopArt(game.assets());

  // Every animator controller of the data folder, under its file name.
  std::vector<std::string> errors;
  const std::filesystem::path animators = game.dataPath() / "animators";
  engine::LoadAnimatorControllers(animators, game.assets(), &errors);
  for (const std::string& e : errors) engine::Log::Error("anim", e);
  // Clips that only time the game's events take their bone keys from the figures' pose clips.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(animators, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    if (auto controller = game.assets().FindAnimator(name)) {
      const bool jury = name.find("jury") != std::string::npos;
      art::FillPoseTracks(*controller, jury ? art::PoseSet::kJury : art::PoseSet::kPerformer);
    }
  }
}
