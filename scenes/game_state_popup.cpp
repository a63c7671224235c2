/*
 * Fills and shows the window at the end of a level, banks what was earned, and then takes exactly
 * one way on. Show sets the result fields first, because the counters and later button presses
 * read them. The buttons end in NextLevel or SameLevel, directly or after an advert's answer, and
 * decided_ lets only the first of these act. Both then remove the popup's object.
 */
#include "scenes/game_state_popup.h"

#include <functional>

#include <cstdint>

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"
#include "services/ad_manager.h"

namespace {

void Pulse(engine::GameObject* button) {
  engine::animate::Scale(button, 1.05f, 0.5f)
      .SetEase(engine::Ease::InBack)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void GameStatePopup::Show(bool win, std::shared_ptr<engine::Sprite> screenShot, int likes,
                          int followers) {
  likePoint = likes;
  followerPoint = followers;
  isWin = win;
  if (ScreenImage) {
    // The photo fills its frame: cut to the frame's shape round its middle (the performer).
    const engine::Rect frame = engine::ui::FrameOf(ScreenImage->gameObject()).rect;
    // A frame 300 wide and 400 high asks for an aspect of 0.75. With no height there is no ratio
    // to divide out, so the photo is used uncut.
    ScreenImage->sprite =
        frame.height > 0 ? engine::CropToAspect(screenShot, frame.width / frame.height) : std::move(screenShot);
  }
  if (wonTitle) wonTitle->SetActive(win);
  if (lostTitle) lostTitle->SetActive(!win);
  if (profilePhoto && SceneControl::instance)
    profilePhoto->sprite = SceneControl::instance->profilePhoto;
  if (username) username->text = "@" + UsernameManager::GetUsername();
  CountLike();
  CountFollower();
  // Shown only after texts and pictures are set, so old contents do not appear first.
  if (holder) holder->SetActive(true);
  if (isWin) {
    if (liked2xButton) {
      liked2xButton->SetActive(true);
      Pulse(liked2xButton);
    }
    if (textButton) textButton->text = "Next Level";
    if (rewardedButton) rewardedButton->SetActive(false);
  } else {
    if (liked2xButton) liked2xButton->SetActive(false);
    if (textButton) textButton->text = "Restart";
    if (rewardedButton) {
      rewardedButton->SetActive(true);
      Pulse(rewardedButton);
    }
  }
}

// The full amount is banked at once and the animation only displays it, so leaving before the two
// seconds are over loses nothing. Each call banks again, so it must run once per result.
void GameStatePopup::CountLike() {
  engine::ui::Text* label = likedCounter;
  engine::animate::Value(
      0, likePoint, kCountSeconds,
      [label](int c) {
        if (label) label->text = LikeManager::ConvertToStringLikePoint(c) + " Liked";
      },
      this)
      .OnComplete([this] {
        // Runs when the count has finished; the heart stays as it was after a loss.
        if (!isWin || !heart) return;
        heart->gameObject()->SetActive(true);
        heart->SetEnabled(true);
        // Two yoyo loops are one swell and one return, which leaves the heart at its starting
        // scale.
        engine::animate::Scale(heart->gameObject(), engine::Vec3{1.2f, 1.2f, 0.0f}, 0.4f)
            .SetLoops(2, engine::LoopType::Yoyo);
      });
  LikeManager::IncrementPoint(likePoint);
}

void GameStatePopup::CountFollower() {
  engine::ui::Text* label = followerCounter;
  // Read before the increment below, so the label counts from the old total to the new one.
  const int total = FollowerManager::GetFollower();
  // Added in 64 bits because the sum can leave the int range: 2147483600 + 100 is cut to
  // 2147483647 instead of wrapping to a negative number. The limits apply to the displayed target
  // only.
  const long long end = static_cast<long long>(total) + followerPoint;
  const int target = end > INT32_MAX   ? INT32_MAX
                     : end < INT32_MIN ? INT32_MIN
                                       : static_cast<int>(end);
  engine::animate::Value(
      total, target, kCountSeconds,
      [label](int c) {
        if (label) label->text = FollowerManager::ConvertToStringFollowerPoint(c);
      },
      this);
  FollowerManager::IncrementFollower(followerPoint);
}

void GameStatePopup::Button() {
  // Checked here as well as in NextLevel, so that a second tap does not ask for another
  // interstitial.
  if (decided_) return;
  if (isWin) {
    if (LevelManager::GetLevel() >= kFirstInterstitialLevel && AdManager::instance)
      AdManager::instance->ShowInterstitial();
    NextLevel();
  } else {
    SameLevel();
  }
}

void GameStatePopup::RewardedButton() {
  AskForRewardedAdvert([this] { NextLevel(); });
}

void GameStatePopup::Liked2XButton() {
  // The likes were already banked once by CountLike: 500 earned become 500 there and 500 more
  // here. The reward callback checks decided_ first, so nothing is added after another way on was
  // taken.
  AskForRewardedAdvert([this] {
    LikeManager::IncrementPoint(likePoint);
    NextLevel();
  });
}

// Both rewarded buttons: the reward leads on, closing early or no advert ready replays the level.
void GameStatePopup::AskForRewardedAdvert(std::function<void()> onReward) {
  // Covers both advert buttons, so asking through one blocks the other while the answer is
  // pending.
  if (decided_ || waitingForAdvert_) return;
  if (!AdManager::instance) {
    // No advert controller in this scene set-up: the same as no advert ready.
    SameLevel();
    return;
  }
  // Not cleared again, since either answer leads to a way on that closes the popup.
  waitingForAdvert_ = true;
  // The main button still works while the advert is pending and can remove the popup, so the
  // callbacks hold a life token and test it before touching any member.
  std::weak_ptr<const void> alive = LifeToken();
  AdManager::instance->ShowRewardedVideo(
      [this, alive, onReward] {
        if (!alive.expired() && !decided_) onReward();
      },
      [this, alive] {
        // No test of decided_ is needed here because SameLevel makes it itself.
        if (!alive.expired()) SameLevel();
      });
}

void GameStatePopup::NextLevel() {
  if (decided_) return;
  // Set before the scene call, so anything that call sets off cannot choose a second way on.
  decided_ = true;
  if (SceneControl::instance) SceneControl::instance->NextScene();
  Close();
}

void GameStatePopup::SameLevel() {
  if (decided_) return;
  decided_ = true;
  // Without a scene controller no scene change happens, but the popup still closes.
  if (SceneControl::instance) SceneControl::instance->RestartScene();
  Close();
}

// The copy goes at the end of this frame, while the fader of the scene change is still coming in.
void GameStatePopup::Close() {
  gameObject()->engine().Destroy(gameObject());
}

void GameStatePopup::Reflect(engine::TypeBuilder<GameStatePopup>& t) {
  // The strings are what lookups by name use, so renaming a C++ member must leave them as they
  // are. The steps that end the popup are not listed and are reached only through the button
  // methods.
  t.Field("holder", &GameStatePopup::holder)
      .Field("textButton", &GameStatePopup::textButton)
      .Field("rewardedButton", &GameStatePopup::rewardedButton)
      .Field("liked2xButton", &GameStatePopup::liked2xButton)
      .Field("heart", &GameStatePopup::heart)
      .Field("ScreenImage", &GameStatePopup::ScreenImage)
      .Field("likedCounter", &GameStatePopup::likedCounter)
      .Field("profilePhoto", &GameStatePopup::profilePhoto)
      .Field("followerCounter", &GameStatePopup::followerCounter)
      .Field("username", &GameStatePopup::username)
      .Field("wonTitle", &GameStatePopup::wonTitle)
      .Field("lostTitle", &GameStatePopup::lostTitle)
      .State("isWin", &GameStatePopup::isWin)
      .State("likePoint", &GameStatePopup::likePoint)
      .State("followerPoint", &GameStatePopup::followerPoint)
      .Method("Show", &GameStatePopup::Show)
      .Method("CountLike", &GameStatePopup::CountLike)
      .Method("CountFollower", &GameStatePopup::CountFollower)
      .Method("Button", &GameStatePopup::Button)
      .Method("RewardedButton", &GameStatePopup::RewardedButton)
      .Method("Liked2XButton", &GameStatePopup::Liked2XButton);
}
