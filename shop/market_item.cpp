#include "shop/market_item.h"

std::string OwnedFlagKey(MarketItemType type, std::string_view itemCode) {
  const char* prefix = type == MarketItemType::pose         ? "MarketItemPose_"
                       : type == MarketItemType::background ? "MarketBackground_"
                                                            : "MarketItem_";
  return std::string(prefix).append(itemCode);
}
