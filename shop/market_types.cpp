/*
 * Adds the shop's component types to the engine's type registry under their names.
 */
#include "shop/market_types.h"

#include "platform/core/engine.h"
#include "shop/display_performer.h"
#include "shop/light_manager_market.h"
#include "shop/market_manager.h"
#include "shop/market_object.h"
#include "shop/market_page.h"
#include "shop/market_page_button.h"
#include "shop/scene_light_object_market.h"
#include "shop/skip_drag_handler.h"

void RegisterMarketTypes() {
  auto& r = engine::TypeRegistry::Get();
  // MarketManager stands for the whole set: if it is registered, a repeated call adds nothing.
  if (r.Find("MarketManager")) return;
  r.Add<MarketManager>("MarketManager");
  r.Add<MarketPage>("MarketPage");
  r.Add<MarketObject>("MarketObject");
  r.Add<MarketPageButton>("MarketPageButton");
  r.Add<SkipDragHandler>("SkipDragHandler");
  r.Add<LightManagerMarket>("LightManagerMarket");
  r.Add<SceneLightObjectMarket>("SceneLightObjectMarket");
  r.Add<DisplayPerformer>("DisplayPerformer");
  // A reset must not leave the static pointing at an entry that is gone.
  engine::RegisterStaticReset([] { MarketObject::Instance = nullptr; });
}
