#include "app/asset_setup.h"

#include <map>
#include <mutex>

#include "art/audio/sound_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/image/image.h"

namespace {

std::shared_ptr<const engine::AudioClip> CachedSound(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const engine::AudioClip>> cache;
  std::lock_guard lock(mutex);
  auto& slot = cache[name];
  if (!slot) slot = art::BuildSound(name);
  return slot;
}

// Plain interface pictures until the game's art is drawn: a white square, so tints and fills work.
std::shared_ptr<engine::Sprite> PlainSprite(std::string_view name) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = std::string(name);
  texture->width = texture->height = 64;
  texture->generate = [] {
    auto img = std::make_shared<engine::Image>(64, 64, 4);
    std::fill(img->pixels.begin(), img->pixels.end(), 255);
    return std::shared_ptr<const engine::Image>(img);
  };
  auto sprite = engine::MakeSprite(texture, {0.5f, 0.5f}, 100.0f);
  sprite->name = std::string(name);
  return sprite;
}

}  // namespace

void RegisterGameAssets(engine::Engine& game) {
  for (std::string_view n : art::SoundNames()) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = std::string(n);
    std::string name(n);
    clip->build = [name] { return CachedSound(name); };
    game.assets().Add(clip);
  }
  static const char* kSprites[] = {"white", "panel", "circle", "heart", "cross", "star", "like", "follower",
                                   "bar_back", "bar_fill", "plane", "button", "profile_default", "flag_default"};
  for (const char* s : kSprites) game.assets().Add(PlainSprite(s));
}
