// The main menu: the level map of the current location (nine icons: done, current, locked), a
// preview of the next location, the like and follower totals, and the shop and pose-studio
// buttons, each locked until a level index. Tapping the glowing icon starts the level.
//
// Location of level index L: (L div 9) mod 7; its place in the location: L mod 9.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/class_instance.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "scenes/country_settings.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class LevelButton;
class SceneControl;

class MainManager : public engine::Component, public engine::ClassInstance<MainManager> {
 public:
  static constexpr int kLevelsPerLocation = 9;
  static constexpr int kLocationCount = 7;


  std::vector<std::shared_ptr<engine::Sprite>> LockParts;
  std::vector<engine::ui::Image*> nextLevelsImage;
  std::vector<LevelButton*> currentLevelsImage;
  engine::ui::Image* nextBackground = nullptr;
  engine::ui::Image* currentBackground = nullptr;
  engine::GameObject* canvas = nullptr;
  std::shared_ptr<engine::Prefab> usernamePopupTemplate;  // "UsernamePopup" in scene data
  engine::ui::Image* NextCountryImage = nullptr;
  // Seven locations in cycle order. Left empty in the scene, they come from the game's location
  // table (art::Locations) with the three icon pictures below.
  std::vector<CountrySettings> countrySettings;
  std::shared_ptr<engine::Sprite> openSprite;
  std::shared_ptr<engine::Sprite> lockSprite;
  std::shared_ptr<engine::Sprite> completedSprite;
  engine::ui::Text* LikePoint = nullptr;
  engine::ui::Text* FollowerPoint = nullptr;
  engine::ui::Image* poseShop = nullptr;
  engine::ui::Image* poseShopLock = nullptr;
  engine::GameObject* poseShopButton = nullptr;
  int poseLockLevel = 5;
  engine::ui::Image* marketShop = nullptr;
  engine::ui::Image* marketShopLock = nullptr;
  engine::GameObject* marketShopButton = nullptr;
  int marketLockLevel = 3;
  engine::ui::Image* currentCountryImage = nullptr;
  engine::ui::Text* currentCountryName = nullptr;
  engine::ui::Text* nextCountryName = nullptr;

  void Awake() override;
  void Start() override;

  void Show();
  // The icons light up one after another, 0.1 s apart, up to the current one, which keeps beating.
  engine::Routine LevelIconAnim(int currentLevel);
  void GoScene();
  void GoSceneMarket();
  void GoScenePose();

  // Location and place in it of a level index (a negative stored level counts as 0).
  static int LocationOf(int level);
  static int PlaceOf(int level);

  static void Reflect(engine::TypeBuilder<MainManager>& t);

 private:
  void FillCountrySettings();
  const CountrySettings* Location(int index) const;
  void ShowLock(int lockLevel, engine::ui::Image* lock, engine::ui::Image* picture);
  void GoLocked(int lockLevel, int position, engine::GameObject* button);

  SceneControl* sceneControl_ = nullptr;  // "SceneControl"
};
