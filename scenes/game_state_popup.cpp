#include "scenes/game_state_popup.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/progress_store.h"
#include "scenes/scene_control.h"

// The first cut of the popup: it shows the outcome and goes on to the next level or replays. The
// count-ups, banking and the rewarded buttons come with the full popup.
void GameStatePopup::Show(bool win, std::shared_ptr<engine::Sprite> screenShot, int likes, int followers) {
  likePoint = likes;
  followerPoint = followers;
  isWin = win;
  if (ScreenImage) ScreenImage->sprite = std::move(screenShot);
  if (profilePhoto && SceneControl::instance) profilePhoto->sprite = SceneControl::instance->profilePhoto;
  if (username) username->text = "@" + UsernameManager::GetUsername();
  if (likedCounter) likedCounter->text = LikeManager::ConvertToStringLikePoint(likePoint) + " Liked";
  if (followerCounter) followerCounter->text = FollowerManager::ConvertToStringFollowerPoint(followerPoint);
  if (holder) holder->SetActive(true);
  if (textButton) textButton->text = isWin ? "Next Level" : "Restart";
  if (liked2xButton) liked2xButton->SetActive(isWin);
  if (rewardedButton) rewardedButton->SetActive(!isWin);
}

void GameStatePopup::Button() {
  if (SceneControl::instance) {
    if (isWin) SceneControl::instance->NextScene();
    else SceneControl::instance->RestartScene();
  }
  Close();
}

void GameStatePopup::RewardedButton() { Button(); }
void GameStatePopup::Liked2XButton() { Button(); }

void GameStatePopup::Close() {
  engine::GameObject* root = gameObject();
  gameObject()->engine().Destroy(root);
}

void GameStatePopup::Reflect(engine::TypeBuilder<GameStatePopup>& t) {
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
      .State("isWin", &GameStatePopup::isWin)
      .State("likePoint", &GameStatePopup::likePoint)
      .State("followerPoint", &GameStatePopup::followerPoint)
      .Method("Show", &GameStatePopup::Show)
      .Method("Button", &GameStatePopup::Button)
      .Method("RewardedButton", &GameStatePopup::RewardedButton)
      .Method("Liked2XButton", &GameStatePopup::Liked2XButton);
}
