// The window that ends every performance: the stage photo, the profile photo and "@name", the likes
// and followers earned, and the way on.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class GameStatePopup : public engine::Component {
 public:
  engine::GameObject* holder = nullptr;
  engine::ui::Text* textButton = nullptr;
  engine::GameObject* rewardedButton = nullptr;
  engine::GameObject* liked2xButton = nullptr;
  engine::ui::Image* heart = nullptr;
  engine::ui::Image* ScreenImage = nullptr;
  engine::ui::Text* likedCounter = nullptr;
  engine::ui::Image* profilePhoto = nullptr;
  engine::ui::Text* followerCounter = nullptr;
  engine::ui::Text* username = nullptr;
  bool isWin = false;
  int likePoint = 0;
  int followerPoint = 0;

  void Show(bool isWin, std::shared_ptr<engine::Sprite> screenShot, int likePoint, int followerPoint);
  void Button();
  void RewardedButton();
  void Liked2XButton();

  static void Reflect(engine::TypeBuilder<GameStatePopup>& t);

 private:
  void Close();
};
