/*
 * Draws the network's banner and full-screen advert and gives the network its clock. It holds no
 * advert data of its own, only pointers to the interface objects it has built. Each Update pumps
 * AdNetwork first and then brings those objects and the engine's pause state in line with the
 * result. The buttons call AdNetwork directly, and their effect appears at the next sync; Close
 * and SkipToEnd sync at once.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::ads {
namespace {

GameObject* Element(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  GameObject* o = parent->engine().CreateObject(name, parent);
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

// Anchors at opposite corners tie the size to the parent, so sizeDelta becomes a difference from
// it: 0 fills the parent, -24 is 24 units narrower.
GameObject* Stretched(GameObject* parent, const char* name) {
  GameObject* o = Element(parent, name, {0, 0}, {0, 0});
  auto* rt = o->GetComponent<ui::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  return o;
}

ui::Image* AddImage(GameObject* o, const std::string& sprite, Color color, bool takesPointers) {
  auto* image = o->AddComponent<ui::Image>();
  // An empty name skips the asset lookup and assigns no sprite.
  if (!sprite.empty()) image->sprite = o->engine().assets().FindSprite(sprite);
  image->color = color;
  image->raycastTarget = takesPointers;
  // Suits icons and stars; callers turn it off for backgrounds and panels that must fill their
  // area.
  image->preserveAspect = true;
  return image;
}

ui::Text* AddText(GameObject* o, const std::string& text, int size) {
  auto* label = o->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = ui::TextAnchor::MiddleCenter;
  // Labels let the pointer through to the button or panel beneath them.
  label->raycastTarget = false;
  return label;
}

// A button whose click calls `fn` while the overlay is alive.
void OnClick(GameObject* o, const AdOverlay* overlay, bool (*fn)()) {
  auto* button = o->AddComponent<ui::Button>();
  // The listener holds a weak token and a plain function pointer, so it neither keeps the overlay
  // alive nor touches it after its end.
  std::weak_ptr<const void> alive = overlay->LifeToken();
  button->onClick.AddListener([alive, fn](const Json&) {
    if (!alive.expired()) fn();
  });
}

}  // namespace

void AdOverlay::Update(float) {
  // The real frame time: the game's clock stands still while a full-screen advert is up.
  AdNetwork::Pump(gameObject()->engine().unscaledDeltaTime());
  // Runs after Pump, so that changes made by timers and event handlers show in the same frame.
  SyncBanner();
  SyncAdvert();
}

void AdOverlay::SyncBanner() {
  const BannerState& b = AdNetwork::banner();
  bool visible = b.created && b.visible;
  // Built the first time it is needed and then kept; hiding only deactivates it.
  if (visible && !banner_) {
    const HouseAdvert& house = AdNetwork::houseAdvert();
    banner_ = Element(gameObject(), "Banner", {0, 0}, {0, 150});
    auto* rt = banner_->GetComponent<ui::RectTransform>();
    bool top = b.position == BannerPosition::TopCenter;
    // Anchor and pivot share the same edge, so the 150 units grow inward: up from the bottom at 0,
    // down from the top at 1.
    rt->anchorMin = {0, top ? 1.0f : 0.0f};
    rt->anchorMax = {1, top ? 1.0f : 0.0f};
    rt->pivot = {0.5f, top ? 1.0f : 0.0f};
    bannerImage_ = AddImage(banner_, "", b.background, false);
    bannerImage_->preserveAspect = false;
    // The house advert on the banner's background: a panel in the game's look with a star at
    // each end and an outlined line of text.
    GameObject* creative = Stretched(banner_, "Creative");
    creative->GetComponent<ui::RectTransform>()->sizeDelta = {-24, -20};
    ui::Image* panel = AddImage(creative, house.panelSprite, {0.38f, 0.2f, 0.62f, 1}, false);
    panel->preserveAspect = false;
    panel->type = ui::ImageType::Sliced;
    for (float side : {-1.0f, 1.0f}) {
      // The sides -1 and 1 put the stars at -470 and 470 from the centre.
      GameObject* star = Element(creative, side < 0 ? "StarLeft" : "StarRight", {side * 470, 0}, {84, 84});
      AddImage(star, house.starSprite, {1, 0.84f, 0.2f, 1}, false);
    }
    GameObject* label = Stretched(banner_, "Label");
    label->GetComponent<ui::RectTransform>()->sizeDelta = {-240, 0};
    ui::Text* text = AddText(label, house.bannerText, 46);
    text->outlineColor = {0.15f, 0.05f, 0.2f, 0.9f};
    text->outlineWidth = 3;
    text->wrap = false;
    text->shrinkToFit = true;
  }
  if (banner_) {
    banner_->SetActive(visible);
    // Copied every frame, so a background colour set after the banner was built still takes
    // effect.
    if (bannerImage_) bannerImage_->color = b.background;
  }
}

std::string AdOverlay::CountdownText() const {
  const ShowingAdvert* s = AdNetwork::showing();
  if (!s) return {};
  const HouseAdvert& house = AdNetwork::houseAdvert();
  // Rounded up so that 0 appears only at the end: 4.2 shows 5 and 0.3 shows 1.
  int seconds = static_cast<int>(std::ceil(std::max(0.0f, s->secondsLeft)));
  if (s->kind == AdKind::Rewarded)
    return s->finished ? house.rewardedDoneText : house.rewardedWaitText + std::to_string(seconds);
  // A finished interstitial shows no text; its close button appears instead.
  return s->finished ? std::string() : std::to_string(seconds);
}

// Reads the house texts and sprites once. Only the countdown and the close button are kept in
// members, because only they change while the advert is up.
void AdOverlay::BuildAdvert() {
  const HouseAdvert& house = AdNetwork::houseAdvert();
  advert_ = Stretched(gameObject(), "Advert");
  // The backdrop takes pointers, so touches beside the panel do not reach the game below.
  AddImage(advert_, "", {0.05f, 0.02f, 0.1f, 0.92f}, true)->preserveAspect = false;
  GameObject* panel = Element(advert_, "Panel", {0, 0}, {920, 1400});
  AddImage(panel, house.panelSprite, {0.38f, 0.2f, 0.62f, 1}, true)->preserveAspect = false;
  AddText(Element(panel, "Title", {0, 520}, {860, 140}), house.title, 92);
  AddImage(Element(panel, "Icon", {0, 170}, {380, 380}), house.iconSprite, Color::White(), false);
  for (int i = 0; i < 3; ++i) {
    std::string name = "Star" + std::to_string(i + 1);
    // For i of 0, 1 and 2 the x positions are -170, 0 and 170.
    GameObject* star = Element(panel, name.c_str(), {-170.0f + 170.0f * i, -110}, {120, 120});
    AddImage(star, house.starSprite, {1, 0.84f, 0.2f, 1}, false);
  }
  AddText(Element(panel, "Body", {0, -270}, {820, 120}), house.body, 52);
  GameObject* action = Element(panel, "Action", {0, -480}, {580, 160});
  AddImage(action, house.buttonSprite, {0.25f, 0.8f, 0.35f, 1}, true)->preserveAspect = false;
  AddText(Stretched(action, "Label"), house.action, 64);
  OnClick(action, this, &AdNetwork::ClickAdvert);
  countdown_ = AddText(Element(panel, "Countdown", {0, 640}, {700, 90}), CountdownText(), 50);
  close_ = Element(panel, "Close", {380, 620}, {130, 130});
  AddImage(close_, "", {0, 0, 0, 0.6f}, true);
  AddText(Stretched(close_, "Label"), "X", 70);
  OnClick(close_, this, &AdNetwork::CloseAdvert);
}

// The pause belongs to the engine and would outlast the overlay if it were destroyed with an
// advert up.
void AdOverlay::OnDestroy() { gameObject()->engine().SetPaused(false); }

// Can be called at any time and repeatedly: it builds, updates or removes the advert to match the
// network.
void AdOverlay::SyncAdvert() {
  const ShowingAdvert* s = AdNetwork::showing();
  // A full-screen advert covers the game the way another app would: the game pauses under it.
  gameObject()->engine().SetPaused(s != nullptr);
  if (!s) {
    if (advert_) gameObject()->engine().Destroy(advert_);
    // The children go with their parent, so all three pointers are cleared and the next advert is
    // built anew.
    advert_ = nullptr;
    close_ = nullptr;
    countdown_ = nullptr;
    return;
  }
  // If a hidden handler shows another advert before this sync, the existing panel is reused. That
  // works because both kinds share one layout and the lines below refresh what differs.
  if (!advert_) BuildAdvert();
  if (countdown_) countdown_->text = CountdownText();
  if (close_) close_->SetActive(s->closable);
}

bool AdOverlay::Close() {
  bool closed = AdNetwork::CloseAdvert();
  // Removes the panel and lifts the pause now, without waiting for the next Update. If closing was
  // refused, nothing changes.
  SyncAdvert();
  return closed;
}

bool AdOverlay::SkipToEnd() {
  bool done = AdNetwork::FinishAdvert();
  // Brings up the final text and the close button at once.
  SyncAdvert();
  return done;
}

// No sync is needed, as a click changes nothing that is drawn.
bool AdOverlay::Click() {
  return AdNetwork::ClickAdvert();
}

// With no advert up, the getters report an empty kind, 0 seconds and not closable.
void AdOverlay::Reflect(TypeBuilder<AdOverlay>& t) {
  t.Getter("showing", [](const AdOverlay&) { return AdNetwork::showing() != nullptr; })
      .Getter("kind",
              [](const AdOverlay&) {
                const ShowingAdvert* s = AdNetwork::showing();
                if (!s) return std::string();
                return std::string(s->kind == AdKind::Interstitial ? "interstitial" : "rewarded");
              })
      .Getter("secondsLeft",
              [](const AdOverlay&) {
                const ShowingAdvert* s = AdNetwork::showing();
                return s ? std::max(0.0f, s->secondsLeft) : 0.0f;
              })
      .Getter("closable",
              [](const AdOverlay&) {
                const ShowingAdvert* s = AdNetwork::showing();
                return s != nullptr && s->closable;
              })
      .Getter("bannerVisible",
              [](const AdOverlay&) {
                return AdNetwork::banner().created && AdNetwork::banner().visible;
              })
      .Method("Close", &AdOverlay::Close)
      .Method("SkipToEnd", &AdOverlay::SkipToEnd)
      .Method("Click", &AdOverlay::Click);
}

}  // namespace engine::ads
