#include "platform/core/assets.h"

namespace engine {

std::shared_ptr<const Image> Texture::Pixels() {
  if (!pixels && generate) pixels = generate();
  return pixels;
}

std::vector<std::string> Assets::SpriteNames() const {
  std::vector<std::string> out;
  for (auto& [name, s] : sprites_) out.push_back(name);
  return out;
}

std::vector<std::string> Assets::SoundNames() const {
  std::vector<std::string> out;
  for (auto& [name, s] : sounds_) out.push_back(name);
  return out;
}

std::vector<std::function<void()>> Assets::PreloadWork() const {
  std::vector<std::function<void()>> work;
  if (!preload_) return work;
  for (const auto& [name, t] : textures_)
    if (t && !t->pixels && t->generate) work.push_back([t] { t->Pixels(); });
  for (const auto& [name, s] : sounds_)
    if (s && !s->pcm && s->build) work.push_back([s] { s->Pcm(); });
  work.insert(work.end(), extraPreloads_.begin(), extraPreloads_.end());
  return work;
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = texture->name;
  s->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine
