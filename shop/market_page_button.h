// A page tab of the shop: the chosen one stands raised in the selected colour, the others sit
// lower in the deselected colour.
#pragma once

#include "platform/core/component.h"
#include "shop/market_page.h"

namespace engine::ui {
class Image;
}

class MarketPageButton : public engine::Component {
 public:
  static constexpr float kSelectedY = -15;
  static constexpr float kDeselectedY = -35;

  MarketPageType pageType = MarketPageType::page1;
  engine::ui::Image* Image = nullptr;

  // A tap on the tab.
  void SelectPage();
  void selected();
  void deselected();

  static void Reflect(engine::TypeBuilder<MarketPageButton>& t);

 private:
  void Settle(float y, bool chosen);
};
