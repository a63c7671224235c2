// The spine of the game: lives from the start-up scene to the end of the process. It changes scenes
// behind the fader, knows the current level and which level scene plays it, fills the level bar,
// computes the likes and followers a performance earns, plays the fireworks, shows the new-location
// overlay once per location, holds the profile photo and opens the result popup.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"

namespace engine {
class AudioSource;
class BackgroundWork;
class ParticleSystem;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class HealtProperties;
class SoundManager;
class GameStatePopup;

// Data of the current location, filled by the main menu.
struct PartSettings {
  std::vector<std::string> names = {"", "", ""};  // jury names, one per seat
  std::shared_ptr<engine::Sprite> Country;
  static void Reflect(engine::RecordBuilder<PartSettings>& b);
};

class SceneControl : public engine::Component, public engine::ClassInstance<SceneControl> {
 public:
  static bool firstOpen;
  ~SceneControl() override;

  // Scene list positions.
  static constexpr int kMainScenePosition = 64;
  static constexpr int kShopPosition = 65;
  static constexpr int kPoseStudioPosition = 66;

  int _levelCount = 0;
  int currentLevel = 0;
  int ModCount = 10;
  int cityMod = 6;
  int juryMod = 9;
  std::shared_ptr<engine::Prefab> trophy;
  float likedFactor = 1.0f;
  float followerFactor = 1.0f;
  HealtProperties* healtProperties = nullptr;
  std::shared_ptr<engine::SoundClip> defaultMusic;
  std::shared_ptr<engine::SoundClip> defaultMusic2;
  engine::ui::CanvasGroup* Fader = nullptr;
  engine::GameObject* CanvasUI = nullptr;
  std::shared_ptr<engine::Sprite> profilePhoto;
  SoundManager* soundManager = nullptr;  // "SoundManager" in scene data
  engine::AudioSource* AudioSource1 = nullptr;
  engine::AudioSource* AudioSource2 = nullptr;
  engine::ui::Image* StartIcon = nullptr;
  engine::ui::Text* loadingText = nullptr;
  engine::ui::Image* newLocationBar = nullptr;
  engine::GameObject* newLocationParent = nullptr;
  engine::ui::Image* nextLocationImage = nullptr;
  engine::ui::Image* currentLocationImage = nullptr;
  engine::ui::Image* plane = nullptr;
  engine::ui::Text* nextLocationName = nullptr;  // the new-location card's name (the menu fills it)
  engine::ui::Image* nextLocationMap = nullptr;  // the card's backdrop: the new location's map
  engine::ui::CanvasGroup* loadingScreen = nullptr;  // the start-up screen: name, star, loading bar
  engine::ui::Image* loadingBar = nullptr;
  engine::ui::Image* levelBar = nullptr;
  float counter = 0;
  float totalCounter = 0;
  bool startCounter = false;
  bool bonusPoint = false;
  engine::ParticleSystem* FireworkEffect1 = nullptr;
  engine::ParticleSystem* FireworkEffect2 = nullptr;
  std::shared_ptr<engine::Prefab> particleBlast;
  std::shared_ptr<engine::Prefab> gameStatePopupTemplate;  // "GameStatePopup" in scene data
  engine::ui::Text* levelText = nullptr;
  std::uint8_t maxLevelCount = 63;
  GameStatePopup* gameStatePopup = nullptr;
  PartSettings partSettings;
  std::uint8_t isLocationCompleted = 0;
  bool isWin = false;
  int likePoint = 0;
  int followerPoint = 0;
  std::uint8_t failCount = 0;
  std::shared_ptr<engine::Sprite> screenShot;

  void Awake() override;
  void Update(float dt) override;

  void SceneLoading();
  void GetScene(bool gameScene);
  void NextScene();
  void RestartScene();
  std::uint8_t GetIsLocationCompleted();
  void SetIsLocationCompleted(std::uint8_t value);
  void LoadFilePP();
  void NewLoadPP(std::shared_ptr<engine::Sprite> newPP);
  void PassMusicStop();
  void SetLevelCount(int levelCounter);
  void SetStartCounter();
  void SetLevelBar(float counter, float totalCounter);
  void CreatePopup(bool isWin, std::shared_ptr<engine::Sprite> screenShot);
  void CreatePopupDelay();
  void StartFirework(std::uint8_t mistakeCount);
  void ShowText();
  int GetLikePoint(std::uint8_t failCount);
  int GetFollowerPoint(std::uint8_t failCount);

  // The popup in `gameStatePopup` is gone once it removed itself.
  GameStatePopup* openPopup() const;
  // True while the start-up screen gets the pictures and sounds ready (before SceneLoading).
  bool loading() const { return loading_ != nullptr; }

  static void Reflect(engine::TypeBuilder<SceneControl>& t);

 private:
  void AfterFadeIn(bool gameScene);
  void HideNewLocation();
  void PlayNewLocation();
  void StepLoading();
  std::unique_ptr<engine::BackgroundWork> loading_;
  // Where the card's moving parts rest, as the scene placed them.
  engine::Vec2 planeHome_{}, nextLocationHome_{};
  // A level scene that was refused leaves the menu loaded: the level's overlay goes again.
  void CheckLevelLoaded();
  std::weak_ptr<const void> popupAlive_;
  int awaitedLevelScene_ = -1;  // the level scene asked for, until its load was seen
};

void RegisterSceneControlTypes();
