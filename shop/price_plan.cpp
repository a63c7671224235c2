/*
 * Works out from the level formulas when a player can afford each catalogue item. AddCatalogue
 * gathers the records, Earnings turns a player's wins into running totals of likes and followers,
 * and Openings looks prices up in those totals. Followers and levels act as thresholds, while
 * likes are spent, so only items paid in likes compete with one another.
 */
#include "shop/price_plan.h"

#include <algorithm>

#include "scenes/scene_control.h"
#include "shop/market_page.h"

namespace shop_plan {
namespace {

// A show level (jury mode, likes and followers tripled): past `cityMod` in the level-kind cycle,
// as the performance framework decides it when the level starts.
bool ShowLevel(const SceneControl& sc, int level) {
  // With ModCount 5 and cityMod 3, levels 4 and 9 qualify. The first test keeps a ModCount of 0
  // out of the modulo.
  return sc.ModCount > 0 && level % sc.ModCount > sc.cityMod;
}

int FirstLevelReaching(const std::vector<long long>& totals, long long amount) {
  for (size_t n = 0; n < totals.size(); ++n)
    if (totals[n] >= amount) return static_cast<int>(n);
  return -1;
}

}  // namespace

Totals Earnings(SceneControl& formulas, int levels, const Player& player) {
  const int keptLevel = formulas.currentLevel;
  const bool keptBonus = formulas.bonusPoint;
  const int keptLikes = formulas.likePoint, keptFollowers = formulas.followerPoint;
  Totals t;
  // Entry 0 is the state before a win, so 3 levels give 4 entries.
  t.likes.assign(1, 0);
  t.followers.assign(1, 0);
  for (int level = 0; level < levels; ++level) {
    formulas.currentLevel = level;
    formulas.bonusPoint = ShowLevel(formulas, level);
    const auto mistakes = static_cast<std::uint8_t>(player.mistakes);
    t.likes.push_back(t.likes.back() + formulas.GetLikePoint(mistakes));
    t.followers.push_back(t.followers.back() + formulas.GetFollowerPoint(mistakes));
  }
  formulas.currentLevel = keptLevel;
  formulas.bonusPoint = keptBonus;
  formulas.likePoint = keptLikes;
  formulas.followerPoint = keptFollowers;
  return t;
}

std::vector<Opening> Openings(const std::vector<MarketItem>& catalogue, const Totals& totals) {
  std::vector<Opening> out;
  std::vector<size_t> paidInLikes;
  for (const MarketItem& item : catalogue) {
    Opening o{item, -1};
    if (item.price <= 0) {
      o.level = 0;
    } else if (item.itemType == MarketItemType::texture) {
      o.level = FirstLevelReaching(totals.followers, item.price);
    } else if (item.itemType == MarketItemType::background) {
      o.level = item.price <= totals.levels() ? item.price : -1;
    } else {
      paidInLikes.push_back(out.size());
    }
    out.push_back(o);
  }
  // Indices are sorted, not the openings, so the result keeps catalogue order; equal prices keep
  // theirs too.
  std::stable_sort(paidInLikes.begin(), paidInLikes.end(),
                   [&](size_t a, size_t b) { return out[a].item.price < out[b].item.price; });
  long long spent = 0;
  int after = 0;
  for (size_t k : paidInLikes) {
    // Costs add up: with like totals 0, 120, 240, 360 and prices 100 and 150, the first opens at 1
    // and the second, needing 250, at 3.
    spent += out[k].item.price;
    const int level = FirstLevelReaching(totals.likes, spent);
    if (level < 0) break;  // this one and the dearer ones stay out of reach
    after = std::max(after, level);
    out[k].level = after;
  }
  return out;
}

void AddCatalogue(const MarketPage& page, std::vector<MarketItem>* catalogue) {
  for (const MarketPage::Page& p : page.pages)
    for (const MarketItem& item : p.marketItems) {
      const bool known = std::any_of(catalogue->begin(), catalogue->end(), [&](const MarketItem& m) {
        // The owned-flag key decides sameness, so the first record with a key wins, also over
        // later calls with the same catalogue.
        return OwnedFlagKey(m.itemType, m.ItemCode) == OwnedFlagKey(item.itemType, item.ItemCode);
      });
      if (!known) catalogue->push_back(item);
    }
}

}  // namespace shop_plan
