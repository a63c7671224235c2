// The wardrobe: equipped and owned items in the settings store, and the skin catalogue.
#include "shop/character_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "shop/shop_types.h"

namespace {

// Drives the wardrobe in a bare engine without scenes and reads the settings store back to see
// what it wrote. Three string slots hold the skin, pose and background in use, while separate
// integer flags record ownership. The Equip calls write a slot alone; BuyEquip writes a flag and,
// for kinds that have one, the slot as well. The starting flags and the published instance appear
// only with the wardrobe's first frame, so a test that needs them must tick after AddWardrobe,
// while the others use the returned pointer at once.
class WardrobeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterShopTypes(); }

  // The wardrobe object as the start-up scene makes it; it starts on the next frame.
  CharacterControl* AddWardrobe() {
    engine::GameObject* o = game.CreateObject("Wardrobe");
    return o->AddComponent<CharacterControl>();
  }
  static MarketItem Item(MarketItemType type, std::string code,
                         std::shared_ptr<engine::Texture> texture = nullptr) {
    MarketItem item;
    item.itemType = type;
    item.ItemCode = std::move(code);
    item.texture = std::move(texture);
    return item;
  }
  // Carries a name and no pixels; the tests tell textures apart by pointer.
  static std::shared_ptr<engine::Texture> Texture(std::string name) {
    auto t = std::make_shared<engine::Texture>();
    t->name = std::move(name);
    return t;
  }
  // A flag that was never written reads as 0, the same as not owned.
  int Flag(const std::string& key) { return game.settings().GetInt(key, 0); }

  engine::Engine game{engine::EngineOptions{}};
};

TEST_F(WardrobeTest, FreshInstallWearsTheStartingItemsAndOwnsThemOnceStarted) {
  // The getters are static and answer before any wardrobe exists, falling back to the starting
  // codes while the store has no slot keys.
  EXPECT_EQ(CharacterControl::GetActiveItem(), "1");
  EXPECT_EQ(CharacterControl::GetActivePose(), "1");
  EXPECT_EQ(CharacterControl::GetActiveBackground(), "0");

  CharacterControl* wardrobe = AddWardrobe();
  EXPECT_EQ(CharacterControl::instance, nullptr) << "published when it starts, not when created";
  EXPECT_EQ(Flag("MarketItem_1"), 0);
  game.Tick(1.0 / 60);
  EXPECT_EQ(CharacterControl::instance, wardrobe);
  EXPECT_EQ(Flag("MarketItem_1"), 1);
  EXPECT_EQ(Flag("MarketItemPose_1"), 1);
  EXPECT_EQ(Flag("MarketBackground_0"), 1);
  EXPECT_FALSE(game.settings().HasKey("active_MarketItem"))
      << "starting grants nothing but the flags";

  // A frame passes before the instance is expected to be cleared; the local pointer must not be
  // used after that.
  game.Destroy(wardrobe->gameObject());
  game.Tick(1.0 / 60);
  EXPECT_EQ(CharacterControl::instance, nullptr);
}

// No frame runs here: GetTexture needs only the worn code and the list, so it works on a wardrobe
// that has not started.
TEST_F(WardrobeTest, TextureOfTheEquippedSkinFirstEntryWins) {
  CharacterControl* wardrobe = AddWardrobe();
  auto first = Texture("first"), second = Texture("second"), other = Texture("other");
  // Code "1" stands at indexes 1 and 2, so taking the list's first entry or the last match would
  // both give the wrong texture.
  wardrobe->marketItems = {Item(MarketItemType::texture, "2", other),
                           Item(MarketItemType::texture, "1", first),
                           Item(MarketItemType::texture, "1", second)};
  EXPECT_EQ(wardrobe->GetTexture(), first);
  wardrobe->Equip("2");
  EXPECT_EQ(wardrobe->GetTexture(), other);
  // No catalogue entry: no texture, the performer keeps its own. Codes compare exactly.
  for (const char* code : {"7", " 2", "02", ""}) {
    // The catalogue does hold "2", so " 2" would find it if codes were trimmed, and "02" if they
    // were read as numbers.
    wardrobe->Equip(code);
    EXPECT_EQ(CharacterControl::GetActiveItem(), code) << "stored unchanged";
    EXPECT_EQ(wardrobe->GetTexture(), nullptr) << "code '" << code << "'";
  }
}

TEST_F(WardrobeTest, BuyEquipOwnsUnderTheKindsPrefixAndEquipsItsSlotIfItHasOne) {
  struct Case {
    MarketItemType type;
    const char* code;
    const char* ownedKey;
    // Null marks a kind that has no slot to be equipped in.
    const char* slotKey;
  } cases[] = {
      {MarketItemType::background, "3", "MarketBackground_3", "active_Background"},
      {MarketItemType::pose, "4", "MarketItemPose_4", "active_MarketItemPose"},
      {MarketItemType::texture, "5", "MarketItem_5", "active_MarketItem"},
      // Pictures, meshes and materials are only owned: buying one must not take off the skin.
      {MarketItemType::sprite, "6", "MarketItem_6", nullptr},
      {MarketItemType::mesh, "7", "MarketItem_7", nullptr},
      {MarketItemType::material, "8", "MarketItem_8", nullptr},
  };
  CharacterControl* wardrobe = AddWardrobe();
  game.Tick(1.0 / 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownedKey);
    // Taken afresh for each case because earlier purchases stay in force: by the sprite case the
    // skin slot holds "5", and buying "6" must leave it so.
    const std::string before[] = {CharacterControl::GetActiveItem(),
                                  CharacterControl::GetActivePose(),
                                  CharacterControl::GetActiveBackground()};
    wardrobe->BuyEquip(c.code, Item(c.type, c.code));
    EXPECT_EQ(Flag(c.ownedKey), 1);
    if (c.slotKey) {
      EXPECT_EQ(game.settings().GetString(c.slotKey), c.code);
    }
    // The other two slots are untouched.
    const std::string after[] = {CharacterControl::GetActiveItem(),
                                 CharacterControl::GetActivePose(),
                                 CharacterControl::GetActiveBackground()};
    // The order must match the before and after arrays, since one index reads all three.
    const char* slots[] = {"active_MarketItem", "active_MarketItemPose", "active_Background"};
    for (int i = 0; i < 3; ++i) {
      // Only the slot this case equips is skipped. Without a slot nothing is skipped and all three
      // must be unchanged; the null test comes first because a string can't be compared with a
      // null pointer.
      if (c.slotKey && std::string(slots[i]) == c.slotKey) continue;
      EXPECT_EQ(after[i], before[i]) << slots[i];
    }
  }
  // The flag goes under the code given, the slot takes the record's own code.
  wardrobe->BuyEquip("9", Item(MarketItemType::background, "10"));
  EXPECT_EQ(Flag("MarketBackground_9"), 1);
  EXPECT_EQ(Flag("MarketBackground_10"), 0);
  EXPECT_EQ(CharacterControl::GetActiveBackground(), "10");
}

// Pose "42" is equipped though its flag stays 0, so a caller that wants only owned items worn has
// to check the flag itself before equipping.
TEST_F(WardrobeTest, EquippingNeverChecksOwnership) {
  CharacterControl* wardrobe = AddWardrobe();
  wardrobe->EquipPose("42");
  wardrobe->EquipBackground("2");
  EXPECT_EQ(CharacterControl::GetActivePose(), "42");
  EXPECT_EQ(CharacterControl::GetActiveBackground(), "2");
  EXPECT_EQ(Flag("MarketItemPose_42"), 0);
  EXPECT_EQ(Flag("MarketBackground_2"), 0);
}

}  // namespace
