// The shop's catalogue as the scene lists it, and the parent of the entries built from it: pages of
// records, each page of one type. Several pages may share a type; a tab shows every page of its
// type, in order. A page of type `page3` lists only what the player owns.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "shop/market_item.h"

enum class MarketPageType { page1 = 0, page2 = 1, page3 = 2 };

template <>
struct engine::EnumNames<MarketPageType> {
  static constexpr const char* kNames[] = {"page1", "page2", "page3"};
};

class MarketPage : public engine::Component {
 public:
  struct Page {
    MarketPageType pageType = MarketPageType::page1;
    std::vector<MarketItem> marketItems;  // in display order
    static void Reflect(engine::RecordBuilder<Page>& b) {
      b.Field("pageType", &Page::pageType).Field("marketItems", &Page::marketItems);
    }
  };

  std::vector<Page> pages;

  static void Reflect(engine::TypeBuilder<MarketPage>& t) { t.Field("pages", &MarketPage::pages); }
};
