/*
 * Makes pixels on demand, gathers preload jobs and builds sprites. New and cropped sprites share
 * their texture, so cutting one changes only its rectangle, never the pixels.
 */
#include "platform/core/assets.h"

#include <cmath>

namespace engine {

std::shared_ptr<const Image> Texture::Pixels() {
  // A null result is not remembered, so the generator runs again on the next call.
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
    if (t && !t->pixels && t->prepare) work.push_back(t->prepare);
  for (const auto& [name, s] : sounds_)
    if (s && !s->pcm && s->prepare) work.push_back(s->prepare);
  work.insert(work.end(), extraPreloads_.begin(), extraPreloads_.end());
  return work;
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = texture->name;
  s->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  // Moved last, since name and size are read from the texture above; it must not be null.
  s->texture = std::move(texture);
  return s;
}

std::shared_ptr<Sprite> CropToAspect(const std::shared_ptr<Sprite>& sprite, float aspect) {
  if (!sprite) return nullptr;
  // Works on a copy, leaving the given sprite uncut for its other holders.
  auto out = std::make_shared<Sprite>(*sprite);
  Rect& r = out->rect;
  if (!(std::isfinite(aspect) && aspect > 0) || !(r.width > 0 && r.height > 0)) return out;
  // A 400 x 300 region cut to aspect 1 becomes 300 wide with x moved by 50; cut to aspect 2 it
  // becomes 200 high with y moved by 50.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return out;
}

}  // namespace engine
