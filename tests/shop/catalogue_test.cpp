// The catalogue as the game ships it: every item within reach over the tour with something new
// every few levels, prices set from what the levels pay now, every skin sold wearable, and
// pictures that tell the items apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "art/skins.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "scenes/scene_control.h"
#include "shop/character_control.h"
#include "shop/market_page.h"
#include "shop/price_plan.h"
#include "shop/shop_art.h"

namespace {

// Loads the shipped game once, gathers what its two shop screens sell and what the levels pay a
// flawless and a careless player, then checks the catalogue against those figures. Suite setup
// fills static totals and a static item list; the fixture's tests read these and leave them
// unchanged. The picture tests at the end start no game: they call the painters directly and
// compare the pixels of each result with those painted before it.
constexpr int kLevels = 63;
constexpr int kShopOpens = 3;        // the menu's marketLockLevel
constexpr int kLongestWait = 5;      // levels without anything new, at most

// One game serves the whole suite, so a test that changes its state, as by equipping a skin, has
// to put it back for the tests after it.
class CatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    GameOptions o;
    o.gameData = ENCORE_TEST_DATA_DIR;
    std::string error;
    game_ = CreateGame(o, &error).release();
    ASSERT_TRUE(game_ && game_->LoadSceneNow(0, &error)) << error;
    // Objects start on a frame, not on loading, so one frame runs before anything is read from the
    // scene.
    game_->Tick(1.0 / 60);
    ASSERT_NE(SceneControl::instance, nullptr);
    flawless_ = shop_plan::Earnings(*SceneControl::instance, kLevels, shop_plan::kFlawless);
    careless_ = shop_plan::Earnings(*SceneControl::instance, kLevels, shop_plan::kCareless);
    // Both screens append to the same list. It holds items by value, so they stay usable after the
    // next load replaces the pages they came from.
    for (int position : {SceneControl::kShopPosition, SceneControl::kPoseStudioPosition}) {
      ASSERT_TRUE(game_->LoadSceneNow(position, &error)) << error;
      game_->Tick(1.0 / 60);
      for (MarketPage* page : game_->FindAll<MarketPage>()) shop_plan::AddCatalogue(*page, &catalogue_);
    }
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  static engine::Engine* game_;
  static shop_plan::Totals flawless_, careless_;
  static std::vector<MarketItem> catalogue_;
};
engine::Engine* CatalogueTest::game_ = nullptr;
shop_plan::Totals CatalogueTest::flawless_, CatalogueTest::careless_;
std::vector<MarketItem> CatalogueTest::catalogue_;

// The two lists are compared index by index, which relies on Openings giving one result per
// catalogue item in catalogue order, whatever the totals.
TEST_F(CatalogueTest, SomethingNewOpensEveryFewLevelsAndAllOfItWithinTheTour) {
  const auto late = shop_plan::Openings(catalogue_, careless_);
  const auto early = shop_plan::Openings(catalogue_, flawless_);
  int skins = 0, poses = 0, backgrounds = 0;
  std::vector<int> opens;
  for (size_t i = 0; i < late.size(); ++i) {
    const MarketItem& item = late[i].item;
    SCOPED_TRACE(OwnedFlagKey(item.itemType, item.ItemCode));
    skins += item.itemType == MarketItemType::texture;
    poses += item.itemType == MarketItemType::pose;
    backgrounds += item.itemType == MarketItemType::background;
    // A negative level means the item is never reached. It has to be ruled out first, or it would
    // pass as an early opening in the checks below.
    ASSERT_GE(late[i].level, 0) << "out of reach of a careless player";
    EXPECT_LE(early[i].level, late[i].level) << "a better player never waits longer";
    // Only priced items count as something new; a free one has no likes or followers to wait for
    // and would hide a real gap.
    if (item.price > 0) opens.push_back(late[i].level);
  }
  EXPECT_GE(skins, 12);
  EXPECT_GE(poses, 8);
  EXPECT_GE(backgrounds, 8) << "the studio's own and one per tour stop";
  std::sort(opens.begin(), opens.end());
  // Counting starts where the shop opens, so the first priced item may open at level 8 at the
  // latest.
  int last = kShopOpens;
  for (int level : opens) {
    // The wait is a difference of level numbers: openings at 10 and 15 pass, 10 and 16 fail.
    EXPECT_LE(level - last, kLongestWait) << "nothing new between level " << last << " and " << level;
    // An item within reach before the shop opens, say at level 1, gives a negative wait and must
    // not pull the mark back below 3.
    last = std::max(last, level);
  }
  // Levels count from 0, so the last is 62 and the final opening must fall at 57 or later.
  EXPECT_LE(kLevels - 1 - last, kLongestWait) << "the last item opens near the end of the tour";
}

// tools/shop_totals.json is what tools/make_shop_scenes.py prices the catalogue from; a change to
// the likes or followers a level pays must be followed by writing it again (and the scenes).
TEST_F(CatalogueTest, ThePriceTotalsAreWhatTheLevelsPayNow) {
  std::ifstream in(std::string(ENCORE_TEST_TOOLS_DIR) + "/shop_totals.json");
  ASSERT_TRUE(in) << "tools/shop_totals.json is missing";
  // With exceptions turned off, malformed text gives a discarded value, which the next line
  // reports as an ordinary test failure.
  const engine::Json saved = engine::Json::parse(in, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  for (const auto& [name, totals] : {std::pair{"flawless", &flawless_}, std::pair{"careless", &careless_}}) {
    SCOPED_TRACE(name);
    // Whole lists are compared, length included, so adding or removing a level fails here just as
    // a changed payment does.
    EXPECT_EQ(saved[name]["likes"].get<std::vector<long long>>(), totals->likes)
        << "run `shop_prices totals > tools/shop_totals.json`, then tools/make_shop_scenes.py";
    EXPECT_EQ(saved[name]["followers"].get<std::vector<long long>>(), totals->followers);
  }
}

TEST_F(CatalogueTest, EverySkinSoldIsOneTheWardrobeCanDress) {
  CharacterControl* wardrobe = CharacterControl::instance;
  ASSERT_NE(wardrobe, nullptr);
  // Equip overwrites the worn code in the settings store, so the old one is kept and put back
  // after the loop.
  const std::string worn = CharacterControl::GetActiveItem();
  int sold = 0;
  for (const MarketItem& item : catalogue_) {
    if (item.itemType != MarketItemType::texture) continue;
    ++sold;
    SCOPED_TRACE(item.ItemCode);
    wardrobe->Equip(item.ItemCode);
    const std::shared_ptr<engine::Texture> skin = wardrobe->GetTexture();
    ASSERT_NE(skin, nullptr);
    // This compares pointers, not pixels: shop and wardrobe must share one texture object, and a
    // second copy of the same picture would fail.
    EXPECT_EQ(skin, item.texture) << "the shop shows the skin the performer will wear";
  }
  wardrobe->Equip(worn);
  EXPECT_EQ(sold, art::kSkinCount);
}

// ---- the pictures ----

double Differing(const engine::Image& a, const engine::Image& b, int channel) {
  // Gives the share of pixels whose chosen channel differs by more than 40, so faint differences
  // in shading don't count. Both images need the same size and four channels, since a's width and
  // height index both, and a must not be empty.
  int differ = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const int i = (y * a.width + x) * 4 + channel;
      differ += std::abs(a.pixels[static_cast<size_t>(i)] - b.pixels[static_cast<size_t>(i)]) > 40;
    }
  return static_cast<double>(differ) / (a.width * a.height);
}

double Covered(const engine::Image& a) {
  int covered = 0;
  // Starts at the first alpha byte and steps a whole pixel; alpha 128 counts as clear, 129 as
  // covered.
  for (size_t i = 3; i < a.pixels.size(); i += 4) covered += a.pixels[i] > 128;
  return static_cast<double>(covered) / (a.width * a.height);
}

// Each pose's silhouette is its own shape (a clip missing would leave the figure standing in its
// bind pose, the same on every entry); each skin's figure wears its own colours.
TEST(ShopPictures, EveryEntryPictureIsItsOwn) {
  RegisterAllTypes();
  struct Set {
    const char* what;
    int first, last;
    std::shared_ptr<engine::Image> (*paint)(int);
    int channel;  // compared: alpha for shapes, green for colours
  } sets[] = {{"pose", 1, shop_art::kPoseCount, shop_art::PaintPoseCard, 3},
              {"skin", 1, art::kSkinCount, shop_art::PaintSkinCard, 1}};
  for (const Set& set : sets) {
    std::vector<std::shared_ptr<engine::Image>> cards;
    for (int code = set.first; code <= set.last; ++code) {
      SCOPED_TRACE(std::string(set.what) + " " + std::to_string(code));
      cards.push_back(set.paint(code));
      const engine::Image& card = *cards.back();
      ASSERT_TRUE(card.IsValid());
      EXPECT_GT(Covered(card), 0.08) << "the figure fills its card";
      EXPECT_EQ(card.Row(0)[3], 0) << "clear round the figure";
      // The new card is already at the end of the list, so the loop stops one short to avoid
      // comparing it with itself. The third card meets the first two, and so each pair is compared
      // once.
      for (size_t k = 0; k + 1 < cards.size(); ++k)
        EXPECT_GT(Differing(*cards[k], card, set.channel), 0.01) << "looks like " << set.what << " " << k + set.first;
    }
  }
}

TEST(ShopPictures, EveryBackdropIsOpaqueAndItsOwn) {
  std::vector<std::shared_ptr<engine::Image>> backdrops;
  for (int code = 0; code < shop_art::kBackdropCount; ++code) {
    SCOPED_TRACE(code);
    backdrops.push_back(shop_art::PaintBackdrop(code));
    const engine::Image& b = *backdrops.back();
    // The size is checked before any comparison because Differing reads both pictures by one set
    // of dimensions.
    ASSERT_EQ(b.width, shop_art::kBackdropWidth);
    ASSERT_EQ(b.height, shop_art::kBackdropHeight);
    EXPECT_GT(Covered(b), 0.999) << "a photo background has no holes";
    for (size_t k = 0; k + 1 < backdrops.size(); ++k) EXPECT_GT(Differing(*backdrops[k], b, 1), 0.05) << k;
  }
}

}  // namespace
