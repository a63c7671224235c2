// Frame-time readout for development: a label in the top-left corner with the smoothed frame
// time and rate. Shown only when the game runs with ENCORE_SHOW_FPS=1 (or `show` is set).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine::ui {
class Text;
}

class FPS : public engine::Component {
 public:
  static constexpr const char* kEnvFlag = "ENCORE_SHOW_FPS";

  bool show = false;  // on regardless of the environment

  void Awake() override;
  void Update(float dt) override;

  float smoothedFrameTime() const { return deltaTime_; }
  // "16.7 ms (60 fps)"
  static std::string Format(float frameSeconds);

  static void Reflect(engine::TypeBuilder<FPS>& t);

 private:
  float deltaTime_ = 0;
  engine::ui::Text* label_ = nullptr;
};
