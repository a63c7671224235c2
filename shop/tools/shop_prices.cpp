// What the game pays and when the shop's items open, from the game's own formulas and scenes.
//
//   shop_prices totals   the likes and followers banked by each level index for a flawless and a
//                        careless player, as JSON: tools/shop_totals.json, which
//                        tools/make_shop_scenes.py sets the prices from
//   shop_prices table    the price table of the shop and the pose studio as they are: each item's
//                        price and the level index at which it opens for either player
//
// Run from the project root (or give the data folder as a second argument).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "shop/market_page.h"
#include "shop/price_plan.h"

namespace {

// The tables below are read at index 63 too, so each Totals list needs kLevels + 1 entries.
constexpr int kLevels = 63;

// Exit code 2 means wrong arguments, while 1 is kept for a game or scene that fails to load.
int Usage() {
  std::cerr << "usage: shop_prices totals|table [DATA_FOLDER]\n";
  return 2;
}

// The separator goes before each value but the first: {3, 10} gives "[3, 10]" and an empty list
// "[]".
std::string Json(const std::vector<long long>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
  return out + "]";
}

const char* KindName(MarketItemType kind) {
  switch (kind) {
    case MarketItemType::texture:
      return "skin";
    case MarketItemType::pose:
      return "pose";
    case MarketItemType::background:
      return "background";
    default:
      return "item";
  }
}

// The unit of `price` depends on the kind: followers for skins, likes for poses, and for
// backgrounds a level index counted from 0, so 4 reads as level index 4 ("Level 5").
std::string PriceText(const MarketItem& item) {
  if (item.price <= 0) return "owned at the start";
  switch (item.itemType) {
    case MarketItemType::texture:
      return FormatDisplayNumber(item.price) + " followers";
    case MarketItemType::background:
      return "level index " + std::to_string(item.price) + " (\"Level " + std::to_string(item.price + 1) + "\")";
    default:
      return FormatDisplayNumber(item.price) + " likes";
  }
}

}  // namespace

// Both modes load scene 0 and work out the earnings of the two players from its SceneControl.
// Totals mode then prints and returns before a shop scene is loaded, so its figures don't depend
// on the prices that are set from them.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  const std::string mode = argv[1];
  if (mode != "totals" && mode != "table") return Usage();
  engine::Log::SetTerminalLevel(engine::LogLevel::kError);
  GameOptions o;
  o.gameData = argc == 3 ? std::filesystem::path(argv[2]) : DefaultGameDataDir();
  std::string error;
  auto game = CreateGame(o, &error);
  // The null test comes first, so a failed CreateGame is never asked to load a scene; either
  // failure is reported through `error`.
  if (!game || !game->LoadSceneNow(0, &error)) {
    std::cerr << "shop_prices: " << error << "\n";
    return 1;
  }
  game->Tick(1.0 / 60);
  SceneControl* formulas = SceneControl::instance;
  if (!formulas) {
    std::cerr << "shop_prices: the start-up scene has no scene controller\n";
    return 1;
  }
  // Both totals are taken while scene 0 is still the loaded one. Table mode loads other scenes
  // further down, so `formulas` shouldn't be used after that.
  const shop_plan::Totals flawless = shop_plan::Earnings(*formulas, kLevels, shop_plan::kFlawless);
  const shop_plan::Totals careless = shop_plan::Earnings(*formulas, kLevels, shop_plan::kCareless);

  if (mode == "totals") {
    std::cout << "{\n \"comment\": \"written by shop_prices totals: likes and followers banked by each level index "
                 "(entry N: levels 0 .. N-1 won), from SceneControl's formulas with likedFactor "
              << formulas->likedFactor << " and followerFactor " << formulas->followerFactor
              << "; the flawless player wins with no mistake, the careless one with two\",\n";
    // `last` leaves out the comma after the final entry, which JSON doesn't allow.
    for (const auto& [name, t, last] : {std::tuple{"flawless", &flawless, false}, std::tuple{"careless", &careless, true}}) {
      std::cout << " \"" << name << "\": {\"likes\": " << Json(t->likes) << ",\n   \"followers\": " << Json(t->followers)
                << "}" << (last ? "\n" : ",\n");
    }
    std::cout << "}\n";
    return 0;
  }

  // Holds the items by value and gathers them over both scenes, so the rows don't rely on a page
  // that went with its scene.
  std::vector<MarketItem> catalogue;
  for (int position : {SceneControl::kShopPosition, SceneControl::kPoseStudioPosition}) {
    if (!game->LoadSceneNow(position, &error)) {
      std::cerr << "shop_prices: " << error << "\n";
      return 1;
    }
    game->Tick(1.0 / 60);
    for (MarketPage* page : game->FindAll<MarketPage>()) shop_plan::AddCatalogue(*page, &catalogue);
  }
  // Entry i of `early` and `late` belongs to catalogue[i], so the catalogue mustn't be reordered
  // or extended after this.
  const auto early = shop_plan::Openings(catalogue, flawless);
  const auto late = shop_plan::Openings(catalogue, careless);
  std::cout << "| Item | Price | Opens for a flawless player | Opens for a careless player |\n"
               "|---|---|---:|---:|\n";
  // A negative level marks an item that doesn't open within the levels counted.
  auto at = [](int level) { return level < 0 ? std::string("never") : std::to_string(level); };
  for (size_t i = 0; i < catalogue.size(); ++i) {
    std::cout << "| " << KindName(catalogue[i].itemType) << " " << catalogue[i].ItemCode << " | "
              << PriceText(catalogue[i]) << " | " << at(early[i].level) << " | " << at(late[i].level) << " |\n";
  }
  std::cout << "\n| Level index | Likes (flawless) | Followers (flawless) | Likes (careless) | Followers (careless) |\n"
               "|---:|---:|---:|---:|---:|\n";
  // One row per level up to 12, then every third: 12, 15, 18 and so on to 63. The last row shows
  // only because 63 - 12 is a multiple of 3, so another kLevels may need another step.
  for (int n = 0; n <= kLevels; n += (n < 12 ? 1 : 3)) {
    std::cout << "| " << n << " | " << FormatDisplayNumber(flawless.likes[n]) << " | "
              << FormatDisplayNumber(flawless.followers[n]) << " | " << FormatDisplayNumber(careless.likes[n]) << " | "
              << FormatDisplayNumber(careless.followers[n]) << " |\n";
  }
  return 0;
}
