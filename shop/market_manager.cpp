/*
 * Builds the visible shop page from catalogue records and keeps the totals, the tabs and the
 * container size in step with it. Control runs through refeshPage: it reads the totals, destroys
 * the old entries, instantiates the template for the matching records, and lets each entry work
 * out its own look. Only then is the container fitted, because its size depends on how many
 * entries were made, and the tabs restyled. Tabs call it to change page and entries call it after
 * a successful tap, so followerPoint, which skin entries compare with their price, is fresh for
 * every rebuild.
 */
#include "shop/market_manager.h"

#include <algorithm>
#include <cmath>

#include "photo/scene_pose_manager.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "shop/character_control.h"
#include "shop/light_manager_market.h"
#include "shop/market_object.h"
#include "shop/market_page_button.h"

namespace {

// Names the entry copies after their records, so the console and the tests can find them.
std::string EntryName(const MarketItem& item) {
  switch (item.itemType) {
    case MarketItemType::texture:
      return "skin" + item.ItemCode;
    case MarketItemType::pose:
      return "pose" + item.ItemCode;
    case MarketItemType::background:
      return "background" + item.ItemCode;
    case MarketItemType::sprite:
      return "picture" + item.ItemCode;
    case MarketItemType::mesh:
      return "mesh" + item.ItemCode;
    case MarketItemType::material:
      return "material" + item.ItemCode;
  }
  return "item" + item.ItemCode;
}

}  // namespace

void MarketManager::Awake() {
  refeshPage(SelectedPageType, true);
}

void MarketManager::Start() {
  if (characterMeshRenderer && CharacterControl::instance)
    if (std::shared_ptr<engine::Texture> skin = CharacterControl::instance->GetTexture())
      characterMeshRenderer->material.mainTexture = std::move(skin);
  if (ScenePoseManager::instance) ScenePoseManager::instance->UpdateBackground();
}

void MarketManager::UpdateLikePointText() {
  // Both totals are stored even when the labels are missing, since skin entries read followerPoint
  // from here.
  likePoint = LikeManager::GetPoint();
  followerPoint = FollowerManager::GetFollower();
  if (likePointText) likePointText->text = "<sprite=0>" + LikeManager::ConvertToStringLikePoint(likePoint);
  if (followerPointText) followerPointText->text = "<sprite=0>" + FollowerManager::ConvertToStringFollowerPoint(followerPoint);
}

void MarketManager::refeshPage(MarketPageType pageType, bool newPage) {
  // Has to come before the entries are built: SetMarketItem tests skins against followerPoint, and
  // a stale total would show the wrong state.
  UpdateLikePointText();
  if (LightManagerMarket::instance) LightManagerMarket::instance->OpenLight();
  SelectedPageType = pageType;

  engine::Engine& e = gameObject()->engine();
  for (MarketObject* entry : PageMarketObjectList)
    if (entry && entry->alive()) e.Destroy(entry->gameObject());
  PageMarketObjectList.clear();

  // A refresh after a tap passes false here, so the player keeps their place in the list.
  if (newPage && PageRect) {
    PageRect->anchoredPosition = isHorizontal ? engine::Vec2{0, posValue} : engine::Vec2{posValue, 0};
    // A list still coasting from the last page would carry the new one off its start.
    for (engine::GameObject* o = PageRect->gameObject()->parent(); o; o = o->parent())
      if (auto* scroll = o->GetComponent<engine::ui::ScrollRect>()) {
        scroll->StopMovement();
        break;
      }
  }

  if (Page && marketObject) {
    for (const MarketPage::Page& page : Page->pages) {
      if (page.pageType != SelectedPageType) continue;
      for (const MarketItem& record : page.marketItems) {
        // Ownership is tested anew at each rebuild, so with five records of which two are bought
        // this page shows two entries.
        if (SelectedPageType == MarketPageType::page3 && !record.IsBought()) continue;
        engine::GameObject* copy = e.Instantiate(*marketObject, Page->gameObject());
        if (!copy) continue;
        copy->name = EntryName(record);
        MarketObject* entry = copy->GetComponent<MarketObject>();
        if (!entry) {
          engine::Log::Error("shop", "the entry template has no MarketObject; the page stays empty");
          e.Destroy(copy);
          break;
        }
        PageMarketObjectList.push_back(entry);
        entry->SetMarketItem(record);
      }
    }
  }
  // Counts PageMarketObjectList, so the entries must all be in it by now.
  FitPage();
  refeshMarketPageButton(SelectedPageType);
}

void MarketManager::FitPage() {
  if (!PageRect) return;
  auto* grid = PageRect->gameObject()->GetComponent<engine::ui::GridLayoutGroup>();
  if (!grid) return;
  // An empty page is sized as if it held one entry.
  const int count = std::max(static_cast<int>(PageMarketObjectList.size()), 1);
  // Gaps lie between cells only: three cells of 100 with gaps of 10 and padding of 20 in total
  // give 20 + 300 + 20 = 340.
  auto span = [](int cells, float cell, float gap, float padding) {
    return padding + static_cast<float>(cells) * cell + static_cast<float>(std::max(cells - 1, 0)) * gap;
  };
  if (grid->constraint == engine::ui::GridConstraint::FixedRowCount) {
    // One or a few rows that scroll sideways: as wide as its columns.
    const int rows = std::max(grid->constraintCount, 1);
    // Rounds up so a part-filled column still gets its width: 7 entries in 2 rows give (7 + 1) / 2
    // = 4 columns.
    const int columns = (count + rows - 1) / rows;
    PageRect->sizeDelta.x = span(columns, grid->cellSize.x, grid->spacing.x, grid->padding.left + grid->padding.right);
  } else {
    // Rows that scroll up and down: as tall as its rows.
    const int columns = std::max(1, std::min(grid->ColumnsFor(count), count));
    const int rows = (count + columns - 1) / columns;
    PageRect->sizeDelta.y = span(rows, grid->cellSize.y, grid->spacing.y, grid->padding.top + grid->padding.bottom);
  }
  grid->Rebuild();
}

// Goes over each tab, not just the two that change, so the styling does not depend on which tab
// was chosen before.
void MarketManager::refeshMarketPageButton(MarketPageType pageType) {
  for (MarketPageButton* tab : marketPageButton) {
    if (!tab) continue;
    if (tab->pageType == pageType)
      tab->selected();
    else
      tab->deselected();
  }
}

void MarketManager::CloseMarket() {
  gameObject()->engine().LoadScene(SceneControl::kMainScenePosition);
}

engine::GameObject* MarketManager::performer() const {
  return characterMeshRenderer ? characterMeshRenderer->gameObject()->parent() : nullptr;
}

void MarketManager::SpinAndDress(const std::shared_ptr<engine::Texture>& skin) {
  engine::GameObject* spinning = performer();
  if (!spinning) return;
  // Stops a spin still under way, so two turns do not run on the performer together; the new one
  // is relative and adds a full turn to its present angle.
  engine::animate::KillTweens(spinning, true);
  engine::animate::Rotate(spinning, {0, 360, 0}, 0.5f).SetRelative();
  // A null skin leaves the current one on; the renderer is known to exist because performer()
  // found its parent.
  if (skin) characterMeshRenderer->material.mainTexture = skin;
}

void MarketManager::Reflect(engine::TypeBuilder<MarketManager>& t) {
  t.Field("SelectedPageType", &MarketManager::SelectedPageType)
      .Getter("PageMarketObjectList",
              [](const MarketManager& m) {
                engine::Json out = engine::Json::array();
                for (const MarketObject* entry : m.PageMarketObjectList)
                  out.push_back(engine::DescribeComponentRef(entry));
                return out;
              })
      .Field("characterAnimator", &MarketManager::characterAnimator)
      .Field("characterMeshRenderer", &MarketManager::characterMeshRenderer)
      .State("likePoint", &MarketManager::likePoint)
      .State("followerPoint", &MarketManager::followerPoint)
      .Field("followerPointText", &MarketManager::followerPointText)
      .Field("likePointText", &MarketManager::likePointText)
      .Field("isHorizontal", &MarketManager::isHorizontal)
      .Field("posValue", &MarketManager::posValue)
      .Field("PageRect", &MarketManager::PageRect)
      .Field("Page", &MarketManager::Page)
      .Field("marketPageButton", &MarketManager::marketPageButton)
      .Field("selectedColor", &MarketManager::selectedColor)
      .Field("deselectedColor", &MarketManager::deselectedColor)
      .Field("marketObject", &MarketManager::marketObject)
      .Field("selectColor", &MarketManager::selectColor)
      .Field("defaultColor", &MarketManager::defaultColor)
      .Method("UpdateLikePointText", &MarketManager::UpdateLikePointText)
      .Method("refeshPage", &MarketManager::refeshPage)
      .Method("refeshMarketPageButton", &MarketManager::refeshMarketPageButton)
      .Method("CloseMarket", &MarketManager::CloseMarket);
}
