// The shop controller of the shop screen and of the pose studio: the display performer, the like
// and follower totals, the page tabs and the scrolling page of entries. The page is rebuilt from
// the catalogue and the store whenever a tab is chosen and after every tap that buys or equips;
// entries keep nothing between rebuilds. Closing returns to the main menu without the fader.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "shop/market_page.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
namespace ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

class MarketObject;
class MarketPageButton;

class MarketManager : public engine::Component, public engine::ClassInstance<MarketManager> {
 public:
  MarketPageType SelectedPageType = MarketPageType::page1;
  engine::Animator* characterAnimator = nullptr;
  engine::SkinnedMeshRenderer* characterMeshRenderer = nullptr;
  int likePoint = 0;
  int followerPoint = 0;
  engine::ui::Text* followerPointText = nullptr;
  engine::ui::Text* likePointText = nullptr;
  // True for a page whose entries fill rows and scroll up and down: a new page puts the container
  // back at (0, posValue); otherwise at (posValue, 0).
  bool isHorizontal = true;
  float posValue = 0;
  engine::ui::RectTransform* PageRect = nullptr;
  MarketPage* Page = nullptr;
  std::vector<MarketPageButton*> marketPageButton;
  engine::Color selectedColor{1, 1, 1, 1};
  engine::Color deselectedColor{0.7f, 0.7f, 0.7f, 1};
  std::shared_ptr<engine::Prefab> marketObject;
  engine::Color selectColor{1, 0.85f, 0.3f, 1};
  engine::Color defaultColor{1, 1, 1, 1};

  void Awake() override;
  void Start() override;

  // Re-reads the totals and writes them on their labels.
  void UpdateLikePointText();
  // Rebuilds the page of `pageType`; `newPage` scrolls it back to its start.
  void refeshPage(MarketPageType pageType, bool newPage);
  void refeshMarketPageButton(MarketPageType pageType);
  void CloseMarket();

  // The display performer: the object that spins (the body's parent), or null.
  engine::GameObject* performer() const;
  // Spins the display performer once round and dresses it in `skin` (nothing without a performer).
  void SpinAndDress(const std::shared_ptr<engine::Texture>& skin);
  // The entries of the page shown, in order.
  const std::vector<MarketObject*>& entries() const { return PageMarketObjectList; }

  static void Reflect(engine::TypeBuilder<MarketManager>& t);

 private:
  // The container is as tall (or wide) as its rows of entries, so the scroll view reaches them all.
  void FitPage();
  std::vector<MarketObject*> PageMarketObjectList;
};
