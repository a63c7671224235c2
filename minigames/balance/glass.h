// One glass on the tray. Thrown off, it falls under physics and shatters on the stage floor
// (tag "soil"), or 4 s later if it never lands; either way it breaks once, and while the
// performance runs that counts as a mistake.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Balance {

class GameManager;

class Glass : public engine::Component {
 public:
  static constexpr const char* kFloorTag = "soil";

  std::shared_ptr<engine::Prefab> particleBroke;  // shatter effect, tinted with the glass colour
  engine::AudioSource* audioSource = nullptr;     // the shatter sound
  bool isBroke = false;
  // Of the physics body a thrown glass gets: the throw is a fixed push, so a lighter glass flies
  // higher and further off the tray.
  float mass = 1.0f;

  void Start() override;
  void OnCollisionEnter(engine::GameObject& other) override;

  void SetColor(engine::Color color);
  void SetDrop();
  void SetBroke();
  void BrokeGlassSound();
  // Solid again after the broken glass fell through the floor for a while.
  void Trigger();

  engine::Color color() const { return color_; }
  bool thrown() const { return rb != nullptr; }

  static void Reflect(engine::TypeBuilder<Glass>& t);

 private:
  Balance::GameManager* GameManager = nullptr;
  engine::Rigidbody* rb = nullptr;
  engine::Color color_;
  bool shattered_ = false;  // SetBroke has run
};

}  // namespace Balance
