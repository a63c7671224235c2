// Draws the advert network's adverts on a canvas above everything else and drives the network's
// clock (AdNetwork::Pump, on real frame time) once a frame. Created by the network in the running
// engine; survives scene loads. While a full-screen advert is up the engine is paused (game clock
// and sound stand still, see Engine::SetPaused), as an app is under another app's advert.
//
//   /AdsOverlay/Banner                  the banner (takes no pointers: the game stays playable)
//   /AdsOverlay/Advert                  a full-screen advert, blocking everything below
//   /AdsOverlay/Advert/Panel/Action     the advert's button (clicked)
//   /AdsOverlay/Advert/Panel/Countdown  seconds left
//   /AdsOverlay/Advert/Panel/Close      closes the advert when it may be closed
//
// The console reaches the advert through this component's operations (Close, SkipToEnd, Click)
// or by tapping the buttons above.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::ads {

class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;

  void Update(float dt) override;
  void OnDestroy() override;

  bool Close();
  bool SkipToEnd();
  bool Click();

  static void Reflect(TypeBuilder<AdOverlay>& t);

 private:
  void SyncBanner();
  void SyncAdvert();
  void BuildAdvert();
  std::string CountdownText() const;

  GameObject* banner_ = nullptr;
  GameObject* advert_ = nullptr;
  GameObject* close_ = nullptr;
  ui::Text* countdown_ = nullptr;
  ui::Image* bannerImage_ = nullptr;
};

}  // namespace engine::ads
