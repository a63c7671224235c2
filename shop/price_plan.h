// What the game pays over its levels, and when each catalogue item opens for a player: the numbers
// the shop's prices are set from. The likes and followers come from the scene controller's own
// formulas (SceneControl::GetLikePoint / GetFollowerPoint) with its scene values, level by level,
// with the jury bonus on the show levels of the level-kind cycle.
#pragma once

#include <string>
#include <vector>

#include "shop/market_item.h"

class MarketPage;
class SceneControl;

namespace shop_plan {

// A player who wins every level with the same number of mistakes and never doubles the likes.
struct Player {
  const char* name;
  int mistakes;
};
inline constexpr Player kFlawless{"flawless", 0};
inline constexpr Player kCareless{"careless", 2};  // the most a won level allows

// Totals banked by the time the stored level index is N (levels 0 .. N-1 won): entry N.
struct Totals {
  std::vector<long long> likes, followers;
  int levels() const { return static_cast<int>(likes.size()) - 1; }
};

// `levels` levels with `formulas` (a scene controller with the scene's values; its current level
// and bonus are changed and put back).
Totals Earnings(SceneControl& formulas, int levels, const Player& player);

// The level index at which an item first opens for a player who buys every item paid in likes as
// soon as it can, cheapest first: a skin when the follower total reaches its price, a background
// at its level, anything paid in likes when the likes left after the cheaper ones cover it. Items
// owned from the start (price 0 or less) open at 0; -1: never within the totals.
struct Opening {
  MarketItem item;
  int level = -1;
};
std::vector<Opening> Openings(const std::vector<MarketItem>& catalogue, const Totals& totals);

// Every record of a shop's pages once (a page of owned items repeats the others), in page order.
void AddCatalogue(const MarketPage& page, std::vector<MarketItem>* catalogue);

}  // namespace shop_plan
