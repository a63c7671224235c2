/*
 * Builds the owned-flag keys and reads them back: IsBought looks up the key that OwnedFlagKey
 * makes from the record's kind and code, so writers must use the same function.
 */
#include "shop/market_item.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/store/settings_store.h"

std::string OwnedFlagKey(MarketItemType type, std::string_view itemCode) {
  const char* prefix = type == MarketItemType::pose         ? "MarketItemPose_"
                       : type == MarketItemType::background ? "MarketBackground_"
                                                            : "MarketItem_";
  return std::string(prefix).append(itemCode);
}

bool MarketItem::IsBought() const {
  // A flag never stored reads as 0, hence not bought; any value other than 1 counts the same.
  return engine::Engine::Current().settings().GetInt(OwnedFlagKey(itemType, ItemCode), 0) == 1;
}

void MarketItem::Reflect(engine::RecordBuilder<MarketItem>& b) {
  b.Field("itemType", &MarketItem::itemType)
      .Field("sprite", &MarketItem::sprite)
      .Field("texture", &MarketItem::texture)
      .Field("mesh", &MarketItem::mesh)
      .Field("material", &MarketItem::material)
      .Field("price", &MarketItem::price)
      .Field("ItemCode", &MarketItem::ItemCode);
}
