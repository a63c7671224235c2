/*
 * Passes one OpenLight call on to each listed light in list order, skipping null entries and
 * lights that are no longer alive.
 */
#include "shop/light_manager_market.h"

#include "platform/core/reflect.h"
#include "shop/scene_light_object_market.h"
#include "platform/core/reflect.h"

void LightManagerMarket::OpenLight() {
  for (SceneLightObjectMarket* light : sceneLightObjectMarkets)
    if (light && light->alive()) light->OpenLight();
}

void LightManagerMarket::Reflect(engine::TypeBuilder<LightManagerMarket>& t) {
  t.Field("sceneLightObjectMarkets", &LightManagerMarket::sceneLightObjectMarkets)
      .Method("OpenLight", &LightManagerMarket::OpenLight);
}
