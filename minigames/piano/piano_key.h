// One key of the keyboard: an interface image whose press is bound to Click. It sounds its own
// note when pressed (`audioSource`, a note of the song's scale), rightly tapped or not; a wrong
// key sounds sour. Its first child, if any, is its hint picture.
#pragma once

#include "platform/core/component.h"

namespace engine {
class AudioSource;
namespace ui {
class Image;
}
}  // namespace engine

namespace Piano {

class PianoKeyManager;

class PianoKey : public engine::Component {
 public:
  // How far a wrong key's note is pulled out of tune (a pitch factor).
  static constexpr float kSourPitch = 0.94f;

  engine::ui::Image* image = nullptr;
  bool isSelected = false;  // lit and not yet tapped
  Piano::PianoKeyManager* PianoKeyManager = nullptr;
  engine::AudioSource* audioSource = nullptr;  // the key's note
  engine::ui::Image* glow = nullptr;           // flashes on a right tap (optional)

  void SetSelected();
  void BackToNormalColor();
  // The player pressed the key.
  void Click();

  // The hint picture (the first child's image), or null.
  engine::ui::Image* hint() const;

  static void Reflect(engine::TypeBuilder<PianoKey>& t);

 private:
  void Sound(bool right);
  void Flash();
};

}  // namespace Piano
