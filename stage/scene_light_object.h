// A stage light: swings towards `rot` and steps through its colours. At scene start it swings
// once and fades out after 4 s; from half-time on (the performance's StartSceneLight) it swings
// and cycles without end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class SpriteRenderer;
}

class SceneLightObject : public engine::Component {
 public:
  static constexpr const char* kTag = "SceneLight";

  engine::Vec3 rot;
  engine::SpriteRenderer* Light = nullptr;
  std::vector<engine::Color> lightColors;

  void Start() override;
  void RotateLight(bool isInfinity);
  // One colour step (0.2 s); the next follows while the cycle runs.
  void Colorful();
  void ColorStop();

  static void Reflect(engine::TypeBuilder<SceneLightObject>& t);

 private:
  void Step(std::uint32_t cycle);

  bool lightOpen = true;
  int i = 0;
  // Each RotateLight starts a fresh colour cycle; a step of an older one ends it quietly, so a
  // restart never leaves two cycles fighting over the colour.
  std::uint32_t cycle_ = 0;
};
