// The wardrobe: which skin, pose and photo background are equipped and owned (all of it in the
// settings store), and the skin catalogue that hands every performer the texture of its skin.
// Lives in the start-up scene and survives scene loads; it is live (`instance`) from its first
// frame, before any performer, the shop or the pose studio starts.
//
// Equipping never checks ownership (the shop does); codes are stored exactly as given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "shop/market_item.h"

class CharacterControl : public engine::Component,
                         public engine::ClassInstance<CharacterControl, engine::PublishAt::kStart> {
 public:
  static constexpr const char* kActiveSkinKey = "active_MarketItem";
  static constexpr const char* kActivePoseKey = "active_MarketItemPose";
  static constexpr const char* kActiveBackgroundKey = "active_Background";

  std::vector<MarketItem> marketItems;  // the skins: code and texture

  // SetActiveItem, then publishes itself.
  void Start() override;

  // The texture of the first catalogue entry whose code is the equipped skin; null when none is.
  std::shared_ptr<engine::Texture> GetTexture() const;

  // Grants the starting skin "1", pose "1" and background "0" (every start).
  static void SetActiveItem();
  static std::string GetActiveItem();        // default "1"
  static std::string GetActivePose();        // default "1"
  static std::string GetActiveBackground();  // default "0"
  void Equip(const std::string& itemCode);
  void EquipPose(const std::string& itemCode);
  void EquipBackground(const std::string& itemCode);
  // Marks `itemCode` owned under the prefix of the record's kind and equips the record's code in
  // the slot of that kind: background, pose or skin. Pictures, meshes and materials have no slot:
  // they are only owned, and the skin worn stays on.
  void BuyEquip(const std::string& itemCode, const MarketItem& marketItem);

  static void Reflect(engine::TypeBuilder<CharacterControl>& t);
};
