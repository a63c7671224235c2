// One entry of a shop page, copied from the entry template for one catalogue record. It shows
// whether the item is equipped ("SELECTED"), usable ("SELECT"), for sale (its price with the like
// or follower icon) or locked ("LOCK"), and a tap buys, unlocks, previews or equips it through
// the wardrobe.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "shop/market_item.h"

namespace engine {
class MeshRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class MarketObject : public engine::Component {
 public:
  static MarketObject* Instance;  // the entry that started last

  MarketItem marketItem;
  engine::GameObject* ItemOpenend = nullptr;  // the look of a usable entry
  engine::GameObject* ItemClosed = nullptr;   // the look of an entry not usable yet
  engine::ui::Image* ObjectImage = nullptr;   // the entry's background
  engine::MeshRenderer* objectMeshFilter = nullptr;
  engine::MeshRenderer* objectMeshRenderer = nullptr;
  engine::Material objectMaterial;
  std::shared_ptr<engine::Texture> objectTexture;
  engine::ui::Image* ItemLockSprite = nullptr;
  engine::ui::Image* ItemSprite = nullptr;
  engine::ui::Text* priceText = nullptr;
  std::shared_ptr<engine::Sprite> likeAsset;
  std::shared_ptr<engine::Sprite> followerAsset;
  // The pill under the price label, coloured by what the label says, so the words always sit on a
  // fill they contrast with; and the line that says when a locked background opens.
  engine::ui::Image* priceBadge = nullptr;
  engine::Color priceBadgeColor{0.2f, 0.1f, 0.35f, 1};
  engine::Color affordableBadgeColor{0.85f, 0.25f, 0.55f, 1};  // a price the likes already cover
  engine::Color selectBadgeColor{0.2f, 0.7f, 0.4f, 1};
  engine::Color selectedBadgeColor{0.95f, 0.55f, 0.1f, 1};
  engine::Color lockBadgeColor{0.45f, 0.42f, 0.55f, 1};
  engine::ui::Text* lockText = nullptr;

  void Start() override;
  void OnDestroy() override;

  // Shows `record`'s state: equipped, usable, for sale or locked.
  void SetMarketItem(const MarketItem& record);
  // A tap on the entry.
  void BuyOrEquip();

  void SetItem();
  void Purchased();
  void Selected();
  void Deselected();
  // -1: "LOCK"; 0 or less: no label; more: the price with its icon.
  void SetPrice(int price);
  void SetMesh(std::shared_ptr<engine::MeshAsset> mesh, const engine::Material& material);
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  void SetMaterial(const engine::Material& material);
  void SetImage(std::shared_ptr<engine::Sprite> sprite);
  // The press bounce.
  void ClickUpEffect();

  static void Reflect(engine::TypeBuilder<MarketObject>& t);

 private:
  void Badge(engine::Color colour, bool shown);
};
