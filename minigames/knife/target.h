// The knife board (global: scenes name it "Target"). It places the aim markers: each a copy of
// `aim` under `garbage`, which does not turn with the board, at a random point of the ring between
// SmallRadius and BigRadius. With changeColor its glow pulses towards `color` and back every
// 2 x `speed` seconds. Shake: a short rotation shake when a knife lands. `Aim` is a marker.
#pragma once

#include <memory>

#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
struct Prefab;
}  // namespace engine

class Aim : public engine::Component {
 public:
  void Start() override;
  // Removes the marker's object.
  void Destroy();

  static void Reflect(engine::TypeBuilder<Aim>& t);
};

class Target : public engine::Component, public engine::ClassInstance<Target> {
 public:
  std::shared_ptr<engine::Prefab> aim;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  float SmallRadius = 0.5f;
  float BigRadius = 1.0f;
  engine::GameObject* garbage = nullptr;
  bool changeColor = false;
  engine::Color color = engine::Color::White();
  float speed = 1;

  void Awake() override;

  // A point of the ring in garbage's space: r in [SmallRadius, BigRadius], a whole angle a in
  // 0..359 degrees from +Y towards +X: (r sin a, r cos a, -0.3).
  engine::Vec3 GetRandomPos();
  void CreateAim();
  void Shake();

  // The newest marker, null once it has gone.
  Aim* currentAim() const { return currentAimLife_.expired() ? nullptr : currentAim_; }

  static void Reflect(engine::TypeBuilder<Target>& t);

 private:
  Aim* currentAim_ = nullptr;
  std::weak_ptr<const void> currentAimLife_;
};
