// One level icon of the map: the current level starts when tapped, the others only bounce.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LevelButton : public engine::Component {
 public:
  bool isAvailable = false;  // the icon of the current level
  engine::ui::Image* Image = nullptr;
  engine::ui::Text* label = nullptr;   // the level number, "Level N" on the current icon
  engine::GameObject* glow = nullptr;  // shown behind the current icon only

  void GoScene();
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);

  static void Reflect(engine::TypeBuilder<LevelButton>& t);
};
