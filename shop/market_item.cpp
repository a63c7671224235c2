#include "shop/market_item.h"

#include "platform/core/reflect.h"

std::string OwnedFlagKey(MarketItemType type, std::string_view itemCode) {
  const char* prefix = type == MarketItemType::pose         ? "MarketItemPose_"
                       : type == MarketItemType::background ? "MarketBackground_"
                                                            : "MarketItem_";
  return std::string(prefix).append(itemCode);
}

void MarketItem::Reflect(engine::RecordBuilder<MarketItem>& b) {
  b.Field("itemType", &MarketItem::itemType)
      .Field("texture", &MarketItem::texture)
      .Field("ItemCode", &MarketItem::ItemCode);
}
