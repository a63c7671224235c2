// A catalogue record of the shop and the wardrobe: a skin, a pose or a photo background, named by
// its item code. The code is part of the settings-store keys of the item (owned flag) and of the
// pose animation state ("pose" + code).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/assets.h"
#include "platform/core/reflect_fwd.h"

// Skins are `texture` items, poses `pose` items, photo backgrounds `background` items; the other
// kinds are bought with likes like poses.
enum class MarketItemType {
  sprite = 0,
  texture = 1,
  mesh = 2,
  material = 3,
  pose = 4,
  background = 5
};

template <>
struct engine::EnumNames<MarketItemType> {
  static constexpr const char* kNames[] = {"sprite",   "texture", "mesh",
                                           "material", "pose",    "background"};
};

struct MarketItem {
  MarketItemType itemType = MarketItemType::sprite;
  std::shared_ptr<engine::Texture> texture;  // the skin (kind texture)
  std::string ItemCode;

  static void Reflect(engine::RecordBuilder<MarketItem>& b);
};

// The settings-store key of an item's owned flag: "MarketItemPose_" + code for poses,
// "MarketBackground_" + code for backgrounds, "MarketItem_" + code for every other kind.
std::string OwnedFlagKey(MarketItemType type, std::string_view itemCode);
