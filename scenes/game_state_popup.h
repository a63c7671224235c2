// The window that ends every performance: the stage photo, the profile photo and "@name", the likes
// and followers earned counting up, and the way on.
//
//   won:  "Next Level" (an interstitial from stored level 2 on, then the next level) or the
//         double-likes advert (likes banked a second time and on, or the same level again)
//   lost: "Restart" (the same level again) or the skip advert (on to the next level, or again)
//
// Likes and followers are banked the moment the popup shows, whatever the player presses later.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class GameStatePopup : public engine::Component {
 public:
  static constexpr float kCountSeconds = 2.0f;
  // Stored level index from which "Next Level" asks for an interstitial.
  static constexpr int kFirstInterstitialLevel = 2;

  engine::GameObject* holder = nullptr;
  engine::ui::Text* textButton = nullptr;
  engine::GameObject* rewardedButton = nullptr;
  engine::GameObject* liked2xButton = nullptr;
  engine::ui::Image* heart = nullptr;
  engine::ui::Image* ScreenImage = nullptr;
  engine::ui::Text* likedCounter = nullptr;
  engine::ui::Image* profilePhoto = nullptr;
  engine::ui::Text* followerCounter = nullptr;
  engine::ui::Text* username = nullptr;
  // The headline: one shows after a win, the other after a loss.
  engine::GameObject* wonTitle = nullptr;
  engine::GameObject* lostTitle = nullptr;
  bool isWin = false;
  int likePoint = 0;
  int followerPoint = 0;

  void Show(bool isWin, std::shared_ptr<engine::Sprite> screenShot, int likePoint,
            int followerPoint);
  void CountLike();
  void CountFollower();
  // Main button: "Next Level" after a win, "Restart" after a loss.
  void Button();
  // Skip the lost level for a rewarded advert.
  void RewardedButton();
  // Double the likes of a won level for a rewarded advert.
  void Liked2XButton();

  static void Reflect(engine::TypeBuilder<GameStatePopup>& t);

 private:
  void AskForRewardedAdvert(std::function<void()> onReward);
  void NextLevel();
  void SameLevel();
  void Close();

  // Set once a way on has run: later taps (a double tap lands before the end-of-frame removal)
  // and late advert answers must not move the level on twice.
  bool decided_ = false;
  // A rewarded advert was asked for and has not answered yet.
  bool waitingForAdvert_ = false;
};
