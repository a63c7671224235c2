// The shop's stage lights, triggered together: every page rebuild and skin preview flashes them.
#pragma once

#include <vector>

#include "platform/core/class_instance.h"
#include "platform/core/component.h"

class SceneLightObjectMarket;

class LightManagerMarket : public engine::Component,
                           public engine::ClassInstance<LightManagerMarket, engine::PublishAt::kStart> {
 public:
  std::vector<SceneLightObjectMarket*> sceneLightObjectMarkets;

  void OpenLight();

  static void Reflect(engine::TypeBuilder<LightManagerMarket>& t);
};
