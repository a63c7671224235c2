// How the stage answers the player: every judged arrow is heard (a bright pluck for a right answer,
// a dull thud for a wrong one or a miss) and flashes the hit circle. Right answers in a row build a
// streak: each lights one more of the backing lights behind the dancer, and every `cheerEvery`
// in a row the lights flare, the front rows jump up, the crowd whistles and the streak is named on
// screen. A mistake ends the streak and the lights go dim.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Dance {

class Streak : public engine::Component, public engine::ClassInstance<Streak> {
 public:
  engine::AudioSource* audioSource = nullptr;  // the answer sounds
  std::shared_ptr<engine::SoundClip> rightSound;
  std::shared_ptr<engine::SoundClip> wrongSound;
  engine::ui::Image* ring = nullptr;   // the hit circle, tinted by the answer for a moment
  engine::ui::Image* flash = nullptr;  // a glow over the hit circle
  engine::Color rightColor{0.4f, 1, 0.55f, 1};
  engine::Color wrongColor{1, 0.25f, 0.3f, 1};
  std::vector<engine::SpriteRenderer*> lights;  // the backing lights, lit one per right answer
  std::vector<engine::Color> lightColors;
  engine::Color unlitColor{0.3f, 0.22f, 0.45f, 0.85f};
  std::vector<engine::GameObject*> fans;  // the front rows that jump at a cheer
  engine::ui::Text* label = nullptr;      // names the streak at a cheer
  std::uint8_t cheerEvery = 4;

  void Start() override;
  // A judged arrow.
  void Right();
  void Wrong();

  int streak() const { return streak_; }
  int cheers() const { return cheers_; }

  static void Reflect(engine::TypeBuilder<Streak>& t);

 private:
  void Flash(engine::Color color);
  void Cheer();
  void PlayAnswer(const std::shared_ptr<engine::SoundClip>& clip, float pitch);

  int streak_ = 0;
  int cheers_ = 0;
  std::vector<engine::Vec3> fanHome_;  // where the fans sit
  engine::Color ringColor_;            // the circle's own tint
};

}  // namespace Dance
