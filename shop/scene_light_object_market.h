// A spot light over the shop's little stage: each OpenLight flashes it through its colours, one
// every 0.2 s, sweeps it to `rot` and back over 2 s, and after 3 s lets it settle at a faint white.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class SpriteRenderer;
}

class SceneLightObjectMarket : public engine::Component {
 public:
  static constexpr const char* kTag = "SceneLight";
  static constexpr float kFlashSeconds = 3.0f;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr engine::Color kResting{1, 1, 1, 0.1f};

  engine::Vec3 rot;
  engine::SpriteRenderer* Light = nullptr;
  std::vector<engine::Color> lightColors;

  void Start() override;
  void OpenLight();
  // One colour step; the next follows while the light is open.
  void Colorful();
  // Sweeps to `rot` and back (without end when `isInfinity`, which keeps the light open).
  void RotateLight(bool isInfinity);
  void ColorStop();

  static void Reflect(engine::TypeBuilder<SceneLightObjectMarket>& t);

 private:
  void Step(std::uint32_t cycle);

  bool lightOpen = true;
  int i = 0;
  // Every Colorful starts the one colour cycle afresh; a step of an older cycle ends quietly, so
  // quick calls never leave several cycles stepping the same light.
  std::uint32_t cycle_ = 0;
};
