// Pictures and jury names of one location (country) of the level map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/reflect_fwd.h"

struct CountrySettings {
  std::string title;                                // shown on the map ("Italy")
  std::shared_ptr<engine::Sprite> Country;          // flag or emblem
  std::shared_ptr<engine::Sprite> OpenSprite;       // icon of the playable level
  std::shared_ptr<engine::Sprite> LockSprite;       // icon of a locked level
  std::shared_ptr<engine::Sprite> CompletedSprite;  // icon of a completed level
  std::shared_ptr<engine::Sprite> Background;       // the map
  std::vector<std::string> names;                   // the three jury names

  static void Reflect(engine::RecordBuilder<CountrySettings>& b);
};
