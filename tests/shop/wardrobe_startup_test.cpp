// The wardrobe the game starts with: in the start-up scene, live before the menu, surviving scene
// loads, with six skins whose textures are drawn in code from bright outfit patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "app/game_setup.h"
#include "art/skins.h"
#include "platform/core/engine.h"
#include "platform/image/image.h"
#include "platform/store/settings_store.h"
#include "shop/character_control.h"

namespace {

TEST(WardrobeStartup, StartUpSceneWardrobeSurvivesAndDressesEverySkin) {
  GameOptions o;
  o.gameData = ENCORE_TEST_DATA_DIR;
  std::string error;
  auto game = CreateGame(o, &error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->LoadSceneNow(0, &error)) << error;
  game->Tick(1.0 / 60);
  CharacterControl* wardrobe = CharacterControl::instance;
  ASSERT_NE(wardrobe, nullptr) << "live from the first frame of the start-up scene";
  EXPECT_TRUE(wardrobe->gameObject()->persistent());
  EXPECT_EQ(game->settings().GetInt("MarketItem_1"), 1);

  // Six skins, codes "1" .. "6", each with its own 256x256 picture.
  ASSERT_GE(wardrobe->marketItems.size(), 6u);
  std::set<std::uint64_t> pictures;  // a fingerprint of each picture
  for (int code = 1; code <= 6; ++code) {
    SCOPED_TRACE(code);
    wardrobe->Equip(std::to_string(code));
    std::shared_ptr<engine::Texture> skin = wardrobe->GetTexture();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, "skin_" + std::to_string(code));
    std::shared_ptr<const engine::Image> pixels = skin->Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 256);
    EXPECT_EQ(pixels->height, 256);
    ASSERT_EQ(pixels->channels, 4);
    ASSERT_TRUE(pixels->IsValid());
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t b : pixels->pixels) hash = (hash ^ b) * 1099511628211ull;
    pictures.insert(hash);
  }
  EXPECT_EQ(pictures.size(), 6u) << "every skin looks different";

  // The outfits themselves: bright and opaque.
  for (int code = 1; code <= art::kSkinCount; ++code) {
    SCOPED_TRACE(code);
    const engine::Image outfit = art::MakeSkin(code);
    ASSERT_EQ(outfit.width, art::kSkinSize);
    ASSERT_EQ(outfit.channels, 4);
    int lit = 0, opaque = 0;
    for (size_t i = 0; i < outfit.pixels.size(); i += 4) {
      opaque += outfit.pixels[i + 3] == 255;
      lit += std::max({outfit.pixels[i], outfit.pixels[i + 1], outfit.pixels[i + 2]}) >= 180;
    }
    EXPECT_EQ(opaque, art::kSkinSize * art::kSkinSize);
    EXPECT_GT(lit, art::kSkinSize * art::kSkinSize * 3 / 4);
  }
  EXPECT_TRUE(art::MakeSkin(0).empty());
  EXPECT_TRUE(art::MakeSkin(art::kSkinCount + 1).empty());

  // The wardrobe outlives the menu and level scenes.
  for (int i = 0; i < 120; ++i) game->Tick(1.0 / 60);
  ASSERT_TRUE(game->LoadSceneNow(1, &error)) << error;
  game->Tick(1.0 / 60);
  EXPECT_EQ(CharacterControl::instance, wardrobe);
}

}  // namespace
