/*
 * Sends a tap on a tab to the shop's page rebuild and draws the tab's state when told to.
 * SelectPage does not restyle anything itself: refeshPage calls back selected or deselected on
 * each tab in its list, and both end in Settle.
 */
#include "shop/market_page_button.h"

#include "platform/animate/animate.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/market_manager.h"

void MarketPageButton::SelectPage() {
  if (MarketManager::instance) MarketManager::instance->refeshPage(pageType, true);
}

void MarketPageButton::selected() {
  Settle(kSelectedY, true);
}

void MarketPageButton::deselected() {
  Settle(kDeselectedY, false);
}

void MarketPageButton::Settle(float y, bool chosen) {
  if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) {
    engine::animate::KillTweens(rect);
    // The target is absolute and x is kept, so repeated calls end at the same height instead of
    // drifting.
    engine::animate::AnchoredPosition(rect, {rect->anchoredPosition.x, y}, 0.5f)
        .SetEase(engine::Ease::OutBack);
  }
  if (Image && MarketManager::instance)
    Image->color = chosen ? MarketManager::instance->selectedColor : MarketManager::instance->deselectedColor;
}

void MarketPageButton::Reflect(engine::TypeBuilder<MarketPageButton>& t) {
  t.Field("pageType", &MarketPageButton::pageType)
      .Field("Image", &MarketPageButton::Image)
      .Method("SelectPage", &MarketPageButton::SelectPage)
      .Method("selected", &MarketPageButton::selected)
      .Method("deselected", &MarketPageButton::deselected);
}
