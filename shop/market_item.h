// A catalogue record of the shop and the wardrobe: a skin, a pose or a photo background (or a
// picture, mesh or material bought with likes), named by its item code. The code is part of the
// settings-store keys of the item (owned flag) and of the pose animation state ("pose" + code).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/components/renderers.h"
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

// What `price` means, by kind: likes to pay (sprite, mesh, material, pose), the follower total
// that makes a skin usable (texture), the level index that opens a background (background).
struct MarketItem {
  MarketItemType itemType = MarketItemType::sprite;
  std::shared_ptr<engine::Sprite> sprite;    // the entry's picture
  std::shared_ptr<engine::Texture> texture;  // the skin (kind texture)
  std::shared_ptr<engine::MeshAsset> mesh;   // kind mesh
  engine::Material material;                 // kinds mesh and material
  int price = 0;
  std::string ItemCode;

  // The stored owned flag of this record is 1.
  bool IsBought() const;
  // The records are data, not objects: there is nothing of their own to show, hide or equip.
  void SetVisible(bool) const {}
  void SetActiveItem() const {}

  static void Reflect(engine::RecordBuilder<MarketItem>& b);
};

// The settings-store key of an item's owned flag: "MarketItemPose_" + code for poses,
// "MarketBackground_" + code for backgrounds, "MarketItem_" + code for every other kind.
std::string OwnedFlagKey(MarketItemType type, std::string_view itemCode);
