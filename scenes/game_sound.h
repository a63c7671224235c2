// The sound switch. Off pauses every sound of the game (music, stage sounds, effects) until a
// sound button turns it on again; the choice is stored and applied by every button as it starts.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
}

class GameSound : public engine::Component {
 public:
  static int musicOn;  // mirrors the stored "musicOn": 1 on, 0 off

  engine::ui::Image* music = nullptr;
  std::shared_ptr<engine::Sprite> musicOffSprite;
  std::shared_ptr<engine::Sprite> musicOnSprite;

  void Start() override;
  void ChangeMusic();
  void GetSprite();

  static void Reflect(engine::TypeBuilder<GameSound>& t);
};
