/*
 * Turns one catalogue record into a visible entry and carries out the tap on it. SetMarketItem
 * copies the record, takes over its assets, then tests for equipped first and for usable, priced
 * or locked after that, and the helpers Purchased, Selected and SetPrice paint the result.
 * BuyOrEquip repeats the ownership, follower, level or like test at tap time, spends likes where
 * the kind calls for it, passes the change to CharacterControl and asks MarketManager to rebuild
 * the page. That rebuild makes new entries, so a tap does not repaint this one's state itself.
 */
#include "shop/market_object.h"

#include "photo/scene_pose_manager.h"
#include "platform/anim/animator.h"
#include "platform/animate/animate.h"
#include "platform/components/renderers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/progress_store.h"
#include "shop/character_control.h"
#include "shop/light_manager_market.h"
#include "shop/market_manager.h"

MarketObject* MarketObject::Instance = nullptr;

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Kinds bought with likes carry the like icon on their price; a skin's price is a follower total.
bool PricedInLikes(MarketItemType kind) {
  // Backgrounds pass too, but SetMarketItem gives SetPrice only -1 for them, so no like icon
  // appears.
  return kind != MarketItemType::texture;
}

}  // namespace

void MarketObject::Start() {
  Instance = this;
}

void MarketObject::OnDestroy() {
  // A rebuild destroys old entries while newer ones may already be registered, so only the current
  // holder clears the pointer.
  if (Instance == this) Instance = nullptr;
}

void MarketObject::SetMarketItem(const MarketItem& record) {
  marketItem = record;
  // Comes first because the equipped skin branch hands objectTexture, which is filled in here, to
  // the performer.
  SetItem();
  MarketManager* shop = MarketManager::instance;
  const MarketItemType kind = marketItem.itemType;
  const std::string& code = marketItem.ItemCode;

  // Equipped is tested before price or ownership and returns early, so a worn item cannot show as
  // locked or for sale.
  if (kind == MarketItemType::texture && code == CharacterControl::GetActiveItem()) {
    if (shop) shop->SpinAndDress(objectTexture);
    // Purchased has to precede Selected: it turns the label on and writes "SELECT", which Selected
    // then overwrites along with the badge colour.
    Purchased();
    Selected();
    return;
  }
  if (kind == MarketItemType::pose && code == CharacterControl::GetActivePose()) {
    if (shop && shop->characterAnimator) shop->characterAnimator->Play("pose" + code);
    Purchased();
    Selected();
    return;
  }
  if (kind == MarketItemType::background && code == CharacterControl::GetActiveBackground()) {
    // The set pieces belong to the pose studio; the shop has none to show.
    if (ScenePoseManager::instance) ScenePoseManager::instance->UpdateBackground();
    Purchased();
    Selected();
    return;
  }

  Deselected();
  switch (kind) {
    case MarketItemType::background:
      // For a background, price is a zero-based level index, not a cost: price 4 opens once
      // GetLevel() is 4, and the label reads "Level 5".
      if (LevelManager::GetLevel() < marketItem.price) {
        SetPrice(-1);
        if (lockText) {
          lockText->gameObject()->SetActive(true);
          lockText->text = "Level " + std::to_string(marketItem.price + 1);
        }
      } else {
        Purchased();
      }
      break;
    case MarketItemType::texture:
      // The comparison is strict, so 1000 followers are enough for a price of 1000. Without a shop
      // the total comes from the store.
      if ((shop ? shop->followerPoint : FollowerManager::GetFollower()) < marketItem.price)
        SetPrice(marketItem.price);
      else
        Purchased();
      break;
    default:
      if (!marketItem.IsBought())
        SetPrice(marketItem.price);
      else
        Purchased();
      break;
  }
}

void MarketObject::BuyOrEquip() {
  MarketManager* shop = MarketManager::instance;
  CharacterControl* wardrobe = CharacterControl::instance;
  // Checked before anything is spent, so likes cannot be taken when there is no wardrobe to
  // receive the item.
  if (!wardrobe) {
    engine::Log::Error("shop", "no wardrobe: nothing can be bought or equipped");
    ClickUpEffect();
    return;
  }
  const MarketItemType kind = marketItem.itemType;
  const std::string& code = marketItem.ItemCode;

  if (marketItem.IsBought()) {
    switch (kind) {
      case MarketItemType::texture:
        wardrobe->Equip(code);
        break;
      case MarketItemType::background:
        wardrobe->EquipBackground(code);
        break;
      case MarketItemType::pose:
        wardrobe->EquipPose(code);
        break;
      default:
        ClickUpEffect();  // pictures, meshes and materials are owned, never worn
        return;
    }
  } else {
    switch (kind) {
      case MarketItemType::texture:
        if ((shop ? shop->followerPoint : FollowerManager::GetFollower()) < marketItem.price) {
          // Not there yet: the performer tries it on, nothing is stored.
          if (shop && shop->performer()) {
            if (LightManagerMarket::instance) LightManagerMarket::instance->OpenLight();
            shop->SpinAndDress(objectTexture);
          }
          ClickUpEffect();
          return;
        }
        // Followers are a threshold here, not a currency: nothing is deducted in this branch.
        wardrobe->BuyEquip(code, marketItem);
        break;
      case MarketItemType::background:
        if (LevelManager::GetLevel() < marketItem.price) {
          ClickUpEffect();
          return;
        }
        wardrobe->BuyEquip(code, marketItem);
        break;
      default:
        if (marketItem.price < 0) {
          // A price below nothing would pay the player for the item.
          engine::Log::Error("shop", "item " + code + " has the price " + std::to_string(marketItem.price) +
                                         " and is not for sale");
          ClickUpEffect();
          return;
        }
        // The store's total, not a copy: the player can never spend likes they no longer have.
        if (LikeManager::GetPoint() < marketItem.price) {
          ClickUpEffect();
          return;
        }
        // Paid just before the item is handed to the wardrobe; a player with exactly 100 likes can
        // buy at 100.
        LikeManager::DecramentPoint(marketItem.price);
        wardrobe->BuyEquip(code, marketItem);
        break;
    }
  }
  // Reached only after the wardrobe was asked to buy or equip something; the other taps return
  // earlier. Passing false keeps the scroll position while totals and entry states are read again.
  if (shop) shop->refeshPage(shop->SelectedPageType, false);
  ClickUpEffect();
}

void MarketObject::SetItem() {
  switch (marketItem.itemType) {
    case MarketItemType::texture:
      SetTexture(marketItem.texture);
      break;
    case MarketItemType::material:
      SetMaterial(marketItem.material);
      break;
    case MarketItemType::mesh:
      SetMesh(marketItem.mesh, marketItem.material);
      break;
    default:
      break;
  }
  // Each kind gets its picture here, including those the switch passes over.
  SetImage(marketItem.sprite);
  if (marketItem.itemType == MarketItemType::pose) {
    // Poses show as silhouettes.
    if (ItemSprite) ItemSprite->color = {0, 0, 0, 1};
    if (ItemLockSprite) ItemLockSprite->color = {0, 0, 0, 0.3f};
  }
}

void MarketObject::Purchased() {
  // The two looks are switched here and nowhere else in the class; locked and priced entries keep
  // what the template has set.
  Show(ItemOpenend, true);
  Show(ItemClosed, false);
  if (lockText) lockText->gameObject()->SetActive(false);
  if (priceText) {
    priceText->gameObject()->SetActive(true);
    priceText->icon = nullptr;
    priceText->text = "SELECT";
  }
  Badge(selectBadgeColor, true);
}

void MarketObject::Selected() {
  engine::animate::KillTweens(gameObject(), true);
  engine::animate::Scale(gameObject(), 1.05f, 0.1f)
      .SetEase(engine::Ease::InSine)
      .SetLoops(2, engine::LoopType::Yoyo);
  if (ObjectImage) ObjectImage->color = MarketManager::instance ? MarketManager::instance->selectColor
                                                                 : ObjectImage->color;
  if (priceText) priceText->text = "SELECTED";
  Badge(selectedBadgeColor, true);
}

void MarketObject::Deselected() {
  if (ObjectImage && MarketManager::instance) ObjectImage->color = MarketManager::instance->defaultColor;
}

void MarketObject::SetPrice(int price) {
  if (price <= 0) {
    // Only -1 keeps the badge up; at 0 or another negative value the label and the badge both go.
    if (price == -1) {
      if (priceText) {
        priceText->gameObject()->SetActive(true);
        priceText->icon = nullptr;
        priceText->text = "LOCK";
      }
      Badge(lockBadgeColor, true);
    } else {
      if (priceText) priceText->gameObject()->SetActive(false);
      Badge(priceBadgeColor, false);
    }
    return;
  }
  if (!priceText) return;
  priceText->gameObject()->SetActive(true);
  if (PricedInLikes(marketItem.itemType)) {
    priceText->icon = likeAsset;
    priceText->text = "<sprite=0>" + LikeManager::ConvertToStringLikePoint(price);
    // With 300 likes, a price of 250 gets affordableBadgeColor and a price of 350 gets
    // priceBadgeColor.
    Badge(LikeManager::GetPoint() >= price ? affordableBadgeColor : priceBadgeColor, true);
  } else {
    priceText->icon = followerAsset;
    priceText->text = "<sprite=0>" + FollowerManager::ConvertToStringFollowerPoint(price);
    // SetMarketItem sends a skin here only while followers fall short, so no affordable colour is
    // needed.
    Badge(priceBadgeColor, true);
  }
}

void MarketObject::SetMesh(std::shared_ptr<engine::MeshAsset> mesh, const engine::Material& material) {
  if (!mesh) return;
  // Copied here before the move below empties the parameter; swapping the two would leave this one
  // null.
  if (objectMeshFilter) objectMeshFilter->mesh = mesh;
  if (objectMeshRenderer) {
    objectMeshRenderer->mesh = std::move(mesh);
    objectMeshRenderer->material = material;
  }
}

void MarketObject::SetTexture(std::shared_ptr<engine::Texture> texture) {
  // Kept for SpinAndDress rather than put on the entry's own renderer; a null texture leaves the
  // earlier one.
  if (texture) objectTexture = std::move(texture);
}

void MarketObject::SetMaterial(const engine::Material& material) {
  objectMaterial = material;
}

void MarketObject::SetImage(std::shared_ptr<engine::Sprite> sprite) {
  for (engine::ui::Image* layer : {ItemSprite, ItemLockSprite}) {
    if (!layer) continue;
    // Without a sprite the layer is disabled, so a picture left from the template does not show.
    layer->SetEnabled(sprite != nullptr);
    if (!sprite) continue;
    layer->sprite = sprite;
    layer->preserveAspect = true;
  }
}

void MarketObject::ClickUpEffect() {
  // Stops the earlier bounce, so quick taps do not run two scale tweens at once.
  engine::animate::KillTweens(gameObject(), true);
  engine::animate::Scale(gameObject(), 0.9f, 0.1f)
      .SetEase(engine::Ease::OutQuad)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void MarketObject::Badge(engine::Color colour, bool shown) {
  if (!priceBadge) return;
  priceBadge->gameObject()->SetActive(shown);
  priceBadge->color = colour;
}

void MarketObject::Reflect(engine::TypeBuilder<MarketObject>& t) {
  using M = MarketObject;
  t.Getter("Instance", [](const M&) { return engine::DescribeComponentRef(M::Instance); })
      .State("marketItem", &M::marketItem)
      .Field("ItemOpenend", &M::ItemOpenend)
      .Field("ItemClosed", &M::ItemClosed)
      .Field("ObjectImage", &M::ObjectImage)
      .Field("objectMeshFilter", &M::objectMeshFilter)
      .Field("objectMeshRenderer", &M::objectMeshRenderer)
      .Field("objectMaterial", &M::objectMaterial)
      .Field("objectTexture", &M::objectTexture)
      .Field("ItemLockSprite", &M::ItemLockSprite)
      .Field("ItemSprite", &M::ItemSprite)
      .Field("priceText", &M::priceText)
      .Field("likeAsset", &M::likeAsset)
      .Field("followerAsset", &M::followerAsset)
      .Field("priceBadge", &M::priceBadge)
      .Field("priceBadgeColor", &M::priceBadgeColor)
      .Field("affordableBadgeColor", &M::affordableBadgeColor)
      .Field("selectBadgeColor", &M::selectBadgeColor)
      .Field("selectedBadgeColor", &M::selectedBadgeColor)
      .Field("lockBadgeColor", &M::lockBadgeColor)
      .Field("lockText", &M::lockText)
      .Method("BuyOrEquip", &M::BuyOrEquip)
      .Method("Purchased", &M::Purchased)
      .Method("Selected", &M::Selected)
      .Method("Deselected", &M::Deselected)
      .Method("SetPrice", &M::SetPrice)
      .Method("ClickUpEffect", &M::ClickUpEffect);
}
