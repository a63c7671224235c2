/*
 * Keeps the equipped codes and owned flags in the settings store, so the catalogue is the one
 * piece of state held by the object itself. The getters read one key per slot and fall back to the
 * codes that Start marks as owned, so an empty store still yields a full outfit. BuyEquip writes
 * the owned flag and then goes through the equip method of the record's kind, while GetTexture
 * turns the stored skin code back into a catalogue texture.
 */
#include "shop/character_control.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/store/settings_store.h"

namespace {
engine::SettingsStore& Store() {
  return engine::Engine::Current().settings();
}
}  // namespace

void CharacterControl::Start() {
  SetActiveItem();
}

std::shared_ptr<engine::Texture> CharacterControl::GetTexture() const {
  // Read once, so the whole search compares against one code. A matching entry without a texture
  // also gives null, so null alone does not prove that the code is absent.
  const std::string active = GetActiveItem();
  for (const MarketItem& item : marketItems)
    if (item.ItemCode == active) return item.texture;
  return nullptr;
}

void CharacterControl::SetActiveItem() {
  // Writes owned flags but no active key, so running at every start leaves the player's choice
  // alone. These codes must match the getters' defaults, or the fallback outfit would count as not
  // owned.
  Store().SetInt(OwnedFlagKey(MarketItemType::texture, "1"), 1);
  Store().SetInt(OwnedFlagKey(MarketItemType::pose, "1"), 1);
  Store().SetInt(OwnedFlagKey(MarketItemType::background, "0"), 1);
}

std::string CharacterControl::GetActiveItem() {
  return Store().GetString(kActiveSkinKey, "1");
}
std::string CharacterControl::GetActivePose() {
  return Store().GetString(kActivePoseKey, "1");
}
std::string CharacterControl::GetActiveBackground() {
  return Store().GetString(kActiveBackgroundKey, "0");
}

void CharacterControl::Equip(const std::string& itemCode) {
  Store().SetString(kActiveSkinKey, itemCode);
}
void CharacterControl::EquipPose(const std::string& itemCode) {
  Store().SetString(kActivePoseKey, itemCode);
}
void CharacterControl::EquipBackground(const std::string& itemCode) {
  Store().SetString(kActiveBackgroundKey, itemCode);
}

void CharacterControl::BuyEquip(const std::string& itemCode, const MarketItem& marketItem) {
  Store().SetInt(OwnedFlagKey(marketItem.itemType, itemCode), 1);
  switch (marketItem.itemType) {
    case MarketItemType::background:
      EquipBackground(marketItem.ItemCode);
      break;
    case MarketItemType::pose:
      EquipPose(marketItem.ItemCode);
      break;
    case MarketItemType::texture:
      Equip(marketItem.ItemCode);
      break;
    default:
      break;  // pictures, meshes and materials are kept, never worn: the skin stays on
  }
}

void CharacterControl::Reflect(engine::TypeBuilder<CharacterControl>& t) {
  t.Field("marketItems", &CharacterControl::marketItems)
      .Method("GetTexture", &CharacterControl::GetTexture)
      .StaticMethod("SetActiveItem", &CharacterControl::SetActiveItem)
      .StaticMethod("GetActiveItem", &CharacterControl::GetActiveItem)
      .StaticMethod("GetActivePose", &CharacterControl::GetActivePose)
      .StaticMethod("GetActiveBackground", &CharacterControl::GetActiveBackground)
      .Method("Equip", &CharacterControl::Equip)
      .Method("EquipPose", &CharacterControl::EquipPose)
      .Method("EquipBackground", &CharacterControl::EquipBackground)
      .Method("BuyEquip", &CharacterControl::BuyEquip);
}
