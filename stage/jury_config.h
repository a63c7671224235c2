// The jury's looks and the pose of a member's arm once it has crossed out. Held inline by each
// performance controller in scene data ("juryConfig": {"Settings": {...}}).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/reflect_fwd.h"

struct Settings {
  engine::Vec3 clickArmPos;            // local position of the right arm when crossed
  engine::Vec3 clickArmRot;            // local Euler angles of the right arm when crossed
  std::vector<std::string> _JuryName;  // object name of each seat's member
  std::vector<std::shared_ptr<engine::Texture>> _JuryTexture;  // look of each seat's member

  static void Reflect(engine::RecordBuilder<Settings>& b);
};

struct JuryConfig {
  ::Settings Settings;

  static void Reflect(engine::RecordBuilder<JuryConfig>& b);
};
